// Runs a shell command for a test and answers the last line it printed, for the tests that drive the
// command-line tools as a user would.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace brixelo::test {

// TEXT as one word of a shell command line, whatever it holds.
inline std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The last line COMMAND printed, or the reason there is none.
inline std::string LastLineOf(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) return "cannot start " + command;
    std::string output;
    char buffer[4096];
    for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        output.append(buffer, read);
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output.substr(output.rfind('\n') + 1);
}

} // namespace brixelo::test
