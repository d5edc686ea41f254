#pragma once

#include <cstddef>
#include <memory>

namespace Plat {

class WebRequest;

// Carries out web requests for the web client: the libcurl backend in the
// app, a fake responder in tests. Main thread only.
class WebBackend {
public:
    virtual ~WebBackend() = default;

    // Takes the request over; it finishes in a later Poll (never inside Start).
    virtual void Start(const std::shared_ptr<WebRequest>& request) = 0;
    // Drops the request's transfer, if it still runs (the request is done already).
    virtual void Cancel(const WebRequest& request) = 0;
    // Advances every transfer without blocking and finishes those that ended.
    virtual void Poll() = 0;
    // Requests started and not yet finished.
    virtual std::size_t ActiveCount() const = 0;
};

}  // namespace Plat
