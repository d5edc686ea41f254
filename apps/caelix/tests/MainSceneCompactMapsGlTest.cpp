// The main scene next to the Earth, rendered offscreen through OpenGL once
// its maps have loaded: the colour maps, and the normal maps in two-channel
// blocks, are kept on the device as blocks encoded on the loading threads (a
// fraction of the device memory of the same maps kept whole), and the lit
// Earth looks as it does with its maps whole.
// Skipped when no GL context can be made or the driver keeps no blocks.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "engine/Body.h"
#include "engine/ViewCamera.h"
#include "platform/core/Scene.h"
#include "platform/gfx/TextureBlocks.h"
#include "platform/gfx/draw/ImageFile.h"
#include "platform/gfx/gl/GlDevice.h"
#include "startup/base/BundleLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace Caelix::Program::Tests {
namespace {

class MainSceneCompactMapsGl : public MainSceneGl {
protected:
    struct Shot {
        bool ran = false;
        bool blocksKept = false;
        Plat::ImageData image;
        Pixel earth;
        int discRadius = 0;
        std::size_t deviceBytes = 0;
        std::size_t blockBytes = 0;
        std::size_t normalBlockBytes = 0;
    };

    // Every package asked for has loaded and its textures are on the device.
    static bool AllLoaded()
    {
        BundleLoader* loader = BundleLoader::Instance();
        if (!loader) return false;
        for (const auto& l : loader->loaders)
            if (l && !l->finished()) return false;
        return true;
    }

    Shot Run(bool compact)
    {
        Shot shot;
        bool loaded = false;
        Plat::GlDevice* device = nullptr;
        int settled = -1;
        // Enough frames for a slow load on a loaded machine.
        Plat::HostOptions o = Offscreen(6000);
        o.onStart = [&](Plat::Scene&) {
            device = dynamic_cast<Plat::GlDevice*>(Plat::GfxDevice::Current());
            if (!device) return;
            device->KeepCompactMaps(compact);
            shot.blocksKept = device->KeepsCompactMapsInBlocks();
            loaded = Load(nlohmann::json{{"_sphere", {270.0, 15.0, 3.2}}, {"_space", 7}});
        };
        o.onFrame = [&](Plat::Scene&, int frame) {
            if (!loaded) return false;
            if (settled < 0 && frame > 2 && AllLoaded() && view->CheckElementBundlesReady()) settled = frame;
            return settled < 0 || frame < settled + 3;
        };
        o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
            if (settled < 0 || frame != settled + 2) return;
            Body* earth = view->elementsAll.bodyIDDict.at("earth");
            shot.image = pixels;
            shot.earth = Project(*earth, view->camera().fov);
            shot.discRadius = DiscRadius(*earth, view->camera().fov);
            shot.deviceBytes = device->textureBytes();
            shot.blockBytes = device->blockBytesGiven();
            shot.normalBlockBytes = device->normalBlockBytesGiven();
            shot.ran = true;
        };
        if (Plat::Host::Run(o) != 0 || !loaded) return {};
        return shot;
    }
};

TEST_F(MainSceneCompactMapsGl, ColourAndNormalMapsAreKeptInBlocksMadeOnTheLoadingThreadsAndTheEarthLooksTheSame)
{
    const Shot whole = Run(false);
    ASSERT_TRUE(whole.ran) << logs.Dump();
    const Shot compact = Run(true);
    ASSERT_TRUE(compact.ran) << logs.Dump();
    if (!compact.blocksKept) GTEST_SKIP() << "the driver keeps no compressed blocks";
    EXPECT_EQ(whole.blockBytes, 0u);
    EXPECT_GT(compact.blockBytes, std::size_t{1} << 20) << "the maps were not given as blocks";
    // The Earth's six normal-map faces, at least 128 a side here.
    EXPECT_GE(compact.normalBlockBytes, 6 * Plat::TextureBlocks::NormalBytes(128, 128))
        << "the normal maps were not given as blocks";
    // The colour maps take an eighth, the normal maps a quarter; small
    // pictures stay whole.
    EXPECT_LT(compact.deviceBytes * 4, whole.deviceBytes)
        << "device bytes whole " << whole.deviceBytes << ", compact " << compact.deviceBytes;

    if (const char* dump = std::getenv("CAELIX_DUMP_COMPACT_MAPS_PNG")) {
        Plat::ImageFile::WritePng(std::string(dump) + "/whole.png", whole.image.width, whole.image.height,
                                  whole.image.rgba);
        Plat::ImageFile::WritePng(std::string(dump) + "/compact.png", compact.image.width, compact.image.height,
                                  compact.image.rgba);
    }
    ASSERT_TRUE(compact.earth.inFront);
    ASSERT_GT(compact.discRadius, 40);
    ASSERT_EQ(compact.image.width, whole.image.width);
    ASSERT_EQ(compact.image.height, whole.image.height);
    // The same picture: over the disc each channel within a few levels on
    // average, and no part of it far off.
    double sum = 0.0;
    int count = 0, far = 0, lit = 0;
    const int cx = static_cast<int>(std::lround(compact.earth.x)), cy = static_cast<int>(std::lround(compact.earth.y));
    for (int y = std::max(0, cy - compact.discRadius); y < std::min(kHeight, cy + compact.discRadius); ++y) {
        for (int x = std::max(0, cx - compact.discRadius); x < std::min(kWidth, cx + compact.discRadius); ++x) {
            const int dx = x - cx, dy = y - cy;
            if (dx * dx + dy * dy > compact.discRadius * compact.discRadius * 8 / 10) continue;
            const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
            int worst = 0, bright = 0;
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(compact.image.rgba[i + c] - whole.image.rgba[i + c]);
                sum += d;
                worst = std::max(worst, d);
                bright = std::max<int>(bright, whole.image.rgba[i + c]);
            }
            ++count;
            if (worst > 48) ++far;
            if (bright > 40) ++lit;
        }
    }
    ASSERT_GT(count, 1000);
    EXPECT_GT(lit, count / 50) << "the day side is in the picture";
    EXPECT_LT(sum / (3.0 * count), 4.0) << "mean difference of a channel over the disc";
    EXPECT_LT(far, count / 100) << "pixels far off the picture with the maps whole";
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
