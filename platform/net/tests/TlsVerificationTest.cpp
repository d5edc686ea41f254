// The libcurl backend refuses a TLS server whose certificate no trusted
// authority signed: verification cannot be switched off. The server runs on
// 127.0.0.1 with a self-signed certificate made here.
#include "platform/net/CurlBackend.h"
#include "platform/net/WebClient.h"
#include "platform/net/WebRequest.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

struct SelfSigned {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;

    SelfSigned()
    {
        key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
        cert = X509_new();
        if (!key || !cert) return;
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned()
    {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

TEST(TlsVerification, SelfSignedServerIsRefused)
{
    ::setenv("NO_PROXY", "127.0.0.1", 1);
    ::setenv("no_proxy", "127.0.0.1", 1);
    SelfSigned identity;
    ASSERT_NE(identity.key, nullptr);
    httplib::SSLServer server(identity.cert, identity.key);
    ASSERT_TRUE(server.is_valid());
    bool served = false;
    server.Get("/text", [&](const httplib::Request&, httplib::Response& res) {
        served = true;
        res.set_content("secret", "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread thread([&] { server.listen_after_bind(); });

    Plat::WebClient::SetBackend(std::make_shared<Plat::CurlBackend>());
    Plat::WebRequestOptions options;
    options.timeoutMs = 5000;
    auto request = Plat::WebRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/text", options);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request->isDone() && std::chrono::steady_clock::now() < end) {
        Plat::WebClient::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Plat::WebClient::SetBackend(nullptr);
    server.stop();
    thread.join();

    ASSERT_TRUE(request->isDone());
    EXPECT_FALSE(request->succeeded());
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_NE(request->error(), "");
    EXPECT_NE(request->error(), Plat::WebRequest::TimeoutText);
    EXPECT_EQ(request->text(), "");
    EXPECT_FALSE(served);
}

}  // namespace
