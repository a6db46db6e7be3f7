/*
 * Stores small named secrets in one of two back ends, picked when the store is opened: the
 * desktop's Secret Service if it can be reached, otherwise a pair of encrypted files. The file
 * store keeps its entries as one JSON object, so a change reads and decrypts the whole object,
 * edits it and seals it again under the key from the key file. The key file and the store file
 * belong together; without the matching key the entries cannot be read. Read failures are not told
 * apart from missing entries: both come back as "".
 */
#include "online/SecretStore.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <libsecret/secret.h>
#include <nlohmann/json.hpp>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace brixelo {
namespace {

namespace fs = std::filesystem;

// A file over 1 MiB (1,048,576 bytes) is treated like one that cannot be opened, so callers have a
// single failure case.
std::optional<std::vector<unsigned char>> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.size() > 1024 * 1024) return std::nullopt;
    return bytes;
}

// Written to a temporary file created readable by the user only, then renamed over the target.
bool WritePrivate(const fs::path& path, const std::vector<unsigned char>& bytes) {
    // The temporary file sits beside its target because rename is atomic only within one file
    // system.
    const fs::path temporary = path.string() + ".tmp";
    // The mode passed to open applies only when the file is created, so the fchmod that follows
    // also covers a temporary file left by an earlier run.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::fchmod(fd, 0600);
    size_t written = 0;
    while (written < bytes.size()) {
        // write may accept only part of the data, so the loop continues from where it stopped. An
        // error leaves `written` short, which the check below turns into failure.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    // The data is flushed before the rename, so the target's name does not move to contents that
    // have not reached the disk.
    const bool ok = written == bytes.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool SodiumReady() {
    // sodium_init returns 0 the first time, 1 if already initialised and -1 on failure. The static
    // keeps the answer, so a failure is not retried.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

const SecretSchema* Schema() {
    // Entries are matched by schema name and by the "key" attribute; changing either makes saved
    // logins impossible to find. The null name ends the attribute list.
    static const SecretSchema schema = {
        "org.brixelo.Login",
        SECRET_SCHEMA_NONE,
        {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &schema;
}

} // namespace

std::string SecretStore::DefaultFolder() {
    // A variable that is set but empty counts as unset. With neither variable, the folder is
    // relative to the working directory.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::string(config) + "/brixelo";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/brixelo";
    return ".brixelo";
}

std::unique_ptr<SecretStore> SecretStore::OpenDefault(const std::string& folder) {
    if (auto service = SecretServiceStore::Connect()) return service;
    return std::make_unique<EncryptedFileStore>(folder);
}

EncryptedFileStore::EncryptedFileStore(std::string folder) : folder_(std::move(folder)) {
}

std::optional<std::string> EncryptedFileStore::ReadEntries() const {
    if (!SodiumReady()) return std::nullopt;
    const auto key = ReadFile(fs::path(folder_) / kKeyFile);
    const auto sealed = ReadFile(fs::path(folder_) / kStoreFile);
    // The file holds a 24-byte nonce, a 16-byte authentication tag and the ciphertext, so anything
    // under 40 bytes is refused before the subtraction below could wrap around. A sealed "{}"
    // takes 42 bytes and leaves 2 for the text.
    if (!key || key->size() != crypto_secretbox_KEYBYTES || !sealed ||
        sealed->size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return std::nullopt;
    std::vector<unsigned char> plain(sealed->size() - crypto_secretbox_NONCEBYTES -
                                     crypto_secretbox_MACBYTES);
    // Opening also verifies the tag, so a wrong key or an altered file fails here instead of
    // yielding garbage.
    if (crypto_secretbox_open_easy(plain.data(), sealed->data() + crypto_secretbox_NONCEBYTES,
                                   sealed->size() - crypto_secretbox_NONCEBYTES, sealed->data(),
                                   key->data()) != 0)
        return std::nullopt;
    std::string text(plain.begin(), plain.end());
    sodium_memzero(plain.data(), plain.size());
    return text;
}

bool EncryptedFileStore::WriteEntries(const std::string& json) const {
    if (!SodiumReady()) return false;
    std::error_code error;
    fs::create_directories(folder_, error);
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::replace, error);
    const fs::path keyPath = fs::path(folder_) / kKeyFile;
    auto key = ReadFile(keyPath);
    // A missing key or one of the wrong length is replaced, after which an older store file can no
    // longer be opened. The new key is saved before anything is sealed with it.
    if (!key || key->size() != crypto_secretbox_KEYBYTES) {
        key = std::vector<unsigned char>(crypto_secretbox_KEYBYTES);
        crypto_secretbox_keygen(key->data());
        if (!WritePrivate(keyPath, *key)) return false;
    }
    std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + json.size());
    // Each write needs a fresh nonce, since repeating one under the same key would expose
    // relations between the texts. It is not secret and is stored in front for ReadEntries.
    randombytes_buf(sealed.data(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(sealed.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(json.data()), json.size(), sealed.data(),
                          key->data());
    sodium_memzero(key->data(), key->size());
    return WritePrivate(fs::path(folder_) / kStoreFile, sealed);
}

std::string EncryptedFileStore::Get(const std::string& key) const {
    const auto entries = ReadEntries();
    if (!entries) return "";
    // With exceptions turned off, broken JSON parses to a discarded value, which the object test
    // rejects.
    const nlohmann::json json = nlohmann::json::parse(*entries, nullptr, false);
    if (!json.is_object()) return "";
    const auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : "";
}

bool EncryptedFileStore::Set(const std::string& key, const std::string& value) {
    // A missing or unreadable store starts as an empty object, so the first Set needs no setup.
    // Values must be valid UTF-8, because dump() throws otherwise.
    nlohmann::json json = nlohmann::json::parse(ReadEntries().value_or("{}"), nullptr, false);
    if (!json.is_object()) json = nlohmann::json::object();
    json[key] = value;
    return WriteEntries(json.dump());
}

void EncryptedFileStore::Delete(const std::string& key) {
    nlohmann::json json = nlohmann::json::parse(ReadEntries().value_or("{}"), nullptr, false);
    // Returning early for an absent key avoids creating the files just to delete nothing.
    if (!json.is_object() || !json.contains(key)) return;
    json.erase(key);
    WriteEntries(json.dump());
}

std::unique_ptr<SecretServiceStore> SecretServiceStore::Connect() {
    // Without a session bus there is no service to ask (and asking would only wait).
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus) return nullptr;
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    if (error) g_error_free(error);
    if (!service) return nullptr;
    // The reference only proved that the service answers; the calls below pass no service object
    // and let libsecret find it.
    g_object_unref(service);
    return std::unique_ptr<SecretServiceStore>(new SecretServiceStore());
}

std::string SecretServiceStore::Get(const std::string& key) const {
    GError* error = nullptr;
    // Null means either no match or an error, and both become "". The string belongs to libsecret
    // and must be released with secret_password_free.
    gchar* value = secret_password_lookup_sync(Schema(), nullptr, &error, "key", key.c_str(), nullptr);
    if (error) g_error_free(error);
    if (!value) return "";
    std::string out(value);
    secret_password_free(value);
    return out;
}

bool SecretServiceStore::Set(const std::string& key, const std::string& value) {
    GError* error = nullptr;
    const gboolean stored =
        secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, ("Brixelo " + key).c_str(),
                                   value.c_str(), nullptr, &error, "key", key.c_str(), nullptr);
    if (error) g_error_free(error);
    return stored;
}

void SecretServiceStore::Delete(const std::string& key) {
    GError* error = nullptr;
    secret_password_clear_sync(Schema(), nullptr, &error, "key", key.c_str(), nullptr);
    if (error) g_error_free(error);
}

} // namespace brixelo
