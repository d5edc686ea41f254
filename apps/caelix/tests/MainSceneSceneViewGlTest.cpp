// The scene-view screen over the main scene, rendered offscreen through
// OpenGL: at start the bottom controls, the zoom bar and the top-right
// buttons stand over the sky; selecting the Earth shows its card with its
// name and its rendered map; the card's tap opens the explore menu, which
// slides in from the left, shifts the scene beside it and, with its
// interior action, opens the Earth's cut-away. Each test writes its last
// frame to the test's output folder for a look. Skipped only when no GL
// context can be made on the machine.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "app/SKV3UIControl.h"
#include "app/explore/PlanetMenu.h"
#include "app/explore/SceneView.h"
#include "app/explore/SceneViewControls.h"
#include "app/explore/SceneViewSelPanel.h"
#include "engine/Body.h"
#include "engine/ViewCamera.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/gfx/RenderTexture.h"
#include "platform/text/TextComponent.h"
#include "render/BodySnapshot.h"
#include "sky/DSOMaker.h"
#include "sky/StarsGroup.h"
#include "view_addons/PlanetStructureAddon.h"
#include "view_addons/ViewAddonsList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace Caelix::Program::Tests {
namespace {

using SKV3::UI::Screens::SKV3UIScreen_SceneView;
namespace SV = SKV3::UI::Screens::Components::SceneView;

void Keep(const Plat::ImageData& image, const std::string& name)
{
    const char* dir = std::getenv("TEST_UNDECLARED_OUTPUTS_DIR");
    const std::filesystem::path out = dir ? dir : std::filesystem::temp_directory_path() / "caelix_scene_view";
    std::filesystem::create_directories(out);
    Plat::ImageFile::WritePng((out / name).string(), image.width, image.height, image.rgba);
}

class MainSceneSceneViewGl : public MainSceneGl {
protected:
    // The sky as the program shows it: the catalogue stars and deep-sky objects.
    void SetUp() override
    {
        withInterface = true;
        Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
        DeepSpace::DSOMaker::CatalogueFile() = CAELIX_DSO_CATALOGUE;
        MainSceneGl::SetUp();
    }
    void TearDown() override
    {
        MainSceneGl::TearDown();
        Stars::StarsGroup::CatalogueFile().clear();
        DeepSpace::DSOMaker::CatalogueFile().clear();
    }
    SKV3UIScreen_SceneView* Screen()
    {
        Plat::SceneObject* o = host.scene().Find("Main/Canvas/SceneView");
        return o ? o->GetComponent<SKV3UIScreen_SceneView>() : nullptr;
    }
    Body* Earth() { return view->elementsAll.bodyIDDict.at("earth"); }
};

TEST_F(MainSceneSceneViewGl, AtStartTheControlsStandOverTheSky)
{
    Plat::ImageData image;
    bool loaded = false;
    SKV3UIScreen_SceneView* screen = nullptr;
    Plat::HostOptions o = Offscreen(40);
    o.onStart = [&](Plat::Scene&) {
        loaded = Load();
        screen = loaded ? Screen() : nullptr;
    };
    o.onFrame = [&](Plat::Scene&, int) { return loaded && screen; };
    bool current = false, opened = false, controlsOpened = false, menuClosed = false, cardShown = true;
    float centre = 1.0f;
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
        image = pixels;
        if (!screen) return;
        current = engine->ui->screen() == screen;
        opened = screen->tweenStatus() == SKV3UIScreen_SceneView::TweenStatus::Opened;
        controlsOpened = screen->controls->tweenStatus() == SV::Controls::TweenStatus::Opened;
        menuClosed = screen->planetMenu->tweenStatus() == SV::PlanetMenu::TweenStatus::Closed;
        cardShown = screen->controls->selPanel->validOpen;
        centre = view->camera().centerPoint.x;
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    ASSERT_NE(screen, nullptr);
    Keep(image, "scene_view_start.png");

    EXPECT_TRUE(current);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(controlsOpened);
    // Nothing selected, the solar-system view: no menu, no card, no lens shift.
    EXPECT_TRUE(menuClosed);
    EXPECT_FALSE(cardShown);
    EXPECT_EQ(centre, 0.0f);
    // The labels of the bottom buttons (left: view, settings, search; right:
    // play, date) and of the top-right buttons are drawn: white text in the
    // bottom corners and the top-right corner.
    EXPECT_GT(InkIn(image, 0, kWidth / 4, 0, kHeight / 8), 20);
    EXPECT_GT(InkIn(image, kWidth * 3 / 4, kWidth - 1, 0, kHeight / 8), 20);
    EXPECT_GT(InkIn(image, kWidth * 3 / 4, kWidth - 1, kHeight * 7 / 8, kHeight - 1), 20);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

TEST_F(MainSceneSceneViewGl, SelectedEarthShowsItsCardWithItsMap)
{
    Plat::ImageData image;
    std::vector<Plat::Color32> picture;
    bool loaded = false;
    SKV3UIScreen_SceneView* screen = nullptr;
    bool validOpen = false, info = false, exploreCaption = false, pictureShown = false;
    std::string name;
    Plat::HostOptions o = Offscreen(60);
    o.onStart = [&](Plat::Scene&) {
        loaded = Load();
        screen = loaded ? Screen() : nullptr;
    };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded || !screen) return false;
        if (frame == 5) view->Select(Earth()->selfTarget());
        return true;
    };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
        image = pixels;
        SV::SelPanel* card = screen ? screen->controls->selPanel.get() : nullptr;
        if (card && card->renderBodyImage && card->renderBodyImage->renderTexture)
            picture = card->renderBodyImage->renderTexture->ReadPixels();
        if (!card) return;
        validOpen = card->validOpen;
        info = card->targetActionType == SV::TargetActionType::Info;
        name = card->topic->text();
        exploreCaption = card->topicSub_Explore->sceneObject().activeSelf();
        pictureShown = card->renderBodyImageHolder->activeSelf();
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    ASSERT_NE(screen, nullptr);
    Keep(image, "scene_view_card.png");

    EXPECT_TRUE(validOpen);
    EXPECT_TRUE(info);
    EXPECT_EQ(name, "Earth");
    EXPECT_TRUE(exploreCaption);
    EXPECT_TRUE(pictureShown);
    // The card's name is drawn at the bottom centre.
    EXPECT_GT(InkIn(image, kWidth * 3 / 8, kWidth * 5 / 8, 0, kHeight / 8), 10);
    // The picture is the Earth's map: blue ocean, not a white disc.
    ASSERT_FALSE(picture.empty());
    int opaque = 0, blue = 0, white = 0;
    for (const Plat::Color32& c : picture) {
        if (c.a < 128) continue;
        ++opaque;
        if (c.b > c.r + 20) ++blue;
        if (std::min({c.r, c.g, c.b}) > 220) ++white;
    }
    EXPECT_GT(opaque, static_cast<int>(picture.size() / 10));
    long sr = 0, sg = 0, sb = 0;
    for (const Plat::Color32& c : picture)
        if (c.a >= 128) sr += c.r, sg += c.g, sb += c.b;
    EXPECT_GT(blue * 5, opaque) << "blue " << blue << " of " << opaque << " mean " << sr / std::max(opaque, 1) << " "
                                << sg / std::max(opaque, 1) << " " << sb / std::max(opaque, 1);
    EXPECT_LT(white * 2, opaque) << "white " << white << " of " << opaque;
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

TEST_F(MainSceneSceneViewGl, TheCardOpensTheMenuAndItsInteriorOpensTheCutAway)
{
    Plat::ImageData image, menuImage;
    bool loaded = false;
    SKV3UIScreen_SceneView* screen = nullptr;
    float centreWithMenu = 0.0f, sceneRectLeft = 0.0f;
    bool menuOpened = false, controlsGaveWay = false;
    Plat::HostOptions o = Offscreen(260);
    o.onStart = [&](Plat::Scene&) {
        loaded = Load();
        screen = loaded ? Screen() : nullptr;
    };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded || !screen) return false;
        SV::PlanetMenu* menu = screen->planetMenu.get();
        if (frame == 5) view->Select(Earth()->selfTarget());
        if (frame == 10) screen->controls->ClickSelPanel();
        if (frame == 100) {
            menuOpened = menu->openedPercent == 1.0f;
            controlsGaveWay = screen->controls->finalStatus() == SV::Controls::FinalStatus::Closed;
            centreWithMenu = view->camera().centerPoint.x;
            sceneRectLeft = screen->sceneRect->anchorMin().x;
        }
        if (frame == 101) menu->ClickStructure();
        return true;
    };
    bool structure = false, earthOpened = false;
    o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
        if (frame == 99) menuImage = pixels;
        image = pixels;
        if (!screen) return;
        structure = screen->planetMenu->isPlanetStructure;
        auto* list = ViewAddons::ViewAddonsList::ForView(view);
        auto* addon =
            list ? dynamic_cast<ViewAddons::PlanetStructure::PlanetStructureAddon*>(list->planetStructure.get())
                 : nullptr;
        earthOpened = addon && addon->GetCurrentBody() == Earth();
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    ASSERT_NE(screen, nullptr);
    Keep(menuImage, "scene_view_menu.png");
    Keep(image, "scene_view_interior.png");

    EXPECT_TRUE(menuOpened);
    EXPECT_TRUE(controlsGaveWay);
    // The lens shift: the focus is drawn in the middle of the part right of
    // the menu, and the scene rectangle starts at the menu's edge.
    EXPECT_GT(sceneRectLeft, 0.2f);
    EXPECT_NEAR(centreWithMenu, -sceneRectLeft, 1e-4f);
    // The menu's title and buttons are drawn at the left.
    EXPECT_GT(InkIn(menuImage, 0, kWidth / 3, kHeight / 4, kHeight - 1), 50);
    // The interior: the structure add-on shows the Earth.
    EXPECT_TRUE(structure);
    EXPECT_TRUE(earthOpened);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

TEST_F(MainSceneSceneViewGl, TheMenusEncyclopediaShowsTheEarthsPageWithItsTable)
{
    Plat::ImageData before, page;
    bool loaded = false;
    SKV3UIScreen_SceneView* screen = nullptr;
    std::string sub;
    Plat::HostOptions o = Offscreen(220);
    o.width = 1280;
    o.height = 720;
    o.onStart = [&](Plat::Scene&) {
        loaded = Load();
        screen = loaded ? Screen() : nullptr;
    };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded || !screen) return false;
        if (frame == 5) view->Select(Earth()->selfTarget());
        if (frame == 10) screen->controls->ClickSelPanel();
        if (frame == 101) screen->planetMenu->ClickEncyclopedia();
        if (frame == 219) sub = screen->planetMenu->GetSubScreenID();
        return true;
    };
    o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
        if (frame == 100) before = pixels;
        if (frame == 219) page = pixels;
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    Keep(page, "scene_view_encyclopedia.png");
    EXPECT_EQ(sub, "PlanetEncyclopedia");
    // The page's texts and table fill the menu's column where the buttons were.
    EXPECT_GT(InkIn(page, 0, 1280 / 3, 0, 720 * 3 / 4), InkIn(before, 0, 1280 / 3, 0, 720 * 3 / 4));
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
