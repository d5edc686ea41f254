// The view selection screen over the main scene as a user sees it, rendered
// offscreen through OpenGL: the column of views, the schematic planets grid
// with its body pictures, the star and Messier grids; and choices clicked
// with the pointer on the canvas that move the camera through the presets.
// The pictures are written as PNG files (the path is printed) to be looked
// at. Skipped only when no GL context can be made on the machine.

#include "apps/caelix/tests/MainSceneGlKit.h"
#include "apps/caelix/tests/ViewSelectListKit.h"

#include "app/shell/ViewPresets.h"
#include "app/explore/MessierSelectList.h"
#include "app/explore/StarSelectList.h"
#include "app/explore/StarSelectListButton.h"
#include "app/explore/StarSelectListRow.h"
#include "app/explore/ViewSelectListViewsList.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/EventSystem.h"
#include "platform/core/Scene.h"
#include "render/BodySnapshot.h"
#include "sky/DSOMaker.h"
#include "sky/StarsGroup.h"
#include "ui/base/UIButton.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace Caelix::Program::Tests {
namespace {

using Type = SKV3::ViewPresets::Type;
using Content = ViewSelectScreen::ContentType;

class ViewSelectListGl : public MainSceneGl {
public:
    ViewSelectListGl() { withInterface = true; }

protected:
    void SetUp() override
    {
        MainSceneGl::SetUp();
        if (IsSkipped()) return;
        Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
        DeepSpace::DSOMaker::CatalogueFile() = CAELIX_DSO_CATALOGUE;
    }
    void TearDown() override
    {
        DeepSpace::DSOMaker::CatalogueFile().clear();
        Stars::StarsGroup::CatalogueFile().clear();
        MainSceneGl::TearDown();
    }

    // Where a canvas rectangle's centre is on the screen (pixels, bottom-left).
    static Plat::Vector2 Centre(Plat::Component& c)
    {
        Plat::RectTransform* rt = c.GetComponent<Plat::RectTransform>();
        if (!rt) return {-1.0f, -1.0f};
        std::array<Plat::Vector3, 4> corners;
        rt->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // A click of the pointer at a point, through the canvas's event system
    // (which the test drives itself).
    void Click(Plat::Vector2 at)
    {
        if (!events) return;
        events->ProcessPointer(-1, at, true, false, true);
        events->ProcessPointer(-1, at, false, true, false);
        events->ProcessPointer(-1, {-100.0f, -100.0f}, false, false, false);
    }
    // Runs the scene with the screen opened at frame 2; `step` runs at each
    // later frame (before the scene's updates); the last frame's pixels are
    // kept and written to `png`.
    void Run(int frames, const std::function<void(int)>& step, const std::string& png)
    {
        bool loaded = false;
        Plat::HostOptions o = Offscreen(frames);
        o.onStart = [&](Plat::Scene&) { loaded = Load(); };
        o.onFrame = [&](Plat::Scene& scene, int frame) {
            if (!loaded) return false;
            if (frame == 2) {
                screen = OpenViewSelect(*engine);
                if (!screen) return false;
                if (Plat::SceneObject* c = scene.Find("Main/Canvas"))
                    if ((events = c->GetComponent<Plat::EventSystem>())) events->enabled(false);
            }
            if (frame > 2 && step) step(frame);
            return true;
        };
        o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
            image = pixels;
            if (SKV3::ViewPresets* p = engine ? engine->viewPresets.get() : nullptr) recognised = p->current();
            if (screen && engine && engine->ui) backInSceneView = engine->ui->screen() == engine->ui->sceneView.get();
            if (screen && inspect) inspect();
        };
        ASSERT_EQ(Plat::Host::Run(o), 0);
        ASSERT_TRUE(loaded);
        ASSERT_NE(screen, nullptr);
        const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "caelix_view_select";
        std::filesystem::create_directories(dir);
        const std::string path = (dir / png).string();
        Plat::ImageFile::WritePng(path, image.width, image.height, image.rgba);
        std::printf("view selection picture: %s\n", path.c_str());
    }

    ViewSelectScreen* screen = nullptr;
    Plat::EventSystem* events = nullptr;
    Plat::ImageData image;
    Type recognised = Type::Other;
    // The state after each drawn frame (the scene is gone when Run returns).
    bool backInSceneView = false;
    std::function<void()> inspect;
};

TEST_F(ViewSelectListGl, ColumnOfViewsCoversTheSceneAndAClickPlacesTheNightSky)
{
    Plat::ImageData column;
    int captionInk = 0;
    Run(
        200,
        [&](int frame) {
            Caelix::UI::UIButton* nightsky = screen->viewsList->buttonNightsky.get();
            if (frame == 20) {
                column = image;
                const Plat::Vector2 c = Centre(*nightsky);
                captionInk = InkIn(image, static_cast<int>(c.x) - 60, static_cast<int>(c.x) + 60,
                                   static_cast<int>(c.y) - 12, static_cast<int>(c.y) + 12);
                Click(c);
            }
        },
        "night_sky_after_click.png");
    ASSERT_FALSE(column.rgba.empty());
    Plat::ImageFile::WritePng(
        (std::filesystem::path(::testing::TempDir()) / "caelix_view_select" / "column.png").string(), column.width,
        column.height, column.rgba);
    // The caption of the night sky shows as light text on its button.
    EXPECT_GT(captionInk, 20);
    // The click chose the night sky: the screen went back and the view is the night-sky preset.
    EXPECT_TRUE(backInSceneView);
    EXPECT_EQ(recognised, Type::Nightsky);
}

TEST_F(ViewSelectListGl, PlanetsGridShowsTheBodiesAndAClickOnMarsOrbitsIt)
{
    Body* mars = nullptr;
    Plat::ImageData grid;
    int earthLight = 0;
    bool focusMars = false;
    inspect = [&] {
        focusMars = mars && view->target().focus().EqualsCountingWithCreatedGroupChild(&mars->selfTarget());
    };
    Run(
        240,
        [&](int frame) {
            if (frame == 3) screen->SetContentType(Content::SelectPlanetExplore);
            if (frame == 40) {
                grid = image;
                PlanetButton* earth = CellOf(*screen->planetsList, BodyNamed(*view, "earth"));
                if (earth) {
                    const Plat::Vector2 c = Centre(*earth->renderMain);
                    earthLight = BrightestNear(image, {c.x, c.y, true}, 10);
                }
                mars = BodyNamed(*view, "mars");
                if (PlanetButton* b = CellOf(*screen->planetsList, mars)) Click(Centre(*b->buttonMain));
            }
        },
        "mars_after_click.png");
    ASSERT_FALSE(grid.rgba.empty());
    Plat::ImageFile::WritePng(
        (std::filesystem::path(::testing::TempDir()) / "caelix_view_select" / "planets.png").string(), grid.width,
        grid.height, grid.rgba);
    // The Earth's picture is drawn in its cell.
    EXPECT_GT(earthLight, 60);
    ASSERT_NE(mars, nullptr);
    EXPECT_TRUE(focusMars);
    EXPECT_TRUE(backInSceneView);
    EXPECT_EQ(recognised, Type::PlanetOrbit);
}

TEST_F(ViewSelectListGl, StarAndMessierGridsAndATapOnSiriusFliesThere)
{
    Plat::ImageData stars, messier;
    int sirius = -1;
    bool focusSirius = false;
    inspect = [&] {
        const Element::Target target(view->elementsAll.starsGroup, sirius);
        focusSirius = sirius >= 0 && view->target().focus().EqualsCountingWithCreatedGroupChild(&target);
    };
    Run(
        220,
        [&](int frame) {
            Stars::StarsGroup* group = view->elementsAll.starsGroup;
            if (frame == 3) screen->SetContentType(Content::SelectMessierObject);
            if (frame == 20) {
                messier = image;
                screen->SetContentType(Content::SelectView);
                screen->SetContentType(Content::SelectStarExplore);
            }
            if (frame == 40) {
                stars = image;
                for (int id : group->stars.data.primaryStarIDs)
                    if (group->stars.data.GetStarNameCombined(id, true) == "Sirius") sirius = id;
                Plat::RecycledScrollList& list = *screen->starList->scrollList;
                for (int r = 0; r < list.cellCount(); ++r)
                    if (Plat::RectTransform* cell = list.VisibleCell(r))
                        if (auto* row =
                                cell->GetComponent<SKV3::UI::Screens::Components::StarSelectList::StarListRow>())
                            for (auto& b : row->buttons)
                                if (b && b->starID == sirius && sirius >= 0) Click(Centre(*b));
            }
        },
        "sirius_after_click.png");
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "caelix_view_select";
    ASSERT_FALSE(stars.rgba.empty());
    ASSERT_FALSE(messier.rgba.empty());
    Plat::ImageFile::WritePng((dir / "stars.png").string(), stars.width, stars.height, stars.rgba);
    Plat::ImageFile::WritePng((dir / "messier.png").string(), messier.width, messier.height, messier.rgba);
    // Both grids show rows of light text over the scene.
    EXPECT_GT(InkIn(stars, 0, kWidth, 0, kHeight), 200);
    EXPECT_GT(InkIn(messier, 0, kWidth, 0, kHeight), 200);
    ASSERT_GE(sirius, 0);
    EXPECT_TRUE(focusSirius);
    EXPECT_TRUE(backInSceneView);
}

}  // namespace
}  // namespace Caelix::Program::Tests
