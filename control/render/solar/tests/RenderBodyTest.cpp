// Pictures of the Control bodies: copies shared between the images of one
// body and removed with the last, the fit of the picture into its
// rectangle, the comet's framing, nothing rendered at scale 0, and (through
// the GL device) the Earth's picture: the globe in the middle of the
// texture, transparent around it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "control/render/solar/BodyQuads.h"
#include "control/render/solar/CubeSphere.h"
#include "control/render/solar/RenderBody.h"
#include "control/render/solar/SpecialSpheres.h"
#include "render/SpaceEffects.h"
#include "control/render/solar/tests/SolarTestScene.h"
#include "control/scene/DateControl.h"
#include "platform/math/Color32.h"
#include "platform/gfx/Layers.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;

// Drives the stage that keeps one copy of each body shown, and the images that ask it for
// pictures. The fixture builds the solar scene in a test host; its tests call SetBody, ClearBody
// or Render, step the host where needed, and then read the stage's copies, models and callers. The
// RenderBodyFit tests need no scene, since they only check the arithmetic that fits a square
// picture into a rectangle. The GL test runs a real offscreen host loop and judges the pixels it
// reads back.
class RenderBodyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The scene comes first: the pointers below are taken from the globals Control::A and
        // RenderBody::A. They are plain pointers that own nothing.
        SolarTests::BuildSolarScene(host.scene());
        root = Control::A->solarSystem.get();
        stage = RenderBody::A.get();
    }
    Plat::Testing::TestHost host;
    SCSolarSystem* root = nullptr;
    RenderBody* stage = nullptr;
};

TEST_F(RenderBodyTest, ImagesOfOneBodyShareOneCopyUntilTheLastLetsGo)
{
    ASSERT_NE(stage, nullptr);
    SolarBody* earth = root->Earth.get();
    auto* a = host.scene().CreateObject("ImageA")->AddComponent<RenderBodyImage>();
    auto* b = host.scene().CreateObject("ImageB")->AddComponent<RenderBodyImage>();
    a->SetBody(earth);
    b->SetBody(earth);
    // The image is shown and has its texture straight after SetBody, before any step; the copy is
    // looked up only after one.
    EXPECT_TRUE(a->imageShown);
    EXPECT_EQ(a->renderTexture->name, "renderTexture_Earth");
    EXPECT_EQ(a->renderTexture->width, 256);
    host.Step();
    Plat::SceneObject* copy = stage->Copy(earth);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "SelModel_Earth");
    EXPECT_EQ(copy->layer(), RenderBody::SelectionLayer());
    // Sharing shows as one model with two callers.
    EXPECT_EQ(stage->models.size(), 1u);
    EXPECT_EQ(stage->callers[earth].size(), 2u);
    // The copy is a sphere of its own at level 4, with its own materials.
    auto* sphere = copy->GetComponent<SphereBody>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->LOD, 4);
    // Compares identity, not looks: the copy must not hold the very material object that the
    // scene's Earth draws with.
    EXPECT_NE(sphere->materials[0], static_cast<SphereBody*>(earth->ModelSphere.get())->materials[0]);
    // The first release must leave the copy alone because the second image still holds it. No step
    // follows either release, so the removal has to show at once.
    a->ClearBody();
    EXPECT_NE(stage->Copy(earth), nullptr);
    EXPECT_FALSE(a->imageShown);
    b->ClearBody();
    EXPECT_EQ(stage->Copy(earth), nullptr);
    EXPECT_TRUE(stage->models.empty());
    // Copies of two bodies stand 100 units apart.
    a->SetBody(root->Mars.get());
    b->SetBody(root->CometHalley.get());
    host.Step();
    const Plat::Vector3 pa = stage->Copy(root->Mars.get())->transform().localPosition();
    const Plat::Vector3 pb = stage->Copy(root->CometHalley.get())->transform().localPosition();
    // The absolute difference leaves open which of the two bodies gets the lower place.
    EXPECT_FLOAT_EQ(std::fabs(pa.x - pb.x), 100.0f);
    EXPECT_FLOAT_EQ(pa.y, 100.0f);
    EXPECT_EQ(stage->GetRenderMaterialForBody(*root->CometHalley), stage->renderMaterialAdditive);
    EXPECT_EQ(stage->GetRenderMaterialForBody(*root->Mars), stage->renderMaterialDefault);
}

TEST_F(RenderBodyTest, NothingIsRenderedAtScaleZeroAndACometIsFramedAsASphere)
{
    SolarBody* comet = root->CometHalley.get();
    // This call and the next differ only in the fourth argument, the scale: at 0 no copy may be
    // made, at 1 there must be one. Render is called directly, so no host step is needed before
    // looking.
    stage->Render(this, comet, nullptr, 0.0f, 0, 0, 0, true, RenderBody::MotionType::None, 0);
    EXPECT_EQ(stage->Copy(comet), nullptr);
    stage->Render(this, comet, nullptr, 1.0f, 0, 0, 0, true, RenderBody::MotionType::None, 0);
    Plat::SceneObject* copy = stage->Copy(comet);
    ASSERT_NE(copy, nullptr);
    // A comet is framed by the fixed kCometFramingRadius: the camera must stand where a sphere of
    // that radius would put it for its current field of view.
    const float d = (stage->camera->transform().position() - copy->transform().position()).magnitude();
    EXPECT_NEAR(d, CameraControl::CameraSphereDistance(stage->camera->fieldOfView(), RenderBody::kCometFramingRadius, 1.0f),
                1e-3f);
    // The copy does not turn toward the Sun.
    EXPECT_FALSE(copy->GetComponent<CometModel>()->autoRotateToSun);
    // Afterwards the stage camera is off and renders nowhere.
    EXPECT_FALSE(stage->camera->gameObject().activeSelf());
    EXPECT_EQ(stage->camera->targetTexture, nullptr);
}

TEST_F(RenderBodyTest, CopiesBringTheirAirCloudsCoronaAndAnOpenRing)
{
    auto* image = host.scene().CreateObject("Image")->AddComponent<RenderBodyImage>();
    struct Case {
        SolarBody* body;
        bool atmosphere, clouds, corona, ring;
    };
    // Each flag is compared for equality, so a part too many fails just as a missing one does;
    // Mars, with no flag set, guards against parts given to every body.
    const Case cases[] = {{root->Earth.get(), true, true, false, false},
                          {root->Sun.get(), false, false, true, false},
                          {root->Saturn.get(), false, false, false, true},
                          {root->Mars.get(), false, false, false, false}};
    for (const Case& c : cases) {
        ASSERT_NE(c.body, nullptr);
        image->SetBody(c.body);
        host.Step();
        Plat::SceneObject* copy = stage->Copy(c.body);
        ASSERT_NE(copy, nullptr) << c.body->gameObject().name;
        const std::string& name = c.body->gameObject().name;
        EXPECT_EQ(copy->GetComponent<Caelix::SpaceAtmosphere>() != nullptr, c.atmosphere) << name;
        EXPECT_EQ(copy->GetComponent<Caelix::SpaceCloudsphere>() != nullptr, c.clouds) << name;
        EXPECT_EQ(copy->GetComponent<Caelix::SpaceCorona>() != nullptr, c.corona) << name;
        EXPECT_EQ(copy->GetComponent<Caelix::SpaceRing>() != nullptr, c.ring) << name;
        // Every part on the stage's own layer, so its camera draws it.
        std::vector<Plat::Transform*> parts;
        copy->GetComponentsInChildren(true, parts);
        for (const Plat::Transform* t : parts) EXPECT_EQ(t->sceneObject().layer(), RenderBody::SelectionLayer()) << name;
        // The ring plane (the copy's up axis) leans toward the stage camera,
        // which looks along +z: open, not edge on.
        const Plat::Vector3 up = copy->transform().up();
        // With unit vectors, 0.3 means that the axis leans more than about 17 degrees (asin 0.3)
        // out of the plane facing the camera. The sign is dropped, as either side of the ring may
        // show.
        EXPECT_GT(std::fabs(Plat::Vector3::Dot(up, Plat::Vector3::forward)), 0.3f) << name;
        image->ClearBody();
        EXPECT_EQ(stage->Copy(c.body), nullptr);
    }
}

TEST(RenderBodyFit, TheSquarePictureIsCutToTheRectangleNotStretched)
{
    struct Case {
        float w, h, x, y, pw, ph;
    };
    // The part shown is given in fractions of the square. For 200 x 100 the height is 100 / 200 =
    // 0.5 and y is (1 - 0.5) / 2 = 0.25, which centres it; 100 x 400 does the same across, with
    // width 0.25 and x 0.375. A zero or negative side yields the whole picture.
    const Case cases[] = {{100, 100, 0, 0, 1, 1},        {200, 100, 0, 0.25f, 1, 0.5f}, {130, 100, 0, 0.11538f, 1, 0.76923f},
                          {100, 400, 0.375f, 0, 0.25f, 1}, {0, 100, 0, 0, 1, 1},          {100, -5, 0, 0, 1, 1}};
    for (const Case& c : cases) {
        // No case expects -1, so an output that ShownPart leaves unwritten fails.
        float x = -1, y = -1, w = -1, h = -1;
        RenderBodyImage::ShownPart(c.w, c.h, x, y, w, h);
        EXPECT_NEAR(x, c.x, 1e-4f) << c.w << "x" << c.h;
        EXPECT_NEAR(y, c.y, 1e-4f) << c.w << "x" << c.h;
        EXPECT_NEAR(w, c.pw, 1e-4f) << c.w << "x" << c.h;
        EXPECT_NEAR(h, c.ph, 1e-4f) << c.w << "x" << c.h;
        // The part shown has the rectangle's own shape.
        if (c.w > 0 && c.h > 0) {
            EXPECT_NEAR(w / h, c.w / c.h, 1e-3f);
        }
    }
    // With the Contain fit, a body that fills the square fills the part of
    // it shown in a wide rectangle: the body's share of the part is 1.
    float s = 1, ox = 0, oy = 0, x, y, w, h;
    // Here s and h are both 0.5, so their ratio is 1.
    RenderBodyImage::Fit(RenderBodyImage::FitMaskType::Contain, 200, 100, s, ox, oy);
    RenderBodyImage::ShownPart(200, 100, x, y, w, h);
    EXPECT_NEAR(s / h, 1.0f, 1e-5f);
}

TEST(RenderBodyFit, AWideMaskContainsOrEnvelopesTheBody)
{
    struct Case {
        RenderBodyImage::FitMaskType fit;
        float w, h, s, x, y;
    };
    using F = RenderBodyImage::FitMaskType;
    // On the 2 x 1 mask Contain scales by 1/2 and Envelope by 2. Horizontal keeps 1 there but
    // gives 0.5 on the 1 x 2 mask, so the result depends on the mask's shape as well as on the
    // mode.
    for (const Case c : {Case{F::Contain, 2, 1, 0.5f, 1, 0.5f}, Case{F::Envelope, 2, 1, 2, 2, 1},
                         Case{F::Horizontal, 2, 1, 1, 1, 1}, Case{F::Vertical, 2, 1, 0.5f, 1, 0.5f},
                         Case{F::Horizontal, 1, 2, 0.5f, 0.5f, 1}, Case{F::None, 2, 1, 1, 1, 1},
                         Case{F::Contain, 1, 1, 1, 1, 1}}) {
        float s = 1, x = 1, y = 1;
        RenderBodyImage::Fit(c.fit, c.w, c.h, s, x, y);
        EXPECT_FLOAT_EQ(s, c.s) << static_cast<int>(c.fit) << " " << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(x, c.x) << static_cast<int>(c.fit);
        EXPECT_FLOAT_EQ(y, c.y) << static_cast<int>(c.fit);
    }
}

class RenderBodyGl : public Plat::Testing::OffscreenGlTest {};

TEST_F(RenderBodyGl, TheEarthsPictureShowsTheGlobeOnATransparentGround)
{
    SolarTests::UseBuildContent();
    RenderBodyImage* image = nullptr;
    SphereBody* copy = nullptr;
    std::vector<Plat::Color32> pixels;
    Plat::HostOptions o;
    o.width = 64;
    o.height = 64;
    o.mode = Plat::HostMode::Offscreen;
    o.frameCount = 1500;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene& s) {
        SolarTests::BuildSolarScene(s);
        image = s.CreateObject("Picture")->AddComponent<RenderBodyImage>();
        // Set before SetBody, which creates the texture; the pixel count and indices below rely on
        // 64 x 64.
        image->resolution = 64;
        image->SetBody(Control::A->solarSystem->Earth.get());
    };
    // Stays -1 until the copy's main texture is there, then counts frames. The frame that finds it
    // already counts as 1, so the pixels are read three frames later, when the count reaches 4.
    int after = -1;
    o.onFrame = [&](Plat::Scene&, int) {
        if (copy == nullptr)
            if (Plat::SceneObject* c = RenderBody::A->Copy(image->body.get())) copy = c->GetComponent<SphereBody>();
        const Plat::Material* m = copy != nullptr ? copy->materials[0].get() : nullptr;
        if (after < 0 && m != nullptr && m->GetTexture("_MainTex")) after = 0;
        if (after >= 0 && ++after > 3) {
            // Read inside the loop, while the scene still exists; onStop destroys it, so only
            // these pixels are used after Run. If the texture never arrives they stay empty and
            // the size check fails.
            pixels = image->renderTexture->ReadPixels();
            return false;
        }
        return true;
    };
    o.onStop = [](Plat::Scene& s) { s.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    // Clears the data roots ahead of the pixel checks, since a failed ASSERT leaves the test at
    // once.
    Plat::PackedData::SetRoots({});
    ASSERT_EQ(pixels.size(), 64u * 64u);
    // Rows of 64 pixels: index 2080 is column 32 of row 32, and index 65 below lies one pixel in
    // from a corner.
    const Plat::Color32 centre = pixels[32 * 64 + 32];
    const Plat::Color32 corner = pixels[1 * 64 + 1];
    EXPECT_GT(centre.a, 200);
    // Opaque alone would also pass for a black disc; a channel sum above 60 of 765 asks for a
    // visible surface.
    EXPECT_GT(centre.r + centre.g + centre.b, 60);
    EXPECT_LT(corner.a, 10);
}

}  // namespace
