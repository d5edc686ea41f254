#pragma once
// The stereo edition's screens on its world-space canvas (the popup lives
// in VRUIScreen_Popup.h): the mode choice, the input choice, the three help
// screens, the phone-held controls, the headset's pointer menu, the
// viewpoint screen with its live space-station texts, the about screen with
// its two edition panels, and the intro and loading labels. Their actions
// are the stereo engine's (VREngine) and the screen manager's.
//
// Every button is a VRUIButton: on a world-space canvas the platform's ray
// casts find nothing, so the button under the pointer is found here
// (PointerButton): the ray from the canvas camera through the eye centre
// with the stereo display on, through the mouse otherwise, against the
// buttons' rectangles in the canvas plane. Build(...) makes a screen's
// panel, texts and buttons in code. The viewpoint screen's station texts
// are remade only when a shown tenth changes. Main thread only.

#include "platform/canvas/Canvas.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "engine/base/MSpace.h"
#include "vr/content/VRPoint.h"
#include "vr/content/VRPoints.h"
#include "vr/ui/VRUIScreen.h"

#include <array>
#include <string>
#include <vector>

namespace Plat {
class Camera;
class RectTransform;
class SceneObject;
class TextComponent;
}  // namespace Plat

namespace Caelix {
class CalcTle;
class CaelixBundleExternal;
}  // namespace Caelix

namespace Caelix::ViewAddons {
class ViewInteractFirstPerson;
}

namespace Caelix::VR {
class VREngine;
class VRPoint;
}  // namespace Caelix::VR

namespace Caelix::VR::UI::Screens::Components::ViewSelect {

// On a viewpoint button: whether the viewpoint can be used, decided once
// when the button starts: usable when every package it needs is available
// (none needed: usable). The not-loaded content shows exactly when it is
// not, the available content when it is, and the button on the same object
// is enabled exactly when it is.
class BtnViewSelect : public Plat::Behaviour {
public:
    std::vector<Plat::Ref<CaelixBundleExternal>> isAvailableWithBundles;
    std::vector<Plat::Ref<Plat::SceneObject>> contentAvailable;
    std::vector<Plat::Ref<Plat::SceneObject>> contentNotLoaded;
    // Decides (at start; a test or a scene may call it earlier).
    void Decide();
    bool usable() const { return usable_; }

protected:
    void Start() override { Decide(); }

private:
    bool usable_ = true;
};

}  // namespace Caelix::VR::UI::Screens::Components::ViewSelect

namespace Caelix::VR::UI {

class VRUIButton;

// What the screens build with, and the pointer's button finder.
class VRScreenKit {
public:
    // A panel (the screen's background) under `parent`, centred at (x, y)
    // canvas units, of that size.
    static Plat::SceneObject* Panel(Plat::SceneObject* parent, const char* name, float x, float y, float w, float h);
    static Plat::TextComponent* Text(Plat::SceneObject* parent, const char* name, const std::string& text, float x,
                                     float y, float w, float h, float size);
    static VRUIButton* Button(Plat::SceneObject* parent, const char* name, const std::string& label, float x, float y,
                              float w = 360.0f, float h = 70.0f);
    // The enabled, active button under the ray from `camera` (eye centre
    // with the stereo display on, else the mouse); null when none.
    static VRUIButton* PointerButton(const Plat::Camera* camera);
    // Whether that ray meets the rectangle (of an active object); the
    // distance along the ray in `distance`.
    static bool PointerOver(const Plat::Camera* camera, const Plat::RectTransform* rect, float* distance = nullptr);
    // The buttons made by Button (dead ones are skipped).
    static std::vector<Plat::Ref<VRUIButton>>& Buttons();

    // The ray cast of a world-space canvas under that ray: every active
    // graphic that is a ray-cast target, under no canvas group that stops
    // ray casts, whose rectangle the ray meets in front of the eye; nearest
    // first, with the distance along the ray. `hits` is cleared first; no
    // allocation once its capacity suffices. Returns the hit count.
    static int RaycastWorldCanvas(const Plat::Camera* camera, const Plat::Canvas* canvas,
                                  std::vector<Plat::CanvasHit>& hits);
    // Whether that ray cast hits `root` or one of its children (an open
    // menu that keeps the gaze).
    static bool PointerHitsUnder(const Plat::Camera* camera, const Plat::Canvas* canvas, const Plat::SceneObject* root);
};

}  // namespace Caelix::VR::UI

namespace Caelix::VR::UI::Screens {

// The base of the screens that call the engine.
class VRUIScreenEngine : public VRUIScreen {
public:
    VREngine* engine = nullptr;
};

class VRUIScreen_SelectMode : public VRUIScreenEngine {
public:
    VRUIButton* buttonVRMode = nullptr;
    VRUIButton* buttonNonVRMode = nullptr;
    VRUIButton* buttonAboutApp = nullptr;
    Plat::TextComponent* imageLogo = nullptr;
    void Init(VRUIControl& manager) override;
};

class VRUIScreen_ChooseVRInteractMode : public VRUIScreenEngine {
public:
    VRUIButton* buttonVRInteractClick = nullptr;
    VRUIButton* buttonVRInteractGaze = nullptr;
    void Init(VRUIControl& manager) override;
};

// The click and gaze help: one layout, two texts.
class VRUIScreen_HelpVR : public VRUIScreenEngine {
public:
    bool gaze = false;
    VRUIButton* buttonClose = nullptr;
    void Init(VRUIControl& manager) override;
};
class VRUIScreen_HelpVRClick : public VRUIScreen_HelpVR {};
class VRUIScreen_HelpVRGaze : public VRUIScreen_HelpVR {
public:
    VRUIScreen_HelpVRGaze() { gaze = true; }
};

class VRUIScreen_HelpNonVR : public VRUIScreenEngine {
public:
    VRUIButton* buttonClose = nullptr;
    void Init(VRUIControl& manager) override;
    void ActionClose() override;
};

class VRUIScreen_ControlsNonVR : public VRUIScreenEngine {
public:
    VRUIButton* buttonOrientationManual = nullptr;
    VRUIButton* buttonOrientationAuto = nullptr;
    VRUIButton* buttonSwitchView = nullptr;
    VRUIButton* buttonMove = nullptr;
    VRUIButton* buttonLogo = nullptr;
    VRUIButton* buttonBack = nullptr;
    void Init(VRUIControl& manager) override;
    void ActionMove();

protected:
    void LateUpdate() override;
};

class VRUIScreen_VRPointerMenu : public VRUIScreenEngine {
public:
    VRUIButton* buttonMoveForward = nullptr;
    VRUIButton* buttonMoveBackward = nullptr;
    VRUIButton* buttonOpenViewSelectMenu = nullptr;
    Plat::TextComponent* iconMoveForward = nullptr;
    Plat::TextComponent* iconMoveBackward = nullptr;
    void Init(VRUIControl& manager) override;
    void ActionMoveForward();
    void ActionMoveBackward();

protected:
    void LateUpdate() override;
};

class VRUIScreen_ViewSelect : public VRUIScreenEngine {
public:
    VRUIButton* buttonApollo11 = nullptr;
    VRUIButton* buttonCuriosityRover = nullptr;
    VRUIButton* buttonISS = nullptr;
    VRUIButton* buttonSolarSystem = nullptr;
    VRUIButton* buttonNightSky = nullptr;
    VRUIButton* buttonIntro = nullptr;
    std::array<VRUIButton*, 6> buttons{};
    Plat::TextComponent* fieldISS1 = nullptr;
    Plat::TextComponent* fieldISS2 = nullptr;
    CalcTle* calcISS = nullptr;
    VRPoints::VRPointType selType = VRPoints::VRPointType::None;
    // The second product's orbit viewpoints (its edition shows them in
    // place of the station, the landing sites and the night sky).
    VRUIButton* buttonRingfallEarth = nullptr;
    VRUIButton* buttonRingfallMoon = nullptr;
    VRUIButton* buttonRingfallMars = nullptr;
    // The viewpoint presets whose titles the buttons show (ISS, Curiosity,
    // Apollo 11, solar system, night sky; set in the scene, may be null).
    std::array<Plat::Ref<VRPoint>, 5> presets;
    // The optional packages each viewpoint needs (ISS, Curiosity, Apollo 11,
    // solar system, night sky; set in the scene before Init): each button
    // gets a BtnViewSelect with them.
    std::array<std::vector<CaelixBundleExternal*>, 5> bundlesNeeded;
    void Init(VRUIControl& manager) override;
    void UpdateButtonsSel();
    void UpdateButtonTexts();

protected:
    void LateUpdate() override;

private:
    MSpace issScratch_;
    long long shownKey_[3] = {0, 0, 0};
    bool shownValid_ = false;
};

// One edition's panel of the about screen: the three links and the store
// badges (the edition's own store link shown only when it has one).
class VRUIScreen_About_Panel : public Plat::Behaviour {
public:
    VRUIButton* buttonRateUs = nullptr;
    VRUIButton* buttonSKVOnStores = nullptr;
    VRUIButton* buttonSkyvaneHomepage = nullptr;
    VRUIButton* buttonRestart = nullptr;
    Plat::SceneObject* contentLink = nullptr;
    Plat::SceneObject* contentGetItOnGooglePlay = nullptr;
    Plat::SceneObject* contentGetItOnAppleStore = nullptr;
    VREngine* engine = nullptr;
    // Whether this is the second product's panel.
    bool ringfall = false;
    void Init(VRUIControl& manager);
};
class VRUIScreen_About_SkyvaneVR : public VRUIScreen_About_Panel {};
class VRUIScreen_About_RingfallVR : public VRUIScreen_About_Panel {};

class VRUIScreen_About : public VRUIScreenEngine {
public:
    VRUIScreen_About_SkyvaneVR* contentSkyvaneVR = nullptr;
    VRUIScreen_About_RingfallVR* contentRingfallVR = nullptr;
    void Init(VRUIControl& manager) override;
};

class VRUIScreen_IntroLabel : public VRUIScreenEngine {
public:
    float timeOpen = 0.0f;
    Plat::TextComponent* fieldTapScreenToStart = nullptr;
    Plat::TextComponent* fieldClickVRButtonToStart = nullptr;
    static constexpr float CloseAfterSeconds = 4.0f;
    void Init(VRUIControl& manager) override;
    void TweenOpen() override;

protected:
    void LateUpdate() override;
};

class VRUIScreen_LoadingLabel : public VRUIScreenEngine {
public:
    void Init(VRUIControl& manager) override;
};

}  // namespace Caelix::VR::UI::Screens
