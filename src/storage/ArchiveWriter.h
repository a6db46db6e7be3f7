// Builds an archive in memory: one gzip member over a sequence of (relative path, bytes) records.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>
#include <zlib.h>

namespace brixelo {

class ArchiveWriter {
public:
    ArchiveWriter();
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;
    ~ArchiveWriter();

    // Appends one record. False, and nothing appended, when the path is not a safe relative UTF-8
    // path, is longer than a reader accepts, or the file does not fit an int32 length.
    bool Add(std::string_view relativePath, std::span<const uint8_t> bytes);
    // Ends the stream and hands over the compressed archive; none when compression failed.
    std::optional<std::vector<uint8_t>> Finish();

private:
    bool Deflate(std::span<const uint8_t> bytes, int flush);

    z_stream stream_{};
    bool healthy_ = false;
    std::vector<uint8_t> out_;
};

} // namespace brixelo
