// Builds an archive: one gzip member over a sequence of (relative path, bytes) records, kept in memory
// or handed piece by piece to a sink (a file), so that a large archive never sits in memory whole.
#pragma once

#include "storage/ArchiveLimits.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>
#include <zlib.h>

namespace brixelo {

class ArchiveWriter {
public:
    // Takes the next piece of the compressed archive; false stops the writing.
    using Sink = std::function<bool(std::span<const uint8_t>)>;

    // Without a sink the archive is kept in memory and handed over by Finish.
    explicit ArchiveWriter(ArchiveLimits limits = {}, Sink sink = {});
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;
    ~ArchiveWriter();

    // Appends one record. False, and nothing appended, when the path is not a safe relative UTF-8
    // path, is longer than a reader accepts, the file does not fit an int32 length, or the record
    // would take the archive past the limits a reader accepts.
    bool Add(std::string_view relativePath, std::span<const uint8_t> bytes);
    // Ends the stream and hands over the compressed archive (empty when it went to a sink); none when
    // compression or the sink failed.
    std::optional<std::vector<uint8_t>> Finish();

private:
    bool Deflate(std::span<const uint8_t> bytes, int flush);

    bool Drain();

    ArchiveLimits limits_;
    Sink sink_;
    uint64_t bytesAdded_ = 0;
    uint32_t filesAdded_ = 0;
    z_stream stream_{};
    bool healthy_ = false;
    std::vector<uint8_t> out_;
};

} // namespace brixelo
