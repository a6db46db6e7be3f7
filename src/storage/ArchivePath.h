// The relative path of an archive record: UTF-16 in the archive, UTF-8 in the game, and always a plain
// path that stays inside the folder it is unpacked into.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brixelo {

class ArchivePath {
public:
    // None when `utf8` is not valid UTF-8.
    static std::optional<std::u16string> ToUtf16(std::string_view utf8);
    // None when `utf16` holds an unpaired surrogate.
    static std::optional<std::string> ToUtf8(std::u16string_view utf16);
    // True for "a/b.bytes": not empty, relative, "/"-separated names that are neither empty, "." nor
    // "..", and no backslash, drive letter or NUL that another platform would read differently.
    static bool IsSafe(std::string_view path);
};

} // namespace brixelo
