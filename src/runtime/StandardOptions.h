// The two questions every Brixelo program answers before anything else: its version (the project's
// version, one source for all of them) and how to use it.
#pragma once

#include "BuildInfo.h"

#include <cstdio>
#include <optional>
#include <span>
#include <string_view>

namespace brixelo::rt {

// When an argument is --version or --help (or -h), prints "<program> <version>" or `usage` on standard
// output and answers the exit status 0; otherwise none, and the program goes on with its arguments.
inline std::optional<int> AnswerStandardOptions(std::string_view program, std::string_view usage, int argc,
                                                const char* const* argv) {
    const std::span<const char* const> arguments(argv + 1, argc > 1 ? static_cast<size_t>(argc - 1) : 0);
    for (const std::string_view argument : arguments) {
        if (argument == "--version") {
            std::printf("%.*s %s\n", static_cast<int>(program.size()), program.data(), build::kVersion);
            return 0;
        }
        if (argument == "--help" || argument == "-h") {
            std::fwrite(usage.data(), 1, usage.size(), stdout);
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace brixelo::rt
