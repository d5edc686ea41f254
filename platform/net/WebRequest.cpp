#include "platform/net/WebRequest.h"

#include "platform/net/WebBackend.h"
#include "platform/net/WebClient.h"

#include <algorithm>

namespace Plat {

namespace {

WebRequestOptions Sanitized(WebRequestOptions o)
{
    if (o.timeoutMs <= 0) o.timeoutMs = WebRequestOptions::DefaultTimeoutMs;
    if (o.connectTimeoutMs <= 0 || o.connectTimeoutMs > o.timeoutMs) o.connectTimeoutMs = o.timeoutMs;
    if (o.maxBytes == 0) o.maxBytes = WebRequestOptions::DefaultMaxBytes;
    return o;
}

}  // namespace

WebRequest::WebRequest(std::string_view url, WebRequestOptions options, std::weak_ptr<WebBackend> backend)
    : url_(url), options_(Sanitized(options)), backend_(std::move(backend))
{
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string_view url, WebRequestOptions options)
{
    std::shared_ptr<WebBackend> backend = WebClient::Backend();
    auto request = std::make_shared<WebRequest>(url, options, backend);
    backend->Start(request);
    return request;
}

void WebRequest::SetOnDone(std::function<void(WebRequest&)> callback)
{
    if (done_) {
        if (callback) callback(*this);
        return;
    }
    onDone_ = std::move(callback);
}

void WebRequest::Abort()
{
    if (done_) return;
    FinishSilently({0, AbortedText, {}});
    if (std::shared_ptr<WebBackend> backend = backend_.lock()) backend->Cancel(*this);
}

std::string WebRequest::HttpErrorText(long code) { return "HTTP " + std::to_string(code); }

std::string WebRequest::TooLargeText(std::size_t maxBytes)
{
    return "Response larger than " + std::to_string(maxBytes) + " bytes";
}

void WebRequest::Store(Result result)
{
    if (result.error.empty() && result.responseCode >= 400) result.error = HttpErrorText(result.responseCode);
    result_ = std::move(result);
    done_ = true;
}

void WebRequest::Finish(Result result)
{
    if (done_) return;
    Store(std::move(result));
    // Taken out first: the callback runs once even if it polls again.
    std::function<void(WebRequest&)> callback = std::move(onDone_);
    onDone_ = nullptr;
    if (callback) callback(*this);
}

void WebRequest::FinishSilently(Result result)
{
    if (done_) return;
    Store(std::move(result));
    onDone_ = nullptr;
}

}  // namespace Plat

namespace Plat {

void WebRequest::SetReceived(std::size_t received, std::size_t expected)
{
    if (done_) return;
    bytesReceived_ = received;
    if (expected > 0)
        progress_ = received >= expected ? 1.0f : static_cast<float>(received) / static_cast<float>(expected);
}

}  // namespace Plat
