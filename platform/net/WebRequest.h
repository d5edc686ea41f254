#pragma once

#include "platform/core/AsyncOperation.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Plat {

class WebBackend;

// Limits of one request. Every request has a time-out; values of 0 or less
// (or NaN-like garbage from settings) are replaced by the defaults.
struct WebRequestOptions {
    static constexpr int DefaultTimeoutMs = 10000;
    static constexpr std::size_t DefaultMaxBytes = std::size_t{64} << 20;

    int timeoutMs = DefaultTimeoutMs;         // whole transfer, milliseconds
    int connectTimeoutMs = DefaultTimeoutMs;  // connection set-up, at most timeoutMs
    std::size_t maxBytes = DefaultMaxBytes;   // body size cap; larger bodies fail
    bool followRedirects = true;              // https never redirects to http
};

// One asynchronous GET of a text or binary body over http or https.
//
// Made by Get(), which hands it to the web client's backend at once; the
// transfer advances only inside WebClient::Poll(), called once per frame on
// the main thread, and the result is set there. TLS peers are always
// verified. A request is done when it succeeded, failed or was aborted:
//   - success: HTTP status 200-399, error() empty, text() the body;
//   - HTTP failure: the status (e.g. 404), error() "HTTP 404", text() the
//     body the server sent;
//   - transport failure: responseCode() 0 and error() saying why, e.g.
//     "Request timeout" or "Response larger than N bytes".
// A routine awaits it (`co_await request` on the shared pointer); others
// poll isDone() or set a done callback.
class WebRequest : public AsyncOperation {
public:
    struct Result {
        long responseCode = 0;
        std::string error;
        std::string body;
    };

    // Starts a GET of url on the current backend (see WebClient).
    static std::shared_ptr<WebRequest> Get(std::string_view url, WebRequestOptions options = {});

    const std::string& url() const { return url_; }
    const WebRequestOptions& options() const { return options_; }

    bool isDone() const override { return done_; }
    // Share of the body received, 0 to 1 (0 while the size is unknown).
    float progress() const override { return done_ ? 1.0f : progress_; }
    std::size_t bytesReceived() const { return bytesReceived_; }
    // Done without error.
    bool succeeded() const { return done_ && result_.error.empty(); }
    long responseCode() const { return result_.responseCode; }
    // Empty while running and on success.
    const std::string& error() const { return result_.error; }
    // The body as text (bytes as received, no decoding).
    const std::string& text() const { return result_.body; }
    // The body as bytes.
    std::span<const std::uint8_t> data() const
    {
        return {reinterpret_cast<const std::uint8_t*>(result_.body.data()), result_.body.size()};
    }
    // Moves the body out (for large downloads); text() is empty afterwards.
    std::string TakeBody() { return std::move(result_.body); }

    // Called once on the main thread, inside WebClient::Poll, when the
    // request is done. Set on a request that is already done, it runs at once.
    void SetOnDone(std::function<void(WebRequest&)> callback);

    // Stops the transfer; the request is done with error "Aborted" and its
    // done callback is not called. Nothing when already done.
    void Abort();

    // Error texts shared by every backend.
    static std::string HttpErrorText(long code);
    static std::string TooLargeText(std::size_t maxBytes);
    static constexpr const char* TimeoutText = "Request timeout";
    static constexpr const char* AbortedText = "Aborted";

    // For backends: sets the result, marks the request done and runs the
    // done callback. An HTTP status of 400 or more without an error text gets
    // HttpErrorText. Ignored when already done.
    void Finish(Result result);
    // For backends: bytes received so far and the announced size (0: unknown).
    void SetReceived(std::size_t received, std::size_t expected);
    // For backends: marks the request done without running the callback.
    void FinishSilently(Result result);

    WebRequest(std::string_view url, WebRequestOptions options, std::weak_ptr<WebBackend> backend);

private:
    void Store(Result result);

    std::string url_;
    WebRequestOptions options_;
    std::weak_ptr<WebBackend> backend_;
    Result result_;
    bool done_ = false;
    float progress_ = 0.0f;
    std::size_t bytesReceived_ = 0;
    std::function<void(WebRequest&)> onDone_;
};

}  // namespace Plat
