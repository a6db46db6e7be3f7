/*
 * Settles the storage root purely as text, taking the first source that gives a value and treating
 * an empty one as not given. Nothing here creates the folder or checks that it exists.
 */
#include "storage/StorageRoot.h"

#include <cstdlib>
#include <string_view>

namespace brixelo {

namespace {
// An empty variable counts as unset, which lets DefaultRoot read front() without a check of its
// own.
std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

std::string WithoutTrailingSlash(std::string path) {
    // "/data//" becomes "/data", but a lone "/" is kept.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string DefaultRoot() {
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (auto xdg = Environment("XDG_DATA_HOME"); xdg && xdg->front() == '/') return *xdg + "/Brixelo";
    // Without HOME the root is relative to the working directory: "./.local/share/Brixelo".
    const std::string home = Environment("HOME").value_or(".");
    return home + "/.local/share/Brixelo";
}
} // namespace

std::string ResolveStorageRoot(std::optional<std::string> commandLineOption) {
    if (commandLineOption && !commandLineOption->empty()) return WithoutTrailingSlash(*commandLineOption);
    if (auto fromEnvironment = Environment("BRIXELO_DATA_DIR")) return WithoutTrailingSlash(*fromEnvironment);
    return WithoutTrailingSlash(DefaultRoot());
}

std::optional<std::string> FindDataDirOption(std::span<const char* const> arguments) {
    constexpr std::string_view kOption = "--data-dir";
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // As the last argument the bare option has no value, fails the size test below too, and is
        // passed over.
        if (argument == kOption && i + 1 < arguments.size()) return std::string(arguments[i + 1]);
        // Requiring "=" keeps "--data-directory" from matching. "--data-dir=" yields an empty
        // string, which ResolveStorageRoot treats as no option.
        if (argument.starts_with(kOption) && argument.size() > kOption.size() &&
            argument[kOption.size()] == '=')
            return std::string(argument.substr(kOption.size() + 1));
    }
    return std::nullopt;
}

} // namespace brixelo
