/*
 * Turns whole byte arrays into gzip and back with zlib. Compress sizes its output up front and
 * finishes in one call, while Decompress cannot know the size and grows its output chunk by chunk.
 */
#include "storage/Gzip.h"

#include <limits>
#include <zlib.h>

namespace brixelo {

namespace {
// zlib adds 16 to the window bits to write and read a gzip header and trailer instead of zlib's.
constexpr int kGzipWindowBits = 15 + 16;
constexpr size_t kChunk = 64 * 1024;
// zlib counts available input in a uInt; a larger size would be cut by the casts below, so it is
// refused first.
constexpr size_t kMaxInput = std::numeric_limits<uInt>::max();
} // namespace

std::vector<uint8_t> Gzip::Compress(std::span<const uint8_t> raw) {
    if (raw.size() > kMaxInput) return {};
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return {};
    // deflateBound gives the worst-case size for these settings, which lets a single deflate call
    // with Z_FINISH complete the stream. It needs the initialised stream, so it comes after
    // deflateInit2.
    std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(raw.size())));
    stream.next_in = const_cast<Bytef*>(raw.data()); // zlib's input pointer is not const, but is only read
    stream.avail_in = static_cast<uInt>(raw.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) return {};
    return out;
}

std::optional<std::vector<uint8_t>> Gzip::Decompress(std::span<const uint8_t> gzip) {
    if (gzip.size() > kMaxInput) return std::nullopt;
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) return std::nullopt;
    stream.next_in = const_cast<Bytef*>(gzip.data()); // read only, as above
    stream.avail_in = static_cast<uInt>(gzip.size());
    std::vector<uint8_t> out;
    int status = Z_OK;
    // Truncated input ends the loop too: with nothing left to read, inflate returns Z_BUF_ERROR
    // instead of Z_OK.
    while (status == Z_OK) {
        const size_t used = out.size();
        out.resize(used + kChunk);
        stream.next_out = out.data() + used;
        stream.avail_out = static_cast<uInt>(kChunk);
        status = inflate(&stream, Z_NO_FLUSH);
        // Trims the unused tail: with 60000 of 65536 bytes still free, 5536 are kept.
        out.resize(used + kChunk - stream.avail_out);
    }
    // Input left over after the end of the stream, such as a second member, makes the result none.
    const bool whole = status == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole) return std::nullopt;
    return out;
}

} // namespace brixelo
