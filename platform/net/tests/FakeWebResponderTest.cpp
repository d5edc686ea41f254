#include "platform/core/Log.h"
#include "platform/net/FakeWebResponder.h"
#include "platform/net/WebClient.h"
#include "platform/net/WebRequest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Plat::FakeReply;
using Plat::FakeWebResponder;
using Plat::WebClient;
using Plat::WebRequest;

class FakeWeb : public ::testing::Test {
protected:
    void SetUp() override
    {
        fake = std::make_shared<FakeWebResponder>();
        WebClient::SetBackend(fake);
        stderrWas = Plat::Log::SetStderrEnabled(false);
    }
    void TearDown() override
    {
        WebClient::SetBackend(nullptr);
        Plat::Log::SetStderrEnabled(stderrWas);
    }
    // Polls until the request is done; the number of polls it took.
    static int PollUntilDone(const WebRequest& request, int maxPolls = 10000)
    {
        int polls = 0;
        while (!request.isDone() && polls < maxPolls) {
            WebClient::Poll();
            ++polls;
        }
        return polls;
    }
    std::shared_ptr<FakeWebResponder> fake;
    bool stderrWas = true;
};

TEST_F(FakeWeb, RepliesArriveOnlyInPollAfterTheirDelay)
{
    fake->Add("https://example.test/location/visitor.php",
              FakeReply::Body(200, "1.2.3.4,SK,Slovakia,BA,Bratislava,48.1,17.1", 3));
    auto request = WebRequest::Get("https://example.test/location/visitor.php");
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(WebClient::ActiveCount(), 1u);
    EXPECT_EQ(PollUntilDone(*request), 4);
    EXPECT_TRUE(request->succeeded());
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), "1.2.3.4,SK,Slovakia,BA,Bratislava,48.1,17.1");
    EXPECT_EQ(WebClient::ActiveCount(), 0u);
    EXPECT_EQ(fake->requestedUrls(), std::vector<std::string>{"https://example.test/location/visitor.php"});
}

struct FailureCase {
    const char* name;
    FakeReply reply;
    long expectedCode;
    std::string expectedError;
    std::string expectedText;
};

TEST_F(FakeWeb, FailuresReportCodeErrorAndBody)
{
    const FailureCase cases[] = {
        {"not found", FakeReply::Body(404, "no such page"), 404, "HTTP 404", "no such page"},
        {"server error", FakeReply::Body(503, ""), 503, "HTTP 503", ""},
        {"transport", FakeReply::Failure("Could not connect to server"), 0, "Could not connect to server", ""},
        {"too large", FakeReply::Body(200, std::string(2000, 'x')), 0, "Response larger than 1000 bytes", ""},
    };
    for (const FailureCase& c : cases) {
        fake->Add("https://example.test/x", c.reply);
        Plat::WebRequestOptions options;
        options.maxBytes = 1000;
        auto request = WebRequest::Get("https://example.test/x", options);
        PollUntilDone(*request);
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(request->isDone());
        EXPECT_FALSE(request->succeeded());
        EXPECT_EQ(request->responseCode(), c.expectedCode);
        EXPECT_EQ(request->error(), c.expectedError);
        EXPECT_EQ(request->text(), c.expectedText);
    }
}

TEST_F(FakeWeb, UnknownUrlFailsAndWarns)
{
    std::vector<std::string> warnings;
    const auto sink = Plat::Log::AddSink([&](Plat::LogLevel level, std::string_view line) {
        if (level == Plat::LogLevel::Warning) warnings.emplace_back(line);
    });
    auto request = WebRequest::Get("https://unknown.test/");
    PollUntilDone(*request);
    Plat::Log::RemoveSink(sink);
    EXPECT_EQ(request->error(), FakeWebResponder::NoReplyText);
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_EQ(warnings, std::vector<std::string>{"FakeWebResponder: no reply for [https://unknown.test/]"});
}

TEST_F(FakeWeb, HangingReplyTimesOutAfterTheRequestTimeOutInFrames)
{
    fake->Add("https://example.test/slow", FakeReply::Hang());
    Plat::WebRequestOptions options;
    options.timeoutMs = 500;  // 30 frames of 1/60 s
    auto request = WebRequest::Get("https://example.test/slow", options);
    EXPECT_EQ(PollUntilDone(*request), 30);
    EXPECT_EQ(request->error(), WebRequest::TimeoutText);

    // No time-out given: the 10 s default still ends it.
    auto byDefault = WebRequest::Get("https://example.test/slow", {0, 0, 0});
    EXPECT_EQ(byDefault->options().timeoutMs, 10000);
    EXPECT_EQ(PollUntilDone(*byDefault), 600);
    EXPECT_EQ(byDefault->error(), WebRequest::TimeoutText);
}

TEST_F(FakeWeb, DoneCallbackRunsOnceInPollAndMayStartAnotherRequest)
{
    fake->Add("https://example.test/a", FakeReply::Body(200, "a"));
    fake->Add("https://example.test/b", FakeReply::Body(200, "b", 1));
    std::vector<std::string> seen;
    std::shared_ptr<WebRequest> second;
    auto first = WebRequest::Get("https://example.test/a");
    first->SetOnDone([&](WebRequest& r) {
        seen.push_back(r.text());
        second = WebRequest::Get("https://example.test/b");
        second->SetOnDone([&](WebRequest& r2) { seen.push_back(r2.text()); });
    });
    EXPECT_TRUE(seen.empty());
    WebClient::Poll();
    EXPECT_EQ(seen, std::vector<std::string>{"a"});
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->isDone());
    WebClient::Poll();
    WebClient::Poll();
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    for (int i = 0; i < 5; ++i) WebClient::Poll();
    EXPECT_EQ(seen.size(), 2u);

    // Set on a finished request, the callback runs at once.
    int late = 0;
    first->SetOnDone([&](WebRequest&) { ++late; });
    EXPECT_EQ(late, 1);
}

TEST_F(FakeWeb, AbortEndsTheRequestWithoutCallback)
{
    fake->Add("https://example.test/a", FakeReply::Body(200, "a", 5));
    auto request = WebRequest::Get("https://example.test/a");
    bool called = false;
    request->SetOnDone([&](WebRequest&) { called = true; });
    request->Abort();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), WebRequest::AbortedText);
    EXPECT_EQ(WebClient::ActiveCount(), 0u);
    for (int i = 0; i < 10; ++i) WebClient::Poll();
    EXPECT_FALSE(called);
    EXPECT_EQ(request->text(), "");
}

TEST_F(FakeWeb, ReplacingTheBackendAbortsRunningRequests)
{
    fake->Add("https://example.test/a", FakeReply::Body(200, "a", 5));
    auto request = WebRequest::Get("https://example.test/a");
    WebClient::SetBackend(std::make_shared<FakeWebResponder>());
    fake.reset();  // the old backend is gone with its pending request
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), WebRequest::AbortedText);
}

}  // namespace
