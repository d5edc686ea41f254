#include "control/frontend/ControlFrontEnd.h"

#include <string>
#include <vector>

#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/ControlUI_ScreenTopics.h"
#include "control/scene/ViewConstruct.h"
#include "control/views/ViewHeliocentric.h"
#include "control/views/ViewNightsky.h"
#include "control/views/ViewStarsNear.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

namespace CaelixControl {

void ControlMainLink::ShowExitQuestion(ControlUI& machine)
{
    if (exitQuestion) {
        exitQuestion(machine);
        return;
    }
    machine.ShowPopup();
    Plat::Log::Info(QuestionLog);
}

void ControlMainLink::Update()
{
    if (exitQuestion) return;
    ControlUI* machine = ui.get();
    if (!machine || machine->Screen.v() != UIScreen::Popup) return;
    if (Plat::Input::GetKeyDown(Plat::KeyCode::Return) || Plat::Input::GetKeyDown(Plat::KeyCode::KeypadEnter)) {
        Plat::Log::Info(QuitLog);
        Plat::Application::Quit();
    }
}

namespace {
// The views switch screens (the hand-overs at the ends of their zoom scales)
// through the machine's back stack, and write their caption into its
// screen topics.
void HandViewsToShell(ControlUI& machine, const ControlSKV3& controller)
{
    const Plat::Ref<ControlUI> ui = &machine;
    ViewFrontEnd::Get().switchToView = [ui](ViewConstruct& v) {
        ControlUI* u = ui.get();
        if (!u) {
            v.Enable();
            return;
        }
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
    link->ui = ui;
    ui->link = link;

    ControlSKV3* controller = scene.CreateObject("ControlSKV3")->AddComponent<ControlSKV3>();
    controller->view_heliocentric = view("heliocentric");
    controller->view_nightsky = view("nightsky");
    controller->view_planetSystem = view("planetSystem");
    controller->view_planetStructure = view("planetStructure");
    controller->view_planetList = view("planetList");
    controller->view_starsNear = view("starsNear");
    controller->ui = ui;
    controller->link = link;
    HandViewsToShell(*ui, *controller);
    return controller;
}

}  // namespace CaelixControl
