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
// view at start; without one the set-up stops ("SKV3UIControl Missing!")
// and the engine never starts. The 3D view (the double tap, the core step,
// the preset recognition, the hiding of the screens during a long flight)
// is stepped only in frames its current screen allows (a menu, the settings
// list or a popup hold it) and in the frame of the core set-up. The back key
// (Escape, and a close of the window, which the engine takes over from the
// host) runs the manager's back action in a frame that passes the gate; a
// back press opens the gate itself, so that it is never lost in a still
// window.
//
// Actions on targets: GetTargetSelPanelActionType and
// GetTargetDoubleClickActionType give the action of a selection-panel click
// and of a double tap on a target; ActionElementTarget performs one (select
// and open the explore menu, fly to the planet-orbit preset, switch to the
// object-on-orbit preset, look at, open the body dates); SearchActionFromUI
// goes to a target chosen in a list. The links open through OpenURL (only
// http, https and mailto addresses). Main thread only.

#include "app/shell/SKV3Options.h"
#include "engine/Engine.h"
#include "engine/ViewMotion.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Plat {
class FieldList;
}

namespace Caelix::UI {
class CanvasUtils;
}

namespace Caelix::SKV3 {

class ViewPresets;
class SKV3Options;
class SKV3IntroRole;
namespace UI {
class SKV3UIControl;
}

class SKV3Engine : public Engine {
public:
    static constexpr float ChangeWindowSeconds = 1.5f;

    enum class TargetActionType : int {
        None = 0,
        Info = 1,
        InfoAndVisit = 2,
        Center = 3,
        LookAt = 4,
        SetTime = 5,
        Visit = 6
    };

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
    // The scene a restart or a quality switch loads: the start-up scene,
    // which opens the main scene again.
    static constexpr const char* StartupSceneName = "EnginePreloader";
    // The interface canvas's utilities, whose scaler is refreshed in every
    // frame that passes the gate (until the screen manager holds them).
    Plat::Ref<Caelix::UI::CanvasUtils> canvasUtils;
    // The screen manager (set in the scene; may be missing: the view then
    // always updates).
    Plat::Ref<UI::SKV3UIControl> ui;
    // The intro (set in the scene; may be missing). While it runs the scene
    // is recomputed in every frame and the intro moves the view first.
    Plat::Ref<SKV3IntroRole> intro;

    void InitEngine(bool start) override;
    void StartEngine() override;
    bool ValidateDate(Plat::DateTime dt) override;

    // Opens the body-dates screen for a body without data at the current
    // date, when that screen has dates the body can show.
    virtual void ShowBodyDatesOnJDUnavailable(const Element::Target& target);

    // The action of a selection-panel click and of a double tap on a target.
    TargetActionType GetTargetSelPanelActionType(const Element::Target& target);
    TargetActionType GetTargetDoubleClickActionType(const Element::Target& target);
    // Performs `action` on the target (see the header).
    void ActionElementTarget(const Element::Target& target, TargetActionType action);
    // Goes to a target chosen in a list: the scene view first; a body without
    // data at the clock's date offers its dates instead.
    void SearchActionFromUI(const Element::TargetIncludingConstellation& target);
    void SearchActionFromUI(const Element::Target& target);

    // The application's quality level 0, 1 or 2 from the render level (0-1,
    // 2-3, 4-5), -1 for any other level.
    static int GetCurrentQuality();
    // Switches the render quality (2 -> level 5, 1 -> 2, else 0): when that
    // is a change, the snapshot is written, the loading popup shows and
    // after 1 s the level is set and the scene reloaded; when it is current,
    // a restart when restartScene.
    void CheckAvailableAndSetQuality(int quality, bool restartScene);
    // Sets the planet texture quality by hand (TextureQuality: automatic off,
    // the type set; 0 Max, 1 Mid, 2 Min).
    static void CheckAvailableAndSetTextureQuality(int type);

    // Opens `url` in the user's browser (http, https and mailto only;
    // others are logged and refused). False when refused or not started.
    static bool OpenURL(std::string_view url);
    // The fixed links' addresses (settings, set in the scene): the product
    // site's root (the homepage, "/account/register", "/download", "/lab"
    // below it), the mailing list's subscription form, the contact address,
    // the two app-store pages and the social page.
    std::string homepageUrl = "https://caelix.example.org";
    std::string newsletterUrl = "https://lists.example.org/subscribe?u=caelix&id=news";
    std::string contactEmail = "contact@caelix.example.org";
    std::string googlePlayUrl = "https://play.google.com/store/apps/details?id=org.example.caelix";
    std::string appStoreUrl = "https://apps.apple.com/app/id0000000000";
    std::string socialUrl = "https://social.example.org/caelix";
    bool OpenHomepage() const;
    bool OpenHomepageRegister() const;
    bool OpenHomepageDesktopDownload() const;
    bool OpenHomepageLab() const;
    bool OpenHomepageNewsletter() const;
    bool OpenContactEmail() const;
    bool OpenOnGooglePlay() const;
    bool OpenOnAppStore() const;
    bool OpenSocialPage() const;

    // Asks for the back action in this frame's gate (the window's close).
    void RequestBack() { backRequested_ = true; }

    // Starts the sound (AudioManager: load, then enable both players).
    void StartAudio();

    // The gate of this frame: reads (and resets) the change flags.
    bool CheckFrameGate();

    // Writes the restart snapshot and loads the start-up scene after
    // RestartDelaySeconds; the next engine restores the snapshot at start.
    // While a restart or a quality switch is under way, further requests
    // are dropped (one reload per request).
    void RestartScene();
    // A restart or a quality switch is waiting for its reload.
    bool reloadPending() const { return reloadPending_; }

    static void Describe(Plat::FieldList& fields);

    // The last gate passed for the clock's change alone.
    bool clockOnlyPass() const { return clockOnlyPass_; }
    // The frames in which the core stepped (for tests and the log).
    std::int64_t coreSteps() const { return coreSteps_; }

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Waits the restart's delay (real time), then loads the start-up scene
    // (the active scene where the content has none). A member: a free
    // coroutine here trips a code generation fault of the fuzz build's
    // compiler.
    Plat::Routine ReloadAfter(float seconds);
    Plat::Routine QualityAfter(float seconds, int level);
    void ReloadScene();
    // False (logged) while a reload is already under way.
    bool BeginReload();
    bool reloadPending_ = false;
    bool StepView();
    // The search's common part: the scene view, then false (and the dates
    // offered) for an empty target or one without data at the clock's date.
    bool SearchedTargetAvailable(const Element::Target& target);
    bool clockOnlyPass_ = false;
    bool backRequested_ = false;
    bool backThisFrame_ = false;
    std::int64_t coreSteps_ = 0;
    // The view as last drawn by a gated step.
    ViewMotion motion_;
};

}  // namespace Caelix::SKV3
