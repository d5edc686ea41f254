// Ground grid: the meters of each unit system, the grid's decade cross-fade,
// the drop below the target, hiding from below, and the fade during a flight
// between two targets.

#include "view_addons/tests/AddonsTestKit.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/text/TextComponent.h"
#include "view_addons/overlays/GroundGrid.h"
#include "view_addons/interact/ViewInteractMove.h"

#include <cmath>
#include <vector>

namespace Caelix::ViewAddons::Tests {
namespace {

using GroundGrid::GroundGridAddon;
using GroundGrid::PlaneElement;
using GroundGrid::PlaneGrid;
using GroundGrid::PlaneMeter;

double Metres(const MDist& d) { return static_cast<double>(d.size()) * std::pow(10.0, d.space()); }

class GroundGridTest : public AddonsTest {
protected:
    void SetUp() override
    {
        AddonsTest::SetUp();
        PlaneElement::imperialUnits() = false;
        // High above the Earth's north, looking down.
        view->target().position().Clear();
        view->target().position().space(8);
        view->target().position().SetVector(0.0f, 3.0f, -0.001f);
        view->target().SetRotationTowardsCenter();
        BuildList({"groundGrid"});
        addon = Addon<GroundGridAddon>("GroundGridReal");
        Plat::SceneObject* planeObject = Plat::SceneObject::Create("Plane");
        plane = planeObject->AddComponent<PlaneElement>();
        plane->id = "groundGrid";
        grid = Plat::SceneObject::Create("Grid", planeObject)->AddComponent<PlaneGrid>();
        plane->grid = grid;
        Plat::SceneObject* proto = Plat::SceneObject::Create("MeterProto", planeObject);
        proto->AddComponent<Plat::TextComponent>();
        meterProto = proto->AddComponent<PlaneMeter>();
        meterProto->text = proto->GetComponent<Plat::TextComponent>();
        proto->SetActive(false);
        plane->meterProtoform = meterProto;
        addon->plane = plane;
        list->groundGrid = addon;
        move = Addon<ViewInteractMove>("MoveReal");
        move->sceneObject().SetActive(false);
        list->interactMove = move;
        Start(orbit);
        list->EnableAllAddons();
        Frame(2);
    }

    void TearDown() override
    {
        PlaneElement::imperialUnits() = false;
        AddonsTest::TearDown();
    }

    std::vector<double> MeterMetres() const
    {
        std::vector<double> out;
        for (const auto& m : plane->meters) out.push_back(Metres(m->meterRadius));
        return out;
    }

    GroundGridAddon* addon = nullptr;
    PlaneElement* plane = nullptr;
    PlaneGrid* grid = nullptr;
    PlaneMeter* meterProto = nullptr;
    ViewInteractMove* move = nullptr;
};

TEST_F(GroundGridTest, MetricMetersArePowersOfTenOfAMetreFadedAtTheEndsOfTheScreenRange)
{
    plane->ClearMeters();
    plane->AddVisibleMeters(MDist::MType::m, MDist(3.0f, 2), MDist(6.0f, 4), nullptr, &PlaneElement::MDist10MillionKm,
                            1.0f);
    ASSERT_EQ(plane->meters.size(), 2u);
    EXPECT_NEAR(Metres(plane->meters[0]->meterRadius), 1e3, 1e-2);
    EXPECT_NEAR(Metres(plane->meters[1]->meterRadius), 1e4, 1e-1);
    // u = ln(1000 / 300) / ln(60000 / 300) = 0.227: opacity 2u.
    const double u = std::log(1000.0 / 300.0) / std::log(60000.0 / 300.0);
    EXPECT_NEAR(plane->meters[0]->meterOpacity(), 2.0 * u, 1e-4);
    EXPECT_FALSE(plane->meters[0]->name().empty());
    EXPECT_EQ(plane->meters[0]->sceneObject().name, "Meter_" + plane->meters[0]->name());
    // A screen range beyond the unit's limit adds nothing.
    plane->ClearMeters();
    plane->AddVisibleMeters(MDist::MType::m, MDist(1.0f, 11), MDist(1.0f, 13), nullptr, &PlaneElement::MDist10MillionKm,
                            1.0f);
    EXPECT_TRUE(plane->meters.empty());
    // A camera at the plane's distance zero: no meters (and no NaN opacity).
    plane->AddVisibleMeters(MDist::MType::m, MDist(0.0f, 0), MDist(0.0f, 0), nullptr, nullptr, 1.0f);
    EXPECT_TRUE(plane->meters.empty());
}

TEST_F(GroundGridTest, ImperialMetersReadInInchesFeetAndMiles)
{
    plane->ClearMeters();
    const MDist min(1.0f, -1), max(2.0f, 3);
    plane->AddVisibleMeters(MDist::MType::In, min, max, nullptr, &MDist::OneFt, 1.0f);
    plane->AddVisibleMeters(MDist::MType::Ft, min, max, &MDist::OneFt, &MDist::OneMi, 1.0f);
    plane->AddVisibleMeters(MDist::MType::Mi, min, max, &MDist::OneMi, &PlaneElement::MDist10MillionMi, 1.0f);
    plane->AddVisibleMeters(MDist::MType::AU, min, max, &MDist::OneAU, &MDist::OneLY, 1.0f);
    const std::vector<double> expected = {0.254, 0.3048, 3.048, 30.48, 304.8, 1609.344};
    const std::vector<double> got = MeterMetres();
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i] / expected[i], 1.0, 1e-4) << i;
}

TEST_F(GroundGridTest, MetersAreTakenFromThePoolPreferringTheSameDistance)
{
    plane->ClearMeters();
    plane->AddVisibleMeters(MDist::MType::m, MDist(3.0f, 2), MDist(6.0f, 4), nullptr, nullptr, 1.0f);
    ASSERT_EQ(plane->meters.size(), 2u);
    PlaneMeter* tenKm = plane->meters[1].get();
    plane->ClearMeters();
    EXPECT_EQ(plane->metersPool.size(), 2u);
    EXPECT_FALSE(tenKm->sceneObject().activeSelf());
    EXPECT_EQ(tenKm->sceneObject().name, "Meter Pending");
    plane->AddVisibleMeters(MDist::MType::m, MDist(3.0f, 3), MDist(6.0f, 4), nullptr, nullptr, 1.0f);
    ASSERT_EQ(plane->meters.size(), 1u);
    EXPECT_EQ(plane->meters[0].get(), tenKm);
    EXPECT_TRUE(tenKm->sceneObject().activeSelf());
}

TEST(GroundGridScale, CrossingADecadeKeepsTheGridContinuous)
{
    Plat::Testing::TestHost host;
    PlaneGrid* g = Plat::SceneObject::Create("Grid")->AddComponent<PlaneGrid>();
    g->metrics = MDist::MType::m;
    const MDist radius(2.0f, 3);
    // Screen radii just under and just over one kilometre.
    const float tan = 0.5f;
    g->UpdateSize(MDist(1.99998f, 3), radius, tan);
    const float s0 = g->previewScale0, s1 = g->previewScale1, a0 = g->previewAlpha0, a1 = g->previewAlpha1;
    g->UpdateSize(MDist(2.00002f, 3), radius, tan);
    EXPECT_NEAR(g->previewScale2 / s1, 1.0f, 1e-3f);
    EXPECT_NEAR(g->previewScale1 / s0, 1.0f, 1e-3f);
    EXPECT_NEAR(g->previewAlpha2, a1, 1e-3f);
    EXPECT_NEAR(g->previewAlpha1, a0, 1e-3f);
    // At the start of a decade the coarsest level is gone.
    EXPECT_NEAR(g->previewAlpha0, 0.0f, 1e-3f);
}

TEST_F(GroundGridTest, PlaneLiesBelowTheTargetWithMetersSeenFromAbove)
{
    MDist drop;
    PlaneElement::GetPositionMoveDownFromTarget(earth->selfTarget(), drop, 8000.0, 0.3f);
    EXPECT_NEAR(Metres(drop), 6.371e6 * 1.3, 1e3);
    Frame(1);
    EXPECT_TRUE(view->IsTargetChild(plane));
    EXPECT_TRUE(plane->target.Equals(earth));
    EXPECT_TRUE(grid->sceneObject().activeSelf());
    EXPECT_GT(grid->opacity, 0.9f);
    EXPECT_FALSE(plane->meters.empty());
    for (const auto& m : plane->meters) {
        EXPECT_TRUE(std::isfinite(m->meterOpacity()));
        EXPECT_GE(m->meterOpacity(), 0.0f);
    }
}

// Frame after frame of a still view the same meters stay shown (none is
// hidden and shown again in between); a meter the next view no longer
// needs goes back to the pool hidden, whichever way the pass ends.
TEST_F(GroundGridTest, AStillViewKeepsItsMetersShownAndAChangedViewHidesTheRest)
{
    Frame(1);
    const std::vector<PlaneMeter*> shown = [&] {
        std::vector<PlaneMeter*> out;
        for (const auto& m : plane->meters) out.push_back(m.get());
        return out;
    }();
    ASSERT_FALSE(shown.empty());
    for (int frame = 0; frame < 3; ++frame) {
        Frame(1);
        ASSERT_EQ(plane->meters.size(), shown.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(plane->meters[i].get(), shown[i]) << frame;
            EXPECT_TRUE(shown[i]->sceneObject().activeSelf()) << frame;
        }
        for (const auto& m : plane->metersPool) EXPECT_FALSE(m->sceneObject().activeSelf()) << frame;
    }
    // From below the pass ends early: every meter is hidden all the same.
    view->target().position().SetVector(0.0f, -3.0f, -0.001f);
    view->target().SetRotationTowardsCenter();
    Frame(2);
    EXPECT_TRUE(plane->meters.empty());
    ASSERT_GE(plane->metersPool.size(), shown.size());
    for (const auto& m : plane->metersPool) {
        EXPECT_FALSE(m->sceneObject().activeSelf());
        EXPECT_EQ(m->sceneObject().name, "Meter Pending");
    }
}

TEST_F(GroundGridTest, CameraBelowThePlaneHidesTheGridAndItsMeters)
{
    view->target().position().SetVector(0.0f, -3.0f, -0.001f);
    view->target().SetRotationTowardsCenter();
    Frame(2);
    EXPECT_FALSE(grid->sceneObject().activeSelf());
    EXPECT_TRUE(plane->meters.empty());
}

TEST_F(GroundGridTest, GridSeenEdgeOnIsNotDrawn)
{
    // Just above the plane (1.3 Earth radii below the centre), looking
    // along it: the fade leaves nothing to see, so neither the grid's quads
    // nor its meters are drawn.
    orbit->rotateTowardsCenter = ViewInteractOrbit::RotateTowardsCenter::Never;
    view->target().position().SetVector(0.0f, -0.0828f + 1e-4f, -3.0f);
    view->target().rotation = Plat::Quaternion::identity;
    Frame(2);
    EXPECT_FALSE(grid->sceneObject().activeSelf());
    EXPECT_TRUE(plane->meters.empty());
    // Tilted down by a tenth of a radian it shows again.
    view->target().rotation = Plat::Quaternion::Euler(6.0f, 0.0f, 0.0f);
    Frame(2);
    EXPECT_TRUE(grid->sceneObject().activeSelf());
    EXPECT_GT(grid->opacity, 0.9f);
}

TEST_F(GroundGridTest, FlightFadesOutOnTheOldTargetThenInOnTheNew)
{
    Body* mars = MakeBody("mars", nullptr, 0.0f, 6, 3.39f);
    move->prevView.focus().SetElement(earth);
    move->nextView.focus().SetElement(mars);
    move->_moving = true;
    move->prevView_angleLerp.percent = 1.0f;
    move->nextView_angleLerp.percent = 1.0f;
    Frame(1);
    EXPECT_EQ(addon->onMovePhase, GroundGridAddon::OnMovePhase::Hiding);
    EXPECT_TRUE(plane->target.Equals(earth));
    Frame(16);
    // Past 0.25 s with the turn done: showing on the new target.
    EXPECT_EQ(addon->onMovePhase, GroundGridAddon::OnMovePhase::Showing);
    EXPECT_TRUE(plane->target.Equals(mars));
    EXPECT_LT(plane->opacity, 0.5f);
    Frame(32);
    EXPECT_FLOAT_EQ(plane->opacity, 1.0f);
    move->_moving = false;
    Frame(1);
    EXPECT_EQ(addon->onMovePhase, GroundGridAddon::OnMovePhase::None);
    EXPECT_TRUE(plane->target.Equals(earth));
}

// The meters' labels lie flat on the plane along an edge of their marks; from
// whichever side the camera looks down on the plane they read left to right,
// never upside down or mirrored.
TEST_F(GroundGridTest, MeterLabelsReadLeftToRightFromEverySide)
{
    // A label on its own object under the mark, as the scene has it.
    Plat::SceneObject* mark = Plat::SceneObject::Create("Mark", &meterProto->sceneObject());
    Plat::SceneObject* labelObject = Plat::SceneObject::Create("Label", mark);
    labelObject->transform().SetLocalPositionAndRotation(Plat::Vector3(-0.49f, 0.0f, -0.49f),
                                                         Plat::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    meterProto->text = labelObject->AddComponent<Plat::TextComponent>();
    plane->ClearMeters();
    plane->metersPool.clear();
    for (float azimuth : {0.0f, 45.0f, 90.0f, 135.0f, 180.0f, 225.0f, 270.0f, 315.0f}) {
        const float a = azimuth * 0.017453292f;
        view->target().position().SetVector(2.0f * std::sin(a), 2.0f, 2.0f * std::cos(a));
        view->target().SetRotationTowardsCenter();
        Frame(2);
        ASSERT_FALSE(plane->meters.empty()) << azimuth;
        for (const auto& m : plane->meters) {
            // Camera space (the world's axes here): the camera at the
            // origin looking along +z, x to the right, y up.
            const Plat::Transform& label = m->text->transform();
            const Plat::Vector3 reading = label.rotation() * Plat::Vector3::right;
            const Plat::Vector3 up = label.rotation() * Plat::Vector3::up;
            const Plat::Vector3 facing = label.rotation() * Plat::Vector3::forward;
            EXPECT_GT(reading.x, 0.5f) << "reads backwards at azimuth " << azimuth;
            // The text's up leans away from the camera over the plane (up on
            // screen), and its forward points away from the camera, as on
            // every label that reads unmirrored.
            EXPECT_GT(up.y, 0.0f) << "upside down at azimuth " << azimuth;
            EXPECT_GT(Plat::Vector3::Dot(facing, label.position()), 0.0f) << "mirrored at azimuth " << azimuth;
        }
    }
}

}  // namespace
}  // namespace Caelix::ViewAddons::Tests
