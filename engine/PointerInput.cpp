#include "engine/PointerInput.h"

#include "platform/input/Input.h"

#include <algorithm>

namespace Caelix {

PointerInput::Source& PointerInput::source()
{
    static Source current = nullptr;
    return current;
}

void PointerInput::Read(PointerInput& out)
{
    out.mouseHeld = false;
    out.mouseDownThisFrame = false;
    out.wheel = Plat::Vector2::zero;
    out.touchCount = 0;
    if (Source s = source()) {
        s(out);
    } else {
        out.mousePosition = Plat::Input::mousePosition();
        // A press released within the same frame is held for this frame and
        // let go in the next, so that a quick click is still a click.
        out.mouseHeld = Plat::Input::GetMouseButton(0) || Plat::Input::GetMouseButtonDown(0);
        out.mouseDownThisFrame = Plat::Input::GetMouseButtonDown(0);
        out.wheel = Plat::Input::mouseScrollDelta();
        const auto touches = Plat::Input::touches();
        const std::size_t n = std::min<std::size_t>(touches.size(), kMaxTouches);
        for (std::size_t i = 0; i < n; ++i) out.touches[i] = touches[i];
        out.touchCount = static_cast<int>(n);
    }
    if (out.touchCount < 0) out.touchCount = 0;
    if (out.touchCount > kMaxTouches) out.touchCount = kMaxTouches;
}

}  // namespace Caelix
