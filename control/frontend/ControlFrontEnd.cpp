#include "control/frontend/ControlFrontEnd.h"

#include <string>
#include <vector>

#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/scene/ViewConstruct.h"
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
    return controller;
}

}  // namespace CaelixControl
