// Builds an archive in memory: one gzip member over a sequence of (relative path, bytes) records.
#pragma once

#include "storage/ArchiveLimits.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>
#include <zlib.h>

namespace brixelo {

class ArchiveWriter {
public:
    explicit ArchiveWriter(ArchiveLimits limits = {});
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;
    ~ArchiveWriter();

    // Appends one record. False, and nothing appended, when the path is not a safe relative UTF-8
    // path, is longer than a reader accepts, the file does not fit an int32 length, or the record
    // would take the archive past the limits a reader accepts.
    bool Add(std::string_view relativePath, std::span<const uint8_t> bytes);
    // Ends the stream and hands over the compressed archive; none when compression failed.
    std::optional<std::vector<uint8_t>> Finish();

private:
    bool Deflate(std::span<const uint8_t> bytes, int flush);

    ArchiveLimits limits_;
    uint64_t bytesAdded_ = 0;
    uint32_t filesAdded_ = 0;
    z_stream stream_{};
    bool healthy_ = false;
    std::vector<uint8_t> out_;
};

} // namespace brixelo
