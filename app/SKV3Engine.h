#pragma once
// Caelix::SKV3::SKV3Engine: the application's engine over the engine core.
// Each frame it decides whether the scene must be recomputed before it steps
// the core: always when change-only updating is off; otherwise when the view
// reports a change (target, pointer, buttons, touches, wheel), the clock
// moved by more than a second, or for 1.5 s after the last view change. A
// clock change alone does not reopen the 1.5 s window. A playing clock is
// stepped before the gate is read, so that its own change can open it. As the clock's
// validator it refuses a date at which the focused or selected body (or one
// above it) has no data, and offers that body's dates.
//
// The screens, intro, presets and settings of the application attach to this
// engine; until they exist the view may always update and nothing else is
// stepped. Main thread only.

#include "engine/Engine.h"
#include "platform/core/Ref.h"

namespace Plat {
class FieldList;
}

namespace Caelix::UI {
class CanvasUtils;
}

namespace Caelix::SKV3 {

class SKV3Engine : public Engine {
public:
    static constexpr float ChangeWindowSeconds = 1.5f;

    // True: the frame step recomputes the scene only on change.
    bool autoUpdateOnlyOnChange = true;
    // Frame-clock time of the last view or settings change; -1 before.
    float changedFlagTime = -1.0f;
    // The interface canvas's utilities, whose scaler is refreshed in every
    // frame that passes the gate (until the screen manager holds them).
    Plat::Ref<UI::CanvasUtils> canvasUtils;

    void InitEngine(bool start) override;
    void StartEngine() override;
    bool ValidateDate(Plat::DateTime dt) override;

    // Opens the body-dates offer for a body without data at the current
    // date; the base does nothing (no screen manager yet).
    virtual void ShowBodyDatesOnJDUnavailable(const Element::Target& target);

    // The gate of this frame: reads (and resets) the change flags.
    bool CheckFrameGate();

    static void Describe(Plat::FieldList& fields);

protected:
    void Update() override;
};

}  // namespace Caelix::SKV3
