/*
 * Builds the stereo edition's screens in code and finds what the pointer meets on them. The
 * screens' Init methods lay out texts and buttons with the kit's helpers and tie the clicks to the
 * manager or the engine; LateUpdate then keeps visibility, selection and texts in step with the
 * walking state, the shown view and the station's position. The kit's Button also enters its
 * button in one shared list, which PointerButton searches with a ray from the gaze or the mouse.
 * Values that choose a text, such as gaze, ringfall and presets, are read during Init and have to
 * be set before it.
 */
#include "vr/ui/VRUIScreens.h"

#include "engine/Body.h"
#include "engine/CaelixBundleExternal.h"
#include "engine/View.h"
#include "engine/base/Date.h"
#include "orbits/CalcTle.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/Camera.h"
#include "platform/input/Input.h"
#include "platform/math/Ray.h"
#include "platform/text/TextComponent.h"
#include "platform/xr/XRDisplay.h"
#include "startup/base/ProjectSwitcher.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/interact/ViewInteractFirstPerson.h"
#include "vr/engine/VREngine.h"
#include "vr/ui/VRUIButton.h"
#include "vr/ui/VRUIControl.h"

#include <algorithm>
#include <cmath>

namespace Caelix::VR::UI {

namespace {

// The look of a button: its panel's colour follows over and sel.
class VRButtonLook : public Plat::Behaviour {
public:
    Plat::Ref<VRUIButton> button;
    Plat::Ref<Plat::Image> image;

protected:
    // Disabled wins over selected, and selected over pointed at: a selected button under the
    // pointer keeps the selected blue. The colour is written only when it differs, so an unchanged
    // button does not touch its image each frame.
    void LateUpdate() override
    {
        VRUIButton* b = button.get();
        Plat::Image* i = image.get();
        if (!b || !i) return;
        const bool over = b->over().v();
        const bool sel = b->sel().v();
        const bool on = b->enabled();
        Plat::Color c = !on    ? Plat::Color(0.25f, 0.25f, 0.28f, 0.85f)
                        : sel  ? Plat::Color(0.15f, 0.45f, 0.85f, 0.95f)
                        : over ? Plat::Color(0.30f, 0.55f, 0.90f, 0.95f)
                               : Plat::Color(0.12f, 0.16f, 0.24f, 0.92f);
        if (i->color() != c) i->color(c);
    }
};

// Centres the anchors and the pivot, so x and y are the offset of the object's middle from its
// parent's middle. Place(o, -220, 150, 400, 70) covers x from -420 to -20 and y from 115 to 185.
// An existing RectTransform is reused.
Plat::RectTransform* Place(Plat::SceneObject* o, float x, float y, float w, float h)
{
    Plat::RectTransform* r = o->GetComponent<Plat::RectTransform>();
    if (!r) r = o->AddComponent<Plat::RectTransform>();
    r->anchorMin({0.5f, 0.5f});
    r->anchorMax({0.5f, 0.5f});
    r->pivot({0.5f, 0.5f});
    r->anchoredPosition({x, y});
    r->sizeDelta({w, h});
    return r;
}

void Show(Plat::TextComponent* t, bool on)
{
    if (t && t->sceneObject().activeSelf() != on) t->sceneObject().SetActive(on);
}

ViewAddons::ViewInteractFirstPerson* FirstPerson(VREngine* e)
{
    View* v = e ? e->view.get() : nullptr;
    ViewAddons::ViewAddonsList* l = v ? ViewAddons::ViewAddonsList::ForView(v) : nullptr;
    return l ? l->firstPerson() : nullptr;
}

// True while the first-person mode is active and enabled, also when standing still; whether it
// moves is read from moveSpeedPercentTo. A true result also tells the callers that fp is not null.
bool Walking(ViewAddons::ViewInteractFirstPerson* fp)
{
    return fp && fp->sceneObject().activeInHierarchy() && fp->enabled();
}

}  // namespace

// One list for the whole program, filled by Button and searched by PointerButton. Nothing here
// takes entries out, so readers have to skip references that give null and buttons that are
// inactive.
std::vector<Plat::Ref<VRUIButton>>& VRScreenKit::Buttons()
{
    static std::vector<Plat::Ref<VRUIButton>> buttons;
    return buttons;
}

Plat::SceneObject* VRScreenKit::Panel(Plat::SceneObject* parent, const char* name, float x, float y, float w, float h)
{
    Plat::SceneObject* o = Plat::SceneObject::Create(name, parent);
    Place(o, x, y, w, h);
    o->AddComponent<Plat::Image>()->color(Plat::Color(0.03f, 0.05f, 0.09f, 0.88f));
    return o;
}

Plat::TextComponent* VRScreenKit::Text(Plat::SceneObject* parent, const char* name, const std::string& text, float x,
                                       float y, float w, float h, float size)
{
    Plat::SceneObject* o = Plat::SceneObject::Create(name, parent);
    Place(o, x, y, w, h);
    Plat::TextComponent* t = o->AddComponent<Plat::TextComponent>();
    t->fontSize(size);
    t->alignment(Plat::TextAlignment::Center);
    t->text(text);
    return t;
}

namespace {
// The smallest size a button's label shrinks to.
constexpr float kSmallestLabelSize = 18.0f;
}  // namespace

// Makes the panel image, the button and a child text that must stay named "Label": the view
// selection looks it up by that name to hide it while a bundle is missing. Clicks are not meant to
// mark the button, as selOnClick and selOnDown are off; the screens set sel from the state they
// show.
VRUIButton* VRScreenKit::Button(Plat::SceneObject* parent, const char* name, const std::string& label, float x, float y,
                                float w, float h)
{
    Plat::SceneObject* o = Plat::SceneObject::Create(name, parent);
    Place(o, x, y, w, h);
    Plat::Image* image = o->AddComponent<Plat::Image>();
    image->color(Plat::Color(0.12f, 0.16f, 0.24f, 0.92f));
    VRUIButton* b = o->AddComponent<VRUIButton>();
    b->enableSel = true;
    b->selOnClick = false;
    b->selOnDown = false;
    Plat::TextComponent* text = Text(o, "Label", label, 0.0f, 0.0f, w - 20.0f, h - 10.0f, 30.0f);
    // A label wider than its button ("Backward" on the narrow pointer
    // menu) would break inside its word: it takes a smaller size that
    // keeps it on one line.
    const float room = w - 20.0f;
    const float wide = text->preferredWidth();
    // Scales the size by room over width, but not below kSmallestLabelSize. A 140 wide button
    // leaves 120: a label measuring 150 at size 30 gets 30 x 120 / 150 = 24, while one measuring
    // 240 would get 15 and is held at 18. A width that is not finite leaves the size alone.
    if (room > 0.0f && std::isfinite(wide) && wide > room)
        text->fontSize(std::max(kSmallestLabelSize, text->fontSize() * room / wide));
    VRButtonLook* look = o->AddComponent<VRButtonLook>();
    look->button = b;
    look->image = image;
    Buttons().push_back(Plat::Ref<VRUIButton>(b));
    return b;
}

namespace {

// With the stereo display on, the ray leaves the eye camera straight ahead, so the gaze is the
// pointer; otherwise it passes through the mouse position.
Plat::Ray PointerRay(const Plat::Camera& camera)
{
    const Plat::Transform& ct = camera.transform();
    if (Plat::XRDisplay::enabled()) return Plat::Ray(ct.position(), ct.rotation() * Plat::Vector3::forward);
    return camera.ScreenPointToRay(Plat::Input::mousePosition());
}

// The distance along the ray to the rectangle's plane when the ray meets
// the rectangle; negative otherwise.
float RayRect(const Plat::Ray& ray, const Plat::RectTransform& r)
{
    std::array<Plat::Vector3, 4> c;
    r.GetWorldCorners(c);
    // Bottom-left, top-left, top-right, bottom-right.
    const Plat::Vector3 u = c[3] - c[0];
    const Plat::Vector3 v = c[1] - c[0];
    // n is not normalised: its length stands above and below the line in t and cancels. For a 2 x
    // 1 rectangle centred 5 ahead of the origin, u is (2, 0, 0), v is (0, 1, 0) and n is (0, 0,
    // 2); a ray straight ahead gives denom 2 and t = 10 / 2 = 5.
    const Plat::Vector3 n = Plat::Vector3::Cross(u, v);
    const float denom = Plat::Vector3::Dot(n, ray.direction());
    // Besides a ray along the plane, this catches a rectangle without width or height, whose n is
    // zero, before the divisions by the squared sides below. The sign of denom is not looked at,
    // so a rectangle is met from behind too.
    if (std::fabs(denom) < 1e-12f) return -1.0f;
    const float t = Plat::Vector3::Dot(n, c[0] - ray.origin()) / denom;
    if (t <= 0.0f) return -1.0f;
    const Plat::Vector3 p = ray.origin() + ray.direction() * t - c[0];
    // a and b are the hit's place along the width and the height, 0 at the bottom-left corner and
    // 1 at the far edge; the edges count as inside. In the example above p is (1, 0.5, 0), so a =
    // 2 / 4 = 0.5 and b = 0.5 / 1 = 0.5, the middle.
    const float a = Plat::Vector3::Dot(p, u) / Plat::Vector3::Dot(u, u);
    const float b = Plat::Vector3::Dot(p, v) / Plat::Vector3::Dot(v, v);
    return a < 0.0f || a > 1.0f || b < 0.0f || b > 1.0f ? -1.0f : t;
}

}  // namespace

// Tests this one rectangle alone, without asking what lies in front of it. distance may be null;
// on a miss it receives -1, and when the camera, the rectangle or its canvas is missing or the
// object is inactive, it is left as it was.
bool VRScreenKit::PointerOver(const Plat::Camera* camera, const Plat::RectTransform* rect, float* distance)
{
    if (!camera || !rect || !rect->canvas() || !rect->sceneObject().activeInHierarchy()) return false;
    const float t = RayRect(PointerRay(*camera), *rect);
    if (distance) *distance = t;
    return t > 0.0f;
}

namespace {

// Whether a canvas group between the graphic and its canvas stops ray casts.
bool RaycastsBlocked(const Plat::SceneObject& o, const Plat::SceneObject& canvas)
{
    // Walks from the graphic up to the canvas, both included, and stops there, so groups above the
    // canvas have no say.
    for (const Plat::SceneObject* at = &o; at; at = at->parent()) {
        if (const Plat::CanvasGroup* g = at->GetComponent<Plat::CanvasGroup>(); g && !g->blocksRaycasts()) return true;
        if (at == &canvas) break;
    }
    return false;
}

// Kept between calls so that a ray cast reuses its memory. The contents last until the next cast,
// so nobody may hold on to them.
std::vector<Plat::Graphic*>& GraphicScratch()
{
    static std::vector<Plat::Graphic*> graphics;
    return graphics;
}

std::vector<Plat::CanvasHit>& HitScratch()
{
    static std::vector<Plat::CanvasHit> hits;
    return hits;
}

}  // namespace

int VRScreenKit::RaycastWorldCanvas(const Plat::Camera* camera, const Plat::Canvas* canvas,
                                    std::vector<Plat::CanvasHit>& hits)
{
    // Cleared before the checks, so a call that gives up leaves no hits of an earlier one behind.
    hits.clear();
    if (!camera || !canvas || !canvas->isActiveAndEnabled() ||
        canvas->renderMode != Plat::Canvas::RenderMode::WorldSpace)
        return 0;
    const Plat::Ray ray = PointerRay(*camera);
    std::vector<Plat::Graphic*>& graphics = GraphicScratch();
    graphics.clear();
    canvas->sceneObject().GetComponentsInChildren<Plat::Graphic>(false, graphics);
    // Last drawn first, so that at one distance the top-most leads.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Plat::Graphic* g = *it;
        if (!g->raycastTarget() || !g->isActiveAndEnabled()) continue;
        const Plat::RectTransform* r = g->sceneObject().GetComponent<Plat::RectTransform>();
        if (!r || RaycastsBlocked(g->sceneObject(), canvas->sceneObject())) continue;
        const float t = RayRect(ray, *r);
        if (t <= 0.0f) continue;
        Plat::CanvasHit h;
        h.object = &g->sceneObject();
        h.graphic = g;
        h.canvas = const_cast<Plat::Canvas*>(canvas);
        h.distance = t;
        hits.push_back(h);
    }
    // Nearest first; at one distance (one plane) the one drawn later, on top.
    std::stable_sort(hits.begin(), hits.end(), [](const Plat::CanvasHit& a, const Plat::CanvasHit& b) {
        return a.distance < b.distance - 1e-5f;
    });
    return static_cast<int>(hits.size());
}

// Any hit under root counts, also one that lies behind other graphics, since the whole list is
// walked and not just its first entry. A graphic on root itself counts too.
bool VRScreenKit::PointerHitsUnder(const Plat::Camera* camera, const Plat::Canvas* canvas, const Plat::SceneObject* root)
{
    if (!root || !root->activeInHierarchy()) return false;
    std::vector<Plat::CanvasHit>& hits = HitScratch();
    RaycastWorldCanvas(camera, canvas, hits);
    for (const Plat::CanvasHit& h : hits) {
        if (h.object && (h.object == root || h.object->transform().IsChildOf(root->transform()))) return true;
    }
    return false;
}

// Works on the list of made buttons rather than on graphics, so canvas groups and raycast targets
// play no part here. Disabled or hidden buttons are passed over, and at exactly equal distances
// the button made first stays, because the comparison is strict.
VRUIButton* VRScreenKit::PointerButton(const Plat::Camera* camera)
{
    if (!camera) return nullptr;
    const Plat::Ray ray = PointerRay(*camera);
    VRUIButton* best = nullptr;
    float bestDistance = 1e30f;
    for (const Plat::Ref<VRUIButton>& ref : Buttons()) {
        VRUIButton* b = ref.get();
        if (!b || !b->enabled() || !b->sceneObject().activeInHierarchy()) continue;
        const Plat::RectTransform* r = b->sceneObject().GetComponent<Plat::RectTransform>();
        if (!r || !r->canvas()) continue;
        const float t = RayRect(ray, *r);
        if (t > 0.0f && t < bestDistance) {
            best = b;
            bestDistance = t;
        }
    }
    return best;
}

}  // namespace Caelix::VR::UI

namespace Caelix::VR::UI::Screens {

using Kit = VRScreenKit;
using Type = VRPoints::VRPointType;

void VRUIScreen_SelectMode::Init(VRUIControl& manager)
{
    VRUIScreen::Init(manager);
    Plat::SceneObject* p = Kit::Panel(&sceneObject(), "Panel", 0.0f, 0.0f, 760.0f, 520.0f);
    const auto project = ProjectSwitcher::CurrentProject();
    imageLogo = Kit::Text(p, "Logo", project == ProjectSwitcher::Project::VRRingfall ? "Ringfall VR" : "Caelix VR", 0.0f,
                          170.0f, 700.0f, 90.0f, 64.0f);
    Kit::Text(p, "Title", "How do you watch?", 0.0f, 95.0f, 700.0f, 50.0f, 30.0f);
    buttonVRMode = Kit::Button(p, "VRMode", "VR headset", 0.0f, 10.0f);
    buttonNonVRMode = Kit::Button(p, "NonVRMode", "Phone in the hand", 0.0f, -80.0f);
    buttonAboutApp = Kit::Button(p, "About", "About", 0.0f, -170.0f, 240.0f, 60.0f);
    // The handlers test ui and engine when the click comes, so engine may be set after Init. The
    // headset choice leads to the interaction screen first; StartModeVR follows from the help
    // screen after that.
    buttonVRMode->onClick.Add([this] {
        if (ui) ui->SetScreen(ui->screenChooseVRInteractMode.get());
    });
    buttonNonVRMode->onClick.Add([this] {
        if (engine) engine->StartModeNonVR();
    });
    buttonAboutApp->onClick.Add([this] {
        if (engine) engine->SetScreenAbout();
    });
}

void VRUIScreen_ChooseVRInteractMode::Init(VRUIControl& manager)
{
    VRUIScreen::Init(manager);
    Plat::SceneObject* p = Kit::Panel(&sceneObject(), "Panel", 0.0f, 0.0f, 760.0f, 420.0f);
    Kit::Text(p, "Title", "How does your headset act?", 0.0f, 130.0f, 700.0f, 60.0f, 36.0f);
    buttonVRInteractClick = Kit::Button(p, "Click", "With its button", 0.0f, 20.0f);
    buttonVRInteractGaze = Kit::Button(p, "Gaze", "By looking (no button)", 0.0f, -80.0f, 420.0f);
    buttonVRInteractClick->onClick.Add([this] {
        // interactType is static, so this one write holds for the buttons of every screen. It
        // comes before the help screen opens, whose Start button then already follows the choice.
        VRUIButton::interactType = VRUIButton::InteractType::Click;
        if (ui) ui->SetScreen(ui->screenHelpVRClick.get());
    });
    buttonVRInteractGaze->onClick.Add([this] {
        VRUIButton::interactType = VRUIButton::InteractType::Gaze;
        if (ui) ui->SetScreen(ui->screenHelpVRGaze.get());
    });
}

// One class serves both help screens: gaze picks the texts once, here, so it has to be set before
// Init. The button does not go back but starts the stereo mode, the last step after the mode
// choice and the interaction choice.
void VRUIScreen_HelpVR::Init(VRUIControl& manager)
{
    VRUIScreen::Init(manager);
    Plat::SceneObject* p = Kit::Panel(&sceneObject(), "Panel", 0.0f, 0.0f, 820.0f, 520.0f);
    Kit::Text(p, "Title", gaze ? "Looking" : "The headset button", 0.0f, 190.0f, 760.0f, 60.0f, 38.0f);
    Kit::Text(p, "Text",
              gaze ? "Rest your gaze on a button for a second to press it.\nLook down to open the menu."
                   : "Press the button to walk or stop.\nHold it for a second to choose a view.",
              0.0f, 85.0f, 760.0f, 110.0f, 28.0f);
    // Without a headset: the keys and the mouse stand in for the head and
    // the button.
    Kit::Text(p, "Desktop",
              gaze ? "On a computer: the arrow keys or a drag with the right mouse button turn your head."
                   : "On a computer: the arrow keys or a drag with the right mouse button turn your head;\n"
                     "the left mouse button or the space bar is the headset button.",
              0.0f, -35.0f, 760.0f, 100.0f, 22.0f);
    buttonClose = Kit::Button(p, "Close", "Start", 0.0f, -180.0f, 260.0f);
    buttonClose->onClick.Add([this] {
        if (engine) engine->StartModeVR();
    });
}

void VRUIScreen_HelpNonVR::Init(VRUIControl& manager)
{
    VRUIScreen::Init(manager);
    // Raised by 40: the panel spans y from -160 to 240 and leaves free the controls' row at -300,
    // which the text calls the buttons below.
    Plat::SceneObject* p = Kit::Panel(&sceneObject(), "Panel", 0.0f, 40.0f, 820.0f, 400.0f);
    Kit::Text(p, "Title", "Looking around", 0.0f, 130.0f, 760.0f, 60.0f, 38.0f);
    Kit::Text(p, "Text", "Drag to turn the view, or turn the phone.\nThe buttons below choose a view and walk.", 0.0f,
              20.0f, 760.0f, 120.0f, 28.0f);
    buttonClose = Kit::Button(p, "Close", "OK", 0.0f, -120.0f, 220.0f);
    buttonClose->onClick.Add([this] { ActionClose(); });
}

// Goes on to the controls instead of back, for the OK button and for any other caller of the
// virtual ActionClose.
void VRUIScreen_HelpNonVR::ActionClose()
{
    if (ui) ui->SetScreen(ui->screenControlsNonVR.get());
}

void VRUIScreen_ControlsNonVR::Init(VRUIControl& manager)
{
    VRUIScreen::Init(manager);
    Plat::SceneObject* root = &sceneObject();
    const float y = -300.0f;
    // The two orientation buttons share one place; LateUpdate hides this one and decides whether
    // the other shows.
    buttonOrientationManual = Kit::Button(root, "OrientationManual", "Touch", -420.0f, y, 150.0f, 60.0f);
    buttonOrientationAuto = Kit::Button(root, "OrientationAuto", "Motion", -420.0f, y, 150.0f, 60.0f);
    buttonSwitchView = Kit::Button(root, "SwitchView", "Views", -220.0f, y, 200.0f, 60.0f);
    buttonMove = Kit::Button(root, "Move", "Walk", 0.0f, y, 180.0f, 60.0f);
    buttonLogo = Kit::Button(root, "Logo", "About", 200.0f, y, 180.0f, 60.0f);
    buttonBack = Kit::Button(root, "Back", "Back", 400.0f, y, 160.0f, 60.0f);
    buttonOrientationManual->onClick.Add([this] {
        if (engine) engine->SetDeviceOrientationOnNonVRMode(false);
    });
    buttonOrientationAuto->onClick.Add([this] {
        if (engine) engine->SetDeviceOrientationOnNonVRMode(true);
    });
    buttonSwitchView->onClick.Add([this] {
        if (engine) engine->SetScreenViewSelect();
    });
    buttonMove->onClick.Add([this] { ActionMove(); });
    buttonLogo->onClick.Add([this] {
        if (engine) engine->SetScreenAbout();
    });
    // Named with its class, the call skips any override of ActionClose and goes to the manager's
    // SetScreenBack.
    buttonBack->onClick.Add([this] { VRUIScreen::ActionClose(); });
}

// A toggle on the target speed: 0 starts walking forward, while 1 and -1 both stop, so a walk
// backward ends here too. Outside the first-person mode the click does nothing.
void VRUIScreen_ControlsNonVR::ActionMove()
{
    ViewAddons::ViewInteractFirstPerson* fp = FirstPerson(engine);
    if (!Walking(fp)) return;
    if (fp->moveSpeedPercentTo == 0.0f) {
        fp->MoveStart(false, true);
    } else {
        fp->MoveStop(false);
    }
}

void VRUIScreen_ControlsNonVR::LateUpdate()
{
    VRUIScreen::LateUpdate();
    ViewAddons::ViewInteractFirstPerson* fp = FirstPerson(engine);
    const bool walking = Walking(fp);
    if (buttonMove) {
        if (buttonMove->sceneObject().activeSelf() != walking) buttonMove->sceneObject().SetActive(walking);
        // Marked just for a target of 1, walking forward; a walk backward leaves it unmarked. fp
        // is not null here, as walking is false without it.
        if (walking && buttonMove->enabled()) buttonMove->sel().v(fp->moveSpeedPercentTo == 1.0f);
    }
    if (buttonOrientationManual && buttonOrientationManual->sceneObject().activeSelf())
        buttonOrientationManual->sceneObject().SetActive(false);
    if (buttonOrientationAuto && engine) {
        // The motion button is offered while device orientation is off, and also while the help
        // screen is open, whatever the setting. With orientation on and the controls themselves
        // open, it is hidden.
        const bool show = !engine->useDeviceOrientationInNonVRMode ||
                          (ui && ui->screen.get() == ui->screenHelpNonVR.get());
        if (buttonOrientationAuto->sceneObject().activeSelf() != show) buttonOrientationAuto->sceneObject().SetActive(show);
    }
}

void VRUIScreen_VRPointerMenu::Init(VRUIControl& manager)
{
    VRUIScreen::Init(manager);
    // Narrow enough that every button lies within the 10 degrees either
    // side of the heading the menu opened at, which keep it open.
    Plat::SceneObject* p = Kit::Panel(&sceneObject(), "Panel", 0.0f, 0.0f, 470.0f, 220.0f);
    buttonMoveForward = Kit::Button(p, "MoveForward", "Forward", -150.0f, 30.0f, 140.0f, 70.0f);
    buttonMoveBackward = Kit::Button(p, "MoveBackward", "Backward", 0.0f, 30.0f, 140.0f, 70.0f);
    buttonOpenViewSelectMenu = Kit::Button(p, "Views", "Views", 150.0f, 30.0f, 140.0f, 70.0f);
    iconMoveForward = Kit::Text(p, "ForwardState", "", -150.0f, -55.0f, 140.0f, 40.0f, 24.0f);
    iconMoveBackward = Kit::Text(p, "BackwardState", "", 0.0f, -55.0f, 140.0f, 40.0f, 24.0f);
    buttonMoveForward->onClick.Add([this] { ActionMoveForward(); });
    buttonMoveBackward->onClick.Add([this] { ActionMoveBackward(); });
    buttonOpenViewSelectMenu->onClick.Add([this] {
        if (engine) engine->SetScreenViewSelect();
    });
}

// Clicking the direction already taken stops; from a stand or from the other direction, MoveStart
// is called with no MoveStop before it. Its second argument tells forward (true) from backward
// (false). Walking is not asked here: LateUpdate disables both direction buttons outside that
// mode.
void VRUIScreen_VRPointerMenu::ActionMoveForward()
{
    ViewAddons::ViewInteractFirstPerson* fp = FirstPerson(engine);
    if (!fp) return;
    if (fp->moveSpeedPercentTo == 1.0f) {
        fp->MoveStop(false);
    } else {
        fp->MoveStart(false, true);
    }
}

void VRUIScreen_VRPointerMenu::ActionMoveBackward()
{
    ViewAddons::ViewInteractFirstPerson* fp = FirstPerson(engine);
    if (!fp) return;
    if (fp->moveSpeedPercentTo == -1.0f) {
        fp->MoveStop(false);
    } else {
        fp->MoveStart(false, false);
    }
}

void VRUIScreen_VRPointerMenu::LateUpdate()
{
    VRUIScreen::LateUpdate();
    ViewAddons::ViewInteractFirstPerson* fp = FirstPerson(engine);
    const bool a = Walking(fp);
    for (VRUIButton* b : {buttonMoveForward, buttonMoveBackward}) {
        if (!b) continue;
        if (b->enabled() != a) b->enabled(a);
        // PointerButton passes over a disabled button, so a set over is cleared by hand; otherwise
        // it could still be set when the button is enabled again.
        if (!a && b->over().v()) b->over().v(false);
    }
    Show(iconMoveForward, a);
    Show(iconMoveBackward, a);
    if (a) {
        // The word names what a click does next, not the present state: at a target of 1 the
        // forward button reads stop and the backward one walk.
        const char* f = fp->moveSpeedPercentTo == 1.0f ? "stop" : "walk";
        const char* b = fp->moveSpeedPercentTo == -1.0f ? "stop" : "walk";
        if (iconMoveForward && iconMoveForward->text() != f) iconMoveForward->text(f);
        if (iconMoveBackward && iconMoveBackward->text() != b) iconMoveBackward->text(b);
    }
}

void VRUIScreen_ViewSelect::Init(VRUIControl& manager)
{
    VRUIScreen::Init(manager);
    const bool ringfall = ProjectSwitcher::CurrentProject() == ProjectSwitcher::Project::VRRingfall;
    Plat::SceneObject* p = Kit::Panel(&sceneObject(), "Panel", 0.0f, 0.0f, 900.0f, 600.0f);
    Kit::Text(p, "Title", "Choose a view", 0.0f, 250.0f, 800.0f, 60.0f, 38.0f);
    // A preset's title where the scene gives one.
    auto title = [this](std::size_t i, const char* fallback) {
        const VRPoint* preset = presets[i].get();
        const std::string t = preset ? preset->GetText1() : std::string();
        return t.empty() ? std::string(fallback) : t;
    };
    // presets, bundlesNeeded, types and buttons share one order: 0 station, 1 Curiosity, 2 Apollo
    // 11, 3 Solar System, 4 night sky. The calls here follow the layout instead, hence title(3)
    // before title(1). A preset that is missing or has an empty title gives the fallback.
    buttonISS = Kit::Button(p, "ISS", title(0, "ISS"), -220.0f, 150.0f, 400.0f, 70.0f);
    fieldISS1 = Kit::Text(p, "ISS1", "", 220.0f, 172.0f, 420.0f, 44.0f, 30.0f);
    fieldISS2 = Kit::Text(p, "ISS2", "", 220.0f, 128.0f, 420.0f, 44.0f, 28.0f);
    buttonSolarSystem = Kit::Button(p, "SolarSystem", title(3, "Solar System"), -220.0f, 60.0f, 400.0f, 70.0f);
    buttonNightSky = Kit::Button(p, "NightSky", title(4, "Night sky"), 220.0f, 60.0f, 400.0f, 70.0f);
    buttonCuriosityRover =
        Kit::Button(p, "CuriosityRover", title(1, "Curiosity rover, Mars"), -220.0f, -30.0f, 400.0f, 70.0f);
    buttonApollo11 = Kit::Button(p, "Apollo11", title(2, "Apollo 11, Moon"), 220.0f, -30.0f, 400.0f, 70.0f);
    buttonIntro = Kit::Button(p, "Intro", "The intro flight", 0.0f, -130.0f, 400.0f, 70.0f);
    // The first five have to keep the order of types, here and in UpdateButtonsSel; the intro
    // comes last, at index 5, outside the loops over those five.
    buttons = {buttonISS, buttonCuriosityRover, buttonApollo11, buttonSolarSystem, buttonNightSky, buttonIntro};
    const Type types[5] = {Type::ISS, Type::MarsCuriosity, Type::MoonApollo11, Type::SolarSystem, Type::Nightsky};
    namespace VS = Components::ViewSelect;
    for (std::size_t i = 0; i < 5; ++i) {
        const Type t = types[i];
        buttons[i]->onClick.Add([this, t] {
            if (engine) engine->StartView_VRPoint(t);
        });
        Plat::TextComponent* notLoaded = Kit::Text(&buttons[i]->sceneObject(), "NotLoaded", "not loaded", 0.0f,
                                                   -28.0f, 380.0f, 24.0f, 18.0f);
        notLoaded->sceneObject().SetActive(false);
        VS::BtnViewSelect* availability = buttons[i]->sceneObject().AddComponent<VS::BtnViewSelect>();
        for (CaelixBundleExternal* b : bundlesNeeded[i]) availability->isAvailableWithBundles.emplace_back(b);
        availability->contentNotLoaded.emplace_back(&notLoaded->sceneObject());
        if (Plat::SceneObject* label = buttons[i]->sceneObject().Find("Label")) availability->contentAvailable.emplace_back(label);
        // Comes after the three lists are filled, as Decide works through them. While a needed
        // bundle is unavailable, it swaps the label for the note and disables the button.
        availability->Decide();
    }
    buttonIntro->onClick.Add([this] {
        if (engine) engine->StartView_Intro();
    });
    if (!ringfall) return;
    // The second product: its three orbits in place of the station, the
    // landing sites and the night sky.
    for (VRUIButton* b : {buttonISS, buttonCuriosityRover, buttonApollo11, buttonNightSky})
        b->sceneObject().SetActive(false);
    fieldISS1->sceneObject().SetActive(false);
    fieldISS2->sceneObject().SetActive(false);
    // These take the places left free: Earth that of the station at (-220, 150), Moon that of the
    // station's texts, Mars that of the night sky at (220, 60). The Solar System and intro buttons
    // stay.
    buttonRingfallEarth = Kit::Button(p, "RingfallEarth", "Earth orbit", -220.0f, 150.0f, 400.0f, 70.0f);
    buttonRingfallMoon = Kit::Button(p, "RingfallMoon", "Moon orbit", 220.0f, 150.0f, 400.0f, 70.0f);
    buttonRingfallMars = Kit::Button(p, "RingfallMars", "Mars orbit", 220.0f, 60.0f, 400.0f, 70.0f);
    const std::pair<VRUIButton*, Type> orbits[3] = {
        {buttonRingfallEarth, Type::RingfallEarth}, {buttonRingfallMoon, Type::RingfallMoon},
        {buttonRingfallMars, Type::RingfallMars}};
    for (const auto& [b, t] : orbits) {
        // The handler outlives the local orbits array, so it keeps its own copy of the type.
        const Type type = t;
        b->onClick.Add([this, type] {
            if (engine) engine->StartView_VRPoint(type);
        });
    }
}

void VRUIScreen_ViewSelect::UpdateButtonsSel()
{
    const VRPoints* points = engine ? engine->points.get() : nullptr;
    if (!points) return;
    // A pending view counts before the shown one, so the mark moves as soon as one is pending:
    // with the station shown and the rover pending, the rover's button is marked. When pending
    // falls back to None, the mark follows pointType again.
    const Type shown = points->pointTypePending != Type::None ? points->pointTypePending : points->pointType;
    // Nothing is written while the answer stays the same, so a sel changed elsewhere would last
    // until the next change of view.
    if (shown == selType) return;
    selType = shown;
    const Type types[5] = {Type::ISS, Type::MarsCuriosity, Type::MoonApollo11, Type::SolarSystem, Type::Nightsky};
    for (std::size_t i = 0; i < 5; ++i) {
        if (buttons[i]) buttons[i]->sel().v(types[i] == selType);
    }
    if (buttonIntro) buttonIntro->sel().v(false);
    if (buttonRingfallEarth) buttonRingfallEarth->sel().v(selType == Type::RingfallEarth);
    if (buttonRingfallMoon) buttonRingfallMoon->sel().v(selType == Type::RingfallMoon);
    if (buttonRingfallMars) buttonRingfallMars->sel().v(selType == Type::RingfallMars);
}

void VRUIScreen_ViewSelect::UpdateButtonTexts()
{
    // Looks the station up by its body id until it is found and then keeps its calculator, so a
    // station that arrives late is simply tried for again in the next frame.
    if (!calcISS && engine && engine->view) {
        View::ElementsCategorized& all = engine->view->elementsAll;
        if (const auto it = all.bodyIDDict.find("iss"); it != all.bodyIDDict.end() && it->second)
            calcISS = it->second->sceneObject().GetComponent<CalcTle>();
    }
    if (!calcISS) return;
    // The present moment, whatever the displayed date; read without moving
    // the scene's station (its own calculation stays at the shown date).
    float latitude = 0.0f, longitude = 0.0f, altitude = 0.0f;
    calcISS->CalcJDPosition(Date::JDNow(), issScratch_, latitude, longitude, altitude);
    // Texts only when a shown tenth changed.
    const long long key[3] = {std::llround(altitude * 10.0), std::llround(latitude * 10.0),
                              std::llround(longitude * 10.0)};
    // An altitude of 417.32 gives the key 4173, and so does 417.34, so the texts stay; 417.36
    // gives 4174 and both texts are rewritten. shownValid_ makes the first position count as new
    // even if it equals the keys' starting values.
    if (shownValid_ && key[0] == shownKey_[0] && key[1] == shownKey_[1] && key[2] == shownKey_[2]) return;
    shownValid_ = true;
    for (int i = 0; i < 3; ++i) shownKey_[i] = key[i];
    if (fieldISS1) fieldISS1->text(VRPoints::ISSAltitudeText(altitude));
    if (fieldISS2) fieldISS2->text(VRPoints::ISSLatLonText(latitude, longitude));
}

void VRUIScreen_ViewSelect::LateUpdate()
{
    VRUIScreen::LateUpdate();
    // ui is set by Init, which also makes the buttons and texts; before that there is nothing to
    // update.
    if (!ui) return;
    UpdateButtonsSel();
    UpdateButtonTexts();
}

// VRUIScreen_About hands over the engine before it calls this. ringfall picks the title and the
// store address and is read just here, so changing it later has no effect on the built panel.
void VRUIScreen_About_Panel::Init(VRUIControl& manager)
{
    (void)manager;
    Plat::SceneObject* p = Kit::Panel(&sceneObject(), "Panel", 0.0f, 0.0f, 820.0f, 560.0f);
    Kit::Text(p, "Title", ringfall ? "Ringfall VR" : "Caelix VR", 0.0f, 220.0f, 760.0f, 60.0f, 44.0f);
    Kit::Text(p, "Text", "The solar system, the sky and the landing sites, around you.", 0.0f, 150.0f, 760.0f, 70.0f,
              26.0f);
    buttonRateUs = Kit::Button(p, "RateUs", "Rate us", 0.0f, 60.0f);
    buttonSKVOnStores = Kit::Button(p, "OnStores", "Caelix for phones", 0.0f, -25.0f);
    buttonSkyvaneHomepage = Kit::Button(p, "Homepage", "Web site", 0.0f, -110.0f);
    buttonRateUs->onClick.Add([this] {
        if (engine) engine->OpenStoreSkyvaneVR();
    });
    buttonSKVOnStores->onClick.Add([this] {
        if (engine) engine->OpenStoreSkyvane();
    });
    buttonSkyvaneHomepage->onClick.Add([this] {
        if (engine) engine->OpenSkyvaneHomepage();
    });
    // Starting again from the start-up scene.
    buttonRestart = Kit::Button(p, "Restart", "Restart", 310.0f, 225.0f, 160.0f, 56.0f);
    buttonRestart->onClick.Add([this] {
        if (engine) engine->RestartScene();
    });
    // The edition's store address and the two store badges under the links.
    const VRLinks& links = VREngine::Links();
    const std::string& store = ringfall ? links.storeRingfall : links.storeVR;
    Plat::TextComponent* link = Kit::Text(p, ringfall ? "LinkRingfallVR" : "LinkSkyvaneVR", store, 0.0f, -175.0f,
                                          760.0f, 36.0f, 22.0f);
    contentLink = &link->sceneObject();
    contentLink->SetActive(!store.empty());
    Plat::SceneObject* google = Kit::Panel(p, "GetItOnGooglePlay", -150.0f, -235.0f, 280.0f, 60.0f);
    google->GetComponent<Plat::Image>()->color(Plat::Color(0.0f, 0.0f, 0.0f, 1.0f));
    Kit::Text(google, "Badge", "GET IT ON Google Play", 0.0f, 0.0f, 270.0f, 50.0f, 22.0f);
    contentGetItOnGooglePlay = google;
    Plat::SceneObject* apple = Kit::Panel(p, "GetItOnAppleStore", 150.0f, -235.0f, 280.0f, 60.0f);
    apple->GetComponent<Plat::Image>()->color(Plat::Color(0.0f, 0.0f, 0.0f, 1.0f));
    Kit::Text(apple, "Badge", "Download on the App Store", 0.0f, 0.0f, 270.0f, 50.0f, 22.0f);
    contentGetItOnAppleStore = apple;
    contentGetItOnGooglePlay->SetActive(true);
    contentGetItOnAppleStore->SetActive(false);
    for (VRUIButton* b : {buttonRateUs, buttonSKVOnStores, buttonSkyvaneHomepage}) b->sceneObject().SetActive(true);
}

void VRUIScreen_About::Init(VRUIControl& manager)
{
    VRUIScreen::Init(manager);
    const auto project = ProjectSwitcher::CurrentProject();
    // A panel already set is kept; a missing one is made here. ringfall has to be set before the
    // panel's Init below, which reads it.
    if (!contentSkyvaneVR) {
        Plat::SceneObject* o = Plat::SceneObject::Create("SkyvaneVR", &sceneObject());
        contentSkyvaneVR = o->AddComponent<VRUIScreen_About_SkyvaneVR>();
    }
    if (!contentRingfallVR) {
        Plat::SceneObject* o = Plat::SceneObject::Create("RingfallVR", &sceneObject());
        contentRingfallVR = o->AddComponent<VRUIScreen_About_RingfallVR>();
        contentRingfallVR->ringfall = true;
    }
    // One panel per project: with a project other than these two, both stay hidden and, by the
    // test in the loop, unbuilt.
    contentSkyvaneVR->sceneObject().SetActive(project == ProjectSwitcher::Project::VR);
    contentRingfallVR->sceneObject().SetActive(project == ProjectSwitcher::Project::VRRingfall);
    for (VRUIScreen_About_Panel* panel :
         {static_cast<VRUIScreen_About_Panel*>(contentSkyvaneVR), static_cast<VRUIScreen_About_Panel*>(contentRingfallVR)}) {
        if (!panel->sceneObject().activeSelf()) continue;
        // The panel gets its own copy of the engine pointer, so unlike the other screens this one
        // needs its engine before Init; a later change here would not reach the panel.
        panel->engine = engine;
        panel->Init(manager);
    }
}

void VRUIScreen_IntroLabel::Init(VRUIControl& manager)
{
    VRUIScreen::Init(manager);
    fieldTapScreenToStart = Kit::Text(&sceneObject(), "Tap", "Tap the screen to start", 0.0f, -260.0f, 800.0f, 60.0f, 34.0f);
    fieldClickVRButtonToStart =
        Kit::Text(&sceneObject(), "Click", "Press the headset button to start", 0.0f, -260.0f, 800.0f, 60.0f, 34.0f);
}

void VRUIScreen_IntroLabel::TweenOpen()
{
    timeOpen = Plat::Time::time();
    VRUIScreen::TweenOpen();
}

void VRUIScreen_IntroLabel::LateUpdate()
{
    const bool stereo = Plat::XRDisplay::enabled();
    Show(fieldTapScreenToStart, !stereo);
    Show(fieldClickVRButtonToStart, stereo);
    // Counts from the call of TweenOpen, so the time the opening takes is included; the label
    // closes once more than CloseAfterSeconds have passed, and only from the Opened state.
    if (finalStatus() == FinalStatus::Opened && Plat::Time::time() - timeOpen > CloseAfterSeconds) TweenClose();
    VRUIScreen::LateUpdate();
}

void VRUIScreen_LoadingLabel::Init(VRUIControl& manager)
{
    VRUIScreen::Init(manager);
    Kit::Text(&sceneObject(), "Loading", "Loading...", 0.0f, 0.0f, 600.0f, 70.0f, 40.0f);
}

namespace Components::ViewSelect {

// One unavailable bundle is enough to make the button unusable, whatever the others say; an empty
// list or a null entry does not stand in the way. Disabling the button also gives it the grey look
// and takes it out of PointerButton's search.
void BtnViewSelect::Decide()
{
    usable_ = true;
    for (const Plat::Ref<CaelixBundleExternal>& b : isAvailableWithBundles) {
        if (b && !b->IsAvailable()) usable_ = false;
    }
    for (const Plat::Ref<Plat::SceneObject>& o : contentNotLoaded)
        if (o && o->activeSelf() == usable_) o->SetActive(!usable_);
    for (const Plat::Ref<Plat::SceneObject>& o : contentAvailable)
        if (o && o->activeSelf() != usable_) o->SetActive(usable_);
    if (Caelix::UI::UIButton* b = sceneObject().GetComponent<Caelix::UI::UIButton>()) b->enabled(usable_);
}

}  // namespace Components::ViewSelect

}  // namespace Caelix::VR::UI::Screens
