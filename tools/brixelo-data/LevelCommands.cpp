/*
 * Converts levels between their text source, the stored level file and a PNG picture. LevelBuild
 * goes from text to level files and LevelSourceOf goes back, while LevelRender draws a level file;
 * the last two load it through ReadLevel. Each command stops at its first fault, reports it
 * through Fail and returns 2. Since LevelBuild writes file by file, the targets written before a
 * fault stay in place.
 */
#include "LevelCommands.h"

#include "flow/ArtLibrary.h"
#include "flow/LevelPicture.h"
#include "platform/headless/DirectoryResources.h"
#include "runtime/FileSystem.h"
#include "runtime/Log.h"
#include "runtime/PngEncoder.h"
#include "storage/FileHelper.h"
#include "storage/LevelSource.h"

#include <algorithm>
#include <filesystem>
#include <fmt/core.h>
#include <string>
#include <vector>

namespace brixelo::tools {

namespace {

namespace stdfs = std::filesystem;

constexpr int kBadInput = 2;
constexpr std::string_view kSourceExtension = ".level";

int Fail(std::string_view message) {
    fmt::print(stderr, "brixelo-data: {}\n", message);
    return kBadInput;
}

// The sources below `folder`, in name order so that the first fault reported is always the same.
std::vector<stdfs::path> SourcesBelow(const stdfs::path& folder) {
    std::vector<stdfs::path> sources;
    std::error_code error;
    for (stdfs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file() && it->path().extension() == kSourceExtension)
            sources.push_back(it->path());
    std::ranges::sort(sources);
    return sources;
}

} // namespace

int LevelBuild(std::span<const std::string_view> args) {
    const stdfs::path sources(args[0]);
    const stdfs::path out(args[1]);
    if (!stdfs::is_directory(sources)) return Fail("not a folder: " + sources.string());
    const std::vector<stdfs::path> found = SourcesBelow(sources);
    // Finding nothing counts as a fault, so a wrong folder is not taken for a finished build.
    if (found.empty()) return Fail("no level sources below " + sources.string());
    for (const stdfs::path& source : found) {
        const auto text = rt::fs::ReadText(source.string());
        if (!text) return Fail("cannot read " + source.string());
        std::string error;
        const auto level = LevelSource::Parse(*text, error);
        if (!level) return Fail(source.string() + ": " + error);
        // Keeps the path below the source folder: with sources "levels" and out "built",
        // "levels/a/01.level" becomes "built/a/01.bytes".
        const stdfs::path target = (out / stdfs::relative(source, sources)).replace_extension(".bytes");
        if (!rt::fs::WriteAtomic(target.string(), FileHelper::EncodeLevel(level->ToData())))
            return Fail("cannot write " + target.string());
    }
    return 0;
}

// The level file `file`; `error` says why there is none.
std::optional<Level> ReadLevel(const std::string& file, std::string& error) {
    const auto bytes = rt::fs::ReadBytes(file);
    if (!bytes) {
        error = "cannot read " + file;
        return std::nullopt;
    }
    ObtainFileResult result = ObtainFileResult::Empty;
    // An empty file is not passed to the decoder and gets the same message as one that cannot be
    // decoded. DecodeLevel needs `result`, but callers here learn only of the message.
    auto level = bytes->empty() ? std::nullopt : FileHelper::DecodeLevel(*bytes, result);
    if (!level) error = "not a level file: " + file;
    return level;
}

int LevelSourceOf(std::span<const std::string_view> args) {
    const std::string file(args[0]);
    std::string error;
    const auto level = ReadLevel(file, error);
    if (!level) return Fail(error);
    // A level that decodes may still have no text form; Format then puts the reason into the same
    // `error` string.
    const auto source = LevelSource::Format(*level, error);
    if (!source) return Fail(file + ": " + error);
    if (!rt::fs::WriteAtomic(std::string(args[1]), *source))
        return Fail("cannot write " + std::string(args[1]));
    return 0;
}

int LevelRender(std::span<const std::string_view> args) {
    constexpr std::string_view kUsage =
        "usage: brixelo-data level-render LEVEL OUT.png [--tileset NAME] [--hd]";
    // The subcommand table gives this command a count of 0, so main does not check the number of
    // arguments. This has to happen before args[0] and args[1] are read.
    if (args.size() < 2) return Fail(kUsage);
    std::string tileset;
    bool hd = false;
    // Options may come in any order after the two paths, and a repeated --tileset keeps the last
    // name.
    for (size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--hd") {
            hd = true;
        } else if (args[i] == "--tileset" && i + 1 < args.size()) {
            // Takes the next argument as the name and steps over it. For "--tileset Classic --hd",
            // i moves from 2 to 3 here and the loop goes on at 4. A --tileset at the very end has
            // no name and leads to the usage message.
            tileset = args[++i];
        } else {
            return Fail(kUsage);
        }
    }
    std::string error;
    const auto level = ReadLevel(std::string(args[0]), error);
    if (!level) return Fail(error);
    // The game's warnings about missing pictures name what is drawn with stand-ins.
    rt::Log::SinkScope sink([](rt::LogLevel, std::string_view text) { fmt::print(stderr, "{}\n", text); });
    const platform::DirectoryResources resources(platform::DirectoryResources::DefaultRoot());
    const auto sets = ArtLibrary::ReadTileSets(resources);
    const auto set = tileset.empty()
                         ? sets.begin()
                         : std::ranges::find_if(sets, [&](const Main::TileSetTextures& candidate) {
                               return candidate.name == tileset;
                           });
    // Covers an unknown name and also an empty list, where begin() equals end() even though no
    // name was asked for. `set` must not be read before this.
    if (set == sets.end()) return Fail("no tile set named \"" + tileset + "\"");
    const auto picture = LevelPicture::Draw(*level, *set, hd);
    if (!picture) return Fail("the level has no cells to draw");
    const auto png = rt::PngEncoder::Encode(*picture);
    // A picture that cannot be encoded and a file that cannot be written are reported alike.
    if (!png || !rt::fs::WriteAtomic(std::string(args[1]), *png))
        return Fail("cannot write " + std::string(args[1]));
    return 0;
}

} // namespace brixelo::tools
