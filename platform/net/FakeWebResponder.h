#pragma once

#include "platform/net/WebBackend.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Plat {

class WebRequest;

// A scripted reply of the fake responder.
struct FakeReply {
    long code = 200;      // HTTP status; 0 with an error for a transport failure
    std::string body;     // text or bytes
    std::string error;    // transport error text (code is then ignored and 0)
    int delayFrames = 0;  // polls to wait: done in poll number delayFrames + 1
    bool hang = false;    // never answers: ends with "Request timeout" once the
                          // request's time-out has passed in frames of frameSeconds

    static FakeReply Body(long code, std::string body, int delayFrames = 0)
    {
        FakeReply r;
        r.code = code;
        r.body = std::move(body);
        r.delayFrames = delayFrames;
        return r;
    }
    static FakeReply Failure(std::string error, int delayFrames = 0)
    {
        FakeReply r;
        r.code = 0;
        r.error = std::move(error);
        r.delayFrames = delayFrames;
        return r;
    }
    static FakeReply Hang()
    {
        FakeReply r;
        r.hang = true;
        return r;
    }
};

// Web backend for unit tests: no network, replies looked up by exact URL.
// A URL without a reply fails with "Cannot resolve host" (and a warning in
// the log, to help the test's author). Results arrive only in Poll(), like
// the real backend; the body size cap of the request applies.
class FakeWebResponder final : public WebBackend {
public:
    explicit FakeWebResponder(double frameSeconds = 1.0 / 60.0) : frameSeconds(frameSeconds) {}
    // Requests still pending end with "Aborted" (no callbacks).
    ~FakeWebResponder() override;

    // Adds or replaces the reply for url.
    void Add(std::string_view url, FakeReply reply);
    void Remove(std::string_view url);
    // Every URL asked for, in order.
    const std::vector<std::string>& requestedUrls() const { return requested; }

    void Start(const std::shared_ptr<WebRequest>& request) override;
    void Cancel(const WebRequest& request) override;
    void Poll() override;
    std::size_t ActiveCount() const override { return pending.size(); }

    static constexpr const char* NoReplyText = "Cannot resolve host";

private:
    struct Pending {
        std::shared_ptr<WebRequest> request;
        FakeReply reply;
        long framesLeft = 0;
    };
    double frameSeconds;
    std::map<std::string, FakeReply, std::less<>> replies;
    std::vector<std::string> requested;
    std::vector<Pending> pending;
};

}  // namespace Plat
