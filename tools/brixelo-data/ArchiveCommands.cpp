/*
 * Carries out the archive subcommands by checking the paths given and then handing the work to
 * CollectionArchive or ArchiveReader. A path that fails these checks gives kArchiveBadArguments,
 * while a folder or archive that the storage code turns down gives kArchiveRefused, each with a
 * message on stderr. The functions index their arguments directly, so the caller must have checked
 * the count first, as the subcommand table in main.cpp does.
 */
#include "ArchiveCommands.h"

#include "storage/ArchiveReader.h"
#include "storage/CollectionArchive.h"

#include <filesystem>
#include <fmt/core.h>
#include <fstream>
#include <string>
#include <vector>

namespace brixelo::tools {

namespace stdfs = std::filesystem;

namespace {

int BadArguments(std::string_view message) {
    fmt::print(stderr, "brixelo-data: {}\n", message);
    return kArchiveBadArguments;
}

int Refused(std::string_view message) {
    fmt::print(stderr, "brixelo-data: {}\n", message);
    return kArchiveRefused;
}

bool IsFile(const std::string& path) {
    std::error_code error;
    return stdfs::is_regular_file(path, error);
}

bool IsMissingOrEmptyFolder(const std::string& path) {
    std::error_code error;
    // symlink_status looks at the link and does not follow it, so a symbolic link is turned down
    // even when it points to an empty folder.
    const auto status = stdfs::symlink_status(path, error);
    if (!stdfs::exists(status)) return true;
    return stdfs::is_directory(status) && stdfs::is_empty(path, error) && !error;
}

} // namespace

int ArchivePack(std::span<const std::string_view> args) {
    const std::string folder(args[0]);
    const std::string out(args[1]);
    std::error_code error;
    if (!stdfs::is_directory(folder, error)) return BadArguments("not a folder: " + folder);
    if (!CollectionArchive::Pack(folder, out)) return Refused("could not pack " + folder);
    return kArchiveOk;
}

int ArchiveList(std::span<const std::string_view> args) {
    const std::string file(args[0]);
    std::ifstream in(file, std::ios::binary);
    if (!IsFile(file) || !in) return BadArguments("cannot read " + file);
    ArchiveReader reader(in);
    ArchiveReader::Record record;
    std::vector<std::string> lines;
    ArchiveReader::Result result;
    // Lines are gathered first and printed after reading has ended. For a damaged archive the
    // records read before the damage are still listed, followed by the refusal with their count.
    while ((result = reader.Next(record)) == ArchiveReader::Result::Record)
        lines.push_back(fmt::format("{} {}", record.path, record.bytes.size()));
    for (const auto& line : lines)
        fmt::print("{}\n", line);
    if (result == ArchiveReader::Result::Damaged)
        return Refused(fmt::format("damaged archive after {} records: {}", lines.size(), file));
    return kArchiveOk;
}

int ArchiveUnpack(std::span<const std::string_view> args) {
    const std::string file(args[0]);
    const std::string folder(args[1]);
    if (!IsFile(file)) return BadArguments("cannot read " + file);
    // Unpacking replaces the folder as a whole, so it must not hold anything of the user's.
    if (!IsMissingOrEmptyFolder(folder)) return BadArguments("not an empty folder: " + folder);
    if (!CollectionArchive::UnpackReplacing(file, folder)) return Refused("refused damaged archive " + file);
    return kArchiveOk;
}

} // namespace brixelo::tools
