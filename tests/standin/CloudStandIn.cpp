/*
 * Runs an HTTP server on the local machine that answers the cloud client from memory, so tests can
 * log in, upload, share and download without the real service. AddAccount seeds an account; a
 * login through /cs opens a session, and later requests name it as "sid". For a file, "u" hands
 * out an upload address, /ul collects the pieces and returns a token, "p" turns the token into a
 * node, and "g" gives the /dl address to read it back. Server threads and the test share the maps
 * in State, which are used under `mutex_`.
 */
#include "standin/CloudStandIn.h"

#include "online/CloudAttributes.h"
#include "online/CloudCrypto.h"
#include "online/Hashcash.h"
#include "online/MegaBase64.h"

#include <ctime>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <set>
#include <stdexcept>

namespace brixelo::test {
namespace {

using json = nlohmann::json;

// Handles are random bytes as base64 text: 6 bytes give 8 characters, and the 8 bytes of a user
// handle give 11.
std::string RandomHandle(size_t bytes) {
    return MegaBase64::Encode(CloudCrypto::RandomBytes(bytes));
}

// Lets unique_ptr release OpenSSL numbers on every way out of a function; BN_free accepts null.
struct BignumFree {
    void operator()(BIGNUM* number) const { BN_free(number); }
};
using Bignum = std::unique_ptr<BIGNUM, BignumFree>;

// Big-endian without leading zero bytes, so the length follows the value and can be shorter than
// the key size.
Bytes BignumBytes(const BIGNUM* number) {
    Bytes out(static_cast<size_t>(BN_num_bytes(number)));
    BN_bn2bin(number, out.data());
    return out;
}

// With `number` null on entry OpenSSL allocates the result, and the returned Bignum takes over its
// ownership.
Bignum GetParam(EVP_PKEY* key, const char* name) {
    BIGNUM* number = nullptr;
    EVP_PKEY_get_bn_param(key, name, &number);
    return Bignum(number);
}

// A fresh RSA key in the service's layout: p, q, d, u = p^-1 mod q, and the modulus and exponent.
struct RsaKey {
    // All are big-endian numbers as BignumBytes writes them. The login reply sends p, q, d and u
    // in this order.
    Bytes p, q, d, u, n, e;
};

// Makes a 2048-bit key, so p and q take 128 bytes each and n takes 256. Throws when OpenSSL cannot
// generate one.
RsaKey MakeRsaKey() {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    if (!key) throw std::runtime_error("no RSA key");
    RsaKey out;
    Bignum p = GetParam(key, OSSL_PKEY_PARAM_RSA_FACTOR1), q = GetParam(key, OSSL_PKEY_PARAM_RSA_FACTOR2);
    Bignum d = GetParam(key, OSSL_PKEY_PARAM_RSA_D), n = GetParam(key, OSSL_PKEY_PARAM_RSA_N);
    Bignum e = GetParam(key, OSSL_PKEY_PARAM_RSA_E);
    BN_CTX* context = BN_CTX_new();
    // Computed here because the coefficient OpenSSL keeps in its key is the other way round, q^-1
    // mod p.
    Bignum u(BN_mod_inverse(nullptr, p.get(), q.get(), context));
    BN_CTX_free(context);
    out.p = BignumBytes(p.get());
    out.q = BignumBytes(q.get());
    out.d = BignumBytes(d.get());
    out.u = BignumBytes(u.get());
    out.n = BignumBytes(n.get());
    out.e = BignumBytes(e.get());
    EVP_PKEY_free(key);
    return out;
}

// Plain RSA, message^e mod n, with no padding scheme. The message must be smaller than n as a
// number, which the caller ensures by its length. The result loses leading zero bytes, so the
// caller sends it with a length in front.
Bytes RsaEncryptRaw(const RsaKey& key, ByteView message) {
    Bignum m(BN_bin2bn(message.data(), static_cast<int>(message.size()), nullptr));
    Bignum n(BN_bin2bn(key.n.data(), static_cast<int>(key.n.size()), nullptr));
    Bignum e(BN_bin2bn(key.e.data(), static_cast<int>(key.e.size()), nullptr));
    Bignum c(BN_new());
    BN_CTX* context = BN_CTX_new();
    BN_mod_exp(c.get(), m.get(), e.get(), n.get(), context);
    BN_CTX_free(context);
    return BignumBytes(c.get());
}

// Reads a text field of client JSON without throwing: a missing key, another type or a value that
// is no object gives an empty string.
std::string Str(const json& object, const char* key) {
    if (!object.is_object()) return {};
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

// One entry of an account's tree. Type 0 is a file and 1 a folder; 2 and 4 are the two top nodes
// AddAccount makes, which have no parent, attributes or key. Attributes and keys are stored and
// returned as the client sent them.
struct CloudStandIn::Node {
    std::string id, parent, owner;
    int type = 0;
    std::string attributes; // "a" as the client sent it
    std::string key;        // the owner's "k" part as the client sent it (E_mk of the node key)
    std::map<std::string, std::string> shareKeys; // share root → key under that share's key
    // Filled for files, with the bytes exactly as they were uploaded.
    Bytes data;
    int64_t timestamp = 0;
};

// Version 1 and 2 accounts differ in how `passwordKey` and `userHash` come from the password;
// `salt` stays empty for version 1. The login compares `userHash` and sends `masterKey` encrypted
// under `passwordKey`.
struct CloudStandIn::Account {
    std::string email, password, userHandle, rootId, trashId;
    int version = 2;
    Bytes salt, passwordKey, masterKey;
    std::string userHash;
    RsaKey rsa;
    std::string keyStore; // base64 container, empty without one
    // Goes up by one with each accepted "upv"; 0 means that no store was written yet.
    int keyStoreVersion = 0;
};

// Everything the service remembers. Nodes refer to their parents, and links to their nodes, by
// handle, so deleting a node must also remove its links.
struct CloudStandIn::State {
    std::map<std::string, Account> accounts;     // by e-mail
    std::map<std::string, std::string> sessions; // session id → e-mail
    std::map<std::string, Node> nodes;           // by handle
    std::map<std::string, std::string> links;    // public handle → node
    std::set<std::string> expiredLinks;
    std::map<std::string, Bytes> shares; // folder → share key (as far as the service knows)
    // Pieces are keyed by their start offset, so walking the map yields them in file order
    // whatever order they came in.
    std::map<std::string, std::pair<uint64_t, std::map<uint64_t, std::string>>> uploads; // id → size, pieces
    std::map<std::string, Bytes> finishedUploads; // token (base64) → data
    // Tokens handed out and not yet used; an accepted proof removes its token.
    std::set<std::string> proofTokens;
    std::map<std::string, int> commandCounts;
};

// The routes are set before the port is bound, and the port is bound before the thread starts, so
// `port_` is known to ApiUrl once the constructor returns.
CloudStandIn::CloudStandIn()
    : server_(std::make_unique<httplib::Server>()), state_(std::make_unique<State>()) {
    server_->Post("/cs", [this](const httplib::Request& q, httplib::Response& r) { HandleCommands(q, r); });
    // The path holds the upload id and the piece's start offset, for example /ul/ID/131072.
    server_->Post(R"(/ul/([^/]+)/(\d+))",
                  [this](const httplib::Request& q, httplib::Response& r) { HandleUpload(q, r); });
    // The path holds the node id and the first and last byte, both included. GET and POST share
    // one handler.
    server_->Get(R"(/dl/([^/]+)/(\d+)-(\d+))",
                 [this](const httplib::Request& q, httplib::Response& r) { HandleDownload(q, r); });
    server_->Post(R"(/dl/([^/]+)/(\d+)-(\d+))",
                  [this](const httplib::Request& q, httplib::Response& r) { HandleDownload(q, r); });
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the stand-in found no free port");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Stopping before the loop runs would leave it running for good.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The handlers use `state_` and `mutex_`, so the listening thread has to end before the members go
// away.
CloudStandIn::~CloudStandIn() {
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

// The closing slash matters: the upload and download addresses append "ul/" and "dl/" directly.
std::string CloudStandIn::ApiUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

// Does in one place what a registration would leave behind: keys, login hash, RSA key, optional
// key store and the two top nodes. Login looks the account up by exactly this e-mail.
void CloudStandIn::AddAccount(const std::string& email, const std::string& password, int version,
                              bool withKeyStore) {
    Account account;
    account.email = email;
    account.password = password;
    account.version = version;
    account.userHandle = RandomHandle(8);
    account.masterKey = CloudCrypto::RandomBytes(16);
    if (version == 1) {
        account.passwordKey = CloudCrypto::PasswordKeyV1(ToBytes(password));
        account.userHash = MegaBase64::Encode(CloudCrypto::AccountHashV1(email, account.passwordKey));
    } else {
        account.salt = CloudCrypto::RandomBytes(32);
        // One derivation gives 32 bytes: the first 16 encrypt the master key, the last 16 are the
        // hash that the login compares.
        const Bytes derived = CloudCrypto::Pbkdf2Sha512(password, account.salt, 100000, 32);
        account.passwordKey = Slice(derived, 0, 16);
        account.userHash = MegaBase64::Encode(ByteView(derived).subspan(16, 16));
    }
    account.rsa = MakeRsaKey();
    if (withKeyStore) {
        // The store is encrypted under the master key, so the client can open it after login. It
        // starts at version 1, which the first "upv" must name.
        AccountKeys keys = AccountKeys::Fresh(MegaBase64::Decode(account.userHandle));
        account.keyStore = MegaBase64::Encode(keys.Encrypt(account.masterKey));
        account.keyStoreVersion = 1;
    }
    // Key derivation and RSA generation are slow and touch local data, so they are done before the
    // lock is taken.
    const std::lock_guard lock(mutex_);
    for (const int type : {2, 4}) {
        Node node;
        node.id = RandomHandle(6);
        node.owner = account.userHandle;
        node.type = type;
        node.timestamp = std::time(nullptr);
        (type == 2 ? account.rootId : account.trashId) = node.id;
        state_->nodes[node.id] = node;
    }
    // Moved last, because the loop above still fills in the ids of the two top nodes.
    state_->accounts[email] = std::move(account);
}

// Marks the links that exist now; links made later work as usual.
void CloudStandIn::ExpireLinks() {
    const std::lock_guard lock(mutex_);
    for (const auto& [handle, node] : state_->links)
        state_->expiredLinks.insert(handle);
}

// The next request with an old session id is answered with -15, so the client has to log in again.
void CloudStandIn::ExpireSessions() {
    const std::lock_guard lock(mutex_);
    state_->sessions.clear();
}

// Gives 0 for a command that was not seen. Requests refused as a whole (-3, -2, -15 or a demand
// for proof) are not counted, since counting starts when the commands run.
int CloudStandIn::CommandCount(const std::string& name) const {
    const std::lock_guard lock(mutex_);
    const auto it = state_->commandCounts.find(name);
    return it == state_->commandCounts.end() ? 0 : it->second;
}

// Decrypts the store the client last wrote, so a test can look at its keys. An unknown e-mail
// throws from `at`.
std::optional<AccountKeys> CloudStandIn::KeyStore(const std::string& email) const {
    const std::lock_guard lock(mutex_);
    const Account& account = state_->accounts.at(email);
    return AccountKeys::Decrypt(MegaBase64::Decode(account.keyStore), account.masterKey);
}

// Lists the account's files and folders as pairs of name and parent's name, decrypted with the
// master key. A parent that is a top node gives an empty name, and attributes that do not decrypt
// give "?".
std::vector<std::pair<std::string, std::string>> CloudStandIn::NodeNames(const std::string& email) const {
    const std::lock_guard lock(mutex_);
    const Account& account = state_->accounts.at(email);
    std::map<std::string, std::string> names;
    for (const auto& [id, node] : state_->nodes) {
        if (node.owner != account.userHandle || node.type > 1) continue;
        const Bytes key = CloudCrypto::AesEcbDecrypt(account.masterKey, MegaBase64::Decode(node.key));
        const auto attributes = CloudAttributes::Decrypt(node.attributes, key);
        names[id] = attributes ? Str(*attributes, "n") : "?";
    }
    std::vector<std::pair<std::string, std::string>> out;
    // Needs a second pass, because a parent can sort after its child. The result follows the
    // random handles, not the order of creation.
    for (const auto& [id, node] : state_->nodes)
        if (names.contains(id))
            out.emplace_back(names[id], names.contains(node.parent) ? names[node.parent] : "");
    return out;
}

// A request is an array of commands, answered by an array of the same length in the same order.
// Trouble with the request as a whole is answered by a bare number instead, before a command has
// run.
void CloudStandIn::HandleCommands(const httplib::Request& request, httplib::Response& response) {
    const auto reply = [&response](const json& body) {
        response.set_content(body.dump(), "application/json");
    };
    // Counted down before the body is read, so a test that sets 2 gets two refusals and then
    // normal answers.
    if (tryAgain_ > 0) {
        --tryAgain_;
        return reply(-3);
    }
    // Parsing with exceptions off gives a discarded value for bad JSON, which is no array and so
    // ends in -2 as well.
    const json commands = json::parse(request.body, nullptr, false);
    if (!commands.is_array()) return reply(-2);

    // Held until the reply is built, so the commands of one request run without another request in
    // between.
    const std::lock_guard lock(mutex_);
    State& s = *state_;
    std::string email;
    if (request.has_param("sid")) {
        const auto session = s.sessions.find(request.get_param_value("sid"));
        if (session == s.sessions.end()) return reply(-15);
        email = session->second;
    }
    // The link handle in the address lets a client without a session read a shared folder through
    // "f" and "g".
    const std::string linkHandle = request.has_param("n") ? request.get_param_value("n") : std::string();

    // The proof of work guards the login.
    for (const json& command : commands) {
        // A negative easiness turns the proof off; commands other than "us" pass without one.
        if (powEasiness_ < 0 || Str(command, "a") != "us") continue;
        const std::string answer = request.get_header_value("X-Hashcash");
        // The answer reads 1:token:solution, so the first and last colon enclose the token. In
        // "1:abc:xyz" they stand at 1 and 5, which gives the three characters from 2 on. With a
        // single colon both positions are equal and the answer is refused.
        const size_t first = answer.find(':'), second = answer.rfind(':');
        bool solved = false;
        if (answer.starts_with("1:") && first != second) {
            const std::string token = answer.substr(first + 1, second - first - 1);
            if (s.proofTokens.contains(token) &&
                Hashcash::Check(token, MegaBase64::Decode(answer.substr(second + 1)), powEasiness_)) {
                // A token counts once; the next login needs a new one.
                s.proofTokens.erase(token);
                solved = true;
                ++proofsAccepted_;
            }
        }
        if (!solved) {
            // The request ends here with 402, so none of its commands run. The client solves the
            // token from the header and sends the same request again with the answer.
            const std::string token = RandomHandle(48);
            s.proofTokens.insert(token);
            response.status = 402;
            response.set_header("X-Hashcash", "1:" + std::to_string(powEasiness_.load()) + ":" +
                                                  std::to_string(std::time(nullptr)) + ":" + token);
            return;
        }
    }

    // Stays null without a session. Most branches below test it, which keeps account commands out
    // of reach of link visitors.
    Account* account = email.empty() ? nullptr : &s.accounts.at(email);
    // Null for an unknown id, another account's node or a request without a session, so callers
    // treat the three alike.
    const auto owned = [&](const std::string& id) -> Node* {
        const auto it = s.nodes.find(id);
        return account && it != s.nodes.end() && it->second.owner == account->userHandle ? &it->second
                                                                                         : nullptr;
    };
    // Empty for an unknown or expired link, which callers answer like a missing node.
    const auto linkRoot = [&]() -> std::string {
        const auto it = s.links.find(linkHandle);
        if (it == s.links.end() || s.expiredLinks.contains(linkHandle)) return {};
        return it->second;
    };
    // Climbs from the node through its parents until it meets the link's root. Top nodes have no
    // parent, so a node outside the shared folder ends the loop with false.
    const auto insideLink = [&](const std::string& id) {
        const std::string root = linkRoot();
        for (std::string current = id; !current.empty();) {
            if (current == root) return true;
            const auto it = s.nodes.find(current);
            if (it == s.nodes.end()) return false;
            current = it->second.parent;
        }
        return false;
    };
    // With an empty `shareRoot` the node carries the owner's key; otherwise it carries the key
    // stored for that share. A node without a key for the share is sent without "k".
    const auto nodeJson = [&](const Node& node, const std::string& shareRoot) {
        json out = {{"h", node.id}, {"t", node.type}, {"ts", node.timestamp}, {"u", node.owner}};
        if (!node.parent.empty()) out["p"] = node.parent;
        if (node.type <= 1) {
            out["a"] = node.attributes;
            if (shareRoot.empty())
                out["k"] = node.owner + ":" + node.key;
            else if (const auto key = node.shareKeys.find(shareRoot); key != node.shareKeys.end())
                out["k"] = shareRoot + ":" + key->second;
        }
        if (node.type == 0) out["s"] = node.data.size();
        return out;
    };
    // Collects the root and everything below it, root first. The map is sorted by handle, so a
    // child can come before its folder, and the passes repeat until one adds nothing. With B
    // inside A and B sorted first, pass one finds A, pass two B, and pass three ends it.
    const auto descendants = [&](const std::string& rootId) {
        std::vector<const Node*> out;
        std::set<std::string> inside = {rootId};
        out.push_back(&s.nodes.at(rootId));
        for (bool grew = true; grew;) {
            grew = false;
            for (const auto& [id, node] : s.nodes)
                if (!inside.contains(id) && inside.contains(node.parent)) {
                    inside.insert(id);
                    out.push_back(&node);
                    grew = true;
                }
        }
        return out;
    };
    // `cr` is three arrays: share handles, item names and a flat list of share index, item index
    // and key. With shares ["S"] and the triple 0, 1, "K", the second item gets key "K" for share
    // "S". Callers turn the item names into node handles first. Triples with wrong types or
    // indexes out of range are skipped, as are items the account does not own.
    const auto applyShareKeys = [&](const json& cr, const std::vector<std::string>& itemIds) {
        if (!cr.is_array() || cr.size() != 3 || !cr[0].is_array() || !cr[2].is_array()) return;
        for (size_t i = 0; i + 2 < cr[2].size(); i += 3) {
            if (!cr[2][i].is_number_unsigned() || !cr[2][i + 1].is_number_unsigned() ||
                !cr[2][i + 2].is_string())
                continue;
            const size_t share = cr[2][i], item = cr[2][i + 1];
            if (share >= cr[0].size() || item >= itemIds.size() || !cr[0][share].is_string()) continue;
            if (Node* node = owned(itemIds[item])) node->shareKeys[cr[0][share]] = cr[2][i + 2];
        }
    };

    json results = json::array();
    for (const json& command : commands) {
        const std::string a = Str(command, "a");
        // Counted before the command is looked at, so failed and unknown commands count too.
        ++s.commandCounts[a];
        json result = -2;
        // Asked before the login: tells the client which derivation to use, with the salt for
        // version 2.
        if (a == "us0") {
            const auto it = s.accounts.find(Str(command, "user"));
            if (it == s.accounts.end())
                result = -9;
            else if (it->second.version == 1)
                result = {{"v", 1}};
            else
                result = {{"v", 2}, {"s", MegaBase64::Encode(it->second.salt)}};
        } else if (a == "us") {
            // An unknown user and a wrong hash get the same answer.
            const auto it = s.accounts.find(Str(command, "user"));
            if (it == s.accounts.end() || Str(command, "uh") != it->second.userHash) {
                result = -9;
            } else {
                Account& login = it->second;
                // The session id is 16 random bytes, the 11 characters of the user handle and 16
                // random bytes: 43 in all, the number subtracted from the padding below.
                Bytes sessionId = CloudCrypto::RandomBytes(16);
                sessionId[0] |= 0x80; // clients that drop leading zero bytes read the same id
                const Bytes handleText = ToBytes(login.userHandle);
                sessionId.insert(sessionId.end(), handleText.begin(), handleText.end());
                const Bytes tail = CloudCrypto::RandomBytes(16);
                sessionId.insert(sessionId.end(), tail.begin(), tail.end());
                Bytes plain = sessionId;
                // Fills the message up to two bytes less than p and q together. With 128-byte
                // primes that is 254 bytes, 211 of them padding, which keeps the number below the
                // 256-byte modulus as RsaEncryptRaw needs.
                const Bytes padding =
                    CloudCrypto::RandomBytes(login.rsa.p.size() + login.rsa.q.size() - 2 - 43);
                plain.insert(plain.end(), padding.begin(), padding.end());
                Bytes privk;
                for (const Bytes* part : {&login.rsa.p, &login.rsa.q, &login.rsa.d, &login.rsa.u}) {
                    const Bytes mpi = Mpi::Write(*part);
                    privk.insert(privk.end(), mpi.begin(), mpi.end());
                }
                // AES in ECB mode takes whole blocks of 16 bytes, so the key is filled up with
                // zeros: 641 bytes become 656.
                privk.resize((privk.size() + 15) / 16 * 16, 0);
                s.sessions[MegaBase64::Encode(sessionId)] = login.email;
                // The parts open one after another: the password key opens "k", the master key
                // from it opens "privk", and the private key opens "csid". A client that reads the
                // session id has thereby shown that the whole chain works.
                result = {
                    {"k", MegaBase64::Encode(CloudCrypto::AesEcbEncrypt(login.passwordKey, login.masterKey))},
                    {"privk", MegaBase64::Encode(CloudCrypto::AesEcbEncrypt(login.masterKey, privk))},
                    {"csid", MegaBase64::Encode(Mpi::Write(RsaEncryptRaw(login.rsa, plain)))},
                    {"u", login.userHandle}};
            }
        } else if (a == "ug" && account) {
            result = {{"u", account->userHandle}, {"email", account->email}, {"name", account->email}};
            if (!account->keyStore.empty())
                result["^!keys"] = {{"av", account->keyStore},
                                    {"v", std::to_string(account->keyStoreVersion)}};
        } else if (a == "uga" && account) {
            result = account->keyStore.empty()
                         ? json(-9)
                         : json{{"av", account->keyStore}, {"v", std::to_string(account->keyStoreVersion)}};
        } else if (a == "upv" && account) {
            // The value is the new store and the version it replaces. With version 1 stored, a
            // write naming "1" is taken and makes it 2; a second write naming "1" gets -8, so one
            // client cannot overwrite another's change unseen. The first store of an account names
            // "0".
            const json value = command.value("^!keys", json());
            if (!value.is_array() || value.empty() || !value[0].is_string()) {
                result = -2;
            } else if (value.size() < 2 || value[1] != std::to_string(account->keyStoreVersion)) {
                result = -8;
            } else {
                account->keyStore = value[0];
                ++account->keyStoreVersion;
                result = json::array({"^!keys", std::to_string(account->keyStoreVersion)});
            }
        } else if (a == "f" && account) {
            json list = json::array();
            for (const auto& [id, node] : s.nodes)
                if (node.owner == account->userHandle) list.push_back(nodeJson(node, ""));
            // Lists the public links of the account's own nodes, so the client learns which nodes
            // are already shared.
            json ph = json::array();
            for (const auto& [handle, id] : s.links)
                if (owned(id)) ph.push_back({{"h", id}, {"ph", handle}});
            result = {{"f", list}, {"ok", json::array()}, {"s", json::array()}, {"ph", ph}};
        } else if (a == "f" && !linkHandle.empty()) {
            // A visitor's view of a shared folder: the nodes below the link's root, with keys
            // under the share key. A link to a file is answered by "g" instead.
            const std::string root = linkRoot();
            if (root.empty() || s.nodes.at(root).type != 1) {
                result = -9;
            } else {
                json list = json::array();
                for (const Node* node : descendants(root))
                    list.push_back(nodeJson(*node, root));
                result = {{"f", list}, {"ok", json::array()}};
            }
        } else if (a == "p" && account) {
            // Creates nodes under an own folder or top node. Files take their data from finished
            // uploads.
            Node* parent = owned(Str(command, "t"));
            const json items = command.value("n", json());
            if (!parent || parent->type == 0 || !items.is_array() || items.empty()) {
                result = -2;
            } else {
                json created = json::array();
                std::vector<std::string> itemIds;
                for (const json& item : items) {
                    Node node;
                    node.id = RandomHandle(6);
                    node.parent = parent->id;
                    node.owner = account->userHandle;
                    node.type = item.value("t", -1);
                    node.attributes = Str(item, "a");
                    node.key = Str(item, "k");
                    node.timestamp = std::time(nullptr);
                    if (node.type == 0) {
                        // For a file, "h" is the upload token in base64.
                        const auto upload = s.finishedUploads.find(Str(item, "h"));
                        if (upload == s.finishedUploads.end()) {
                            created = -2;
                            break;
                        }
                        // The data moves into the node and the token goes away, so one upload
                        // makes one file.
                        node.data = std::move(upload->second);
                        s.finishedUploads.erase(upload);
                    } else if (node.type != 1) {
                        created = -2;
                        break;
                    }
                    // Keeps the new handles in the order of the items, so index i means the same
                    // item in both lists.
                    itemIds.push_back(node.id);
                    s.nodes[node.id] = node;
                }
                if (created.is_array()) {
                    // Key requests name items by what the client called them.
                    std::vector<std::string> named;
                    if (const auto cr = command.find("cr");
                        cr != command.end() && cr->is_array() && cr->size() == 3)
                        for (const json& name : (*cr)[1]) {
                            // Stays empty for a name that matches no item; applyShareKeys then
                            // finds no node and skips it.
                            std::string id;
                            for (size_t i = 0; i < items.size() && i < itemIds.size(); ++i)
                                if (name.is_string() && Str(items[i], "h") == name.get<std::string>())
                                    id = itemIds[i];
                            named.push_back(id);
                        }
                    // Runs after the nodes are stored, because applyShareKeys looks them up by
                    // handle.
                    applyShareKeys(command.value("cr", json()), named);
                    for (const std::string& id : itemIds)
                        created.push_back(nodeJson(s.nodes.at(id), ""));
                    result = {{"f", created}};
                } else {
                    result = created;
                }
            }
        } else if (a == "u" && account) {
            // The client states the size up front; HandleUpload uses it to tell when the file is
            // complete.
            const uint64_t size = command.value("s", uint64_t{0});
            const std::string id = RandomHandle(9);
            s.uploads[id] = {size, {}};
            result = {{"p", ApiUrl() + "ul/" + id}};
        } else if (a == "g") {
            // Three ways to a file: a public file link in "p", a node inside the folder link of
            // the address, or the account's own node.
            const Node* node = nullptr;
            if (command.contains("p")) {
                const auto link = s.links.find(Str(command, "p"));
                if (link != s.links.end() && !s.expiredLinks.contains(link->first))
                    node = &s.nodes.at(link->second);
            } else if (!linkHandle.empty()) {
                if (insideLink(Str(command, "n"))) node = &s.nodes.at(Str(command, "n"));
            } else {
                node = owned(Str(command, "n"));
            }
            if (!node || node->type != 0) {
                result = -9;
            } else {
                result = {{"s", node->data.size()}, {"at", node->attributes}};
                // Without "g" set to 1 the client gets size and attributes but no download
                // address.
                if (command.value("g", 0) == 1) result["g"] = ApiUrl() + "dl/" + node->id;
            }
        } else if (a == "m" && account) {
            // Moving changes the parent alone; handle, keys and links stay. A file cannot be the
            // target.
            Node* node = owned(Str(command, "n"));
            Node* target = owned(Str(command, "t"));
            if (!node || !target || target->type == 0)
                result = -9;
            else
                node->parent = target->id, result = 0;
        } else if (a == "d" && account) {
            if (!owned(Str(command, "n"))) {
                result = -9;
            } else {
                // The list is complete before the first node goes, so erasing folders does not
                // hide their contents.
                for (const Node* node : descendants(Str(command, "n"))) {
                    // Copied, because the node it belongs to is erased two lines on.
                    const std::string id = node->id;
                    // Links to the node go too, since later lookups expect every link to lead to
                    // an existing node.
                    std::erase_if(s.links, [&id](const auto& link) { return link.second == id; });
                    s.nodes.erase(id);
                }
                result = 0;
            }
        } else if (a == "s2" && account) {
            Node* folder = owned(Str(command, "n"));
            const json cr = command.value("cr", json());
            if (!folder || folder->type != 1 || !cr.is_array() || cr.size() != 3 || !cr[1].is_array()) {
                result = -2;
            } else {
                // A current account must hold the share key in its key store, and the folder's key
                // request must be made with it; a legacy account sends it encrypted in "ok".
                const Bytes folderKey =
                    CloudCrypto::AesEcbDecrypt(account->masterKey, MegaBase64::Decode(folder->key));
                // Stays empty when the store has no key for this folder, and then fails the length
                // check below.
                Bytes shareKey;
                if (!account->keyStore.empty()) {
                    const auto keys =
                        AccountKeys::Decrypt(MegaBase64::Decode(account->keyStore), account->masterKey);
                    if (keys && keys->ShareKeys().contains(folder->id))
                        shareKey = keys->ShareKeys().at(folder->id).key;
                } else {
                    shareKey = CloudCrypto::AesEcbDecrypt(account->masterKey,
                                                          MegaBase64::Decode(Str(command, "ok")));
                }
                // Here the items are node handles already, unlike in "p", where the client uses
                // names of its own.
                std::vector<std::string> itemIds;
                for (const json& item : cr[1])
                    itemIds.push_back(item.is_string() ? item.get<std::string>() : std::string());
                // Applied before the check, which reads the folder's own entry back from its share
                // keys.
                applyShareKeys(cr, itemIds);
                const auto folderEntry = folder->shareKeys.find(folder->id);
                // The folder's key, encrypted under the share key, must match what the client sent
                // for the folder itself. This catches a client that shares with one key and stores
                // another.
                const bool keyFits = shareKey.size() == 16 && folderEntry != folder->shareKeys.end() &&
                                     MegaBase64::Decode(folderEntry->second) ==
                                         CloudCrypto::AesEcbEncrypt(shareKey, folderKey);
                if (!keyFits) {
                    result = -11;
                } else {
                    s.shares[folder->id] = shareKey;
                    result = json::object();
                }
            }
        } else if (a == "l" && account) {
            // A file can be linked at once; a folder must be shared through "s2" first, or the
            // answer is -11.
            Node* node = owned(Str(command, "n"));
            if (!node || node->type > 1) {
                result = -9;
            } else if (node->type == 1 && !s.shares.contains(node->id)) {
                result = -11;
            } else {
                // A node that already has a link gets the same handle again.
                std::string handle;
                for (const auto& [ph, id] : s.links)
                    if (id == node->id) handle = ph;
                if (handle.empty()) {
                    handle = RandomHandle(6);
                    s.links[handle] = node->id;
                }
                result = handle;
            }
        } else if (a == "sml" && account) {
            s.sessions.erase(request.get_param_value("sid"));
            result = 0;
        } else if (a == "uq" && account) {
            // A fixed quota of 20 GiB (21474836480 bytes), whatever is stored. The `ll` is needed
            // because the shift does not fit a 32-bit int.
            result = {{"mstrg", 20ll << 30}, {"cstrg", 0}};
        } else if (!account && (a == "ug" || a == "f" || a == "p" || a == "m" || a == "d" || a == "l")) {
            // These need a session. An "f" with a link handle was answered further up, and other
            // unknown commands keep -2.
            result = -11;
        }
        results.push_back(result);
    }
    reply(results);
}

// Answers in plain text: a negative number for a refused piece, nothing while pieces are missing,
// and the raw token once the file is complete.
void CloudStandIn::HandleUpload(const httplib::Request& request, httplib::Response& response) {
    const std::lock_guard lock(mutex_);
    const auto upload = state_->uploads.find(request.matches[1]);
    if (upload == state_->uploads.end()) return response.set_content("-9", "text/plain");
    if (failUploads_) return response.set_content("-5", "text/plain");
    // Pieces may arrive in any order (clients send several at once); the file is complete when they
    // cover it without a gap.
    auto& [size, pieces] = upload->second;
    const uint64_t offset = std::stoull(request.matches[2]);
    // Subtracts instead of adding, so a huge offset cannot wrap around. With size 10 and offset 8,
    // up to 2 bytes fit.
    if (offset > size || request.body.size() > size - offset) return response.set_content("-7", "text/plain");
    // A piece sent again replaces the earlier one at its offset.
    pieces[offset] = request.body;
    Bytes data;
    // The bytes joined so far tell where the next piece must start. For size 10, a first piece at
    // 6 leaves a gap at 0 and waits; once the piece 0 to 5 arrives, both join to 10.
    for (const auto& [start, piece] : pieces) {
        if (start != data.size()) return response.set_content("", "text/plain");
        data.insert(data.end(), piece.begin(), piece.end());
    }
    // No gap so far, but the end is still missing.
    if (data.size() != size) return response.set_content("", "text/plain");
    const Bytes token = CloudCrypto::RandomBytes(36);
    // Kept under its base64 form, the one "p" sends, while the client receives the raw 36 bytes.
    state_->finishedUploads[MegaBase64::Encode(token)] = std::move(data);
    // `size` and `pieces` refer into this entry and must not be used after it.
    state_->uploads.erase(upload);
    response.set_content(ToText(token), "application/octet-stream");
}

void CloudStandIn::HandleDownload(const httplib::Request& request, httplib::Response& response) {
    const std::lock_guard lock(mutex_);
    const auto node = state_->nodes.find(request.matches[1]);
    if (node == state_->nodes.end()) {
        response.status = 404;
        return;
    }
    const Bytes& data = node->second.data;
    const uint64_t start = std::stoull(request.matches[2]);
    // The last byte is included and cut to the file: 0-1023 of a 100-byte file ends at 99 and
    // sends 100 bytes. An empty file sends an empty body.
    const uint64_t end =
        std::min<uint64_t>(std::stoull(request.matches[3]), data.empty() ? 0 : data.size() - 1);
    std::string body;
    if (start < data.size())
        body.assign(data.begin() + static_cast<std::ptrdiff_t>(start),
                    data.begin() + static_cast<std::ptrdiff_t>(end + 1));
    // Flips one bit in the middle of the copy. The length stays right and the stored data intact,
    // so a client has to notice the damage from the content.
    if (damageDownloads_ && !body.empty()) body[body.size() / 2] ^= 0x20;
    response.set_content(body, "application/octet-stream");
}

} // namespace brixelo::test
