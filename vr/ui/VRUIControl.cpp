/*
 * Decides which screen or label of the world-space canvas is open, and keeps canvas, background
 * and pointer in step with it each frame. Init has to run first, as it fills the lists that the
 * open and close loops walk. SetScreen closes the labels and SetLabel closes the screens, so the
 * two give way to each other. The pair screen and screenPrev is the shared state: SetScreenBack
 * picks the way back from it, and UpdateBackground blends the dimming from it. Mode changes leave
 * through the onSelectMode and onSceneView callbacks.
 */
#include "vr/ui/VRUIControl.h"

#include "platform/canvas/RectTransform.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/math/Vector3.h"
#include "platform/xr/XRDisplay.h"
#include "platform/text/TextComponent.h"
#include "startup/base/ProjectSwitcher.h"
#include "ui/base/BidixSwitcher.h"
#include "ui/base/UITweenOpener.h"
#include "vr/ui/VRUIBackground.h"
#include "vr/ui/VRPointerGraphics.h"
#include "vr/ui/VRUIBlackScreen.h"
#include "vr/ui/VRUIButton.h"
#include "vr/ui/VRUIScreen.h"
#include "vr/ui/VRUIScreen_Popup.h"

#include <algorithm>
#include <cmath>

namespace Caelix::VR::UI {

using Screens::PopupType;

namespace {
void Run(const VRUIControl::Action& a)
{
    if (a) {
        // The action may replace or clear the very member it was called from; the copy keeps the
        // callable alive until it returns.
        const VRUIControl::Action copy = a;
        copy();
    }
}
}  // namespace

void VRUIControl::Init()
{
    if (initDone_) return;
    initDone_ = true;
    // Read before UpdateCanvasScale first writes the canvas's scale, as a later reading could take
    // a halved one. A positive value set beforehand is kept.
    if (const Plat::Transform* canvas = worldSpaceCanvas.get(); canvas && !(originalUIScale > 0.0f))
        originalUIScale = canvas->localScale().x;
    if (VRUIBackground* b = uiBackground.get()) {
        b->Init();
        b->onClick = [this] { SetScreenBack(); };
    }
    screensList.clear();
    for (Screen* s : {screenSelectMode.get(), screenChooseVRInteractMode.get(), screenAbout.get(),
                      screenHelpVRClick.get(), screenHelpVRGaze.get(), screenHelpNonVR.get(),
                      screenControlsNonVR.get(), screenViewSelect.get(), screenViewSelectVR.get(),
                      static_cast<Screen*>(screenPopup.get()), screenVRPointerMenu.get()}) {
        // Screens that are not set are left out here, so the loops over the list need no null
        // checks.
        if (s) screensList.push_back(s);
    }
    labelsList.clear();
    for (Screen* l : {loadingLabel.get(), introLabel.get()}) {
        if (l) labelsList.push_back(l);
    }
    for (Screen* s : screensList) s->Init(*this);
    for (Screen* l : labelsList) l->Init(*this);
}

// Screens that SetScreen does not record as screenPrev. Going from select mode to a popup and on
// to another screen leaves select mode as the previous one, not the popup.
bool VRUIControl::NeverReturnedTo(const Screen* s) const
{
    return s == screenPopup.get() || s == screenChooseVRInteractMode.get() || s == screenHelpVRClick.get() ||
           s == screenHelpVRGaze.get() || s == screenHelpNonVR.get();
}

void VRUIControl::SetScreen(Screen* s)
{
    // Asking for the screen that is already open changes nothing: no tween restarts and the gaze
    // wait is not renewed.
    if (!s || s == screen.get()) return;
    // Has to come before screen is overwritten, which is the last place the outgoing screen is
    // known.
    if (Screen* open = screen.get(); open && !NeverReturnedTo(open)) screenPrev = open;
    screen = s;
    s->TweenOpen();
    for (Screen* other : screensList) {
        if (other != s) other->TweenClose();
    }
    // The controls screen opens together with this help screen. It is in screensList, so the loop
    // above has just closed it, and opening it has to come after.
    if (s == screenHelpNonVR.get()) {
        if (Screen* controls = screenControlsNonVR.get()) controls->TweenOpen();
    }
    for (Screen* l : labelsList) l->TweenClose();
    ShowPointerGraphicsFor(s);
    // A menu that opens under the gaze waits for the gaze to come to one of
    // its buttons: the button already under it does not count a dwell.
    VRUIButton::RequireGazeArrival();
}

void VRUIControl::ShowPointerGraphicsFor(const Screen* s)
{
    VRPointerGraphics* g = pointerGraphics.get();
    if (!g) return;
    const bool menu = s && (s == screenVRPointerMenu.get() || s == screenViewSelectVR.get());
    if (!menu) {
        g->Hide();
        return;
    }
    g->Show();
    // A pointer menu recorded as the previous screen has its tween finished at once, so it does
    // not play on under the screen that opens.
    if (Screen* prev = screenPrev.get(); prev && prev == screenVRPointerMenu.get()) prev->TweenFinish();
}

// With no screen open it returns early and screenPrev keeps its value, so calling it twice does
// not lose the previous screen.
void VRUIControl::ClearScreen()
{
    Screen* open = screen.get();
    if (!open) return;
    screenPrev = open;
    screen = nullptr;
    for (Screen* s : screensList) s->TweenClose();
    if (VRPointerGraphics* g = pointerGraphics.get()) g->Hide();
}

// A null label, or one outside labelsList, matches nothing: every label closes, and the open
// screen with them.
void VRUIControl::SetLabel(Screen* label)
{
    for (Screen* l : labelsList) {
        if (l == label) {
            l->TweenOpen();
        } else {
            l->TweenClose();
        }
    }
    ClearScreen();
}

void VRUIControl::ClearLabel()
{
    for (Screen* l : labelsList) l->TweenClose();
}

void VRUIControl::ClearScreenAndLabel()
{
    ClearScreen();
    ClearLabel();
}

// The normal closing runs first to set the state and start the tweens; finishing them then takes
// everything to its end without a transition.
void VRUIControl::ClearScreenAndLabelImmediate()
{
    ClearScreenAndLabel();
    for (Screen* s : screensList) s->TweenFinish();
    for (Screen* l : labelsList) l->TweenFinish();
    if (VRPointerGraphics* g = pointerGraphics.get()) g->HideImmediate();
}

// The way back depends on the open screen, and the order of the cases matters only for what falls
// through to the last one, which also serves when no screen is open.
void VRUIControl::SetScreenBack()
{
    Screen* open = screen.get();
    if (open && open == screenSelectMode.get()) {
        const ProjectSwitcher* p = ProjectSwitcher::Instance();
        // Select mode has nothing behind it, so back offers to leave the app; with disableExit
        // set, back does nothing here.
        if (!(p && p->disableExit)) SetPopup(PopupType::ExitApp);
    } else if (open && open == screenChooseVRInteractMode.get()) {
        Run(onSelectMode);
    } else if (open && (open == screenHelpVRClick.get() || open == screenHelpVRGaze.get())) {
        SetScreen(screenChooseVRInteractMode.get());
    } else if (open && (open == screenViewSelect.get() || open == screenViewSelectVR.get())) {
        Run(onSceneView);
    } else if (open && (open == screenPopup.get() || open == screenAbout.get())) {
        // An exit popup opened over select mode has it as screenPrev, so back runs onSelectMode;
        // from another previous screen, or none, back runs onSceneView.
        if (screenPrev && screenPrev.get() == screenSelectMode.get()) {
            Run(onSelectMode);
        } else {
            Run(onSceneView);
        }
    } else {
        Run(onSelectMode);
    }
}

void VRUIControl::SetPopup(PopupType type)
{
    Screens::VRUIScreen_Popup* popup = screenPopup.get();
    if (!popup) return;
    // The type is set before the screen opens. If the popup is already open, SetScreen returns
    // early and this line alone changes what it is set to.
    popup->SetType(type);
    SetScreen(popup);
}

void VRUIControl::SetPopupVRModeNotAvailable(Action onConfirm)
{
    // The action is handed over before the popup opens. Without this content the action is
    // dropped, but the popup is still asked for.
    if (Screens::VRUIScreen_Popup* p = screenPopup.get(); p && p->contentVRModeNotAvailable)
        p->contentVRModeNotAvailable->SetButtonAction(std::move(onConfirm));
    SetPopup(PopupType::VRModeNotAvailable);
}

void VRUIControl::SetPopupDisableDeviceOrientation(Action onConfirm)
{
    if (Screens::VRUIScreen_Popup* p = screenPopup.get(); p && p->contentDisableDeviceOrientation)
        p->contentDisableDeviceOrientation->SetButtonAction(std::move(onConfirm));
    SetPopup(PopupType::DisableDeviceOrientation);
}

void VRUIControl::SetDeviceOrientationNotAvailable(Action onConfirm)
{
    if (Screens::VRUIScreen_Popup* p = screenPopup.get(); p && p->contentDeviceOrientationNotAvailable)
        p->contentDeviceOrientationNotAvailable->SetButtonAction(std::move(onConfirm));
    SetPopup(PopupType::DeviceOrientationNotAvailable);
}

void VRUIControl::SetPopupMessage(const std::string& message, bool closeable)
{
    if (Screens::VRUIScreen_Popup* p = screenPopup.get(); p && p->contentMessage)
        p->contentMessage->SetMessage(message, closeable);
    SetPopup(PopupType::Message);
}

void VRUIControl::SetPopupMessageWithActionOnClose(const std::string& message, Action onClose)
{
    if (Screens::VRUIScreen_Popup* p = screenPopup.get(); p && p->contentMessage)
        p->contentMessage->SetMessageWithActionOnClose(message, std::move(onClose));
    SetPopup(PopupType::Message);
}

void VRUIControl::SetCanvas3DRotation(const Plat::Vector3& euler)
{
    SetCanvas3DRotation(Plat::Quaternion::Euler(euler));
}

// Swings the canvas around the eye at its present distance and gives it the same turn. Only the
// camera's position counts, not where it looks: an identity q puts the canvas straight along
// Vector3::forward from the eye.
void VRUIControl::SetCanvas3DRotation(const Plat::Quaternion& q)
{
    Plat::Transform* canvas = worldSpaceCanvas.get();
    Plat::Camera* camera = canvasCamera.get();
    if (!canvas || !camera) return;
    const Plat::Vector3 eye = camera->transform().position();
    const float d = (canvas->position() - eye).magnitude();
    canvas->position(eye + (q * Plat::Vector3::forward) * d);
    canvas->rotation(q);
}

// True when the background does not fully cover what is behind it: it is missing, inactive or
// below full opacity. With the XR display on, UpdateBackground switches it off, which makes this
// true.
bool VRUIControl::IsTransparent() const
{
    const VRUIBackground* b = uiBackground.get();
    return !b || !b->sceneObject().activeInHierarchy() || b->opacity < 1.0f;
}

namespace {

// Takes one text of the screens out of the right-to-left switch.
void KeepLeftToRight(Plat::TextComponent& text)
{
    BidixSwitcher* bidi = BidixSwitcher::Instance();
    if (!bidi || text.IsRightToLeftKind()) return;
    bidi->OnFieldDestroy(text);
    BidixSwitcher::BidixComponent::UnRegister(text.sceneObject());
}

}  // namespace

void VRUIControl::KeepTextsLeftToRight()
{
    // Removing this owner first keeps a second call from adding the handler twice. The handler
    // deals with texts created later, the search below with those that already exist.
    Plat::TextComponent::onCreated.RemoveOwner(this);
    Plat::TextComponent::onCreated += {this, [this](Plat::TextComponent* t) {
                                           if (t && t->sceneObject().IsChildOf(sceneObject())) KeepLeftToRight(*t);
                                       }};
    std::vector<Plat::TextComponent*> found;
    sceneObject().GetComponentsInChildren(true, found);
    // Taking a companion away destroys its own text, which may be further
    // down the list: held by reference, those read as gone.
    std::vector<Plat::Ref<Plat::TextComponent>> texts(found.begin(), found.end());
    for (const Plat::Ref<Plat::TextComponent>& t : texts) {
        if (Plat::TextComponent* text = t.get()) KeepLeftToRight(*text);
    }
}

// The handler captures this object, so it must not outlive it.
void VRUIControl::OnDestroy() { Plat::TextComponent::onCreated.RemoveOwner(this); }

void VRUIControl::Frame()
{
    // The black screen goes first, so a change of screen made by one of its actions is taken up by
    // the steps below in the same frame. The canvas is placed before the pointer, whose position
    // is worked out on the canvas plane.
    if (VRUIBlackScreen* black = uiBlackScreen.get()) black->Frame();
    UpdateCanvasScale();
    UpdateBackground();
    UpdatePointerGraphicsPlace();
}

void VRUIControl::UpdatePointerGraphicsPlace()
{
    VRPointerGraphics* g = pointerGraphics.get();
    Plat::Transform* holder = pointerGraphicsHolder_MoveWithCamera.get();
    if (!g || !holder) return;
    Plat::Transform& t = g->transform();
    if (t.sceneObject().parent() != &holder->sceneObject()) t.sceneObject().SetParent(&holder->sceneObject(), false);
    const Plat::Vector3& p = t.localPosition();
    if (p.x != 0.0f || p.y != 0.0f || p.z != 0.0f) t.localPosition(Plat::Vector3::zero);
    // Only while it shows: a hidden pointer costs no canvas rebuild when the
    // head turns.
    const Caelix::UI::UITweenOpener* opener = g->tweenOpener.get();
    if (!t.sceneObject().activeInHierarchy() || (opener && opener->tween.v() == 0.0f && opener->tween.vFinal() == 0.0f))
        return;
    Plat::Transform* canvas = worldSpaceCanvas.get();
    const Plat::Camera* camera = canvasCamera.get();
    if (!canvas || !camera) return;
    // Drawn last of the canvas's children: over the screens opened after it
    // was made.
    Plat::SceneObject& holderObject = holder->sceneObject();
    if (holderObject.parent() == &canvas->sceneObject()) {
        const Plat::SceneObject& c = canvas->sceneObject();
        if (c.GetChild(c.childCount() - 1) != &holderObject) holderObject.SetAsLastSibling();
    }
    // Where the gaze (the eye camera's forward line) meets the canvas plane.
    const Plat::Vector3 eye = camera->transform().position();
    const Plat::Vector3 gaze = camera->transform().forward();
    const Plat::Vector3 normal = canvas->forward();
    const float along = Plat::Vector3::Dot(gaze, normal);
    // A gaze almost parallel to the plane would divide by nearly zero. Written as a negated
    // comparison, the test also turns away NaN.
    if (!(std::abs(along) > 1e-4f)) return;
    // With the canvas 2 units ahead along its normal, a straight gaze gives along = 1 and a
    // distance of 2; turned by 60 degrees, along = 0.5 and the distance is 4. A negative result
    // means the plane lies behind the gaze.
    const float distance = Plat::Vector3::Dot(canvas->position() - eye, normal) / along;
    if (!(distance > 0.0f) || !std::isfinite(distance)) return;
    const Plat::Vector3 local = canvas->InverseTransformPoint(eye + gaze * distance);
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return;
    if (auto* rect = holderObject.GetComponent<Plat::RectTransform>()) {
        const Plat::Vector2 at{local.x, local.y};
        const Plat::Vector2 was = rect->anchoredPosition();
        // Moves of up to 0.01 on both axes are skipped, so small trembling of the head does not
        // write the position each frame.
        if (std::abs(at.x - was.x) > 0.01f || std::abs(at.y - was.y) > 0.01f) rect->anchoredPosition(at);
    }
}

// CanvasDistance halves along with this, so the canvas fills the same angle in both modes: scale
// 0.01 at distance 4 becomes 0.005 at 2.
float VRUIControl::CanvasScale() const { return originalUIScale * (Plat::XRDisplay::enabled() ? 0.5f : 1.0f); }

float VRUIControl::CanvasDistance() const { return canvasDistance * (Plat::XRDisplay::enabled() ? 0.5f : 1.0f); }

void VRUIControl::UpdateCanvasScale()
{
    Plat::Transform* canvas = worldSpaceCanvas.get();
    if (!canvas || !(originalUIScale > 0.0f)) return;
    const float want = CanvasScale();
    if (canvas->localScale().x != want) canvas->localScale({want, want, want});
    const Plat::Camera* camera = canvasCamera.get();
    if (!camera || !(canvasDistance > 0.0f)) return;
    const float d = CanvasDistance();
    // Along the line from the eye, so that the canvas stays where it was
    // turned to (and keeps its own turn).
    const Plat::Vector3 eye = camera->transform().position();
    const Plat::Vector3 from = canvas->position() - eye;
    const float m = from.magnitude();
    // With the canvas practically at the eye there is no line to follow, and dividing by its
    // length would fail; the canvas's own forward direction is used instead.
    const Plat::Vector3 at = eye + (m > 1e-6f ? from / m : canvas->rotation() * Plat::Vector3::forward) * d;
    // The limit is on the squared length, so corrections of up to 0.0001 units are skipped and
    // rounding does not move the canvas every frame.
    if ((canvas->position() - at).sqrMagnitude() > 1e-8f) canvas->position(at);
}

void VRUIControl::UpdateBackground()
{
    VRUIBackground* b = uiBackground.get();
    if (!b) return;
    if (Plat::XRDisplay::enabled()) {
        if (b->sceneObject().activeSelf()) b->sceneObject().SetActive(false);
        return;
    }
    Screen* open = screen.get();
    Screen* prev = screenPrev.get();
    const bool click = open && open->enableBackOnBackgroundClick;
    float o = 0.0f;
    if (open && prev) {
        const float t = open->GetTweenOpenedPercentLinear();
        // Going from an opacity of 1 to one of 0.5, with the new screen 0.4 open, gives 1 - 0.5 *
        // 0.4 = 0.8.
        o = prev->backgroundOpacity + (open->backgroundOpacity - prev->backgroundOpacity) * t;
    } else if (!open && !prev) {
        // Before the first screen has opened, the background covers fully.
        o = 1.0f;
    } else {
        // With only one of the two set, as after ClearScreen, there is no pair to blend. What each
        // screen and label still shows is added up instead, capped at 1, so the dimming follows
        // their tweens as they close.
        for (const std::vector<Screen*>* list : {&screensList, &labelsList}) {
            for (Screen* s : *list) {
                if (o >= 1.0f) break;
                if (s->backgroundOpacity > 0.0f) o = std::min(1.0f, o + s->backgroundOpacity * s->GetTweenOpenedPercentLinear());
            }
        }
    }
    // A screen with background clicks needs the object active even at opacity 0, or its button
    // could not be hit.
    const bool active = o > 0.0f || click;
    if (b->sceneObject().activeSelf() != active) b->sceneObject().SetActive(active);
    b->SetOpacity(o);
    b->EnableButton(click);
}

void VRUIControl::Describe(Plat::FieldList& f)
{
    f.Add("uiBlackScreen", &VRUIControl::uiBlackScreen);
    f.Add("worldSpaceCanvas", &VRUIControl::worldSpaceCanvas);
    f.Add("canvasCamera", &VRUIControl::canvasCamera);
    f.Add("pointerGraphics", &VRUIControl::pointerGraphics);
    f.Add("pointerGraphicsHolder_MoveWithCamera", &VRUIControl::pointerGraphicsHolder_MoveWithCamera);
    f.Add("uiBackground", &VRUIControl::uiBackground);
    f.Add("screenSelectMode", &VRUIControl::screenSelectMode);
    f.Add("screenChooseVRInteractMode", &VRUIControl::screenChooseVRInteractMode);
    f.Add("screenAbout", &VRUIControl::screenAbout);
    f.Add("screenHelpVRClick", &VRUIControl::screenHelpVRClick);
    f.Add("screenHelpVRGaze", &VRUIControl::screenHelpVRGaze);
    f.Add("screenHelpNonVR", &VRUIControl::screenHelpNonVR);
    f.Add("screenControlsNonVR", &VRUIControl::screenControlsNonVR);
    f.Add("screenViewSelect", &VRUIControl::screenViewSelect);
    f.Add("screenViewSelectVR", &VRUIControl::screenViewSelectVR);
    f.Add("screenPopup", &VRUIControl::screenPopup);
    f.Add("screenVRPointerMenu", &VRUIControl::screenVRPointerMenu);
    f.Add("loadingLabel", &VRUIControl::loadingLabel);
    f.Add("introLabel", &VRUIControl::introLabel);
}

}  // namespace Caelix::VR::UI
