// The archive subcommands of brixelo-data: pack a folder, list an archive, unpack one safely.
#pragma once

#include <span>
#include <string_view>

namespace brixelo::tools {

// Exit statuses shared by the archive subcommands.
inline constexpr int kArchiveOk = 0;
inline constexpr int kArchiveRefused = 1; // damaged or hostile archive, or a folder that cannot be packed
inline constexpr int kArchiveBadArguments = 2;

// archive-pack DIR OUT
int ArchivePack(std::span<const std::string_view> args);
// archive-list FILE: one "relative-path size" line per record.
int ArchiveList(std::span<const std::string_view> args);
// archive-unpack FILE DIR: DIR must be missing or empty; it receives the whole archive or nothing.
int ArchiveUnpack(std::span<const std::string_view> args);

} // namespace brixelo::tools
