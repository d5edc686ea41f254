// The sky lines drawn through the offscreen host and the GL device: the
// celestial equator of the equatorial grid and Orion's figure, looked at
// from the centre of the sky sphere towards Orion's belt, checked pixel by
// pixel with a tolerance.

#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/draw/ImageFile.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/host/testing/RenderProbes.h"
#include "sky/ConstellationLines.h"
#include "sky/SphereGrid.h"
#include "sky/StarsCatalogueFile.h"
#include "sky/StarsGroup.h"
#include "sky/tests/SkyTestKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace Caelix::Stars {
namespace {

using Plat::Vector3;
using Plat::Testing::PixelAt;
using Plat::Testing::Rgba;

// The single test renders three offscreen frames of a small scene and judges the pixels
// afterwards. onStart builds the scene, onFramePixels copies the image and projects the star
// positions while the camera still stands, onStop destroys the scene, and the checks run once
// Host::Run has returned. The captured locals carry the results across, but the object pointers
// among them must not be used after the run.
class OffscreenSkyLines : public Plat::Testing::OffscreenGlTest {};

// Linear search for the first star with this HIP number, -1 when there is none. The result also
// indexes starPositions, which runs parallel to starHIPIDs.
int FindHIP(const StarsData& d, int hip)
{
    for (std::size_t i = 0; i < d.starHIPIDs.size(); ++i)
        if (d.starHIPIDs[i] == hip) return static_cast<int>(i);
    return -1;
}

TEST_F(OffscreenSkyLines, EquatorCrossesOrionsBeltAndTheFigureJoinsItsStars)
{
    Plat::ImageData image;
    Plat::Camera* camera = nullptr;
    StarsGroup* group = nullptr;
    ConstellationAsterismLinesSphere* figures = nullptr;
    ViewAddons::SphereGrid::SphereGridLines* grid = nullptr;
    bool loaded = false;
    Vector3 mintaka;
    Vector3 mintakaPx;
    std::vector<Vector3> figurePx;

    Plat::HostOptions o;
    o.width = 160;
    o.height = 120;
    o.mode = Plat::HostMode::Offscreen;
    o.frameCount = 3;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene&) {
        Plat::SceneObject* root = host.CreatePath("Sky");
        View* view = Plat::SceneObject::Create("View", root)->AddComponent<View>();
        group = Plat::SceneObject::Create("Stars", root)->AddComponent<StarsGroup>();
        // The && stops at the first file that does not load. The early return below then leaves
        // camera null, which onFramePixels checks before it reads the group's data.
        loaded = LoadStarsCatalogueFile(CAELIX_STAR_CATALOGUE, group->stars.data) &&
                 group->constellations.data.LoadConstellationData(Tests::ReadText(CAELIX_CONSTELLATIONS));
        if (!loaded) return;
        group->constellations.starsGroup = group;
        const std::vector<Vector3>& pos = group->stars.data.starPositions;
        // Unit directions are enough because the camera looks out from the centre of the sphere.
        // An unknown HIP number gives the zero vector instead of indexing with -1.
        auto dir = [&](int hip) {
            const int id = FindHIP(group->stars.data, hip);
            return id < 0 ? Vector3{} : pos[static_cast<std::size_t>(id)].normalized();
        };
        const Vector3 alnilam = dir(26311);
        mintaka = dir(25930);

        Plat::SceneObject* camObject = Plat::SceneObject::Create("Camera", root);
        camera = camObject->AddComponent<Plat::Camera>();
        camera->fieldOfView(60.0f);
        // The directions projected later have length 1, so they must lie between these two planes.
        camera->nearClipPlane(0.1f);
        camera->farClipPlane(10.0f);
        camera->clearFlags = Plat::CameraClearFlags::SolidColor;
        // The red and green thresholds below count on black wherever no line is drawn.
        camera->backgroundColor = Plat::Color(0.0f, 0.0f, 0.0f, 1.0f);
        // The second argument, declination 90 degrees, is the up direction, so north is up in the
        // image and the equator runs roughly level through the belt.
        camObject->transform().rotation(
            Plat::Quaternion::LookRotation(alnilam, StarsData::ConvertRaDeToPosition3D(0.0f, 90.0f)));

        grid = Plat::SceneObject::Create("Equatorial", root)->AddComponent<ViewAddons::SphereGrid::SphereGridLines>();
        grid->colorMobile = Plat::Color(1.0f, 0.0f, 0.0f, 1.0f);
        grid->lineWidth = 3.0f;
        grid->type = grid->typeLast = ViewAddons::SphereGrid::SphereGridLines::Type::EquatorialLine;
        grid->CreateLines();
        grid->UpdateLineWidth(*view);
        // The grid is turned into the frame of the catalogue positions. Without this the red line
        // would not pass over Mintaka.
        grid->transform().rotation(SkyFrames::Equatorial());

        figures = Plat::SceneObject::Create("Figures", root)->AddComponent<ConstellationAsterismLinesSphere>();
        figures->starsGroup = group;
        figures->colorMobile = Plat::Color(0.0f, 1.0f, 0.0f, 1.0f);
        figures->lineWidth = 3.0f;
        figures->FinalizeStats();
        figures->UpdateLineWidth(view->camera().tan, 120.0f, 1.0f);
    };
    // Every call overwrites the image and the projected points together, so the checks see the
    // last frame delivered and the projections that belong to it.
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
        image = pixels;
        if (std::getenv("CAELIX_SKY_LINES_PNG"))
            Plat::ImageFile::WritePng(std::getenv("CAELIX_SKY_LINES_PNG"), pixels.width, pixels.height, pixels.rgba);
        if (!camera) return;
        mintakaPx = camera->WorldToScreenPoint(mintaka);
        // Every segment of Orion's figure: its middle and its two stars.
        figurePx.clear();
        const Constellation* orion = group->constellations.data.Get(59);
        const std::vector<Vector3>& pos = group->stars.data.starPositions;
        const std::vector<int>& keys = orion->lineStarPositionKeys;
        // Neighbouring keys are joined and a negative key breaks the chain: 4, 7, -1, 9, 2 gives
        // the segments 4-7 and 9-2. Writing i + 1 < size() keeps an empty list from wrapping below
        // zero.
        for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
            if (keys[i] < 0 || keys[i + 1] < 0) continue;
            const Vector3 a = pos[static_cast<std::size_t>(keys[i])].normalized();
            const Vector3 b = pos[static_cast<std::size_t>(keys[i + 1])].normalized();
            // Two entries go in per segment, the starting star and then the middle. The loop after
            // the run steps by two and relies on this order.
            figurePx.push_back(camera->WorldToScreenPoint(a));
            // Both vectors have length 1, so their sum points at the middle of the arc between
            // them.
            figurePx.push_back(camera->WorldToScreenPoint((a + b).normalized()));
        }
    };
    o.onStop = [&](Plat::Scene& scene) {
        if (Plat::SceneObject* root = scene.Find("Sky")) Plat::Object::DestroyImmediate(root);
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    // Checked ahead of the pixels: without a catalogue nothing is projected, and the later
    // failures would hide the cause.
    ASSERT_TRUE(loaded) << "star catalogue not built";
    ASSERT_EQ(image.width, 160);

    // The equator (red) is drawn over Mintaka, 0.3 degrees north of it.
    const Rgba atMintaka = PixelAt(image, mintakaPx);
    // The figure is pure green, so red here can come from the equator alone.
    EXPECT_GT(atMintaka.r, 120) << mintakaPx.x << "," << mintakaPx.y;
    // The figure (green, or red where the equator is drawn over it) runs
    // between its stars and reaches each star within a pixel (segment ends
    // sit on the edge of their quads).
    auto litNear = [&](const Vector3& p, int reach) {
        // A reach of 0 tests the one pixel, a reach of 1 the nine pixels around and including it.
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const Rgba px = PixelAt(image, p + Vector3(static_cast<float>(dx), static_cast<float>(dy), 0.0f));
                if (px.g > 100 || px.r > 100) return true;
            }
        return false;
    };
    int onImage = 0, green = 0;
    for (std::size_t i = 0; i + 1 < figurePx.size(); i += 2) {
        const Vector3& star = figurePx[i];
        const Vector3& middle = figurePx[i + 1];
        // A negative channel is taken to mean a point off the image, so segments whose star or
        // middle is out of view are left out of the counts.
        if (PixelAt(image, middle).g < 0 || PixelAt(image, star).g < 0) continue;
        ++onImage;
        EXPECT_TRUE(litNear(middle, 0)) << "segment middle " << middle.x << "," << middle.y;
        EXPECT_TRUE(litNear(star, 1)) << "star " << star.x << "," << star.y;
        if (PixelAt(image, middle).g > 100) ++green;
    }
    EXPECT_GT(onImage, 10);
    // litNear accepts red as well, so this shows that the figure itself was drawn: with 14
    // segments on the image at least 8 middles must be green.
    EXPECT_GT(green, onImage / 2);
    // Lines, not a lit screen: most of the sky stays dark.
    std::size_t lit = 0;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        if (image.rgba[i] > 40 || image.rgba[i + 1] > 40) ++lit;
    // The first division turns bytes into pixels, the second takes a quarter: 160 x 120 is 19200
    // pixels, so fewer than 4800 may be lit.
    EXPECT_LT(lit, image.rgba.size() / 4 / 4);
}

}  // namespace
}  // namespace Caelix::Stars
