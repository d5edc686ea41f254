// The stereo edition's intro, drawn offscreen, far out: the zoom out past
// the planets keeps the sky (star points, sky box, Milky Way) behind the
// shrinking solar system instead of a black screen.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "engine/Body.h"
#include "engine/CaelixBundleExternal.h"
#include "engine/View.h"
#include "platform/xr/XRDisplay.h"
#include "startup/PackedBundleLoader.h"
#include "startup/base/ProjectSwitcher.h"
#include "vr/content/VRIntro.h"
#include "vr/engine/VREngine.h"
#include "vr/engine/VRScene.h"
#include "vr/ui/VRUIBlackScreen.h"
#include "vr/ui/VRUIButton.h"
#include "vr/ui/VRUIControl.h"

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
    PackedBundleLoader loader;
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
            // view has it.
            const auto sun = vr->view->elementsAll.bodyIDDict.find("sun");
            if (sun != vr->view->elementsAll.bodyIDDict.end()) {
                sun->second->UpdateViewDistanceMax();
                sunReach = sun->second->viewDistanceMax().size() > 0.0f;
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

}  // namespace
}  // namespace Caelix::Program::Tests
