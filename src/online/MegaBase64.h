// The cloud service's URL-safe base64 without padding: strict when writing, lenient when reading.
#pragma once

#include "online/Bytes.h"

#include <string>
#include <string_view>

namespace brixelo {

class MegaBase64 {
public:
    static std::string Encode(ByteView bytes);
    // Also takes '+' and '/'; stops at the first character of neither alphabet ('=' included).
    static Bytes Decode(std::string_view text);
};

} // namespace brixelo
