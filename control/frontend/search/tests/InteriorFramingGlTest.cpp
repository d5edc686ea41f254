// The Control front end's interior screen rendered offscreen with the shell,
// its screens and the views: the cut-away body stands between the planet
// menu and the layer boxes (its rim clear of both), and no other body's
// name is drawn over the picture.

#include <gtest/gtest.h>

#include <string>

#include "control/frontend/ControlFrontEnd.h"
#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/search/ControlSearchScreens.h"
#include "control/frontend/search/PlanetMenuWidthJoin.h"
#include "control/render/ControlMainScene.h"
#include "control/render/interior/SC_PlanetStructure.h"
#include "control/scene/Control.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/ScreenTopicList.h"
#include "control/scene/SolarBody.h"
#include "control/scene/SolarBodyTopicList.h"
#include "control/scene/ViewConstruct.h"
#include "control/views/ControlViewsBuild.h"
#include "control/views/ViewPlanetStructure.h"
#include "engine/location/LocationComponents.h"
#include "orbits/control/CalcOrbital.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/services/Localization.h"
#include "platform/storage/PackedData.h"

namespace {

using namespace CaelixControl;

// The parameter is a body's name, so each body runs as a test of its own with a freshly built
// scene.
class InteriorFramingGl : public Plat::Testing::OffscreenGlTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(InteriorFramingGl, TheBodyStandsBesideTheBoxesWithNoOtherBodysName)
{
    // One name serves two purposes: it asks the shell for the view, and it is compared with the
    // scene object's name when the labels are checked.
    const std::string bodyName = GetParam();
    constexpr int kWidth = 640, kHeight = 360;
    Caelix::RegisterLocationTemplates(host.templates());
    RegisterControlTemplates(host.templates());
    Plat::Localization::Instance().LoadFolder(CAELIX_SOURCE_DIR "/content/terms");
    Plat::Localization::Instance().CurrentLanguage("English");
    Plat::PackedData::SetRoots({std::string(CAELIX_SOURCE_DIR) + "/content"});

    // The callbacks capture these locals by reference, which holds because they are used only
    // while Host::Run is executing. Results are kept as plain numbers and text, since the scene
    // objects are destroyed in onStop before the checks are made.
    ControlSKV3* controller = nullptr;
    bool asked = false, measured = false, drawn = false;
    int still = 0;
    Plat::Matrix4x4 lastView = Plat::Matrix4x4::zero;
    float left = 0.0f, right = 0.0f, menuShare = 0.0f;
    std::string otherLabels;

    Plat::HostOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.mode = Plat::HostMode::Offscreen;
    o.frameCount = 3000;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene& s) {
        // A failed ASSERT here leaves only this callback, not the test. The controller then stays
        // null, onFrame keeps waiting, and the run ends at the frame limit with measured still
        // false.
        ASSERT_NE(BuildControlMainScene(s), nullptr);
        BuildControlViews(s);
        controller = BuildControlShell(s);
        ASSERT_NE(controller, nullptr);
        AddControlSearchScreens(*controller);
        JoinPlanetMenuWidth(*controller);
    };
    o.onFramePixels = [&](int, const Plat::ImageData&) { drawn = true; };
    o.onFrame = [&](Plat::Scene&, int) {
        // Returning true asks for another frame. Nothing is requested before the shell has its
        // interface and a first picture has been delivered.
        if (!controller || !controller->ui || !drawn) return true;
        if (!asked) {
            if (!ViewConstruct::Current.v().get()) return true;
            controller->ui->SetViewPlanetStructure(bodyName);
            asked = true;
            return true;
        }
        auto* view = dynamic_cast<ViewPlanetStructure*>(ViewConstruct::Current.v().get());
        SC_PlanetStructure* interior = SC_PlanetStructure::A;
        SC_PlanetStructure_Body* model = interior ? interior->structureBody.get() : nullptr;
        // A null camera also covers a missing interior or model, so the test below may use model
        // once camera is known to be set.
        Plat::Camera* camera = model ? model->camera() : nullptr;
        if (!view || !camera || !model->sceneObject().activeInHierarchy()) return true;
        // The camera at rest (its framing tween done) for a few frames.
        const Plat::Matrix4x4 m = camera->worldToCameraMatrix();
        // Counts consecutive frames with an identical view matrix, and any movement starts again
        // from 0. The first comparison is with the zero matrix, which no camera view equals, so
        // the earliest measurement comes on the fourth frame that reaches this point.
        still = m == lastView ? still + 1 : 0;
        lastView = m;
        if (still < 3) return true;
        const Plat::Vector3 centre = model->transform().position();
        // Transforming a local point one unit up gives the radius in world units, with the scale
        // of the model and its parents included. It takes the body to be a sphere of local radius
        // 1.
        const float R = (model->transform().TransformPoint({0.0f, 1.0f, 0.0f}) - centre).magnitude();
        // The camera's own right axis puts both rim points level with the centre in the picture,
        // however the body is turned.
        const Plat::Vector3 side = camera->transform().right() * R;
        // Divided by the width, positions become shares of the screen: pixel 320 of 640 is 0.5,
        // directly comparable with menuShare and kLayerBoxesLeft.
        left = camera->WorldToScreenPoint(centre - side).x / kWidth;
        right = camera->WorldToScreenPoint(centre + side).x / kWidth;
        menuShare = 1.0f - view->widthPercent;
        SolarBodyTopicList* labels = Control::A->solarSystem->Topics.get();
        for (const Plat::Ref<ScreenTopic>& ref : labels->topics) {
            const ScreenTopic* t = ref.get();
            if (!t || !t->sceneObject().activeInHierarchy()) continue;
            const SolarBody* body = t->snapToBody.get();
            // An active label that is tied to no body counts as foreign too. Names are collected
            // rather than counted so that a failure prints which labels were showing.
            if (!body || body->gameObject().name != bodyName) otherLabels += t->sceneObject().name + " ";
        }
        measured = true;
        return false;
    };
    o.onStop = [](Plat::Scene& s) { s.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    // The data roots and the screen scale outlive this run, so both are reset before the checks,
    // where a failing ASSERT could return early and leave them set for the next test.
    Plat::PackedData::SetRoots({});
    ScreenTopicList::ScreenScale() = nullptr;

    ASSERT_TRUE(measured) << "the interior never came to rest";
    // The planet menu holds the left half; the body's rim stays right of
    // it and left of the boxes' column.
    EXPECT_NEAR(menuShare, 0.5f, 0.01f);
    EXPECT_GT(left, menuShare) << "left rim at " << left;
    EXPECT_LT(right, ViewPlanetStructure::kLayerBoxesLeft) << "right rim at " << right;
    // Centred in the share between them.
    EXPECT_NEAR(0.5f * (left + right), 0.5f * (menuShare + ViewPlanetStructure::kLayerBoxesLeft), 0.02f);
    EXPECT_EQ(otherLabels, "");
}

INSTANTIATE_TEST_SUITE_P(Bodies, InteriorFramingGl, ::testing::Values("Earth", "Jupiter", "Mars"));

}  // namespace
