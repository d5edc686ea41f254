// The joined Control scene rendered offscreen in the night-sky view: the
// views' star camera draws the sky (stars lit with every label hidden), and
// the star and constellation names are drawn where their labels stand.

#include <gtest/gtest.h>

#include <vector>

#include "control/render/sky/ControlSky.h"
#include "control/render/sky/SCStars.h"
#include "control/render/sky/SkyTopicScreenList.h"
#include "control/render/sky/SkyTopics.h"
#include "control/render/sky/StarsList.h"
#include "control/render/sky/StarsParticles.h"
#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/SolarBodyTopicList.h"
#include "control/views/ControlViewsBuild.h"
#include "control/views/ViewNightsky.h"
#include "engine/location/LocationComponents.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/host/testing/RenderProbes.h"

namespace {

using namespace CaelixControl;
using Plat::Testing::PixelAt;
using Plat::Testing::Rgba;

// Runs the built Control scene through an offscreen host and compares two pictures of the same
// night sky, one with the star and constellation names and one without. The host callbacks share a
// phase counter: names are awaited, one picture is kept, the label lists are switched off, and a
// second picture is kept. Screen points of the star labels, gathered before the first picture,
// tell the final pixel counts where to look. The assertions on the pictures run after the host has
// returned, when the scene is already destroyed.
class ControlSceneJoinGl : public Plat::Testing::OffscreenGlTest {};

int Sum(const Rgba& p) { return p.r + p.g + p.b; }

// Gives null both for a null list and for one that is not the screen-list adapter, so a caller has
// to check the result before using it.
ScreenTopicList* ListOf(SkyTopicList* list)
{
    auto* adapter = dynamic_cast<SkyTopicScreenList*>(list);
    return adapter ? adapter->list.get() : nullptr;
}

// Lit pixels in a box of 2 rx + 1 by 2 ry + 1 around `at`.
int LitAround(const Plat::ImageData& image, const Plat::Vector3& at, int rx, int ry)
{
    // With rx 24 and ry 14 the box holds 49 by 29, or 1421, pixels. The box is not clipped here;
    // callers pass points far enough from the border.
    int n = 0;
    for (int dy = -ry; dy <= ry; ++dy)
        for (int dx = -rx; dx <= rx; ++dx)
            n += Sum(PixelAt(image, {at.x + static_cast<float>(dx), at.y + static_cast<float>(dy), 0.0f})) > 150 ? 1 : 0;
    return n;
}

TEST_F(ControlSceneJoinGl, TheNightSkyDrawsStarsAndTheirNames)
{
    // The star lists are static and outlive a scene, so they are emptied before the catalogue is
    // loaded and again at the end of the test.
    StarsList::ResetStatics();
    Caelix::RegisterLocationTemplates(host.templates());
    RegisterControlTemplates(host.templates());
    constexpr int kWidth = 640, kHeight = 480;
    Plat::ImageData named, plain;
    SCStars* stars = nullptr;
    ScreenTopicList* starLabels = nullptr;
    ScreenTopicList* constLabels = nullptr;
    std::vector<Plat::Vector3> labelPoints;
    int phase = 0, framesInPhase = 0;

    Plat::HostOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.mode = Plat::HostMode::Offscreen;
    o.frameCount = 2000;
    o.scene = &host.scene();
    // A failed ASSERT leaves just this lambda, not the test. If the sky could not be added, stars
    // stays null and onFrame ends the run on its first call.
    o.onStart = [&](Plat::Scene& s) {
        Plat::SceneObject* hub = BuildControlScene(s);
        Plat::Camera* camera = s.CreateObject("SolarSystemCamera")->AddComponent<Plat::Camera>();
        ASSERT_NE(AddControlSky(s, *camera, CAELIX_STAR_CATALOGUE), nullptr);
        AddControlSceneModel(*hub, camera);
        ASSERT_NE(BuildControlViews(s), nullptr);
        stars = Control::A->stars.get();
        starLabels = ListOf(stars->starsTopics->list);
        constLabels = ListOf(stars->constTopics->list);
        ViewNightsky* sky = s.FindObjectOfType<ViewNightsky>(true);
        ASSERT_TRUE(sky && starLabels && constLabels);
        sky->Enable();
    };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
        if (phase == 1) named = pixels;
        if (phase == 3) plain = pixels;
    };
    // Phase 0: until the field is filled and names show on screen; 1: one
    // frame kept; 2: every name hidden, until the labels are off; 3: kept.
    o.onFrame = [&](Plat::Scene&, int) {
        if (!stars || !starLabels) return false;
        ++framesInPhase;
        if (phase == 0) {
            // Label places are not gathered until the star particles have been uploaded at least
            // once, as a picture taken earlier could lack the stars.
            if (!stars->particles || stars->particles->uploadCount() == 0) return true;
            Plat::Camera* cam = Control::A->camera->Camera_Stars.get();
            // Gathered afresh on each frame of this phase, so the points kept are those of the
            // frame that ends it.
            labelPoints.clear();
            for (const Plat::Ref<ScreenTopic>& ref : starLabels->topics) {
                const ScreenTopic* t = ref.get();
                if (!t || !t->gameObject().activeSelf()) continue;
                const Plat::Vector3 p = cam->WorldToScreenPoint(t->transform().position());
                // The margins of 40 and 30 exceed the box's half sizes of 24 and 14. A point at x
                // = 41 reads pixels from 17 on, so the boxes stay inside the image.
                if (p.z > 0.0f && p.x > 40 && p.x < kWidth - 40 && p.y > 30 && p.y < kHeight - 30)
                    labelPoints.push_back(p);
            }
            if (labelPoints.size() < 5 || framesInPhase < 3) return true;
            phase = 1;
            framesInPhase = 0;
            return true;
        }
        if (phase == 1) {
            // The names stay on until the first picture has arrived; hiding them sooner could
            // leave it without names.
            if (named.width == 0) return true;
            starLabels->SetActive(false);
            constLabels->SetActive(false);
            phase = 2;
            framesInPhase = 0;
            return true;
        }
        if (phase == 2) {
            // Switching the list off is not taken as proof that its labels are gone: the phase
            // lasts while one star label's object is still active.
            for (const Plat::Ref<ScreenTopic>& ref : starLabels->topics)
                if (ref && ref->gameObject().activeSelf()) return true;
            if (framesInPhase < 2) return true;
            phase = 3;
            return true;
        }
        return plain.width == 0;
    };
    o.onStop = [&](Plat::Scene& s) { s.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_EQ(phase, 3) << "the names never showed";
    ASSERT_GT(named.width, 0);
    ASSERT_GT(plain.width, 0);

    // The stars are drawn without any name.
    int lit = 0;
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x)
            lit += Sum(PixelAt(plain, {static_cast<float>(x), static_cast<float>(y), 0.0f})) > 90 ? 1 : 0;
    EXPECT_GT(lit, 100);
    // Around the names' places far more is lit with the names than without.
    int withNames = 0, withoutNames = 0;
    for (const Plat::Vector3& p : labelPoints) {
        withNames += LitAround(named, p, 24, 14);
        withoutNames += LitAround(plain, p, 24, 14);
    }
    // Each label must add more than 20 lit pixels on average; with the minimum of five labels that
    // is over 100. Stars inside a box count in both sums and cancel out.
    EXPECT_GT(withNames, withoutNames + 20 * static_cast<int>(labelPoints.size()));
    StarsList::ResetStatics();
}

}  // namespace
