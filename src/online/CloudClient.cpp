#include "online/CloudClient.h"

#include "online/CloudAttributes.h"
#include "online/CloudCrypto.h"
#include "online/CloudLink.h"
#include "online/MegaBase64.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <set>

namespace brixelo {
namespace {

constexpr size_t kSessionIdLength = 43;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string StringOf(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return {};
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The web client's way of turning a version-1 password into bytes: UTF-16 code units packed into
// big-endian 32-bit words, a unit above 255 spilling into the next byte up.
Bytes PasswordBytesV1(const std::string& password) {
    std::vector<uint32_t> units;
    for (size_t i = 0; i < password.size();) {
        const auto c = static_cast<unsigned char>(password[i]);
        uint32_t point = c;
        size_t length = 1;
        if (c >= 0xF0)
            point = c & 0x07, length = 4;
        else if (c >= 0xE0)
            point = c & 0x0F, length = 3;
        else if (c >= 0xC0)
            point = c & 0x1F, length = 2;
        for (size_t k = 1; k < length && i + k < password.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(password[i + k]) & 0x3F);
        i += length;
        if (point > 0xFFFF) {
            point -= 0x10000;
            units.push_back(0xD800 + (point >> 10));
            units.push_back(0xDC00 + (point & 0x3FF));
        } else {
            units.push_back(point);
        }
    }
    std::vector<uint32_t> words((units.size() + 3) / 4, 0);
    for (size_t j = 0; j < units.size(); ++j)
        words[j / 4] |= units[j] << (24 - 8 * (j % 4));
    Bytes bytes;
    for (const uint32_t word : words)
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<uint8_t>(word >> shift));
    bytes.resize(units.size());
    return bytes;
}

Bytes DecodeExact(const std::string& text, size_t length, const char* what) {
    Bytes bytes = MegaBase64::Decode(text);
    if (bytes.size() != length) throw CloudError(std::string("the service sent an unusable ") + what);
    return bytes;
}

} // namespace

CloudClient::CloudClient(CloudSettings settings) : api_(std::move(settings)) {
}

CloudClient::~CloudClient() = default;

bool CloudClient::IsSignedIn() const {
    const std::lock_guard lock(mutex_);
    return session_.active;
}

bool CloudClient::IsSignedInWithAccount() const {
    const std::lock_guard lock(mutex_);
    return session_.active && !session_.anonymous;
}

CloudAuthData CloudClient::DeriveAuthData(const std::string& account, const std::string& password) {
    if (account.empty() || password.empty()) throw CloudError("an account name and a password are needed");
    CloudAuthData auth;
    auth.account = Lower(account);
    const nlohmann::json answer = api_.Call({{"a", "us0"}, {"user", auth.account}});
    const auto version = answer.is_object() ? answer.find("v") : answer.end();
    if (version == answer.end() || !version->is_number_integer())
        throw CloudError("unusable pre-login answer");
    if (version->get<int64_t>() == 1) {
        const Bytes key = CloudCrypto::PasswordKeyV1(PasswordBytesV1(password));
        auth.passwordKey = MegaBase64::Encode(key);
        auth.userHash = MegaBase64::Encode(CloudCrypto::AccountHashV1(auth.account, key));
        return auth;
    }
    if (version->get<int64_t>() != 2) throw CloudError("unknown account version");
    const Bytes salt = MegaBase64::Decode(StringOf(answer, "s"));
    if (salt.empty() || salt.size() > 256) throw CloudError("unusable pre-login salt");
    const Bytes derived = CloudCrypto::Pbkdf2Sha512(password, salt, 100000, 32);
    auth.passwordKey = MegaBase64::Encode(ByteView(derived).subspan(0, 16));
    auth.userHash = MegaBase64::Encode(ByteView(derived).subspan(16, 16));
    return auth;
}

void CloudClient::SignIn(const CloudAuthData& auth) {
    if (IsSignedIn()) throw CloudError("already signed in: sign out first");
    if (auth.account.empty() || auth.userHash.empty() || MegaBase64::Decode(auth.passwordKey).size() != 16)
        throw CloudError("no usable login data");
    if (!auth.sessionId.empty() && MegaBase64::Decode(auth.masterKey).size() == 16) {
        Session resumed;
        resumed.sessionId = auth.sessionId;
        resumed.keys.masterKey = MegaBase64::Decode(auth.masterKey);
        resumed.auth = auth;
        try {
            LoadUserData(resumed);
            const std::lock_guard lock(mutex_);
            session_ = std::move(resumed);
            return;
        } catch (const CloudError& error) {
            if (error.Code() != -15) throw;
        }
    }
    StartSession(auth);
}

void CloudClient::StartSession(const CloudAuthData& auth) {
    const nlohmann::json answer = api_.Call({{"a", "us"}, {"user", auth.account}, {"uh", auth.userHash}});
    Session session;
    session.auth = auth;
    session.auth.sessionId.clear();
    session.auth.masterKey.clear();
    const Bytes passwordKey = MegaBase64::Decode(auth.passwordKey);
    session.keys.masterKey =
        CloudCrypto::AesEcbDecrypt(passwordKey, DecodeExact(StringOf(answer, "k"), 16, "master key"));
    const std::string csid = StringOf(answer, "csid");
    Bytes sessionId;
    if (!csid.empty()) {
        const Bytes encrypted = MegaBase64::Decode(StringOf(answer, "privk"));
        if (encrypted.empty() || encrypted.size() % 16 != 0 || encrypted.size() > 16384)
            throw CloudError("the service sent an unusable private key");
        const auto key = RsaPrivateKey::Parse(CloudCrypto::AesEcbDecrypt(session.keys.masterKey, encrypted));
        if (!key) throw CloudError("the private key does not decrypt: wrong password?");
        const Bytes cipher = MegaBase64::Decode(csid);
        size_t offset = 0;
        const auto number = Mpi::Read(cipher, offset);
        const auto plain = number ? key->Decrypt(*number) : std::nullopt;
        if (!plain || plain->size() < kSessionIdLength) throw CloudError("the session id does not decrypt");
        sessionId = Slice(*plain, 0, kSessionIdLength);
    } else {
        sessionId = DecodeExact(StringOf(answer, "tsid"), kSessionIdLength, "session id");
        const Bytes check =
            CloudCrypto::AesEcbEncrypt(session.keys.masterKey, ByteView(sessionId).subspan(0, 16));
        if (check != Slice(sessionId, 27, 16))
            throw CloudError("the session id does not match: wrong password?", -9);
    }
    session.sessionId = MegaBase64::Encode(sessionId);
    LoadUserData(session);
    const std::lock_guard lock(mutex_);
    session_ = std::move(session);
}

void CloudClient::LoadUserData(Session& session) {
    const nlohmann::json user = api_.Call({{"a", "ug"}, {"v", 1}}, session.sessionId);
    session.keys.userHandle = StringOf(user, "u");
    if (session.keys.userHandle.empty()) throw CloudError("the service sent no user handle");
    session.active = true;
    session.anonymous = false;
    session.accountKeys.reset();
    const auto keys = user.find("^!keys");
    if (keys == user.end() || !keys->is_object()) return;
    session.accountKeys =
        AccountKeys::Decrypt(MegaBase64::Decode(StringOf(*keys, "av")), session.keys.masterKey);
    if (!session.accountKeys) throw CloudError("the account's key store does not decrypt");
    session.accountKeysVersion = StringOf(*keys, "v");
    for (const auto& [handle, share] : session.accountKeys->ShareKeys())
        session.keys.shareKeys[handle] = share.key;
}

void CloudClient::SignInAnonymously() {
    const std::lock_guard lock(mutex_);
    if (session_.active) throw CloudError("already signed in: sign out first");
    session_ = Session{};
    session_.active = true;
    session_.anonymous = true;
}

void CloudClient::SignOut(bool endSession) {
    Session ended;
    {
        const std::lock_guard lock(mutex_);
        std::swap(ended, session_);
    }
    if (!ended.active || ended.anonymous || !endSession) return;
    try {
        api_.Call({{"a", "sml"}}, ended.sessionId);
    } catch (const CloudError&) {
        // The session is forgotten here either way; the service lets it expire.
    }
}

CloudAuthData CloudClient::SessionAuthData() const {
    const std::lock_guard lock(mutex_);
    CloudAuthData auth = session_.auth;
    if (session_.active && !session_.anonymous) {
        auth.sessionId = session_.sessionId;
        auth.masterKey = MegaBase64::Encode(session_.keys.masterKey);
    }
    return auth;
}

CloudClient::Session CloudClient::AccountSession() const {
    const std::lock_guard lock(mutex_);
    if (!session_.active || session_.anonymous) throw CloudError("this needs a login with an account");
    return session_;
}

void CloudClient::Remember(const CloudNode& node) {
    const std::lock_guard lock(mutex_);
    session_.parents[node.id] = node.parentId;
    if (node.type == CloudNodeType::Trash) session_.trashId = node.id;
}

std::vector<CloudNode> CloudClient::ListAll() {
    Session session = AccountSession();
    const nlohmann::json answer = api_.Call({{"a", "f"}, {"c", 1}}, session.sessionId);
    std::vector<CloudNode> nodes = CloudNodeReader::ReadListing(answer, session.keys);
    {
        const std::lock_guard lock(mutex_);
        for (const auto& [handle, key] : session.keys.shareKeys)
            session_.keys.shareKeys.emplace(handle, key);
    }
    for (const CloudNode& node : nodes)
        Remember(node);
    return nodes;
}

nlohmann::json CloudClient::ShareKeysFor(const std::string& folderId, const std::string& item,
                                         const Bytes& nodeKey) {
    nlohmann::json shares = nlohmann::json::array();
    nlohmann::json keys = nlohmann::json::array();
    const std::lock_guard lock(mutex_);
    std::string current = folderId;
    for (int depth = 0; depth < 1000 && !current.empty(); ++depth) {
        if (const auto share = session_.keys.shareKeys.find(current);
            share != session_.keys.shareKeys.end()) {
            keys.push_back(shares.size());
            keys.push_back(0);
            keys.push_back(MegaBase64::Encode(CloudCrypto::AesEcbEncrypt(share->second, nodeKey)));
            shares.push_back(current);
        }
        const auto parent = session_.parents.find(current);
        current = parent == session_.parents.end() ? std::string() : parent->second;
    }
    if (shares.empty()) return nullptr;
    return nlohmann::json::array({shares, nlohmann::json::array({item}), keys});
}

CloudNode CloudClient::PutNode(const std::string& parentId, nlohmann::json item, const Bytes& nodeKey) {
    const Session session = AccountSession();
    item["k"] = MegaBase64::Encode(CloudCrypto::AesEcbEncrypt(session.keys.masterKey, nodeKey));
    nlohmann::json command = {{"a", "p"}, {"t", parentId}};
    if (nlohmann::json cr = ShareKeysFor(parentId, item["h"].get<std::string>(), nodeKey); !cr.is_null())
        command["cr"] = std::move(cr);
    command["n"] = nlohmann::json::array({std::move(item)});
    const nlohmann::json answer = api_.Call(command, session.sessionId);
    const auto list = answer.is_object() ? answer.find("f") : answer.end();
    if (list == answer.end() || !list->is_array() || list->empty())
        throw CloudError("the service sent no new node");
    auto node = CloudNodeReader::ReadNode((*list)[0], session.keys);
    if (!node || node->key.empty()) throw CloudError("the service sent an unusable new node");
    Remember(*node);
    return *node;
}

std::future<std::vector<CloudNode>> CloudClient::ListAllNodes() {
    return std::async(std::launch::async, [this] { return ListAll(); });
}

std::future<CloudNode> CloudClient::MakeFolder(std::string name, CloudNode parent) {
    return std::async(std::launch::async, [this, name = std::move(name), parent = std::move(parent)] {
        const Bytes key = CloudCrypto::RandomBytes(16);
        nlohmann::json item = {
            {"h", "xxxxxxxx"}, {"t", 1}, {"a", CloudAttributes::Encrypt({{"n", name}}, key)}};
        return PutNode(parent.id, std::move(item), key);
    });
}

std::future<void> CloudClient::RemoveNode(CloudNode node, bool toTrash) {
    return std::async(std::launch::async, [this, node = std::move(node), toTrash] {
        std::string trash;
        if (toTrash) {
            trash = AccountSession().trashId;
            if (trash.empty()) ListAll();
            trash = AccountSession().trashId;
            if (trash.empty()) throw CloudError("the account has no trash folder");
        }
        const std::string sessionId = AccountSession().sessionId;
        if (toTrash)
            api_.Call({{"a", "m"}, {"n", node.id}, {"t", trash}}, sessionId);
        else
            api_.Call({{"a", "d"}, {"n", node.id}}, sessionId);
    });
}

std::future<std::string> CloudClient::GetPublicLink(CloudNode node) {
    return std::async(std::launch::async, [this, node = std::move(node)] {
        if (node.type == CloudNodeType::Folder) return FolderLink(node);
        if (node.type != CloudNodeType::File || node.key.size() != 32)
            throw CloudError("only files and folders");
        const nlohmann::json handle = api_.Call({{"a", "l"}, {"n", node.id}}, AccountSession().sessionId);
        if (!handle.is_string() || handle.get<std::string>().size() != 8)
            throw CloudError("unusable link handle");
        return CloudLink{false, handle.get<std::string>(), node.key}.ToText(Settings().linkBase);
    });
}

std::future<std::vector<CloudNode>> CloudClient::ListLinkedNodes(std::string text) {
    return std::async(std::launch::async, [this, text = std::move(text)] {
        const auto link = CloudLink::Parse(text, Settings().linkBase);
        if (!link) throw CloudError("malformed link");
        if (!IsSignedIn()) throw CloudError("not signed in");
        CloudKeyRing keys;
        keys.linkKey = link->key;
        std::vector<CloudNode> nodes;
        if (link->folder) {
            const nlohmann::json answer =
                api_.Call({{"a", "f"}, {"c", 1}, {"ca", 1}, {"r", 1}}, {}, link->handle);
            nodes = CloudNodeReader::ReadListing(answer, keys);
            if (nodes.empty() || nodes.front().key.empty()) throw CloudError("the link's key does not fit");
            for (CloudNode& node : nodes)
                node.linkHandle = link->handle;
            return nodes;
        }
        const nlohmann::json answer = api_.Call({{"a", "g"}, {"p", link->handle}});
        const auto attributes = CloudAttributes::Decrypt(StringOf(answer, "at"), link->key);
        const auto size = answer.is_object() ? answer.find("s") : answer.end();
        if (!attributes || size == answer.end() || !size->is_number_unsigned())
            throw CloudError("the link's key does not fit");
        CloudNode node;
        node.id = link->handle;
        node.type = CloudNodeType::File;
        node.name = StringOf(*attributes, "n");
        node.size = size->get<uint64_t>();
        node.key = link->key;
        node.publicFile = true;
        nodes.push_back(std::move(node));
        return nodes;
    });
}

std::future<void> CloudClient::DownloadNodeToFile(CloudNode node, std::string path, Progress progress) {
    return std::async(std::launch::async,
                      [this, node = std::move(node), path = std::move(path), progress = std::move(progress)] {
                          Download(node, path, progress);
                      });
}

std::future<CloudNode> CloudClient::UploadFileToFolder(std::string path, CloudNode folder,
                                                       Progress progress) {
    return std::async(std::launch::async,
                      [this, path = std::move(path), folder = std::move(folder),
                       progress = std::move(progress)] { return Upload(path, folder, progress); });
}

Bytes CloudClient::ShareKeyFor(const CloudNode& folder) {
    Session session = AccountSession();
    if (session.accountKeys) {
        const auto& known = session.accountKeys->ShareKeys();
        if (const auto it = known.find(folder.id); it != known.end() && it->second.key.size() == 16)
            return it->second.key;
        Bytes key = CloudCrypto::RandomBytes(16);
        // The key is recorded before the share exists, so that a failure in between loses nothing.
        session.accountKeys->SetShareKey(folder.id, {key, AccountKeys::kTrusted});
        StoreAccountKeys(session);
        return key;
    }
    if (const auto it = session.keys.shareKeys.find(folder.id); it != session.keys.shareKeys.end())
        return it->second;
    return CloudCrypto::RandomBytes(16);
}

void CloudClient::StoreAccountKeys(Session& session) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        AccountKeys next = *session.accountKeys;
        const std::string blob = MegaBase64::Encode(next.Encrypt(session.keys.masterKey));
        nlohmann::json value = nlohmann::json::array({blob});
        if (!session.accountKeysVersion.empty()) value.push_back(session.accountKeysVersion);
        try {
            const nlohmann::json answer = api_.Call({{"a", "upv"}, {"^!keys", value}}, session.sessionId);
            std::string version = StringOf(answer, "^!keys");
            if (answer.is_array() && answer.size() >= 2 && answer[1].is_string()) version = answer[1];
            session.accountKeys = std::move(next);
            session.accountKeysVersion = version;
            const std::lock_guard lock(mutex_);
            session_.accountKeys = session.accountKeys;
            session_.accountKeysVersion = version;
            return;
        } catch (const CloudError& error) {
            if (error.Code() != -8) throw;
        }
        // Someone else wrote the store meanwhile: take theirs and apply our share keys on top.
        const nlohmann::json current = api_.Call(
            {{"a", "uga"}, {"u", session.keys.userHandle}, {"ua", "^!keys"}, {"v", 1}}, session.sessionId);
        auto theirs =
            AccountKeys::Decrypt(MegaBase64::Decode(StringOf(current, "av")), session.keys.masterKey);
        if (!theirs || theirs->Generation() < session.accountKeys->Generation())
            throw CloudError("the account's key store went backwards");
        for (const auto& [handle, share] : session.accountKeys->ShareKeys())
            if (!theirs->ShareKeys().contains(handle)) theirs->SetShareKey(handle, share);
        session.accountKeys = std::move(*theirs);
        session.accountKeysVersion = StringOf(current, "v");
    }
    throw CloudError("the account's key store keeps changing");
}

std::string CloudClient::FolderLink(const CloudNode& folder) {
    static std::mutex linkMutex;
    const std::lock_guard linkLock(linkMutex);
    if (folder.key.size() != 16) throw CloudError("the folder's key is unknown");
    const Bytes shareKey = ShareKeyFor(folder);
    const std::vector<CloudNode> nodes = ListAll();
    Session session = AccountSession();

    // The folder and everything below it, each with its key under the share key.
    nlohmann::json items = nlohmann::json::array({folder.id});
    nlohmann::json keys =
        nlohmann::json::array({0, 0, MegaBase64::Encode(CloudCrypto::AesEcbEncrypt(shareKey, folder.key))});
    std::set<std::string> inside = {folder.id};
    for (bool grew = true; grew;) {
        grew = false;
        for (const CloudNode& node : nodes) {
            if (node.key.empty() || inside.contains(node.id) || !inside.contains(node.parentId)) continue;
            inside.insert(node.id);
            keys.push_back(0);
            keys.push_back(items.size());
            keys.push_back(MegaBase64::Encode(CloudCrypto::AesEcbEncrypt(shareKey, node.key)));
            items.push_back(node.id);
            grew = true;
        }
    }
    nlohmann::json command = {
        {"a", "s2"},
        {"n", folder.id},
        {"s", nlohmann::json::array({{{"u", "EXP"}, {"r", 0}}})},
        {"cr", nlohmann::json::array({nlohmann::json::array({folder.id}), items, keys})}};
    if (session.accountKeys) {
        // Current accounts keep share keys in their key store; the service still wants these fields.
        command["ok"] = MegaBase64::Encode(Bytes(16, 0));
        command["ha"] = MegaBase64::Encode(Bytes(16, 0));
    } else {
        command["ok"] = MegaBase64::Encode(CloudCrypto::AesEcbEncrypt(session.keys.masterKey, shareKey));
        command["ha"] = MegaBase64::Encode(
            CloudCrypto::AesEcbEncrypt(session.keys.masterKey, ToBytes(folder.id + folder.id)));
    }
    const nlohmann::json shared = api_.Call(command, session.sessionId);
    if (shared.is_object() && shared.contains("ok"))
        throw CloudError("the folder is shared under another key", -14);
    {
        const std::lock_guard lock(mutex_);
        session_.keys.shareKeys[folder.id] = shareKey;
    }
    if (session.accountKeys) {
        session = AccountSession();
        auto share = session.accountKeys->ShareKeys().at(folder.id);
        if ((share.flags & AccountKeys::kInUse) == 0) {
            share.flags |= AccountKeys::kInUse;
            session.accountKeys->SetShareKey(folder.id, share);
            StoreAccountKeys(session);
        }
    }
    const nlohmann::json handle = api_.Call({{"a", "l"}, {"n", folder.id}}, session.sessionId);
    if (!handle.is_string() || handle.get<std::string>().size() != 8)
        throw CloudError("unusable link handle");
    return CloudLink{true, handle.get<std::string>(), shareKey}.ToText(Settings().linkBase);
}

} // namespace brixelo
