/*
 * Runs the cube screen: a controller that gives the hub its orbit and night sky views, and an
 * interface that switches between them. Register replaces the hub's view list and enables the
 * orbit view. Init wires the buttons once; clicks change the views, the panels or the cube's
 * flags, and the resulting events call UpdateLeftMenu or UpdateBottomMenu, which derive the
 * buttons' state afresh from those objects. The interface reaches the views and the cube through
 * Controller, and OnDestroy detaches it from their events.
 */
#include "control/frontend/intro/TessorControl.h"

#include "control/render/cubesat/TessorCalc.h"
#include "control/render/cubesat/TessorObject.h"
#include "control/scene/CameraOrbitMotion.h"
#include "control/scene/Control.h"
#include "control/scene/ScreenTopicList.h"
#include "control/widgets/kit/CanvasScalerAdvanced.h"
#include "platform/core/Scene.h"
#include "control/scene/ViewConstruct.h"
#include "control/views/ViewNightsky.h"
#include "control/widgets/kit/Panels.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace CaelixControl {

// ---- the controller ----

ControlTessor* ControlTessor::A = nullptr;
// The newest controller becomes the global one that TessorControlUI falls back on.
ControlTessor::ControlTessor() { A = this; }
ControlTessor::~ControlTessor()
{
    // An older controller destroyed after a newer one was made must not clear the newer one's
    // entry.
    if (A == this) A = nullptr;
}

void ControlTessor::Start()
{
    // Registration first happens here, not in OnEnable, which acts only once started_ is set.
    // Later disable and enable cycles then unregister and register again.
    started_ = true;
    Register();
}

void ControlTessor::OnEnable()
{
    if (started_) Register();
}

void ControlTessor::OnDisable() { Unregister(); }

void ControlTessor::Register()
{
    // Start and OnEnable can both lead here; the flag keeps the hub's views from being replaced
    // twice without an Unregister between.
    if (registered) return;
    registered = true;
    // The screen's interface scale is the one the label lists follow.
    if (TessorControlUI* screen = ui.get())
        if (auto* scaler = screen->sceneObject().scene().FindObjectOfType<CanvasScalerAdvanced>(true))
            ScreenTopicList::PublishScreenScale(&scaler->screenScale(), scaler);
    Control* hub = Control::A;
    if (!hub) return;
    // The old views are disabled before the list is cleared, because afterwards the hub no longer
    // refers to them and they could stay enabled beside the new ones.
    for (const Plat::Ref<ViewConstruct>& view : hub->views)
        if (ViewConstruct* v = view.get()) v->Disable();
    hub->views.clear();
    hub->views.push_back(view_orbit);
    hub->views.push_back(view_nightsky);
    if (ViewConstruct* v = view_orbit.get()) v->Enable();
}

void ControlTessor::Unregister()
{
    if (!registered) return;
    registered = false;
    // The published scale is withdrawn only if it is still this scaler's, so one published since
    // by another screen survives. The hub's view list is left as it is.
    if (TessorControlUI* screen = ui.get())
        if (auto* scaler = screen->sceneObject().scene().FindObjectOfType<CanvasScalerAdvanced>(true);
            scaler && ScreenTopicList::ScreenScale() == &scaler->screenScale())
            ScreenTopicList::PublishScreenScale(nullptr, nullptr);
}

// ---- the screen ----

ControlTessor* TessorControlUI::Controller() const
{
    // The controller assigned to this screen takes precedence over the global one; the result can
    // still be null, so callers check it.
    if (ControlTessor* c = controller.get()) return c;
    return ControlTessor::A;
}

namespace {
void SetActive(Plat::SceneObject* o, bool on)
{
    if (o) o->SetActive(on);
}
template <class T>
void SetActive(const Plat::Ref<T>& c, bool on)
{
    if (T* t = c.get()) t->sceneObject().SetActive(on);
}
template <class T>
bool Shown(const Plat::Ref<T>& c)
{
    T* t = c.get();
    // Reads the object's own active flag, so a panel under an inactive parent still counts as
    // shown. A missing panel counts as hidden.
    return t && t->sceneObject().activeSelf();
}
void Toggle(const Plat::Ref<UI_AutoHide>& h)
{
    if (UI_AutoHide* a = h.get()) a->sceneObject().SetActive(!a->sceneObject().activeSelf());
}
// A view counts as shown while it is active and enabled and the current view
// (the one it replaces is still enabled while the current view changes).
bool ActiveAndEnabled(const Plat::Ref<ViewConstruct>& v)
{
    return v && v->isActiveAndEnabled() && ViewConstruct::Current.v().get() == v.get();
}
}  // namespace

void TessorControlUI::ShowMenu(bool flag)
{
    // The menu and the scene controls exclude each other: one flag shows the first and hides the
    // second.
    menuShown = flag;
    SetActive(UIViewMenu.get(), flag);
    SetActive(UIViewScene.get(), !flag);
}

void TessorControlUI::SetOrbitZoom(float zoom)
{
    ControlTessor* c = Controller();
    ViewConstruct* v = c ? c->view_orbit.get() : nullptr;
    if (!v) return;
    // The zoom is written before the view is enabled, so the view comes up with the new value
    // already in its camera. Without an orbit camera the view is still enabled, at whatever zoom
    // it has.
    if (CameraOrbitMotion* o = v->OrbitCamera()) {
        o->Zoom = zoom;
        o->Stop(false);
    }
    v->Enable();
}

void TessorControlUI::SetViewDetails()
{
    SetOrbitZoom(0.0f);
    ShowMenu(false);
}

void TessorControlUI::SetViewOrbit()
{
    SetOrbitZoom(1.0f);
    ShowMenu(false);
}

void TessorControlUI::SetViewNightsky()
{
    if (ControlTessor* c = Controller(); c && c->view_nightsky) c->view_nightsky->Enable();
    ShowMenu(false);
}

void TessorControlUI::UpdateLeftMenu()
{
    SetActive(LeftMenu.get(), !Shown(DateTimeHandle) && !Shown(LatLonHandle));
    ControlTessor* c = Controller();
    TessorObject* cube = c ? c->Tessor.get() : nullptr;
    if (cube) {
        // The selected marks are copied from the cube's flags, not from the clicks, so they stay
        // right when other code changes a flag and raises the event.
        if (UI_Stats_Element* b = LeftButtonCubeOpen.get()) b->stats().sel.v(cube->opened);
        if (UI_Stats_Element* b = LeftButtonCubeInfo.get()) b->stats().sel.v(cube->infoShown);
    }
    const bool orbit = c && ActiveAndEnabled(c->view_orbit);
    const bool night = c && ActiveAndEnabled(c->view_nightsky);
    // The change button is present in both views; the cube's open and info buttons belong to the
    // orbit view, find and look to the night sky.
    SetActive(LeftButtonChangeView, true);
    SetActive(LeftButtonCubeOpen, orbit);
    SetActive(LeftButtonCubeInfo, orbit);
    SetActive(LeftButtonCubeFind, night);
    SetActive(LeftButtonCubeMobileLook, night);
    // All fillers are hidden before the count below, or those left from the last call would be
    // counted as buttons and too few would be shown.
    for (const auto& e : LeftButtonEmptyList) SetActive(e, false);
    Plat::RectTransform* empty = LeftButtonEmpty.get();
    Plat::Transform* container = empty ? empty->transform().parent() : nullptr;
    if (!container) return;
    int shown = 0;
    for (std::size_t i = 0; i < container->childCount(); ++i)
        if (container->GetChild(i)->sceneObject().activeSelf()) ++shown;
    // Fills the free slots with empty buttons. Were LeftMenuSlots 5 with three children active, k
    // would run over 0 and 1 and show two fillers. Copies are made only when the list runs out and
    // are kept for later calls, so repeated updates do not add objects.
    for (std::size_t k = 0; shown < LeftMenuSlots; ++k, ++shown) {
        if (k >= LeftButtonEmptyList.size()) {
            Plat::SceneObject* copy = empty->sceneObject().Instantiate(&container->sceneObject());
            // The copy's local position and rotation are reset so that it does not keep an offset
            // from the template.
            copy->transform().localPosition(Plat::Vector3::zero);
            copy->transform().localRotation(Plat::Quaternion::identity);
            LeftButtonEmptyList.push_back(copy->GetComponent<Plat::RectTransform>());
        }
        SetActive(LeftButtonEmptyList[k], true);
    }
}

void TessorControlUI::UpdateBottomMenu()
{
    if (UI_Stats_Element* b = BottomButtonLocation.get()) b->stats().sel.v(Shown(LatLonHandle));
}

void TessorControlUI::Start() { Init(); }

void TessorControlUI::Init()
{
    // A second run would add every handler again, and a click on a toggle would then undo itself.
    if (initDone_) return;
    initDone_ = true;
    LeftButtonEmptyList.clear();
    // The template is itself the first filler, so copies are needed only from the second one on.
    LeftButtonEmptyList.push_back(LeftButtonEmpty);
    // Buttons missing from the scene are skipped. Handlers are added with this screen as their
    // owner, the key by which RemoveOwner finds them.
    auto click = [this](const Plat::Ref<UI_Stats_Element>& b, auto action) {
        if (UI_Stats_Element* e = b.get()) e->onClick.Add(Plat::Event<>::Handler(this, action));
    };
    click(ButtonViewDetails, [this] { SetViewDetails(); });
    click(ButtonViewOrbit, [this] { SetViewOrbit(); });
    click(ButtonViewNightsky, [this] { SetViewNightsky(); });
    click(TopButtonDateTime, [this] { Toggle(DateTimeHandle); });
    click(TopButtonTimePlay, [] {});
    click(BottomButtonLocation, [this] { Toggle(LatLonHandle); });
    click(ButtonLogo, [this] { ShowMenu(true); });
    click(LeftButtonChangeView, [this] { ShowMenu(true); });
    // Both panels start hidden, before their handlers are attached; the menus get their first
    // state from the explicit updates at the end.
    SetActive(DateTimeHandle, false);
    SetActive(LatLonHandle, false);
    if (UI_AutoHide* h = DateTimeHandle.get()) h->WhenEnabledChange.Add(Plat::Event<>::Handler(this, [this] { UpdateLeftMenu(); }));
    if (UI_AutoHide* h = LatLonHandle.get()) h->WhenEnabledChange.Add(Plat::Event<>::Handler(this, [this] { UpdateBottomMenu(); }));
    // The new state is the opposite of what the button showed (its selected
    // flag follows the cube through the events).
    click(LeftButtonCubeOpen, [this] {
        ControlTessor* c = Controller();
        TessorObject* cube = c ? c->Tessor.get() : nullptr;
        if (cube && LeftButtonCubeOpen) {
            // The flag is flipped before the event is raised because UpdateLeftMenu, one of the
            // listeners, reads it. From false, opened becomes true, the event runs, and the button
            // is marked selected.
            cube->opened = !cube->opened;
            cube->OnOpenCube();
        }
    });
    click(LeftButtonCubeInfo, [this] {
        ControlTessor* c = Controller();
        TessorObject* cube = c ? c->Tessor.get() : nullptr;
        if (cube && LeftButtonCubeInfo) {
            cube->infoShown = !cube->infoShown;
            cube->OnShowInfo();
        }
    });
    click(LeftButtonCubeFind, [this] {
        ControlTessor* c = Controller();
        TessorObject* cube = c ? c->Tessor.get() : nullptr;
        // The controller holds the night sky as a plain ViewConstruct, so the cast yields null for
        // another kind of view or none, and the click then does nothing. The cube also needs its
        // calc, the object the camera is to follow.
        auto* n = dynamic_cast<ViewNightsky*>(c ? c->view_nightsky.get() : nullptr);
        if (n && cube && cube->calc) n->FollowObject(*cube->calc);
    });
    click(LeftButtonCubeMobileLook, [this] {
        ControlTessor* c = Controller();
        if (auto* n = dynamic_cast<ViewNightsky*>(c ? c->view_nightsky.get() : nullptr))
            n->SetCameraType(ViewNightsky::CameraType::MobileLook);
    });
    // Current is shared by all views and not owned by this screen, so OnDestroy has to take this
    // handler off again.
    ViewConstruct::Current.change.Add(Plat::Event<>::Handler(this, [this] { UpdateLeftMenu(); }));
    // The find and look buttons show the night sky's camera type.
    if (ControlTessor* c = Controller())
        if (auto* n = dynamic_cast<ViewNightsky*>(c->view_nightsky.get())) {
            // The handler keeps a Ref rather than the raw pointer and checks it on each call
            // before reading the camera type. At most one of the two buttons is selected, since
            // both compare the same value.
            Plat::Ref<ViewNightsky> sky(n);
            n->OnCameraType.Add(Plat::Event<>::Handler(this, [this, sky] {
                ViewNightsky* v = sky.get();
                if (!v) return;
                if (UI_Stats_Element* b = LeftButtonCubeFind.get())
                    b->stats().sel.v(v->cameraType == ViewNightsky::CameraType::FollowObject);
                if (UI_Stats_Element* b = LeftButtonCubeMobileLook.get())
                    b->stats().sel.v(v->cameraType == ViewNightsky::CameraType::MobileLook);
            }));
        }
    if (ControlTessor* c = Controller(); c && c->Tessor) {
        c->Tessor->OnOpenCube.Add(Plat::Event<>::Handler(this, [this] { UpdateLeftMenu(); }));
        c->Tessor->OnShowInfo.Add(Plat::Event<>::Handler(this, [this] { UpdateLeftMenu(); }));
    }
    // No event has fired yet for the present state, so both menus are brought up to date by hand,
    // and the screen opens on its menu.
    UpdateLeftMenu();
    UpdateBottomMenu();
    ShowMenu(true);
}

void TessorControlUI::OnDestroy()
{
    // These handlers capture the screen; left attached, they would run on a destroyed object at
    // the next view, camera or cube event. The controller may already be gone, so each lookup is
    // checked.
    ViewConstruct::Current.change.RemoveOwner(this);
    if (ControlTessor* c = Controller())
        if (auto* n = dynamic_cast<ViewNightsky*>(c->view_nightsky.get())) n->OnCameraType.RemoveOwner(this);
    if (ControlTessor* c = Controller(); c && c->Tessor) {
        c->Tessor->OnOpenCube.RemoveOwner(this);
        c->Tessor->OnShowInfo.RemoveOwner(this);
    }
}

}  // namespace CaelixControl
