/*
 * Holds the cloud client's cryptography, text encodings and proof-of-work search to fixed expected
 * results. Hex and Counting make the input, and ToHex turns a result back into text so that a
 * failed comparison prints readable digits. Apart from correct output, the tests ask that bad
 * input comes back as an empty or false result. They share no state and depend on no order.
 */
#include "online/CloudCrypto.h"
#include "online/Hashcash.h"
#include "online/MegaBase64.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <openssl/evp.h>

namespace brixelo {
namespace {

// Takes two digits at a time, so "0011" gives 0x00 and 0x11. An unpaired last digit is dropped,
// and empty text gives no bytes.
Bytes Hex(std::string_view hex) {
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

std::string ToHex(ByteView bytes) {
    std::string out;
    char digits[3];
    for (const uint8_t byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        out += digits;
    }
    return out;
}

// Bytes 0, 1, 2, ... modulo 255, the sample data of the service's reference tests.
Bytes Counting(size_t length) {
    Bytes out(length);
    for (size_t i = 0; i < length; ++i)
        out[i] = static_cast<uint8_t>(i % 255);
    return out;
}

TEST(CloudCrypto, AesMatchesFips197) {
    const Bytes key = Hex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = Hex("00112233445566778899aabbccddeeff");
    EXPECT_EQ(ToHex(CloudCrypto::AesEcbEncrypt(key, plain)), "69c4e0d86a7b0430d8cdb78070b4c55a");
    EXPECT_EQ(CloudCrypto::AesEcbDecrypt(key, CloudCrypto::AesEcbEncrypt(key, plain)), plain);
    EXPECT_TRUE(CloudCrypto::AesEcbEncrypt(key, Hex("0011")).empty()) << "partial blocks are refused";
    EXPECT_TRUE(CloudCrypto::AesEcbEncrypt(Hex("0001"), plain).empty()) << "short keys are refused";
}

TEST(CloudCrypto, AesGcmMatchesPublishedVectorAndRejectsTampering) {
    const Bytes zeros(16, 0);
    // The result is 16 bytes of cipher text followed by the 16-byte tag, hence 64 hex digits.
    const Bytes sealed = CloudCrypto::AesGcmEncrypt(zeros, Bytes(12, 0), zeros);
    EXPECT_EQ(ToHex(sealed), "0388dace60b6a392f328c2b971b2fe78ab6e47d42cec13bdf53a67b21257bddf");
    EXPECT_EQ(CloudCrypto::AesGcmDecrypt(zeros, Bytes(12, 0), sealed), zeros);
    Bytes tampered = sealed;
    tampered[3] ^= 1;
    EXPECT_FALSE(CloudCrypto::AesGcmDecrypt(zeros, Bytes(12, 0), tampered));
}

TEST(CloudCrypto, Pbkdf2Sha512MatchesPublishedVectors) {
    struct Case {
        const char* password;
        const char* salt;
        int iterations;
        const char* expected;
    };
    const Case cases[] = {
        {"password", "salt", 1,
         "867f70cf1ade02cff3752599a3a53dc4af34c7a669815ae5d513554e1c8cf252c02d470a285a0501bad999bfe943c08f050"
         "235d7d68b1da"
         "55e63f73b60a57fce"},
        {"password", "salt", 2,
         "e1d9c16aa681708a45f5c7c4e215ceb66e011a2e9f0040713f18aefdb866d53cf76cab2868a39b9f7840edce4fef5a82be6"
         "7335c77a60"
         "68e04112754f27ccf4e"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "8c0511f4c6e597c6ac6315d8f0362e225f3c501495ba23b868c005174dc4ee71115b59f9e60cd9532fa33e0f75aefe30225"
         "c583a186cd82b"
         "d4daea9724a3d3b8"},
    };
    // 64 bytes are one whole SHA-512 output; one against two iterations shows that the count takes
    // effect.
    for (const Case& c : cases)
        EXPECT_EQ(ToHex(CloudCrypto::Pbkdf2Sha512(c.password, ToBytes(c.salt), c.iterations, 64)), c.expected)
            << c.password << " x" << c.iterations;
}

TEST(CloudCrypto, HkdfSha256MatchesRfc5869) {
    const Bytes key(22, 0x0b);
    // 42 bytes need two rounds of 32-byte SHA-256 output, the second cut to 10 bytes.
    EXPECT_EQ(ToHex(CloudCrypto::HkdfSha256(key, Hex("000102030405060708090a0b0c"),
                                            Hex("f0f1f2f3f4f5f6f7f8f9"), 42)),
              "3cb25f25faacd57a90434f64d0362f2a2d2d0a90cf1a5a4c5db02d56ecc4c5bf34007208d5b887185865");
    EXPECT_EQ(ToHex(CloudCrypto::HkdfSha256(key, {}, {}, 42)),
              "8da4e775a563c18f715f802a063c5a31b8a11f5c5ee1879ec3454e5f3c738d2d9d201395faa4b61a96c8");
}

TEST(CloudCrypto, VersionOneKeysMatchTheServiceReferenceValues) {
    struct Case {
        size_t length;
        const char* key;
    };
    for (const Case& c :
         {Case{8, "c4589a459956887caf0b408635c3c03b"}, Case{10, "59930b1c55d783ac77df4c4ff261b0f1"},
          Case{64, "83bd84689f057f9ed9834b3ecb81d80e"}})
        EXPECT_EQ(ToHex(CloudCrypto::PasswordKeyV1(Counting(c.length))), c.key) << c.length;

    const Bytes key = CloudCrypto::PasswordKeyV1(Counting(8));
    for (const Case& c :
         {Case{10, "9e791646c66840b5"}, Case{16, "6ba07aca224e84a4"}, Case{32, "6a1e6c5539c0ed48"}})
        EXPECT_EQ(ToHex(CloudCrypto::AccountHashV1(ToText(Counting(c.length)), key)), c.key) << c.length;
}

// The reference upload: counter-mode cipher text, chunk MACs over two chunks and the packed node key.
TEST(CloudCrypto, UploadCipherAndMacMatchTheReferenceUpload) {
    Bytes material(24);
    // The values climb by 7 from 100 and wrap only at the last byte: i = 23 gives 261 % 255 = 6.
    for (size_t i = 0; i < 24; ++i)
        material[i] = static_cast<uint8_t>((100 + 7 * i) % 255);
    const Bytes key = Slice(material, 0, 16), nonce = Slice(material, 16, 8);
    // Long enough to pass the first chunk boundary at 131072, which leaves 20439 bytes for the
    // second chunk.
    Bytes data = Counting(151511);
    // The MAC is taken over the plain text, and Apply below encrypts data in place, so every
    // Update must come before it.
    FileMac mac(key, nonce);
    // Fed in uneven pieces: chunk boundaries must not depend on how the data arrives.
    for (size_t offset = 0; offset < data.size(); offset += 9999)
        mac.Update(ByteView(data).subspan(offset, std::min<size_t>(9999, data.size() - offset)));
    AesCtr ctr(key, nonce);
    ctr.Apply(data);
    // The last 16 bytes of the node key are the nonce and the condensed MAC; the first 16 are the
    // AES key XORed with them. The first key byte 0x64 and the first nonce byte 0xd4 give the
    // leading 0xb0.
    const Bytes nodeKey = FileMac::NodeKey(key, nonce, mac.Finish());
    EXPECT_EQ(ToHex(nodeKey), "b0b0909070707093e957d163217c2f3fd4dbe2e9f0f7fe0675f47bd299c3e9f2");

    Bytes sha1(20);
    EVP_Digest(data.data(), data.size(), sha1.data(), nullptr, EVP_sha1(), nullptr);
    EXPECT_EQ(ToHex(sha1), "addb96c07ac4e6b66316b81530256c911b0b49d1");
}

TEST(CloudCrypto, CounterModeResumesAtAnyBlockOffset) {
    const Bytes key(16, 7), nonce(8, 9);
    Bytes whole(100, 0);
    AesCtr(key, nonce).Apply(whole);
    // Encrypting zeros yields the bare key stream. Starting at 48, three 16-byte blocks in, must
    // give the same 52 bytes as the end of the whole run.
    Bytes tail(100 - 48, 0);
    AesCtr(key, nonce, 48).Apply(tail);
    EXPECT_EQ(tail, Slice(whole, 48, tail.size()));
}

TEST(CloudCrypto, ChunkBoundariesGrowTo1MiB) {
    // Chunks grow by 128 KiB each, 131072 then 262144 and so on, until the eighth reaches 1 MiB;
    // the last two steps are both 1048576.
    const uint64_t expected[] = {0,       131072,  393216,  786432,  1310720,
                                 1966080, 2752512, 3670016, 4718592, 5767168};
    for (uint64_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(FileMac::ChunkStart(i), expected[i]) << i;
}

TEST(MegaBase64, EncodesStrictlyAndDecodesLeniently) {
    EXPECT_EQ(MegaBase64::Encode(Hex("fbff")), "-_8");
    EXPECT_EQ(MegaBase64::Encode(ToBytes("Brixelo")), "QnJpeGVsbw");
    EXPECT_EQ(MegaBase64::Decode("-_8"), Hex("fbff"));
    EXPECT_EQ(MegaBase64::Decode("+/8"), Hex("fbff"));
    EXPECT_EQ(MegaBase64::Decode("QnJpeGVsbw=="), ToBytes("Brixelo"));
    // Decoding stops at the first character outside the alphabet, here the quote, and keeps the
    // bytes read before it.
    EXPECT_EQ(MegaBase64::Decode("QnJp\"junk"), ToBytes("Bri"));
}

TEST(Mpi, ReadsWithinBoundsOnly) {
    // The two-byte header counts bits, not bytes: 9 bits take two bytes, so the offset ends at 4
    // and 0xAA stays unread.
    const Bytes good = {0x00, 0x09, 0x01, 0xFF, 0xAA};
    size_t offset = 0;
    EXPECT_EQ(Mpi::Read(good, offset), (Bytes{0x01, 0xFF}));
    EXPECT_EQ(offset, 4u);
    const Bytes overrun = {0xFF, 0xFF, 0x01};
    offset = 0;
    EXPECT_FALSE(Mpi::Read(overrun, offset));
    EXPECT_EQ(Mpi::Write(Bytes{0x00, 0x01, 0xFF}), (Bytes{0x00, 0x09, 0x01, 0xFF}))
        << "leading zeros are not counted";
}

TEST(Hashcash, ThresholdsAndAnswersFollowTheChallenge) {
    // The values agree with (2 * (e % 64) + 1) << (7 * (e / 64) + 3). For 100 that is 73 << 10 =
    // 74752.
    EXPECT_EQ(Hashcash::Threshold(0), 8u);
    EXPECT_EQ(Hashcash::Threshold(100), 74752u);
    EXPECT_EQ(Hashcash::Threshold(192), 16777216u);
    EXPECT_EQ(Hashcash::Threshold(255), 2130706432u);

    const std::string token = MegaBase64::Encode(Bytes(48, 0x5A));
    const auto challenge = Hashcash::Parse("1:255:1731410499:" + token);
    ASSERT_TRUE(challenge);
    const auto answer = Hashcash::Solve(*challenge, std::chrono::seconds(30), 2);
    ASSERT_TRUE(answer);
    ASSERT_TRUE(answer->starts_with("1:" + token + ":"));
    // The solution is the part after the last colon; the base64 alphabet has no colon, so rfind
    // cannot cut into it.
    EXPECT_TRUE(Hashcash::Check(token, MegaBase64::Decode(answer->substr(answer->rfind(':') + 1)), 255));

    for (const std::string& bad : std::vector<std::string>{
             "2:255:0:" + token, "1:256:0:" + token, "1:x:0:" + token, "1:255:0:short", "1:255:" + token, ""})
        EXPECT_FALSE(Hashcash::Parse(bad)) << bad;
}

TEST(Hashcash, GivesUpAtItsTimeLimit) {
    // Easiness 0 needs hundreds of millions of attempts: the limit must end the search.
    const Hashcash::Challenge hard{0, MegaBase64::Encode(Bytes(48, 1))};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Hashcash::Solve(hard, std::chrono::milliseconds(200), 2));
    // Far more than the 200 ms limit, so that a busy machine does not fail the test.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

} // namespace
} // namespace brixelo
