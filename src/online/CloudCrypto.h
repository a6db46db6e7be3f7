// The cryptography of the cloud service on OpenSSL: AES modes, key derivations, hashes and the RSA
// session-id decryption. Every function takes untrusted lengths and refuses rather than overruns.
#pragma once

#include "online/Bytes.h"

#include <memory>
#include <optional>
#include <string_view>

namespace brixelo {

class CloudCrypto {
public:
    static Bytes RandomBytes(size_t count);
    // ECB and zero-IV CBC over whole blocks; an empty result for a key that is not 16 bytes or data
    // that is not a multiple of 16.
    static Bytes AesEcbEncrypt(ByteView key, ByteView data);
    static Bytes AesEcbDecrypt(ByteView key, ByteView data);
    static Bytes AesCbcEncrypt(ByteView key, ByteView data);
    static Bytes AesCbcDecrypt(ByteView key, ByteView data);
    // AES-128-GCM with a 16-byte tag appended; decryption yields none when the tag does not match.
    static Bytes AesGcmEncrypt(ByteView key, ByteView iv, ByteView plain);
    static std::optional<Bytes> AesGcmDecrypt(ByteView key, ByteView iv, ByteView cipherAndTag);
    static Bytes Pbkdf2Sha512(std::string_view password, ByteView salt, int iterations, size_t length);
    static Bytes HkdfSha256(ByteView key, ByteView salt, ByteView info, size_t length);
    static Bytes Sha256(ByteView data);
    static Bytes Sha512(ByteView data);

    // Account version 1: the password key made from the password's bytes, and the account hash.
    static Bytes PasswordKeyV1(ByteView password);
    static Bytes AccountHashV1(std::string_view lowerEmail, ByteView passwordKey);
};

// AES-128-CTR keystream whose counter block is nonce || 64-bit block index.
class AesCtr {
public:
    AesCtr(ByteView key, ByteView nonce, uint64_t startOffset = 0);
    ~AesCtr();
    AesCtr(const AesCtr&) = delete;
    AesCtr& operator=(const AesCtr&) = delete;
    void Apply(std::span<uint8_t> data);

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

// The per-chunk CBC-MAC of a file's plain text, condensed into the 8-byte meta-MAC. Feed the whole
// file in order, in pieces of any size.
class FileMac {
public:
    FileMac(ByteView key, ByteView nonce);
    ~FileMac();
    FileMac(const FileMac&) = delete;
    FileMac& operator=(const FileMac&) = delete;
    void Update(ByteView plain);
    Bytes Finish();
    // Where chunk `index` (0-based) starts; chunks grow by 128 KiB up to 1 MiB.
    static uint64_t ChunkStart(uint64_t index);
    // The 32-byte key of an uploaded file: (key XOR (nonce || meta-MAC)) || nonce || meta-MAC.
    static Bytes NodeKey(ByteView key, ByteView nonce, ByteView metaMac);

private:
    void AbsorbBlock(const uint8_t* block);
    void EndChunk();
    Bytes key_;
    Bytes nonce_;
    Bytes chunkMac_;
    Bytes fileMac_;
    Bytes pending_;
    uint64_t position_ = 0;
    uint64_t chunkIndex_ = 0;
    uint64_t chunkEnd_ = 0;
    bool chunkOpen_ = false;
};

// An RSA private key as the service stores it: p, q, d and u = p^-1 mod q.
class RsaPrivateKey {
public:
    // None unless the blob holds four well-formed numbers (trailing padding under 16 bytes allowed).
    static std::optional<RsaPrivateKey> Parse(ByteView blob);
    // c^d mod pq, written as a big-endian number of the width the service's session ids use.
    std::optional<Bytes> Decrypt(ByteView cipherNumber) const;

    Bytes p, q, d, u;
};

// Multi-precision integers as the service writes them: a 16-bit bit count, then the bytes.
class Mpi {
public:
    static std::optional<Bytes> Read(ByteView data, size_t& offset);
    static Bytes Write(ByteView bigEndian);
};

} // namespace brixelo
