// The rings in the planets list's pictures: the schematic planets grid over
// the main scene, rendered offscreen through OpenGL, shows Saturn's and
// Uranus's rings around their discs. The picture of each cell is read back
// once its copy on the body-picture stage has its ring map (waited for with
// a generous limit) and searched for lit pixels beyond the planet's disc,
// where a picture without the ring is clear. Skipped only when no GL
// context can be made on the machine.

#include "apps/caelix/tests/MainSceneGlKit.h"
#include "apps/caelix/tests/ViewSelectListKit.h"

#include "platform/core/Scene.h"
#include "render/BodySnapshot.h"
#include "render/ModelPlanetSphere.h"
#include "render/SpaceEffects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

using Content = ViewSelectScreen::ContentType;

struct Picture {
    std::vector<Plat::Color32> pixels;
    int size = 0;
    float scale = 0.0f;  // the disc's diameter as a fraction of the picture
};

class PlanetsListRingsGl : public MainSceneGl {
public:
    PlanetsListRingsGl() { withInterface = true; }

protected:
    // The copy of a body on the stage, when its ring has its map.
    static bool RingReady(const std::string& id)
    {
        UI::RenderBodyStage* stage = UI::RenderBodyStage::Instance.get();
        auto* copy = stage ? dynamic_cast<ModelPlanetSphere*>(stage->FindModel(id)) : nullptr;
        SpaceRing* ring = copy ? copy->GetSpaceRing() : nullptr;
        return ring && ring->mainTexture;
    }

    // Drawn pixels of a picture (not clear, not black) outside `from` disc radii and inside
    // `to` of them, around its centre.
    static int LitBetween(const Picture& p, float from, float to)
    {
        const float c = p.size * 0.5f;
        const float r = p.scale * p.size * 0.5f;
        int n = 0;
        for (int y = 0; y < p.size; ++y) {
            for (int x = 0; x < p.size; ++x) {
                const float d = std::hypot(x + 0.5f - c, y + 0.5f - c) / r;
                if (d < from || d > to) continue;
                const Plat::Color32& px = p.pixels[static_cast<std::size_t>(y * p.size + x)];
                if (px.a > 24 && std::max({px.r, px.g, px.b}) > 8) ++n;
            }
        }
        return n;
    }

    void Write(const Picture& p, const std::string& name)
    {
        const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "caelix_planets_rings";
        std::filesystem::create_directories(dir);
        std::vector<std::uint8_t> rgba;
        for (const Plat::Color32& c : p.pixels) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        const std::string path = (dir / name).string();
        Plat::ImageFile::WritePng(path, p.size, p.size, rgba);
        std::printf("planets list picture: %s\n", path.c_str());
    }
};

TEST_F(PlanetsListRingsGl, SaturnAndUranusShowTheirRingsAroundTheirDiscs)
{
    bool loaded = false;
    ViewSelectScreen* screen = nullptr;
    int readyFrame = -1;
    Picture saturn, uranus, jupiter;
    const auto read = [&](const char* id, Picture& out) {
        PlanetButton* b = screen ? CellOf(*screen->planetsList, BodyNamed(*view, id)) : nullptr;
        UI::RenderBodyImage* image = b ? b->renderMain.get() : nullptr;
        if (!image || !image->renderTexture) return;
        out.pixels = image->renderTexture->ReadPixels();
        out.size = image->renderTexture->width;
        float s = image->scale, ox = 0.0f, oy = 0.0f;
        UI::RenderBodyImage::ApplyFit(image->fit, image->rectSize.x, image->rectSize.y, s, ox, oy);
        // The framing widens from the disc to the ring by scaleToMaxRings.
        if (SpaceRing* ring = nullptr; image->scaleToMaxRings > 0.0f) {
            UI::RenderBodyStage* stage = UI::RenderBodyStage::Instance.get();
            auto* copy = stage ? dynamic_cast<ModelPlanetSphere*>(stage->FindModel(id)) : nullptr;
            ring = copy ? copy->GetSpaceRing() : nullptr;
            if (ring) s /= 1.0f + (ring->outerRadius - 1.0f) * image->scaleToMaxRings;
        }
        out.scale = s;
    };
    // A generous limit: the ring maps arrive with the body packages.
    Plat::HostOptions o = Offscreen(900);
    o.onStart = [&](Plat::Scene&) { loaded = Load(); };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded) return false;
        if (frame == 2) {
            screen = OpenViewSelect(*engine);
            if (!screen) return false;
        }
        if (frame == 3) screen->SetContentType(Content::SelectPlanetExplore);
        // A few frames more once both rings have their maps: rendered with them.
        if (readyFrame < 0 && frame > 3 && RingReady("saturn") && RingReady("uranus")) readyFrame = frame;
        return readyFrame < 0 || frame < readyFrame + 5;
    };
    Plat::ImageData frameImage;
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
        if (!screen) return;
        frameImage = pixels;
        read("saturn", saturn);
        read("uranus", uranus);
        read("jupiter", jupiter);
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    ASSERT_NE(screen, nullptr);
    ASSERT_GT(saturn.size, 0);
    ASSERT_GT(uranus.size, 0);
    ASSERT_GT(jupiter.size, 0);
    Write(saturn, "saturn.png");
    Write(uranus, "uranus.png");
    Plat::ImageFile::WritePng(
        (std::filesystem::path(::testing::TempDir()) / "caelix_planets_rings" / "planets.png").string(),
        frameImage.width, frameImage.height, frameImage.rgba);
    EXPECT_GE(readyFrame, 0) << "the ring maps never reached the pictures' copies";

    // Beyond the disc (1.15 to 2.2 disc radii) Saturn's ring lights many
    // pixels, Uranus's narrow rings some; Jupiter's picture is clear there.
    const int saturnRing = LitBetween(saturn, 1.15f, 2.2f);
    const int uranusRing = LitBetween(uranus, 1.15f, 2.0f);
    EXPECT_GT(saturnRing, saturn.size * saturn.size / 100) << saturnRing;
    EXPECT_GT(uranusRing, uranus.size / 4) << uranusRing;
    EXPECT_EQ(LitBetween(jupiter, 1.15f, 2.2f), 0);
    // The disc itself is drawn in each.
    EXPECT_GT(LitBetween(saturn, 0.0f, 0.6f), 100);
    EXPECT_GT(LitBetween(uranus, 0.0f, 0.6f), 100);
}

}  // namespace
}  // namespace Caelix::Program::Tests
