#pragma once
// Caelix::VR::UI::VRUIControl: the stereo edition's screens on one
// world-space canvas in front of the eye camera: which of the eleven screens
// is open and which was open before (for going back), which of the two
// labels (loading, intro) shows, the dimming background behind them, the
// full-screen black fade and the canvas's turn towards the head.
//
// Opening a screen closes the labels; opening a label closes the screen.
// The popup, the interaction-mode screen and the three help screens are
// never returned to. Going back (SetScreenBack) follows the table of each
// screen; its calls into the stereo engine go through onSelectMode (the
// mode choice) and onSceneView (back to the scene). Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace Plat {
class Camera;
class FieldList;
class Transform;
}  // namespace Plat

namespace Caelix::VR::UI {

namespace Screens {
class VRUIScreen;
class VRUIScreen_Popup;
enum class PopupType : int;
}  // namespace Screens

class VRUIBackground;
class VRUIBlackScreen;
class VRPointerGraphics;
class VRUITempVRStatus;

class VRUIControl : public Plat::Behaviour {
public:
    using Action = std::function<void()>;
    using Screen = Screens::VRUIScreen;

    // ---- Fields, in declaration order ------------------------------------
    Plat::Ref<VRUIBlackScreen> uiBlackScreen;
    // The world-space canvas and the eye camera it stands in front of.
    Plat::Ref<Plat::Transform> worldSpaceCanvas;
    Plat::Ref<Plat::Camera> canvasCamera;
    // The gaze dot and ring, shown with the two menus of the headset, and
    // the holder they are kept under: the last child of the canvas (drawn
    // over every screen), moved each frame to where the eye camera's gaze
    // meets the canvas.
    Plat::Ref<VRPointerGraphics> pointerGraphics;
    Plat::Ref<Plat::Transform> pointerGraphicsHolder_MoveWithCamera;
    Plat::Ref<VRUIBackground> uiBackground;
    Plat::Ref<Screen> screenSelectMode;
    Plat::Ref<Screen> screenChooseVRInteractMode;
    Plat::Ref<Screen> screenAbout;
    Plat::Ref<Screen> screenHelpVRClick;
    Plat::Ref<Screen> screenHelpVRGaze;
    Plat::Ref<Screen> screenHelpNonVR;
    Plat::Ref<Screen> screenControlsNonVR;
    Plat::Ref<Screen> screenViewSelect;
    Plat::Ref<Screen> screenViewSelectVR;
    Plat::Ref<Screens::VRUIScreen_Popup> screenPopup;
    Plat::Ref<Screen> screenVRPointerMenu;
    Plat::Ref<Screen> screen;
    Plat::Ref<Screen> screenPrev;
    std::vector<Screen*> screensList;
    Plat::Ref<Screen> loadingLabel;
    Plat::Ref<Screen> introLabel;
    std::vector<Screen*> labelsList;
    // The status panel of the display and sensors, with its two switches
    // that make the stereo display or the device orientation unavailable
    // (a hidden panel for trying those paths on a machine that has both).
    Plat::Ref<VRUITempVRStatus> tempVRStatus;
    // The canvas scale found at set-up (the world-space canvas's own);
    // halved while the stereo display is on, where each eye has half the
    // width.
    float originalUIScale = 0.0f;
    // The canvas's distance from its camera (0: as the scene placed it).
    // With the stereo display on, where the canvas is half its size, it
    // stands at half the distance: each eye, half the screen wide, sees the
    // screens as large as the phone-held view does. The pointer graphics'
    // holder stands just before it.
    float canvasDistance = 0.0f;
    float CanvasDistance() const;
    // The stereo engine's mode choice and its return to the scene.
    Action onSelectMode;
    Action onSceneView;

    // Once: the background, the lists and every screen and label.
    void Init();
    void SetScreen(Screen* s);
    void SetScreenBack();
    void ClearScreen();
    void SetLabel(Screen* label);
    void ClearLabel();
    void ClearScreenAndLabel();
    void ClearScreenAndLabelImmediate();
    void SetPopup(Screens::PopupType type);
    void SetPopupVRModeNotAvailable(Action onConfirm);
    void SetPopupDisableDeviceOrientation(Action onConfirm);
    void SetDeviceOrientationNotAvailable(Action onConfirm);
    void SetPopupMessage(const std::string& message, bool closeable);
    void SetPopupMessageWithActionOnClose(const std::string& message, Action onClose);
    // Moves the canvas to its distance from the camera along the direction
    // (Euler angles, degrees) and turns it to face that way.
    void SetCanvas3DRotation(const Plat::Vector3& euler);
    void SetCanvas3DRotation(const Plat::Quaternion& rotation);
    // The background is inactive or not fully opaque (always with the
    // stereo display on, where it is never shown).
    bool IsTransparent() const;
    // The black fade, the canvas scale, the background and the pointer
    // graphics' place under their holder.
    void Frame();
    // originalUIScale x 0.5 with the stereo display on, x 1 otherwise.
    float CanvasScale() const;

    // The screens are written in English: they read left to right in every
    // language. From now on every text made under this canvas (when it
    // wakes) gets no right-to-left companion, and the ones already made lose
    // theirs; the scene's own texts keep following the language.
    void KeepTextsLeftToRight();

    static void Describe(Plat::FieldList& fields);

protected:
    void OnDestroy() override;

private:
    void UpdateBackground();
    void UpdateCanvasScale();
    void UpdatePointerGraphicsPlace();
    void ShowPointerGraphicsFor(const Screen* s);
    bool NeverReturnedTo(const Screen* s) const;
    bool initDone_ = false;
};

}  // namespace Caelix::VR::UI
