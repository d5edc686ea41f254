/*
 * Answers web requests from a table of scripted replies, counting time in polls instead of
 * seconds. Start looks the URL up and queues a copy of its reply with a countdown; Poll lowers the
 * countdowns and finishes the requests that had already reached zero. Cancel drops a queued
 * request without finishing it.
 */
#include "platform/net/FakeWebResponder.h"

#include "platform/core/Log.h"
#include "platform/net/WebRequest.h"

#include <algorithm>
#include <cmath>

namespace Plat {

FakeWebResponder::~FakeWebResponder()
{
    for (Pending& p : pending) p.request->FinishSilently({0, WebRequest::AbortedText, {}});
}

void FakeWebResponder::Add(std::string_view url, FakeReply reply)
{
    replies.insert_or_assign(std::string(url), std::move(reply));
}

void FakeWebResponder::Remove(std::string_view url)
{
    if (auto it = replies.find(url); it != replies.end()) replies.erase(it);
}

void FakeWebResponder::Start(const std::shared_ptr<WebRequest>& request)
{
    if (!request || request->isDone()) return;
    // Recorded before the lookup, so URLs without a reply are listed too.
    requested.push_back(request->url());
    Pending p{request, {}, 0};
    if (auto it = replies.find(request->url()); it != replies.end()) {
        p.reply = it->second;
    } else {
        Log::Warning("FakeWebResponder: no reply for [" + request->url() + "]");
        p.reply.code = 0;
        p.reply.error = NoReplyText;
    }
    if (p.reply.hang) {
        // With a time-out of 1000 ms and frames of 0.25 s, 4 frames leave a countdown of 3, so the
        // fourth poll ends it. A frame length of 0 divides to infinity, which must not be cast to
        // long; the countdown is then 1000000000.
        const double frames = std::ceil(request->options().timeoutMs / 1000.0 / frameSeconds);
        p.framesLeft =
            std::isfinite(frames) && frames < 1e9 ? std::max(0L, static_cast<long>(frames) - 1) : 1000000000L;
    } else {
        p.framesLeft = std::max(0, p.reply.delayFrames);
    }
    pending.push_back(std::move(p));
}

void FakeWebResponder::Cancel(const WebRequest& request)
{
    std::erase_if(pending, [&](const Pending& p) { return p.request.get() == &request; });
}

void FakeWebResponder::Poll()
{
    std::vector<std::pair<std::shared_ptr<WebRequest>, WebRequest::Result>> finished;
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->framesLeft > 0) {
            --it->framesLeft;
            ++it;
            continue;
        }
        WebRequest::Result result;
        const FakeReply& r = it->reply;
        if (r.hang) {
            result.error = WebRequest::TimeoutText;
        } else if (!r.error.empty()) {
            result.error = r.error;
        } else if (r.body.size() > it->request->options().maxBytes) {
            result.error = WebRequest::TooLargeText(it->request->options().maxBytes);
        } else {
            result.responseCode = r.code;
            result.body = r.body;
        }
        finished.push_back({it->request, std::move(result)});
        it = pending.erase(it);
    }
    // Finished after the loop, since a callback may call Start, and growing pending would
    // invalidate the iterator.
    for (auto& [request, result] : finished) request->Finish(std::move(result));
}

}  // namespace Plat
