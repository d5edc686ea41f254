// Integration tests of the libcurl backend against a server on 127.0.0.1.
// Nothing here contacts any other address: the proxy variables are cleared
// for loopback and every URL names 127.0.0.1.
#include "platform/core/Log.h"
#include "platform/net/CurlBackend.h"
#include "platform/net/WebClient.h"
#include "platform/net/WebRequest.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

using Plat::WebClient;
using Plat::WebRequest;
using Plat::WebRequestOptions;

std::string LargeBody()
{
    std::string body(6 << 20, '\0');
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>((i * 7919u) >> 3);
    return body;
}

class LoopbackWeb : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ::setenv("NO_PROXY", "127.0.0.1", 1);
        ::setenv("no_proxy", "127.0.0.1", 1);
        large = new std::string(LargeBody());
        server = new httplib::Server();
        server->Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello from loopback", "text/plain");
        });
        server->Get("/large", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(*large, "application/octet-stream");
        });
        server->Get("/redirect-file",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
        server->Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(slowMutex);
            slowWake.wait_for(lock, std::chrono::seconds(5), [] { return stopping; });
            res.set_content("late", "text/plain");
        });
        port = server->bind_to_any_port("127.0.0.1");
        serverThread = new std::thread([] { server->listen_after_bind(); });
        for (int i = 0; i < 500 && !server->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    static void TearDownTestSuite()
    {
        {
            std::lock_guard lock(slowMutex);
            stopping = true;
        }
        slowWake.notify_all();
        server->stop();
        serverThread->join();
        delete serverThread;
        delete server;
        delete large;
    }
    void SetUp() override
    {
        ASSERT_GT(port, 0);
        WebClient::SetBackend(std::make_shared<Plat::CurlBackend>());
    }
    void TearDown() override { WebClient::SetBackend(nullptr); }

    static std::string Url(const char* path) { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Polls like the frame loop (about 200 Hz here) until done or 15 s passed.
    static void PollUntilDone(const WebRequest& request)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!request.isDone() && std::chrono::steady_clock::now() < end) {
            WebClient::Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    static inline httplib::Server* server = nullptr;
    static inline std::thread* serverThread = nullptr;
    static inline std::string* large = nullptr;
    static inline int port = -1;
    static inline std::mutex slowMutex;
    static inline std::condition_variable slowWake;
    static inline bool stopping = false;
};

TEST_F(LoopbackWeb, GetsText)
{
    auto request = WebRequest::Get(Url("/text"));
    EXPECT_FALSE(request->isDone());
    PollUntilDone(*request);
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "hello from loopback");
}

TEST_F(LoopbackWeb, MissingPageIsAnHttpError)
{
    auto request = WebRequest::Get(Url("/missing"));
    PollUntilDone(*request);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->responseCode(), 404);
    EXPECT_EQ(request->error(), "HTTP 404");
}

TEST_F(LoopbackWeb, SlowServerHitsTheTimeOut)
{
    WebRequestOptions options;
    options.timeoutMs = 300;
    const auto start = std::chrono::steady_clock::now();
    auto request = WebRequest::Get(Url("/slow"), options);
    PollUntilDone(*request);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), WebRequest::TimeoutText);
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_EQ(request->text(), "");
    EXPECT_LT(took, std::chrono::seconds(4));  // well before the server answers
}

TEST_F(LoopbackWeb, LargeBodyArrivesWholeAndTheCapRefusesIt)
{
    auto request = WebRequest::Get(Url("/large"));
    PollUntilDone(*request);
    ASSERT_TRUE(request->succeeded()) << request->error();
    ASSERT_EQ(request->data().size(), large->size());
    EXPECT_TRUE(request->text() == *large);

    WebRequestOptions capped;
    capped.maxBytes = 1 << 20;
    auto refused = WebRequest::Get(Url("/large"), capped);
    PollUntilDone(*refused);
    ASSERT_TRUE(refused->isDone());
    EXPECT_EQ(refused->error(), WebRequest::TooLargeText(1 << 20));
    EXPECT_EQ(refused->text(), "");
}

TEST_F(LoopbackWeb, OnlyHttpAndHttpsAreFollowed)
{
    const bool stderrWas = Plat::Log::SetStderrEnabled(false);
    auto file = WebRequest::Get("file:///etc/passwd");
    auto redirected = WebRequest::Get(Url("/redirect-file"));
    PollUntilDone(*file);
    PollUntilDone(*redirected);
    Plat::Log::SetStderrEnabled(stderrWas);
    EXPECT_FALSE(file->succeeded());
    EXPECT_EQ(file->text(), "");
    EXPECT_FALSE(redirected->succeeded());
    EXPECT_EQ(redirected->text().find("root:"), std::string::npos);
}

TEST_F(LoopbackWeb, SeveralRequestsRunAtOnce)
{
    auto a = WebRequest::Get(Url("/text"));
    auto b = WebRequest::Get(Url("/missing"));
    auto c = WebRequest::Get(Url("/text"));
    EXPECT_EQ(WebClient::ActiveCount(), 3u);
    PollUntilDone(*a);
    PollUntilDone(*b);
    PollUntilDone(*c);
    EXPECT_TRUE(a->succeeded());
    EXPECT_EQ(b->responseCode(), 404);
    EXPECT_TRUE(c->succeeded());
    EXPECT_EQ(WebClient::ActiveCount(), 0u);
}

}  // namespace
