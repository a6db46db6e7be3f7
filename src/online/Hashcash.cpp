/*
 * Reads, solves and verifies proof-of-work challenges. Parse turns the header into a Challenge,
 * Solve searches the prefixes on several threads and formats the answer, and Check tests one given
 * prefix. Solve and Check build their input with MakeBuffer and judge it with BelowThreshold, so
 * both apply the same rule. The four bytes in front of the token copies stay free for the prefix.
 */
#include "online/Hashcash.h"

#include "online/CloudCrypto.h"
#include "online/MegaBase64.h"

#include <atomic>
#include <charconv>
#include <openssl/evp.h>
#include <thread>
#include <vector>

namespace brixelo {
namespace {

constexpr size_t kRepeats = 262144;

Bytes MakeBuffer(ByteView token) {
    // For a 48-byte token this is 12,582,916 bytes, and each Solve worker holds its own.
    Bytes buffer(4 + kRepeats * token.size());
    for (size_t i = 0; i < kRepeats; ++i)
        std::copy(token.begin(), token.end(),
                  buffer.begin() + static_cast<std::ptrdiff_t>(4 + i * token.size()));
    return buffer;
}

bool BelowThreshold(const Bytes& buffer, uint32_t threshold) {
    uint8_t digest[32];
    EVP_Digest(buffer.data(), buffer.size(), digest, nullptr, EVP_sha256(), nullptr);
    // The first four digest bytes are read as a big-endian number; a value equal to the threshold
    // still passes.
    const uint32_t head = (uint32_t{digest[0]} << 24) | (uint32_t{digest[1]} << 16) |
                          (uint32_t{digest[2]} << 8) | uint32_t{digest[3]};
    return head <= threshold;
}

} // namespace

std::optional<Hashcash::Challenge> Hashcash::Parse(std::string_view header) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Going up to five parts is enough to notice a surplus field: "1:2:3:4:5" yields five and is
    // refused below.
    while (parts.size() < 5) {
        const size_t colon = header.find(':', start);
        parts.push_back(header.substr(start, colon == std::string_view::npos ? colon : colon - start));
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    if (parts.size() != 4 || parts[0] != "1") return std::nullopt;
    int easiness = -1;
    const auto [end, error] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), easiness);
    if (error != std::errc() || end != parts[1].data() + parts[1].size() || easiness < 0 || easiness > 255)
        return std::nullopt;
    // Decode stops at a foreign character without failing, so the decoded size is what exposes a
    // bad one among the 64.
    if (parts[3].size() != 64 || MegaBase64::Decode(parts[3]).size() != 48) return std::nullopt;
    return Challenge{easiness, std::string(parts[3])};
}

// The low six bits give an odd factor and the top two a shift. Easiness 180 has low bits 52 and
// top bits 2, hence 105 << 17 = 13762560. The largest, 255, gives 127 << 24, which still fits 32
// bits.
uint32_t Hashcash::Threshold(int easiness) {
    const uint32_t e = static_cast<uint32_t>(easiness) & 0xFF;
    return static_cast<uint32_t>((((e & 63) << 1) + 1) << ((e >> 6) * 7 + 3));
}

bool Hashcash::Check(std::string_view token, ByteView prefix, int easiness) {
    const Bytes raw = MegaBase64::Decode(token);
    if (raw.size() != 48 || prefix.size() != 4) return false;
    Bytes buffer = MakeBuffer(raw);
    std::copy(prefix.begin(), prefix.end(), buffer.begin());
    return BelowThreshold(buffer, Threshold(easiness));
}

std::optional<std::string> Hashcash::Solve(const Challenge& challenge, std::chrono::milliseconds limit,
                                           int threads) {
    const Bytes token = MegaBase64::Decode(challenge.token);
    if (token.size() != 48) return std::nullopt;
    const uint32_t threshold = Threshold(challenge.easiness);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const uint32_t workers = static_cast<uint32_t>(std::max(1, threads));
    std::atomic<bool> found = false;
    std::atomic<uint32_t> answer = 0;
    {
        // The jthreads join when this block closes, so found and answer are read after every
        // worker has ended.
        std::vector<std::jthread> pool;
        for (uint32_t worker = 0; worker < workers; ++worker)
            pool.emplace_back([&, worker] {
                Bytes buffer = MakeBuffer(token);
                // Workers step by their count: of four, worker 1 tries 1, 5, 9 and so on, without
                // overlap. The 64-bit counter can pass 0xFFFFFFFF and end the loop, where a 32-bit
                // one would wrap.
                for (uint64_t n = worker; n <= 0xFFFFFFFFu && !found; n += workers) {
                    // The clock is read before each hash, so a worker can overrun the limit by
                    // about one hash.
                    if (std::chrono::steady_clock::now() > deadline) return;
                    // The prefix is big-endian and must match the bytes rebuilt from the answer at
                    // the end.
                    for (int i = 0; i < 4; ++i)
                        buffer[static_cast<size_t>(i)] = static_cast<uint8_t>(n >> (24 - 8 * i));
                    // Several workers may succeed at once; the exchange lets just the first store
                    // its number.
                    if (BelowThreshold(buffer, threshold) && !found.exchange(true))
                        answer = static_cast<uint32_t>(n);
                }
            });
    }
    if (!found) return std::nullopt;
    const uint32_t n = answer;
    const Bytes prefix = {static_cast<uint8_t>(n >> 24), static_cast<uint8_t>(n >> 16),
                          static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)};
    return "1:" + challenge.token + ":" + MegaBase64::Encode(prefix);
}

} // namespace brixelo
