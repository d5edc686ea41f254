#pragma once
// Caelix::VR::VREngine: the engine of the stereo editions (VR and
// VRRingfall). It runs the edition in the stereo mode (the "cardboard"
// display draws both eyes, the head turns the view, gaze or the trigger
// acts) or the phone-held mode (one view turned by the look interaction).
//
// Set-up (InitEngine) runs seventeen steps; the core's own set-up is one of
// them, and when the core refuses (a second live engine, a missing clock,
// place or view) the stereo set-up stops there: the core has logged why and
// this engine logs "VREngine Init() stopped: the engine core did not start".
// A boot wait (at least 0.25 s and 10 frames) keeps the screen black with
// the loading label, then the mode choice opens.
//
// Each frame, in this fixed order: the mode switcher; the back key and the
// tap that ends the intro; whether the screens are transparent; the stereo
// input on or off; the look interaction on or off and its device
// orientation; the head rotation; the intro's frame and the core's frame
// step (only while the screens are transparent, or before the first step);
// the screen manager's frame.
//
// Every viewpoint change and every intro start passes through full black:
// 0.35 s down, the viewpoint's set-up, the wait for the content packages of
// the attached elements, 0.6 s up. The eye separation follows `eyesScale` in
// each view group's decimal exponent.
//
// The frame gate: while the engine runs it decides which frames are drawn
// (Plat::Redraw). The core's frame step runs, and the frame is drawn, only
// while something moves: the intro, a fade, a viewpoint on its way, walking,
// a change of the view's target (the head turning, a drag) or its pointer,
// and for ChangeWindowSeconds after the last one; a step the clock alone
// caused is drawn only when it moved something visibly. A still window is
// thus neither stepped nor drawn; the screens draw by themselves when they
// change. Main thread only.

#include "engine/Engine.h"
#include "engine/ViewMotion.h"
#include "engine/base/MDist.h"
#include "platform/core/Ref.h"
#include "vr/content/VRPoints.h"

#include <memory>
#include <string>
#include <string_view>

namespace Plat {
class FieldList;
}

namespace Caelix::VR {

namespace UI {
class VRUIControl;
}
class VROptions;
class VRInteract;
class VRIntro;
class VRRotation;
class VRModeSwitcher;

// The outside links of the edition: settings, each a web address that the
// preference "VRLink_" + its name ("VRLink_Homepage", "VRLink_SkyvaneVR_Store",
// "VRLink_SKV_Store", "VRLink_RingfallVR_Store", the _IOS ones) replaces;
// an empty one shows no link. Only https: addresses are opened, through the
// desktop's opener (Plat::Browser, xdg-open, no shell).
struct VRLinks {
    std::string homepage = "https://www.caelix.app/";
    std::string storeVR = "https://play.google.com/store/apps/details?id=app.caelix.vr";
    std::string storeVRIOS = "https://apps.apple.com/app/caelix-vr/id0000000001";
    std::string storePhone = "https://play.google.com/store/apps/details?id=app.caelix";
    std::string storePhoneIOS = "https://apps.apple.com/app/caelix/id0000000002";
    std::string storeRingfall;
    std::string storeRingfallIOS;
};

// A start without the mode choice (runs that nobody clicks through, such
// as offscreen frames): the mode, and the viewpoint shown instead of the
// intro (None: the intro, as a user's first start).
struct VRStartChoice {
    enum class Mode : int { Ask = 0, Stereo = 1, Phone = 2 };
    Mode mode = Mode::Ask;
    VRPoints::VRPointType point = VRPoints::VRPointType::None;
    // "stereo", "phone", "stereo:ISS", "phone:MoonApollo11" ...; false (and
    // the choice unchanged) for any other text.
    static bool Parse(std::string_view text, VRStartChoice& out);
};

class VREngine : public Caelix::Engine {
public:
    VREngine();
    ~VREngine() override;

    // ---- Fields, in declaration order ------------------------------------
    Plat::Ref<VRPoints> points;
    Plat::Ref<UI::VRUIControl> ui;
    Plat::Ref<VROptions> options;
    Plat::Ref<VRInteract> interact;
    Plat::Ref<VRIntro> intro;
    Plat::Ref<VRRotation> vrRotation;
    // The eye separation's scale as a distance (1 m at start).
    MDist eyesScale{1.0f, 0};
    bool engineStarted = false;
    bool engineFirstUpdateDone = false;
    bool helpNonVRFirstShowDone = false;
    bool introFirstStartDone = false;
    std::unique_ptr<VRModeSwitcher> vrSwitcher;
    bool useDeviceOrientationInNonVRMode = false;
    bool forceDeviceOrientationUnavailable = false;
    bool enableUpdateVREngineSpecials = true;
    // Whether the last InitEngine went through all its steps.
    bool initSucceeded = false;

    // The edition's links (a setting; see VRLinks).
    static VRLinks& Links();
    // The start choice (a setting; Ask by default).
    static VRStartChoice& StartChoice();

    // ---- Virtual operations ---------------------------------------------
    void InitEngine(bool start) override;
    void StartEngine() override;

    // ---- Modes and views --------------------------------------------------
    void SetScreenSelectMode();
    void StartModeVR();
    void StartModeVR_VRNotAvailable();
    void StartModeNonVR();
    void StartSceneView();
    void StartView_VRPoint(VRPoints::VRPointType type);
    void StartView_Intro();
    void StartView_AfterIntro();
    void SetScreenViewSelect();
    void SetScreenVRPointerMenu();
    void SetScreenAbout();
    void SetDeviceOrientationOnNonVRMode(bool value);
    void DisableDeviceOrientationOnNonVRModePopup();
    void DisableDeviceOrientationOnNonVRModeFromUI();
    void UpdateEyesSeparation();
    void RestartScene();
    // The eye scale in a group's decimal exponent, 0 below 0.0001.
    static float EyeScaleInSpace(const MDist& eyesScale, int groupSpace);

    // ---- Links --------------------------------------------------------------
    // Opens an https: address in the system browser; false when refused.
    static bool OpenURL(const std::string& address);
    void OpenStoreSkyvaneVR();
    void OpenStoreSkyvane();
    void OpenSkyvaneHomepage();
    static bool IsVRModeOculus() { return false; }

    // Seconds the gate stays open after the last change of the view.
    static constexpr float ChangeWindowSeconds = 1.5f;
    // Core frame steps run so far (the frame gate's count).
    long long coreSteps() const { return coreSteps_; }

    // Whether the intro's component is active and enabled.
    bool IntroRunning() const;
    // Whether the stereo display is on.
    static bool StereoOn();

    static void Describe(Plat::FieldList& fields);

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BootWait();
    void OpenSceneScreen();
    // Whether the core's frame step is due this frame; `clockOnly`: only
    // the clock moved.
    bool CheckFrameGate(bool& clockOnly);
    ViewMotion motion_;
    float changedFlagTime_ = -1.0f;
    long long coreSteps_ = 0;
    bool bootWaiting_ = false;
    float bootStartTime_ = -1.0f;
    long long bootStartFrame_ = -1;
    float restartAt_ = -1.0f;
};

}  // namespace Caelix::VR
