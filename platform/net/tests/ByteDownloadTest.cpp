// Byte downloads against a server on 127.0.0.1 (the only plain-http host a
// download may reach) and the address policy.
#include "platform/net/ByteDownload.h"
#include "platform/net/CurlBackend.h"
#include "platform/net/WebClient.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using Plat::ByteDownload;
using Plat::WebClient;
using Plat::WebRequest;

TEST(ByteDownloadPolicy, OnlyHttpsLeavesTheMachine)
{
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://content.example.org/Resources/a.bundle", true},
        {"HTTPS://content.example.org/a", true},
        {"http://content.example.org/a.bundle", false},
        {"http://127.0.0.1:8080/a.bundle", true},
        {"http://localhost/a", true},
        {"http://[::1]:9/a", true},
        {"http://127.0.0.1.evil.example/a", false},
        {"http://localhost@evil.example/a", false},
        {"https://user:pw@host.example/a", false},
        {"ftp://host.example/a", false},
        {"file:///etc/passwd", false},
        {"/Bodies/linux_earth_128.bundle", false},
        {"https://host.example/a b", false},
        {"https:///nohost", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ByteDownload::IsAllowed(c.url), c.allowed) << c.url;
}

TEST(ByteDownloadPolicy, ARefusedAddressGivesAFinishedFailedRequest)
{
    auto r = ByteDownload::Start("http://content.example.org/a.bundle");
    ASSERT_TRUE(r->isDone());
    EXPECT_FALSE(r->succeeded());
    EXPECT_NE(r->error().find("https required"), std::string::npos);
}

class ByteDownloadLoopback : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ::setenv("NO_PROXY", "127.0.0.1", 1);
        ::setenv("no_proxy", "127.0.0.1", 1);
        server = new httplib::Server();
        server->Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4 << 20, 'x'), "application/octet-stream");
        });
        server->Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/big"); });
        port = server->bind_to_any_port("127.0.0.1");
        thread = new std::thread([] { server->listen_after_bind(); });
        for (int i = 0; i < 500 && !server->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    static void TearDownTestSuite()
    {
        server->stop();
        thread->join();
        delete thread;
        delete server;
    }
    void SetUp() override { WebClient::SetBackend(std::make_shared<Plat::CurlBackend>()); }
    void TearDown() override { WebClient::SetBackend(nullptr); }
    static std::string Url(const char* p) { return "http://127.0.0.1:" + std::to_string(port) + p; }
    // Polls like frames until done; records the progress values seen.
    static std::vector<float> Poll(const WebRequest& r)
    {
        std::vector<float> seen;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!r.isDone() && std::chrono::steady_clock::now() < end) {
            WebClient::Poll();
            seen.push_back(r.progress());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return seen;
    }
    static inline httplib::Server* server = nullptr;
    static inline std::thread* thread = nullptr;
    static inline int port = -1;
};

TEST_F(ByteDownloadLoopback, ProgressRisesToOneWithTheWholeBody)
{
    auto r = ByteDownload::Start(Url("/big"));
    const std::vector<float> seen = Poll(*r);
    ASSERT_TRUE(r->succeeded()) << r->error();
    EXPECT_EQ(r->data().size(), std::size_t{4} << 20);
    EXPECT_FLOAT_EQ(r->progress(), 1.0f);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
}

TEST_F(ByteDownloadLoopback, SizeCapAbortAndPlainHttpRedirectsFail)
{
    Plat::DownloadOptions small;
    small.maxBytes = 1000;
    auto capped = ByteDownload::Start(Url("/big"), small);
    Poll(*capped);
    EXPECT_FALSE(capped->succeeded());
    EXPECT_TRUE(capped->data().empty());

    auto aborted = ByteDownload::Start(Url("/big"));
    aborted->Abort();
    EXPECT_TRUE(aborted->isDone());
    EXPECT_EQ(aborted->error(), WebRequest::AbortedText);

    // A loopback request follows no redirect: the 302 itself is the answer.
    auto moved = ByteDownload::Start(Url("/moved"));
    Poll(*moved);
    EXPECT_EQ(moved->responseCode(), 302);
    EXPECT_NE(moved->data().size(), std::size_t{4} << 20);
}

}  // namespace
