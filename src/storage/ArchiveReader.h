// Reads an archive record by record from its compressed stream. Archives come from other players, so
// every length is checked before it is trusted and the totals are bounded.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <span>
#include <string>
#include <vector>
#include <zlib.h>

namespace brixelo {

// How much one archive may unpack to; tests pass smaller bounds.
struct ArchiveLimits {
    static constexpr uint64_t kMaxUnpackedBytes = 64ull * 1024 * 1024;
    static constexpr uint32_t kMaxFiles = 10'000;
    // Far beyond any level or folder name, and small enough that a hostile n costs nothing.
    static constexpr int32_t kMaxPathUnits = 1024;

    uint64_t maxBytes = kMaxUnpackedBytes; // sum of the records' file lengths
    uint32_t maxFiles = kMaxFiles;
};

class ArchiveReader {
public:
    using Limits = ArchiveLimits;
    struct Record {
        std::string path; // UTF-8, checked by ArchivePath::IsSafe
        std::vector<uint8_t> bytes;
    };
    enum class Result { Record, End, Damaged };

    explicit ArchiveReader(std::istream& compressed, Limits limits = {});
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;
    ~ArchiveReader();

    // The next record; `End` only after the whole gzip member has been read and verified. Once
    // `Damaged` is answered, every later call answers it too.
    Result Next(Record& record);

private:
    // Fills `out` as far as the stream goes; marks the reader broken on corrupt or trailing data.
    size_t Read(std::span<uint8_t> out);
    bool ReadExactly(std::span<uint8_t> out) { return Read(out) == out.size() && !broken_; }
    bool ReadInt32(int32_t& value);
    bool RefillInput();
    Result Damage();

    std::istream& in_;
    Limits limits_;
    z_stream stream_{};
    bool broken_ = false;
    bool ended_ = false;
    uint64_t bytesRead_ = 0;
    uint32_t filesRead_ = 0;
    std::array<uint8_t, 64 * 1024> input_{};
};

} // namespace brixelo
