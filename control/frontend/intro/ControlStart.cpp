#include "control/frontend/intro/ControlStart.h"

#include "control/frontend/ControlFrontEnd.h"
#include "control/frontend/intro/ControlFrameGate.h"
#include "control/frontend/intro/ControlPreloader.h"
#include "control/frontend/ControlSKV3.h"
#include "control/frontend/intro/ControlSKV3Intro.h"
#include "control/frontend/options/OptionsScreensBuilder.h"
#include "control/frontend/search/ControlSearchScreens.h"
#include "control/frontend/search/PlanetListScreen.h"
#include "control/frontend/search/PlanetMenuWidthJoin.h"
#include "control/frontend/time/TimeScreensBuild.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/PopupPlace.h"
#include "control/frontend/ZoomBarPlace.h"
#include "control/render/solar/SCSolarSystemSelection.h"
#include "control/scene/Control.h"
#include "control/scene/SCSolarSystem.h"
#include "control/render/ControlMainScene.h"
#include "control/views/ControlViewsBuild.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace CaelixControl {

void RegisterControlStartComponents(Plat::ComponentRegistry& r)
{
    r.Register<ControlPreloader>("CaelixControl.ControlPreloader");
}

ControlSKV3* BuildControlMain(Plat::Scene& scene, const std::string& startView)
{
    if (!BuildControlMainScene(scene)) {
        Plat::Log::Error("Control main scene could not be built");
        return nullptr;
    }
    BuildControlViews(scene, startView);
    ControlSKV3* controller = BuildControlShell(scene);
    if (!controller) return nullptr;
    AddControlSearchScreens(*controller);
    BuildControlOptionScreens(scene, *controller);
    if (controller->ui) AddControlTimeScreens(scene, *controller->ui);
    AddControlPlanetListScreen(*controller);
    JoinPlanetMenuWidth(*controller);
    if (controller->ui) AddControlZoomBar(scene, *controller->ui);
    if (controller->ui) AddControlPopup(scene, *controller->ui);
    // A double click on a body runs the interface's selected-body action
    // (the planet's menu, a comet's dates).
    if (SCSolarSystem* root = Control::A ? Control::A->solarSystem.get() : nullptr) {
        if (SCSolarSystemSelection* selection = root->Selection.get()) {
            Plat::Ref<ControlUI> ui = controller->ui;
            selection->OnBodyDoubleClick.Add([ui] {
                if (ControlUI* u = ui.get()) u->SelBodyAction();
            });
        }
    }
    ControlSKV3Intro* intro = AddControlIntro(scene, *controller);
    // A window draws only the frames that show something new.
    auto* gate = scene.CreateObject("ControlFrameGate")->AddComponent<ControlFrameGate>();
    gate->intro = intro;
    gate->ui = controller->ui;
    return controller;
}

void InstallControlStart(std::string startView, bool intro)
{
    ControlSKV3Intro::AutoStart() = intro;
    static bool installed = false;
    static std::string pendingView;
    pendingView = std::move(startView);
    if (installed) return;
    installed = true;
    Plat::SceneManager::sceneLoaded().Add([] {
        if (Plat::SceneManager::activeSceneName() != ControlMainSceneName) return;
        const std::string view = std::move(pendingView);
        pendingView.clear();
        BuildControlMain(Plat::Scene::Current(), view);
    });
}

}  // namespace CaelixControl
