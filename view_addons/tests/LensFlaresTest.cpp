// Lens flares: the size factor and its bound near the source, the fade over
// the last four decades before the clip distance, placement inside the
// flare camera's planes, dimming while the interface covers the source, and
// the pool that assigns flares to lit light sources.

#include "view_addons/tests/AddonsTestKit.h"

#include "engine/ViewGroup.h"
#include "platform/gfx/draw/LensFlareBatch.h"
#include "view_addons/overlays/LensFlares.h"

#include <cmath>

namespace Caelix::ViewAddons::Tests {
namespace {

using LensFlares::LensFlare;
using LensFlares::LensFlaresAddon;

TEST(LensFlareSize, GrowsWithDistanceOverTheLogarithmAndStaysPositiveNearTheSource)
{
    const float k = 1.0f / (2.0f * std::tan(30.0f * 3.14159265f / 180.0f));
    struct Case {
        float d, e;
    };
    for (const Case c : {Case{1000.0f, 1.0f}, Case{1.0e6f, 10.0f}, Case{50.0f, 0.5f}}) {
        const float expected = c.d / k / (std::log10(c.d) - std::log10(c.e * k) + 1.0f);
        EXPECT_NEAR(LensFlare::SizeFactor(c.d, c.e, 1.0f) / expected, 1.0f, 1e-4f) << c.d;
        EXPECT_NEAR(LensFlare::SizeFactor(c.d, c.e, 2.0f), 2.0f * LensFlare::SizeFactor(c.d, c.e, 1.0f), 1e-3f);
    }
    // From inside the source the logarithm would turn the size negative or
    // infinite: it is bounded by the smallest denominator instead.
    for (const float d : {0.01f, 0.001f}) {
        const float f = LensFlare::SizeFactor(d, 1.0f, 1.0f);
        EXPECT_GT(f, 0.0f);
        EXPECT_NEAR(f, d / k / LensFlare::kMinSizeDenominator, 1e-4f);
    }
}

TEST(LensFlareFade, FadesOverTheLastFourDecadesBeforeTheClipDistance)
{
    const MDist clip(1.0f, 16);
    EXPECT_FLOAT_EQ(LensFlare::DistanceFade(MDist(1.0f, 11), clip), 0.0f);
    EXPECT_FLOAT_EQ(LensFlare::DistanceFade(MDist(1.0f, 12), clip), 0.0f);
    EXPECT_NEAR(LensFlare::DistanceFade(MDist(1.0f, 14), clip), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(LensFlare::DistanceFade(MDist(1.0f, 16), clip), 1.0f);
    EXPECT_FLOAT_EQ(LensFlare::DistanceFade(MDist(1.0f, 18), clip), 1.0f);
}

class LensFlaresTest : public AddonsTest {
protected:
    void SetUp() override
    {
        AddonsTest::SetUp();
        previousHit_ = LensFlare::uiHitTest();
        LensFlare::uiHitTest() = [](const Plat::Vector2&) { return covered; };
        covered = false;
        view->target().position().Clear();
        view->target().position().space(8);
        view->target().position().SetVector(0.0f, 0.0f, -3.0f);
        view->target().SetRotationTowardsCenter();
        BuildList({"lensFlares"});
        addon = Addon<LensFlaresAddon>("LensFlaresReal");
        Plat::SceneObject* holder = Plat::SceneObject::Create("FlareHolder", &addon->sceneObject());
        Plat::SceneObject* batchObject = Plat::SceneObject::Create("Batch", holder);
        batch = batchObject->AddComponent<Plat::LensFlareBatch>();
        flareCamera = batchObject->AddComponent<Plat::Camera>();
        flareCamera->nearClipPlane(0.3f);
        flareCamera->farClipPlane(1000.0f);
        batch->flareCamera = flareCamera;
        Plat::SceneObject* proto = Plat::SceneObject::Create("FlareTemplate", &addon->sceneObject());
        proto->AddComponent<Plat::LensFlare>();
        addon->flareProtoform = proto->AddComponent<LensFlare>();
        proto->SetActive(false);
        addon->flareHolderMain = &holder->transform();
        addon->flareBatchMain = batch;
        list->lensFlares = addon;
        Start(orbit);
        list->EnableAllAddons();
        Frame(2);
    }

    void TearDown() override
    {
        LensFlare::uiHitTest() = previousHit_;
        AddonsTest::TearDown();
    }

    // A flare of the add-on's pool standing for the Earth as a lit source.
    LensFlare* EarthFlare()
    {
        Plat::SceneObject* o = Plat::SceneObject::Create("Flare", &addon->sceneObject());
        o->AddComponent<Plat::LensFlare>();
        LensFlare* f = o->AddComponent<LensFlare>();
        f->control = addon;
        f->lightSource = earth;
        f->viewGroupNearest = earth->viewGroup.get();
        f->lightIntensity = 1.0f;
        return f;
    }

    static inline bool covered = false;
    LensFlaresAddon* addon = nullptr;
    Plat::LensFlareBatch* batch = nullptr;
    Plat::Camera* flareCamera = nullptr;

private:
    LensFlare::UIHitTest previousHit_ = nullptr;
};

TEST_F(LensFlaresTest, SourceBeyondTheFarPlaneIsDrawnJustInsideItScaledAlike)
{
    ASSERT_NE(earth->viewGroup.get(), nullptr);
    LensFlare* f = EarthFlare();
    f->FinalizeFlare();
    ASSERT_TRUE(f->sceneObject().activeSelf());
    const Plat::Vector3 p = f->transform().position();
    EXPECT_NEAR(p.magnitude(), 0.99f * 1000.0f, 0.5f);
    EXPECT_GT(p.z, 0.0f);
    const float s = f->transform().localScale().x;
    const float r = 6.371e6f * 990.0f / 3.0e8f;
    const MDist& limit = earth->viewDistanceMax();
    const MDist clip = limit.size() > 0.0f && limit < MDist(1.0f, 16) ? limit : MDist(1.0f, 16);
    const float fade = LensFlare::DistanceFade(MDist(3.0f, 8), clip);
    EXPECT_NEAR(s, (1.0f - fade) * LensFlare::SizeFactor(990.0f, r, 1.0f), 1e-2f * s);
    EXPECT_NEAR(f->flareIntensity, 1.0f, 1e-6f);
    ASSERT_TRUE(f->flare);
    EXPECT_NEAR(f->flare->globalTintColor.a, 0.7f, 1e-6f);
}

TEST_F(LensFlaresTest, CoveredSourceDimsWithinAFifthOfASecondAndRecoversInATenth)
{
    ASSERT_NE(earth->viewGroup.get(), nullptr);
    LensFlare* f = EarthFlare();
    addon->enableUIOcclusion = true;
    covered = true;
    for (int i = 0; i < 12; ++i) {
        host.Step(1);
        f->FinalizeFlare();
    }
    EXPECT_NEAR(f->uiOcclusionPercent, 1.0f, 1e-4f);
    EXPECT_NEAR(f->flareIntensity, 0.35f, 1e-4f);
    covered = false;
    for (int i = 0; i < 6; ++i) {
        host.Step(1);
        f->FinalizeFlare();
    }
    EXPECT_NEAR(f->uiOcclusionPercent, 0.0f, 1e-4f);
    EXPECT_NEAR(f->flareIntensity, 1.0f, 1e-4f);
}

TEST_F(LensFlaresTest, LitLightSourcesGetPooledFlaresAddedToTheBatch)
{
    ASSERT_NE(earth->viewGroup.get(), nullptr);
    // The Earth as a lit source of the nearest group, as the lights step
    // leaves it.
    ViewGroup* group = nullptr;
    const auto lightToken = view->onUpdateView_AfterLightsReady.Add([this, &group] {
        group = nullptr;
        for (ViewGroup* g : view->groupsSortedByDistance) {
            if (g && !g->isProxy()) {
                group = g;
                break;
            }
        }
        if (!group) return;
        ViewGroup::LightSource* s = group->FindOrCreateLightSourceByElement(earth);
        if (s) s->intensityOnCamera = 1.0f;
    });
    addon->Unregister();
    addon->Register();
    // The kit runs the view after the frame's updates, where the add-on's
    // own after-update step has already taken the frame number: let the
    // view's step run as it does when the view updates first.
    for (int i = 0; i < 2; ++i) {
        host.Step(1);
        addon->updateFrame = -1;
        view->UpdateView();
    }
    EXPECT_EQ(addon->activeFlaresCount, 1);
    ASSERT_EQ(addon->flares.size(), 1u);
    EXPECT_EQ(addon->flares[0]->sceneObject().name, "Flare_earth");
    EXPECT_EQ(batch->flareCount(), 1u);
    EXPECT_TRUE(batch->sceneObject().activeSelf());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(batch->GetGameCamera(), group->camera.get());
    // Switched off: flares parked, the batch hidden.
    view->onUpdateView_AfterLightsReady.Remove(lightToken);
    addon->sceneObject().SetActive(false);
    EXPECT_EQ(addon->activeFlaresCount, 0);
    EXPECT_EQ(addon->flares[0]->sceneObject().name, "FlarePool");
    EXPECT_EQ(batch->flareCount(), 0u);
    EXPECT_FALSE(batch->sceneObject().activeSelf());
}

}  // namespace
}  // namespace Caelix::ViewAddons::Tests
