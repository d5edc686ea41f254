/*
 * Keeps a single close handler together with the owner that set it: setting another replaces both,
 * OfferClose runs it and reports whether there was one, and Reset drops it along with a pending
 * quit request.
 */
#include "platform/core/Application.h"

#include <utility>

#ifndef CAELIX_VERSION
#define CAELIX_VERSION "0.0"
#endif

namespace Plat {

std::string_view Application::version() { return CAELIX_VERSION; }

void Application::SetCloseHandler(const void* owner, std::function<void()> handler)
{
    closeOwner_ = owner;
    closeHandler_ = std::move(handler);
}

void Application::ClearCloseHandler(const void* owner)
{
    // An owner whose handler has since been replaced must not remove the newer one.
    if (!owner || owner != closeOwner_) return;
    closeOwner_ = nullptr;
    closeHandler_ = nullptr;
}

bool Application::OfferClose()
{
    if (!closeHandler_) return false;
    // A copy: the handler may replace itself.
    const std::function<void()> handler = closeHandler_;
    handler();
    return true;
}

void Application::Reset()
{
    quitRequested_ = false;
    closeOwner_ = nullptr;
    closeHandler_ = nullptr;
}

}  // namespace Plat
