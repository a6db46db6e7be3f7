/*
 * Runs AES, key derivation, hashing and RSA through OpenSSL, and reads and writes the
 * length-prefixed numbers that private keys are stored in. ECB and CBC share RunCipher, while GCM,
 * CTR and the version 1 derivations drive their own cipher contexts. FileMac takes plain text
 * through Update, which hands 16-byte blocks to AbsorbBlock and closes chunks with EndChunk;
 * Finish condenses the result to the 8 bytes that NodeKey packs with key and nonce. AesCtr and
 * FileMac keep running state, so one object serves one stream, in order.
 */
#include "online/CloudCrypto.h"

#include <algorithm>
#include <array>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/params.h>
#include <openssl/rand.h>
#include <stdexcept>
#include <vector>

namespace brixelo {
namespace {

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// Wipes the number before freeing it, since these hold private key parts and decrypted results.
struct BignumDeleter {
    void operator()(BIGNUM* number) const { BN_clear_free(number); }
};
using Bignum = std::unique_ptr<BIGNUM, BignumDeleter>;

// Checks sizes before OpenSSL sees the data and answers bad ones with an empty result. Empty data
// also gives an empty result, so callers that must tell the two apart have to check the sizes
// themselves.
Bytes RunCipher(const EVP_CIPHER* cipher, bool encrypt, ByteView key, ByteView iv, ByteView data) {
    if (key.size() != 16 || data.size() % 16 != 0) return {};
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context) throw std::bad_alloc();
    if (EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv.empty() ? nullptr : iv.data(),
                          encrypt ? 1 : 0) != 1)
        return {};
    // With padding off, whole blocks come out of the update call at once. With it on, decryption
    // would hold back the last block until a final call, which is not made here.
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    Bytes out(data.size());
    int written = 0;
    if (!data.empty() && EVP_CipherUpdate(context.get(), out.data(), &written, data.data(),
                                          static_cast<int>(data.size())) != 1)
        return {};
    return out;
}

Bytes ZeroIv() {
    return Bytes(16, 0);
}

Bignum ToBignum(ByteView bytes) {
    return Bignum(BN_bin2bn(bytes.data(), static_cast<int>(bytes.size()), nullptr));
}

// Big-endian, padded with zeros on the left up to `width`: the number 0x0102 at width 4 becomes 00
// 00 01 02. A number longer than `width` is kept whole, not cut.
Bytes FromBignum(const BIGNUM* number, size_t width) {
    const size_t size = static_cast<size_t>(BN_num_bytes(number));
    Bytes out(std::max(size, width), 0);
    BN_bn2bin(number, out.data() + (out.size() - size));
    return out;
}

} // namespace

Bytes CloudCrypto::RandomBytes(size_t count) {
    Bytes out(count);
    // Throwing keeps a caller from going on with the buffer still full of zeros.
    if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1)
        throw std::runtime_error("no random bytes available");
    return out;
}

Bytes CloudCrypto::AesEcbEncrypt(ByteView key, ByteView data) {
    return RunCipher(EVP_aes_128_ecb(), true, key, {}, data);
}
Bytes CloudCrypto::AesEcbDecrypt(ByteView key, ByteView data) {
    return RunCipher(EVP_aes_128_ecb(), false, key, {}, data);
}
Bytes CloudCrypto::AesCbcEncrypt(ByteView key, ByteView data) {
    return RunCipher(EVP_aes_128_cbc(), true, key, ZeroIv(), data);
}
Bytes CloudCrypto::AesCbcDecrypt(ByteView key, ByteView data) {
    return RunCipher(EVP_aes_128_cbc(), false, key, ZeroIv(), data);
}

Bytes CloudCrypto::AesGcmEncrypt(ByteView key, ByteView iv, ByteView plain) {
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context || key.size() != 16) return {};
    EVP_EncryptInit_ex(context.get(), EVP_aes_128_gcm(), nullptr, nullptr, nullptr);
    // The IV length has to be set after the cipher is chosen and before the IV is loaded, hence
    // the two init calls around it.
    EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(iv.size()), nullptr);
    EVP_EncryptInit_ex(context.get(), nullptr, nullptr, key.data(), iv.data());
    Bytes out(plain.size() + 16);
    int written = 0;
    if (!plain.empty())
        EVP_EncryptUpdate(context.get(), out.data(), &written, plain.data(), static_cast<int>(plain.size()));
    int tail = 0;
    EVP_EncryptFinal_ex(context.get(), out.data() + written, &tail);
    // The tag exists only after the final call. GCM adds no padding, so the cipher text is as long
    // as the plain text and the tag follows directly.
    EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, 16, out.data() + plain.size());
    return out;
}

std::optional<Bytes> CloudCrypto::AesGcmDecrypt(ByteView key, ByteView iv, ByteView cipherAndTag) {
    if (key.size() != 16 || iv.empty() || cipherAndTag.size() < 16) return std::nullopt;
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context) return std::nullopt;
    const size_t length = cipherAndTag.size() - 16;
    EVP_DecryptInit_ex(context.get(), EVP_aes_128_gcm(), nullptr, nullptr, nullptr);
    EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(iv.size()), nullptr);
    EVP_DecryptInit_ex(context.get(), nullptr, nullptr, key.data(), iv.data());
    Bytes out(length);
    int written = 0;
    if (length > 0 && EVP_DecryptUpdate(context.get(), out.data(), &written, cipherAndTag.data(),
                                        static_cast<int>(length)) != 1)
        return std::nullopt;
    Bytes tag(cipherAndTag.begin() + static_cast<std::ptrdiff_t>(length), cipherAndTag.end());
    // The expected tag must be set before the final call, which does the comparison. Until that
    // succeeds the bytes in `out` are unverified, so a mismatch drops them.
    EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, 16, tag.data());
    int tail = 0;
    if (EVP_DecryptFinal_ex(context.get(), out.data() + written, &tail) != 1) return std::nullopt;
    return out;
}

Bytes CloudCrypto::Pbkdf2Sha512(std::string_view password, ByteView salt, int iterations, size_t length) {
    Bytes out(length);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha512(), static_cast<int>(length),
                          out.data()) != 1)
        throw std::runtime_error("key derivation failed");
    return out;
}

Bytes CloudCrypto::HkdfSha256(ByteView key, ByteView salt, ByteView info, size_t length) {
    EVP_KDF* kdf = EVP_KDF_fetch(nullptr, "HKDF", nullptr);
    EVP_KDF_CTX* context = kdf ? EVP_KDF_CTX_new(kdf) : nullptr;
    // The context holds its own reference to the algorithm, so this one can go at once; freeing
    // null does nothing.
    EVP_KDF_free(kdf);
    if (!context) throw std::runtime_error("key derivation unavailable");
    // The parameters below store pointers, not copies, so this array and the caller's key, salt
    // and info must stay alive until the derivation has run.
    char digest[] = "SHA256";
    // Empty salt and info are left out: the derivation then uses its defaults, as RFC 5869 says.
    std::vector<OSSL_PARAM> params = {
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, const_cast<uint8_t*>(key.data()), key.size())};
    if (!salt.empty())
        params.push_back(OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT,
                                                           const_cast<uint8_t*>(salt.data()), salt.size()));
    if (!info.empty())
        params.push_back(OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_INFO,
                                                           const_cast<uint8_t*>(info.data()), info.size()));
    params.push_back(OSSL_PARAM_construct_end());
    Bytes out(length);
    const int status = EVP_KDF_derive(context, out.data(), out.size(), params.data());
    // Freed before the status check so that the throw does not leak it.
    EVP_KDF_CTX_free(context);
    if (status != 1) throw std::runtime_error("key derivation failed");
    return out;
}

Bytes CloudCrypto::Sha256(ByteView data) {
    Bytes out(32);
    EVP_Digest(data.data(), data.size(), out.data(), nullptr, EVP_sha256(), nullptr);
    return out;
}

Bytes CloudCrypto::Sha512(ByteView data) {
    Bytes out(64);
    EVP_Digest(data.data(), data.size(), out.data(), nullptr, EVP_sha512(), nullptr);
    return out;
}

// Cuts the password into 16-byte AES keys, the last one filled up with zeros, and encrypts a fixed
// block with each key in turn, 65536 times over. A 20-byte password gives two keys, the second
// with 4 password bytes and 12 zeros, so 131072 encryptions. An empty password still gives one
// key, of zeros.
Bytes CloudCrypto::PasswordKeyV1(ByteView password) {
    std::vector<Bytes> keys;
    for (size_t i = 0; i < std::max<size_t>(password.size(), 1); i += 16) {
        Bytes block(16, 0);
        std::copy_n(password.begin() + static_cast<std::ptrdiff_t>(i),
                    std::min<size_t>(16, password.size() - i), block.begin());
        keys.push_back(block);
    }
    // One context per key, so that each key is expanded once and not again in every round.
    std::vector<CipherContext> contexts;
    for (const Bytes& key : keys) {
        contexts.emplace_back(EVP_CIPHER_CTX_new());
        EVP_EncryptInit_ex(contexts.back().get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr);
        EVP_CIPHER_CTX_set_padding(contexts.back().get(), 0);
    }
    Bytes pk = {0x93, 0xC4, 0x67, 0xE3, 0x7D, 0xB0, 0xC7, 0xA4,
                0xD1, 0xBE, 0x3F, 0x81, 0x01, 0x52, 0xCB, 0x56};
    int written = 0;
    for (int round = 0; round < 65536; ++round)
        for (const CipherContext& context : contexts)
            EVP_EncryptUpdate(context.get(), pk.data(), &written, pk.data(), 16);
    return pk;
}

// Folds the address into 16 bytes by XOR, so characters 0 and 16 meet in the same byte, then
// encrypts that block 16384 times and keeps bytes 0–3 and 8–11. The address must already be in
// lower case, because another case gives another hash.
Bytes CloudCrypto::AccountHashV1(std::string_view lowerEmail, ByteView passwordKey) {
    Bytes h(16, 0);
    for (size_t i = 0; i < lowerEmail.size(); ++i)
        h[i % 16] ^= static_cast<uint8_t>(lowerEmail[i]);
    CipherContext context(EVP_CIPHER_CTX_new());
    EVP_EncryptInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, passwordKey.data(), nullptr);
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    int written = 0;
    for (int round = 0; round < 16384; ++round)
        EVP_EncryptUpdate(context.get(), h.data(), &written, h.data(), 16);
    Bytes out(8);
    for (size_t i = 0; i < 4; ++i) {
        out[i] = h[i];
        out[i + 4] = h[i + 8];
    }
    return out;
}

struct AesCtr::Context {
    CipherContext cipher;
};

// Starts the keystream at any 16-byte boundary by writing the block index big-endian after the
// nonce: offset 48 is block 3, so the counter ends in 03. Other offsets are refused because a
// counter can only name whole blocks.
AesCtr::AesCtr(ByteView key, ByteView nonce, uint64_t startOffset) : context_(std::make_unique<Context>()) {
    if (key.size() != 16 || nonce.size() != 8 || startOffset % 16 != 0)
        throw std::invalid_argument("bad counter-mode key, nonce or offset");
    Bytes counter(nonce.begin(), nonce.end());
    const uint64_t block = startOffset / 16;
    for (int i = 7; i >= 0; --i)
        counter.push_back(static_cast<uint8_t>(block >> (8 * i)));
    context_->cipher.reset(EVP_CIPHER_CTX_new());
    EVP_EncryptInit_ex(context_->cipher.get(), EVP_aes_128_ctr(), nullptr, key.data(), counter.data());
}

AesCtr::~AesCtr() = default;

// Works in place, and the same call encrypts and decrypts. The context remembers its position even
// inside a block, so pieces may have any length.
void AesCtr::Apply(std::span<uint8_t> data) {
    int written = 0;
    if (!data.empty())
        EVP_EncryptUpdate(context_->cipher.get(), data.data(), &written, data.data(),
                          static_cast<int>(data.size()));
}

FileMac::FileMac(ByteView key, ByteView nonce)
    : key_(key.begin(), key.end()), nonce_(nonce.begin(), nonce.end()) {
    if (key_.size() != 16 || nonce_.size() != 8) throw std::invalid_argument("bad MAC key or nonce");
    fileMac_.assign(16, 0);
}

FileMac::~FileMac() = default;

uint64_t FileMac::ChunkStart(uint64_t index) {
    constexpr uint64_t kSegment = 131072;
    // Chunk n is (n + 1) × 128 KiB long for the first eight, so the starts are triangular sums: 0,
    // 131072, 393216, up to 4718592 for index 8. From there each chunk adds 1048576.
    if (index <= 8) return kSegment * index * (index + 1) / 2;
    return ChunkStart(8) + (index - 8) * 8 * kSegment;
}

// XORing the two 16-byte halves of the result gives back `key`, so the node key carries all that
// is needed to decrypt and check the file.
Bytes FileMac::NodeKey(ByteView key, ByteView nonce, ByteView metaMac) {
    Bytes nodeKey(32);
    for (size_t i = 0; i < 16; ++i)
        nodeKey[i] = key[i] ^ (i < 8 ? nonce[i] : metaMac[i - 8]);
    std::copy(nonce.begin(), nonce.end(), nodeKey.begin() + 16);
    std::copy(metaMac.begin(), metaMac.end(), nodeKey.begin() + 24);
    return nodeKey;
}

void FileMac::AbsorbBlock(const uint8_t* block) {
    // A chunk is opened by its first block, not by the end of the one before, so a file that ends
    // exactly on a boundary gets no extra empty chunk.
    if (!chunkOpen_) {
        chunkMac_ = Concat(nonce_, nonce_);
        chunkEnd_ = ChunkStart(chunkIndex_ + 1);
        chunkOpen_ = true;
    }
    for (size_t i = 0; i < 16; ++i)
        chunkMac_[i] ^= block[i];
    chunkMac_ = CloudCrypto::AesEcbEncrypt(key_, chunkMac_);
}

// Chains the chunk's MAC into the file's, which makes the order of chunks count. Moving the index
// on also moves the boundary that Update watches for.
void FileMac::EndChunk() {
    for (size_t i = 0; i < 16; ++i)
        fileMac_[i] ^= chunkMac_[i];
    fileMac_ = CloudCrypto::AesEcbEncrypt(key_, fileMac_);
    chunkOpen_ = false;
    ++chunkIndex_;
}

void FileMac::Update(ByteView plain) {
    for (const uint8_t byte : plain) {
        pending_.push_back(byte);
        ++position_;
        const bool chunkFull = position_ == ChunkStart(chunkIndex_ + 1);
        if (pending_.size() == 16 || chunkFull) {
            pending_.resize(16, 0);
            AbsorbBlock(pending_.data());
            pending_.clear();
        }
        // Must come after the block is absorbed, since that block still belongs to the chunk being
        // closed.
        if (chunkFull) EndChunk();
    }
}

// Pads a last partial block with zeros, closes the open chunk and XORs neighbouring 4-byte words
// of the file MAC, halving 16 bytes to 8. For an empty file no chunk was opened and the result is
// eight zeros.
Bytes FileMac::Finish() {
    if (!pending_.empty()) {
        pending_.resize(16, 0);
        AbsorbBlock(pending_.data());
        pending_.clear();
    }
    if (chunkOpen_) EndChunk();
    Bytes meta(8);
    for (size_t i = 0; i < 4; ++i) {
        meta[i] = fileMac_[i] ^ fileMac_[i + 4];
        meta[i + 4] = fileMac_[i + 8] ^ fileMac_[i + 12];
    }
    return meta;
}

// Moves `offset` past the number only on success. The length is the bit count rounded up to bytes:
// 9 bits take 2 bytes. A count of 0 gives an empty number, which RsaPrivateKey::Parse refuses.
std::optional<Bytes> Mpi::Read(ByteView data, size_t& offset) {
    if (data.size() < offset + 2) return std::nullopt;
    const size_t bits = (static_cast<size_t>(data[offset]) << 8) | data[offset + 1];
    const size_t length = (bits + 7) / 8;
    if (data.size() - offset - 2 < length) return std::nullopt;
    Bytes out = Slice(data, offset + 2, length);
    offset += 2 + length;
    return out;
}

// Drops leading zero bytes, then counts bits from the highest one set: 00 01 FF is written as 00
// 09 01 FF. The first remaining byte is not zero, so the bit loop ends; a zero input is written as
// 00 00.
Bytes Mpi::Write(ByteView bigEndian) {
    size_t skip = 0;
    while (skip < bigEndian.size() && bigEndian[skip] == 0)
        ++skip;
    const ByteView number = bigEndian.subspan(skip);
    size_t bits = number.size() * 8;
    if (!number.empty())
        for (uint8_t top = number[0]; (top & 0x80) == 0; top = static_cast<uint8_t>(top << 1))
            --bits;
    Bytes out(2 + number.size());
    out[0] = static_cast<uint8_t>(bits >> 8);
    out[1] = static_cast<uint8_t>(bits & 0xFF);
    std::copy(number.begin(), number.end(), out.begin() + 2);
    return out;
}

std::optional<RsaPrivateKey> RsaPrivateKey::Parse(ByteView blob) {
    RsaPrivateKey key;
    size_t offset = 0;
    for (Bytes* part : {&key.p, &key.q, &key.d, &key.u}) {
        auto number = Mpi::Read(blob, offset);
        // Bounded so that a hostile answer cannot make the exponentiation take minutes.
        if (!number || number->empty() || number->size() > 1024) return std::nullopt;
        *part = std::move(*number);
    }
    if (blob.size() - offset >= 16) return std::nullopt;
    return key;
}

std::optional<Bytes> RsaPrivateKey::Decrypt(ByteView cipherNumber) const {
    Bignum bp = ToBignum(p), bq = ToBignum(q), bd = ToBignum(d), bc = ToBignum(cipherNumber);
    Bignum n(BN_new()), m(BN_new());
    std::unique_ptr<BN_CTX, decltype(&BN_CTX_free)> context(BN_CTX_new(), BN_CTX_free);
    if (!bp || !bq || !bd || !bc || !n || !m || !context) return std::nullopt;
    if (BN_is_zero(bp.get()) || BN_is_zero(bq.get())) return std::nullopt;
    if (BN_mul(n.get(), bp.get(), bq.get(), context.get()) != 1) return std::nullopt;
    // RSA is only defined for numbers below the modulus, so a larger one is refused rather than
    // silently reduced.
    if (BN_cmp(bc.get(), n.get()) >= 0) return std::nullopt;
    if (BN_mod_exp(m.get(), bc.get(), bd.get(), n.get(), context.get()) != 1) return std::nullopt;
    // With p and q of 128 bytes each the width is 254, and a shorter result gets its leading zeros
    // back.
    return FromBignum(m.get(), p.size() + q.size() - 2);
}

} // namespace brixelo
