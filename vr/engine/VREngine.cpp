/*
 * Carries a session from set-up through the mode choice and the intro to a viewpoint, and runs the
 * frame work in between. InitEngine wires the screens' callbacks to the mode methods and starts
 * the boot wait; Update then advances everything once a frame. Changes that take time are written
 * as callbacks: a method asks for a fade, a display switch or the intro's end and hands over the
 * call that continues, often to itself. The state shared by these steps is the pair pointType and
 * pointTypePending in VRPoints: a request sets the pending one, the callback at black moves it
 * over, and Update keeps input off in between.
 */
#include "vr/engine/VREngine.h"

#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "engine/ViewGroup.h"
#include "platform/core/FieldList.h"
#include "engine/base/Date.h"
#include "platform/core/Log.h"
#include "platform/core/Redraw.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/sensors/Accelerometer.h"
#include "platform/sensors/Gyroscope.h"
#include "platform/services/Browser.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/xr/XRDisplay.h"
#include "startup/CameraDeviceOrientation.h"
#include "startup/base/ProjectSwitcher.h"
#include "startup/content/TextureQuality.h"
#include "view_addons/overlays/LensFlares.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/interact/ViewInteractFirstPerson.h"
#include "view_addons/interact/ViewInteractLook.h"
#include "vr/VRInteract.h"
#include "vr/VRModeSwitcher.h"
#include "vr/VROptions.h"
#include "vr/VRRotation.h"
#include "vr/content/VRIntro.h"
#include "vr/ui/VRUIBlackScreen.h"
#include "vr/ui/VRUIButton.h"
#include "vr/ui/VRUIControl.h"
#include "vr/ui/VRUIScreen.h"
#include "vr/ui/VRUITempVRStatus.h"

#include <cmath>
#include <utility>

namespace Caelix::VR {

using Type = VRPoints::VRPointType;
using Look = ViewAddons::ViewInteractLook;

namespace {

// Both waits must be over before the mode choice opens. At 20 frames per second 0.25 s is over
// after 5 frames, but the tenth comes at 0.5 s; at 60 the ten frames take about 0.17 s and the
// time decides.
constexpr float kBootWaitSeconds = 0.25f;
constexpr long long kBootWaitFrames = 10;
constexpr float kRestartWaitSeconds = 1.0f;
constexpr const char* kStartScene = "EnginePreloader";

// Null passes through: no view gives no add-ons, and no add-ons give no walker, so callers test
// just the last result.
ViewAddons::ViewAddonsList* Addons(View* v) { return v ? ViewAddons::ViewAddonsList::ForView(v) : nullptr; }

ViewAddons::ViewInteractFirstPerson* Walker(View* v)
{
    ViewAddons::ViewAddonsList* l = Addons(v);
    return l ? l->firstPerson() : nullptr;
}

// One of the two sensors is enough.
bool DeviceHasOrientation() { return Plat::Gyroscope::Main().supported() || Plat::Accelerometer::Main().supported(); }

}  // namespace

// Both are defined here and not in the header because vrSwitcher is a unique_ptr to a type that
// the header only declares; destroying it needs the complete type.
VREngine::VREngine() = default;
VREngine::~VREngine() = default;

// The preferences are read once, at the first call. A preference changed later has no effect in
// the same run, while a change made through the returned reference stays.
VRLinks& VREngine::Links()
{
    // The built-in addresses, each replaced by its preference when set.
    static VRLinks links = [] {
        VRLinks l;
        const std::pair<const char*, std::string*> keys[] = {{"VRLink_Homepage", &l.homepage},
                                                             {"VRLink_SkyvaneVR_Store", &l.storeVR},
                                                             {"VRLink_SkyvaneVR_IOS", &l.storeVRIOS},
                                                             {"VRLink_SKV_Store", &l.storePhone},
                                                             {"VRLink_SKV_IOS", &l.storePhoneIOS},
                                                             {"VRLink_RingfallVR_Store", &l.storeRingfall},
                                                             {"VRLink_RingfallVR_IOS", &l.storeRingfallIOS}};
        // The current value doubles as the default, so a missing preference keeps the built-in
        // address. The pointers in keys lead into the local l and are not used after this loop.
        for (const auto& [key, value] : keys) *value = Plat::PlayerPrefs::GetString(key, *value);
        return l;
    }();
    return links;
}

// One choice for the whole process. The mode is read when the boot wait ends, so it has to be set
// before then; the point is read again by StartSceneView whenever no viewpoint is in force.
VRStartChoice& VREngine::StartChoice()
{
    static VRStartChoice choice;
    return choice;
}

// Splits at the first colon and matches the mode, then the viewpoint's name. "phone:MoonApollo11"
// gives the mode "phone" and a name that matches at i = 6. Everything is collected in a local
// copy, which is how a refused text leaves `out` untouched.
bool VRStartChoice::Parse(std::string_view text, VRStartChoice& out)
{
    VRStartChoice c;
    // Without a colon this is npos, and substr(0, npos) below yields the whole text as the mode.
    const std::size_t colon = text.find(':');
    const std::string_view mode = text.substr(0, colon);
    if (mode == "stereo") {
        c.mode = Mode::Stereo;
    } else if (mode == "phone") {
        c.mode = Mode::Phone;
    } else {
        return false;
    }
    if (colon != std::string_view::npos) {
        const std::string_view name = text.substr(colon + 1);
        bool found = false;
        // The range is that of VRPointType without None; a new viewpoint needs the upper bound
        // raised, or its name will be refused.
        for (int i = 1; i <= 8; ++i) {
            const auto t = static_cast<VRPoints::VRPointType>(i);
            if (name == VRPoints::Name(t)) {
                c.point = t;
                found = true;
            }
        }
        if (!found) return false;
    }
    out = c;
    return true;
}

bool VREngine::StereoOn() { return Plat::XRDisplay::enabled(); }

// Still true while the intro is fading out, so callers that must not act during its end test
// IsStopping() as well.
bool VREngine::IntroRunning() const
{
    const VRIntro* i = intro.get();
    return i && i->running && i->isActiveAndEnabled();
}

// ---- Set-up ----------------------------------------------------------------------------

void VREngine::InitEngine(bool start)
{
    (void)start;  // the stereo engine always starts
    // Set again only at the end of the steps, so each early return below leaves it false. Those
    // returns also come before StartEngine, and Update does nothing until engineStarted is set.
    initSucceeded = false;
    // 1. The devices the display layer offers.
    std::string devices;
    for (const std::string& d : Plat::XRDisplay::supportedDevices()) {
        if (!devices.empty()) devices += "|";
        devices += d;
    }
    Plat::Log::Info("___VREngine Init() : XRSupportedDevices[" + devices + "]");
    // 2. A rotation-only viewer.
    if (Plat::XRDisplay::enabled()) Plat::XRDisplay::positionalTracking(false);
    // 3. The component references.
    const char* missing = !points       ? "VRPoints Missing!"
                          : !ui         ? "VRUIControl Missing!"
                          : !options    ? "VROptions Missing!"
                          : !interact   ? "VRInteract Missing!"
                          : !intro      ? "VRIntro Missing!"
                          : !vrRotation ? "VRRotation Missing!"
                                        : nullptr;
    // The steps below use these six references without further null tests, hence the return here.
    // Just the first missing one is logged, in the order of the chain above.
    if (missing) {
        Plat::Log::Error(missing);
        return;
    }
    // 4. The desktop keeps its cursor (the phone-held mode clicks with it);
    // the window never dims by itself.
    // 5. The finest textures.
    if (TextureQuality* q = TextureQuality::Instance()) {
        // Automatic choice is turned off before the type is set, and the update comes last so that
        // it applies both settings.
        q->Init();
        q->auto_.v(false);
        q->type.v(TextureQuality::Type::Max);
        q->UpdateTypeAndResolution();
    }
    // 6. The screens.
    UI::VRUIControl* u = ui.get();
    u->onSelectMode = [this] { SetScreenSelectMode(); };
    u->onSceneView = [this] { StartSceneView(); };
    u->Init();
    // 7. Black, with the loading label.
    if (UI::VRUIBlackScreen* black = u->uiBlackScreen.get()) {
        black->ClearTween();
        black->SetBlack();
    }
    u->SetLabel(u->loadingLabel.get());
    if (UI::Screens::VRUIScreen* l = u->loadingLabel.get()) l->TweenFinish();
    // 8. The mode switcher, and the status panel with its two switches.
    vrSwitcher = std::make_unique<VRModeSwitcher>();
    // The switcher is created first because the panel's Init takes it by reference.
    if (UI::VRUITempVRStatus* status = u->tempVRStatus.get()) {
        status->Init(*vrSwitcher);
        status->onForceDeviceOrientationUnavailable = [this] {
            forceDeviceOrientationUnavailable = true;
            SetDeviceOrientationOnNonVRMode(false);
        };
    }
    // 9. The engine core. Going on after its refusal would run a second
    // engine over the first one's scene: the core has logged why.
    Engine::InitEngine(false);
    // Being the live instance is the sign that the core accepted this engine.
    if (Engine::Instance() != this) {
        Plat::Log::Error("VREngine Init() stopped: the engine core did not start");
        return;
    }
    // 10. The VR baseline.
    options->Init();
    // 11. The stereo input waits for a viewpoint.
    interact->enabled(false);
    // The input gets its callbacks here but stays disabled until step 5 of Update finds a
    // viewpoint in force or a gaze intro. The callbacks capture this, so the engine has to outlive
    // their use.
    interact->openViewSelect = [this] { SetScreenViewSelect(); };
    interact->openPointerMenu = [this] { SetScreenVRPointerMenu(); };
    interact->introRunning = [this] { return IntroRunning(); };
    interact->introStopping = [this] { return intro && intro->IsStopping(); };
    interact->viewpointPending = [this] { return points && points->pointTypePending != Type::None; };
    // 12. The intro, off until it starts.
    intro->Init(*this);
    intro->sceneObject().SetActive(false);
    // 13. No picking of elements, no zoom.
    View* v = view.get();
    if (PointerEvents* pe = v->pointerEvents.get()) pe->enablePointerElements = false;
    ViewAddons::ViewAddonsList* list = Addons(v);
    Look* look = list ? list->interactLook.get() : nullptr;
    if (look) look->enablePointerEventsZoom = false;
    // 14. The eye separation per view group.
    v->onUpdateView_GroupsReady.Add([this] { UpdateEyesSeparation(); });
    // 15. The device orientation of the phone-held mode.
    if (look) {
        // The add-on holds the orientation source under a more general type; one of another kind
        // is left alone.
        if (auto* o = dynamic_cast<CameraDeviceOrientation*>(look->cameraDeviceOrientation.get())) o->Init();
        look->cameraDeviceOrientationDisablePopup.Add([this] { DisableDeviceOrientationOnNonVRModePopup(); });
    }
    // 16.
    useDeviceOrientationInNonVRMode = DeviceHasOrientation();
    // 17.
    initSucceeded = true;
    // Update runs the core from now on, also behind the black screen: bootWaiting_ keeps the frame
    // gate open until BootWait ends.
    StartEngine();
    bootWaiting_ = true;
    bootStartTime_ = Plat::Time::time();
    bootStartFrame_ = Plat::Time::frameCount();
}

void VREngine::StartEngine()
{
    Engine::StartEngine();
    engineStarted = true;
}

// Called at the end of every full Update and acts once: the flag is cleared before the screens
// open, so later calls return at the first test.
void VREngine::BootWait()
{
    if (!bootWaiting_) return;
    if (Plat::Time::time() - bootStartTime_ < kBootWaitSeconds) return;
    if (Plat::Time::frameCount() - bootStartFrame_ < kBootWaitFrames) return;
    bootWaiting_ = false;
    // The mode choice is opened even when a start choice exists; the start mode below then
    // replaces it.
    SetScreenSelectMode();
    const VRStartChoice& choice = StartChoice();
    // Marking the intro as done makes StartSceneView go straight to the chosen viewpoint.
    if (choice.point != Type::None) introFirstStartDone = true;
    if (choice.mode == VRStartChoice::Mode::Stereo) {
        Plat::Log::Info("___VREngine start choice: stereo");
        StartModeVR();
    } else if (choice.mode == VRStartChoice::Mode::Phone) {
        Plat::Log::Info("___VREngine start choice: phone-held");
        StartModeNonVR();
    }
}

// ---- Frame -----------------------------------------------------------------------------------

void VREngine::Update()
{
    // 1.
    if (!engineStarted || !isActiveAndEnabled()) return;
    // With the switch off the core steps in every frame, and everything below is skipped: the
    // gate, the boot wait, a due restart and the screens.
    if (!enableUpdateVREngineSpecials) {
        Engine::Update();
        return;
    }
    // A negative restartAt_ means that no restart is waiting. It is reset before the load so that
    // the load is asked for once, and the rest of this frame is dropped.
    if (restartAt_ >= 0.0f && Plat::Time::time() >= restartAt_) {
        restartAt_ = -1.0f;
        Plat::SceneManager::LoadScene(kStartScene);
        return;
    }
    UI::VRUIControl* u = ui.get();
    View* v = view.get();
    VRIntro* in = intro.get();
    VRPoints* p = points.get();
    // Taken before the switcher's frame, which may change the display. The back key uses this
    // value; the later steps ask StereoOn() again.
    const bool stereo = StereoOn();
    // 2.
    if (vrSwitcher) vrSwitcher->Frame();
    // 3.
    if (Plat::Input::GetKeyDown(Plat::KeyCode::Escape)) {
        // From the stereo mode or the intro the back key leads to the mode choice; in the
        // phone-held mode the screen manager decides what lies behind the current screen.
        if (stereo || IntroRunning()) {
            if (stereo && u && u->uiBlackScreen) u->uiBlackScreen->SetBlack();
            SetScreenSelectMode();
        } else if (u) {
            u->SetScreenBack();
        }
    } else if (IntroRunning() && !in->IsStopping() &&
               ((v && v->pointerEvents && v->pointerEvents->down && v->pointerEvents->downChange) ||
                Plat::Input::GetKeyDown(Plat::KeyCode::Space))) {
        // A running intro implies that `in` is not null. The IsStopping test above keeps a second
        // tap from asking for the end again.
        if (u && u->introLabel) u->introLabel->TweenClose();
        in->SetStopTween([this] { StartView_AfterIntro(); });
    }
    // 4.
    const bool transparent = !u || u->IsTransparent();
    // Asked again because the back key above may just have ended the intro.
    const bool introRunning = IntroRunning();
    // False from the request until black. Going from ISS to Nightsky, pointType stays ISS while
    // Nightsky is pending, and the input is off until the callback at black clears the pending
    // one.
    const bool pointSet = p && p->pointType != Type::None && p->pointTypePending == Type::None;
    // 5.
    if (VRInteract* i = interact.get()) {
        // Two cases: a viewpoint in force without the intro, or a gaze user during the intro, who
        // has no tap and needs the input to end it. The second case ends as soon as the intro is
        // stopping.
        const bool on = (StereoOn() && !introRunning && pointSet) ||
                        (StereoOn() && UI::VRUIButton::interactType == UI::VRUIButton::InteractType::Gaze &&
                         introRunning && in && !in->IsStopping());
        if (i->enabled() != on) i->enabled(on);
        if (on) i->Frame();
    }
    // 6, 7.
    ViewAddons::ViewAddonsList* list = Addons(v);
    if (Look* look = list ? list->interactLook.get() : nullptr) {
        // The counterpart of the stereo input: the look interaction works in the phone-held mode
        // alone, and not under an opaque screen, during the intro or on the way to a viewpoint.
        const bool active = transparent && !StereoOn() && !introRunning && pointSet;
        if (look->sceneObject().activeSelf() != active) look->sceneObject().SetActive(active);
        if (look->isActiveAndEnabled()) {
            using R = Look::CameraDeviceOrientationRotationType;
            // Chosen by the viewpoint in force, not the pending one, so the way of turning changes
            // at black and not in view of the user.
            look->cameraDeviceOrientationRotationType = (StereoOn() || !useDeviceOrientationInNonVRMode) ? R::None
                                                        : p && p->pointType == Type::Nightsky
                                                            ? R::OverrideLookRotations
                                                            : R::AppendLookRotationXOverrideYZ;
            look->enablePointerEvents = true;
        }
    }
    // 8.
    if (VRRotation* r = vrRotation.get()) {
        using M = VRRotation::RotationMode;
        // Opaque screens and the intro take precedence over the viewpoint, so the head does not
        // turn the view then. Frame still runs with None.
        r->rotationMode = (!transparent || introRunning)        ? M::None
                          : p && p->pointType == Type::Nightsky ? M::OverrideWithCompass
                                                                : M::Override;
        if (v) r->Frame(v->target().rotation);
    }
    // 9.
    bool clockOnly = false;
    // Asked in every frame, also under an opaque screen, because the call renews the redraw claim
    // and clears the changed flags. It comes after steps 6 to 8, so a change they make to the
    // view's target opens the gate in the same frame.
    const bool due = CheckFrameGate(clockOnly);
    if ((transparent || !engineFirstUpdateDone) && due) {
        // The intro goes first so that what it sets is in place when the core steps.
        if (introRunning && in) in->Frame();
        Engine::Update();
        ++coreSteps_;
        engineFirstUpdateDone = true;
        // The capture is taken on drawn frames only. A slow drift caused by the clock is thus
        // measured against the last drawn picture and adds up over undrawn steps until it counts
        // as a movement.
        if (!clockOnly || !v || motion_.Moved(*v)) {
            Plat::Redraw::Request();
            if (v) motion_.Capture(*v);
        }
    }
    // 10.
    if (u) u->Frame();
    // A fade needs drawing of its own: the core step above may be held back while the black screen
    // is still changing.
    if (u && u->uiBlackScreen && u->uiBlackScreen->tween != UI::VRUIBlackScreen::Tween::None) Plat::Redraw::Request();
    BootWait();
}

// Decides in two stages: start-up and the intro open the gate outright; otherwise movement,
// changed flags and the time window are weighed. It has side effects (claim, clock step, flags
// reset), so call it once a frame.
bool VREngine::CheckFrameGate(bool& clockOnly)
{
    clockOnly = false;
    // The live engine decides which frames are drawn.
    if (Engine::Instance() == this) {
        Plat::Redraw::Claim(this);
    } else {
        Plat::Redraw::Release(this);
    }
    // These frames are due whatever moved, and clockOnly stays false so that they are also drawn.
    // The changed flags are left as they are.
    if (!engineFirstUpdateDone || bootWaiting_ || IntroRunning()) return true;
    View* v = view.get();
    Date* d = date.get();
    const VRPoints* p = points.get();
    // A viewpoint on its way, a fade: the scene changes under the black.
    bool moving = p && p->pointTypePending != VRPoints::VRPointType::None;
    if (const UI::VRUIControl* u = ui.get(); u && u->uiBlackScreen)
        moving = moving || u->uiBlackScreen->tween != UI::VRUIBlackScreen::Tween::None;
    // Walking moves the view inside the core step: it runs while the walker
    // is under way or heading somewhere.
    if (ViewAddons::ViewInteractFirstPerson* fp = Walker(v); fp && fp->isActiveAndEnabled())
        moving = moving || fp->moveSpeedPercent != 0.0f || fp->moveSpeedPercentTo != 0.0f;
    // The clock moves only in a stepped frame: step it here (the core's own
    // call is then free), so that a playing clock opens the gate.
    if (d && d->playType != Date::PlayType::Pause) d->Frame();
    // Both flags are read into variables of their own. Joined in one || expression, a changed view
    // would skip the second call and the date's flag would stay set for the next frame.
    const bool viewChanged = v && v->GetAndResetChanged();
    const bool dateChanged = d && d->GetAndResetChanged();
    const float now = Plat::Time::time();
    // A changed date does not renew the window. If it did, a playing clock would hold it open, and
    // clockOnly could not become true.
    if (viewChanged || moving) changedFlagTime_ = now;
    // The start value -1 means no change so far. After a change at 10.0 s the window is open up
    // to, but not including, 11.5 s.
    const bool inWindow =
        changedFlagTime_ >= 0.0f && std::isfinite(changedFlagTime_) && now < changedFlagTime_ + ChangeWindowSeconds;
    clockOnly = dateChanged && !viewChanged && !moving && !inWindow;
    return moving || viewChanged || dateChanged || inWindow;
}

void VREngine::OnDisable()
{
    // A disabled engine returns from Update before the gate, so the gate could not give the claim
    // back.
    Plat::Redraw::Release(this);
    Engine::OnDisable();
}

void VREngine::OnDestroy()
{
    Plat::Redraw::Release(this);
    Engine::OnDestroy();
}

// ---- Modes -------------------------------------------------------------------------------------

void VREngine::SetScreenSelectMode()
{
    // The walker is stopped before the null test on the screens, so it halts even without a screen
    // manager.
    if (ViewAddons::ViewInteractFirstPerson* fp = Walker(view.get())) fp->MoveStop(true);
    UI::VRUIControl* u = ui.get();
    if (!u) return;
    u->ClearScreenAndLabel();
    UI::VRUIBlackScreen* black = u->uiBlackScreen.get();
    if (StereoOn()) {
        if (black) black->SetBlack();
        // In stereo the work takes two calls: the callback enters this method again, and with the
        // display off that call opens the screen.
        if (vrSwitcher) vrSwitcher->SetVRDisabled([this] { SetScreenSelectMode(); });
        return;
    }
    if (IntroRunning()) {
        if (black) black->SetBlack();
        // The intro is cut off instead of faded out. introFirstStartDone stays set, so the next
        // start of a mode skips it and goes to a viewpoint.
        intro->UnsetActiveAndStop();
        intro->sceneObject().SetActive(false);
        if (points) points->ClearPoint(Type::SolarSystem);
    } else if (black) {
        black->TweenToBlack(nullptr);
    }
    u->SetScreen(u->screenSelectMode.get());
}

// Runs twice when the display is off: the first call asks the switcher, and its success callback
// comes back here and takes the StereoOn() branch. A failure shows the popup, which leads back to
// the mode choice.
void VREngine::StartModeVR()
{
    UI::VRUIControl* u = ui.get();
    if (!u) return;
    u->SetLabel(u->loadingLabel.get());
    if (StereoOn()) {
        u->ClearScreenAndLabelImmediate();
        if (u->uiBlackScreen) u->uiBlackScreen->SetBlack();
        StartSceneView();
        return;
    }
    if (vrSwitcher) vrSwitcher->SetVREnabled([this] { StartModeVR(); }, [this] { StartModeVR_VRNotAvailable(); });
}

void VREngine::StartModeVR_VRNotAvailable()
{
    if (UI::VRUIControl* u = ui.get()) u->SetPopupVRModeNotAvailable([this] { SetScreenSelectMode(); });
}

// The mirror of StartModeVR, without a failure callback.
void VREngine::StartModeNonVR()
{
    UI::VRUIControl* u = ui.get();
    if (!u) return;
    u->SetLabel(u->loadingLabel.get());
    if (!StereoOn()) {
        StartSceneView();
    } else if (vrSwitcher) {
        vrSwitcher->SetVRDisabled([this] { StartModeNonVR(); });
    }
}

// The screen that belongs to a visible viewpoint: none in stereo, the help at the first time in
// the phone-held mode, the controls after that. The flag lives in this engine, so a new one shows
// the help again.
void VREngine::OpenSceneScreen()
{
    UI::VRUIControl* u = ui.get();
    if (!u) return;
    if (StereoOn()) {
        u->ClearScreenAndLabel();
    } else if (!helpNonVRFirstShowDone) {
        helpNonVRFirstShowDone = true;
        u->SetScreen(u->screenHelpNonVR.get());
    } else {
        u->SetScreen(u->screenControlsNonVR.get());
    }
}

void VREngine::StartSceneView()
{
    // The Ringfall edition has no intro here. The flag is set before the intro starts, so an intro
    // that is broken off counts as shown.
    if (ProjectSwitcher::CurrentProject() != ProjectSwitcher::Project::VRRingfall && !introFirstStartDone) {
        introFirstStartDone = true;
        StartView_Intro();
        return;
    }
    OpenSceneScreen();
    if (UI::VRUIControl* u = ui.get(); u && u->uiBlackScreen) u->uiBlackScreen->TweenToTrans(nullptr, nullptr);
    // With a viewpoint already in force, the fade above just uncovers it again, for instance after
    // a popup closes. Otherwise a viewpoint is started, and SolarSystem is the fallback.
    if (points && points->pointType == Type::None) {
        const Type chosen = StartChoice().point;
        StartView_VRPoint(chosen != Type::None && points->pointTypePending == Type::None ? chosen : Type::SolarSystem);
    }
}

void VREngine::StartView_VRPoint(Type type)
{
    UI::VRUIControl* u = ui.get();
    if (!u || !points) return;
    u->ClearScreen();
    if (IntroRunning()) {
        // During the intro the wish is only noted. StartView_AfterIntro picks it up when the intro
        // has ended and calls this method again.
        points->pointTypePending = type;
        intro->SetStopTween([this] { StartView_AfterIntro(); });
        return;
    }
    u->ClearScreenAndLabel();
    points->pointTypePending = type;
    u->SetLabel(u->loadingLabel.get());
    Plat::Log::Info(std::string("___VREngine viewpoint [") + VRPoints::Name(type) + "]");
    if (UI::VRUIBlackScreen* black = u->uiBlackScreen.get()) {
        black->TweenToBlack([this] {
            VRPoints* p = points.get();
            UI::VRUIControl* ui2 = ui.get();
            if (!p || !ui2) return;
            // The pending type is read at black, not captured when the fade began. It is cleared
            // here, which lets Update turn the input on again.
            p->pointType = p->pointTypePending;
            p->pointTypePending = Type::None;
            p->SetPointParams(p->pointType);
            if (Look* look = Addons(view.get()) ? Addons(view.get())->interactLook.get() : nullptr) look->Stop();
            if (UI::VRUIBlackScreen* b = ui2->uiBlackScreen.get()) {
                // The second callback holds the picture black until the attached elements'
                // packages are ready; without a view it reports false.
                b->TweenToBlackAndBackToTrans([this] { OpenSceneScreen(); },
                                              [this] { return view && view->CheckElementBundlesReady(); }, nullptr);
            }
        });
    }
}

// A viewpoint chosen during the intro wins; without one the tour goes on to SolarSystem. Choosing
// MoonApollo11 in the menu while the intro runs therefore ends at the Moon.
void VREngine::StartView_AfterIntro()
{
    const Type pending =
        points && points->pointTypePending != Type::None ? points->pointTypePending : Type::SolarSystem;
    StartView_VRPoint(pending);
}

void VREngine::StartView_Intro()
{
    UI::VRUIControl* u = ui.get();
    if (!u || !intro) return;
    u->ClearScreen();
    if (IntroRunning()) {
        // A second request does not stack intros: the running one is asked to end, and the
        // callback starts over from the top.
        intro->SetStopTween([this] { StartView_Intro(); });
        return;
    }
    u->ClearScreenAndLabel();
    auto begin = [this] {
        UI::VRUIControl* ui2 = ui.get();
        if (points) {
            // No viewpoint in force and one pending: this keeps pointSet in Update false for as
            // long as the intro runs.
            points->pointType = Type::None;
            points->pointTypePending = Type::SolarSystem;
        }
        intro->SetActiveAndBegin();
        Plat::Log::Info("___VREngine intro");
        if (ui2) {
            ui2->SetLabel(ui2->introLabel.get());
            // The intro label is taken away again for gaze users.
            if (StereoOn() && UI::VRUIButton::interactType == UI::VRUIButton::InteractType::Gaze) ui2->ClearLabel();
        }
    };
    if (UI::VRUIBlackScreen* black = u->uiBlackScreen.get()) {
        black->TweenToBlack(begin);
    } else {
        begin();
    }
}

void VREngine::SetScreenViewSelect()
{
    if (ViewAddons::ViewInteractFirstPerson* fp = Walker(view.get())) fp->MoveStop(false);
    if (UI::VRUIControl* u = ui.get())
        u->SetScreen(StereoOn() ? u->screenViewSelectVR.get() : u->screenViewSelect.get());
}

void VREngine::SetScreenVRPointerMenu()
{
    // The pointer menu belongs to the stereo mode; the call has no effect in the phone-held one.
    if (!StereoOn()) return;
    if (UI::VRUIControl* u = ui.get()) u->SetScreen(u->screenVRPointerMenu.get());
}

void VREngine::SetScreenAbout()
{
    if (ViewAddons::ViewInteractFirstPerson* fp = Walker(view.get())) fp->MoveStop(true);
    if (UI::VRUIControl* u = ui.get()) u->SetScreen(u->screenAbout.get());
}

// ---- Device orientation -----------------------------------------------------------------------

void VREngine::SetDeviceOrientationOnNonVRMode(bool value)
{
    if (value == useDeviceOrientationInNonVRMode) return;
    useDeviceOrientationInNonVRMode = value;
    // The status panel's switch, when it was turned off again.
    if (const UI::VRUITempVRStatus* status = ui ? ui->tempVRStatus.get() : nullptr)
        forceDeviceOrientationUnavailable = status->forceDeviceOrientationUnavailable;
    const bool available = DeviceHasOrientation() && !forceDeviceOrientationUnavailable;
    if (value && !available) {
        useDeviceOrientationInNonVRMode = false;
        // The notice is for the phone-held mode; in stereo the setting falls back silently.
        if (!StereoOn() && ui) ui->SetDeviceOrientationNotAvailable([this] { StartSceneView(); });
    }
}

void VREngine::DisableDeviceOrientationOnNonVRModePopup()
{
    if (ui) ui->SetPopupDisableDeviceOrientation([this] { DisableDeviceOrientationOnNonVRModeFromUI(); });
}

void VREngine::DisableDeviceOrientationOnNonVRModeFromUI()
{
    // Update reads the setting in its next frame, so the scene comes back with the look
    // interaction turning the view by itself.
    SetDeviceOrientationOnNonVRMode(false);
    StartSceneView();
}

// ---- Eye separation -------------------------------------------------------------------------------

float VREngine::EyeScaleInSpace(const MDist& scale, int groupSpace)
{
    // Divides by ten for each step between the two exponents. With 1 m, a scale of 1.0 in exponent
    // 0, a group of exponent 3 gets 0.001, and one of exponent 5 would get 0.00001, which is below
    // the limit and becomes 0. Equal exponents leave the value as it is.
    float s = scale.size();
    if (groupSpace != scale.space() && std::fabs(s) > 1e-30f)
        s = static_cast<float>(s / std::pow(10.0, groupSpace - scale.space()));
    return s < 0.0001f ? 0.0f : s;
}

void VREngine::UpdateEyesSeparation()
{
    // Hooked to the view's groups-ready event in InitEngine, so a changed eyesScale reaches the
    // groups when that event next fires.
    if (!StereoOn()) return;
    View* v = view.get();
    if (!v) return;
    for (ViewGroup* g : v->groups) {
        if (g) g->SetVRScale(EyeScaleInSpace(eyesScale, g->space));
    }
    // The flares take the distance itself, with its exponent, and not a number scaled to a group.
    if (ViewAddons::ViewAddonsList* l = Addons(v)) {
        if (auto* flares = dynamic_cast<ViewAddons::LensFlares::LensFlaresAddon*>(l->lensFlares.get()))
            flares->eyesScale = eyesScale;
    }
}

// ---- Restart and links ------------------------------------------------------------------------------

void VREngine::RestartScene()
{
    if (UI::VRUIControl* u = ui.get()) u->SetLabel(u->loadingLabel.get());
    // Update does the load once this time is reached. Another call before then moves it a full
    // second later.
    restartAt_ = Plat::Time::time() + kRestartWaitSeconds;
}

bool VREngine::OpenURL(const std::string& address)
{
    // rfind with position 0 looks at the start alone, so it works as a prefix test. It is
    // case-sensitive, and an empty address is refused and logged like the others.
    if (address.rfind("https:", 0) != 0) {
        Plat::Log::Error("VREngine: refused link [" + address + "]: only https: addresses open");
        return false;
    }
    return Plat::Browser::Open(address);
}

void VREngine::OpenStoreSkyvaneVR() { OpenURL(Links().storeVR); }
void VREngine::OpenStoreSkyvane() { OpenURL(Links().storePhone); }
void VREngine::OpenSkyvaneHomepage() { OpenURL(Links().homepage); }

void VREngine::Describe(Plat::FieldList& f)
{
    // The core's fields come first, then the six component references that InitEngine requires.
    // The run-time state, such as the flags and eyesScale, is not listed.
    Engine::Describe(f);
    f.Add("points", &VREngine::points);
    f.Add("ui", &VREngine::ui);
    f.Add("options", &VREngine::options);
    f.Add("interact", &VREngine::interact);
    f.Add("intro", &VREngine::intro);
    f.Add("vrRotation", &VREngine::vrRotation);
}

}  // namespace Caelix::VR
