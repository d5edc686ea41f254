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
// The settings (SKV3Options, `options`) initialise with the engine: the
// defaults, then the user's saved slot ("SavedOptions") when there is one,
// then the settings text the program was started with; their per-frame pass
// runs before the gate, and a frame in which they changed passes it and
// reopens the 1.5 s window. At start a restart snapshot held from before a
// reload of the scene is restored. RestartScene writes that snapshot and
// reloads the scene in place after 1 s.
//
// Starting it loads the font package of the current language and builds the
// name search's list for the view. After each stepped frame the view
// presets recognise the view's preset.
//
// The gate also decides which frames are drawn: while the engine steps
// change-only, it holds the frame-drawing decision (Plat::Redraw) and asks
// for a drawn frame whenever its gate passes, except that a pass the clock
// alone opened is drawn only when the step moved something on screen by a
// visible amount (ViewMotion, against the last drawn step). So a still
// window with the clock at real time, which opens the gate about once per
// second, draws only as often as something visibly moves.
//
// The screen manager (`ui`) initialises with the engine and opens the scene
// view at start; the 3D view is stepped only in frames its current screen
// allows (a menu, the settings list or a popup hold it). Main thread only.

#include "app/SKV3Options.h"
#include "engine/Engine.h"
#include "engine/ViewMotion.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace Plat {
class FieldList;
}

namespace Caelix::UI {
class CanvasUtils;
}

namespace Caelix::SKV3 {

class ViewPresets;
class SKV3Options;
class SKV3Intro;
namespace UI {
class SKV3UIControl;
}

class SKV3Engine : public Engine {
public:
    static constexpr float ChangeWindowSeconds = 1.5f;

    // True: the frame step recomputes the scene only on change.
    bool autoUpdateOnlyOnChange = true;
    // Frame-clock time of the last view or settings change; -1 before.
    float changedFlagTime = -1.0f;
    // The view presets; each stepped frame recognises the preset of the view.
    Plat::Ref<ViewPresets> viewPresets;
    // The settings model (set in the scene; may be missing).
    Plat::Ref<SKV3Options> options;
    // Seconds between the snapshot and the reload of a restart.
    static constexpr float RestartDelaySeconds = 1.0f;
    // The interface canvas's utilities, whose scaler is refreshed in every
    // frame that passes the gate (until the screen manager holds them).
    Plat::Ref<Caelix::UI::CanvasUtils> canvasUtils;
    // The screen manager (set in the scene; may be missing: the view then
    // always updates).
    Plat::Ref<UI::SKV3UIControl> ui;
    // The intro (set in the scene; may be missing). While it runs the scene
    // is recomputed in every frame and the intro moves the view first.
    Plat::Ref<SKV3Intro> intro;

    void InitEngine(bool start) override;
    void StartEngine() override;
    bool ValidateDate(Plat::DateTime dt) override;

    // Opens the body-dates offer for a body without data at the current
    // date; the base does nothing (no screen manager yet).
    virtual void ShowBodyDatesOnJDUnavailable(const Element::Target& target);

    // Starts the sound (AudioManager: load, then enable both players).
    void StartAudio();

    // The gate of this frame: reads (and resets) the change flags.
    bool CheckFrameGate();

    // Writes the restart snapshot and reloads the active scene after
    // RestartDelaySeconds; the next engine restores the snapshot at start.
    void RestartScene();

    // The application's quality level from the platform's render level:
    // 0 for levels 0 and 1, 1 for 2 and 3, 2 for 4 and 5, -1 otherwise.
    int GetCurrentQuality() const;
    // Switches the rendering quality: the application level 2 is render
    // level 5, 1 is 2, anything else 0. A different level writes the
    // restart snapshot and, 1 s later, sets the level and reloads the scene
    // in place; the current level restarts only with `restartScene`.
    void CheckAvailableAndSetQuality(int quality, bool restartScene);
    // The planet maps' resolution by hand: texture quality's automatic
    // choice goes off and its type takes `type` (0 best .. 2 smallest).
    void CheckAvailableAndSetTextureQuality(int type);

    static void Describe(Plat::FieldList& fields);

    // The last gate passed for the clock's change alone.
    bool clockOnlyPass() const { return clockOnlyPass_; }

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Waits the restart's delay (real time), then reloads the active scene
    // by its own name. A member: a free coroutine here trips a code
    // generation fault of the fuzz build's compiler.
    // With `qualityLevel` 0..5 the render level is set just before.
    Plat::Routine ReloadAfter(float seconds, int qualityLevel = -1);
    bool clockOnlyPass_ = false;
    // The screen manager's history as the restart snapshot's section.
    struct UiHistory final : ScreenHistory {
        SKV3Engine* engine = nullptr;
        std::string SerializeString() const override;
        void DeserializeString(std::string_view text) override;
    } uiHistory_;
    // The view as last drawn by a gated step.
    ViewMotion motion_;
};

}  // namespace Caelix::SKV3
