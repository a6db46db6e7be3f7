// brixelo-data: reads and writes the game's data files from the command line.
#include "ArchiveCommands.h"
#include "LevelCommands.h"
#include "runtime/FileSystem.h"
#include "runtime/StandardOptions.h"
#include "storage/FileHelper.h"
#include "storage/Level.h"

#include <array>
#include <fmt/core.h>
#include <span>
#include <string>
#include <string_view>

namespace {

using brixelo::FileHelper;
using brixelo::Level;
using brixelo::ObtainFileResult;

constexpr int kBadInput = 2;

// Returns the status so that callers can report and leave in one statement.
int Fail(std::string_view message) {
    fmt::print(stderr, "brixelo-data: {}\n", message);
    return kBadInput;
}

// Prints the name of the decoding result first, also when decoding fails, then one line per block,
// and last a line with the counts, scores, name and author.
int LevelDecode(std::span<const std::string_view> args) {
    const std::string file(args[0]);
    const auto bytes = brixelo::rt::fs::ReadBytes(file);
    if (!bytes) return Fail("cannot read " + file);
    // This starting value is what gets printed for an empty file, since the decoder is skipped
    // then.
    ObtainFileResult result = ObtainFileResult::Empty;
    std::optional<Level> level;
    if (!bytes->empty()) level = FileHelper::DecodeLevel(*bytes, result);
    fmt::print("{}\n", brixelo::ObtainFileResultName(result));
    if (!level) return Fail("not a level file: " + file);
    for (const auto& [position, block] : level->blocks)
        fmt::print("{} {} {} {}\n", static_cast<int>(position.x), static_cast<int>(position.y),
                   static_cast<int32_t>(block.type), block.variant);
    fmt::print("{} {} {} {} {}\n", level->diamondCount, level->midScore, level->maxScore, level->name,
               level->author);
    return 0;
}

int LevelEncode(std::span<const std::string_view> args) {
    const std::string input(args[0]);
    const std::string output(args[1]);
    const auto text = brixelo::rt::fs::ReadText(input);
    if (!text) return Fail("cannot read " + input);
    const auto data = Level::Data::FromJson(*text);
    // The cells are checked before encoding, so a record that parses but holds invalid cells never
    // reaches the output file.
    if (!data || !data->HasValidCells()) return Fail("not a level record: " + input);
    if (!brixelo::rt::fs::WriteAtomic(output, FileHelper::EncodeLevel(*data)))
        return Fail("cannot write " + output);
    return 0;
}

// One row of the command table. `arguments` is only the usage text; `argumentCount` is the exact
// number that main demands before calling `run`, which lets `run` index its arguments without
// checking.
struct Subcommand {
    std::string_view name;
    std::string_view arguments;
    size_t argumentCount;
    int (*run)(std::span<const std::string_view>);
};

// Adding a row is enough to make a subcommand callable and have it listed in the usage text, in
// this order.
constexpr std::array kSubcommands{
    Subcommand{"level-decode", "FILE", 1, LevelDecode},
    Subcommand{"level-encode", "JSON OUT", 2, LevelEncode},
    Subcommand{"level-build", "SOURCES OUT", 2, brixelo::tools::LevelBuild},
    Subcommand{"level-source", "LEVEL OUT", 2, brixelo::tools::LevelSourceOf},
    Subcommand{"level-render", "LEVEL OUT.png [--tileset NAME] [--hd]", 0, brixelo::tools::LevelRender},
    Subcommand{"archive-pack", "DIR OUT", 2, brixelo::tools::ArchivePack},
    Subcommand{"archive-list", "FILE", 1, brixelo::tools::ArchiveList},
    Subcommand{"archive-unpack", "FILE DIR", 2, brixelo::tools::ArchiveUnpack},
};

std::string UsageText() {
    std::string usage = "usage:";
    for (const auto& subcommand : kSubcommands)
        usage += fmt::format(" brixelo-data {} {};", subcommand.name, subcommand.arguments);
    // Each entry ends in a semicolon, and this drops the last one: "usage: brixelo-data a X;
    // brixelo-data b Y;" loses its final character. It relies on the table having at least one
    // row.
    usage.pop_back();
    return usage;
}

int Usage() {
    return Fail(UsageText());
}

} // namespace

int main(int argc, char** argv) {
    if (const auto answered = brixelo::rt::AnswerStandardOptions(
            "brixelo-data", UsageText() + "\n       brixelo-data --version | --help\n", argc, argv))
        return *answered;
    // Must come before `args` is built: with argc at 1, argv + 2 would lie beyond argv + argc.
    // With argc at 2 the range is merely empty.
    if (argc < 2) return Usage();
    // The views point into argv, which lasts as long as the program, so nothing is copied.
    const std::vector<std::string_view> args(argv + 2, argv + argc);
    for (const auto& subcommand : kSubcommands) {
        if (subcommand.name != argv[1]) continue;
        // A count of 0: the subcommand reads its own arguments.
        if (subcommand.argumentCount != 0 && args.size() != subcommand.argumentCount)
            return Fail(fmt::format("usage: brixelo-data {} {}", subcommand.name, subcommand.arguments));
        // The subcommand's status becomes the exit status of the program.
        return subcommand.run(args);
    }
    return Usage();
}
