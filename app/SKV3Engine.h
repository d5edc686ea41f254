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
// The gate also decides which frames are drawn: while the engine steps
// change-only, it holds the frame-drawing decision (Plat::Redraw) and asks
// for a drawn frame whenever its gate passes, except that a pass the clock
// alone opened is drawn only when the step moved something on screen by a
// visible amount (ViewMotion, against the last drawn step). So a still
// window with the clock at real time, which opens the gate about once per
// second, draws only as often as something visibly moves.
//
// The screens, intro, presets and settings of the application attach to this
// engine; until they exist the view may always update and nothing else is
// stepped. Main thread only.

#include "engine/Engine.h"
#include "engine/ViewMotion.h"

namespace Plat {
class FieldList;
}

namespace Caelix::SKV3 {

class SKV3Engine : public Engine {
public:
    static constexpr float ChangeWindowSeconds = 1.5f;

    // True: the frame step recomputes the scene only on change.
    bool autoUpdateOnlyOnChange = true;
    // Frame-clock time of the last view or settings change; -1 before.
    float changedFlagTime = -1.0f;

    void InitEngine(bool start) override;
    void StartEngine() override;
    bool ValidateDate(Plat::DateTime dt) override;

    // Opens the body-dates offer for a body without data at the current
    // date; the base does nothing (no screen manager yet).
    virtual void ShowBodyDatesOnJDUnavailable(const Element::Target& target);

    // The gate of this frame: reads (and resets) the change flags.
    bool CheckFrameGate();

    static void Describe(Plat::FieldList& fields);

    // The last gate passed for the clock's change alone.
    bool clockOnlyPass() const { return clockOnlyPass_; }

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool clockOnlyPass_ = false;
    // The view as last drawn by a gated step.
    ViewMotion motion_;
};

}  // namespace Caelix::SKV3
