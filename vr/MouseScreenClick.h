#pragma once
// Caelix::VR::MouseScreenClick: a click and double-click detector for the
// mouse or a touch. A press and release within 2 x max(dpi, 96) pixels of
// the press is a click (raised on the release); a second press within
// 0.5 s of that release and within the same distance is a double click
// (raised on the second press, which then makes no click of its own).
// Positions are screen pixels, times the frame clock's seconds. The first
// instance created is A. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

#include <functional>

namespace Caelix::VR {

class MouseScreenClick : public Plat::Behaviour {
public:
    static constexpr float DoubleClickSeconds = 0.5f;

    static MouseScreenClick* A() { return a_.get(); }

    bool mouseDown = false;
    Plat::Vector2 mouseDownChangePos;
    float mouseDownChangeTime = 0.0f;
    bool mouseClickPending = false;
    bool mouseDoubleClickPending = false;
    std::function<void()> onClick;
    std::function<void()> onDoubleClick;

protected:
    void Awake() override;
    void OnEnable() override { mouseDown = false; }
    void Update() override;

private:
    static inline Plat::Ref<MouseScreenClick> a_;
};

}  // namespace Caelix::VR
