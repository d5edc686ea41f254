// The scene-view screen over the main scene, rendered offscreen through
// OpenGL: at start the bottom controls, the zoom bar and the top-right
// buttons stand over the sky; selecting the Earth shows its card with its
// name and its rendered map; the card's tap opens the explore menu, which
// slides in from the left, shifts the scene beside it and, with its
// interior action, opens the Earth's cut-away. Each test writes its last
// frame to the test's output folder for a look. Skipped only when no GL
// context can be made on the machine.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "app/shell/SKV3UIControl.h"
#include "app/explore/ContentPlanetEncyclopedia.h"
#include "app/explore/EncyclopediaBodyParamsRow.h"
#include "app/explore/EncyclopediaBodyParamsTable.h"
#include "app/explore/PlanetMenu.h"
#include "app/explore/SceneView.h"
#include "app/explore/SceneViewControls.h"
#include "app/explore/SceneViewSelPanel.h"
#include "app/explore/StructureLayerBox.h"
#include "app/explore/StructureLayerBoxes.h"
#include "app/explore/StructureLayers.h"
#include "engine/Body.h"
#include "engine/ViewCamera.h"
#include "platform/canvas/EventSystem.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Scrollbar.h"
#include "platform/core/Scene.h"
#include "platform/gfx/RenderTexture.h"
#include "platform/text/TextComponent.h"
#include "render/BodySnapshot.h"
#include "render/PlanetStructure.h"
#include "sky/DSOMaker.h"
#include "sky/StarsGroup.h"
#include "ui/base/UIButton.h"
#include "view_addons/cutaway/PlanetStructureAddon.h"
#include "view_addons/interact/ViewAddonsList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

using SKV3::UI::Screens::SKV3UIScreen_SceneView;
namespace SV = SKV3::UI::Screens::Components::SceneView;
namespace Addons = SV::PlanetMenuAddons;

void Keep(const Plat::ImageData& image, const std::string& name)
{
    const char* dir = std::getenv("TEST_UNDECLARED_OUTPUTS_DIR");
    const std::filesystem::path out = dir ? dir : std::filesystem::temp_directory_path() / "caelix_scene_view";
    std::filesystem::create_directories(out);
    Plat::ImageFile::WritePng((out / name).string(), image.width, image.height, image.rgba);
}

// A rectangle in pixels from the bottom-left.
struct Box {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};

Box BoxOf(const Plat::RectTransform& rect)
{
    std::array<Plat::Vector3, 4> c;
    rect.GetWorldCorners(c);
    return {static_cast<int>(c[0].x), static_cast<int>(c[2].x), static_cast<int>(c[0].y), static_cast<int>(c[2].y)};
}

// The pixels a text's glyphs cover (through its rectangle's placement).
Box GlyphBox(Plat::TextComponent& t)
{
    const Plat::RectTransform& rt = *t.GetComponent<Plat::RectTransform>();
    const Plat::CanvasRect r = rt.rect();
    const Plat::Vector2 origin{r.x + t.pivot().x * r.width, r.y + t.pivot().y * r.height};
    float box[4] = {1e9f, 1e9f, -1e9f, -1e9f};
    for (const Plat::TextQuad& q : t.quads()) {
        for (const Plat::Vector2 c : {q.min, q.max}) {
            const Plat::Vector2 p = rt.LocalToCanvas().Apply({origin.x + c.x, origin.y + c.y});
            box[0] = std::min(box[0], p.x);
            box[1] = std::min(box[1], p.y);
            box[2] = std::max(box[2], p.x);
            box[3] = std::max(box[3], p.y);
        }
    }
    return {static_cast<int>(box[0]), static_cast<int>(box[2]), static_cast<int>(box[1]), static_cast<int>(box[3])};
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
    // The Earth's maps reach the device band by band, later on a loaded
    // machine: the run goes on until the card's picture shows blue ocean
    // (a few frames more), at most 1,500 frames.
    int mapFrame = -1;
    auto oceanShown = [](const std::vector<Plat::Color32>& p) {
        int opaque = 0, blue = 0;
        for (const Plat::Color32& c : p) {
            if (c.a < 128) continue;
            ++opaque;
            if (c.b > c.r + 20) ++blue;
        }
        return opaque > 0 && blue * 5 > opaque;
    };
    Plat::HostOptions o = Offscreen(1500);
    o.onStart = [&](Plat::Scene&) {
        loaded = Load();
        screen = loaded ? Screen() : nullptr;
    };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded || !screen) return false;
        if (frame == 5) view->Select(Earth()->selfTarget());
        return mapFrame < 0 || frame < mapFrame + 3;
    };
    o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
        image = pixels;
        SV::SelPanel* card = screen ? screen->controls->selPanel.get() : nullptr;
        if (card && card->renderBodyImage && card->renderBodyImage->renderTexture)
            picture = card->renderBodyImage->renderTexture->ReadPixels();
        if (frame > 5 && mapFrame < 0 && oceanShown(picture)) mapFrame = frame;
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

TEST_F(MainSceneSceneViewGl, TheCardsPictureFollowsTheSelectionWithoutAMapItGaveBack)
{
    // The selection moves from body to body, a few frames apart and also
    // from one frame to the next: the card's picture never draws with the
    // map its previous body gave back (the device would log it and draw it
    // white), and ends showing the last body.
    bool loaded = false;
    SKV3UIScreen_SceneView* screen = nullptr;
    std::vector<Plat::Color32> picture;
    std::string name;
    Plat::HostOptions o = Offscreen(90);
    o.onStart = [&](Plat::Scene&) {
        loaded = Load();
        screen = loaded ? Screen() : nullptr;
    };
    const auto body = [&](const char* id) { return view->elementsAll.bodyIDDict.at(id)->selfTarget(); };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded || !screen) return false;
        if (frame == 5) view->Select(body("mars"));
        if (frame == 25) view->Select(body("jupiter"));
        if (frame == 26) view->Select(body("moon"));
        if (frame == 45) view->Select(body("venus"));
        if (frame == 60) view->Select(body("earth"));
        return true;
    };
    o.onFramePixels = [&](int, const Plat::ImageData&) {
        SV::SelPanel* card = screen ? screen->controls->selPanel.get() : nullptr;
        if (!card) return;
        name = card->topic->text();
        if (card->renderBodyImage && card->renderBodyImage->renderTexture)
            picture = card->renderBodyImage->renderTexture->ReadPixels();
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(logs.CountContaining("uses destroyed texture"), 0u) << logs.Dump();
    EXPECT_EQ(name, "Earth");
    int opaque = 0, blue = 0;
    for (const Plat::Color32& c : picture) {
        if (c.a < 128) continue;
        ++opaque;
        if (c.b > c.r + 20) ++blue;
    }
    EXPECT_GT(opaque, static_cast<int>(picture.size() / 10));
    EXPECT_GT(blue * 5, opaque) << "the picture is not the Earth's map";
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

TEST_F(MainSceneSceneViewGl, TheInteriorFromTheMenuPutsEachLayersBoxInItsBand)
{
    // The Earth's interior opened from the explore menu: the boxes of its
    // layers stand right of the cut-away, each box's centre within the
    // height of its layer's band on the disc (from the top of the disc down
    // to the mirrored lower edge of the core; a layer thinner than a box's
    // text block cannot hold its box).
    constexpr int W = 1280, H = 720;
    const float textBlockPx = SV::StructureLayersAddons::StructureLayerBox::TextBlockHeight * H / 1080.0f;
    bool loaded = false;
    SKV3UIScreen_SceneView* screen = nullptr;
    Plat::ImageData image;
    Pixel centre;
    int radius = 0, menuRight = 0;
    std::vector<Box> boxes;
    std::vector<std::string> names;
    std::vector<float> weights;
    Plat::HostOptions o = Offscreen(300);
    o.width = W;
    o.height = H;
    o.onStart = [&](Plat::Scene&) {
        loaded = Load();
        screen = loaded ? Screen() : nullptr;
    };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded || !screen) return false;
        if (frame == 5) view->Select(Earth()->selfTarget());
        if (frame == 10) screen->controls->ClickSelPanel();
        if (frame == 101) screen->planetMenu->ClickStructure();
        return true;
    };
    o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
        if (frame != 299 || !screen) return;
        image = pixels;
        // Heights only: the lens shift moves the disc sideways, not up.
        centre = Project(*Earth(), view->camera().fov, W, H);
        radius = DiscRadius(*Earth(), view->camera().fov, H);
        if (Plat::RectTransform* panel = screen->planetMenu->panel.get()) menuRight = BoxOf(*panel).x1;
        if (const ::Caelix::PlanetStructure::BodyLayers* data = ::Caelix::PlanetStructure::GetBodyLayers("earth"))
            for (const ::Caelix::PlanetStructure::Layer& l : data->layers) weights.push_back(l.weight);
        SV::StructureLayers* layers = screen->structureLayersRect
                                          ? screen->structureLayersRect->GetComponentInChildren<SV::StructureLayers>()
                                          : nullptr;
        if (!layers || !layers->boxes) return;
        for (const auto& box : layers->boxes->items) {
            if (!box->sceneObject().activeInHierarchy()) continue;
            boxes.push_back(BoxOf(*box->rectTransform()));
            names.push_back(box->sceneObject().name);
        }
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    Keep(image, "scene_view_interior_layers.png");
    ASSERT_TRUE(centre.inFront);
    ASSERT_GT(radius, 100);
    ASSERT_GE(weights.size(), 4u);
    ASSERT_EQ(boxes.size(), weights.size()) << "the layer boxes do not show";
    EXPECT_EQ(names.front(), "Crust");
    float outer = 1.0f;
    int checked = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const float w = weights[i];
        const bool last = i + 1 == boxes.size();
        const float top = centre.y + radius * outer;
        const float bottom = last ? centre.y - radius * w : centre.y + radius * (outer - w);
        outer -= w;
        EXPECT_GT(boxes[i].x0, menuRight) << names[i] << " is under the menu";
        if (top - bottom < 2.0f * textBlockPx) continue;
        ++checked;
        const float mid = (boxes[i].y0 + boxes[i].y1) * 0.5f;
        EXPECT_GE(mid, bottom) << names[i] << " band " << bottom << ".." << top;
        EXPECT_LE(mid, top) << names[i] << " band " << bottom << ".." << top;
    }
    EXPECT_GE(checked, 3);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// Zoomed in on the opened Earth until its disc is taller than the screen,
// the layer boxes stay on the screen, beside the menu.
TEST_F(MainSceneSceneViewGl, TheInteriorsLayerBoxesStayOnTheScreenWhenTheDiscOutgrowsIt)
{
    constexpr int W = 1280, H = 720;
    bool loaded = false;
    SKV3UIScreen_SceneView* screen = nullptr;
    int radius = 0, menuRight = 0;
    std::vector<Box> boxes;
    Plat::ImageData image;
    Plat::HostOptions o = Offscreen(420);
    o.width = W;
    o.height = H;
    o.onStart = [&](Plat::Scene&) {
        loaded = Load();
        screen = loaded ? Screen() : nullptr;
    };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded || !screen) return false;
        if (frame == 5) view->Select(Earth()->selfTarget());
        if (frame == 10) screen->controls->ClickSelPanel();
        if (frame == 101) screen->planetMenu->ClickStructure();
        if (frame == 250) {
            // Half the distance: the disc about twice as large.
            const Plat::Vector3 v = view->target().position().vector();
            view->target().position().SetVector(v.x / 2.0f, v.y / 2.0f, v.z / 2.0f);
        }
        return true;
    };
    o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
        if (frame != 419 || !screen) return;
        image = pixels;
        radius = DiscRadius(*Earth(), view->camera().fov, H);
        if (Plat::RectTransform* panel = screen->planetMenu->panel.get()) menuRight = BoxOf(*panel).x1;
        SV::StructureLayers* layers = screen->structureLayersRect
                                          ? screen->structureLayersRect->GetComponentInChildren<SV::StructureLayers>()
                                          : nullptr;
        if (!layers || !layers->boxes) return;
        for (const auto& box : layers->boxes->items)
            if (box->sceneObject().activeInHierarchy()) boxes.push_back(BoxOf(*box->rectTransform()));
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    Keep(image, "scene_view_interior_zoomed.png");
    ASSERT_GT(2 * radius, H) << "the disc outgrows the screen";
    ASSERT_FALSE(boxes.empty()) << "the layer boxes do not show";
    for (const Box& b : boxes) {
        EXPECT_GE(b.x0, 0);
        EXPECT_LE(b.x1, W);
        EXPECT_GE(b.y0, 0);
        EXPECT_LE(b.y1, H);
        EXPECT_GE(b.x0, menuRight) << "a box is under the menu";
    }
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

TEST_F(MainSceneSceneViewGl, TheMenusEncyclopediaShowsTheEarthsPageWithItsTable)
{
    constexpr int W = 1280, H = 720;
    Plat::ImageData before, page;
    bool loaded = false;
    SKV3UIScreen_SceneView* screen = nullptr;
    std::string sub;
    Box table, viewport;
    std::vector<Box> rows;
    std::vector<std::string> rowNames;
    // The page's texts in their order: drawn glyph boxes, headings marked.
    std::vector<Box> glyphs;
    std::vector<bool> heading;
    Plat::HostOptions o = Offscreen(220);
    o.width = W;
    o.height = H;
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
        if (frame != 219 || !screen) return;
        page = pixels;
        SV::PlanetMenu* menu = screen->planetMenu.get();
        auto* content =
            menu->contentPlanetEncyclopediaRect
                ? menu->contentPlanetEncyclopediaRect->GetComponentInChildren<Addons::ContentPlanetEncyclopedia>()
                : nullptr;
        if (!content || !content->paramsTable) return;
        if (const Plat::RectTransform* v = menu->scrollRect ? menu->scrollRect->viewport() : nullptr)
            viewport = BoxOf(*v);
        table = BoxOf(*content->paramsTable->GetComponent<Plat::RectTransform>());
        for (const auto& row : content->paramsTable->items) {
            rows.push_back(BoxOf(*row->GetComponent<Plat::RectTransform>()));
            rowNames.push_back(row->sceneObject().name);
        }
        const float headingSize = content->protoformTopic ? content->protoformTopic->fontSize() : 0.0f;
        Plat::SceneObject& o = content->sceneObject();
        for (std::size_t i = 0; i < o.childCount(); ++i) {
            Plat::SceneObject* c = o.GetChild(i);
            auto* t = c && c->activeSelf() ? c->GetComponent<Plat::TextComponent>() : nullptr;
            if (!t) continue;
            glyphs.push_back(GlyphBox(*t));
            heading.push_back(t->fontSize() == headingSize);
        }
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    Keep(page, "scene_view_encyclopedia.png");
    EXPECT_EQ(sub, "PlanetEncyclopedia");
    // The page's texts and table fill the menu's column where the buttons were.
    EXPECT_GT(InkIn(page, 0, W / 3, 0, H * 3 / 4), InkIn(before, 0, W / 3, 0, H * 3 / 4));
    // The table's rows, in the view, each with its title and value drawn.
    ASSERT_EQ(rowNames.size(), 7u);
    EXPECT_GT(table.y1 - table.y0, 200);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Box& r = rows[i];
        EXPECT_GE(r.y0, table.y0 - 1) << rowNames[i];
        EXPECT_LE(r.y1, table.y1 + 1) << rowNames[i];
        if (r.y0 < viewport.y0) continue;  // scrolled out of the view
        const int mid = (r.x0 + r.x1) / 2;
        EXPECT_GE(InkIn(page, r.x0, mid, r.y0, r.y1), 4) << "no title text in " << rowNames[i];
        EXPECT_GE(InkIn(page, mid, r.x1, r.y0, r.y1), 8) << "no value text in " << rowNames[i];
    }
    // Below the table its paragraphs and headings, none drawn over another.
    ASSERT_GE(glyphs.size(), 4u);
    EXPECT_LE(glyphs.front().y1, table.y0 + 1) << "the first text is drawn over the table";
    int headings = 0;
    for (std::size_t i = 1; i < glyphs.size(); ++i) {
        if (heading[i]) ++headings;
        EXPECT_LE(glyphs[i].y1, glyphs[i - 1].y0 + 1)
            << "text " << i << (heading[i] ? " (a heading)" : "") << " overlaps the one above it";
    }
    EXPECT_GE(headings, 2);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

TEST_F(MainSceneSceneViewGl, TheEarthsPageScrollsByWheelDragAndHeldArrowToItsLastParagraph)
{
    constexpr int W = 1280, H = 720;
    Plat::ImageData page;
    bool loaded = false;
    SKV3UIScreen_SceneView* screen = nullptr;
    Plat::EventSystem* events = nullptr;
    // The page's place (the content's anchored y) after each way of scrolling.
    float start = 0.0f, wheeled = 0.0f, dragged = 0.0f, held = 0.0f;
    float handleShare = 0.0f, visibleShare = 0.0f;
    Box viewport, last;
    int lastInk = 0;
    Plat::Vector2 centre, arrow{-1.0f, -1.0f};
    auto contentY = [&] {
        SV::PlanetMenu* menu = screen->planetMenu.get();
        return menu && menu->scrollRect && menu->scrollRect->content ? menu->scrollRect->content->anchoredPosition().y
                                                                     : 0.0f;
    };
    Plat::HostOptions o = Offscreen(420);
    o.width = W;
    o.height = H;
    o.onStart = [&](Plat::Scene& scene) {
        loaded = Load();
        screen = loaded ? Screen() : nullptr;
        if (Plat::SceneObject* c = scene.Find("Main/Canvas"))
            if ((events = c->GetComponent<Plat::EventSystem>())) events->enabled(false);
    };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded || !screen || !events) return false;
        SV::PlanetMenu* menu = screen->planetMenu.get();
        if (frame == 5) view->Select(Earth()->selfTarget());
        if (frame == 10) screen->controls->ClickSelPanel();
        if (frame == 101) menu->ClickEncyclopedia();
        if (frame == 150) {
            if (const Plat::RectTransform* v = menu->scrollRect ? menu->scrollRect->viewport() : nullptr) {
                const Box b = BoxOf(*v);
                centre = {(b.x0 + b.x1) * 0.5f, (b.y0 + b.y1) * 0.5f};
            }
            start = contentY();
        }
        // Five notches of the wheel over the page's text.
        if (frame > 150 && frame <= 155) events->ProcessPointer(-1, centre, false, false, false, {0.0f, -1.0f});
        // Each way of scrolling starts from the top.
        auto toTop = [&] {
            if (Plat::ScrollRect* s = menu->scrollRect.get()) {
                s->StopMovement();
                s->verticalNormalizedPosition(1.0f);
            }
        };
        if (frame == 170) {
            wheeled = contentY();
            toTop();
        }
        // A drag upwards by 150 pixels.
        if (frame == 171) events->ProcessPointer(-1, centre, true, false, true);
        if (frame > 171 && frame <= 181)
            events->ProcessPointer(-1, centre + Plat::Vector2{0.0f, 15.0f * static_cast<float>(frame - 171)}, false,
                                   false, true);
        if (frame == 182) events->ProcessPointer(-1, centre + Plat::Vector2{0.0f, 150.0f}, false, true, false);
        if (frame == 230) {
            dragged = contentY();
            toTop();
        }
        if (frame == 233) {
            if (menu->scrollButtonDown && menu->scrollButtonDown->sceneObject().activeInHierarchy()) {
                std::array<Plat::Vector3, 4> c;
                menu->scrollButtonDown->GetComponent<Plat::RectTransform>()->GetWorldCorners(c);
                arrow = {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
            }
            // The down arrow held to the page's end.
            events->ProcessPointer(-1, arrow, true, false, true);
        }
        if (frame > 233 && frame < 400) events->ProcessPointer(-1, arrow, false, false, true);
        if (frame == 400) events->ProcessPointer(-1, arrow, false, true, false);
        return true;
    };
    o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
        if (frame != 419 || !screen) return;
        page = pixels;
        held = contentY();
        SV::PlanetMenu* menu = screen->planetMenu.get();
        if (!menu->scrollRect || !menu->scrollRect->viewport() || !menu->scrollRect->content) return;
        viewport = BoxOf(*menu->scrollRect->viewport());
        visibleShare = menu->scrollRect->viewport()->rect().height / menu->scrollRect->content->rect().height;
        handleShare = menu->scrollbar ? menu->scrollbar->size() : 0.0f;
        auto* content =
            menu->contentPlanetEncyclopediaRect
                ? menu->contentPlanetEncyclopediaRect->GetComponentInChildren<Addons::ContentPlanetEncyclopedia>()
                : nullptr;
        if (!content) return;
        Plat::SceneObject& o = content->sceneObject();
        for (std::size_t i = 0; i < o.childCount(); ++i) {
            Plat::SceneObject* c = o.GetChild(i);
            auto* t = c && c->activeSelf() ? c->GetComponent<Plat::TextComponent>() : nullptr;
            if (t && !t->text().empty()) last = GlyphBox(*t);
        }
        lastInk = InkIn(pixels, last.x0, last.x1, std::max(last.y0, viewport.y0), std::min(last.y1, viewport.y1));
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    Keep(page, "scene_view_encyclopedia_end.png");
    EXPECT_GT(wheeled, start + 50.0f) << "the wheel did not scroll the page";
    EXPECT_GT(dragged, start + 100.0f) << "the drag did not scroll the page";
    EXPECT_GT(held, start + 100.0f) << "the held arrow did not scroll the page";
    // At the end: the last paragraph stands inside the view, drawn.
    EXPECT_GE(last.y0, viewport.y0 - 2);
    EXPECT_LE(last.y1, viewport.y1 + 2);
    EXPECT_GT(lastInk, 50);
    // The handle's share of the bar is the view's share of the page.
    EXPECT_GT(visibleShare, 0.0f);
    EXPECT_LT(visibleShare, 1.0f);
    EXPECT_NEAR(handleShare, visibleShare, 0.02f);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
