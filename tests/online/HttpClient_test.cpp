// The transport refuses what it must: an untrusted certificate, an oversized answer.
#include "online/HttpClient.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <thread>

namespace brixelo {
namespace {

namespace fs = std::filesystem;

// A self-signed certificate for 127.0.0.1, written as PEM files: what an attacker in the middle has.
void WriteSelfSignedCertificate(const fs::path& certificate, const fs::path& key) {
    // Both objects belong to this function. The certificate takes its own reference to the key, so
    // each is freed separately at the end.
    EVP_PKEY* pkey = EVP_RSA_gen(2048);
    X509* x509 = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
    X509_gmtime_adj(X509_getm_notBefore(x509), 0);
    X509_gmtime_adj(X509_getm_notAfter(x509), 3600);
    X509_set_pubkey(x509, pkey);
    // This name lives inside the certificate: adding an entry changes the certificate, and the
    // name must not be freed.
    X509_NAME* name = X509_get_subject_name(x509);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Issuer equal to subject, signed with its own key, makes the certificate self-signed. Signing
    // comes last because the signature covers the fields set before it.
    X509_set_issuer_name(x509, name);
    X509_sign(x509, pkey, EVP_sha256());
    FILE* out = std::fopen(certificate.c_str(), "w");
    PEM_write_X509(out, x509);
    std::fclose(out);
    out = std::fopen(key.c_str(), "w");
    PEM_write_PrivateKey(out, pkey, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
    X509_free(x509);
    EVP_PKEY_free(pkey);
}

// Serves from a background thread for as long as the object lives. It keeps only a reference, so
// the server must be declared first and have its handlers before this object is made.
template <class Server>
class Running {
public:
    explicit Running(Server& server) : server_(server), port_(server.bind_to_any_port("127.0.0.1")) {
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits up to 5000 naps of a millisecond, so that a request is not sent before the
        // server's loop runs.
        for (int i = 0; i < 5000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Running() {
        // Stopping makes the listening call return; without it join would wait forever.
        server_.stop();
        thread_.join();
    }
    int Port() const { return port_; }

private:
    Server& server_;
    int port_;
    std::thread thread_;
};

TEST(HttpClient, RefusesAServerWhoseCertificateItCannotTrust) {
    // The process id keeps test processes that run side by side out of each other's files.
    const fs::path folder = fs::temp_directory_path() / ("brixelo-tls-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    WriteSelfSignedCertificate(folder / "cert.pem", folder / "key.pem");
    httplib::SSLServer server((folder / "cert.pem").c_str(), (folder / "key.pem").c_str());
    ASSERT_TRUE(server.is_valid());
    server.Post("/cs", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("[0]", "application/json");
    });
    const Running running(server);

    HttpRequest request;
    request.url = "https://127.0.0.1:" + std::to_string(running.Port()) + "/cs";
    request.timeout = std::chrono::seconds(10);
    const HttpResponse response = HttpClient::Send(request);
    // Status 0 stands for no usable HTTP answer, although the handler would have replied with a
    // body.
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error.find("certificate"), std::string::npos) << response.error;
    EXPECT_TRUE(response.body.empty());
    fs::remove_all(folder);
}

TEST(HttpClient, CutsOffAnswersLargerThanAllowed) {
    httplib::Server server;
    server.Get("/big", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::string(100000, 'x'), "text/plain");
    });
    const Running running(server);
    HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(running.Port()) + "/big";
    request.post = false;
    // A hundredth of the 100000 bytes the handler sends. What arrived before the cut may stay in
    // the body, but no more than this.
    request.maxResponseBytes = 1000;
    const HttpResponse response = HttpClient::Send(request);
    EXPECT_EQ(response.status, 0);
    EXPECT_TRUE(response.aborted);
    EXPECT_LE(response.body.size(), 1000u);
}

} // namespace
} // namespace brixelo
