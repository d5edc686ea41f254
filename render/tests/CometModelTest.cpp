// The comet model: turned toward the Sun, shaped for the camera, its
// particles pre-run and played as asked; and a frame of a comet near
// perihelion whose tail points away from the Sun.

#include "render/tests/RenderTestKit.h"

#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Screen.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/host/testing/RenderProbes.h"
#include "orbits/Calc.h"
#include "render/ModelCometNucleus.h"

#include <cmath>

namespace Caelix::RenderTests {
namespace {

// A comet body 5e10 m from the Sun along +x, its model shown. The Sun is
// key 0 of the view's star group; the comet's node hangs below the Sun's
// node, or beside it when `besideSun`.
Body* MakeComet(RenderScene& w, float tailLength, bool besideSun = false)
{
    w.view->elementsAll.targetSun.SetElement(static_cast<Element*>(w.sun));
    Plat::SceneObject* parent = &w.sun->sceneObject();
    if (besideSun) parent = &parent->transform().parent()->sceneObject();
    Body* comet = w.MakeBody("comet", parent, Body::BodyType::Comet, MDist(2.0f, 7));
    comet->parentTarget().SetElement(static_cast<Element*>(w.sun));
    comet->position().space(10);
    comet->position().vector(Plat::Vector3(5.0f, 0.0f, 0.0f));
    comet->enableParticle = false;
    Plat::SceneObject* node = Plat::SceneObject::Create("Model", &comet->sceneObject());
    node->SetActive(false);
    auto* model = node->AddComponent<ModelCometNucleus>();
    model->tailLength = tailLength;
    comet->model = model;
    comet->modelComet = model;
    w.view->target().focus().SetElement(comet);
    w.LookFrom(1.0f, 9);
    return comet;
}

class CometModel : public RenderTest {
protected:
};

TEST_F(CometModel, FacesTheSunAndItsTailStreamsAway)
{
    Body* comet = MakeComet(*world, 25.0f);
    world->Start();
    world->Frame();
    auto* model = dynamic_cast<ModelCometNucleus*>(comet->modelComet.get());
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(model->sceneObject().activeInHierarchy());
    // The Sun is at -x of the comet: the forward axis points there.
    const Plat::Vector3 f = model->transform().forward();
    EXPECT_LT(f.x, -0.999f);
    // Pre-run on the first frame: the tail already holds particles, and
    // they lie behind the nucleus, away from the Sun.
    ASSERT_FALSE(model->particles.empty());
    Plat::ParticleSystem* tail = model->particles[0].get();
    ASSERT_GT(tail->particleCount(), 100u);
    EXPECT_TRUE(tail->isPlaying());
    float sumZ = 0.0f;
    for (const auto& p : tail->particles()) sumZ += p.position.z;
    EXPECT_LT(sumZ, 0.0f) << "local -z is away from the Sun";
    // The circle is hidden in the live view.
    ASSERT_TRUE(model->cometCirc);
    EXPECT_FALSE(model->cometCirc->activeSelf());
}

TEST_F(CometModel, FindsItsSunAsTheStarGroupsFirstKeyWhereverItHangsInTheScene)
{
    Body* comet = MakeComet(*world, 25.0f, true);
    world->Start();
    world->Frame();
    auto* model = dynamic_cast<ModelCometNucleus*>(comet->modelComet.get());
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(model->sceneObject().activeInHierarchy());
    ASSERT_TRUE(model->sunTarget);
    EXPECT_EQ(model->sunTarget->GetElementOrCreatedGroupKeyElement(), static_cast<Element*>(world->sun));
    // The Sun's place relative to the comet, and the forward axis toward it.
    EXPECT_LT(model->transform().forward().x, -0.999f);
}

TEST_F(CometModel, TailIsMeasuredInRealNucleusRadiiWhenTheCometIsShownLarger)
{
    Body* comet = MakeComet(*world, 2.0e5f);
    world->Start();
    world->Frame();
    auto* model = dynamic_cast<ModelCometNucleus*>(comet->modelComet.get());
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(model->cometTail);
    Calc* calc = comet->sceneObject().GetComponent<Calc>();
    if (!calc) calc = comet->sceneObject().AddComponent<Calc>();
    ASSERT_EQ(comet->calc(), calc);
    calc->radius = MDist(2.4f, 3);
    const struct {
        MDist shown;
        float scale;
    } cases[] = {
        {MDist(2.4f, 3), 1.0f},     // real sizes: the tail is 2e5 radii long
        {MDist(2.4f, 6), 1.0e-3f},  // shown 1000 times larger: the tail keeps its length
        {MDist(5.0f, 9), 1.0e-4f},  // schematic: at least 20 shown radii (not 1e15 m)
        {MDist(1.0f, 2), 1.0f},     // shown smaller: never longer than its own length
    };
    for (const auto& c : cases) {
        comet->radius() = c.shown;
        model->UpdateTailScale();
        EXPECT_NEAR(model->cometTail->transform().localScale().x / c.scale, 1.0f, 1e-3f) << c.shown.GetSize(0);
    }
}

TEST_F(CometModel, PlaybackSwitchPausesAndResumesTheTail)
{
    Body* comet = MakeComet(*world, 25.0f);
    world->Start();
    world->Frame();
    auto* model = dynamic_cast<ModelCometNucleus*>(comet->modelComet.get());
    Plat::ParticleSystem* tail = model->particles[0].get();
    model->particlesPlayback = false;
    world->Frame();
    EXPECT_TRUE(tail->isPaused());
    model->particlesPlayback = true;
    world->Frame();
    EXPECT_FALSE(tail->isPaused());
    // Disabled, the parts the model made go; enabled again, new parts are
    // made and the next frame pre-runs their tail.
    model->sceneObject().SetActive(false);
    EXPECT_TRUE(model->particles.empty());
    EXPECT_FALSE(model->cometTail);
    model->sceneObject().SetActive(true);
    EXPECT_TRUE(model->resetParticlesTime);
    ASSERT_EQ(model->particles.size(), 1u);
    EXPECT_EQ(model->particles[0]->particleCount(), 0u);
    model->UpdateParticles();
    EXPECT_GT(model->particles[0]->particleCount(), 100u);
}

TEST_F(CometModel, EnablingAndDisablingAHundredTimesLeavesNoDeviceResources)
{
    Body* comet = MakeComet(*world, 25.0f);
    // Only the comet's own resources are counted: the Sun's model would load
    // its maps from their package while the loop runs, on a worker's time.
    Plat::Object::DestroyImmediate(&world->sun->model->sceneObject());
    world->Start();
    world->Frame();
    auto* model = dynamic_cast<ModelCometNucleus*>(comet->modelComet.get());
    Plat::SceneObject& node = model->sceneObject();
    node.SetActive(false);
    auto& gfx = host->gfx();
    const std::size_t materials = gfx.liveMaterials(), meshes = gfx.liveMeshes(), textures = gfx.liveTextures();
    for (int i = 0; i < 100; ++i) {
        node.SetActive(true);
        model->UpdateParticles();
        world->Frame();
        node.SetActive(false);
    }
    EXPECT_EQ(gfx.liveMaterials(), materials);
    EXPECT_EQ(gfx.liveMeshes(), meshes);
    EXPECT_EQ(gfx.liveTextures(), textures);
    EXPECT_TRUE(gfx.faults().empty());
}

TEST_F(CometModel, EllipseSqueezesTowardACircleSeenAlongTheAxis)
{
    Body* comet = MakeComet(*world, 25.0f);
    world->Start();
    world->Frame();
    auto* model = dynamic_cast<ModelCometNucleus*>(comet->modelComet.get());
    ASSERT_TRUE(model->cometEllipse);
    Plat::Transform& e = model->cometEllipse->transform();
    Plat::SceneObject* camObject = Plat::SceneObject::Create("Cam", nullptr);
    auto* cam = camObject->AddComponent<Plat::Camera>();
    const struct {
        float angle;
        float wantX;  // in terms of the width w: 1 - t + t w
        float t;
    } cases[] = {{90.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {180.0f, 0.0f, 1.0f}, {45.0f, 0.0f, 0.5f}};
    model->transform().rotation(Plat::Quaternion::identity);
    for (const auto& c : cases) {
        e.localScale(Plat::Vector3{1.0f, 8.0f, 8.0f});
        camObject->transform().rotation(Plat::Quaternion::Euler(0.0f, c.angle, 0.0f));
        model->UpdateCometVisualsFromCamera(*cam);
        EXPECT_NEAR(e.localScale().x, 1.0f - c.t + c.t * 8.0f, 1e-3f) << c.angle;
        EXPECT_NEAR(e.localScale().y, 8.0f, 1e-6f);
    }
}

class CometFrame : public Plat::Testing::OffscreenGlTest {};

TEST_F(CometFrame, TailPointsAwayFromTheSun)
{
    std::optional<RenderScene> world;
    Body* comet = nullptr;
    Plat::ImageData image;
    Plat::Vector3 at, away, toward;
    Plat::HostOptions o;
    o.width = 160;
    o.height = 120;
    o.mode = Plat::HostMode::Offscreen;
    o.frameCount = 4;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene&) {
        world.emplace(host);
        world->sun->enableParticle = false;
        comet = MakeComet(*world, 25.0f);
        world->engine->InitEngine(true);
    };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
        image = pixels;
        ViewGroup* group = RenderScene::GroupOf(*comet);
        if (!group || !group->camera) return;
        const Plat::Vector3 p = -comet->viewPosition().GetVector(group->space);
        const float r = comet->radius().GetSize(group->space);
        at = group->camera->WorldToScreenPoint(p);
        // 10 radii out on either side along the Sun line.
        away = group->camera->WorldToScreenPoint(p + Plat::Vector3(10.0f * r, 0.0f, 0.0f));
        toward = group->camera->WorldToScreenPoint(p + Plat::Vector3(-10.0f * r, 0.0f, 0.0f));
    };
    o.onStop = [&](Plat::Scene& scene) {
        if (Plat::SceneObject* main = scene.Find("Main")) Plat::Object::DestroyImmediate(main);
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_EQ(image.width, 160);
    auto sum = [&](const Plat::Vector3& s) {
        const Plat::Testing::Rgba c = Plat::Testing::PixelAt(image, s);
        return c.r + c.g + c.b;
    };
    EXPECT_GT(away.x, at.x + 5.0f);
    EXPECT_GT(sum(away), 60) << "tail at " << away.x << "," << away.y;
    EXPECT_LT(sum(toward) * 3, sum(away)) << "toward the Sun at " << toward.x << "," << toward.y;
}

}  // namespace
}  // namespace Caelix::RenderTests
