#include "LevelCommands.h"

#include "runtime/FileSystem.h"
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
    if (found.empty()) return Fail("no level sources below " + sources.string());
    for (const stdfs::path& source : found) {
        const auto text = rt::fs::ReadText(source.string());
        if (!text) return Fail("cannot read " + source.string());
        std::string error;
        const auto level = LevelSource::Parse(*text, error);
        if (!level) return Fail(source.string() + ": " + error);
        const stdfs::path target = (out / stdfs::relative(source, sources)).replace_extension(".bytes");
        if (!rt::fs::WriteAtomic(target.string(), FileHelper::EncodeLevel(level->ToData())))
            return Fail("cannot write " + target.string());
    }
    return 0;
}

int LevelSourceOf(std::span<const std::string_view> args) {
    const std::string file(args[0]);
    const auto bytes = rt::fs::ReadBytes(file);
    if (!bytes) return Fail("cannot read " + file);
    ObtainFileResult result = ObtainFileResult::Empty;
    const auto level = bytes->empty() ? std::nullopt : FileHelper::DecodeLevel(*bytes, result);
    if (!level) return Fail("not a level file: " + file);
    std::string error;
    const auto source = LevelSource::Format(*level, error);
    if (!source) return Fail(file + ": " + error);
    if (!rt::fs::WriteAtomic(std::string(args[1]), *source))
        return Fail("cannot write " + std::string(args[1]));
    return 0;
}

} // namespace brixelo::tools
