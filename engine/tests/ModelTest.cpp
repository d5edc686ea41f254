// The model base (layers below the model, create and clear with enabling)
// and the distant-body quad's sizing and brightness steps.

#include "engine/Model.h"
#include "engine/ModelParticle.h"
#include "engine/tests/ElementTestKit.h"
#include "platform/core/Transform.h"

#include <cmath>
#include <limits>

namespace Caelix::Tests {
namespace {

class CountingModel : public Model {
public:
    int created = 0, cleared = 0;
    void Create() override { ++created; }
    void Clear() override { ++cleared; }
};

using ModelTest = ElementTest;

TEST_F(ModelTest, SetLayerReachesInactiveChildrenAndSkipsWhenAlreadyOnTheLayer)
{
    Plat::SceneObject* node = scene_.CreateObject("Model");
    auto* model = node->AddComponent<CountingModel>();
    Plat::SceneObject* child = Plat::SceneObject::Create("Child", node);
    Plat::SceneObject* grandchild = Plat::SceneObject::Create("Grand", child);
    child->SetActive(false);
    model->SetLayer(9);
    EXPECT_EQ(node->layer(), 9);
    EXPECT_EQ(child->layer(), 9);
    EXPECT_EQ(grandchild->layer(), 9);

    // Already on 9: a child moved elsewhere is left alone.
    grandchild->layer(3);
    model->SetLayer(9);
    EXPECT_EQ(grandchild->layer(), 3);
    model->SetLayer(10);
    EXPECT_EQ(grandchild->layer(), 10);
}

TEST_F(ModelTest, CreateOnEachEnableClearOnDisableAndDestroy)
{
    Plat::SceneObject* node = scene_.CreateObject("Model");
    node->SetActive(false);
    auto* model = node->AddComponent<CountingModel>();
    EXPECT_EQ(model->created, 0);
    node->SetActive(true);
    node->SetActive(false);
    node->SetActive(true);
    EXPECT_EQ(model->created, 2);
    EXPECT_EQ(model->cleared, 1);
    Plat::Object::DestroyImmediate(node);
}

TEST(ModelParticleCells, BrightnessSelectsTheStep)
{
    struct Case {
        float brightness;
        int cell;
    };
    const Case cases[] = {{1.0f, 0},   {0.999f, 0},         {0.5f, 7},
                          {0.05f, 14}, {0.0f, 15},          {-0.3f, 15},
                          {1.7f, 0},   {std::nanf(""), 15}, {std::numeric_limits<float>::infinity(), 0}};
    for (const Case& c : cases) EXPECT_EQ(ModelParticle::CellFromBrightness(c.brightness), c.cell) << c.brightness;
    EXPECT_FLOAT_EQ(ModelParticle::BrightnessOfCell(0), 1.0f);
    EXPECT_FLOAT_EQ(ModelParticle::BrightnessOfCell(15), 0.0f);
    EXPECT_FLOAT_EQ(ModelParticle::BrightnessOfCell(99), 0.0f);
}

// A quad hung in the scene at `distance` scene units ahead of the camera.
class QuadSizing : public ElementTest {
protected:
    void SetUp() override
    {
        ElementTest::SetUp();
        view->camera().CheckUpdateResolution(1000.0f, 1000.0f);
        Plat::SceneObject* o = scene_.CreateObject("Particle");
        quad = o->AddComponent<ModelParticle>();
        quad->minSizePX = 0.0f;
    }
    float Size() const { return quad->transform().localScale().x; }
    // Plain size at distance d: d x 2 tan 30 deg x 0.014 x density.
    float Plain(float d) const { return d * 2.0f * 0.57735026f * 0.014f * view->particleDPIScale; }
    ModelParticle* quad = nullptr;
};

TEST_F(QuadSizing, PlainSizeFollowsDistanceScaleAndTheMinimum)
{
    quad->transform().position(Plat::Vector3(0.0f, 0.0f, 100.0f));
    quad->FinalizeTransform(*view);
    EXPECT_NEAR(Size(), Plain(100.0f), 1e-5f);
    quad->scale = 0.5f;
    quad->FinalizeTransform(*view);
    EXPECT_NEAR(Size(), 0.5f * Plain(100.0f), 1e-5f);
    // quadSizeMin lifts a small quad; 0 or below is not applied.
    quad->quadSizeMin = 0.014f;
    quad->FinalizeTransform(*view);
    EXPECT_NEAR(Size(), Plain(100.0f), 1e-5f);
    quad->quadSizeMin = -1.0f;
    quad->FinalizeTransform(*view);
    EXPECT_NEAR(Size(), 0.5f * Plain(100.0f), 1e-5f);
    // The pixel floor: 20 px of a 1000 px view.
    quad->minSizePX = 20.0f;
    quad->FinalizeTransform(*view);
    EXPECT_NEAR(Size(), 20.0f / 1000.0f * 2.0f * view->camera().tan * 100.0f, 1e-4f);
    // At the camera: the size stays as it was.
    const float before = Size();
    quad->transform().position(Plat::Vector3::zero);
    quad->FinalizeTransform(*view);
    EXPECT_FLOAT_EQ(Size(), before);
}

TEST_F(QuadSizing, MagnitudeChoosesStepAndSizeWithTheFieldOfView)
{
    ModelParticle::ModelParticleMagnitude& mag = quad->magnitude();
    quad->textureType = ModelParticle::TextureType::Grid4x4;
    // Absolute magnitude 5 seen from 10 pc is apparent magnitude 5: br 0.25.
    mag.absMag = 5.0f;
    MSpace at10pc;
    at10pc.space(16);
    at10pc.SetVector(0.0f, 0.0f, 10.0f * MDist::PcToM16);
    EXPECT_NEAR(ModelParticle::ModelParticleMagnitude::ApparentMagnitude(5.0f, at10pc), 5.0f, 1e-4f);
    struct Case {
        float fov;
        float minBrightness;
        int cell;
        float sizeFactor;  // of the plain size
    };
    const Case cases[] = {
        {60.0f, 0.0f, 11, 0.3f + 0.7f * 0.25f},        // brightness 0.25: floor(0.75 x 15)
        {35.0f, 0.0f, 7, 0.3f + 0.5f * 0.7f * 0.25f},  // x2 in a half-narrow view
        {10.0f, 0.0f, 0, 0.3f},                        // x4: brightness 1
        {60.0f, 1.7f, 0, 0.3f + 0.7f * 0.25f},         // minimum stored back as 1
    };
    for (const Case& c : cases) {
        view->camera().fov = c.fov;
        mag.minBrightness = c.minBrightness;
        mag.FinalizeTransform(*quad, *view, at10pc, 16);
        EXPECT_EQ(quad->cell, c.cell) << c.fov;
        EXPECT_NEAR(Size(), c.sizeFactor * Plain(at10pc.GetSize(16)), 1e-4f) << c.fov;
    }
    EXPECT_FLOAT_EQ(mag.minBrightness, 1.0f);

    // A faint star shows the faintest step, or the least one asked for.
    view->camera().fov = 60.0f;
    mag.absMag = 12.0f;
    mag.minBrightness = 0.25f;
    mag.FinalizeTransform(*quad, *view, at10pc, 16);
    EXPECT_EQ(quad->cell, 11);
    mag.minBrightness = 0.0f;
    mag.FinalizeTransform(*quad, *view, at10pc, 16);
    EXPECT_EQ(quad->cell, 15);

    // A plain finalize of an atlas quad shows the brightest step; no
    // magnitude sizes the quad plainly.
    quad->transform().position(Plat::Vector3(0.0f, 0.0f, 50.0f));
    quad->FinalizeTransform(*view);
    EXPECT_EQ(quad->cell, 0);
    mag.absMag = std::nanf("");
    mag.FinalizeTransform(*quad, *view, at10pc, 16);
    EXPECT_NEAR(Size(), Plain(50.0f), 1e-5f);
}

TEST_F(QuadSizing, ZeroDistanceIsLoggedAndKeepsTheScale)
{
    quad->textureType = ModelParticle::TextureType::Grid4x4;
    quad->magnitude().absMag = 1.0f;
    quad->transform().localScale(Plat::Vector3(2.0f, 2.0f, 2.0f));
    MSpace zero;
    quad->magnitude().FinalizeTransform(*quad, *view, zero, 16);
    EXPECT_TRUE(Logged("quadScale is NaN"));
    EXPECT_FLOAT_EQ(Size(), 2.0f);
}

}  // namespace
}  // namespace Caelix::Tests
