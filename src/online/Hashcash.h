// The proof of work the service may demand before it answers: find a 4-byte prefix whose SHA-256 over
// prefix || token repeated 262144 times starts below a threshold set by the challenge's easiness.
#pragma once

#include "online/Bytes.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace brixelo {

class Hashcash {
public:
    struct Challenge {
        int easiness = 0;
        std::string token; // base64 as sent
    };
    // "1:<easiness>:<time>:<token>"; none for anything else.
    static std::optional<Challenge> Parse(std::string_view header);
    static uint32_t Threshold(int easiness);
    static bool Check(std::string_view token, ByteView prefix, int easiness);
    // The answer header value "1:<token>:<prefix>", or none when no prefix was found within `limit`.
    static std::optional<std::string> Solve(const Challenge& challenge, std::chrono::milliseconds limit,
                                            int threads);
};

} // namespace brixelo
