#pragma once
// Caelix::VR::VRInteract: the stereo mode's input (click or gaze, as the
// world-space buttons' VRUIButton::interactType says) when no screen button is
// meant: the head and one trigger (which arrives as a touch, or the mouse
// button here). With click input a tap walks forward or stops walking and a
// 1 s hold opens the viewpoint menu where the head looks; with gaze input,
// looking 30 +- 10 degrees down opens the pointer menu at the current
// heading. Menus opened this way close 0.3 s after the gaze has left them.
//
// Head angles are the Euler angles of the display layer's centre-eye
// rotation wrapped to [-180, 180]: pitch positive looking down, yaw about
// the vertical axis; times are the frame clock's seconds.
//
// The stereo engine owns the component and runs its Frame. What the input
// asks of the engine (the two menus, the intro's and viewpoints' state) and
// of the world-space buttons (one under the pointer, the pointer over the
// viewpoint menu) reaches it through the hook fields below. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <functional>
#include <limits>
#include <memory>

namespace Caelix {
class View;
}
namespace Caelix::ViewAddons {
class ViewInteractFirstPerson;
}
namespace Caelix::VR::UI {
class VRUIControl;
}

namespace Caelix::VR {

class VRInteract : public Plat::Behaviour {
public:
    class InteractTypeControl {
    public:
        explicit InteractTypeControl(VRInteract& owner) : interact(owner) {}
        virtual ~InteractTypeControl() = default;
        virtual void Frame() {}
        virtual void Clear() {}

    protected:
        VRInteract& interact;
        // The hide timer: starts, or closes the screen 0.3 s after it started.
        void HideTimer(float& start);
    };

    class VRInteractClick : public InteractTypeControl {
    public:
        using InteractTypeControl::InteractTypeControl;
        static constexpr float ClearClickDuration = 0.5f;
        static constexpr float ActionHoldDownDuration = 1.0f;
        bool actionClickPending = false;
        float actionHoldDownTime = -1.0f;
        bool actionHoldPending = false;
        float downChangeTime = -1.0f;
        float menuHideTimeStart = std::numeric_limits<float>::quiet_NaN();

        void Frame() override;
        void Clear() override;
        bool IsMoving() const;
        void SetMoving(bool moving);
    };

    class VRInteractGaze : public InteractTypeControl {
    public:
        using InteractTypeControl::InteractTypeControl;
        static constexpr float MenuCenterAngleY = 30.0f;
        static constexpr float MenuCenterAngleVisibleOffset = 10.0f;
        static constexpr float MenuHideOnTime = 0.3f;
        bool menuWasOpened = false;
        float menuOpenedAngleX = 0.0f;
        float menuHideTimeStart = std::numeric_limits<float>::quiet_NaN();

        void Frame() override;
        void Clear() override { menuWasOpened = false; }
    };

    // ---- Fields ------------------------------------------------------------
    Plat::Ref<View> view;
    Plat::Ref<UI::VRUIControl> ui;
    Plat::Ref<ViewAddons::ViewInteractFirstPerson> firstPerson;
    std::unique_ptr<VRInteractClick> interactClick;
    std::unique_ptr<VRInteractGaze> interactGaze;
    bool initDone = false;

    // Hooks into the stereo engine and its world-space buttons.
    std::function<void()> openViewSelect;
    std::function<void()> openPointerMenu;
    std::function<bool()> introRunning;
    std::function<bool()> introStopping;
    std::function<bool()> viewpointPending;
    // Empty: the world-space button under the pointer (VRUIButton).
    std::function<bool()> buttonUnderPointer;
    std::function<bool()> pointerOverViewSelect;

    VRInteract();
    ~VRInteract() override;

    void Frame();
    void Clear();

protected:
    void OnDisable() override { Clear(); }

private:
    void Init();
    static bool Ask(const std::function<bool()>& hook) { return hook && hook(); }
};

}  // namespace Caelix::VR
