/*
 * Turns the head's direction, the pointer and the space key into walking and menus, in one of two
 * modes. Frame picks the mode from VRUIButton::interactType, runs its controller and clears the
 * other. The click controller tells a short press, which walks, from a hold, which opens the
 * viewpoint menu; the gaze controller opens the pointer menu when the head looks down into a band.
 * Both close a neglected menu through HideTimer and reach the screens and callbacks through the
 * owning VRInteract.
 */
#include "vr/VRInteract.h"

#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "engine/base/Deg.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Vector3.h"
#include "platform/xr/XRDisplay.h"
#include "view_addons/interact/ViewInteractFirstPerson.h"
#include "vr/ui/VRUIButton.h"
#include "vr/ui/VRUIControl.h"
#include "vr/ui/VRUIScreen.h"

#include <cmath>

namespace Caelix::VR {

namespace {
// Head pitch (positive looking down) and yaw, degrees in [-180, 180].
void HeadAngles(float& pitch, float& yaw)
{
    const Plat::Vector3 e = Plat::XRDisplay::centerEyeRotation().eulerAngles();
    // Normalizing makes 350 read as -10, so angles can be compared around straight ahead.
    pitch = Deg::normalize180(e.x);
    yaw = Deg::normalize180(e.y);
}

// The difference is normalized too, so the seam at 180 does no harm: 179 against -179 differs by
// 358, which becomes -2 and lies within an offset of 5. An angle exactly at the offset counts as
// outside.
bool Within(float angle, float centre, float offset) { return std::fabs(Deg::normalize180(angle - centre)) < offset; }
}  // namespace

VRInteract::VRInteract() = default;
VRInteract::~VRInteract() = default;

void VRInteract::Init()
{
    // Frame calls this every time, so only the first call may build the controllers; building them
    // again would drop pending presses and the menu state.
    if (initDone) return;
    initDone = true;
    interactClick = std::make_unique<VRInteractClick>(*this);
    interactGaze = std::make_unique<VRInteractGaze>(*this);
    interactClick->Clear();
    interactGaze->Clear();
}

void VRInteract::Frame()
{
    Init();
    if (UI::VRUIButton::interactType == UI::VRUIButton::InteractType::Gaze) {
        interactGaze->Frame();
        // Clearing the idle controller each frame keeps a press begun in one mode from firing
        // after a switch.
        interactClick->Clear();
    } else {
        interactGaze->Clear();
        interactClick->Frame();
    }
}

void VRInteract::Clear()
{
    // Clear may come before the first Frame, when neither controller exists yet.
    if (interactClick) interactClick->Clear();
    if (interactGaze) interactGaze->Clear();
}

void VRInteract::InteractTypeControl::HideTimer(float& start)
{
    // NaN means the timer is not running. The first call only notes the time, and a later one
    // closes the screen once MenuHideOnTime has passed. Callers write NaN back while the menu is
    // in use, so each absence is timed afresh.
    const float now = Plat::Time::time();
    if (std::isnan(start)) {
        start = now;
    } else if (now > start + VRInteractGaze::MenuHideOnTime) {
        if (UI::VRUIControl* ui = interact.ui.get()) ui->ClearScreen();
    }
}

bool VRInteract::VRInteractClick::IsMoving() const
{
    const ViewAddons::ViewInteractFirstPerson* fp = interact.firstPerson.get();
    return fp && fp->moveSpeedPercentTo != 0.0f;
}

void VRInteract::VRInteractClick::SetMoving(bool moving)
{
    ViewAddons::ViewInteractFirstPerson* fp = interact.firstPerson.get();
    if (!fp || !fp->isActiveAndEnabled()) return;
    if (moving) {
        fp->MoveStart(false, true);
    } else {
        fp->MoveStop(false);
    }
}

void VRInteract::VRInteractClick::Clear()
{
    actionClickPending = false;
    actionHoldPending = false;
    actionHoldDownTime = -1.0f;
    downChangeTime = -1.0f;
}

void VRInteract::VRInteractClick::Frame()
{
    const PointerEvents* pointer = interact.view ? interact.view->pointerEvents.get() : nullptr;
    // The trigger: the pointer (a touch, the mouse button) or the space key.
    const bool space = Plat::Input::GetKey(Plat::KeyCode::Space);
    const bool spaceChange = Plat::Input::GetKeyDown(Plat::KeyCode::Space) || Plat::Input::GetKeyUp(Plat::KeyCode::Space);
    const bool down = (pointer && pointer->down) || space;
    const bool downChange = (pointer && pointer->downChange) || spaceChange;
    const float now = Plat::Time::time();
    UI::VRUIControl* ui = interact.ui.get();
    const UI::VRUIControl::Screen* screen = ui ? ui->screen.get() : nullptr;
    const bool viewSelectOpen = ui && screen && screen == ui->screenViewSelectVR.get();
    // 1, 2. A press: a hold and a click are allowed, unless it belongs to
    // the open viewpoint menu or stops the walk.
    if (downChange) downChangeTime = now;
    bool allowHold = false;
    bool allowClick = false;
    if (downChange && down) {
        allowHold = allowClick = true;
        if (viewSelectOpen) {
            const bool onButton = interact.buttonUnderPointer ? interact.buttonUnderPointer()
                                                              : UI::VRUIButton::currentVRButton != nullptr;
            if (!onButton) ui->ClearScreen();
            allowHold = allowClick = false;
        }
        // The press that stops the walk loses its click, or its release would start the walk
        // again. The hold is left as decided above, so with no menu open a long press can still
        // bring one up.
        if (IsMoving()) {
            SetMoving(false);
            allowClick = false;
        }
    }
    // 3. A press held beyond 0.5 s never clicks.
    if (actionClickPending && now > downChangeTime + ClearClickDuration) actionClickPending = false;
    // 4. A hold of 1 s opens the viewpoint menu facing the head.
    if (actionHoldPending && now > actionHoldDownTime + ActionHoldDownDuration) {
        actionHoldPending = false;
        actionClickPending = false;
        float pitch = 0.0f, yaw = 0.0f;
        HeadAngles(pitch, yaw);
        if (ui) ui->SetCanvas3DRotation(Plat::Vector3{pitch, yaw, 0.0f});
        if (interact.openViewSelect) interact.openViewSelect();
    }
    // 5. The press or the release.
    if (downChange) {
        if (down) {
            // From a standstill with no menu open, a press at 10.0 s released at 10.3 s walks,
            // released at 10.7 s does nothing, and still held just past 11.0 s opens the viewpoint
            // menu, after which the release does nothing.
            actionClickPending = allowClick;
            actionHoldPending = allowHold;
            actionHoldDownTime = now;
        } else {
            actionHoldPending = false;
            if (actionClickPending) {
                actionClickPending = false;
                SetMoving(true);
            }
        }
    }
    // 6. The viewpoint menu stays while the pointer is on it.
    screen = ui ? ui->screen.get() : nullptr;
    // The screen is read again because the steps above may have closed it or opened another.
    if (ui && screen && screen == ui->screenViewSelectVR.get()) {
        if (Ask(interact.pointerOverViewSelect)) {
            menuHideTimeStart = std::numeric_limits<float>::quiet_NaN();
        } else {
            HideTimer(menuHideTimeStart);
        }
    } else {
        menuHideTimeStart = std::numeric_limits<float>::quiet_NaN();
    }
}

void VRInteract::VRInteractGaze::Frame()
{
    float pitch = 0.0f, yaw = 0.0f;
    HeadAngles(pitch, yaw);
    UI::VRUIControl* ui = interact.ui.get();
    if (!ui) return;
    const UI::VRUIControl::Screen* screen = ui->screen.get();
    const bool pointerMenu = screen && screen == ui->screenVRPointerMenu.get();
    const bool viewSelect = screen && screen == ui->screenViewSelectVR.get();
    // 2. A viewpoint on its way, or the intro stopping, closes the menus.
    if ((pointerMenu || viewSelect) && ((!Ask(interact.introRunning) && Ask(interact.viewpointPending)) ||
                                        Ask(interact.introStopping))) {
        ui->ClearScreen();
        return;
    }
    const bool inBand = Within(pitch, MenuCenterAngleY, MenuCenterAngleVisibleOffset);
    // 3. No screen: looking down into the band opens the pointer menu.
    if (!screen) {
        // With no screen open the timer is stopped, so the next menu gets its full delay.
        menuHideTimeStart = std::numeric_limits<float>::quiet_NaN();
        if (!inBand) {
            menuWasOpened = false;
            return;
        }
        if (!menuWasOpened) {
            // The flag lasts until the pitch is found outside the band with no screen open. While
            // it is set, the menu reopens only near the yaw of its first opening, and at that same
            // yaw, so it does not follow the head as it turns.
            menuWasOpened = true;
            menuOpenedAngleX = yaw;
            ui->SetCanvas3DRotation(Plat::Vector3{MenuCenterAngleY, yaw, 0.0f});
            if (interact.openPointerMenu) interact.openPointerMenu();
        } else if (Within(yaw, menuOpenedAngleX, MenuCenterAngleVisibleOffset)) {
            ui->SetCanvas3DRotation(Plat::Vector3{MenuCenterAngleY, menuOpenedAngleX, 0.0f});
            if (interact.openPointerMenu) interact.openPointerMenu();
        }
        return;
    }
    // 4. The pointer menu stays while the head is in its band.
    if (pointerMenu) {
        if (inBand && Within(yaw, menuOpenedAngleX, MenuCenterAngleVisibleOffset)) {
            menuHideTimeStart = std::numeric_limits<float>::quiet_NaN();
        } else {
            HideTimer(menuHideTimeStart);
        }
        return;
    }
    // 5. The viewpoint menu stays while the pointer is on it.
    if (viewSelect) {
        if (Ask(interact.pointerOverViewSelect)) {
            menuHideTimeStart = std::numeric_limits<float>::quiet_NaN();
        } else {
            HideTimer(menuHideTimeStart);
        }
    }
}

}  // namespace Caelix::VR
