/*
 * Builds the search, planet-menu, planet-scene, selected-body and view-chooser screens on one
 * canvas and wires them to the state machine, ControlUI. AddControlSearchScreens registers
 * component types, installs two link objects, then creates the screens, gives them callbacks into
 * ControlUI and stores them in its panel table. In the other direction, screen, view and selection
 * changes reach SearchLinkHolder, which refreshes the body values that the links hand out. The
 * links are static, so their per-scene state is set again each time a scene is wired.
 * PrintControlSearch and OpenControlScreen drive the search and the screens from plain text.
 */
#include "control/frontend/search/ControlSearchScreens.h"

#include "control/frontend/ControlFrontEnd.h"
#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/CorePanels.h"
#include "control/frontend/search/ControlUI_PlanetViewMenu.h"
#include "control/frontend/search/ControlUI_ScreenSearch.h"
#include "control/frontend/search/ControlUI_ScreenViewSelect.h"
#include "control/render/sky/StarsList.h"
#include "control/scene/ViewConstruct.h"
#include "control/views/ViewHeliocentric.h"
#include "control/views/ViewPlanetSystem.h"
#include "control/views/ViewScene.h"
#include "control/frontend/search/ControlUI_SearchManual.h"
#include "control/frontend/search/SearchLook.h"
#include "control/frontend/search/ViewSelectPicturesJoin.h"
#include "control/scene/Control.h"
#include "control/scene/SearchNames.h"
#include "control/scene/SelControl.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SolarBody.h"
#include "control/widgets/encyclopedia/UIEncyclopediaPanels.h"
#include "orbits/control/CalcOrbital.h"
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

#include <cstdio>
#include <memory>
#include "platform/text/TextComponents.h"
#include "ui/base/TermText.h"

namespace CaelixControl {

namespace Kit = Caelix::UI::Kit;

namespace {

// Serves both to look the canvas up and to name a new one, so a later call in the same scene finds
// the canvas an earlier call made.
constexpr const char* kCanvasName = "ControlCanvas";

// The search's link through the shell: find goes to the application
// controller, the selected body comes from the shell's link.
class ShellSearchLink : public SearchSceneLink {
public:
    // Filled in by AddControlSearchScreens. The find methods test it on each call and fall back to
    // the base link's behaviour while it is null.
    Plat::Ref<ControlSKV3> controller;

    // The target carries the body's name, not its id. The camera step comes after FindObject has
    // returned, so it acts on whichever view is current by then.
    void FindBody(int id) override
    {
        ControlSKV3* c = controller.get();
        if (!c) return SearchSceneLink::FindBody(id);
        ControlShellLink::FindTarget t;
        t.kind = ControlShellLink::FindTarget::Kind::Body;
        t.bodyName = BodyName(id);
        Plat::Log::Info("search: find body [{}]", t.bodyName);
        c->FindObject(t);
        FrameInCurrentView(t.bodyName);
    }
    void FindConstellation(int id) override
    {
        ControlSKV3* c = controller.get();
        std::vector<ConstellationInfo>& all = StarsList::Constellations();
        // The id is a plain index into the constellation list: with 88 entries, 0 to 87 pass,
        // while -1 and 88 go to the base link. The test has to precede the indexing below, which
        // checks nothing itself.
        if (!c || id < 0 || id >= static_cast<int>(all.size())) return SearchSceneLink::FindConstellation(id);
        ControlShellLink::FindTarget t;
        t.kind = ControlShellLink::FindTarget::Kind::Constellation;
        // Points at the list's own element, not at a copy, so the target is usable only while the
        // vector keeps its storage. Growing the list could leave the pointer dangling.
        t.record = &all[static_cast<std::size_t>(id)];
        Plat::Log::Info("search: find constellation [{}]", all[static_cast<std::size_t>(id)].nameLatin);
        c->FindObject(t);
    }
    void FindStar(int key) override
    {
        ControlSKV3* c = controller.get();
        std::vector<StarInfo>& all = StarsList::Stars();
        // The star key is likewise a position in StarsList::Stars(), so reordering that list would
        // change which star a stored key finds.
        if (!c || key < 0 || key >= static_cast<int>(all.size())) return SearchSceneLink::FindStar(key);
        ControlShellLink::FindTarget t;
        t.kind = ControlShellLink::FindTarget::Kind::Star;
        t.record = &all[static_cast<std::size_t>(key)];
        Plat::Log::Info("search: find star [{}]", all[static_cast<std::size_t>(key)].NameComb());
        c->FindObject(t);
    }
    // The heliocentric and planet-system views turn their camera to the
    // body (a finder already running toward it goes on).
    static void FrameInCurrentView(const std::string& bodyName)
    {
        // The lookup chain tolerates a missing scene: without Control::A or its solar system the
        // body comes out null, and the function returns without touching the camera.
        const SCSolarSystem* root = Control::A ? Control::A->solarSystem.get() : nullptr;
        CalcOrbital* calc = root ? root->Find(bodyName) : nullptr;
        ViewConstruct* view = ViewConstruct::Current.v().get();
        if (!calc || !view) return;
        // The view's concrete type decides who turns the camera. A current view of neither type is
        // left as it is, and the find request already sent to the controller stands alone.
        if (auto* h = dynamic_cast<ViewHeliocentric*>(view)) h->FindObject(*calc);
        else if (auto* p = dynamic_cast<ViewPlanetSystem*>(view)) p->FindObject(*calc);
    }
    // Turns the shell's selection, which is known by name, into the search's integer id. No
    // controller, no link and no selection all give -1.
    int SelectedBody() override
    {
        ControlSKV3* c = controller.get();
        ControlShellLink* link = c ? c->link.get() : nullptr;
        if (!link) return -1;
        const auto sel = link->GetSelectedBody();
        return sel ? BodyFromName(sel->name) : -1;
    }
};

// The planet menu's and the encyclopedia's body: the body of the planet
// view the state machine's current entry shows (the planet-structure view
// on its screens, else the planet-system view), followed on every screen
// change and on every change of either view's body; the entry's own body
// (its custom data) while no view has one. The selected-body panel reads
// the selection hub's selected body through a holder of the link's own.
class ShellPlanetMenuLink : public PlanetMenuLink {
public:
    // The state machine whose current entry Follow reads. It has to be set before the first
    // Follow, or the body is taken from the system view alone.
    Plat::Ref<ControlUI> ui;
    // The address of this value is handed out by PlanetSystemBody and by the encyclopedia's
    // source. Updates therefore change its content and leave the object itself in place.
    SolarBodyValue body;
    SolarBodyValue selected;
    // The two views currently subscribed to, not merely the ones to read: Detach uses these
    // references to remove the handlers Attach added. Overwriting one without detaching first
    // would leave a handler behind on the old view.
    Plat::Ref<ViewPlanetSystem> systemView;
    Plat::Ref<ViewPlanetSystem> structureView;
    Plat::Ref<SelControl> sel;

    SolarBodyValue* PlanetSystemBody() override { return &body; }
    SolarBodyValue* SelectedBody() override { return &selected; }
    // Asks the shell's link by the scene object's name. A null body, machine or link counts as
    // having no interior.
    bool HasInterior(SolarBody* b) override
    {
        ControlUI* machine = ui.get();
        ControlShellLink* link = machine ? machine->link.get() : nullptr;
        return b && link && link->HasInterior(b->sceneObject().name);
    }
    void SetBodyPicture(Plat::SceneObject& holder, SolarBody* b) override
    {
        const BodyPictureHook& draw = ViewSelectPictures();
        if (!draw) return;
        const SCSolarSystem* root = Control::A ? Control::A->solarSystem.get() : nullptr;
        // The picture hook takes a position in root->Bodies. It stays -1 for a null body, a
        // missing solar system or a body that is not in the list, and the hook is still called
        // with that -1.
        int index = -1;
        if (root && b) {
            // Compares orbit objects by address, since a SolarBody refers to its entry in this
            // list through Calc. If the third entry is the match, the index becomes 2.
            for (std::size_t i = 0; i < root->Bodies.size(); ++i)
                if (root->Bodies[i].get() == b->Calc.get()) index = static_cast<int>(i);
        }
        draw(holder, index, 1.0f);
    }
    // The planet view the current entry shows.
    ViewPlanetSystem* ShownPlanetView(UIScreenAndViewValue* entry) const
    {
        // The structure view is chosen only when the entry's view is that very object. A null
        // entry or any other view leads to the system view, which may itself be null, so callers
        // have to test the result.
        ViewPlanetSystem* structure = structureView.get();
        if (entry && structure && entry->view() == structure) return structure;
        return systemView.get();
    }
    // Recomputes the body from scratch on each call, so it can be called from any of the change
    // handlers in any order and gives the same result for the same state.
    void Follow()
    {
        ControlUI* machine = ui.get();
        UIScreenAndViewValue* entry = machine ? machine->vAct() : nullptr;
        const SCSolarSystem* root = Control::A ? Control::A->solarSystem.get() : nullptr;
        const ViewPlanetSystem* view = ShownPlanetView(entry);
        CalcOrbital* calc = view ? view->body.v().get() : nullptr;
        // The entry's name is consulted only when the view has no body. If the view shows Mars
        // while the entry says Venus, Mars wins; with an empty view, Venus is looked up in the
        // solar system.
        if (!calc && entry && root) calc = root->Find(entry->bodyName());
        // Passing null when nothing was found clears the value, so the menu does not keep the body
        // of a screen that has been left.
        body.v(calc ? calc->sceneObject().GetComponent<SolarBody>() : nullptr);
    }
    // Copies the hub's selection into the link's own value. Without a hub an empty reference is
    // written, which clears the earlier selection.
    void FollowSelection()
    {
        const SelControl* hub = sel.get();
        selected.v(hub ? hub->selBody.v() : Plat::Ref<SolarBody>());
    }
};

// The shell's links live as long as the program: the screens' components
// hold their holders until they are disabled, whatever order a scene is
// torn down in. The holder component installs them while it lives.
ShellSearchLink& SearchLinkInstance()
{
    // Built on the first call and the same object on later ones, so what one scene stored here is
    // still present when the next scene is wired.
    static ShellSearchLink link;
    return link;
}
ShellPlanetMenuLink& MenuLinkInstance()
{
    static ShellPlanetMenuLink link;
    return link;
}

// Owns the event subscriptions, while the data they update lives in the two static links. Because
// it sits on the canvas object, its destructor ends the subscriptions together with the scene's
// screens.
class SearchLinkHolder : public Plat::Behaviour {
public:
    ShellSearchLink* link = &SearchLinkInstance();
    ShellPlanetMenuLink* menuLink = &MenuLinkInstance();
    // Subscriptions go first, so no event can call into a holder that is being destroyed.
    // Installed links are then taken out, each only after a check that it is still the one in
    // place, which leaves a link installed by other code untouched.
    ~SearchLinkHolder() override
    {
        StarsList::OnUpdateConstellationNames -= {this, &SearchLinkHolder::ConstellationNames};
        if (ControlUI* machine = menuLink->ui.get()) machine->Screen.change -= {this, &SearchLinkHolder::Follow};
        Detach();
        if (&SearchSceneLink::Current() == link) SearchSceneLink::Install(nullptr);
        if (&PlanetMenuLink::Current() == menuLink) PlanetMenuLink::Install(nullptr);
        // The source is emptied only while it yields this link's body. A source set by someone
        // else stays.
        if (UIEncyclopediaViewBody::Holder() == &menuLink->body) UIEncyclopediaViewBody::source() = nullptr;
    }
    // Follows the planet views' bodies and the selection hub's selection
    // (the ones of the scene the holder lives in).
    void Attach(const ControlViews& views)
    {
        // Makes Attach repeatable: the handlers on the old views and hub are removed before the
        // references to them are replaced, so a view kept across calls does not end up notifying
        // twice.
        Detach();
        // The casts give null for an absent view or one of another type, and the null checks below
        // then skip it.
        menuLink->systemView = dynamic_cast<ViewPlanetSystem*>(views.planetSystem.get());
        menuLink->structureView = dynamic_cast<ViewPlanetSystem*>(views.planetStructure.get());
        for (ViewPlanetSystem* v : {menuLink->systemView.get(), menuLink->structureView.get()})
            if (v) v->body.change += {this, &SearchLinkHolder::FollowView};
        menuLink->sel = Control::A ? Control::A->sel.get() : nullptr;
        if (SelControl* hub = menuLink->sel.get()) hub->selBody.change += {this, &SearchLinkHolder::FollowSelection};
        // Change events report only later changes, so the current values are pulled once here.
        // Without these two calls the screens would show no body until something next changed.
        menuLink->Follow();
        menuLink->FollowSelection();
    }
    // On a screen change: the state machine's views may have been handed
    // to it since (it takes them when it starts), and the hub's selection.
    void Follow()
    {
        // Compares the machine's views and the current hub with the ones subscribed to. A
        // difference means the subscriptions point at the wrong objects and have to be moved.
        ControlUI* machine = menuLink->ui.get();
        SelControl* hub = Control::A ? Control::A->sel.get() : nullptr;
        if (machine && (machine->views.planetSystem.get() != menuLink->systemView.get() ||
                        machine->views.planetStructure.get() != menuLink->structureView.get() ||
                        hub != menuLink->sel.get())) {
            // Attach ends by refreshing both values itself, so nothing more is needed on this
            // path.
            Attach(machine->views);
            return;
        }
        // With the same views the subscriptions stay, but the screen change may have switched
        // between the structure and system view or brought an entry with another body name.
        menuLink->Follow();
    }
    void FollowView() { menuLink->Follow(); }
    // The search lists name the constellations as the sky does.
    void ConstellationNames() { link->constellationNamesChanged(); }
    void FollowSelection() { menuLink->FollowSelection(); }

private:
    // Leaves the holders that still live.
    void Detach()
    {
        // Removes the handlers before clearing the references, because these are the only record
        // of where the handlers were added. With nothing attached it does nothing, which is what
        // lets Attach and the destructor call it freely.
        for (ViewPlanetSystem* v : {menuLink->systemView.get(), menuLink->structureView.get()})
            if (v) v->body.change -= {this, &SearchLinkHolder::FollowView};
        if (SelControl* hub = menuLink->sel.get()) hub->selBody.change -= {this, &SearchLinkHolder::FollowSelection};
        menuLink->systemView = nullptr;
        menuLink->structureView = nullptr;
        menuLink->sel = nullptr;
    }
};

// An existing canvas is returned as found, with no components added. An object of that name
// without a RectTransform does not count, and a new object is then created under the same name.
Plat::RectTransform* FindOrMakeCanvas(Plat::Scene& scene)
{
    if (Plat::SceneObject* found = scene.Find(kCanvasName))
        if (auto* rect = found->GetComponent<Plat::RectTransform>()) return rect;
    Plat::SceneObject* object = scene.CreateObject(kCanvasName);
    auto* rect = object->AddComponent<Plat::RectTransform>();
    object->AddComponent<Plat::Canvas>();
    object->AddComponent<Plat::CanvasScaler>();
    object->AddComponent<CanvasScalerAdvanced>();
    // Added only when the scene has no event system yet, so that input is not handled by two of
    // them.
    if (!scene.FindObjectOfType<Plat::EventSystem>(true)) object->AddComponent<Plat::EventSystem>();
    return rect;
}

}  // namespace

// Returns the canvas object, or null with nothing built when the controller has no ControlUI. The
// callbacks made here capture raw pointers to that ControlUI and to the new screens, so those
// objects must still exist whenever a callback runs.
Plat::SceneObject* AddControlSearchScreens(ControlSKV3& controller)
{
    ControlUI* ui = controller.ui.get();
    if (!ui) return nullptr;
    Plat::ComponentRegistry& registry = Plat::ComponentRegistry::Global();
    // The lists copy their row templates: the interface's own component
    // types must be known (the program registers them; a bare scene not).
    if (!registry.Find(typeid(Plat::RectTransform))) {
        // The RectTransform entry stands for all three sets: if it is known, core, canvas and text
        // types are taken as registered and none of them is registered again.
        Plat::RegisterCoreComponents(registry);
        Plat::RegisterCanvasComponents(registry);
        Plat::RegisterTextComponents(registry);
    }
    // These must precede the screens' creation, since the lists copy row templates made of these
    // types.
    RegisterControlWidgetKitComponents(registry);
    RegisterControlSearchComponents(registry);
    RegisterControlEncyclopediaComponents(registry);

    Plat::Scene& scene = controller.sceneObject().scene();
    Plat::RectTransform* canvas = FindOrMakeCanvas(scene);

    auto* holder = canvas->sceneObject().AddComponent<SearchLinkHolder>();
    // The controller goes in before the link is installed, so a find request arriving through the
    // installed link already has somewhere to go.
    holder->link->controller = &controller;
    SearchSceneLink::Install(holder->link);
    // Removing before adding leaves one subscription for this holder, so a change of names is
    // passed on once.
    StarsList::OnUpdateConstellationNames -= {holder, &SearchLinkHolder::ConstellationNames};
    StarsList::OnUpdateConstellationNames += {holder, &SearchLinkHolder::ConstellationNames};
    holder->menuLink->ui = ui;
    // The link is static and may still hold the bodies of an earlier scene. Clearing both values
    // keeps those from showing before Attach fills in the new ones.
    holder->menuLink->body.v(nullptr);
    holder->menuLink->selected.v(nullptr);
    PlanetMenuLink::Install(holder->menuLink);
    ui->Screen.change += {holder, &SearchLinkHolder::Follow};
    // Comes after the machine is set and the values are cleared: Attach refreshes both from the
    // current state, and clearing afterwards would throw that result away.
    holder->Attach(ui->views);
    // An existing source is respected. The one set here captures the address of the static link's
    // body, not the holder, so the pointer it returns stays valid after the holder is gone.
    if (!UIEncyclopediaViewBody::source()) {
        SolarBodyValue* viewBody = &holder->menuLink->body;
        UIEncyclopediaViewBody::source() = [viewBody] { return viewBody; };
    }

    InstallViewSelectPictures();

    // The search screen, the state machine's Search panel.
    ControlUI_ScreenSearch* search = ControlUI_ScreenSearch::Create(*canvas);
    search->onButtonClose = [ui] { ui->CloseFrom(UIScreen::Search); };
    search->onOpenPlanetMenu = [ui](const std::string& body) { ui->SetViewPlanetMenu(body); };
    // Created hidden; the state machine reaches the screen through the panel slot filled on the
    // next line.
    search->sceneObject().SetActive(false);
    ui->panels[static_cast<std::size_t>(ControlUI::Panel::Search)] = &search->sceneObject();
    // The hook exists only on a ControlMainLink. With another kind of link the screen is still
    // built, but searchView is not set.
    if (auto* link = dynamic_cast<ControlMainLink*>(controller.link.get())) {
        link->searchView = [search](const std::string& viewId, const std::string& body) {
            // The shell names bodies by string and the screen takes integer ids. The conversion
            // goes through whichever link is installed at call time, not at build time.
            search->SetView(viewId, SearchSceneLink::Current().BodyFromName(body));
        };
    }

    // The planet menu (its encyclopedia and structure forms hold the
    // articles), the state machine's PlanetMenu panel.
    ControlUI_PlanetViewMenu* menu = ControlUI_PlanetViewMenu::Create(*canvas);
    menu->sceneObject().SetActive(false);
    // Reads the current entry at the moment of the click, so the buttons follow the menu from body
    // to body. Without an entry the name is empty. Each button callback below keeps its own copy
    // of this small function.
    const auto body = [ui] {
        const UIScreenAndViewValue* entry = ui->vAct();
        return entry ? entry->bodyName() : std::string();
    };
    menu->OnButtonBack = [ui] { ui->PlanetMenuBack(); };
    // Goes through the chooser's base screen and then to the explore screen, the same two steps
    // OpenControlScreen takes for "ViewSelect:Explore".
    menu->OnButtonSwitch = [ui] {
        ui->SetScreenAndView(UIScreen::ViewSelectBase);
        ui->SetScreenAndView(UIScreen::ViewSelectPlanetExplore);
    };
    menu->OnButtonViewPlanetSystem = [ui, body] { ui->SetViewPlanetSystem(body()); };
    menu->OnButtonViewOrbit = [ui, body] { ui->SetViewPlanetOrbit(body()); };
    menu->OnButtonViewStructure = [ui, body] { ui->SetViewPlanetStructure(body()); };
    menu->OnButtonViewEncyclopedia = [ui, body] { ui->SetViewPlanetEncyclopedia(body()); };
    ui->panels[static_cast<std::size_t>(ControlUI::Panel::PlanetMenu)] = &menu->sceneObject();
    if (auto* link = dynamic_cast<ControlMainLink*>(controller.link.get())) {
        link->showPlanetMenu = [menu](PlanetMenuType type) {
            // Translates the shell's menu type into the menu's own. Everything other than
            // Structure and Encyclopedia becomes Default.
            menu->SetType(type == PlanetMenuType::Structure      ? ControlUI_PlanetViewMenu::Type::Structure
                          : type == PlanetMenuType::Encyclopedia ? ControlUI_PlanetViewMenu::Type::Encyclopedia
                                                                 : ControlUI_PlanetViewMenu::Type::Default);
        };
    }

    // The bar over the planet-system view and the selected-body panel.
    ControlUI_PlanetViewScene* overlay = ControlUI_PlanetViewScene::Create(*canvas);
    overlay->sceneObject().SetActive(false);
    overlay->OnButtonBack = [ui] { ui->PlanetSceneBack(); };
    overlay->OnButtonOptions = [ui] { ui->SetScreenOptions(); };
    overlay->OnButtonFind = [ui] { ui->SetScreenSearch(); };
    ui->panels[static_cast<std::size_t>(ControlUI::Panel::PlanetScene)] = &overlay->sceneObject();
    ControlUI_SelBodyPanel* selPanel = ControlUI_SelBodyPanel::Create(*canvas);
    selPanel->sceneObject().SetActive(false);
    selPanel->onButton = [ui] { ui->SelBodyAction(); };
    ui->panels[static_cast<std::size_t>(ControlUI::Panel::SelBodyPanel)] = &selPanel->sceneObject();

    // The view chooser, the state machine's ViewSelect panel.
    ControlUI_ScreenViewSelect* chooser = ControlUI_ScreenViewSelect::Create(*canvas);
    chooser->sceneObject().SetActive(false);
    chooser->onButtonClose = [ui] { ui->CloseFrom(UIScreen::ViewSelectBase); };
    chooser->onButtonBack = [ui] { ui->ViewSelectBack(); };
    // Works out on request which chooser buttons to mark, from the active view and the saved
    // entries. With neither available, the Marks defaults are returned.
    chooser->contentBase->marks = [ui] {
        ControlUI_ViewSelectBase::Marks m;
        if (const ViewConstruct* v = ui->viewAct()) m.viewId = v->id;
        if (const auto& stack = ui->SavedScreenAndViews) {
            // Walks from the newest entry back and stops at the first that is neither null nor a
            // chooser screen. For a stack of planet menu, ViewSelectBase, ViewSelectPlanetExplore,
            // the last two are skipped and the planet menu sets explore to true.
            for (auto it = stack->rbegin(); it != stack->rend(); ++it) {
                if (!*it || IsViewSelectScreen((*it)->screen)) continue;
                m.explore = IsPlanetMenuScreen((*it)->screen);
                break;
            }
        }
        return m;
    };
    // The solar system, night sky and near stars need no body, so their views are set at once. The
    // planet-system and explore buttons lead to a further chooser screen, and the body picked
    // there arrives through the contentPlanets callbacks below.
    chooser->contentBase->onButton = [ui](ControlUI_ViewSelectBaseButton::Type type) {
        using T = ControlUI_ViewSelectBaseButton::Type;
        switch (type) {
            case T::SolarSystem: ui->SetViewHeliocentric(); break;
            case T::PlanetSystem: ui->SetScreenAndView(UIScreen::ViewSelectPlanetSystem); break;
            case T::PlanetExplore: ui->SetScreenAndView(UIScreen::ViewSelectPlanetExplore); break;
            case T::Nightsky: ui->SetViewNightsky(); break;
            case T::StarsNear: ui->SetViewStarsNear(); break;
        }
    };
    chooser->contentPlanets->onSelectPlanetSystem = [ui](const std::string& b) { ui->SetViewPlanetSystemLast(b); };
    chooser->contentPlanets->onSelectPlanetMenu = [ui](const std::string& b) { ui->SetViewPlanetMenuLast(b); };
    ui->panels[static_cast<std::size_t>(ControlUI::Panel::ViewSelect)] = &chooser->sceneObject();
    if (auto* link = dynamic_cast<ControlMainLink*>(controller.link.get())) {
        link->viewSelect = [chooser](UIScreen screen, const std::string& body) {
            chooser->SetView(screen, SearchSceneLink::Current().BodyFromName(body));
        };
    }
    // The find button, while the shell has no left button bar.
    if (!ui->CoreLeftPanel) {
        // The bar is two buttons and one gap high. With a Touch of 48 and a Step of 8 that is 104:
        // the view button takes the top 48, the find button the bottom 48, and 8 remain between
        // them.
        Plat::RectTransform* bar = Kit::Rect(*canvas, "CoreLeftPanel");
        Kit::Place(bar, Kit::Anchor::TopLeft, {Kit::Margin, Kit::Margin}, {200.0f, Kit::Touch * 2.0f + Kit::Step});
        auto* left = bar->sceneObject().AddComponent<ControlUI_CoreLeftPanel>();
        Plat::RectTransform* viewButtonHolder = Kit::Rect(*bar, "ButtonView");
        // Anchored to the bar's top edge across its full width and reaching Touch downwards; the
        // find button mirrors this from the bottom edge.
        viewButtonHolder->Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -Kit::Touch}, {0.0f, 0.0f}, {0.5f, 1.0f});
        TechUI_ButtonHover* viewButton = MakeRowButton(*viewButtonHolder);
        Kit::Localize(Kit::Label(*viewButtonHolder, "T_View", "View", Kit::Body, Plat::TextAlignment::Center),
                      "ui/sceneView/view");
        left->ButtonView = &viewButtonHolder->sceneObject();
        viewButton->onClick += {left, [left] { left->ClickView(); }};
        left->OnButtonView = [ui] { ui->SetScreenAndView(UIScreen::ViewSelectBase); };
        Plat::RectTransform* find = Kit::Rect(*bar, "ButtonFind");
        find->Set({0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, Kit::Touch}, {0.5f, 0.0f});
        TechUI_ButtonHover* button = MakeRowButton(*find);
        Kit::Localize(Kit::Label(*find, "T_Find", "Search", Kit::Body, Plat::TextAlignment::Center), "ui/sceneView/search");
        left->ButtonFind = &find->sceneObject();
        button->onClick += {left, [left] { left->ClickFind(); }};
        left->OnButtonFind = [ui] { ui->SetScreenSearch(); };
        // Storing the panel here also makes the check above fail on a later call, so a second bar
        // is not built for the same ControlUI.
        ui->CoreLeftPanel = left;
        ui->panels[static_cast<std::size_t>(ControlUI::Panel::LeftPanel)] = &bar->sceneObject();
    }
    return &canvas->sceneObject();
}

// Returns false, printing nothing, while the controller or the names are not ready. An empty
// result is still a success: it prints a "no results" line and returns true.
bool PrintControlSearch(const std::string& text)
{
    const ControlSKV3* controller = ControlSKV3::A;
    // The intro plays over the built scene: its names are there already.
    if (!controller || !SearchNames::A ||
        (controller->status != ControlSKV3::Status::Running && controller->status != ControlSKV3::Status::Intro))
        return false;
    // As many rows as a tall search screen lists.
    constexpr int kRows = 10;
    std::vector<SearchResult> results;
    SearchSceneLink::Current().Search(text, kRows, results);
    std::printf("caelix: search [%s]\n", text.c_str());
    int shown = 0;
    for (const SearchResult& r : results) {
        // An entry of type None ends the list, and whatever follows it is not printed.
        if (r.type == SearchResult::Type::None) break;
        const ControlUI_SearchManualCell::Texts t = ControlUI_SearchManualCell::TextsOf(r, text);
        // Numbering starts at 1 because shown is raised before it is printed. The slash appears
        // only with alternative names: topic "A" with "B" gives "A / B", and without any just "A".
        std::printf("  %2d. %s%s%s (%s) distance %d\n", ++shown, t.topic.c_str(), t.altNames.empty() ? "" : " / ",
                    t.altNames.c_str(), t.type.c_str(), r.dist);
    }
    if (shown == 0) std::printf("  no results\n");
    // Pushes the rows out at once, since stdout may be block-buffered when it goes to a pipe or a
    // file.
    std::fflush(stdout);
    return true;
}

// False means the shell is not ready and nothing was done, so the same id can be tried again
// later. True means the request was dealt with, which includes ids that were only logged as
// errors.
bool OpenControlScreen(const std::string& id)
{
    ControlSKV3* controller = ControlSKV3::A;
    ControlUI* ui = controller ? controller->ui.get() : nullptr;
    // Stricter than PrintControlSearch: the intro does not qualify, and the state machine must
    // already have a current entry.
    if (!ui || controller->status != ControlSKV3::Status::Running || !ui->vAct()) return false;
    // Splits at the first colon only, so "Search:a:b" gives the name "Search" and the argument
    // "a:b". Without a colon, substr takes the whole id as the name and the argument is empty.
    const std::size_t colon = id.find(':');
    const std::string name = id.substr(0, colon);
    const std::string arg = colon == std::string::npos ? std::string() : id.substr(colon + 1);
    if (name == "Search") {
        ui->SetScreenSearch();
        // Reaches the screen through the slot AddControlSearchScreens filled. If the panel or its
        // input field is missing, the text is dropped; with an empty argument the field is not
        // written to here.
        Plat::SceneObject* panel = ui->panels[static_cast<std::size_t>(ControlUI::Panel::Search)].get();
        auto* screen = panel ? panel->GetComponent<ControlUI_ScreenSearch>() : nullptr;
        if (screen && screen->searchManual && screen->searchManual->inputField && !arg.empty())
            screen->searchManual->inputField->text(arg);
    } else if (name == "ViewSelect") {
        // The base screen is opened first in every case, and a known argument then moves on from
        // it. Any other argument stays on the base screen.
        ui->SetScreenAndView(UIScreen::ViewSelectBase);
        if (arg == "Explore") ui->SetScreenAndView(UIScreen::ViewSelectPlanetExplore);
        if (arg == "PlanetSystem") ui->SetScreenAndView(UIScreen::ViewSelectPlanetSystem);
    } else if ((name == "Encyclopedia" || name == "PlanetMenu") && !arg.empty()) {
        // The body as the user wrote it, in any letter case.
        const CalcOrbital* body = ViewBodies::FindNamed(arg);
        if (!body) {
            Plat::Log::Error("caelix: no body [{}] for the Control screen [{}]", arg, name);
            return true;
        }
        // Passes on the body's own name in place of the typed one, so a request for "mARS" that
        // matched a body reaches the screens under the spelling the program uses.
        const std::string bodyName = ViewBodies::Name(*body);
        if (name == "Encyclopedia")
            ui->SetViewPlanetEncyclopedia(bodyName);
        else
            ui->SetViewPlanetMenu(bodyName);
    } else if (name == "TimePlay" && arg.empty()) {
        ui->SetScreenTimePlay();
    } else if (name == "DateTime" && arg.empty()) {
        ui->SetScreenDateTime();
    } else if (name == "GMT" && arg.empty()) {
        ui->SetScreenGMT();
    } else if (name == "Options" && arg.empty()) {
        ui->SetScreenOptions();
    } else if (name == "MainMenu" && arg.empty()) {
        ui->SetScreenMainMenu();
    } else if (name == "Audio" && arg.empty()) {
        ui->SetScreenAudio();
    } else if (name == "Popup" && arg.empty()) {
        ui->ShowPopup();
    } else {
        // Reached by unknown names and also by known ones in the wrong form, such as
        // "Encyclopedia" without a body or "Options:x" with an argument it does not take.
        Plat::Log::Error("caelix: no Control screen [{}] (screens: Search, Search:<text>, ViewSelect[:Explore|:PlanetSystem], "
                         "Encyclopedia:<body>, PlanetMenu:<body>, TimePlay, DateTime, GMT, Options, MainMenu, Audio, Popup)",
                         id);
        return true;
    }
    Plat::Log::Info("caelix: opened Control screen [{}]", id);
    return true;
}

}  // namespace CaelixControl
