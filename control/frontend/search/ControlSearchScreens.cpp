#include "control/frontend/search/ControlSearchScreens.h"

#include "control/frontend/ControlFrontEnd.h"
#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/CorePanels.h"
#include "control/frontend/search/ControlUI_ScreenSearch.h"
#include "control/frontend/search/ControlUI_SearchManual.h"
#include "control/frontend/search/SearchLook.h"
#include "control/widgets/encyclopedia/UIEncyclopediaPanels.h"
#include "control/widgets/kit/CanvasScalerAdvanced.h"
#include "control/widgets/kit/KitComponents.h"
#include "control/widgets/kit/TechUI_ButtonHover.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/EventSystem.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIKit.h"

#include <memory>

namespace CaelixControl {

namespace Kit = Caelix::UI::Kit;

namespace {

constexpr const char* kCanvasName = "ControlCanvas";

// The search's link through the shell: find goes to the application
// controller, the selected body comes from the shell's link.
class ShellSearchLink : public SearchSceneLink {
public:
    Plat::Ref<ControlSKV3> controller;

    void FindBody(int id) override
    {
        ControlSKV3* c = controller.get();
        if (!c) return SearchSceneLink::FindBody(id);
        ControlShellLink::FindTarget t;
        t.kind = ControlShellLink::FindTarget::Kind::Body;
        t.bodyName = BodyName(id);
        c->FindObject(t);
    }
    int SelectedBody() override
    {
        ControlSKV3* c = controller.get();
        ControlShellLink* link = c ? c->link.get() : nullptr;
        if (!link) return -1;
        const auto sel = link->GetSelectedBody();
        return sel ? BodyFromName(sel->name) : -1;
    }
};

// Owns the shell's search link while the screens live.
class SearchLinkHolder : public Plat::Behaviour {
public:
    std::unique_ptr<ShellSearchLink> link = std::make_unique<ShellSearchLink>();
    ~SearchLinkHolder() override
    {
        if (&SearchSceneLink::Current() == link.get()) SearchSceneLink::Install(nullptr);
    }
};

Plat::RectTransform* FindOrMakeCanvas(Plat::Scene& scene)
{
    if (Plat::SceneObject* found = scene.Find(kCanvasName))
        if (auto* rect = found->GetComponent<Plat::RectTransform>()) return rect;
    Plat::SceneObject* object = scene.CreateObject(kCanvasName);
    auto* rect = object->AddComponent<Plat::RectTransform>();
    object->AddComponent<Plat::Canvas>();
    object->AddComponent<Plat::CanvasScaler>();
    object->AddComponent<CanvasScalerAdvanced>();
    if (!scene.FindObjectOfType<Plat::EventSystem>(true)) object->AddComponent<Plat::EventSystem>();
    return rect;
}

}  // namespace

Plat::SceneObject* AddControlSearchScreens(ControlSKV3& controller)
{
    ControlUI* ui = controller.ui.get();
    if (!ui) return nullptr;
    Plat::ComponentRegistry& registry = Plat::ComponentRegistry::Global();
    RegisterControlWidgetKitComponents(registry);
    RegisterControlSearchComponents(registry);
    RegisterControlEncyclopediaComponents(registry);

    Plat::Scene& scene = controller.sceneObject().scene();
    Plat::RectTransform* canvas = FindOrMakeCanvas(scene);

    auto* holder = canvas->sceneObject().AddComponent<SearchLinkHolder>();
    holder->link->controller = &controller;
    SearchSceneLink::Install(holder->link.get());

    // The search screen, the state machine's Search panel.
    ControlUI_ScreenSearch* search = ControlUI_ScreenSearch::Create(*canvas);
    search->onButtonClose = [ui] { ui->CloseFrom(UIScreen::Search); };
    search->onOpenPlanetMenu = [ui](const std::string& body) { ui->SetViewPlanetMenu(body); };
    search->sceneObject().SetActive(false);
    ui->panels[static_cast<std::size_t>(ControlUI::Panel::Search)] = &search->sceneObject();
    if (auto* link = dynamic_cast<ControlMainLink*>(controller.link.get())) {
        link->searchView = [search](const std::string& viewId, const std::string& body) {
            search->SetView(viewId, SearchSceneLink::Current().BodyFromName(body));
        };
    }

    // The encyclopedia page inside the planet menu's panel, on the right.
    Plat::RectTransform* menu = Kit::Panel(*canvas, "PlanetMenu");
    Kit::Place(menu, Kit::Anchor::Right, {Kit::Margin, 0.0f}, {720.0f, 1080.0f - 2.0f * Kit::Margin});
    menu->sceneObject().SetActive(false);
    BuildEncyclopediaPage(*menu);
    ui->panels[static_cast<std::size_t>(ControlUI::Panel::PlanetMenu)] = &menu->sceneObject();

    // The find button, while the shell has no left button bar.
    if (!ui->CoreLeftPanel) {
        Plat::RectTransform* bar = Kit::Rect(*canvas, "CoreLeftPanel");
        Kit::Place(bar, Kit::Anchor::TopLeft, {Kit::Margin, Kit::Margin}, {200.0f, Kit::Touch});
        auto* left = bar->sceneObject().AddComponent<ControlUI_CoreLeftPanel>();
        Plat::RectTransform* find = Kit::Rect(*bar, "ButtonFind");
        TechUI_ButtonHover* button = MakeRowButton(*find);
        Plat::TextComponent* label = Kit::Label(*find, "T_Find", Plat::Localization::Instance().GetTranslation("ui/sceneView/search"),
                                                Kit::Body, Plat::TextAlignment::Center);
        Plat::Localization::Instance().OnLocalizeEvent += {label, [label] {
            label->text(Plat::Localization::Instance().GetTranslation("ui/sceneView/search"));
        }};
        left->ButtonFind = &find->sceneObject();
        button->onClick += {left, [left] { left->ClickFind(); }};
        left->OnButtonFind = [ui] { ui->SetScreenSearch(); };
        ui->CoreLeftPanel = left;
        ui->panels[static_cast<std::size_t>(ControlUI::Panel::LeftPanel)] = &bar->sceneObject();
    }
    return &canvas->sceneObject();
}

bool OpenControlScreen(const std::string& id)
{
    ControlSKV3* controller = ControlSKV3::A;
    ControlUI* ui = controller ? controller->ui.get() : nullptr;
    if (!ui || controller->status != ControlSKV3::Status::Running || !ui->vAct()) return false;
    const std::size_t colon = id.find(':');
    const std::string name = id.substr(0, colon);
    const std::string arg = colon == std::string::npos ? std::string() : id.substr(colon + 1);
    if (name == "Search") {
        ui->SetScreenSearch();
        Plat::SceneObject* panel = ui->panels[static_cast<std::size_t>(ControlUI::Panel::Search)].get();
        auto* screen = panel ? panel->GetComponent<ControlUI_ScreenSearch>() : nullptr;
        if (screen && screen->searchManual && screen->searchManual->inputField && !arg.empty())
            screen->searchManual->inputField->text(arg);
    } else if (name == "Encyclopedia" && !arg.empty()) {
        ui->SetViewPlanetEncyclopedia(arg);
    } else {
        Plat::Log::Error("caelix: no Control screen [{}] (screens: Search, Search:<text>, Encyclopedia:<body>)", id);
        return true;
    }
    Plat::Log::Info("caelix: opened Control screen [{}]", id);
    return true;
}

}  // namespace CaelixControl
