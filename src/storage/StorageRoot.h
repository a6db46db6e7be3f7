// Where the desktop game keeps its saved data: the command-line option "--data-dir PATH", else the
// environment variable BRIXELO_DATA_DIR, else $XDG_DATA_HOME/Brixelo, else ~/.local/share/Brixelo.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace brixelo {

// The storage root without a trailing "/"; `commandLineOption` is the value given with "--data-dir".
std::string ResolveStorageRoot(std::optional<std::string> commandLineOption);
// The value of "--data-dir PATH" or "--data-dir=PATH" among the program's arguments (without argv[0]).
std::optional<std::string> FindDataDirOption(std::span<const char* const> arguments);

} // namespace brixelo
