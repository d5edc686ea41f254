// The scene-view screen's pass on the main scene: the explore menu's
// automatic and manual targets, the close button and the following of the
// selection, the hidden interface, the interior's turn by axial tilt, the
// menu's view buttons after the preset, the Venus texture switch, the night
// sky's button, the Messier previous and next wrap, and the zoom bar in the
// orbit and look interactions.

#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3UIControl.h"
#include "app/shell/SKV3UIScreen_Popup.h"
#include "app/screens/menu/SKV3UIScreen_Ads.h"
#include "app/screens/menu/SKV3UIScreen_Ads_Banners.h"
#include "app/shell/ViewPresets.h"
#include "app/explore/PlanetMenu.h"
#include "app/explore/SceneView.h"
#include "app/explore/SceneViewControls.h"
#include "app/explore/SceneViewSelPanel.h"
#include "app/explore/StructureLayers.h"
#include "app/explore/TRButtons.h"
#include "app/explore/TitleButtonMessier.h"
#include "app/explore/TitleButtonPlanet.h"
#include "app/explore/Zoombar.h"
#include "apps/caelix/tests/MainSceneFixture.h"
#include "engine/Body.h"
#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "platform/canvas/PointerEventData.h"
#include "platform/canvas/RawImage.h"
#include "platform/canvas/Slider.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/null/NullGfxDevice.h"
#include "platform/input/ScriptedInput.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "render/BodySnapshot.h"
#include "sky/DSO.h"
#include "sky/DSOMaker.h"
#include "sky/StarsGroup.h"
#include "ui/base/UIButton.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/interact/ViewInteractLook.h"
#include "view_addons/interact/ViewInteractOrbit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

using SKV3::UI::Screens::SKV3UIScreen_SceneView;
namespace SV = SKV3::UI::Screens::Components::SceneView;
using Type = SKV3::ViewPresets::Type;
using Final = Caelix::UI::UITweenScreen::FinalStatus;

class SceneViewPass : public MainSceneTest {
protected:
    void SetUp() override
    {
        Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
        DeepSpace::DSOMaker::CatalogueFile() = CAELIX_DSO_CATALOGUE;
        MainSceneTest::SetUp();
        ASSERT_TRUE(Load());
        host.Step(3);
        Plat::SceneObject* o = host.scene().Find("Main/Canvas/SceneView");
        screen = o ? o->GetComponent<SKV3UIScreen_SceneView>() : nullptr;
        ASSERT_NE(screen, nullptr);
        menu = screen->planetMenu.get();
        card = screen->controls->selPanel.get();
        presets = engine->viewPresets.get();
        ASSERT_NE(presets, nullptr);
    }
    void TearDown() override
    {
        MainSceneTest::TearDown();
        Stars::StarsGroup::CatalogueFile().clear();
        DeepSpace::DSOMaker::CatalogueFile().clear();
    }
    const Element::Target& Of(const std::string& id) { return view->elementsAll.bodyIDDict.at(id)->selfTarget(); }
    bool MenuOn(const std::string& id) const
    {
        return menu->finalStatus() == Final::Opened && menu->target.GetID() == id;
    }
    // As the card's tap does it: the body selected, the menu opened on it.
    void Open(const std::string& id)
    {
        view->Select(Of(id));
        screen->OpenExploreMenu(Of(id));
    }
    static bool Shown(Caelix::UI::UIButton* b) { return b && b->sceneObject().activeSelf(); }

    SKV3UIScreen_SceneView* screen = nullptr;
    SV::PlanetMenu* menu = nullptr;
    SV::SelPanel* card = nullptr;
    SKV3::ViewPresets* presets = nullptr;
};

TEST_F(SceneViewPass, TheTitlesNameTheKindAndFollowALanguageChange)
{
    Plat::Localization& loc = Plat::Localization::Instance();
    SV::PlanetMenuAddons::TitleButtonPlanet* title = menu->titlePlanetTitle.get();
    SV::PlanetMenuAddons::TitleButtonMessier* messier = menu->titleMessierTitle.get();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(messier, nullptr);
    Open("mars");
    host.Step(2);
    ASSERT_TRUE(MenuOn("mars"));
    EXPECT_TRUE(title->sceneObject().activeInHierarchy());
    EXPECT_EQ(title->topicPlanet->text(), "Mars");
    EXPECT_EQ(title->topicType->text(), "Planet");
    // A language of the test's own: the open title follows it.
    Plat::Localization::Source terms;
    terms.name = "titles";
    terms.languages.push_back(
        {"Titles", "xt", {{"objects/list/planets/mars", "Marte"}, {"objects/types/planet", "Pianeta"}}});
    loc.AddSource(std::move(terms));
    ASSERT_TRUE(loc.CurrentLanguage("Titles"));
    host.Step(1);
    EXPECT_EQ(title->topicPlanet->text(), "Marte");
    EXPECT_EQ(title->topicType->text(), "Pianeta");
    ASSERT_TRUE(loc.CurrentLanguage("English"));
    host.Step(1);
    EXPECT_EQ(title->topicPlanet->text(), "Mars");

    // A Messier object: the catalogue word, its number and its common name.
    auto* m31 = view->elementsAll.messier[30];
    view->Select(m31->dso()->selfTarget());
    screen->OpenExploreMenu(m31->dso()->selfTarget());
    host.Step(2);
    EXPECT_TRUE(messier->sceneObject().activeInHierarchy());
    EXPECT_EQ(messier->topicMessierName->text(), "Messier");
    EXPECT_EQ(messier->topicMessierID->text(), "31");
    EXPECT_EQ(messier->topicDSOName->text(), m31->GetLocalizedCommonName());
    EXPECT_FALSE(messier->topicDSOName->text().empty());
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

TEST_F(SceneViewPass, ASecondInitBindsEachButtonOnceAndMakesNoSecondLayerPanel)
{
    screen->Init(engine->ui.get());
    screen->Init(engine->ui.get());
    auto* c = menu->contentPlanetMenu.get();
    for (Caelix::UI::UIButton* b :
         {c->buttonVisit.get(), c->buttonSwitchPlanet.get(), c->buttonStructure.get(),
          menu->titleMessierButtonCenter.get(), menu->buttonClose.get(), screen->trButtons->buttonHideUI.get()})
        EXPECT_EQ(b->onClick.Count(), 1u) << b->sceneObject().name;
    std::vector<SV::StructureLayers*> panels;
    screen->structureLayersRect->GetComponentsInChildren<SV::StructureLayers>(true, panels);
    EXPECT_EQ(panels.size(), 1u);
}

TEST_F(SceneViewPass, TheTopRightBannerActionsShowTheirBannersOnTheBannerScreen)
{
    auto* ads =
        dynamic_cast<SKV3::UI::Screens::SKV3UIScreen_Ads*>(engine->ui->Get(SKV3::UI::SKV3UIControl::Managed::Ads));
    ASSERT_NE(ads, nullptr);
    SV::TRButtons* tr = screen->trButtons.get();
    tr->ActionButtonStarstall();
    EXPECT_EQ(tr->adStarstall.get(), ads->shopBanner.get());
    host.Step(2);
    EXPECT_EQ(engine->ui->screen(), ads);
    // The banner shows when it has what it needs (its pictures); the
    // banner screen keeps only those.
    const bool valid =
        std::any_of(ads->ads.begin(), ads->ads.end(), [&](const auto& b) { return b.get() == ads->shopBanner.get(); });
    EXPECT_EQ(ads->ActiveBanner(), valid ? ads->shopBanner.get() : nullptr) << ads->ads.size();
    // The buttons themselves stay hidden.
    EXPECT_FALSE(Shown(tr->buttonStarstall.get()));
    EXPECT_FALSE(Shown(tr->buttonVR.get()));
}

TEST_F(SceneViewPass, TheMenuOpensByItselfOnlyInTheOrbitAndSystemViews)
{
    EXPECT_EQ(engine->ui->screen(), screen);
    presets->SetPreset(Type::PlanetOrbit, Of("jupiter"));
    host.StepSeconds(3.0);
    EXPECT_TRUE(MenuOn("jupiter"));
    EXPECT_TRUE(card->validOpen);
    EXPECT_EQ(card->target.GetID(), "jupiter");
    // Beside the open menu the camera's centre is shifted right of it.
    EXPECT_LT(view->camera().centerPoint.x, 0.0f);

    presets->SetPreset(Type::SolarSystem, Of("jupiter"));
    view->Select(Element::Target());
    host.StepSeconds(3.0);
    EXPECT_EQ(menu->finalStatus(), Final::Closed);
    EXPECT_FALSE(card->validOpen);
    EXPECT_EQ(view->camera().centerPoint.x, 0.0f);
    EXPECT_EQ(screen->sceneRect->anchorMin().x, 0.0f);
}

TEST_F(SceneViewPass, AJumpToANewViewStandsTheMenuOpenAtOnce)
{
    // A jump to a new view raises the major change in its frame; the menu
    // opening on the new target then stands open at once, the controls gone.
    presets->SetPreset(Type::PlanetOrbit, Of("saturn"));
    ASSERT_TRUE(presets->IsMajorChange());
    screen->UpdateContent();
    EXPECT_TRUE(MenuOn("saturn"));
    EXPECT_EQ(menu->openedPercent, 1.0f);
    EXPECT_EQ(menu->tweenStatus(), Caelix::UI::UITweenScreen::TweenStatus::Opened);
    EXPECT_EQ(screen->controls->tweenStatus(), Caelix::UI::UITweenScreen::TweenStatus::Closed);
    // Without a jump the menu slides.
    host.StepSeconds(3.0);
    presets->SetPreset(Type::SolarSystem, Of("saturn"));
    view->Select(Element::Target());
    host.StepSeconds(3.0);
    ASSERT_EQ(menu->finalStatus(), Final::Closed);
    Open("mars");
    host.Step(1);
    EXPECT_TRUE(MenuOn("mars"));
    EXPECT_LT(menu->openedPercent, 1.0f);
}

TEST_F(SceneViewPass, ACometHasNoMenuButItsCardOffersItsDates)
{
    // The engine's card action for a comet with dates is the date choice.
    view->Select(Of("halley"));
    host.StepSeconds(1.0);
    EXPECT_EQ(menu->finalStatus(), Final::Closed);
    EXPECT_TRUE(card->validOpen);
}

// The card's picture of a comet (its glow rendered onto a transparent
// background) is added to the panel by the stage's additive material; a
// planet's is blended.
TEST_F(SceneViewPass, TheCardsPictureOfACometIsAddedAndOfAPlanetBlended)
{
    // The whole frame drawn (a picture's own render is a frame of the
    // device too).
    const auto drawnWith = [this](std::string_view shader) {
        Plat::Graphics::RenderFrame(host.scene());
        const Plat::NullGfxDevice::RecordedCamera* pass = host.gfx().lastFrame().FindCamera("Canvas");
        if (!pass) return false;
        for (const Plat::DrawCall& d : pass->draws) {
            const Plat::NullGfxDevice::MaterialRecord* m = host.gfx().FindMaterial(d.material);
            if (m && m->shader == shader) return true;
        }
        return false;
    };
    view->Select(Of("halley"));
    host.StepSeconds(1.5);
    ASSERT_TRUE(card->validOpen);
    Caelix::UI::RenderBodyImage* image = card->renderBodyImage.get();
    ASSERT_TRUE(image && card->renderBodyRaw);
    ASSERT_TRUE(image->shownMaterial);
    EXPECT_EQ(image->shownMaterial->shaderName(), "Unlit/AdditivePicture");
    EXPECT_EQ(card->renderBodyRaw->blend(), Plat::CanvasBlend::Additive);
    EXPECT_TRUE(drawnWith("Unlit/AdditivePicture"));

    view->Select(Of("mars"));
    host.StepSeconds(1.5);
    ASSERT_TRUE(image->shownMaterial);
    EXPECT_EQ(image->shownMaterial->shaderName(), "Unlit/Transparent");
    EXPECT_EQ(card->renderBodyRaw->blend(), Plat::CanvasBlend::Alpha);
    EXPECT_FALSE(drawnWith("Unlit/AdditivePicture"));
}

TEST_F(SceneViewPass, TheCloseButtonKeepsTheMenuClosedUntilItIsOpenedAgain)
{
    Open("mars");
    host.StepSeconds(1.5);
    EXPECT_TRUE(MenuOn("mars"));
    // The controls gave way to the open menu.
    EXPECT_EQ(screen->controls->finalStatus(), Final::Closed);
    menu->buttonClose->onClick();
    host.StepSeconds(1.5);
    EXPECT_EQ(menu->finalStatus(), Final::Closed);
    EXPECT_EQ(screen->controls->finalStatus(), Final::Opened);
    view->Select(Of("phobos"));
    host.StepSeconds(1.0);
    EXPECT_EQ(menu->finalStatus(), Final::Closed);
    // The card still offers the body, and its tap opens the menu again.
    EXPECT_EQ(card->target.GetID(), "phobos");
    screen->controls->ClickSelPanel();
    host.StepSeconds(1.5);
    EXPECT_TRUE(MenuOn("phobos"));
}

// The back key steps back through what lies over the scene view, one press
// a step: an encyclopedia page (body, interior or star) to the menu, the
// menu closed, and only then the exit question.
TEST_F(SceneViewPass, EscapeGoesBackFromAPageToTheMenuThenClosesItThenAsksToQuit)
{
    using Content = SV::PlanetMenu::ContentType;
    using Popup = SKV3::UI::Screens::SKV3UIScreen_Popup;
    SKV3::UI::SKV3UIControl* ui = engine->ui.get();
    ASSERT_NE(ui, nullptr);
    auto* popup = dynamic_cast<Popup*>(ui->popup.get());
    ASSERT_NE(popup, nullptr);
    const auto escape = [&] {
        host.input().Press(Plat::KeyCode::Escape).NextFrame().Release(Plat::KeyCode::Escape);
        host.Step(2);
    };
    struct Case {
        const char* body;
        Content page;
    };
    const Case cases[] = {
        {"mars", Content::PlanetEncyclopedia},
        {"earth", Content::PlanetStructure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        Open(c.body);
        host.StepSeconds(1.5);
        ASSERT_TRUE(MenuOn(c.body));
        // A call through a member-function pointer here is taken by the
        // undefined-behaviour checker for a misaligned access: plain calls.
        if (c.page == Content::PlanetEncyclopedia) {
            menu->ClickEncyclopedia();
        } else {
            menu->ClickStructure();
        }
        host.Step(2);
        ASSERT_EQ(menu->contentType, c.page);
        escape();
        EXPECT_EQ(menu->contentType, Content::PlanetMenu);
        EXPECT_EQ(ui->screen(), screen) << ui->HistoryLog();
        escape();
        host.StepSeconds(1.5);
        EXPECT_EQ(menu->finalStatus(), Final::Closed);
        EXPECT_EQ(ui->screen(), screen) << ui->HistoryLog();
    }
    escape();
    EXPECT_EQ(ui->screen(), popup);
    EXPECT_EQ(popup->preset, Popup::Preset::ExitApp);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

TEST_F(SceneViewPass, AnOpenMenuFollowsValidSelectionsAndAnEmptyOneClosesIt)
{
    Open("mars");
    host.StepSeconds(1.5);
    view->Select(Of("phobos"));
    host.Step(2);
    EXPECT_TRUE(MenuOn("phobos"));
    view->Select(Of("halley"));
    host.Step(2);
    EXPECT_TRUE(MenuOn("phobos"));
    view->Select(Element::Target());
    host.StepSeconds(1.5);
    EXPECT_EQ(menu->finalStatus(), Final::Closed);
    EXPECT_TRUE(screen->manualMenuTarget.IsEmpty());
}

TEST_F(SceneViewPass, HidingTheInterfaceClosesMenuAndControlsAndLeavesOnlyItsButton)
{
    Open("mars");
    host.StepSeconds(1.5);
    screen->trButtons->buttonHideUI->onClick();
    host.StepSeconds(1.5);
    EXPECT_TRUE(screen->IsUIManuallyClosed());
    EXPECT_EQ(menu->finalStatus(), Final::Closed);
    EXPECT_EQ(screen->controls->finalStatus(), Final::Closed);
    EXPECT_EQ(view->camera().centerPoint.x, 0.0f);
    SV::TRButtons* tr = screen->trButtons.get();
    EXPECT_FALSE(Shown(tr->buttonLogo.get()));
    EXPECT_FALSE(tr->buttonAudioHolder->activeSelf());
    EXPECT_FALSE(Shown(tr->buttonVR.get()));
    EXPECT_FALSE(Shown(tr->buttonStarstall.get()));
    EXPECT_TRUE(Shown(tr->buttonHideUI.get()));
    tr->buttonHideUI->onClick();
    host.StepSeconds(1.5);
    EXPECT_TRUE(MenuOn("mars"));
    EXPECT_TRUE(Shown(tr->buttonLogo.get()));
}

TEST_F(SceneViewPass, TheInteriorTurnsTheViewOnceByTheBodysTilt)
{
    // The Interior button is offered where the body has interior texts
    // (Mars); Uranus has none, its cut-away is still opened here to turn
    // the view by its tilt.
    struct Case {
        const char* id;
        bool tilted;
        bool interiorTexts;
    } cases[] = {{"uranus", true, false}, {"mars", false, true}};
    for (const Case& c : cases) {
        Open(c.id);
        host.StepSeconds(1.5);
        ASSERT_TRUE(MenuOn(c.id)) << c.id;
        EXPECT_EQ(Shown(menu->contentPlanetMenu->buttonStructure.get()), c.interiorTexts) << c.id;
        screen->lastStructureRotation = Plat::Quaternion::identity;
        menu->ClickStructure();
        host.Step(2);
        const Plat::Quaternion want = SKV3UIScreen_SceneView::StructureRotation(c.tilted);
        EXPECT_NEAR(std::fabs(Plat::Quaternion::Dot(screen->lastStructureRotation, want)), 1.0f, 1e-4f) << c.id;
        // Turned once: staying in the interior does not turn again.
        screen->lastStructureRotation = Plat::Quaternion::identity;
        host.Step(5);
        EXPECT_EQ(Plat::Quaternion::Dot(screen->lastStructureRotation, Plat::Quaternion::identity), 1.0f) << c.id;
        menu->ClickMenuBack();
        host.Step(2);
        EXPECT_FALSE(menu->isPlanetStructure);
    }
}

TEST_F(SceneViewPass, TheViewButtonsFollowThePreset)
{
    Open("mars");
    host.StepSeconds(1.5);
    auto* c = menu->contentPlanetMenu.get();
    EXPECT_TRUE(Shown(c->buttonVisit.get()));
    EXPECT_FALSE(Shown(c->buttonPlanetSystem.get()));
    presets->SetPreset(Type::PlanetOrbit, Of("mars"));
    host.StepSeconds(3.0);
    EXPECT_FALSE(Shown(c->buttonVisit.get()));
    EXPECT_TRUE(Shown(c->buttonPlanetSystem.get()));
    EXPECT_FALSE(Shown(c->buttonPlanetOrbit.get()));
    presets->SetPreset(Type::PlanetSystem, Of("mars"));
    host.StepSeconds(3.0);
    EXPECT_TRUE(Shown(c->buttonPlanetOrbit.get()));
    EXPECT_FALSE(Shown(c->buttonPlanetSystem.get()));
    // The texture switch is Venus's alone.
    EXPECT_FALSE(c->holderSwitchTexture->activeSelf());
    Open("venus");
    host.Step(2);
    EXPECT_TRUE(c->holderSwitchTexture->activeSelf());
}

TEST_F(SceneViewPass, TheNightSkyButtonHidesForTheGroundItStandsOn)
{
    presets->SetPreset(Type::Nightsky, Of("earth"));
    host.StepSeconds(2.0);
    Open("earth");
    host.Step(3);
    auto* c = menu->contentPlanetMenu.get();
    EXPECT_FALSE(c->holderButtonNightsky->activeSelf());
    // The location button shows in the night sky only.
    EXPECT_TRUE(Shown(screen->controls->timePanel->buttonGeo.get()));
    Open("mars");
    host.Step(3);
    EXPECT_TRUE(c->holderButtonNightsky->activeSelf());
    EXPECT_TRUE(c->buttonNightsky->sel().v());
}

TEST_F(SceneViewPass, MessierNextAfterTheLastIsTheFirst)
{
    DeepSpace::MessierObject* m110 = nullptr;
    for (DeepSpace::MessierObject* m : view->elementsAll.messier)
        if (m && m->messierID == 110) m110 = m;
    if (!m110 || !m110->dso()) GTEST_SKIP() << "the deep-sky catalogue of the build has no Messier 110";
    view->Select(m110->dso()->selfTarget());
    screen->OpenExploreMenu(m110->dso()->selfTarget());
    host.Step(3);
    ASSERT_TRUE(menu->isMessier);
    EXPECT_EQ(menu->contentType, SV::PlanetMenu::ContentType::Messier);
    menu->ClickMessierNext();
    host.Step(3);
    ASSERT_NE(SV::PlanetMenu::GetMessierFromTarget(menu->target), nullptr);
    EXPECT_EQ(SV::PlanetMenu::GetMessierFromTarget(menu->target)->messierID, 1);
    menu->ClickMessierPrev();
    host.Step(3);
    EXPECT_EQ(SV::PlanetMenu::GetMessierFromTarget(menu->target)->messierID, 110);
}

TEST_F(SceneViewPass, ZoomBarLeverAndButtonsInTheOrbitInteraction)
{
    SV::Zoombar* bar = screen->controls->zoomBar.get();
    ASSERT_NE(bar, nullptr);
    host.Step(2);
    auto* list = ViewAddons::ViewAddonsList::ForView(view);
    ASSERT_NE(list, nullptr);
    ViewAddons::ViewInteractOrbit* orbit = list->interactOrbit.get();
    ASSERT_EQ(bar->interactActive.get(), orbit);
    EXPECT_EQ(bar->slider->minValue(), -0.25f);
    EXPECT_EQ(bar->slider->maxValue(), 0.25f);
    EXPECT_EQ(bar->topics->type, SV::ZoombarAddons::ZoombarTopics::Type::DistanceTopic);

    // Holding the top button zooms in with the slider at its minimum.
    const float before = view->target().position().GetLogSize();
    bar->buttonTop->down().v(true);
    host.StepSeconds(0.5);
    EXPECT_EQ(bar->slider->value(), -0.25f);
    bar->buttonTop->down().v(false);
    host.StepSeconds(1.0);
    EXPECT_LT(view->target().position().GetLogSize(), before - 0.2f);
    EXPECT_NEAR(bar->slider->value(), 0.0f, 0.05f);

    // The lever: the deflection becomes the remaining step while dragged.
    view->pointerEvents->down = true;
    bar->OnSliderPointerDown();
    bar->slider->SetValueWithoutNotify(0.25f);
    host.Step(1);
    EXPECT_NEAR(orbit->GetDistLogRemain(), 0.25f, 0.02f);
    // A release missed by the slider ends the drag once no pointer is down.
    view->pointerEvents->down = false;
    host.Step(1);
    EXPECT_FALSE(bar->dragging);
}

TEST_F(SceneViewPass, ZoomButtonsAnswerThePointerAClickOneNotchAHoldOnAndOn)
{
    SV::Zoombar* bar = screen->controls->zoomBar.get();
    ASSERT_NE(bar, nullptr);
    host.Step(2);
    ViewAddons::ViewInteractOrbit* orbit = ViewAddons::ViewAddonsList::ForView(view)->interactOrbit.get();
    ASSERT_EQ(bar->interactActive.get(), orbit);
    Plat::PointerEventData e;
    // A click on "-" (pressed and released by the pointer within a frame or
    // two): one wheel notch out.
    const float start = view->target().position().GetLogSize();
    bar->buttonBottom->OnPointerDown(e);
    host.Step(1);
    bar->buttonBottom->OnPointerUp(e);
    host.StepSeconds(1.5);
    const float clicked = view->target().position().GetLogSize();
    EXPECT_NEAR(clicked - start, orbit->zoomLogStep, 0.04f);
    // A click on "+": the same notch back in.
    bar->buttonTop->OnPointerDown(e);
    host.Step(1);
    bar->buttonTop->OnPointerUp(e);
    host.StepSeconds(1.5);
    EXPECT_NEAR(view->target().position().GetLogSize(), start, 0.04f);
    // A click as a hand makes it, the button down for a fifth of a second:
    // still one notch.
    const float before = view->target().position().GetLogSize();
    bar->buttonBottom->OnPointerDown(e);
    host.StepSeconds(0.2);
    bar->buttonBottom->OnPointerUp(e);
    host.StepSeconds(1.5);
    EXPECT_NEAR(view->target().position().GetLogSize() - before, orbit->zoomLogStep, 0.04f);
    // Holding "+" zooms on for as long as it is held.
    const float held = view->target().position().GetLogSize();
    bar->buttonTop->OnPointerDown(e);
    host.StepSeconds(0.5);
    const float half = view->target().position().GetLogSize();
    host.StepSeconds(0.5);
    const float whole = view->target().position().GetLogSize();
    bar->buttonTop->OnPointerUp(e);
    EXPECT_LT(half, held - 0.1f);
    EXPECT_LT(whole, half - 0.1f);
    host.StepSeconds(1.0);
}

// The distance label speaks the language from the frame of a switch, with
// the camera standing still (it waited for the next zoom), on one line.
TEST_F(SceneViewPass, TheZoomBarsDistanceLabelFollowsALanguageSwitchWithoutAZoom)
{
    SV::Zoombar* bar = screen->controls->zoomBar.get();
    ASSERT_NE(bar, nullptr);
    host.StepSeconds(1.0);
    const auto label = [&]() -> std::string {
        if (bar->topics->items.size() != 1 || !bar->topics->items[0] || !bar->topics->items[0]->text) return {};
        return bar->topics->items[0]->text->text();
    };
    ASSERT_EQ(label().rfind("Distance ", 0), 0u) << label();
    Plat::Localization& loc = Plat::Localization::Instance();
    for (const auto& [language, word] : {std::pair{"Persian", "فاصله"}, std::pair{"English", "Distance"},
                                         std::pair{"Korean", "거리"}, std::pair{"German", "Entfernung"}}) {
        ASSERT_TRUE(loc.CurrentLanguage(language));
        host.Step(2);
        EXPECT_NE(label().find(word), std::string::npos) << language << ": " << label();
        // On one line, whatever the language's letters.
        EXPECT_EQ(bar->topics->items[0]->text->layout().lines.size(), 1u) << language;
    }
    loc.CurrentLanguage("English");
    host.Step(2);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// A language switched while nothing moves (the engine holds the view back)
// reaches the bodies' labels in the next frames, not at the next move.
TEST_F(SceneViewPass, TheBodyLabelsFollowALanguageSwitchWhileTheViewIsHeldBack)
{
    host.StepSeconds(SKV3::SKV3Engine::ChangeWindowSeconds + 1.0);
    const std::int64_t still = engine->coreSteps();
    host.StepSeconds(0.5);
    ASSERT_LE(engine->coreSteps(), still + 1) << "the view is not held back";
    const auto labelled = [&](const std::string& name) {
        std::vector<Plat::TextComponent*> texts;
        host.scene().FindObjectsOfType(texts);
        return std::any_of(texts.begin(), texts.end(), [&](Plat::TextComponent* t) { return t->text() == name; });
    };
    ASSERT_TRUE(labelled("Earth"));
    Plat::Localization& loc = Plat::Localization::Instance();
    for (const char* language : {"German", "Korean", "English"}) {
        ASSERT_TRUE(loc.CurrentLanguage(language));
        const std::string earth = loc.GetTranslation("objects/list/planets/earth");
        host.Step(2);
        EXPECT_TRUE(labelled(earth)) << language << ": no label reads " << earth;
    }
    // Once the labels are new the view is held back again.
    host.StepSeconds(SKV3::SKV3Engine::ChangeWindowSeconds + 0.5);
    const std::int64_t after = engine->coreSteps();
    host.StepSeconds(0.5);
    EXPECT_LE(engine->coreSteps(), after + 1);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

TEST_F(SceneViewPass, ZoomBarSetsTheFieldOfViewInTheLookInteraction)
{
    presets->SetPreset(Type::Nightsky, Of("earth"));
    host.StepSeconds(2.0);
    SV::Zoombar* bar = screen->controls->zoomBar.get();
    auto* list = ViewAddons::ViewAddonsList::ForView(view);
    ASSERT_EQ(bar->interactActive.get(), list->interactLook.get());
    EXPECT_EQ(bar->topics->type, SV::ZoombarAddons::ZoombarTopics::Type::FOVNumbers);
    EXPECT_EQ(bar->topics->items.size(), 7u);
    view->pointerEvents->down = true;
    bar->OnSliderPointerDown();
    bar->slider->SetValueWithoutNotify(30.0f);
    // The slider's value is the target: the field of view heads for it.
    const float start = view->camera().fov;
    host.Step(1);
    auto* look = list->interactLook.get();
    EXPECT_NEAR(look->GetFOVRemain() + view->camera().fov, 30.0f, 1.0f);
    host.StepSeconds(1.0);
    EXPECT_LT(view->camera().fov, start - 2.0f);
    EXPECT_TRUE(bar->topics->items[2]->sel);
    view->pointerEvents->down = false;
    host.Step(1);
}

TEST_F(SceneViewPass, AHeldZoomSliderKeepsTheFramesSteppingPastTheChangeWindow)
{
    presets->SetPreset(Type::Nightsky, Of("earth"));
    host.StepSeconds(2.0);
    SV::Zoombar* bar = screen->controls->zoomBar.get();
    auto* list = ViewAddons::ViewAddonsList::ForView(view);
    ASSERT_EQ(bar->interactActive.get(), list->interactLook.get());
    view->pointerEvents->down = true;
    bar->OnSliderPointerDown();
    bar->slider->SetValueWithoutNotify(view->camera().fov);
    // Held still for longer than the engine's change window: the frames go
    // on stepping, and a value the slider then takes is followed.
    host.StepSeconds(SKV3::SKV3Engine::ChangeWindowSeconds + 1.0);
    const std::int64_t steps = engine->coreSteps();
    host.StepSeconds(0.5);
    EXPECT_GT(engine->coreSteps(), steps + 10) << "the held slider let the gate close";
    bar->slider->SetValueWithoutNotify(20.0f);
    host.StepSeconds(1.5);
    EXPECT_NEAR(view->camera().fov, 20.0f, 0.5f);
    view->pointerEvents->down = false;
    host.Step(2);
    // Let go, the gate closes again once the window has passed.
    host.StepSeconds(SKV3::SKV3Engine::ChangeWindowSeconds + 0.5);
    const std::int64_t still = engine->coreSteps();
    host.StepSeconds(0.5);
    EXPECT_LE(engine->coreSteps(), still + 1);
}

}  // namespace
}  // namespace Caelix::Program::Tests
