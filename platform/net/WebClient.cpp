#include "platform/net/WebClient.h"

#include "platform/net/CurlBackend.h"

namespace Plat {

namespace {

std::shared_ptr<WebBackend>& Current()
{
    static std::shared_ptr<WebBackend> backend;
    return backend;
}

}  // namespace

std::shared_ptr<WebBackend> WebClient::Backend()
{
    std::shared_ptr<WebBackend>& backend = Current();
    if (!backend) backend = std::make_shared<CurlBackend>();
    return backend;
}

void WebClient::SetBackend(std::shared_ptr<WebBackend> backend) { Current() = std::move(backend); }

void WebClient::Poll()
{
    // Held during the poll: a done callback may replace the backend.
    if (std::shared_ptr<WebBackend> backend = Current()) backend->Poll();
}

std::size_t WebClient::ActiveCount()
{
    const std::shared_ptr<WebBackend>& backend = Current();
    return backend ? backend->ActiveCount() : 0;
}

}  // namespace Plat
