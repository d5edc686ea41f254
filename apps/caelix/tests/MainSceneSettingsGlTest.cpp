// The view settings acting on the main scene, seen in offscreen frames: each
// setting that changes pixels is switched between two frames of the same
// still view, and the pixels it governs come or go. A restart in place keeps
// the picture. Skipped only when no GL context can be made on the machine
// (and, for the sky lines, while the main scene has none).

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "app/shell/SKV3Options.h"
#include "engine/ViewCamera.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "sky/DSOMaker.h"
#include "sky/StarsGroup.h"
#include "view_addons/enablers/PathLineVisibility.h"
#include "view_addons/overlays/SphereGridAddon.h"
#include "view_addons/interact/ViewAddonsList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

// Dim, coloured pixels: the orbit paths (and the scale grid's blue lines).
int PathPixels(const Plat::ImageData& image)
{
    int n = 0;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const int hi = std::max({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]});
        const int lo = std::min({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]});
        if (hi >= 25 && hi - lo >= 15) ++n;
    }
    return n;
}

int Level(const Plat::ImageData& image, int x, int y)
{
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return std::max({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]});
}

// Star-like dots: a lit pixel (at least 60) brighter than or as bright as its
// eight neighbours, with dark sky (under 20) three pixels away on all four
// sides; none counted within 45 pixels of a point of `skip` (a body and its
// label).
int Dots(const Plat::ImageData& image, const std::vector<Pixel>& skip)
{
    int n = 0;
    for (int y = 3; y < image.height - 3; ++y) {
        for (int x = 3; x < image.width - 3; ++x) {
            const bool near = std::any_of(skip.begin(), skip.end(), [&](const Pixel& p) {
                return p.inFront && std::abs(p.x - float(x)) < 45.0f && std::abs(p.y - float(y)) < 45.0f;
            });
            if (near) continue;
            const int v = Level(image, x, y);
            if (v < 60) continue;
            bool peak = true;
            for (int dy = -1; dy <= 1 && peak; ++dy)
                for (int dx = -1; dx <= 1 && peak; ++dx)
                    if ((dx || dy) && Level(image, x + dx, y + dy) > v) peak = false;
            if (!peak) continue;
            if (Level(image, x - 3, y) < 20 && Level(image, x + 3, y) < 20 && Level(image, x, y - 3) < 20 &&
                Level(image, x, y + 3) < 20)
                ++n;
        }
    }
    return n;
}

// The share of pixels whose strongest channel differs by more than 24.
double DifferentShare(const Plat::ImageData& a, const Plat::ImageData& b)
{
    if (a.width != b.width || a.height != b.height || a.rgba.empty()) return 1.0;
    std::size_t n = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        if (d > 24) ++n;
    }
    return double(n) / double(a.rgba.size() / 4);
}

class MainSceneSettingsGl : public MainSceneGl {
protected:
    // The catalogue stars and the deep-sky objects as the program shows them.
    void SetUp() override
    {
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

    SKV3::SKV3Options* Options() const { return engine ? engine->options.get() : nullptr; }
    // Where the Sun and the Earth stand in the pictures (the view is still).
    std::vector<Pixel> bodies;

    // One picture per settings text: each is applied on top of `base` (the
    // defaults first), and the frame is taken 12 frames later.
    std::vector<Plat::ImageData> Pictures(const std::string& base, const std::vector<std::string>& texts)
    {
        constexpr int kStep = 12;
        std::vector<Plat::ImageData> out(texts.size());
        bool loaded = false;
        Plat::HostOptions o = Offscreen(static_cast<int>(texts.size()) * kStep + 2);
        o.onStart = [&](Plat::Scene&) { loaded = Load() && Options(); };
        o.onFrame = [&](Plat::Scene&, int frame) {
            if (!loaded) return false;
            if (frame % kStep == 0 && frame / kStep < static_cast<int>(texts.size())) {
                SKV3::SKV3Options* s = Options();
                s->ResetDefaultValues(false);
                // At real sizes, as the pictures are measured.
                s->DeserializeString("schematizeSizesSolarSystem=0|schematizeSizesSolarSystemArchive=0");
                if (!base.empty()) s->DeserializeString(base);
                if (!texts[frame / kStep].empty()) s->DeserializeString(texts[frame / kStep]);
            }
            return true;
        };
        o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
            if (frame % kStep == kStep - 1 && frame / kStep < static_cast<int>(out.size())) out[frame / kStep] = pixels;
        };
        o.onStop = [&](Plat::Scene& scene) {
            if (loaded) {
                for (const char* id : {"sun", "earth"})
                    bodies.push_back(Project(*view->elementsAll.bodyIDDict.at(id), view->camera().fov));
            }
            scene.DestroyAll(false);
        };
        EXPECT_EQ(Plat::Host::Run(o), 0);
        EXPECT_TRUE(loaded);
        // CAELIX_TEST_PICTURES=DIR keeps the pictures for a look.
        if (const char* dir = std::getenv("CAELIX_TEST_PICTURES"); dir && *dir) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            for (std::size_t i = 0; i < out.size(); ++i)
                Plat::ImageFile::WritePng(std::string(dir) + "/" + info->name() + "_" + std::to_string(i) + ".png",
                                          out[i].width, out[i].height, out[i].rgba);
        }
        return out;
    }
};

TEST_F(MainSceneSettingsGl, PathLinesOffRemovesThePathPixels)
{
    // Without the stars, whose colours would count.
    const std::vector<Plat::ImageData> p =
        Pictures("showScaleGrid=False|showStars=False|showConstellationLines=False|showConstellationBoundaries=False",
                 {"", "showPathLines=False", ""});
    ASSERT_EQ(p.size(), 3u);
    const int on = PathPixels(p[0]);
    const int off = PathPixels(p[1]);
    EXPECT_GE(on, 1000);
    EXPECT_LT(off * 20, on) << "on " << on << ", off " << off;
    // Back on, the paths come back.
    EXPECT_GE(PathPixels(p[2]) * 10, on * 9);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

TEST_F(MainSceneSettingsGl, ScaleGridIsOnByDefaultAndTheSettingTakesItAway)
{
    const std::vector<Plat::ImageData> p =
        Pictures("showPathLines=False|showStars=False|showConstellationLines=False|showConstellationBoundaries=False",
                 {"", "showScaleGrid=False"});
    ASSERT_EQ(p.size(), 2u);
    const int grid = PathPixels(p[0]);
    const int none = PathPixels(p[1]);
    EXPECT_GE(grid, 500);
    EXPECT_LT(none * 10, grid) << "grid " << grid << ", none " << none;
}

TEST_F(MainSceneSettingsGl, StarsOffLeavesNoStarLikeDots)
{
    // Without bodies, paths and grid, the dots are the stars.
    const std::string bare =
        "showPlanets=False|showMoons=False|showDwarfs=False|showPathLines=False|showScaleGrid=False|"
        "showConstellationLines=False|showConstellationBoundaries=False";
    const std::vector<Plat::ImageData> p = Pictures(bare, {"", "showStars=False"});
    ASSERT_EQ(p.size(), 2u);
    const int stars = Dots(p[0], bodies);
    const int none = Dots(p[1], bodies);
    EXPECT_GE(stars, 100);
    EXPECT_EQ(none, 0) << "stars " << stars << ", without " << none;
}

TEST_F(MainSceneSettingsGl, BoundariesReplaceTheFiguresAndEachSkyGridDrawsItsLines)
{
    bool hasFigures = false, hasGrids = false;
    {
        Plat::HostOptions o = Offscreen(1);
        bool loaded = false;
        o.onStart = [&](Plat::Scene&) { loaded = Load(); };
        o.onFrame = [&](Plat::Scene&, int) { return loaded; };
        o.onStop = [&](Plat::Scene& s) {
            if (loaded && view->elementsAll.starsGroup) {
                const Stars::ConstellationsControl& c = view->elementsAll.starsGroup->constellations;
                hasFigures = (c.asterismLines3D || c.asterismLinesSphere) && c.boundaryLines;
            }
            auto* list = ViewAddons::ViewAddonsList::ForView(view);
            auto* grid =
                list ? dynamic_cast<ViewAddons::SphereGrid::SphereGridAddon*>(list->sphereGrid.get()) : nullptr;
            hasGrids = grid && grid->gridElement;
            s.DestroyAll(false);
        };
        ASSERT_EQ(Plat::Host::Run(o), 0);
    }
    if (!hasFigures && !hasGrids) GTEST_SKIP() << "the main scene has no constellation lines or sky grids yet";

    const std::string bare =
        "showPlanets=False|showMoons=False|showDwarfs=False|showPathLines=False|"
        "showScaleGrid=False|showStars=False";
    const std::vector<Plat::ImageData> p =
        Pictures(bare, {"", "showConstellationBoundaries=True", "showConstellationAsterisms=False",
                        "showAzimutalGrid=True|showConstellationAsterisms=False",
                        "showEquatorialGrid=True|showConstellationAsterisms=False",
                        "showEclipticGrid=True|showConstellationAsterisms=False",
                        "showGalacticGrid=True|showConstellationAsterisms=False"});
    ASSERT_EQ(p.size(), 7u);
    if (hasFigures) {
        // Figures (default), boundaries (the figures switched off by the
        // pair), neither.
        EXPECT_GT(DifferentShare(p[0], p[2]), 0.001) << "the figures draw nothing";
        EXPECT_GT(DifferentShare(p[1], p[2]), 0.001) << "the boundaries draw nothing";
        EXPECT_GT(DifferentShare(p[0], p[1]), 0.001);
    }
    if (hasGrids) {
        for (int g = 3; g < 7; ++g) {
            SCOPED_TRACE(g);
            EXPECT_GT(DifferentShare(p[2], p[static_cast<std::size_t>(g)]), 0.002) << "the grid draws no lines";
        }
    }
}

// What a picture adds to a base picture: the mean colour (0..255) and the
// mean strongest channel of its pixels that differ by more than 24.
struct Added {
    double r = 0.0, g = 0.0, b = 0.0, level = 0.0;
    std::size_t count = 0;
    // The colour's share of each channel (brightness left out).
    std::array<double, 3> Chroma() const
    {
        const double sum = r + g + b;
        return sum > 0.0 ? std::array<double, 3>{r / sum, g / sum, b / sum} : std::array<double, 3>{};
    }
};

Added AddedTo(const Plat::ImageData& base, const Plat::ImageData& a)
{
    Added out;
    if (a.width != base.width || a.height != base.height) return out;
    for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a.rgba[i + c]) - int(base.rgba[i + c])));
        if (d <= 24) continue;
        out.r += a.rgba[i];
        out.g += a.rgba[i + 1];
        out.b += a.rgba[i + 2];
        out.level += std::max({a.rgba[i], a.rgba[i + 1], a.rgba[i + 2]});
        ++out.count;
    }
    if (out.count > 0) {
        const double n = static_cast<double>(out.count);
        out.r /= n, out.g /= n, out.b /= n, out.level /= n;
    }
    return out;
}

double ChromaDistance(const Added& a, const Added& b)
{
    const auto x = a.Chroma(), y = b.Chroma();
    return std::sqrt((x[0] - y[0]) * (x[0] - y[0]) + (x[1] - y[1]) * (x[1] - y[1]) + (x[2] - y[2]) * (x[2] - y[2]));
}

TEST_F(MainSceneSettingsGl, FiguresAndSkyGridsAreToldApartAndTheFiguresStayUnderTheOrbits)
{
    const std::string bare =
        "showPlanets=False|showMoons=False|showDwarfs=False|showPathLines=False|"
        "showScaleGrid=False|showStars=False|showConstellationAsterisms=False";
    const std::vector<Plat::ImageData> p =
        Pictures(bare, {"", "showConstellationAsterisms=True", "showAzimutalGrid=True", "showEquatorialGrid=True",
                        "showEclipticGrid=True", "showGalacticGrid=True", "showPlanets=True",
                        "showPlanets=True|showPathLines=True"});
    ASSERT_EQ(p.size(), 8u);
    const Added figures = AddedTo(p[0], p[1]);
    ASSERT_GT(figures.count, 50u) << "the figures draw nothing";
    for (int g = 2; g < 6; ++g) {
        SCOPED_TRACE(g);
        const Added grid = AddedTo(p[0], p[static_cast<std::size_t>(g)]);
        ASSERT_GT(grid.count, 50u) << "the grid draws nothing";
        // Another colour than the figures'.
        EXPECT_GT(ChromaDistance(figures, grid), 0.06);
    }
    // Seen from the solar system the figures are fainter than the orbits
    // (the planets' paths, the planets and their names in both pictures).
    const Added orbits = AddedTo(p[6], p[7]);
    ASSERT_GT(orbits.count, 50u);
    EXPECT_LT(figures.level, orbits.level) << "figures " << figures.level << ", orbits " << orbits.level;
}

// The snapshot written before a restart gives the restarted scene the same
// target, date and add-ons: the frames before and after differ in under 1%
// of their pixels.
TEST_F(MainSceneSettingsGl, RestartInPlaceKeepsThePicture)
{
    Plat::SceneManager::SetContentRoot(std::string(CAELIX_SOURCE_DIR) + "/content");
    RegisterEverything(host.registry(), host.templates());
    ASSERT_TRUE(LoadProgramTerms(std::string(CAELIX_SOURCE_DIR) + "/content"));
    Plat::ImageData before, after;
    bool loaded = false;
    Plat::Ref<SKV3::SKV3Engine> first;
    bool firstSeen = false;
    SKV3::SKV3Engine* second = nullptr;
    std::string targetBefore, targetAfter, addonsBefore, addonsAfter;
    constexpr int kRestartAt = 20;

    Plat::HostOptions o = Offscreen(kRestartAt + 120);
    o.onStart = [&](Plat::Scene&) { loaded = Plat::SceneManager::LoadScene("main"); };
    o.onFrame = [&](Plat::Scene& s, int frame) {
        if (!loaded) return false;
        Plat::SceneObject* e = s.Find("Main/Engine");
        SKV3::SKV3Engine* now = e ? e->GetComponent<SKV3::SKV3Engine>() : nullptr;
        if (frame == 2 && now) {
            // Away from the start: another focus, settings of the user's own.
            first = now;
            firstSeen = true;
            View* v = now->view.get();
            v->target().focus().SetElement(v->elementsAll.bodyIDDict.at("mars"));
            v->target().position().SetVector(0.0f, 2.0f, -6.0f);
            v->target().position().space(10);
            v->target().SetRotationTowardsCenter();
            now->options->DeserializeString("showScaleGrid=False|showMessierObjects=True");
        }
        if (frame == kRestartAt && now && now == first.get()) {
            targetBefore = now->view->target().SerializeString();
            addonsBefore = ViewAddons::ViewAddonsList::ForView(now->view.get())->SerializeActiveAddons();
            now->RestartScene();
        }
        // The first engine's Ref reads null once the reload destroyed it.
        if (frame == kRestartAt + 110 && now && !first) {
            second = now;
            targetAfter = now->view->target().SerializeString();
            addonsAfter = ViewAddons::ViewAddonsList::ForView(now->view.get())->SerializeActiveAddons();
        }
        return true;
    };
    o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
        if (frame == kRestartAt - 1) before = pixels;
        if (frame == kRestartAt + 110) after = pixels;
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(firstSeen);
    ASSERT_NE(second, nullptr) << "the scene was not reloaded";
    EXPECT_EQ(targetAfter, targetBefore);
    EXPECT_EQ(addonsAfter, addonsBefore);
    EXPECT_NE(targetBefore.find("mars"), std::string::npos);
    const double share = DifferentShare(before, after);
    EXPECT_LT(share, 0.01) << "share of pixels that differ: " << share;
    EXPECT_GT(MeanLevel(after), 0.5);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
