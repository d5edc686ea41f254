// The stereo edition's intro, drawn offscreen, far out: the zoom out past
// the planets keeps the sky (star points, sky box, Milky Way) behind the
// shrinking solar system instead of a black screen, and the sky box keeps
// its look up to the hand-over to the star field.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "engine/Body.h"
#include "engine/CaelixBundleExternal.h"
#include "engine/View.h"
#include "platform/xr/XRDisplay.h"
#include "sky/StarsGroup.h"
#include "startup/CachedBundleLoader.h"
#include "startup/base/ProjectSwitcher.h"
#include "vr/content/VRIntro.h"
#include "vr/engine/VREngine.h"
#include "vr/engine/VRScene.h"
#include "vr/ui/VRUIBlackScreen.h"
#include "vr/ui/VRUIButton.h"
#include "vr/ui/VRUIControl.h"

#include <algorithm>
#include <cstdint>

namespace Caelix::Program::Tests {
namespace {

class MainSceneVRIntroFarGl : public MainSceneGl {
protected:
    void SetUp() override
    {
        MainSceneGl::SetUp();
        if (IsSkipped()) return;
        Plat::XRDisplay::Reset();
        VR::UI::VRUIButton::ResetShared();
        // Phone-held at once: the first start runs the intro.
        VR::VREngine::StartChoice() = {};
        VR::VREngine::StartChoice().mode = VR::VRStartChoice::Mode::Phone;
        ProjectSwitcher::StartProject() = ProjectSwitcher::Project::VR;
    }
    void TearDown() override
    {
        CaelixBundleExternal::loader = nullptr;
        ProjectSwitcher::StartProject().reset();
        VR::VREngine::StartChoice() = {};
        VR::UI::VRUIButton::ResetShared();
        Plat::XRDisplay::Reset();
        MainSceneGl::TearDown();
    }
};

// Pixels of the upper half (the canvas's screens sit lower) brighter than
// the dim ground grid: star points and the Milky Way.
int SkyPixels(const Plat::ImageData& image)
{
    int n = 0;
    for (int y = image.height / 2; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            if (p[0] > 60 || p[1] > 60 || p[2] > 60) ++n;
        }
    }
    return n;
}

// The zoom-out step taken up at 10 astronomical units from the Earth (the
// Sun's own reach, a few units, left behind): the sky still shows.
TEST_F(MainSceneVRIntroFarGl, TheZoomOutPastTheSunsReachStillShowsTheSky)
{
    CachedBundleLoader loader;
    CaelixBundleExternal::loader = &loader;
    bool loaded = false;
    VR::VREngine* vr = nullptr;
    bool far = false;
    bool sunReach = false;
    bool shown = false;
    bool passed = false;
    int skyPixels = 0;
    double distanceAU = 0.0;
    // A generous limit: the run stops as soon as the sky shows.
    Plat::HostOptions o = Offscreen(2400);
    o.onStart = [&](Plat::Scene& s) {
        loaded = Load();
        if (loaded) vr = VR::BuildVREdition(s);
    };
    o.onFrame = [&](Plat::Scene&, int) {
        loader.WaitAll();
        if (!loaded || !vr || shown || passed) return false;
        VR::VRIntro* intro = vr->intro.get();
        if (!far && vr->IntroRunning() && intro && intro->stepKey == 0) {
            // On to the Earth's orbit, then at once the zoom out, from
            // 10 astronomical units.
            intro->NextStep();
            intro->NextStep();
            // The Sun's reach (a few astronomical units) as a long-running
            // view has it: its own drawing limit; the range the view's walk
            // reads is open for the star at the top of the tree, so that the
            // sky below it stays beyond that limit.
            const auto sun = vr->view->elementsAll.bodyIDDict.find("sun");
            if (sun != vr->view->elementsAll.bodyIDDict.end()) {
                sun->second->UpdateViewDistanceMax();
                sunReach = sun->second->_viewDistanceMax.size() > 0.0f;
            }
            View::Target& t = vr->view->target();
            t._position.space(11);
            t._position.size(14.96f);
            far = true;
        }
        return true;
    };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
        if (!far || !vr || !vr->ui || !vr->ui->uiBlackScreen) return;
        if (vr->ui->uiBlackScreen->opacity() > 0.0f) return;
        distanceAU = vr->view->target().position().GetSize(11) / 1.496;
        skyPixels = SkyPixels(pixels);
        // Between the Sun's reach and the Kuiper belt (the near stars'
        // own points take over much further out).
        if (distanceAU > 5.0 && distanceAU < 40.0 && skyPixels > 300) shown = true;
        if (distanceAU >= 40.0) passed = true;
    };
    EXPECT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    ASSERT_NE(vr, nullptr);
    ASSERT_TRUE(far) << "the intro never ran";
    EXPECT_TRUE(sunReach) << "the Sun has a reach";
    EXPECT_TRUE(shown) << "sky pixels " << skyPixels << " at " << distanceAU << " AU";
}

// Mean brightness of the picture.
double MeanBrightness(const Plat::ImageData& image)
{
    double sum = 0.0;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        sum += (image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2]) / 3.0;
    return image.rgba.empty() ? 0.0 : sum / static_cast<double>(image.rgba.size() / 4);
}

// The zoom out from 100 astronomical units on: the sky box keeps its look
// (no dimming as the camera leaves its centre) until the star field takes
// over at 1e15 m, where the stars are drawn; the scene's sky radius comes
// back when the intro stops.
TEST_F(MainSceneVRIntroFarGl, TheSkyKeepsItsLookUpToTheHandOverToTheStarField)
{
    Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
    CachedBundleLoader loader;
    CaelixBundleExternal::loader = &loader;
    bool loaded = false;
    VR::VREngine* vr = nullptr;
    bool far = false, done = false;
    double referenceSum = 0.0, lowest = 1e9, lowestAU = 0.0;
    int referenceFrames = 0;
    int starsAfter = -1;
    float sceneRadiusLog = 0.0f, radiusLogAfterStop = -1.0f;
    Plat::HostOptions o = Offscreen(2400);
    o.onStart = [&](Plat::Scene& s) {
        loaded = Load();
        if (loaded) vr = VR::BuildVREdition(s);
    };
    o.onFrame = [&](Plat::Scene&, int) {
        loader.WaitAll();
        if (!loaded || !vr) return false;
        VR::VRIntro* intro = vr->intro.get();
        if (done) {
            // The intro stops: the scene's sky radius is back.
            if (intro) intro->UnsetActiveAndStop();
            if (Stars::StarsGroup* stars = vr->view->elementsAll.starsGroup; stars && stars->skybox)
                radiusLogAfterStop = stars->skybox->radius().GetLogSize();
            return false;
        }
        if (!far && vr->IntroRunning() && intro && intro->stepKey == 0) {
            if (Stars::StarsGroup* stars = vr->view->elementsAll.starsGroup; stars && stars->skybox)
                sceneRadiusLog = stars->skybox->radius().GetLogSize();
            intro->NextStep();
            intro->NextStep();
            View::Target& t = vr->view->target();
            t._position.space(12);
            t._position.size(14.96f);
            far = true;
        }
        return true;
    };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
        if (!far || !vr || !vr->ui || !vr->ui->uiBlackScreen || done) return;
        if (vr->ui->uiBlackScreen->opacity() > 0.0f) return;
        const double au = vr->view->target().position().GetSize(11) / 1.496;
        const double mean = MeanBrightness(pixels);
        if (au > 100.5 && au < 250.0) {
            referenceSum += mean;
            ++referenceFrames;
        }
        // Up to just before the hand-over (about 6700 AU).
        if (au > 300.0 && au < 5500.0 && mean < lowest) {
            lowest = mean;
            lowestAU = au;
        }
        if (au > 9000.0) {
            Stars::StarsGroup* stars = vr->view->elementsAll.starsGroup;
            starsAfter = stars ? stars->stars.drawnCount() : 0;
            done = true;
        }
    };
    EXPECT_EQ(Plat::Host::Run(o), 0);
    Stars::StarsGroup::CatalogueFile().clear();
    ASSERT_TRUE(loaded);
    ASSERT_NE(vr, nullptr);
    ASSERT_TRUE(far) << "the intro never ran";
    ASSERT_TRUE(done) << "the zoom out never passed the hand-over";
    ASSERT_GT(referenceFrames, 0);
    const double reference = referenceSum / referenceFrames;
    ASSERT_GT(reference, 3.0) << "the sky at 100 to 250 AU";
    // Left at its scene size the sky box fell to about 0.6 of it by 3600 AU.
    EXPECT_GT(lowest, reference * 0.75) << "the sky dims to " << lowest << " at " << lowestAU << " AU (from "
                                       << reference << ")";
    EXPECT_GT(starsAfter, 300) << "the star field past the hand-over";
    EXPECT_NEAR(radiusLogAfterStop, sceneRadiusLog, 1e-3f);
}

}  // namespace
}  // namespace Caelix::Program::Tests
