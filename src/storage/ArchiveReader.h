// Reads an archive record by record from its compressed stream. Archives come from other players, so
// every length is checked before it is trusted and the totals are bounded.
#pragma once

#include "storage/ArchiveLimits.h"

#include <array>
#include <cstdint>
#include <functional>
#include <istream>
#include <span>
#include <string>
#include <vector>
#include <zlib.h>

namespace brixelo {

class ArchiveReader {
public:
    using Limits = ArchiveLimits;
    struct Record {
        std::string path; // UTF-8, checked by ArchivePath::IsSafe
        std::vector<uint8_t> bytes;
    };
    struct Entry {
        std::string path; // UTF-8, checked by ArchivePath::IsSafe
        uint32_t length = 0;
    };
    enum class Result { Record, End, Damaged };
    // Takes the next piece of an entry's bytes; false stops the reading.
    using Sink = std::function<bool(std::span<const uint8_t>)>;

    explicit ArchiveReader(std::istream& compressed, Limits limits = {});
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;
    ~ArchiveReader();

    // The next record; `End` only after the whole gzip member has been read and verified. Once
    // `Damaged` is answered, every later call answers it too.
    Result Next(Record& record);

    // The same in two steps, for files too large to hold: the next entry's path and length, then its
    // bytes handed to `sink` piece by piece. ReadBody must follow every `Record` answer of NextEntry;
    // it answers false when the archive is damaged there or the sink stopped (the reader is then
    // damaged too).
    Result NextEntry(Entry& entry);
    bool ReadBody(const Sink& sink);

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
    uint32_t bodyLeft_ = 0;
    bool bodyPending_ = false;
    std::array<uint8_t, 64 * 1024> input_{};
};

} // namespace brixelo
