// The main scene switched to Korean, rendered offscreen through OpenGL: the
// Korean font package the build packed is loaded, its face joins the text
// stack's fallback fonts and the Earth's label, now in Hangul, is drawn with
// that face's glyphs (not missing-glyph boxes) beside the Earth; switching
// back to English releases the package 2 s later. Skipped when no GL
// context can be made or the font packages were not packed.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "engine/Body.h"
#include "engine/ViewCamera.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/host/Host.h"
#include "platform/services/Localization.h"
#include "platform/text/FontFace.h"
#include "platform/text/TextComponent.h"
#include "platform/text/TextContext.h"
#include "startup/base/FontBundleLoader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace Caelix::Program::Tests {
namespace {

TEST_F(MainSceneGl, KoreanLabelsAreDrawnWithThePackagedFontWhichLeavesTwoSecondsAfterSwitchingBack)
{
    if (!Plat::PackedData::Exists("Fonts/linux_korean-unbom.bundle"))
        GTEST_SKIP() << "no Korean font package (fonts-noto-cjk, tools/fonts)";
    const std::string earthKo = "\xec\xa7\x80\xea\xb5\xac";  // 지구
    bool loaded = false;
    FontBundleLoader::AutoUpdater* updater = nullptr;
    std::shared_ptr<Plat::FontFace> korean;
    Plat::ImageData image;
    Pixel earth;
    int shotFrame = -1;
    float switchedBack = -1.0f;
    float releasedAt = -1.0f;
    int releasedFrame = -1;
    bool glyphsFromPackage = false;
    int labelGlyphs = 0;

    // Enough frames for a slow load; the run ends a few frames after the release.
    Plat::HostOptions o = Offscreen(3000);
    o.onStart = [&](Plat::Scene&) {
        loaded = Load();
        FontBundleLoader* fonts = loaded ? FontBundleLoader::Instance() : nullptr;
        updater = fonts ? fonts->autoUpdater() : nullptr;
        if (updater) updater->PreloadAndChange("Korean");
    };
    o.onFrame = [&](Plat::Scene& scene, int frame) {
        if (!loaded || !updater) return false;
        // The package opens on a worker: frames wait for it in wall time.
        if (!updater->loadFinished()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return true;
        }
        if (!korean) korean = updater->bundleCurrent.font;
        // Half a second after the switch the texts were laid out again; the
        // picture of the next frame is the one looked at.
        if (shotFrame < 0 && updater->langChangeTime == -1.0f && korean) {
            shotFrame = frame;
            std::vector<Plat::TextComponent*> texts;
            scene.FindObjectsOfType(texts);
            const int face = Plat::TextContext::Shared().chain().IndexOf(korean.get());
            for (Plat::TextComponent* t : texts) {
                if (t->text().find(earthKo) == std::string::npos) continue;
                const Plat::TextLayout& l = t->layout();
                glyphsFromPackage = face >= 0 && !l.glyphs.empty();
                for (const Plat::LayoutGlyph& g : l.glyphs) {
                    ++labelGlyphs;
                    if (g.font != face || g.glyph == 0) glyphsFromPackage = false;
                }
            }
        }
        if (shotFrame >= 0 && frame == shotFrame + 30 && switchedBack < 0.0f) {
            switchedBack = Plat::Time::time();
            updater->PreloadAndChange("English");
        }
        if (switchedBack >= 0.0f && releasedAt < 0.0f && korean && !Plat::TextContext::HasFallbackFont(korean.get())) {
            releasedAt = Plat::Time::time();
            releasedFrame = frame;
        }
        return releasedFrame < 0 || frame < releasedFrame + 3;
    };
    o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
        if (shotFrame >= 0 && frame == shotFrame + 1) {
            image = pixels;
            earth = Project(*view->elementsAll.bodyIDDict.at("earth"), view->camera().fov);
        }
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(korean) << logs.Dump();
    EXPECT_EQ(korean->familyName(), "Noto Sans CJK KR");
    ASSERT_GE(shotFrame, 0);
    EXPECT_EQ(labelGlyphs, 2);
    EXPECT_TRUE(glyphsFromPackage) << "the Hangul label is not drawn with the package's face";

    ASSERT_EQ(image.width, kWidth);
    ASSERT_TRUE(earth.inFront);
    const int cx = static_cast<int>(std::lround(earth.x));
    const int cy = static_cast<int>(std::lround(earth.y));
    EXPECT_GE(InkIn(image, cx - 40, cx + 40, cy - 40, cy - 4), 15) << "no Hangul ink under the Earth";

    // English again: the font leaves the fallback list 2 s later (logged),
    // and the language is English at once.
    ASSERT_GE(switchedBack, 0.0f);
    EXPECT_EQ(Plat::Localization::Instance().CurrentLanguage(), "English");
    ASSERT_GE(releasedAt, 0.0f) << logs.Dump();
    EXPECT_GE(releasedAt - switchedBack, 2.0f - 1e-3f);
    EXPECT_LE(releasedAt - switchedBack, 2.0f + 2.0f / 60.0f);
    EXPECT_TRUE(logs.Contains(Plat::LogLevel::Info,
                              "Font package released : language[korean] path[Fonts/linux_korean-unbom.bundle]"));
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
