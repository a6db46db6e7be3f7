/*
 * Converts names between UTF-8 and UTF-16 and checks that a path is relative and made of plain
 * names. Both conversions are strict: one malformed sequence or unpaired surrogate fails the whole
 * text instead of being replaced. The path check works on bytes and needs no decoding, because in
 * UTF-8 the bytes of a longer sequence are all 0x80 or above and cannot be mistaken for a
 * separator or a dot.
 */
#include "storage/ArchivePath.h"

#include <algorithm>
#include <cstdint>

namespace brixelo {

namespace {

constexpr char32_t kMaxCodePoint = 0x10FFFF;
// High surrogates run from here up to the first low one, and a pair is one of each in that order.
constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kSurrogateLast = 0xDFFF;

bool IsSurrogate(char32_t c) {
    return c >= kSurrogateFirst && c <= kSurrogateLast;
}

// Decodes the code point starting at `at` and moves `at` past it; none for a malformed sequence.
std::optional<char32_t> DecodeUtf8(std::string_view text, size_t& at) {
    const auto lead = static_cast<uint8_t>(text[at++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t code = 0;
    // The least code point that needs this many bytes. The bytes C0 AF would give 0x2F, below
    // 0x80, and are refused.
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, code = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, code = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, code = lead & 0x07, smallest = 0x10000;
    } else {
        // A continuation byte with no lead before it, or a lead of 0xF8 and above, ends here.
        return std::nullopt;
    }
    for (int i = 0; i < extra; ++i) {
        if (at >= text.size()) return std::nullopt;
        const auto next = static_cast<uint8_t>(text[at++]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        // Each further byte adds six bits: C3 A9 starts as 3 and becomes 0xE9.
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms and surrogates would let two different byte strings name the same file.
    if (code < smallest || code > kMaxCodePoint || IsSurrogate(code)) return std::nullopt;
    return code;
}

// Expects a code point up to 0x10FFFF that is no surrogate; nothing is checked here.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool IsDriveLetter(std::string_view path) {
    if (path.size() < 2 || path[1] != ':') return false;
    const char c = path[0];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

std::optional<std::u16string> ArchivePath::ToUtf16(std::string_view utf8) {
    std::u16string out;
    size_t at = 0;
    while (at < utf8.size()) {
        const auto code = DecodeUtf8(utf8, at);
        if (!code) return std::nullopt;
        if (*code < 0x10000) {
            out += static_cast<char16_t>(*code);
            continue;
        }
        // The 20 bits left are split in two halves of ten: U+1F600 leaves 0xF600, giving D83D and
        // DE00.
        const char32_t offset = *code - 0x10000;
        out += static_cast<char16_t>(kSurrogateFirst + (offset >> 10));
        out += static_cast<char16_t>(kLowSurrogateFirst + (offset & 0x3FF));
    }
    return out;
}

std::optional<std::string> ArchivePath::ToUtf8(std::u16string_view utf16) {
    std::string out;
    for (size_t at = 0; at < utf16.size(); ++at) {
        const char32_t unit = utf16[at];
        if (!IsSurrogate(unit)) {
            AppendUtf8(out, unit);
            continue;
        }
        // A pair cannot begin with a low surrogate, nor can a high one stand last.
        if (unit >= kLowSurrogateFirst || at + 1 >= utf16.size()) return std::nullopt;
        const char32_t low = utf16[++at];
        if (low < kLowSurrogateFirst || low > kSurrogateLast) return std::nullopt;
        AppendUtf8(out, 0x10000 + ((unit - kSurrogateFirst) << 10) + (low - kLowSurrogateFirst));
    }
    return out;
}

bool ArchivePath::IsSafe(std::string_view path) {
    if (path.empty() || path.front() == '/' || IsDriveLetter(path)) return false;
    // Windows also takes a backslash as a separator, and a zero byte would cut the path short
    // wherever it is passed as a C string.
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // Equality is let through so that a trailing slash yields one last empty name: "a/" is refused
    // at start 2, while "a/b" ends with start 4 past size 3.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view name = path.substr(start, end - start);
        if (name.empty() || name == "." || name == "..") return false;
        start = end + 1;
    }
    return true;
}

} // namespace brixelo
