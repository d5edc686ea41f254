#pragma once

#include "platform/net/WebBackend.h"

#include <cstddef>
#include <memory>

namespace Plat {

// The process's web backend and its per-frame poll. The frame loop calls
// Poll() once per frame on the main thread; requests advance and their done
// callbacks run only there. The default backend is libcurl's multi interface,
// made on first use; the test host installs a FakeWebResponder instead.
struct WebClient {
    static void Poll();
    static std::shared_ptr<WebBackend> Backend();
    // Replaces the backend; null restores the default. When the old backend
    // is released, its requests still running end with "Aborted" (no callbacks).
    static void SetBackend(std::shared_ptr<WebBackend> backend);
    static std::size_t ActiveCount();
};

}  // namespace Plat
