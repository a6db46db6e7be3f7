// Small text helpers that several layers share.
#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace brixelo::rt {

// True for a text that is empty or holds only white space: such a name or input counts as missing.
inline bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace brixelo::rt
