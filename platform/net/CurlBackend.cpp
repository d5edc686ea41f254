/*
 * Runs web requests on one libcurl multi handle without blocking. Start places a request either in
 * transfers, with its own easy handle, or in refused; Poll drives the transfers and finishes the
 * requests that ended, refused ones included. Cancel drops a request from both lists without
 * finishing it, and the destructor finishes what is left silently. Each Transfer owns the body
 * being collected and the error buffer, which libcurl reaches through raw pointers, so its easy
 * handle must be gone before it is destroyed.
 */
#include "platform/net/CurlBackend.h"

#include "platform/core/Log.h"
#include "platform/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

namespace Plat {

namespace {

// Only text is folded to lower case, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Printable, bounded copy of a URL for log lines.
std::string ForLog(std::string_view url)
{
    std::string out(url.substr(0, 300));
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return out;
}

CURLM* Multi(void* p) { return static_cast<CURLM*>(p); }

}  // namespace

// Its address must not change while the easy handle exists, as libcurl keeps pointers to it and to
// errorBuffer; holding it by unique_ptr lets the vector grow.
struct CurlBackend::Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    static size_t Write(char* data, size_t size, size_t count, void* user)
    {
        auto* self = static_cast<Transfer*>(user);
        const size_t n = size * count;
        // body never grows past maxBytes, so the subtraction cannot wrap, whereas adding n to the
        // size could overflow. With a cap of 100 and 90 bytes held, a chunk of 11 exceeds the 10
        // left and is refused whole.
        if (n > self->maxBytes - self->body.size()) {
            self->tooLarge = true;
            return 0;  // aborts the transfer with CURLE_WRITE_ERROR
        }
        self->body.append(data, n);
        curl_off_t expected = -1;
        if (curl_easy_getinfo(self->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected) != CURLE_OK) expected = -1;
        self->request->SetReceived(self->body.size(), expected > 0 ? static_cast<std::size_t>(expected) : 0);
        return n;
    }
};

CurlBackend::CurlBackend()
{
    // libcurl's global set-up runs once per process; later backends reuse its outcome, and after a
    // failure multi stays null.
    static std::once_flag once;
    static bool globalOk = false;
    std::call_once(once, [] { globalOk = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    if (globalOk) multi = curl_multi_init();
    if (!multi) Log::Error("Web requests unavailable: libcurl did not initialise");
}

CurlBackend::~CurlBackend()
{
    for (auto& transfer : transfers) {
        transfer->request->FinishSilently({0, WebRequest::AbortedText, {}});
        curl_multi_remove_handle(Multi(multi), transfer->easy);
        curl_easy_cleanup(transfer->easy);
    }
    transfers.clear();
    for (auto& request : refused) request->FinishSilently({0, WebRequest::AbortedText, {}});
    if (multi) curl_multi_cleanup(Multi(multi));
}

void CurlBackend::Start(const std::shared_ptr<WebRequest>& request)
{
    if (!request || request->isDone()) return;
    const std::string& url = request->url();
    const bool https = StartsWithNoCase(url, "https://");
    if (!https && !StartsWithNoCase(url, "http://")) {
        Log::Error("Web request refused, only http and https are allowed [" + ForLog(url) + "]");
        refused.push_back(request);
        return;
    }
    // c_str() ends at the first NUL, so such a URL would be fetched as a shorter one than was
    // asked for.
    if (url.find('\0') != std::string::npos || !multi) {
        refused.push_back(request);
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->maxBytes = request->options().maxBytes;
    transfer->easy = curl_easy_init();
    if (!transfer->easy) {
        refused.push_back(request);
        return;
    }
    CURL* e = transfer->easy;
    const WebRequestOptions& o = request->options();
    // The chain stops at the first failure, so a request never runs with one of these settings,
    // such as the certificate checks, missing.
    bool ok = curl_easy_setopt(e, CURLOPT_URL, url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, o.followRedirects ? 1L : 0L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(o.timeoutMs)) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(o.connectTimeoutMs)) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    // Ends a transfer whose announced length is over the cap; Transfer::Write catches bodies with
    // no announced length.
    ok = ok && curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBytes)) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "") == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_USERAGENT, "Caelix") == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_WRITEDATA, transfer.get()) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_ERRORBUFFER, transfer->errorBuffer) == CURLE_OK;
    ok = ok && curl_multi_add_handle(Multi(multi), e) == CURLM_OK;
    if (!ok) {
        Log::Error("Web request could not be set up [" + ForLog(url) + "]");
        // Adding to the multi handle is the last link of the chain, so on failure the handle was
        // never added and freeing it is enough.
        curl_easy_cleanup(e);
        refused.push_back(request);
        return;
    }
    transfers.push_back(std::move(transfer));
}

void CurlBackend::Remove(Transfer& transfer)
{
    curl_multi_remove_handle(Multi(multi), transfer.easy);
    curl_easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
}

void CurlBackend::Cancel(const WebRequest& request)
{
    auto it =
        std::find_if(transfers.begin(), transfers.end(), [&](const auto& t) { return t->request.get() == &request; });
    if (it != transfers.end()) {
        Remove(**it);
        transfers.erase(it);
    }
    std::erase_if(refused, [&](const auto& r) { return r.get() == &request; });
}

void CurlBackend::Poll()
{
    // Collected first, finished after: done callbacks may start or cancel requests.
    std::vector<std::pair<std::shared_ptr<WebRequest>, WebRequest::Result>> finished;
    for (auto& request : refused) finished.push_back({request, {0, "Unsupported or invalid URL", {}}});
    // Emptied before callbacks run, so a request refused during one waits for the next Poll.
    refused.clear();

    if (multi && !transfers.empty()) {
        int running = 0;
        curl_multi_perform(Multi(multi), &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(Multi(multi), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(transfers.begin(), transfers.end(),
                                   [&](const auto& t) { return t->easy == msg->easy_handle; });
            if (it == transfers.end()) continue;
            Transfer& t = **it;
            // Read before Remove, as taking the easy handle out of the multi handle invalidates
            // msg.
            const CURLcode code = msg->data.result;
            WebRequest::Result result;
            long status = 0;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            if (code == CURLE_OK) {
                // An HTTP error such as 404 is a completed transfer for libcurl and keeps its
                // status and body.
                result.responseCode = status;
            } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
                // Write's refusal comes back as a general write error, so the flag is checked
                // ahead of the generic message.
                result.error = WebRequest::TooLargeText(t.maxBytes);
            } else if (code == CURLE_OPERATION_TIMEDOUT) {
                result.error = WebRequest::TimeoutText;
            } else {
                result.error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
            }
            if (!result.error.empty()) t.body.clear();
            result.body = std::move(t.body);
            finished.push_back({t.request, std::move(result)});
            Remove(t);
            transfers.erase(it);
        }
    }
    // The list shares ownership, so a request outlives its callbacks even if its caller lets go of
    // it.
    for (auto& [request, result] : finished) request->Finish(std::move(result));
}

// Refused requests count until the next Poll finishes them.
std::size_t CurlBackend::ActiveCount() const { return transfers.size() + refused.size(); }

}  // namespace Plat
