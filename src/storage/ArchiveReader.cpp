/*
 * Inflates a single gzip member and cuts the output into records: an int32 count of UTF-16 units,
 * the path in those units, an int32 byte length, then the bytes. NextEntry parses and checks the
 * head, ReadBody passes the bytes on in pieces, and Next joins the two for callers that want a
 * record whole. They all draw on Read, which alone runs inflate and refills input_. Failures end
 * in broken_, which is not cleared again, so a reader that has met damage stays damaged.
 */
#include "storage/ArchiveReader.h"

#include "storage/ArchivePath.h"

#include <algorithm>
#include <limits>

namespace brixelo {

namespace {
// Only a gzip member is accepted: no raw deflate, no zlib wrapper, no automatic detection.
constexpr int kGzipWindowBits = 15 + 16;
// zlib counts output space in uInt, so Read offers a larger buffer to inflate in several turns.
constexpr size_t kMaxChunkOut = std::numeric_limits<uInt>::max();

// The lowest byte comes first: 2C 01 00 00 gives 44 + 256 = 300. FF FF FF FF gives -1, which the
// callers refuse as a length.
int32_t LittleEndianInt32(const std::array<uint8_t, 4>& bytes) {
    const uint32_t bits =
        uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
    return static_cast<int32_t>(bits);
}
} // namespace

ArchiveReader::ArchiveReader(std::istream& compressed, Limits limits) : in_(compressed), limits_(limits) {
    broken_ = inflateInit2(&stream_, kGzipWindowBits) != Z_OK;
}

ArchiveReader::~ArchiveReader() {
    inflateEnd(&stream_);
}

ArchiveReader::Result ArchiveReader::Next(Record& record) {
    Entry entry;
    const Result result = NextEntry(entry);
    if (result != Result::Record) return result;
    record.path = std::move(entry.path);
    record.bytes.clear();
    record.bytes.reserve(entry.length);
    const bool read = ReadBody([&record](std::span<const uint8_t> piece) {
        record.bytes.insert(record.bytes.end(), piece.begin(), piece.end());
        return true;
    });
    return read ? Result::Record : Result::Damaged;
}

ArchiveReader::Result ArchiveReader::NextEntry(Entry& entry) {
    // With a body still pending the stream stands at file bytes, and parsing those as a head would
    // yield a nonsense length.
    if (broken_ || bodyPending_) return Damage();
    std::array<uint8_t, 4> head{};
    const size_t got = Read(head);
    if (broken_) return Result::Damaged;
    // No bytes at all is a proper end only on a record boundary with the gzip trailer verified.
    // broken_ is tested first because trailing data sets both flags.
    if (got == 0) return ended_ ? Result::End : Damage();
    if (got < head.size()) return Damage(); // a length cut short is a damaged record, not the end

    const int32_t units = LittleEndianInt32(head);
    if (units <= 0 || units > ArchiveLimits::kMaxPathUnits) return Damage();
    std::vector<uint8_t> raw(2 * static_cast<size_t>(units));
    if (!ReadExactly(raw)) return Damage();
    std::u16string wide(static_cast<size_t>(units), u'\0');
    for (size_t i = 0; i < wide.size(); ++i)
        wide[i] = static_cast<char16_t>(raw[2 * i] | raw[2 * i + 1] << 8);
    auto path = ArchivePath::ToUtf8(wide);
    if (!path || !ArchivePath::IsSafe(*path)) return Damage();

    int32_t length = 0;
    if (!ReadInt32(length) || length < 0) return Damage();
    // bytesRead_ never passes maxBytes, so the subtraction cannot wrap. With a limit of 100 and 70
    // counted, a length of 30 passes and 31 is refused.
    if (static_cast<uint64_t>(length) > limits_.maxBytes - bytesRead_) return Damage();
    if (filesRead_ >= limits_.maxFiles) return Damage();
    entry.path = std::move(*path);
    entry.length = static_cast<uint32_t>(length);
    bytesRead_ += entry.length;
    ++filesRead_;
    bodyLeft_ = entry.length;
    // Set for an empty file too, so ReadBody has to be called even when the length is 0.
    bodyPending_ = true;
    return Result::Record;
}

bool ArchiveReader::ReadBody(const Sink& sink) {
    if (!bodyPending_ || broken_) {
        Damage();
        return false;
    }
    std::array<uint8_t, 64 * 1024> piece{};
    while (bodyLeft_ > 0) {
        // A length of 150000 arrives as pieces of 65536, 65536 and 18928 bytes. Each overwrites
        // the one before, so a sink must copy what it keeps.
        const std::span<uint8_t> want(piece.data(), std::min<size_t>(piece.size(), bodyLeft_));
        if (!ReadExactly(want) || !sink(want)) {
            Damage();
            return false;
        }
        bodyLeft_ -= static_cast<uint32_t>(want.size());
    }
    bodyPending_ = false;
    return true;
}

bool ArchiveReader::ReadInt32(int32_t& value) {
    std::array<uint8_t, 4> bytes{};
    if (!ReadExactly(bytes)) return false;
    value = LittleEndianInt32(bytes);
    return true;
}

size_t ArchiveReader::Read(std::span<uint8_t> out) {
    size_t got = 0;
    while (got < out.size() && !ended_ && !broken_) {
        if (stream_.avail_in == 0 && !RefillInput()) {
            broken_ = true; // the gzip member stops before its end
            break;
        }
        const size_t wanted = std::min(out.size() - got, kMaxChunkOut);
        stream_.next_out = out.data() + got;
        stream_.avail_out = static_cast<uInt>(wanted);
        // Z_BUF_ERROR with no input left only means that more is needed, so the loop goes round
        // and refills; other errors break the reader.
        const int status = inflate(&stream_, Z_NO_FLUSH);
        got += wanted - stream_.avail_out;
        if (status == Z_STREAM_END) {
            ended_ = true;
            // Anything after the one member (a second member, padding, junk) makes it another file.
            broken_ = stream_.avail_in != 0 || in_.peek() != std::istream::traits_type::eof();
        } else if (status != Z_OK && !(status == Z_BUF_ERROR && stream_.avail_in == 0)) {
            broken_ = true;
        }
    }
    return got;
}

bool ArchiveReader::RefillInput() {
    in_.read(reinterpret_cast<char*>(input_.data()), static_cast<std::streamsize>(input_.size()));
    const auto count = static_cast<size_t>(in_.gcount());
    // The last read usually comes up short and sets the stream's fail bit, yet its bytes count;
    // only a bad stream or no bytes is a failure.
    if (in_.bad() || count == 0) return false;
    stream_.next_in = input_.data();
    stream_.avail_in = static_cast<uInt>(count);
    return true;
}

ArchiveReader::Result ArchiveReader::Damage() {
    broken_ = true;
    return Result::Damaged;
}

} // namespace brixelo
