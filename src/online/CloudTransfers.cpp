// CloudClient's file transfers: AES-CTR with the chunk MAC, both ways.
#include "online/CloudAttributes.h"
#include "online/CloudClient.h"
#include "online/CloudCrypto.h"
#include "online/HttpClient.h"
#include "online/MegaBase64.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <thread>

namespace brixelo {
namespace {

constexpr uint64_t kMaxFileSize = uint64_t{1} << 40;

// The field may be a string or a non-empty array, of which the first entry counts. A missing
// field, another type or an address without an http or https prefix gives an empty string, which
// both transfers turn into a CloudError.
std::string TransferUrl(const nlohmann::json& answer, const char* key) {
    if (!answer.is_object()) return {};
    auto it = answer.find(key);
    if (it == answer.end()) return {};
    if (it->is_array() && !it->empty()) it = it->begin();
    if (!it->is_string()) return {};
    const std::string url = it->get<std::string>();
    return url.starts_with("http://") || url.starts_with("https://") ? url : std::string();
}

// Status 0 also covers transfers stopped by our own callback, so Download has to look at aborted
// as well before it retries.
bool Transient(const HttpResponse& response) {
    return response.status == 0 || response.status >= 500;
}

// A storage server's error is a short negative number as text.
std::optional<int> StorageError(const std::string& body) {
    // The length limit keeps a 36-byte upload token that happens to begin with '-' from being read
    // as an error.
    if (body.empty() || body.size() > 6 || body[0] != '-') return std::nullopt;
    int code = 0;
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), code);
    if (error != std::errc() || end != body.data() + body.size()) return std::nullopt;
    return code;
}

// An empty file reports 100 percent, which avoids a division by zero.
void Report(const CloudClient::Progress& progress, uint64_t done, uint64_t total) {
    if (progress)
        progress(total == 0 ? 100.0 : 100.0 * static_cast<double>(done) / static_cast<double>(total));
}

} // namespace

// Gets an address and a size from the service, then streams the file through decryption and MAC
// onto the disk. Once writing has begun, a failure removes the file at path, including one that
// stood there before.
void CloudClient::Download(const CloudNode& node, const std::string& path, const Progress& progress) {
    if (!IsSignedIn()) throw CloudError("not signed in");
    // Bytes 16 to 23 are the nonce and 24 to 31 the expected MAC, so a shorter key would break the
    // slices below.
    if (node.type != CloudNodeType::File || node.key.size() != 32)
        throw CloudError("the file's key is unknown");
    // A public or linked file is asked for without the account's session; a linked one passes its
    // linkHandle instead.
    const bool viaLink = node.publicFile || !node.linkHandle.empty();
    const std::string sessionId = viaLink ? std::string() : AccountSession().sessionId;
    nlohmann::json command = {{"a", "g"}, {"g", 1}, {"ssl", 2}};
    command[node.publicFile ? "p" : "n"] = node.id;
    const nlohmann::json answer =
        api_.Call(command, sessionId, node.publicFile ? std::string() : node.linkHandle);
    const std::string url = TransferUrl(answer, "g");
    const auto sizeField = answer.is_object() ? answer.find("s") : answer.end();
    // The unsigned test also refuses negative and fractional sizes, so the conversion below cannot
    // wrap.
    if (url.empty() || sizeField == answer.end() || !sizeField->is_number_unsigned())
        throw CloudError("the service sent no usable download address");
    const uint64_t size = sizeField->get<uint64_t>();
    if (size > kMaxFileSize) throw CloudError("the file is too large");

    const Bytes key = CloudAttributes::AttributeKey(node.key);
    const ByteView nonce = ByteView(node.key).subspan(16, 8);
    const Bytes expectedMac = Slice(node.key, 24, 8);
    std::error_code ignored;
    try {
        for (int attempt = 0;; ++attempt) {
            // A retry starts again from byte 0: the file is truncated and the cipher and MAC are
            // made anew, because both carry state from the bytes already processed.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            if (!out) throw CloudError("cannot write " + path);
            AesCtr ctr(key, nonce);
            FileMac mac(key, nonce);
            uint64_t received = 0;
            HttpRequest request;
            // The range is inclusive, so 1000 bytes are asked for as "/0-999". For size 0 the
            // subtraction would wrap.
            request.url = url + "/0-" + (size == 0 ? std::string("0") : std::to_string(size - 1));
            request.post = false;
            request.maxResponseBytes = static_cast<size_t>(size);
            request.timeout = std::chrono::seconds(3600);
            request.onData = [&](ByteView data) {
                Bytes plain(data.begin(), data.end());
                // The MAC covers the plaintext, so decryption has to come first.
                ctr.Apply(plain);
                mac.Update(plain);
                out.write(reinterpret_cast<const char*>(plain.data()),
                          static_cast<std::streamsize>(plain.size()));
                received += plain.size();
                Report(progress, received, size);
                return static_cast<bool>(out);
            };
            // An empty file needs no request; this ready-made 200 response takes it through the
            // same size and MAC checks.
            const HttpResponse response =
                size == 0 ? HttpResponse{200, {}, {}, {}, false} : HttpClient::Send(request);
            // A failed write or an oversized body sets aborted and is not retried, since repeating
            // would not cure it. With maxRetries at 6, up to seven requests are made.
            if (Transient(response) && !response.aborted && attempt < Settings().maxRetries) {
                std::this_thread::sleep_for(api_.RetryDelay(attempt + 1));
                continue;
            }
            if (response.status != 200 && response.status != 206)
                throw CloudError(response.status == 0
                                     ? "download failed: " + response.error
                                     : "download failed: " + std::to_string(response.status));
            if (response.aborted || received != size) throw CloudError("the download is incomplete");
            // Closing flushes the buffer, so late write errors show in the stream state tested
            // next.
            out.close();
            if (!out) throw CloudError("cannot write " + path);
            // The MAC is known only after the last byte, when the plaintext is already on disk; on
            // a mismatch the handler below deletes it.
            if (mac.Finish() != expectedMac) throw CloudError("MAC verification failed");
            Report(progress, size, size);
            return;
        }
    } catch (...) {
        // Unwinding has already closed the stream, which matters where open files cannot be
        // deleted. The error code keeps a failed removal from replacing the original exception.
        std::filesystem::remove(path, ignored);
        throw;
    }
}

// Sends the file chunk by chunk and keeps the token the storage server returns. PutNode is reached
// only after every chunk was accepted.
CloudNode CloudClient::Upload(const std::string& path, const CloudNode& folder, const Progress& progress) {
    const Session session = AccountSession();
    std::error_code error;
    // The size is announced before any reading; a file that shrinks afterwards fails at the read
    // of a chunk.
    const uint64_t size = std::filesystem::file_size(path, error);
    if (error) throw CloudError("cannot read " + path);
    if (size > kMaxFileSize) throw CloudError("the file is too large");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw CloudError("cannot read " + path);

    const nlohmann::json answer = api_.Call(
        {{"a", "u"}, {"s", size}, {"ssl", 2}, {"v", 2}, {"ms", 0}, {"r", 0}, {"e", 0}}, session.sessionId);
    const std::string url = TransferUrl(answer, "p");
    if (url.empty()) throw CloudError("the service sent no usable upload address");

    // CTR with a repeated key and nonce would repeat its keystream, so each upload draws its own
    // pair.
    const Bytes key = CloudCrypto::RandomBytes(16);
    const Bytes nonce = CloudCrypto::RandomBytes(8);
    AesCtr ctr(key, nonce);
    FileMac mac(key, nonce);
    std::string token;
    uint64_t offset = 0;
    // An empty file still makes one pass with an empty body, because the token comes from a
    // chunk's response.
    for (uint64_t chunk = 0; offset < size || (size == 0 && chunk == 0); ++chunk) {
        const uint64_t end = std::min(size, FileMac::ChunkStart(chunk + 1));
        Bytes data(static_cast<size_t>(end - offset));
        in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
        if (!in && !data.empty()) throw CloudError("cannot read " + path);
        // Apply encrypts in place, so the MAC has to read the plaintext before it.
        mac.Update(data);
        ctr.Apply(data);
        HttpRequest request;
        request.url = url + "/" + std::to_string(offset);
        request.body.assign(data.begin(), data.end());
        request.headers = {"Content-Type: application/octet-stream"};
        request.maxResponseBytes = 4096;
        // A retry resends the body already encrypted; encrypting it again would advance the cipher
        // past this chunk's position.
        for (int attempt = 0;; ++attempt) {
            const HttpResponse response = HttpClient::Send(request);
            const auto storageError = response.status == 200 ? StorageError(response.body) : std::nullopt;
            const bool again = Transient(response) || storageError == -3 || storageError == -4;
            if (again && attempt < Settings().maxRetries) {
                std::this_thread::sleep_for(api_.RetryDelay(attempt + 1));
                continue;
            }
            if (response.status != 200) throw CloudError("upload failed: " + std::to_string(response.status));
            if (storageError)
                throw CloudError("upload failed: " + CloudApi::ErrorText(*storageError), *storageError);
            if (!response.body.empty()) token = response.body;
            break;
        }
        offset = end;
        Report(progress, offset, size);
    }
    if (token.size() != 36) throw CloudError("the upload was not completed by the service");

    // The MAC is final only after the last chunk, so the node key cannot be built sooner.
    const Bytes nodeKey = FileMac::NodeKey(key, nonce, mac.Finish());
    const std::string name = std::filesystem::path(path).filename().string();
    nlohmann::json item = {{"h", MegaBase64::Encode(ToBytes(token))},
                           {"t", 0},
                           {"a", CloudAttributes::Encrypt({{"n", name}}, nodeKey)}};
    return PutNode(folder.id, std::move(item), nodeKey);
}

} // namespace brixelo
