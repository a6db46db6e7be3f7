/*
 * Exercises the encrypted file store through its public calls and then looks at the files it
 * leaves on disk. Nearly every step builds a fresh store on the same folder, so a value read back
 * must have come from the files and not from an instance's memory. The last test instead opens the
 * default store with the session bus hidden from the environment.
 */
#include "online/CloudAuthData.h"
#include "online/MegaBase64.h"
#include "online/SecretStore.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace brixelo {
namespace {

namespace fs = std::filesystem;

class EncryptedFileStoreTest : public ::testing::Test {
protected:
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    test::TempDir dir_;
    // Must stay below dir_, since members are initialised in declaration order and this one uses
    // its path. The fixture never creates the folder, so the first Set has to.
    fs::path folder_ = fs::path(dir_.Path()) / "secrets";
};

TEST_F(EncryptedFileStoreTest, KeepsValuesAcrossInstancesAndForgetsDeletedOnes) {
    EXPECT_EQ(EncryptedFileStore(folder_.string()).Get("LoginKey"), "") << "nothing saved yet";
    ASSERT_TRUE(EncryptedFileStore(folder_.string()).Set("LoginKey", "first"));
    ASSERT_TRUE(EncryptedFileStore(folder_.string()).Set("Other", "second"));
    EncryptedFileStore store(folder_.string());
    EXPECT_EQ(store.Get("LoginKey"), "first");
    // Deleted through a store that has already read the value, then checked through new ones: the
    // removal must reach the disk and leave the other entry intact.
    store.Delete("LoginKey");
    EXPECT_EQ(EncryptedFileStore(folder_.string()).Get("LoginKey"), "");
    EXPECT_EQ(EncryptedFileStore(folder_.string()).Get("Other"), "second");
}

TEST_F(EncryptedFileStoreTest, NeverWritesTheAccountOrItsKeysInClearAndOnlyForTheUser) {
    CloudAuthData auth;
    auth.account = "ann.secret@example.com";
    // Each field gets its own fill byte, so a match in the files shows which one leaked.
    auth.passwordKey = MegaBase64::Encode(Bytes(16, 0xA5));
    auth.userHash = MegaBase64::Encode(Bytes(16, 0x5A));
    auth.sessionId = MegaBase64::Encode(Bytes(43, 0x3C));
    auth.masterKey = MegaBase64::Encode(Bytes(16, 0xC3));
    ASSERT_TRUE(EncryptedFileStore(folder_.string()).Set("LoginKey", auth.ToJson()));
    EXPECT_EQ(CloudAuthData::FromJson(EncryptedFileStore(folder_.string()).Get("LoginKey")), auth);

    int files = 0;
    // The iterator yields directories as well as files, so a stray subfolder would also raise the
    // count checked below.
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
        ++files;
        const std::string content = Read(entry.path());
        for (const std::string& secret :
             {auth.account, std::string("ann.secret"), auth.passwordKey, auth.userHash, auth.sessionId,
              auth.masterKey, std::string(16, '\xA5'), std::string(16, '\xC3')})
            EXPECT_EQ(content.find(secret), std::string::npos) << entry.path() << " holds " << secret;
        struct stat info {};
        ASSERT_EQ(::stat(entry.path().c_str(), &info), 0);
        // The mask drops the file type bits of st_mode and keeps the permissions; 0600 is read and
        // write for the owner alone.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << entry.path();
    }
    EXPECT_EQ(files, 2) << "the key and the entries, nothing else (no temporary left)";
}

TEST_F(EncryptedFileStoreTest, ADamagedOrKeylessStoreReadsAsEmptyAndCanBeWrittenAgain) {
    ASSERT_TRUE(EncryptedFileStore(folder_.string()).Set("LoginKey", "value"));
    {
        // Opening for both reading and writing keeps the existing content. The enclosing block
        // closes the stream, so the changed byte is on disk before the next store reads it.
        std::fstream file(folder_ / EncryptedFileStore::kStoreFile,
                          std::ios::in | std::ios::out | std::ios::binary);
        // Flipped, not overwritten: a fixed byte would leave the store whole when it already stood there.
        file.seekg(30);
        const auto byte = static_cast<char>(file.get() ^ 0xFF);
        // The read moved the position on to 31, so it has to go back to 30 for the flipped byte to
        // replace its original.
        file.seekp(30);
        file.put(byte);
    }
    EXPECT_EQ(EncryptedFileStore(folder_.string()).Get("LoginKey"), "");
    ASSERT_TRUE(EncryptedFileStore(folder_.string()).Set("LoginKey", "again"));
    EXPECT_EQ(EncryptedFileStore(folder_.string()).Get("LoginKey"), "again");

    // The value was readable just before this, so the empty result can only come from the lost
    // key.
    fs::remove(folder_ / EncryptedFileStore::kKeyFile);
    EXPECT_EQ(EncryptedFileStore(folder_.string()).Get("LoginKey"), "")
        << "without its key the store is unreadable";
}

TEST(SecretStore, FallsBackToTheFileStoreWithoutASessionBus) {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied before unsetenv, which may invalidate the text that bus points to. Afterwards the
    // pointer only tells whether the variable was set, so an unset one is not restored as an empty
    // one.
    const std::string saved = bus ? bus : "";
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_EQ(SecretStore::OpenDefault(fs::temp_directory_path().string())->Kind(), "encrypted file");
    if (bus) ::setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
}

} // namespace
} // namespace brixelo
