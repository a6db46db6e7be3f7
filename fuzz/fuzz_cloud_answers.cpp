// Arbitrary bytes as what the cloud service sends: node listings, attributes, the account's key store,
// links, proof-of-work challenges and saved logins. Each must be read or refused without a fault, and
// what reads must survive writing and reading back. The first byte picks the reader.
#include "QuietLog.h"
#include "online/AccountKeys.h"
#include "online/CloudAttributes.h"
#include "online/CloudAuthData.h"
#include "online/CloudCrypto.h"
#include "online/CloudLink.h"
#include "online/CloudNodeReader.h"
#include "online/Hashcash.h"
#include "online/MegaBase64.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using namespace brixelo;

// The harness encrypts and the readers decrypt with this one key, so what is sealed here can be
// opened again.
const Bytes kMasterKey(16, 0x42);

void Listing(const std::string& text) {
    // The false turns exceptions off: malformed text gives a discarded value, which is an ordinary
    // refusal here.
    const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
    if (answer.is_discarded()) return;
    CloudKeyRing keys;
    keys.userHandle = "AAAAAAAAAAA";
    keys.masterKey = kMasterKey;
    keys.shareKeys["BBBBBBBB"] = Bytes(16, 0x17);
    // A node may come back without a key, but a key that is present must have 16 or 32 bytes.
    for (const CloudNode& node : CloudNodeReader::ReadListing(answer, keys))
        if (!node.key.empty() && node.key.size() != 16 && node.key.size() != 32) std::abort();
    // The same answer is read again with a link key in the ring, so both kinds of key ring meet
    // each input.
    keys.linkKey = Bytes(16, 0x23);
    (void)CloudNodeReader::ReadListing(answer, keys);
}

void Attributes(const Bytes& data) {
    // Encrypted as the service would send it, so that the reader gets past the key check.
    Bytes plain = data;
    // AES-CBC works on whole 16-byte blocks, so the size is rounded up and filled with zeros: 17
    // bytes become 32, while 16 and 0 stay as they are.
    plain.resize((plain.size() + 15) / 16 * 16, 0);
    const std::string encoded = MegaBase64::Encode(CloudCrypto::AesCbcEncrypt(kMasterKey, plain));
    const auto attributes = CloudAttributes::Decrypt(encoded, kMasterKey);
    (void)CloudAttributes::Decrypt(ToText(data), kMasterKey);
    if (!attributes) return;
    const auto again =
        CloudAttributes::Decrypt(CloudAttributes::Encrypt(*attributes, kMasterKey), kMasterKey);
    if (!again || *again != *attributes) std::abort();
}

void KeyStore(const Bytes& data) {
    const Bytes iv(12, 0x01);
    Bytes container = {20, 0};
    container.insert(container.end(), iv.begin(), iv.end());
    // This derivation has to match the reader's own, or the authentication tag fails and the input
    // never gets to the record parsing.
    const Bytes containerKey = CloudCrypto::HkdfSha256(kMasterKey, {}, Bytes{1}, 16);
    // The input becomes the plaintext of a properly sealed container of two header bytes, the
    // 12-byte IV and the sealed data. The unsealed input is tried as a container as well.
    const Bytes sealed = CloudCrypto::AesGcmEncrypt(containerKey, iv, data);
    container.insert(container.end(), sealed.begin(), sealed.end());
    (void)AccountKeys::Decrypt(data, kMasterKey);
    auto keys = AccountKeys::Decrypt(container, kMasterKey);
    if (!keys) return;
    const auto again = AccountKeys::Decrypt(keys->Encrypt(kMasterKey), kMasterKey);
    // Share keys are compared by number, the other records and the generation by value.
    if (!again || again->ShareKeys().size() != keys->ShareKeys().size() ||
        again->OtherRecords() != keys->OtherRecords() || again->Generation() != keys->Generation())
        std::abort();
}

void Texts(const Bytes& data) {
    const std::string text = ToText(data);
    if (const auto link = CloudLink::Parse(text, "https://mega.nz/")) {
        const auto again = CloudLink::Parse(link->ToText("https://mega.nz/"), "https://mega.nz/");
        if (!again || again->handle != link->handle || again->key != link->key) std::abort();
    }
    (void)Hashcash::Parse(text);
    if (const auto auth = CloudAuthData::FromJson(text)) {
        // Both sides are optionals, so a text that fails to read back differs from auth and aborts
        // too.
        if (CloudAuthData::FromJson(auth->ToJson()) != auth) std::abort();
    }
    (void)RsaPrivateKey::Parse(data);
    if (MegaBase64::Decode(MegaBase64::Encode(data)) != data) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    brixelo::fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Bytes rest(data + 1, data + size);
    // The selecting byte is not part of the reader's input, so a one-byte input tests a reader
    // with empty data. For example, 7 % 4 = 3 goes to Texts.
    switch (data[0] % 4) {
    case 0:
        Listing(ToText(rest));
        break;
    case 1:
        Attributes(rest);
        break;
    case 2:
        KeyStore(rest);
        break;
    default:
        Texts(rest);
        break;
    }
    return 0;
}
