// Body snapshots on the null device: copies shared by images and released
// with the last of them, textures made and released with the target, the
// fit rule, the framing of the stage camera and the copies' bare spheres.

#include "render/tests/RenderTestKit.h"

#include "engine/ViewCamera.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Layers.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Screen.h"
#include "render/BodySnapshot.h"
#include "render/ModelPlanetVariants.h"
#include "render/SpaceEffects.h"

#include <cmath>

namespace Caelix::RenderTests {
namespace {

using UI::RenderBodyImage;
using UI::RenderBodyStage;
using Motion = RenderBodyStage::MotionType;

// Renders pictures of bodies through a stage and checks who owns what. The fixture builds the
// stage by hand, with its camera, light, template texture and two materials, and adds two planets.
// A test then places images, and on each frame an image asks the stage for a copy of its target's
// model, has the camera frame it and gets it drawn into a texture of its own. Images of one body
// share the copy, which lives until the last of them lets go.
class BodySnapshots : public RenderTest {
protected:
    BodySnapshots() : RenderTest(Options().Host().Screen(800, 600)) {}
    void SetUp() override
    {
        RenderTest::SetUp();
        Plat::SceneObject* s = host->CreatePath("Main/Stage");
        // The stage lies far below the world, and its camera and light are limited to the
        // selection layer as well, so the copies and the real bodies stay out of each other's
        // pictures.
        s->transform().position({0.0f, -10000.0f, 0.0f});
        stage = s->AddComponent<RenderBodyStage>();
        const int layer = RenderBodyStage::SelectionLayer();
        Plat::SceneObject* c = Plat::SceneObject::Create("StageCamera", s);
        stage->camera = c->AddComponent<Plat::Camera>();
        stage->camera->enabled(false);
        stage->camera->cullingMask = Plat::Layers::Bit(layer);
        stage->camera->fieldOfView(30.0f);
        Plat::SceneObject* l = Plat::SceneObject::Create("StageLight", s);
        stage->light = l->AddComponent<Plat::Light>();
        stage->light->type = Plat::LightType::Directional;
        stage->light->cullingMask = Plat::Layers::Bit(layer);
        // This is a template: the images make textures of their own with its size, depth and
        // anti-aliasing.
        stage->renderTexture = Plat::RenderTexture::Make(256, 256, 24);
        stage->renderTexture->antiAliasing = 2;
        stage->renderMaterialDefault = Plat::Material::Create("Unlit/Texture");
        stage->renderMaterialAdditive = Plat::Material::Create("Unlit/Additive");
        mars = world->Planet("mars", Plat::Vector3(1.5f, 0.0f, 0.0f), 11, MDist(3.39f, 6));
        venus = world->Planet("venus", Plat::Vector3(0.7f, 0.0f, 0.0f), 11, MDist(6.05f, 6));
        // The planets are in place before the world starts. Tests add their images afterwards and
        // need only call Frame.
        world->LookFrom(2.0f, 11);
        world->Start();
    }
    void TearDown() override
    {
        // The list holds plain pointers to components the scene owns, so it is emptied before the
        // base class takes the scene down.
        images.clear();
        RenderTest::TearDown();
    }

    // Passing null for the body leaves the image without a target. The rectangle is square, so the
    // fit rules do not change the framing in tests that use this helper.
    RenderBodyImage* Image(const char* name, Body* shown)
    {
        Plat::SceneObject* o = host->CreatePath(std::string("Main/Canvas/") + name);
        auto* image = o->AddComponent<RenderBodyImage>();
        image->rectSize = {100.0f, 100.0f};
        if (shown) image->target.SetElement(static_cast<Element*>(shown));
        images.push_back(image);
        return image;
    }

    Plat::NullGfxDevice& gfx() { return host->gfx(); }

    RenderBodyStage* stage = nullptr;
    Body* mars = nullptr;
    Body* venus = nullptr;
    std::vector<RenderBodyImage*> images;
};

TEST_F(BodySnapshots, TwoImagesOfOneBodyShareACopyThatGoesWithTheLastOfThem)
{
    RenderBodyImage* a = Image("A", mars);
    RenderBodyImage* b = Image("B", mars);
    world->Frame();
    // Copies are found by the id of their body.
    Model* copy = stage->FindModel("mars");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(stage->models.size(), 1u);
    // The stage keeps a list of callers for each copy: one entry here, with both images in it. The
    // copy goes when that list runs empty.
    ASSERT_EQ(stage->callers.size(), 1u);
    EXPECT_EQ(stage->callers[0].second.size(), 2u);
    EXPECT_EQ(copy->sceneObject().name, "SelModel_mars");
    EXPECT_EQ(copy->transform().parent(), &stage->transform());
    // The layer matters because the camera's culling mask admits nothing else.
    EXPECT_EQ(copy->sceneObject().layer(), RenderBodyStage::SelectionLayer());
    EXPECT_EQ(Plat::Layers::LayerToName(RenderBodyStage::SelectionLayer()), "Selection");

    // Each image rendered the shared copy into its own texture.
    for (RenderBodyImage* image : {a, b}) {
        ASSERT_TRUE(image->renderTexture);
        EXPECT_TRUE(image->imageEnabled);
        EXPECT_EQ(image->shownTexture, image->renderTexture);
        EXPECT_EQ(image->shownMaterial, stage->renderMaterialDefault);
        // The null device records its passes, so the test can see what was drawn into each image's
        // texture.
        const auto* pass = gfx().LastPassInto(image->renderTexture->handle());
        ASSERT_NE(pass, nullptr);
        EXPECT_EQ(pass->pass.cullingMask, Plat::Layers::Bit(RenderBodyStage::SelectionLayer()));
        EXPECT_EQ(pass->draws.size(), 6u);  // the copy's six faces
    }

    // This reference does not keep the copy alive; it turns empty once the copy is destroyed,
    // which is what the checks below rely on.
    Plat::Ref<Model> kept(copy);
    // Disabling an image counts as letting go, even though its target stays set.
    a->enabled(false);
    EXPECT_TRUE(kept);
    EXPECT_EQ(stage->callers[0].second.size(), 1u);
    b->enabled(false);
    EXPECT_FALSE(kept);
    EXPECT_TRUE(stage->models.empty());
    EXPECT_TRUE(stage->callers.empty());

    // Enabled again with the same target, an image asks for a new copy.
    a->enabled(true);
    world->Frame();
    EXPECT_NE(stage->FindModel("mars"), nullptr);
    EXPECT_TRUE(gfx().faults().empty());
}

TEST_F(BodySnapshots, CopyIsABareSphereWithMaterialsOfItsOwnAndTheSourceIsLeftAsItWas)
{
    Plat::SceneObject& model = mars->modelPlanet->sceneObject();
    // The effects are put on the source so that their absence on the copy means something.
    model.AddComponent<SpaceAtmosphere>();
    model.AddComponent<SpaceCloudsphere>();
    model.SetActive(true);  // the body shown as its model
    auto* source = static_cast<ModelPlanetSphere*>(mars->modelPlanet.get());
    ASSERT_TRUE(source->meshCreated);
    // Keeps the source's materials from before the copy was made, to show later that making and
    // releasing it did not replace them.
    const auto sourceMaterials = source->materials;

    // The test itself stands in as the caller. The copy is complete on return, without a frame,
    // and ClearTarget below must name the same caller to release it.
    auto* copy = dynamic_cast<ModelPlanetSphere*>(stage->GetOrCloneBodyModel(this, Element::Target(mars)));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->sceneObject().GetComponent<SpaceAtmosphere>(), nullptr);
    EXPECT_EQ(copy->sceneObject().GetComponent<SpaceCloudsphere>(), nullptr);
    EXPECT_EQ(copy->lod(), 4);
    EXPECT_EQ(copy->id, "mars");
    ASSERT_TRUE(copy->meshCreated);
    EXPECT_EQ(copy->sides.size(), 6u);
    // The copy builds six faces of its own. If the source's face objects had been cloned along
    // with it, twelve children would be counted.
    int sideChildren = 0;
    for (std::size_t i = 0; i < copy->transform().childCount(); ++i)
        if (copy->transform().GetChild(i)->sceneObject().name.starts_with("Side")) ++sideChildren;
    EXPECT_EQ(sideChildren, 6);  // no face objects copied over from the source
    for (std::size_t i = 0; i < 6; ++i) {
        ASSERT_TRUE(copy->materials[i]);
        // The copy needs separate materials, since changing or releasing a shared one would alter
        // the body in the world.
        EXPECT_NE(copy->materials[i], source->materials[i]);
        EXPECT_EQ(source->materials[i], sourceMaterials[i]);
        EXPECT_EQ(copy->SideRenderer(static_cast<int>(i))->material, copy->materials[i]->handle());
        // The layer has to be set on every face object too, because the camera culls by the layer
        // of the object it draws.
        EXPECT_EQ(copy->sides[i]->layer(), RenderBodyStage::SelectionLayer());
    }
    EXPECT_TRUE(source->meshCreated);
    EXPECT_EQ(source->sides.size(), 6u);
    EXPECT_TRUE(source->sceneObject().GetComponent<SpaceAtmosphere>());
    stage->ClearTarget(Element::Target(mars), this);
    EXPECT_TRUE(stage->models.empty());
    EXPECT_EQ(source->materials[0], sourceMaterials[0]);
}

TEST_F(BodySnapshots, ChangingTheTargetLetsGoOfTheOldCopyAndMakesATextureForTheNewBody)
{
    RenderBodyImage* a = Image("A", mars);
    world->Frame();
    const std::size_t textures = gfx().liveTextures();
    // The handle is saved now, because the image will hold a different texture after the change.
    const Plat::TextureHandle marsTexture = a->renderTexture->handle();
    Plat::Ref<Model> marsCopy(stage->FindModel("mars"));

    a->target.SetElement(static_cast<Element*>(venus));
    world->Frame();
    EXPECT_FALSE(marsCopy);
    EXPECT_NE(stage->FindModel("venus"), nullptr);
    EXPECT_EQ(a->renderTexture->name, "renderTexture_venus");
    // The old texture lives one frame more (a host that read it earlier in
    // the frame draws it once more), then goes.
    EXPECT_TRUE(gfx().IsAlive(marsTexture));
    world->Frame();
    EXPECT_FALSE(gfx().IsAlive(marsTexture));
    // One texture came and one went, so the count is back at the value for a single picture.
    EXPECT_EQ(gfx().liveTextures(), textures);

    // The texture copies its settings from the stage's template.
    const auto* d = gfx().FindRenderTarget(a->renderTexture->handle());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->width, 256);
    EXPECT_EQ(d->depthBits, 24);
    EXPECT_EQ(d->antiAliasing, 2);

    // An empty target hides the image and destroys its texture.
    const Plat::TextureHandle venusTexture = a->renderTexture->handle();
    // An empty target lets go of the copy too, though the image itself stays enabled.
    a->target.CopyFrom(Element::Target::Empty());
    world->Frame();
    EXPECT_FALSE(a->imageEnabled);
    EXPECT_FALSE(a->renderTexture);
    EXPECT_FALSE(a->shownTexture);
    // The same delay of one frame applies here, so the handle is checked only after a second
    // frame.
    world->Frame();
    EXPECT_FALSE(gfx().IsAlive(venusTexture));
    EXPECT_TRUE(stage->models.empty());
}

// The aspect is width over height. Horizontal acts only on rectangles narrower than high, Vertical
// only on wider ones. Contain shrinks by the shorter side and Envelope grows by the longer: at 200
// x 100, Contain gives 0.5 with the vertical offset halved, and Envelope gives 2 with the
// horizontal offset doubled.
TEST_F(BodySnapshots, FitRuleScalesByTheRectanglesAspect)
{
    using Fit = RenderBodyImage::FitMaskType;
    struct Case {
        Fit fit;
        float w, h;
        float scale, ox, oy;
    } cases[] = {
        {Fit::None, 200, 100, 1, 1, 1},         {Fit::Horizontal, 50, 100, 0.5f, 0.5f, 1},
        {Fit::Horizontal, 200, 100, 1, 1, 1},   {Fit::Vertical, 200, 100, 0.5f, 1, 0.5f},
        {Fit::Vertical, 50, 100, 1, 1, 1},      {Fit::Contain, 200, 100, 0.5f, 1, 0.5f},
        {Fit::Contain, 50, 100, 0.5f, 0.5f, 1}, {Fit::Envelope, 200, 100, 2, 2, 1},
        {Fit::Envelope, 50, 100, 2, 1, 2},      {Fit::Contain, 100, 100, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.fit) << " " << c.w << " x " << c.h);
        // ApplyFit hands its results back through references; 1 is the value that changes nothing.
        float s = 1, ox = 1, oy = 1;
        RenderBodyImage::ApplyFit(c.fit, c.w, c.h, s, ox, oy);
        EXPECT_FLOAT_EQ(s, c.scale);
        EXPECT_FLOAT_EQ(ox, c.ox);
        EXPECT_FLOAT_EQ(oy, c.oy);
    }
}

TEST_F(BodySnapshots, CameraFramesTheBodyAtItsScaleAndOffsetsMoveItInThePicture)
{
    RenderBodyImage* a = Image("A", mars);
    a->scale = 0.5f;
    // Without motion the camera looks straight along forward, which makes its expected position
    // simple to state.
    a->motionType = Motion::None;
    world->Frame();
    Model* copy = stage->FindModel("mars");
    ASSERT_NE(copy, nullptr);
    const Plat::Transform& cam = stage->camera->transform();
    // The copy counts as a sphere of radius 1. The angle has to match the 30 degrees given to the
    // stage camera in SetUp.
    const float d = View::Camera::SphereDistance(1.0f, 0.5f, 30.0f);
    EXPECT_LT((cam.position() - (copy->transform().position() - Plat::Vector3::forward * d)).magnitude(), 1e-3f);
    EXPECT_TRUE(stage->camera->sceneObject().activeSelf());
    // The target is taken off the camera after each picture, since the images share this one
    // camera.
    EXPECT_EQ(stage->camera->targetTexture, nullptr);
    // The light shines from the camera toward the copy.
    EXPECT_GT(Plat::Vector3::Dot(stage->light->transform().forward(), Plat::Vector3::forward), 0.999f);

    // Offsets of 1 move the body half a picture height right and up.
    a->offsetX = 1.0f;
    a->offsetY = 1.0f;
    world->Frame();
    // With the texture as its target the camera projects with the picture's square aspect instead
    // of that of the 800 x 600 screen.
    stage->camera->targetTexture = a->renderTexture;
    const Plat::Vector3 p = stage->camera->WorldToViewportPoint(copy->transform().position());
    stage->camera->targetTexture = nullptr;
    // The centre of the picture is 0.5 and half a picture more is 1, so the body's centre lands on
    // the edge.
    EXPECT_NEAR(p.x, 0.5f + 0.5f, 1e-3f);
    EXPECT_NEAR(p.y, 0.5f + 0.5f, 1e-3f);
}

TEST_F(BodySnapshots, AxisRotationTurnsTwentyFiveDegreesASecondUnderACameraLookingDown)
{
    RenderBodyImage* a = Image("A", mars);
    a->motionType = Motion::AxisRotation;
    world->Frame();
    // The first frame may already have added some turn, so the speed is measured as the difference
    // over the second.
    const float first = a->axisRotationAdd;
    world->Frame();
    EXPECT_NEAR(a->axisRotationAdd - first, 25.0f * Plat::Time::deltaTime(), 1e-4f);
    const Plat::Vector3 f = stage->camera->transform().forward();
    // The forward vector has length 1, so the arcsine of its downward part is the tilt; the factor
    // turns radians into degrees.
    EXPECT_NEAR(std::asin(-f.y) * 57.29578f, 10.0f, 1e-3f);
    const Model* copy = stage->FindModel("mars");
    // Both turns are about the same axis, so their angles simply add: an accumulated 30 degrees
    // gives a turn of 10.
    const Plat::Quaternion want = Plat::Quaternion::AngleAxis(-20.0f, Plat::Vector3::up) *
                                  Plat::Quaternion::AngleAxis(a->axisRotationAdd, Plat::Vector3::up);
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // ignored.
    EXPECT_GT(std::fabs(Plat::Quaternion::Dot(copy->transform().rotation(), want)), 0.99999f);
}

TEST_F(BodySnapshots, RingFramingWidensToTheRingOnlyForRingedPlanets)
{
    Body* saturn = world->MakeBody("saturn", &world->sun->sceneObject(), Body::BodyType::Planet, MDist(5.8f, 7));
    saturn->parentTarget().SetElement(static_cast<Element*>(world->sun));
    saturn->position().space(12);
    saturn->position().vector(Plat::Vector3(1.4f, 0.0f, 0.0f));
    world->AddModel<ModelSaturn>(*saturn);
    Plat::SceneObject* ring = Plat::SceneObject::Create("Ring", &saturn->modelPlanet->sceneObject());
    ring->AddComponent<SpaceRing>()->outerRadius = 2.3f;
    // Mars gets a ring component of another type with the same radius, on a plain planet model. It
    // must not widen the framing, so the expected radius stays 1.
    mars->modelPlanet->sceneObject().AddComponent<PlanetRing>()->outerRadius = 2.3f;

    for (Body* b : {saturn, mars}) {
        SCOPED_TRACE(b->id);
        RenderBodyImage* image = Image(b->id.c_str(), b);
        image->scaleToMaxRings = 1.0f;
        image->motionType = Motion::None;
        world->Frame();
        const Model* copy = stage->FindModel(b->id);
        ASSERT_NE(copy, nullptr);
        const float d = (stage->camera->transform().position() - copy->transform().position()).magnitude();
        const float r = b == saturn ? 2.3f : 1.0f;
        EXPECT_NEAR(d, View::Camera::SphereDistance(r, 1.0f, 30.0f), 1e-3f);
        // The stage's camera keeps the position of the last picture taken, so this image is
        // switched off before the next body is measured.
        image->enabled(false);
    }
}

TEST_F(BodySnapshots, TargetsThatAreNotBodiesAreLoggedAndRenderNothing)
{
    Plat::Testing::LogCapture log;
    Plat::SceneObject* o = host->CreatePath("Main/Elements/marker");
    auto* marker = o->AddComponent<Element>();
    Element::Target t(marker);
    // The stage takes bodies only: any other element is logged as an error and gives null. An
    // empty target gives null too.
    EXPECT_EQ(stage->GetOrCloneBodyModel(this, t), nullptr);
    EXPECT_TRUE(
        log.Contains(Plat::LogLevel::Error, "error - trying to add element to RenderBodyStage which is not Body"))
        << log.Dump();
    EXPECT_EQ(stage->GetOrCloneBodyModel(this, Element::Target::Empty()), nullptr);
    EXPECT_TRUE(stage->models.empty());
    // A zero or NaN scale renders nothing.
    RenderBodyImage* a = Image("A", mars);
    a->scale = std::nanf("");
    world->Frame();
    // The image still has its texture, but no pass may be drawn into it.
    EXPECT_EQ(gfx().passesInto(a->renderTexture->handle()), 0u);
}

TEST_F(BodySnapshots, OpeningAndClosingPicturesManyTimesLeavesNoResourceBehind)
{
    RenderBodyImage* a = Image("A", mars);
    // One round opens a picture, closes it and then steps a frame with an empty target, so that
    // the image gives up its texture as well. Even numbers show mars, odd ones venus.
    const auto cycle = [&](int i) {
        a->target.SetElement(static_cast<Element*>(i % 2 ? venus : mars));
        a->enabled(true);
        world->Frame();
        a->enabled(false);
        a->target.CopyFrom(Element::Target::Empty());
        a->enabled(true);
        world->Frame();
    };
    // The first pictures make the store's shared meshes of level 4.
    cycle(0);
    // Both bodies are shown once before counting, so anything made on first use is already part of
    // the baseline.
    cycle(1);
    const std::size_t meshes = gfx().liveMeshes();
    const std::size_t textures = gfx().liveTextures();
    const std::size_t materials = gfx().liveMaterials();
    // The last round is number 19, which shows venus just as the round before the baseline did, so
    // the counts compare like with like.
    for (int i = 0; i < 20; ++i) cycle(i);
    EXPECT_EQ(gfx().liveMeshes(), meshes);
    EXPECT_EQ(gfx().liveTextures(), textures);
    EXPECT_EQ(gfx().liveMaterials(), materials);
    EXPECT_TRUE(gfx().faults().empty());
}

}  // namespace
}  // namespace Caelix::RenderTests

namespace Caelix::RenderTests {
namespace {

// The stage's image materials and template texture come from the scene
// file; a comet's picture gets the material that adds light.
TEST_F(BodySnapshots, StageReadsItsMaterialsAndTemplateFromTheSceneAndACometGetsTheAdditiveOne)
{
    ASSERT_TRUE(host->LoadSceneText(R"({"objects": [{"name": "SceneStage", "components": [
      {"type": "Caelix.UI.RenderBodyStage", "fields": {
        "renderMaterialDefault": {"shader": "Unlit/Transparent", "colors": {"_Color": [1, 1, 1, 1]}},
        "renderMaterialAdditive": {"shader": "Unlit/AdditivePicture", "colors": {"_TintColor": [1, 1, 1, 1]}},
        "renderTexture": {"width": 256, "height": 256, "depth": 24, "format": "RGBA32",
                          "filterMode": "Bilinear", "wrapMode": "Clamp", "antiAliasing": 1}}}]}]})"));
    // Loading the scene made its own stage the current instance in place of the fixture's.
    RenderBodyStage* loaded = RenderBodyStage::Instance.get();
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded, stage);
    ASSERT_TRUE(loaded->renderMaterialDefault && loaded->renderMaterialAdditive && loaded->renderTexture);
    EXPECT_EQ(loaded->renderMaterialDefault->shaderName(), "Unlit/Transparent");
    EXPECT_EQ(loaded->renderMaterialAdditive->shaderName(), "Unlit/AdditivePicture");
    EXPECT_EQ(loaded->renderTexture->width, 256);
    EXPECT_EQ(loaded->renderTexture->depth, 24);
    // Whether a material adds light is decided by the name of its shader.
    EXPECT_FALSE(Plat::Material::ShaderIsAdditive(loaded->renderMaterialDefault->shaderName()));
    EXPECT_TRUE(Plat::Material::ShaderIsAdditive(loaded->renderMaterialAdditive->shaderName()));

    // Images use the loaded stage from here on.
    venus->type = Body::BodyType::Comet;
    RenderBodyImage* planet = Image("Planet", mars);
    RenderBodyImage* comet = Image("Comet", venus);
    world->Frame();
    EXPECT_EQ(planet->shownMaterial, loaded->renderMaterialDefault);
    EXPECT_EQ(comet->shownMaterial, loaded->renderMaterialAdditive);
    EXPECT_EQ(comet->renderTexture->width, 256);
    // The instance is shared static state, so the fixture's stage is put back before the test
    // ends.
    RenderBodyStage::Instance = stage;
}

}  // namespace
}  // namespace Caelix::RenderTests
