// The front end's find of a constellation and of a star carried out by the
// current view on the drawn Control scene: the heliocentric camera turns to
// the centre of a constellation's line stars (its finder aims there and the
// camera's yaw or pitch moves), the near-stars camera to a star's place in
// space.

#include <gtest/gtest.h>

#include <cmath>

#include "control/frontend/ControlFrontEnd.h"
#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/search/ControlSearchScreens.h"
#include "control/render/ControlMainScene.h"
#include "control/render/sky/StarsList.h"
#include "control/scene/CameraOrbitMotion.h"
#include "control/scene/CameraOrbitMotionFinder.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/ScreenTopicList.h"
#include "control/views/ControlViewsBuild.h"
#include "control/views/ViewHeliocentric.h"
#include "control/views/ViewStarsNear.h"
#include "engine/location/LocationComponents.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"

namespace {

using namespace CaelixControl;
using Kind = ControlShellLink::FindTarget::Kind;

class ViewFindGl : public Plat::Testing::OffscreenGlTest {};

bool Same(const Plat::Vector3& a, const Plat::Vector3& b) { return (a - b).magnitude() < 1e-4f; }

TEST_F(ViewFindGl, TheHeliocentricViewTurnsToAConstellationAndTheNearStarsToAStar)
{
    Caelix::RegisterLocationTemplates(host.templates());
    RegisterControlTemplates(host.templates());
    // A shell of an earlier test may have left its interface scale
    // published after its scaler went.
    ScreenTopicList::ScreenScale() = nullptr;
    ControlSKV3* controller = nullptr;
    // A constellation straight below the ecliptic's pole and a star 3 pc
    // off to one side (records of the star list's kinds).
    ConstellationInfo constellation(0);
    constellation.LineStarsCenterN = Plat::Vector3{0.3f, -0.9f, 0.3f}.normalized();
    StarInfo star;
    star.Pos3D = {-3.0f, 0.5f, 1.0f};
    int stage = 0, stageAt = 0;
    bool helioAimed = false, nearAimed = false;
    Plat::Vector2 rotationBefore, rotationAfter;
    Plat::HostOptions o;
    o.width = 320;
    o.height = 180;
    o.mode = Plat::HostMode::Offscreen;
    o.frameCount = 3000;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene& s) {
        ASSERT_NE(BuildControlMainScene(s), nullptr);
        BuildControlViews(s);
        controller = BuildControlShell(s);
        ASSERT_NE(controller, nullptr);
        AddControlSearchScreens(*controller);
    };
    o.onFrame = [&](Plat::Scene&, int frame) {
        ControlUI& ui = *controller->ui;
        auto* helio = dynamic_cast<ViewHeliocentric*>(controller->view_heliocentric.get());
        auto* near = dynamic_cast<ViewStarsNear*>(controller->view_starsNear.get());
        if (!helio || !near) return false;
        switch (stage) {
            case 0: {
                if (ViewConstruct::Current.v().get() != helio || frame < 5) return true;
                CameraOrbitMotion* orbit = helio->orbitMotion.get();
                rotationBefore = orbit->RotationFinal;
                controller->FindObject({Kind::Constellation, {}, &constellation});
                const CameraOrbitMotionFinder* finder = helio->orbitMotionFinder.get();
                helioAimed = finder->enabled() && Same(finder->FindTarget, constellation.LineStarsCenterN);
                stage = 1;
                stageAt = frame;
                return true;
            }
            case 1: {
                // The camera on its way to the constellation.
                CameraOrbitMotion* orbit = helio->orbitMotion.get();
                rotationAfter = orbit->Rotation;
                if ((rotationAfter - rotationBefore).magnitude() < 2.0f && frame < stageAt + 600) return true;
                ui.SetViewStarsNear();
                stage = 2;
                stageAt = frame;
                return true;
            }
            case 2: {
                if (ViewConstruct::Current.v().get() != near || frame < stageAt + 3) return true;
                controller->FindObject({Kind::Star, {}, &star});
                const CameraOrbitMotionFinder* finder = near->orbitMotionFinder.get();
                nearAimed = finder->enabled() && Same(finder->FindTarget, star.Pos3D);
                return false;
            }
        }
        return false;
    };
    o.onStop = [](Plat::Scene& s) { s.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ScreenTopicList::ScreenScale() = nullptr;
    EXPECT_TRUE(helioAimed);
    // The nearest turn that brings the figure's centre into view.
    EXPECT_GT((rotationAfter - rotationBefore).magnitude(), 2.0f) << "the heliocentric camera did not turn";
    EXPECT_TRUE(nearAimed);
}

}  // namespace
