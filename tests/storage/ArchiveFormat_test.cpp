// The archive's bytes, the reader's refusal of damaged and hostile streams, and its bounds.
#include "ArchiveTestSupport.h"
#include "storage/ArchiveReader.h"
#include "storage/ArchiveWriter.h"
#include "storage/Gzip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace brixelo {
namespace {

using Bytes = std::vector<uint8_t>;
using Result = ArchiveReader::Result;
using test::Concat;
using test::PutInt32;
using test::RawRecord;

// Pins down the archive format from both sides: the bytes ArchiveWriter produces and what
// ArchiveReader accepts. An archive is one gzip member around a row of records, each a 32-bit
// count of UTF-16 units, the path, a 32-bit content length and the content. Streams the writer
// would never produce are put together from RawRecord and PutInt32, compressed here and drained by
// ReadAll, which keeps the paths delivered and the result that ended the reading.
Bytes Gz(const Bytes& raw) {
    return Gzip::Compress(raw);
}

// The paths are those of records handed out before the end, so a test can check both that a stream
// was refused and how far the reader got.
struct ReadOutcome {
    std::vector<std::string> paths;
    Result last = Result::End;
};

ReadOutcome ReadAll(const Bytes& compressed, ArchiveReader::Limits limits = {}) {
    // The reader draws from this stream while it works, so the stream is declared first and
    // destroyed last.
    std::istringstream in(std::string(compressed.begin(), compressed.end()));
    ArchiveReader reader(in, limits);
    ReadOutcome outcome;
    ArchiveReader::Record record;
    // Reading stops at the first result that is not a record, and that result stays in the outcome
    // to tell a proper end from damage.
    while ((outcome.last = reader.Next(record)) == Result::Record)
        outcome.paths.push_back(record.path);
    return outcome;
}

TEST(ArchiveFormat, OneFileArchiveHasTheDocumentedBytes) {
    ArchiveWriter writer;
    ASSERT_TRUE(writer.Add("a.bytes", Bytes{0x10, 0x20, 0x30}));
    const auto archive = writer.Finish();
    ASSERT_TRUE(archive.has_value());

    ASSERT_GE(archive->size(), 3u);
    EXPECT_EQ((Bytes{(*archive)[0], (*archive)[1], (*archive)[2]}),
              (Bytes{0x1F, 0x8B, 0x08})); // gzip, deflate
    // The path has 7 units, so 07 00 00 00 is followed by 14 bytes with the low byte of each unit
    // first; then come the length 03 00 00 00 and the three content bytes, 4 + 14 + 4 + 3 = 25 in
    // all. The comparison is made after decompression, so it does not depend on how well the data
    // was compressed.
    const Bytes expected{0x07, 0x00, 0x00, 0x00, 0x61, 0x00, 0x2E, 0x00, 0x62, 0x00, 0x79, 0x00, 0x74,
                         0x00, 0x65, 0x00, 0x73, 0x00, 0x03, 0x00, 0x00, 0x00, 0x10, 0x20, 0x30};
    EXPECT_EQ(Gzip::Decompress(*archive), expected);
}

TEST(ArchiveFormat, RecordsComeBackInOrderWithTheirBytes) {
    ArchiveWriter writer;
    const Bytes level{1, 2, 3, 4};
    // The path takes 16 bytes in UTF-8 but 13 units in the archive: the accented letter is one
    // unit and the character after the slash is two, D83D and DC8E.
    ASSERT_TRUE(writer.Add("Caf\xC3\xA9/\xF0\x9F\x92\x8E.bytes", level)); // a pair of surrogates on disk
    ASSERT_TRUE(writer.Add("data.collection", Bytes{}));
    const auto archive = writer.Finish();
    ASSERT_TRUE(archive.has_value());

    std::istringstream in(std::string(archive->begin(), archive->end()));
    ArchiveReader reader(in);
    ArchiveReader::Record record;
    ASSERT_EQ(reader.Next(record), Result::Record);
    EXPECT_EQ(record.path, "Caf\xC3\xA9/\xF0\x9F\x92\x8E.bytes");
    EXPECT_EQ(record.bytes, level);
    ASSERT_EQ(reader.Next(record), Result::Record);
    EXPECT_EQ(record.path, "data.collection");
    // The same Record object held four bytes from the first file, so this also shows that Next
    // leaves no old content behind.
    EXPECT_TRUE(record.bytes.empty());
    EXPECT_EQ(reader.Next(record), Result::End);
    EXPECT_EQ(reader.Next(record), Result::End);
}

// An archive of no files is still a gzip stream and ends normally, unlike a file of zero bytes,
// which HostileCases expects to be refused as damaged.
TEST(ArchiveFormat, ArchiveOfNothingIsAGzipStreamWithoutRecords) {
    ArchiveWriter writer;
    const auto archive = writer.Finish();
    ASSERT_TRUE(archive.has_value());
    EXPECT_EQ(Gzip::Decompress(*archive), Bytes{});
    const auto outcome = ReadAll(*archive);
    EXPECT_TRUE(outcome.paths.empty());
    EXPECT_EQ(outcome.last, Result::End);
}

// A sink receives, piece by piece, exactly the archive the writer would keep in memory; a sink that
// stops the writing fails the archive.
TEST(ArchiveFormat, ASinkReceivesTheSameArchiveInPieces) {
    Bytes noise(400 * 1024);
    // Each byte is bits 11 to 18 of the product, which repeat only after 2^19 = 524288 steps,
    // beyond the 409600 bytes used here. No whole-pattern repeat can shrink the data, which has to
    // fill more than one piece.
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<uint8_t>((i * 2654435761U) >> 11);
    ArchiveWriter inMemory;
    ASSERT_TRUE(inMemory.Add("noise.bytes", noise));
    ASSERT_TRUE(inMemory.Add("small.bytes", Bytes{1, 2}));
    const auto expected = inMemory.Finish();
    ASSERT_TRUE(expected.has_value());

    Bytes received;
    int pieces = 0;
    ArchiveWriter toSink({}, [&](std::span<const uint8_t> piece) {
        received.insert(received.end(), piece.begin(), piece.end());
        ++pieces;
        return true;
    });
    ASSERT_TRUE(toSink.Add("noise.bytes", noise));
    ASSERT_TRUE(toSink.Add("small.bytes", Bytes{1, 2}));
    const auto finished = toSink.Finish();
    ASSERT_TRUE(finished.has_value());
    // With a sink, Finish still returns a value to signal success, but an empty one, since the
    // bytes have already gone to the sink.
    EXPECT_TRUE(finished->empty());
    EXPECT_EQ(received, *expected);
    EXPECT_GT(pieces, 1);

    ArchiveWriter refused({}, [](std::span<const uint8_t>) { return false; });
    // The result of Add is not checked here; what counts is that Finish reports the failure.
    refused.Add("noise.bytes", noise);
    EXPECT_FALSE(refused.Finish().has_value());
}

TEST(ArchiveFormat, WriterRefusesPathsNoReaderWouldAccept) {
    // Paths are judged step by step, so a/../../up is refused like a leading "..", and c:x falls
    // under the drive rule without any separator. The string with a NUL needs its explicit length,
    // or it would end after the a.
    const std::vector<std::string> refused{"",
                                           "/etc/passwd",
                                           "../up",
                                           "a/../../up",
                                           "..",
                                           ".",
                                           "a//b",
                                           "a/",
                                           "a\\b",
                                           "C:/x",
                                           "c:x",
                                           std::string("a\0b", 3),
                                           "\xFF.bytes",
                                           "\xED\xA0\x80", // invalid UTF-8 and an encoded surrogate
                                           std::string(ArchiveLimits::kMaxPathUnits + 1, 'x')};
    for (const auto& path : refused) {
        ArchiveWriter writer;
        EXPECT_FALSE(writer.Add(path, Bytes{1})) << path;
    }
    // A path of exactly the maximum passes. Each x is one byte and one unit, so the string's
    // length equals the count that is limited.
    ArchiveWriter writer;
    EXPECT_TRUE(writer.Add(std::string(ArchiveLimits::kMaxPathUnits, 'x'), Bytes{1}));
}

// Whole records ahead of the damage may still be delivered, so each case states how many to expect
// before the refusal.
struct HostileCase {
    const char* name;
    Bytes compressed;
    size_t recordsBeforeRefusal;
};

std::vector<HostileCase> HostileCases() {
    const Bytes good = RawRecord(u"ok.bytes", {7});
    Bytes negativeN;
    PutInt32(negativeN, -1);
    // A path of 2147483647 units would take almost 4 GiB, while the stream ends right after the
    // count.
    Bytes hugeN;
    PutInt32(hugeN, std::numeric_limits<int32_t>::max());
    Bytes tooLongN;
    PutInt32(tooLongN, ArchiveLimits::kMaxPathUnits + 1);
    // A record without content ends in its four-byte content length. Cutting these off and
    // appending another number changes the length and leaves the path intact.
    Bytes negativeM = RawRecord(u"x", {});
    negativeM.resize(negativeM.size() - 4);
    PutInt32(negativeM, -5);
    Bytes hugeM = RawRecord(u"x", {});
    hugeM.resize(hugeM.size() - 4);
    PutInt32(hugeM, std::numeric_limits<int32_t>::max());
    Bytes cutContent = RawRecord(u"x", {1, 2, 3, 4});
    cutContent.pop_back();
    // Six units need 12 bytes after the count, but 8 bytes in all leave room for the count and two
    // units.
    Bytes cutPath = RawRecord(u"abcdef", {});
    cutPath.resize(8);
    const Bytes gzGood = Gz(good);
    Bytes truncatedGzip = gzGood;
    truncatedGzip.resize(truncatedGzip.size() - 4); // no length in the trailer
    Bytes badCrc = gzGood;
    // The checksum fills the first four of the last eight bytes, and flipping all bits of one byte
    // is sure to change it. The table expects no record from this stream, although the record
    // itself is intact.
    badCrc[badCrc.size() - 8] ^= 0xFF;
    Bytes trailingJunk = gzGood;
    trailingJunk.push_back(0);
    const Bytes zlibWrapped{0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01};

    // Cases that expect one record put a good one ahead of the bad one. The literal for the lone
    // low surrogate is split because a hex escape would otherwise take the following a as another
    // digit. A second gzip member is refused too, though gzip itself allows members in a row.
    return {
        {"absolute path", Gz(Concat({good, RawRecord(u"/etc/passwd", {1})})), 1},
        {"parent step", Gz(RawRecord(u"../escape.bytes", {1})), 0},
        {"parent step inside", Gz(RawRecord(u"a/../../escape", {1})), 0},
        {"only a parent step", Gz(RawRecord(u"..", {1})), 0},
        {"current folder step", Gz(RawRecord(u"./a", {1})), 0},
        {"empty name between separators", Gz(RawRecord(u"a//b", {1})), 0},
        {"trailing separator", Gz(RawRecord(u"a/", {1})), 0},
        {"backslashes", Gz(RawRecord(u"..\\..\\escape", {1})), 0},
        {"drive letter", Gz(RawRecord(u"C:/Windows/x", {1})), 0},
        {"NUL in path", Gz(RawRecord(std::u16string(u"a\0b", 3), {1})), 0},
        {"lone high surrogate", Gz(RawRecord(u"a\xD800", {1})), 0},
        {"lone low surrogate",
         Gz(RawRecord(u"\xDC00"
                      u"a",
                      {1})),
         0},
        {"empty path", Gz(Concat({good, RawRecord(u"", {1})})), 1},
        {"negative n", Gz(negativeN), 0},
        {"n beyond any path", Gz(tooLongN), 0},
        {"n of int32 max", Gz(hugeN), 0},
        {"negative m", Gz(negativeM), 0},
        {"m of int32 max", Gz(hugeM), 0},
        {"content cut short", Gz(Concat({good, cutContent})), 1},
        {"path cut short", Gz(cutPath), 0},
        {"n cut short", Gz(Concat({good, Bytes{1, 0}})), 1},
        {"gzip cut short", truncatedGzip, 1},
        {"gzip checksum wrong", badCrc, 0},
        {"bytes after the gzip member", trailingJunk, 0},
        {"a second gzip member", Concat({gzGood, gzGood}), 0},
        {"records without gzip", good, 0},
        {"zlib stream instead of gzip", zlibWrapped, 0},
        {"empty file", Bytes{}, 0},
    };
}

TEST(ArchiveFormat, DamagedOrHostileStreamsAreRefused) {
    for (const auto& c : HostileCases()) {
        const auto outcome = ReadAll(c.compressed);
        EXPECT_EQ(outcome.last, Result::Damaged) << c.name;
        EXPECT_EQ(outcome.paths.size(), c.recordsBeforeRefusal) << c.name;
        for (const auto& path : outcome.paths)
            EXPECT_EQ(path, "ok.bytes") << c.name;
    }
}

// A single x is no gzip stream. The second call must repeat the refusal and not report End, which
// a caller would take for a complete archive.
TEST(ArchiveFormat, RefusalIsFinal) {
    std::istringstream in(std::string(1, 'x'));
    ArchiveReader reader(in);
    ArchiveReader::Record record;
    EXPECT_EQ(reader.Next(record), Result::Damaged);
    EXPECT_EQ(reader.Next(record), Result::Damaged);
}

// The limit is inclusive: three records pass with three allowed. With two allowed, a and b are
// still delivered and the refusal comes at c.
TEST(ArchiveFormat, FileCountIsBounded) {
    const Bytes three = Concat({RawRecord(u"a", {1}), RawRecord(u"b", {1}), RawRecord(u"c", {1})});
    EXPECT_EQ(ReadAll(Gz(three), {.maxBytes = 100, .maxFiles = 3}).last, Result::End);
    const auto outcome = ReadAll(Gz(three), {.maxBytes = 100, .maxFiles = 2});
    EXPECT_EQ(outcome.last, Result::Damaged);
    EXPECT_THAT(outcome.paths, testing::ElementsAre("a", "b"));
}

// The contents make 6 + 4 = 10 bytes. A limit of 10 lets both through; a limit of 9 delivers a and
// refuses b, whose content would pass it.
TEST(ArchiveFormat, UnpackedBytesAreBounded) {
    const Bytes six(6, 0xAA);
    const Bytes archive = Gz(Concat({RawRecord(u"a", six), RawRecord(u"b", Bytes(4, 0xBB))}));
    EXPECT_EQ(ReadAll(archive, {.maxBytes = 10, .maxFiles = 10}).last, Result::End);
    const auto outcome = ReadAll(archive, {.maxBytes = 9, .maxFiles = 10});
    EXPECT_EQ(outcome.last, Result::Damaged);
    EXPECT_THAT(outcome.paths, testing::ElementsAre("a"));
}

} // namespace
} // namespace brixelo
