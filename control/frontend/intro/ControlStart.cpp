#include "control/frontend/intro/ControlStart.h"

#include "control/frontend/ControlFrontEnd.h"
#include "control/frontend/intro/ControlFrameGate.h"
#include "control/frontend/intro/ControlPreloader.h"
#include "control/frontend/ControlSKV3.h"
#include "control/frontend/intro/ControlSKV3Intro.h"
#include "control/frontend/intro/SelectedBodyJoin.h"
#include "control/frontend/intro/TessorScene.h"
#include "control/frontend/options/OptionsScreensBuilder.h"
#include "control/frontend/search/ControlSearchScreens.h"
#include "control/frontend/search/PlanetListScreen.h"
#include "control/frontend/search/PlanetMenuWidthJoin.h"
#include "control/frontend/time/TimeScreensBuild.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/CorePanels.h"
#include "control/frontend/UILoadingTopic.h"
#include "control/frontend/search/SearchLook.h"
#include "control/widgets/kit/TechUI_ButtonHover.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "ui/base/TermText.h"
#include "ui/base/UIKit.h"
#include "control/frontend/ZoomBarPlace.h"
#include "control/render/solar/SCSolarSystemSelection.h"
#include "control/scene/Control.h"
#include "control/scene/ScreenTopicList.h"
#include "control/scene/SCSolarSystem.h"
#include "control/render/ControlMainScene.h"
#include "control/views/ControlViewsBuild.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace CaelixControl {

namespace {
namespace Kit = Caelix::UI::Kit;

// The left button bar of the view screens holds the view chooser, the
// options and the search. The bar the search screens build has the first
// and the last; the options button goes between them, so that the options
// are one click away on every view screen.
void AddOptionsToLeftBar(ControlUI& ui)
{
    ControlUI_CoreLeftPanel* left = ui.CoreLeftPanel.get();
    if (!left || left->ButtonOptions || !left->ButtonView || !left->ButtonFind) return;
    auto* bar = left->GetComponent<Plat::RectTransform>();
    if (!bar) return;
    Kit::Place(bar, Kit::Anchor::TopLeft, {Kit::Margin, Kit::Margin},
               {bar->sizeDelta().x, Kit::Touch * 3.0f + Kit::Step * 2.0f});
    Plat::RectTransform* holder = Kit::Rect(*bar, "ButtonOptions");
    holder->Set({0.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, -Kit::Touch * 0.5f}, {0.0f, Kit::Touch * 0.5f});
    TechUI_ButtonHover* button = MakeRowButton(*holder);
    Kit::Localize(Kit::Label(*holder, "T_Options", "Settings", Kit::Body, Plat::TextAlignment::Center),
                  "ui/sceneView/settings");
    left->ButtonOptions = &holder->sceneObject();
    button->onClick += {left, [left] { left->ClickOptions(); }};
    Plat::Ref<ControlUI> machine(&ui);
    left->OnButtonOptions = [machine] {
        if (ControlUI* u = machine.get()) u->SetScreenOptions();
    };
}
}  // namespace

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
    JoinSelectedBodyPanel(scene);
    if (controller->ui) AddTessorToPlanetMenu(*controller->ui);
    const ControlOptionScreens optionScreens = BuildControlOptionScreens(scene, *controller);
    if (controller->ui) {
        AddControlTimeScreens(scene, *controller->ui);
        AddOptionsToLeftBar(*controller->ui);
    }
    AddControlPlanetListScreen(*controller);
    JoinPlanetMenuWidth(*controller);
    if (controller->ui) AddControlZoomBar(scene, *controller->ui);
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
    // The loading text ("Starting...", "Loading...") over every screen.
    if (ControlUI* ui = controller->ui.get(); ui && !ui->loadingTopic && optionScreens.canvas)
        if (auto* canvas = optionScreens.canvas->GetComponent<Plat::RectTransform>())
            ui->loadingTopic = BuildLoadingTopic(*canvas);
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
        // The interface scale the label lists follow belonged to the scene
        // just replaced; the new scene's controller publishes its own.
        ScreenTopicList::PublishScreenScale(nullptr, nullptr);
        if (Plat::SceneManager::activeSceneName() == TessorSceneName) {
            BuildTessorScene(Plat::Scene::Current());
            return;
        }
        if (Plat::SceneManager::activeSceneName() != ControlMainSceneName) return;
        const std::string view = std::move(pendingView);
        pendingView.clear();
        // The cube-satellite scene asked for at the start.
        if (view == TessorStartView) {
            BuildTessorScene(Plat::Scene::Current());
            return;
        }
        BuildControlMain(Plat::Scene::Current(), view);
    });
}

}  // namespace CaelixControl
