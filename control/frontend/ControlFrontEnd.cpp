/*
 * Binds the front end's screen machine to the objects of a running Control scene.
 * BuildControlShell creates the machine, the link and the controller, joins them by references and
 * then hooks the views to the machine, so that a view's request to switch ends in a screen change.
 * The link's methods look the selection hub, scaler and cameras up through Control::A on each call
 * and do nothing, or return an empty result, when these are absent. Targets passed between the
 * screens and the hub name a body by its object name, and a star or constellation by its record
 * pointer.
 */
#include "control/frontend/ControlFrontEnd.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/ControlUI_ScreenTopics.h"
#include "control/render/overlays/ControlOverlays.h"
#include "control/render/sky/StarsList.h"
#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/ScreenTopicList.h"
#include "control/scene/SelControl.h"
#include "control/scene/SolarBody.h"
#include "control/scene/ViewConstruct.h"
#include "control/widgets/interior/LayerBoxesBuilder.h"
#include "control/widgets/interior/PlanetStructure_UILayerBoxes.h"
#include "control/widgets/kit/CanvasScalerAdvanced.h"
#include "control/widgets/kit/ControlUI_PopupScreen.h"
#include "orbits/control/CalcOrbital.h"
#include "platform/gfx/Camera.h"
#include "control/views/ViewHeliocentric.h"
#include "control/views/ViewNightsky.h"
#include "control/views/ViewStarsNear.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/core/TemplateRegistry.h"
#include "startup/audio/AudioManager.h"

namespace CaelixControl {

void ControlMainLink::StartServices()
{
    // Tested before Instance() is called, so a program that registered no sound template leaves
    // here without asking for the manager.
    if (!Plat::TemplateRegistry::Global().Has(AudioManager::singletonTemplate)) return;
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->InitAndLoad();
        audio->SetEnabled();
    }
}

// Only opens the question. The quitting is left to Update, which watches for Return as long as the
// machine's screen is Popup.
void ControlMainLink::ShowExitQuestion(ControlUI& machine)
{
    machine.ShowPopup();
    Plat::Log::Info(QuestionLog);
}

void ControlMainLink::Update()
{
    ControlUI* machine = ui.get();
    if (!machine || machine->Screen.v() != UIScreen::Popup) return;
    // The popup showing another message than the exit question.
    const Plat::SceneObject* panel = machine->panels[static_cast<std::size_t>(ControlUI::Panel::Popup)].get();
    // With no panel, or a panel without the popup component, this stays null and the test below
    // lets Return through: an open Popup screen then counts as the exit question, which is
    // readable in the log alone.
    const auto* popup = panel ? panel->GetComponent<ControlUI_PopupScreen>() : nullptr;
    if (popup && popup->preset != ControlUI_PopupScreen::Preset::ExitApp) return;
    if (Plat::Input::GetKeyDown(Plat::KeyCode::Return) || Plat::Input::GetKeyDown(Plat::KeyCode::KeypadEnter)) {
        Plat::Log::Info(QuitLog);
        Plat::Application::Quit();
    }
}

namespace {
// Null when there is no hub or the hub has no selection control, so each caller tests the result.
SelControl* Sel() { return Control::A ? Control::A->sel.get() : nullptr; }

// Searches the hub's scene anew on each call and keeps nothing, so callers hold no pointer to a
// scaler from an earlier scene.
CanvasScalerAdvanced* Scaler()
{
    Control* hub = Control::A;
    return hub ? hub->gameObject().scene().FindObjectOfType<CanvasScalerAdvanced>(true) : nullptr;
}

// Finds a body by the name of the object that carries its orbit. The first orbit with that name
// ends the search, so the result is null if that object has no SolarBody, even if a later one
// shares the name. An empty name matches nothing.
SolarBody* FindSolarBody(const std::string& name)
{
    Control* hub = Control::A;
    SCSolarSystem* solar = hub ? hub->solarSystem.get() : nullptr;
    if (!solar || name.empty()) return nullptr;
    for (const Plat::Ref<CalcOrbital>& calc : solar->Bodies)
        if (CalcOrbital* c = calc.get(); c && c->gameObject().name == name) return c->GetComponent<SolarBody>();
    return nullptr;
}
}  // namespace

std::optional<ControlShellLink::SelectedBody> ControlMainLink::GetSelectedBody()
{
    SelControl* sel = Sel();
    SolarBody* body = sel ? sel->selBody.v().get() : nullptr;
    if (!body) return std::nullopt;
    return SelectedBody{body->gameObject().name, body->type == SolarBody::Type::Comet};
}

// The record stays null for a body: the name is enough, since Select and FollowInNightsky resolve
// it again through FindSolarBody.
std::optional<ControlShellLink::FindTarget> ControlMainLink::SelectedBodyTarget()
{
    auto body = GetSelectedBody();
    if (!body) return std::nullopt;
    return FindTarget{FindTarget::Kind::Body, body->name, nullptr};
}

// The target carries the hub's own pointer, not a copy of the record, so it is usable only as long
// as that record lives.
std::optional<ControlShellLink::FindTarget> ControlMainLink::SelectedConstellationTarget()
{
    SelControl* sel = Sel();
    if (!sel || !sel->selConst.v()) return std::nullopt;
    return FindTarget{FindTarget::Kind::Constellation, {}, sel->selConst.v()};
}

std::optional<ControlShellLink::FindTarget> ControlMainLink::SelectedStarTarget()
{
    SelControl* sel = Sel();
    if (!sel || !sel->selStar.v()) return std::nullopt;
    return FindTarget{FindTarget::Kind::Star, {}, sel->selStar.v()};
}

// An unknown body name leaves the selection as it was, whereas a null star or constellation record
// is written through as it is. The casts are unchecked, so the kind must match what the record
// points to.
void ControlMainLink::Select(const FindTarget& target)
{
    SelControl* sel = Sel();
    if (!sel) return;
    switch (target.kind) {
        case FindTarget::Kind::Body:
            if (SolarBody* body = FindSolarBody(target.bodyName)) sel->origSelBody().v(Plat::Ref<SolarBody>(body));
            break;
        case FindTarget::Kind::Constellation:
            sel->origSelConst().v(static_cast<const ConstellationInfo*>(target.record));
            break;
        case FindTarget::Kind::Star: sel->origSelStar().v(static_cast<const StarInfo*>(target.record)); break;
    }
}

void ControlMainLink::SetFindAction(std::function<void(const FindTarget&)> action, const void* owner)
{
    SelControl* sel = Sel();
    if (!sel) return;
    // Recorded even when the action is empty, so the latest caller becomes the owner in either
    // case.
    findOwner_ = owner;
    // An empty function must not be wrapped below: the wrapper itself would be non-empty, and
    // calling it would throw std::bad_function_call.
    if (!action) {
        sel->findObjectAction = nullptr;
        return;
    }
    // Translates the hub's typed target into a FindTarget. get_if gives null for an alternative
    // not held, and the inner test drops a held null pointer, so the action never receives a
    // target without an object.
    sel->findObjectAction = [action = std::move(action)](const SelControl::Target& t) {
        if (SolarBody* const* body = std::get_if<SolarBody*>(&t)) {
            if (*body) action(FindTarget{FindTarget::Kind::Body, (*body)->gameObject().name, nullptr});
        } else if (const StarInfo* const* star = std::get_if<const StarInfo*>(&t)) {
            if (*star) action(FindTarget{FindTarget::Kind::Star, {}, *star});
        } else if (const ConstellationInfo* const* c = std::get_if<const ConstellationInfo*>(&t)) {
            if (*c) action(FindTarget{FindTarget::Kind::Constellation, {}, *c});
        }
    };
}

// Removes the action only for the owner that set it last. If A sets one, B replaces it and A then
// clears, A differs from findOwner_ and B's action stays.
void ControlMainLink::ClearFindAction(const void* owner)
{
    SelControl* sel = Sel();
    if (!sel || owner != findOwner_) return;
    sel->findObjectAction = nullptr;
    findOwner_ = nullptr;
}

// A body is followed as a moving object through its orbit, a constellation or star as a fixed
// point. Views other than the night sky are ignored, as are null records and bodies without an
// orbit.
void ControlMainLink::FollowInNightsky(ViewConstruct& view, const FindTarget& target)
{
    auto* sky = dynamic_cast<ViewNightsky*>(&view);
    if (!sky) return;
    switch (target.kind) {
        case FindTarget::Kind::Body:
            if (SolarBody* body = FindSolarBody(target.bodyName))
                if (CalcOrbital* calc = body->Calc.get()) sky->FollowObject(*calc);
            break;
        case FindTarget::Kind::Constellation:
            if (target.record) sky->FollowPoint(static_cast<const ConstellationInfo*>(target.record)->LineStarsCenterN);
            break;
        case FindTarget::Kind::Star:
            if (target.record) sky->FollowPoint(static_cast<const StarInfo*>(target.record)->Pos3DN);
            break;
    }
}

void ControlMainLink::PublishCanvasScaler(bool publish)
{
    CanvasScalerAdvanced* scaler = publish ? Scaler() : nullptr;
    // An address taken from the scaler is published, not a number, so it has to be withdrawn with
    // publish false before the scaler goes away.
    ScreenTopicList::PublishScreenScale(scaler ? &scaler->screenScale() : nullptr, scaler);
}

std::optional<float> ControlMainLink::GetUIManualScale()
{
    CanvasScalerAdvanced* scaler = Scaler();
    if (!scaler) return std::nullopt;
    return scaler->manualScale().v();
}

void ControlMainLink::SetUIManualScale(float scale)
{
    if (CanvasScalerAdvanced* scaler = Scaler()) scaler->manualScale().v(scale);
}

void ControlMainLink::DeactivateBaseCameras()
{
    Control* hub = Control::A;
    CameraControl* cameras = hub ? hub->camera.get() : nullptr;
    if (!cameras) return;
    // Deactivates the whole object carrying each camera, not just the camera component.
    for (const Plat::Ref<Plat::Camera>& c : cameras->CamerasBase)
        if (Plat::Camera* camera = c.get()) camera->gameObject().SetActive(false);
}

namespace {
// The views switch screens (the hand-overs at the ends of their zoom scales)
// through the machine's back stack, and write their caption into its
// screen topics.
void HandViewsToShell(ControlUI& machine, const ControlSKV3& controller)
{
    // The handlers below outlive this call, so they capture this reference by value and test it
    // each time they run. Without a machine a view is simply enabled.
    const Plat::Ref<ControlUI> ui = &machine;
    ViewFrontEnd::Get().switchToView = [ui](ViewConstruct& v) {
        ControlUI* u = ui.get();
        if (!u) {
            v.Enable();
            return;
        }
        // Compared by address when the switch happens, so the machine's current views count. The
        // two planet views also pass on their body's name, and a view the machine does not know is
        // enabled directly, past the back stack.
        if (&v == u->views.heliocentric.get()) u->SetViewHeliocentric();
        else if (&v == u->views.starsNear.get()) u->SetViewStarsNear();
        else if (&v == u->views.nightsky.get()) u->SetViewNightsky();
        else if (&v == u->views.planetSystem.get()) u->SetViewPlanetSystem(v.BodyName());
        else if (&v == u->views.planetStructure.get()) u->SetViewPlanetStructure(v.BodyName());
        else if (&v == u->views.planetList.get()) u->SetViewPlanetList();
        else v.Enable();
    };
    auto caption = [ui](ViewScreenTopics& topics) {
        topics.set = [ui](const std::string& m, const std::string& ml, const std::string& sb, const std::string& sl) {
            if (ControlUI* u = ui.get(); u && u->CoreScreenTopics) u->CoreScreenTopics->Set(m, ml, sb, sl);
        };
        topics.clear = [ui] {
            if (ControlUI* u = ui.get(); u && u->CoreScreenTopics) u->CoreScreenTopics->Clear();
        };
    };
    if (auto* v = dynamic_cast<ViewHeliocentric*>(controller.view_heliocentric.get())) caption(v->screenTopics);
    if (auto* v = dynamic_cast<ViewNightsky*>(controller.view_nightsky.get())) caption(v->screenTopics);
    if (auto* v = dynamic_cast<ViewStarsNear*>(controller.view_starsNear.get())) caption(v->screenTopics);
}
}  // namespace

ControlSKV3* BuildControlShell(Plat::Scene& scene)
{
    std::vector<ViewConstruct*> existing;
    scene.FindObjectsOfType(existing, true);
    Plat::SceneObject* viewsRoot = nullptr;
    auto view = [&](const char* id) -> Plat::Ref<ViewConstruct> {
        for (ViewConstruct* v : existing)
            if (v->id == id) return v;
        if (!viewsRoot) viewsRoot = scene.CreateObject("Views");
        ViewConstruct* v = scene.CreateObject(std::string("View_") + id, viewsRoot)->AddComponent<ViewConstruct>();
        v->id = id;
        v->enabled(false);
        return v;
    };

    Plat::SceneObject* uiObject = scene.CreateObject("ControlUI");
    ControlUI* ui = uiObject->AddComponent<ControlUI>();
    ControlMainLink* link = uiObject->AddComponent<ControlMainLink>();
    // Both directions are needed: the link's Update returns at once without its machine, and the
    // machine reaches the services through its link.
    link->ui = ui;
    ui->link = link;
    ui->panels[static_cast<std::size_t>(ControlUI::Panel::LayerBoxes)] = &AddLayerBoxes(scene)->sceneObject();
    ui->panels[static_cast<std::size_t>(ControlUI::Panel::SearchPointer)] = FindSearchPointerPanel(scene);

    ControlSKV3* controller = scene.CreateObject("ControlSKV3")->AddComponent<ControlSKV3>();
    controller->view_heliocentric = view("heliocentric");
    controller->view_nightsky = view("nightsky");
    controller->view_planetSystem = view("planetSystem");
    controller->view_planetStructure = view("planetStructure");
    controller->view_planetList = view("planetList");
    controller->view_starsNear = view("starsNear");
    controller->ui = ui;
    controller->link = link;
    // Comes after the view fields are filled, because the caption hooks are read from the
    // controller's views.
    HandViewsToShell(*ui, *controller);
    return controller;
}

}  // namespace CaelixControl
