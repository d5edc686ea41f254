// The planet menu: the view buttons a body is offered, Venus's switch, the
// three forms, and the narrowing of the scene while the menu is open.

#include "control/frontend/search/ControlUI_PlanetViewMenu.h"
#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "control/scene/SolarBody.h"
#include "control/widgets/kit/KitComponents.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <map>

namespace CaelixControl::Tests {
namespace {

// Drives the planet menu, and later the selected-body panel and the title bar, against small fakes
// of PlanetMenuLink. A test writes a body into one of the fake's holders, opens the menu and then
// checks two sides: the buttons, texts and sizes the menu shows, and the values it wrote back into
// the fake. Each fake installs itself when built and takes itself out when destroyed. The scene
// has to be destroyed before the fake, because its panels follow holders that live inside it.
class FakeMenuLink : public PlanetMenuLink {
public:
    SolarBodyValue system, structure;
    bool structureActive = false;
    bool surface = false;
    // Picking on and a width of 1 are the state of a closed menu, so a test can see both change on
    // opening and return on closing.
    bool picking = true;
    int labelsHidden = 0, resent = 0;
    float widthPercent = 1.0f;
    std::vector<const SolarBody*> interiors;

    FakeMenuLink() { Install(this); }
    ~FakeMenuLink() override { Install(nullptr); }
    SolarBodyValue* PlanetSystemBody() override { return &system; }
    SolarBodyValue* PlanetStructureBody() override { return &structure; }
    bool PlanetStructureActive() override { return structureActive; }
    void SetWidthPercent(float p) override { widthPercent = p; }
    // Compares by pointer. The list starts empty, so no body has an interior until a test adds
    // one.
    bool HasInterior(SolarBody* b) override { return std::find(interiors.begin(), interiors.end(), b) != interiors.end(); }
    bool VenusShowsSurface() override { return surface; }
    void SetVenusSurface(bool s) override { surface = s; }
    void SetBodyPicking(bool on) override { picking = on; }
    // Counted rather than flagged, so a test can tell one call from repeated ones.
    void HideBodyLabels() override { ++labelsHidden; }
    void ResendPlanetSystemOptions() override { ++resent; }
};

class PlanetViewMenu : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the link would go before the host and its scene.
    // TearDown therefore empties the scene itself.
    Plat::Testing::TestHost host;
    FakeMenuLink link;
    std::map<std::string, SolarBody*> bodies;
    Plat::RectTransform* root = nullptr;
    ControlUI_PlanetViewMenu* menu = nullptr;
    Plat::Camera* camera = nullptr;
    Plat::Camera* child = nullptr;

    // With a planet given, the new body becomes a child of that planet's object and an entry in
    // its PlanetSystem. The map key is the name, so adding a name twice would leave only the later
    // body reachable.
    SolarBody* Add(const char* name, SolarBody::Type type, SolarBody* planet = nullptr)
    {
        Plat::SceneObject* o = Plat::SceneObject::Create(name, planet ? &planet->sceneObject() : nullptr);
        SolarBody* b = o->AddComponent<SolarBody>();
        b->type = type;
        if (planet) planet->PlanetSystem.emplace_back(b);
        bodies[name] = b;
        return b;
    }
    void SetUp() override
    {
        Plat::Screen::SetResolution(1920, 1080);
        RegisterControlWidgetKitComponents(host.registry());
        Plat::SceneObject* hubObject = Plat::SceneObject::Create("Control");
        Control* hub = hubObject->AddComponent<Control>();
        hub->camera = hubObject->AddComponent<CameraControl>();
        camera = Plat::SceneObject::Create("PlanetCamera")->AddComponent<Plat::Camera>();
        // Only the parent camera is listed in CamerasBase below. The narrowing test expects this
        // child to be moved as well, so it must stay beneath its parent.
        child = Plat::SceneObject::Create("Near", &camera->sceneObject())->AddComponent<Plat::Camera>();
        hub->camera->CamerasBase = {camera};

        Add("Sun", SolarBody::Type::Star);
        SolarBody* earth = Add("Earth", SolarBody::Type::Planet);
        Add("Moon", SolarBody::Type::Moon, earth);
        Add("Mercury", SolarBody::Type::Planet);
        Add("Venus", SolarBody::Type::Planet);

        Plat::SceneObject* canvas = Plat::SceneObject::Create("Canvas");
        canvas->AddComponent<Plat::Canvas>();
        root = Plat::SceneObject::Create("Root", canvas)->AddComponent<Plat::RectTransform>();
        // With both anchors at one point, sizeDelta is the root's real size whatever the canvas
        // measures. The expected widths rest on this 1000.
        root->anchorMin({0.5f, 0.5f});
        root->anchorMax({0.5f, 0.5f});
        root->sizeDelta({1000.0f, 800.0f});
        menu = ControlUI_PlanetViewMenu::Create(*root);
        // Every test starts from a closed menu and opens it itself.
        menu->sceneObject().SetActive(false);
        host.Step();
    }
    // The scene goes before the fake link whose holders its menu follows.
    void TearDown() override
    {
        host.scene().DestroyAll(false);
        Plat::Screen::Reset();
    }
    // Reads the button's own flag, so the answer does not depend on whether the menu above it is
    // open.
    bool Shown(const Plat::Ref<UI_Stats_Element>& b) const { return b->sceneObject().activeSelf(); }
    // The body is set before activation, so the menu opens on it. When the menu is already open,
    // only the holder write has an effect. An unknown name throws from at().
    void Open(const char* body)
    {
        link.system.v(bodies.at(body));
        menu->sceneObject().SetActive(true);
        host.Step(2);
    }
};

TEST_F(PlanetViewMenu, OffersTheViewsThatFitTheBody)
{
    const struct {
        const char* body;
        bool system, orbit;
    } cases[] = {{"Moon", true, false}, {"Earth", true, false}, {"Mercury", false, true}, {"Sun", false, false}};
    // The menu is not closed between cases, so from the second one on the holder's change alone
    // must refresh the buttons and the title.
    for (const auto& c : cases) {
        Open(c.body);
        EXPECT_EQ(Shown(menu->ButtonViewPlanetSystem), c.system) << c.body;
        EXPECT_EQ(Shown(menu->ButtonViewOrbit), c.orbit) << c.body;
        EXPECT_TRUE(Shown(menu->ButtonViewEncyclopedia)) << c.body;
        EXPECT_FALSE(menu->SwitchToSurfaceOrbitHolder->activeSelf()) << c.body;
        EXPECT_EQ(menu->T_BodyTopic->text(), c.body);
    }
    // For a body that is no moon, Planet is the body itself.
    EXPECT_EQ(menu->Planet.get(), bodies.at("Sun"));
    // The interior is listed before the holder is written. No frame is stepped before the checks,
    // so the menu must ask for it and update within the write.
    link.interiors = {bodies.at("Earth")};
    link.system.v(bodies.at("Earth"));
    EXPECT_TRUE(Shown(menu->ButtonViewStructure));
    EXPECT_EQ(menu->Planet.get(), bodies.at("Earth"));

    // While the structure view is active the menu follows its body.
    link.structureActive = true;
    // The system holder still says Earth, so a Moon in Body can only come from the structure
    // holder. Planet then gives the moon's parent.
    link.structure.v(bodies.at("Moon"));
    EXPECT_EQ(menu->Body.get(), bodies.at("Moon"));
    EXPECT_EQ(menu->Planet.get(), bodies.at("Earth"));
}

TEST_F(PlanetViewMenu, VenusOffersItsCloudsAndItsSurface)
{
    // Set before opening, so the switch has to take its first selection from the link and not from
    // a default.
    link.surface = true;
    Open("Venus");
    ASSERT_TRUE(menu->SwitchToSurfaceOrbitHolder->activeSelf());
    // One row high, as the view buttons above it (not the column's rest).
    const float rowHeight = menu->ButtonViewEncyclopedia->GetComponent<Plat::RectTransform>()->rect().height;
    EXPECT_GT(rowHeight, 0.0f);
    EXPECT_FLOAT_EQ(menu->SwitchToSurfaceOrbitHolder->GetComponent<Plat::RectTransform>()->rect().height, rowHeight);
    EXPECT_TRUE(menu->ButtonSwitchToSurface->stats().sel.v());
    EXPECT_FALSE(menu->ButtonSwitchToOrbit->stats().sel.v());
    // The click must reach the link and move the selection at once, as no frame is stepped before
    // the checks.
    menu->ButtonSwitchToOrbit->ClickTrigger();
    EXPECT_FALSE(link.surface);
    EXPECT_TRUE(menu->ButtonSwitchToOrbit->stats().sel.v());
    EXPECT_FALSE(menu->ButtonSwitchToSurface->stats().sel.v());
}

TEST_F(PlanetViewMenu, TheFormsShowTheirNodeAndTheSameFormTouchesNothing)
{
    EXPECT_TRUE(menu->ViewButtons->activeSelf());
    // Hidden by hand as a marker: if setting the current form again redid its work, this node
    // would come back on.
    menu->ViewButtons->SetActive(false);
    menu->SetType(ControlUI_PlanetViewMenu::Type::Default);
    EXPECT_FALSE(menu->ViewButtons->activeSelf());  // untouched
    menu->SetType(ControlUI_PlanetViewMenu::Type::Encyclopedia);
    EXPECT_TRUE(menu->EncyclopediaTexts->activeSelf());
    EXPECT_FALSE(menu->StructureTexts->activeSelf());
    menu->SetType(ControlUI_PlanetViewMenu::Type::Structure);
    EXPECT_TRUE(menu->StructureTexts->activeSelf());
    EXPECT_FALSE(menu->EncyclopediaTexts->activeSelf());
    Open("Earth");
    int backs = 0;
    menu->OnButtonBack = [&backs] { ++backs; };
    menu->ButtonBack->ClickTrigger();
    EXPECT_EQ(backs, 1);
    // An empty action must be tolerated. The count staying at 1 also shows that the old action is
    // no longer held.
    menu->OnButtonBack = nullptr;
    menu->ButtonBack->ClickTrigger();  // no action: nothing
    EXPECT_EQ(backs, 1);
}

TEST_F(PlanetViewMenu, NarrowsTheSceneWhileOpen)
{
    // Zeroed so that calls made during SetUp do not enter the counts below.
    link.labelsHidden = link.resent = 0;
    Open("Earth");
    // The menu takes half of the 1000 wide root, and the scene's share is the rest: 1 - 500 / 1000
    // = 0.5.
    EXPECT_FLOAT_EQ(menu->rtSelf->sizeDelta().x, 500.0f);
    EXPECT_FLOAT_EQ(menu->sceneWidthPercent, 0.5f);
    EXPECT_FLOAT_EQ(link.widthPercent, 0.5f);
    EXPECT_FALSE(link.picking);
    EXPECT_EQ(link.labelsHidden, 1);
    for (Plat::Camera* c : {camera, child}) {
        ASSERT_TRUE(c->hasCustomProjection());
        // Moved right by half the menu's share: x' = x + 0.5 w.
        const Plat::Matrix4x4& m = c->projectionMatrix();
        // A point at the centre, x = 0, lands at 0.5 on the -1 to 1 axis. That is three quarters
        // of the width, the middle of the half the menu leaves free.
        EXPECT_NEAR(m.m02, 0.5f * m.m32, 1e-5f);
    }

    // Half of 2400 would be 1200, but the menu stays at 900, which leaves the scene 1 - 900 / 2400
    // = 0.625. The menu is open during the resize, so it must follow the root's size.
    root->sizeDelta({2400.0f, 800.0f});
    host.Step(2);
    EXPECT_FLOAT_EQ(menu->rtSelf->sizeDelta().x, 900.0f);
    EXPECT_FLOAT_EQ(menu->sceneWidthPercent, 0.625f);

    // Closing has to undo everything immediately: both cameras lose their custom projection, and
    // width and picking return without a frame in between.
    menu->sceneObject().SetActive(false);
    EXPECT_FALSE(camera->hasCustomProjection());
    EXPECT_FALSE(child->hasCustomProjection());
    EXPECT_FLOAT_EQ(link.widthPercent, 1.0f);
    EXPECT_TRUE(link.picking);
    EXPECT_EQ(link.resent, 1);
}

TEST_F(PlanetViewMenu, InARightToLeftLanguageItSitsAtTheRightAndTheSceneMovesLeft)
{
    Plat::Localization::Source source;
    source.name = "test-rtl";
    source.languages.push_back({"English", "en", {{"ui/planetMenu/encyclopedia", "Encyclopedia"}}});
    source.languages.push_back({"Persian", "fa", {{"ui/planetMenu/encyclopedia", "\u062F\u0627\u0646\u0634\u0646\u0627\u0645\u0647"}}});
    auto& l10n = Plat::Localization::Instance();
    l10n.AddSource(std::move(source));
    const struct {
        const char* language;
        bool rtl;
    } cases[] = {{"English", false}, {"Persian", true}, {"English", false}};
    // English comes again after Persian to show that the mirrored layout is also undone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The language changes while the menu is closed, so each pass checks the layout the menu
        // has after opening.
        l10n.CurrentLanguage(c.language);
        Open("Earth");
        // The menu's edge, its back button's side and its buttons' alignment.
        EXPECT_FLOAT_EQ(menu->rtSelf->anchorMin().x, c.rtl ? 1.0f : 0.0f);
        auto* back = menu->ButtonBack->sceneObject().GetComponent<Plat::RectTransform>();
        EXPECT_FLOAT_EQ(back->anchorMin().x, c.rtl ? 1.0f : 0.0f);
        auto* label = menu->ButtonViewEncyclopedia->sceneObject().GetComponentInChildren<Plat::TextComponent>(true);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->alignment(), c.rtl ? Plat::TextAlignment::Right : Plat::TextAlignment::Left);
        EXPECT_EQ(label->rightToLeft(), c.rtl);
        // The scene in the share the menu leaves: half the menu's share
        // left of the centre, or right of it.
        EXPECT_FLOAT_EQ(menu->sceneWidthPercent, 0.5f);
        const Plat::Matrix4x4& m = camera->projectionMatrix();
        // The shift keeps its size and changes its sign: with the menu at the right, the scene's
        // centre moves to -0.5, one quarter of the width.
        EXPECT_NEAR(m.m02, (c.rtl ? -0.5f : 0.5f) * m.m32, 1e-5f);
        menu->sceneObject().SetActive(false);
        host.Step();
    }
}

}  // namespace
}  // namespace CaelixControl::Tests

namespace CaelixControl::Tests {
namespace {

// Overrides just the holders and the picture call these two panels are tested with. Null pictures
// are recorded too, so the last entry tells whether the picture was cleared.
class SelLink : public PlanetMenuLink {
public:
    SolarBodyValue selected, system;
    std::vector<const SolarBody*> pictures;
    SelLink() { Install(this); }
    ~SelLink() override { Install(nullptr); }
    SolarBodyValue* SelectedBody() override { return &selected; }
    SolarBodyValue* PlanetSystemBody() override { return &system; }
    void SetBodyPicture(Plat::SceneObject&, SolarBody* b) override { pictures.push_back(b); }
};

TEST(SelBodyPanel, FollowsTheSelectionAndKeepsTheLastName)
{
    SelLink link;  // outlives the scene, whose panels hold its holders
    Plat::Testing::TestHost host;
    RegisterControlWidgetKitComponents(host.registry());
    // The object's name is what the panel and the bar are expected to show.
    SolarBody* mars = Plat::SceneObject::Create("Mars")->AddComponent<SolarBody>();
    Plat::SceneObject* canvas = Plat::SceneObject::Create("Canvas");
    canvas->AddComponent<Plat::Canvas>();
    auto* root = canvas->AddComponent<Plat::RectTransform>();
    ControlUI_SelBodyPanel* panel = ControlUI_SelBodyPanel::Create(*root);
    ControlUI_PlanetViewScene* bar = ControlUI_PlanetViewScene::Create(*root);
    host.Step();
    EXPECT_FALSE(panel->button->sceneObject().activeSelf());

    link.selected.v(mars);
    EXPECT_TRUE(panel->button->sceneObject().activeSelf());
    EXPECT_EQ(panel->T_Topic->text(), "Mars");
    EXPECT_EQ(link.pictures.back(), mars);
    int opened = 0;
    panel->onButton = [&opened] { ++opened; };
    panel->button->ClickTrigger();
    EXPECT_EQ(opened, 1);

    link.selected.v(nullptr);
    EXPECT_FALSE(panel->button->sceneObject().activeSelf());
    EXPECT_EQ(link.pictures.back(), nullptr);
    EXPECT_EQ(panel->T_Topic->text(), "Mars");  // the last name stays

    // The bar follows the viewed system, not the selection, which is null at this point.
    link.system.v(mars);
    EXPECT_EQ(bar->T_BodyTopic->text(), "Mars");
    int finds = 0;
    bar->OnButtonFind = [&finds] { ++finds; };
    bar->ButtonFind->ClickTrigger();
    EXPECT_EQ(finds, 1);
}

}  // namespace
}  // namespace CaelixControl::Tests
