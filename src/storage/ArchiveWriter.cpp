/*
 * Turns each file into a record head and its bytes and compresses both into one running gzip
 * stream. Add checks everything before it touches the stream, Deflate compresses into out_, and
 * Drain empties out_ into the sink after each step if there is one. Finish must come last, as it
 * writes what zlib still holds back and the trailer. healthy_ turns false on a failure or after
 * Finish, and then both Add and Finish refuse.
 */
#include "storage/ArchiveWriter.h"

#include "storage/ArchivePath.h"

#include <algorithm>
#include <limits>

namespace brixelo {

namespace {
// zlib writes a gzip header and trailer instead of its own when 16 is added to the window bits.
constexpr int kGzipWindowBits = 15 + 16;
constexpr int kMemoryLevel = 8;
constexpr size_t kChunk = 64 * 1024;

void AppendInt32(std::vector<uint8_t>& out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(bits >> shift));
}
} // namespace

ArchiveWriter::ArchiveWriter(ArchiveLimits limits, Sink sink) : limits_(limits), sink_(std::move(sink)) {
    healthy_ = deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemoryLevel,
                            Z_DEFAULT_STRATEGY) == Z_OK;
}

ArchiveWriter::~ArchiveWriter() {
    deflateEnd(&stream_);
}

bool ArchiveWriter::Add(std::string_view relativePath, std::span<const uint8_t> bytes) {
    if (!healthy_ || !ArchivePath::IsSafe(relativePath)) return false;
    const auto units = ArchivePath::ToUtf16(relativePath);
    // The limit counts UTF-16 units, not UTF-8 bytes: "é" takes two bytes in relativePath but one
    // unit here.
    if (!units || units->size() > static_cast<size_t>(ArchiveLimits::kMaxPathUnits)) return false;
    // This bound also lets Deflate cast the size to zlib's uInt without loss.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
    if (filesAdded_ >= limits_.maxFiles || bytes.size() > limits_.maxBytes - bytesAdded_) return false;

    std::vector<uint8_t> head;
    // Two int32 fields make the 8; each path unit takes two bytes, low byte first.
    head.reserve(8 + 2 * units->size());
    AppendInt32(head, static_cast<int32_t>(units->size()));
    for (const char16_t unit : *units) {
        head.push_back(static_cast<uint8_t>(unit & 0xFF));
        head.push_back(static_cast<uint8_t>(unit >> 8));
    }
    AppendInt32(head, static_cast<int32_t>(bytes.size()));
    // A failure here may leave half a record in the stream, so healthy_ bars any further use.
    healthy_ = Deflate(head, Z_NO_FLUSH) && Deflate(bytes, Z_NO_FLUSH);
    bytesAdded_ += bytes.size();
    ++filesAdded_;
    return healthy_;
}

std::optional<std::vector<uint8_t>> ArchiveWriter::Finish() {
    if (!healthy_ || !Deflate({}, Z_FINISH)) return std::nullopt;
    healthy_ = false;
    return std::move(out_);
}

bool ArchiveWriter::Deflate(std::span<const uint8_t> bytes, int flush) {
    // zlib's input pointer is not const, but deflate only reads through it.
    stream_.next_in = const_cast<Bytef*>(bytes.data());
    stream_.avail_in = static_cast<uInt>(bytes.size());
    for (;;) {
        const size_t used = out_.size();
        // Room for one chunk is added, then cut back to what deflate filled, so out_ holds
        // compressed bytes only.
        out_.resize(used + kChunk);
        stream_.next_out = out_.data() + used;
        stream_.avail_out = static_cast<uInt>(kChunk);
        const int status = deflate(&stream_, flush);
        out_.resize(used + kChunk - stream_.avail_out);
        if (!Drain()) return false;
        if (status == Z_STREAM_END) return true;
        if (status != Z_OK && status != Z_BUF_ERROR) return false;
        // Spent input is enough between records, though zlib may still hold some of it. Under
        // Z_FINISH the loop runs on until Z_STREAM_END.
        if (flush == Z_NO_FLUSH && stream_.avail_in == 0) return true;
    }
}

bool ArchiveWriter::Drain() {
    if (!sink_ || out_.empty()) return true;
    const bool taken = sink_(out_);
    out_.clear();
    return taken;
}

} // namespace brixelo
