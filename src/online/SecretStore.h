// The encrypted key-value store that keeps the saved login: the desktop's Secret Service when one runs,
// otherwise a file of our own encrypted with libsodium under a key kept in a separate file that only
// the user may read. Nothing is ever written in clear.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace brixelo {

class SecretStore {
public:
    virtual ~SecretStore() = default;
    // "" when the key is absent or the store cannot be read.
    virtual std::string Get(const std::string& key) const = 0;
    virtual bool Set(const std::string& key, const std::string& value) = 0;
    virtual void Delete(const std::string& key) = 0;
    // Which kind of store this is, for the developer log.
    virtual std::string Kind() const = 0;

    // The Secret Service when it answers, else the encrypted files in `folder`.
    static std::unique_ptr<SecretStore> OpenDefault(const std::string& folder);
    // The folder for the encrypted files: $XDG_CONFIG_HOME/brixelo, or ~/.config/brixelo. It lies
    // outside the storage root on purpose, so that a save-data backup never carries the login.
    static std::string DefaultFolder();
};

// The file store: "secrets.key" (the 32-byte key, mode 0600) and "secrets.bytes" (the entries as JSON,
// sealed with XSalsa20-Poly1305, mode 0600, written atomically).
class EncryptedFileStore final : public SecretStore {
public:
    explicit EncryptedFileStore(std::string folder);
    std::string Get(const std::string& key) const override;
    bool Set(const std::string& key, const std::string& value) override;
    void Delete(const std::string& key) override;
    std::string Kind() const override { return "encrypted file"; }

    static constexpr const char* kKeyFile = "secrets.key";
    static constexpr const char* kStoreFile = "secrets.bytes";

private:
    std::optional<std::string> ReadEntries() const;
    bool WriteEntries(const std::string& json) const;
    std::string folder_;
};

// The desktop's Secret Service through libsecret; none when no service answers.
class SecretServiceStore final : public SecretStore {
public:
    static std::unique_ptr<SecretServiceStore> Connect();
    std::string Get(const std::string& key) const override;
    bool Set(const std::string& key, const std::string& value) override;
    void Delete(const std::string& key) override;
    std::string Kind() const override { return "Secret Service"; }
};

} // namespace brixelo
