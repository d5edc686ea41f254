// Star bodies made by the star group: single stars, multiple-star systems
// with companions on their orbits, pooling, key children made and removed
// with the camera, the Sun as key 0, names by separation and type names.

#include "engine/PointerEvents.h"
#include "engine/ViewCamera.h"
#include "orbits/CalcElliptic.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "render/BodySnapshot.h"
#include "render/ModelStar.h"
#include "render/RenderComponents.h"
#include "sky/MultipleStar.h"
#include "sky/StarsCatalogueFile.h"
#include "sky/StarsDataNode.h"
#include "sky/StarsGroup.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include "sky/SkyComponents.h"

namespace Caelix::Stars::Tests {
namespace {

using Node = StarsData::Node;
constexpr float NaN = SpectralClass::NaN;

// Builds a leaf with star data but no orbit, semi-major axis or offset; a companion needs one of
// these added before it can be placed. Mass and radius are in units of the Sun's, and a hip of -1
// means no catalogue id.
std::unique_ptr<Node> StarNode(const char* name, int hip, const char* spec, float absMag, float bv, float mass,
                               float radiusRatio)
{
    auto n = std::make_unique<Node>();
    n->nodeType = Node::NodeType::Star;
    n->nameUnique = name;
    n->HIPID = hip;
    n->specType = spec;
    n->absMag = absMag;
    n->colorIndex = bv;
    n->starData = std::make_unique<Node::StarData>();
    n->starData->massRatio = mass;
    n->starData->radiusRatio = radiusRatio;
    return n;
}

class MultipleStars : public ::testing::Test {
protected:
    // Catalogue: 0 Sun, 1 Sirius A (2.64 pc along +x), 2 a single star,
    // 3-5 a triple of stars with catalogue ids, 6 a star far away.
    void SetUp() override
    {
        RegisterSkyComponents(host.registry());
        group = Plat::SceneObject::Create("Stars")->AddComponent<StarsGroup>();
        group->id = "stars";
        StarsData& d = group->stars.data;
        // The arrays run in parallel: the index is the star's key in the group, so each of them
        // needs the same seven entries. Positions are in units of 10^16 m.
        d.starPositions = {{0, 0, 0},     {kSiriusDist16, 0, 0}, {0, 0, 5},  {0, 3, 0},
                           {0, 3.01f, 0}, {0, 3.02f, 0},         {0, 0, 500}};
        d.starAbsMags = {4.83f, 1.42f, 2.0f, 4.4f, 5.7f, 15.5f, -5.0f};
        d.starHIPIDs = {-1, 32349, 500, 71683, 71681, 70890, 600};
        d.starColorIndices = {0.65f, 0.0f, 0.4f, 0.71f, 0.88f, 1.82f, 1.0f};
        d.starSpectralTypes.specTypes = {"A1V", "F0V", "M5V"};
        // Each key is an index into specTypes, or -1 for none: star 1 has 0 and so A1V, star 5 has
        // 2 and so M5V.
        d.starSpectralTypes.starSpecTypeKeys = {-1, 0, 1, -1, -1, 2, -1};

        auto sirius = std::make_unique<Node>();
        sirius->nameUnique = "Sirius";
        // The id 32349 is also that of catalogue entry 1, which ties this node to key 1.
        siriusA = sirius->AddChild(StarNode("Sirius A", 32349, "A1V", 1.42f, 0.0f, 2.063f, 1.711f));
        // Sirius B has no catalogue id, hence no key: its body can be reached only as a child of
        // Sirius A's.
        siriusB = sirius->AddChild(StarNode("Sirius B", -1, "DA2", 11.18f, -0.03f, 1.018f, 0.0084f));
        siriusB->orbitalData = std::make_unique<Node::OrbitalData>();
        Node::OrbitalData& o = *siriusB->orbitalData;
        // The period is in years, the axis in arc seconds and the angles are in degrees. Arc
        // seconds times parsecs give AU: 7.4957 x 2.64 is about 19.79 AU.
        o.period = 50.128f;
        o.smAxisAngleSec = 7.4957f;
        o.eccentricity = 0.59142f;
        o.inclination = 136.336f;
        o.longitudeOfNode = 45.4f;
        o.argumentOfPeriastron = 149.161f;
        // Moving the unique_ptr leaves the nodes where they are in memory, so siriusA and siriusB
        // stay valid.
        d.starSystems.push_back(std::move(sirius));

        auto triple = std::make_unique<Node>();
        triple->nameUnique = "Triple";
        // Unlike Sirius B, all three stars have ids found in the catalogue (entries 3, 4 and 5),
        // so each gets a key and a body of its own.
        triple->AddChild(StarNode("T A", 71683, "G2V", 4.4f, 0.71f, 1.1f, 1.2f));
        triple->AddChild(StarNode("T B", 71681, "K1V", 5.7f, 0.88f, 0.9f, 0.86f));
        triple->AddChild(StarNode("T C", 70890, "M5V", 15.5f, 1.82f, 0.12f, 0.15f));
        d.starSystems.push_back(std::move(triple));
    }

    // Gives the first child's body, or null when there is no star or no child, so a test checks
    // the result before using it.
    Body* Companion(Body* star) { return star && !star->childs.empty() ? star->childs[0]->body() : nullptr; }

    // 2.64 pc in units of 10^16 m, about 8.15.
    static constexpr float kSiriusDist16 = 2.64f * StarsData::ParsecSpace16;
    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture logs;
    StarsGroup* group = nullptr;
    Node* siriusA = nullptr;
    Node* siriusB = nullptr;
    // Only the address is used, as the identity of whoever asks for a star; the value is never
    // read.
    int caller = 0;
};

TEST_F(MultipleStars, SingleStarIsOneBodyPlacedAndSizedByTheGroup)
{
    Element* e = group->GetOrCreateKeyChild(2, nullptr, &caller);
    ASSERT_NE(e, nullptr);
    Body* body = e->body();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->id, "starID2");
    EXPECT_EQ(body->type, Body::BodyType::Star);
    EXPECT_EQ(body->keyElementKey, 2);
    EXPECT_EQ(body->keyElementGroup.get(), group);
    EXPECT_EQ(body->parentTarget().GetElement(), group);
    // Star 2 belongs to no system, so its place comes straight from the catalogue position, z = 5.
    EXPECT_FLOAT_EQ(body->position().GetVector(16).z, 5.0f);
    float size = 0.0f;
    int space = 0;
    ASSERT_TRUE(group->stars.data.GetStarRadius(2, size, space));
    // The radius comes as a number and a power of ten; reading the body's radius in that same
    // space makes the two numbers comparable.
    EXPECT_FLOAT_EQ(body->radius().GetSize(space), size);
    EXPECT_TRUE(body->childs.empty());
    ASSERT_NE(body->calc(), nullptr);
    // The calculator exists but holds no ellipse: a single star does not move.
    EXPECT_EQ(body->calc()->elliptic(), nullptr);
    // Asked again: the same body, the caller recorded.
    EXPECT_EQ(group->GetOrCreateKeyChild(2, nullptr, &caller), e);
    EXPECT_TRUE(group->HasKeyChildCaller(2));
}

TEST_F(MultipleStars, CompanionCompletesOneOrbitInItsPeriod)
{
    Body* a = group->GetOrCreateKeyChild(1, nullptr, &caller)->body();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->id, "Sirius A");
    Body* b = Companion(a);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->id, "Sirius B");
    // The companion is not a key child of the group, only a child of its star.
    EXPECT_EQ(b->keyElementKey, -1);
    CalcElliptic* e = b->calc()->elliptic();
    ASSERT_NE(e, nullptr);
    // The angular semi-major axis at the system's distance.
    EXPECT_NEAR(e->a0, 7.4957f * 2.64f, 0.01f);
    // 50.128 years of 365.25 days are about 18309.25 days, over which the value has to add up to
    // one full turn.
    EXPECT_NEAR(e->M1 * 365.25f * 50.128f, 360.0f, 1e-3f);
    const double period = 50.128 * 365.25;
    // Positions are asked for in units of 10^11 m, in which one AU is about 1.496.
    const Plat::Vector3 start = e->CalcJDPosition(0.0, 11);
    const Plat::Vector3 half = e->CalcJDPosition(period / 2.0, 11);
    const Plat::Vector3 again = e->CalcJDPosition(period, 11);
    EXPECT_LT((again - start).magnitude(), 1e-3f * start.magnitude());
    // A body standing still would pass the check above; this one makes sure it has moved in
    // between.
    EXPECT_GT((half - start).magnitude(), 0.5f * start.magnitude());
    // Periastron at day 0 (mean anomaly 0), apastron half a period later.
    const float au11 = MDist::CreateAU(1.0f).GetSize(11);
    // With 19.79 AU the nearest point is 19.79 x 0.40858 = 8.09 AU and the farthest 19.79 x
    // 1.59142 = 31.49 AU.
    EXPECT_NEAR(start.magnitude() / au11, e->a0 * (1.0f - 0.59142f), 0.05f);
    EXPECT_NEAR(half.magnitude() / au11, e->a0 * (1.0f + 0.59142f), 0.05f);
    // The body stands on its orbit at the date it was made for.
    b->UpdatePositionRotationAndRadius(period / 2.0);
    // The length equals the orbit's, so the companion's position is measured from its star and not
    // from the group.
    EXPECT_NEAR(b->position().GetVector(11).magnitude(), half.magnitude(), 1e-3f * half.magnitude());
}

TEST_F(MultipleStars, TheNodesOwnSemiMajorAxisComesBeforeTheOrbitalData)
{
    struct Case {
        float nodeAU;  // NaN: none
        float expected;
    };
    // 7.4957" at 2.64 pc from the orbital data; the node's own when not zero.
    for (const Case& c : {Case{NAN, 7.4957f * 2.64f}, Case{0.0f, 7.4957f * 2.64f}, Case{19.8f, 19.8f}}) {
        // Each pass starts without an axis of the node's own. The middle case then sets one of
        // zero, which has to count as none.
        siriusB->smAxis.reset();
        if (!std::isnan(c.nodeAU)) siriusB->smAxis = std::make_unique<MDist>(MDist::CreateAU(c.nodeAU));
        // The systems are set up from the nodes once, so both the flag and the built nodes are
        // cleared to have the changed axis read. A test that changes a node before its first
        // request does not need this.
        group->genericStarSystem.initDone = false;
        group->genericStarSystem.hNodes.clear();
        Body* b = Companion(group->GetOrCreateKeyChild(1, nullptr, nullptr)->body());
        ASSERT_NE(b, nullptr) << c.nodeAU;
        CalcElliptic* e = b->calc()->elliptic();
        ASSERT_NE(e, nullptr) << c.nodeAU;
        EXPECT_NEAR(e->a0, c.expected, 0.01f) << c.nodeAU;
        // Without the removal the next pass would be handed the existing body with the orbit of
        // this one.
        group->RemoveKeyChild(1, nullptr);
    }
}

TEST_F(MultipleStars, MissingPeriodFollowsKeplerAndLongPeriodsStayFixed)
{
    // Zero stands for an unknown period. Nothing has been requested from the group yet, so the
    // change needs no new setup.
    siriusB->orbitalData->period = 0.0f;
    Body* b = Companion(group->GetOrCreateKeyChild(1, nullptr, nullptr)->body());
    ASSERT_NE(b, nullptr);
    CalcElliptic* e = b->calc()->elliptic();
    ASSERT_NE(e, nullptr);
    const float a = e->a0;
    // Kepler's third law in AU, solar masses and years: 19.79 cubed is about 7749, divided by
    // 3.081 it is about 2515, and the root is about 50.15 years, close to the 50.128 of the
    // catalogue.
    EXPECT_NEAR(e->orbitalPeriod, std::sqrt(a * a * a / (2.063f + 1.018f)), 1e-3f);
    group->RemoveKeyChild(1, nullptr);

    // At 1200 years no ellipse is made, although the orbital data is still there; the body is
    // placed by the node's offset instead, here 3 x 10^12 m along y.
    siriusB->orbitalData->period = 1200.0f;
    siriusB->positionRelative = std::make_unique<MSpace>();
    siriusB->positionRelative->SetVector(0.0f, 3.0f, 0.0f);
    siriusB->positionRelative->space(12);
    // The first half of the test has already set the systems up from the old values, so they have
    // to be built again.
    group->genericStarSystem.initDone = false;
    group->genericStarSystem.hNodes.clear();
    b = Companion(group->GetOrCreateKeyChild(1, nullptr, nullptr)->body());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->calc()->elliptic(), nullptr);
    EXPECT_FLOAT_EQ(b->position().GetVector(12).y, 3.0f);
}

TEST_F(MultipleStars, CompanionIsNeverLargerThanItsStar)
{
    // Three solar radii would make the companion larger than Sirius A with its 1.711.
    siriusB->starData->radiusRatio = 3.0f;
    Body* a = group->GetOrCreateKeyChild(1, nullptr, nullptr)->body();
    Body* b = Companion(a);
    ASSERT_NE(b, nullptr);
    // The size given in the data is dropped and derived from the masses: the root of 1.018 / 2.063
    // is about 0.702, so the companion gets 0.702 of its star's radius.
    EXPECT_NEAR(b->radius().GetSize(8), a->radius().GetSize(8) * std::sqrt(1.018f / 2.063f), 1e-3f);
}

TEST_F(MultipleStars, CompanionWithoutOffsetOrOrbitIsLeftOut)
{
    // With the orbit gone and no offset on the node there is nothing to place the companion by.
    // The star itself must still be made.
    siriusB->orbitalData.reset();
    Body* a = group->GetOrCreateKeyChild(1, nullptr, nullptr)->body();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->childs.empty());
}

TEST_F(MultipleStars, RemovedBodiesArePooledAndReused)
{
    Body* a = group->GetOrCreateKeyChild(1, nullptr, nullptr)->body();
    Body* b = Companion(a);
    GenericStarSystem& sys = group->genericStarSystem;
    // Both bodies are counted here, though only Sirius A has a key.
    EXPECT_EQ(sys.stars.size(), 2u);
    EXPECT_EQ(sys.GetNodeFromStarBody(b), siriusB);
    EXPECT_EQ(sys.FindHNode(b)->node, siriusB);
    EXPECT_EQ(sys.FindHNodeRootStarID(1), 1);
    group->RemoveKeyChild(1, nullptr);
    EXPECT_EQ(group->GetCreatedKeyChild(1), nullptr);
    EXPECT_TRUE(sys.stars.empty());
    // Removing the primary's key takes the companion along. The bodies are kept rather than
    // destroyed, which is why a can still be read below.
    EXPECT_EQ(sys.starsPool.size(), 2u);
    // A pooled body must lose its key, name and parent, or it could still be taken for star 1.
    EXPECT_EQ(a->keyElementKey, -1);
    EXPECT_EQ(a->sceneObject().name, "PoolStar");
    EXPECT_TRUE(a->parentTarget().IsEmpty());
    // Removing an id never added does nothing.
    sys.RemoveStar(42, nullptr);
    // Added again: the pooled bodies come back.
    Body* again = group->GetOrCreateKeyChild(1, nullptr, nullptr)->body();
    // Which of the two bodies becomes the primary is left open; what counts is that no third one
    // is made.
    EXPECT_TRUE(again == a || again == b);
    EXPECT_TRUE(sys.starsPool.empty());
    ASSERT_NE(Companion(again), nullptr);
    // Names are given afresh on reuse, so the companion is right whichever body it got.
    EXPECT_EQ(Companion(again)->id, "Sirius B");
}

TEST_F(MultipleStars, AStarOfASystemComesWithEveryStarOfIt)
{
    Element* b = group->GetOrCreateKeyChild(4, nullptr, &caller);
    ASSERT_NE(b, nullptr);
    // A star of a system is named by its node; a single one gets its key, as in starID2.
    EXPECT_EQ(b->id, "T B");
    // Asking for key 4 alone makes 3 and 5 as well, and the list is compared in ascending order.
    EXPECT_EQ(group->keysWithCreatedKeyChilds, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(group->GetOrCreateKeyChild(4, nullptr, nullptr), b);
    EXPECT_EQ(StarsGroup::FindStarIDFromTargetHierarchy(&b->selfTarget(), false), 4);
    // A planet of star 5 names it when parents are allowed.
    Element* planet = Plat::SceneObject::Create("planet")->AddComponent<Element>();
    // The planet is no star itself; its number can only be found by climbing to its parent.
    planet->SetParent(group->GetCreatedKeyChild(5));
    StarsGroup* found = nullptr;
    int id = -1;
    EXPECT_TRUE(StarsGroup::FindStarIDFromTargetHierarchy(&planet->selfTarget(), found, id, true));
    EXPECT_EQ(found, group);
    EXPECT_EQ(id, 5);
    // found and id still hold the group and 5 from the call before, so the checks below show that
    // a failed search clears both.
    EXPECT_FALSE(StarsGroup::FindStarIDFromTargetHierarchy(&planet->selfTarget(), found, id, false));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(id, -1);
}

TEST_F(MultipleStars, KeyChildrenFollowTheClippedNearStarsFocusAndCallers)
{
    StarsControl& field = group->stars;
    field.Init();
    // Star 2 comes within the clip distance: made in the same frame.
    field.starIDsClippedNear = {2};
    // With neither focus nor caller, the near list alone decides which bodies exist.
    group->UpdateKeyChilds(nullptr, nullptr);
    ASSERT_NE(group->GetCreatedKeyChild(2), nullptr);
    // It leaves: removed in the next frame.
    field.starIDsClippedNear.clear();
    group->UpdateKeyChilds(nullptr, nullptr);
    EXPECT_EQ(group->GetCreatedKeyChild(2), nullptr);

    // The triple's first star stays in focus: its companions stay with it.
    field.starIDsClippedNear = {4};
    // Star 4 is near, and the whole triple comes with it.
    group->UpdateKeyChilds(nullptr, nullptr);
    ASSERT_NE(group->GetCreatedKeyChild(3), nullptr);
    Element::Target focus;
    focus.SetElement(group->GetCreatedKeyChild(3));
    field.starIDsClippedNear.clear();
    // The near list is empty now, so the focus on star 3 is the only reason left. It has to hold
    // for the system as a whole, or 4 and 5 would go.
    group->UpdateKeyChilds(nullptr, &focus);
    EXPECT_NE(group->GetCreatedKeyChild(3), nullptr);
    EXPECT_NE(group->GetCreatedKeyChild(4), nullptr);
    EXPECT_NE(group->GetCreatedKeyChild(5), nullptr);
    // Once the focus is gone too, all three are removed in the same update.
    group->UpdateKeyChilds(nullptr, nullptr);
    EXPECT_TRUE(group->keysWithCreatedKeyChilds.empty());

    // A caller's star stays without any other reason.
    group->GetOrCreateKeyChild(6, nullptr, &caller);
    // Star 6 is neither near nor in focus; the recorded caller alone keeps it.
    group->UpdateKeyChilds(nullptr, nullptr);
    EXPECT_NE(group->GetCreatedKeyChild(6), nullptr);
}

TEST_F(MultipleStars, BodyIsDisplayedOnlyWithinTheClipDistance)
{
    // Passing the caller keeps the body through the updates below, since star 2 is not put on the
    // near list.
    Body* body = group->GetOrCreateKeyChild(2, nullptr, &caller)->body();
    // The two depths, in units of 10^16 m, lie on either side of the clip distance.
    for (const auto& [depth, shown] : {std::pair{0.9f, true}, std::pair{1.1f, false}}) {
        // The camera on the z axis, star 2 (z = 5) straight ahead at depth.
        group->transformMatrixSpace16 = Plat::Matrix4x4::TRS(Plat::Vector3{0.0f, 0.0f, depth - 5.0f},
                                                             Plat::Quaternion::identity, Plat::Vector3::one);
        // For depth 0.9 the matrix shifts by -4.1, which brings the star from z = 5 to 0.9. At 1.1
        // the body still exists and only its display is switched off.
        group->UpdateKeyChilds(nullptr, nullptr);
        EXPECT_EQ(body->enableDisplay, shown) << depth;
    }
}

TEST_F(MultipleStars, TheScenesSunStandsAsKeyZero)
{
    // Without a scene Sun, key 0 is made as a star body named "sun".
    Element* made = group->GetOrCreateKeyChild(0, nullptr, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->id, "sun");
    // Key 0 has to be free again before the scene's own Sun takes it.
    group->RemoveKeyChild(0, nullptr);

    Body* sun = Plat::SceneObject::Create("sun")->AddComponent<Body>();
    sun->type = Body::BodyType::Star;
    // 6.96 x 10^8 m, written with space 0, that is in metres.
    sun->radius() = MDist{6.96e8f, 0};
    group->sun = sun;
    group->stars.Init();
    group->stars.starIDsClippedNear = {0};
    group->UpdateKeyChilds(nullptr, nullptr);
    EXPECT_EQ(group->GetCreatedKeyChild(0), sun);
    // The scene's Sun is neither moved nor marked, and it stays.
    EXPECT_TRUE(sun->parentTarget().IsEmpty());
    EXPECT_EQ(sun->keyElementGroup.get(), nullptr);
    group->stars.starIDsClippedNear.clear();
    group->UpdateKeyChilds(nullptr, nullptr);
    // Not near, not in focus and without a caller, a generated star would have been removed here.
    EXPECT_EQ(group->GetCreatedKeyChild(0), sun);
    // The scene's Sun never enters the generated stars, so it cannot end up in their pool.
    EXPECT_EQ(group->genericStarSystem.stars.size(), 0u);
    float size = 0.0f;
    int space = 0;
    group->GetKeyChildRadius(0, size, space);
    // The radius is that of the scene's body, whatever space it is returned in: 6.96e8 m reads
    // 6.96 in space 8.
    EXPECT_FLOAT_EQ(MDist(size, space).GetSize(8), 6.96f);
}

TEST_F(MultipleStars, PicturesOfCatalogueStarsGetStarModelsOfTheirOwnColourAndShape)
{
    RegisterRenderComponents(host.registry());
    // The template star body with its star model.
    Body* proto = Plat::SceneObject::Create("Star")->AddComponent<Body>();
    Plat::SceneObject* protoModelNode = Plat::SceneObject::Create("Model", &proto->sceneObject());
    proto->modelPlanet = protoModelNode->AddComponent<ModelStar>();
    // The group and its star system each hold their own pointer to the template, so both are set.
    group->protoformStar = proto;
    group->genericStarSystem.protoformStar = proto;
    // The first number goes to the model's y axis and the second to x, as the scale checks below
    // show: a star flattened at its poles.
    siriusA->starData->radiusScale = Plat::Vector2{0.9f, 1.1f};

    // The stage finds the maker through this static hook. The test does not set it, so it must be
    // in place by now.
    ASSERT_EQ(UI::RenderBodyStage::starModelMaker, &StarsGroup::CreateStarModelForPicture);
    // The target names the group and a key, so no body has to be created for the star first.
    const Element::Target sirius(group, 1);
    // The cast gives null both when no model was made and when it is of another type.
    auto* a = dynamic_cast<ModelStar*>(StarsGroup::CreateStarModelForPicture(sirius));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->sceneObject().name, "starID1");
    EXPECT_EQ(a->sceneObject().parent(), &group->sceneObject());
    EXPECT_FLOAT_EQ(a->transform().localScale().x, 1.1f);
    EXPECT_FLOAT_EQ(a->transform().localScale().y, 0.9f);
    const Element::Target sun(group, 0);
    auto* s = dynamic_cast<ModelStar*>(StarsGroup::CreateStarModelForPicture(sun));
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->colorPercent, ModelStar::SunPercent);
    // A blue-white A1 star is not coloured as the Sun.
    EXPECT_GT(a->colorPercent, ModelStar::SunPercent);
    // A single star has no shape of its own.
    auto* single = StarsGroup::CreateStarModelForPicture(Element::Target(group, 2));
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->transform().localScale(), Plat::Vector3::one);

    // Not a catalogue star: a plain body, an id outside the catalogue.
    Body* planet = Plat::SceneObject::Create("mars")->AddComponent<Body>();
    EXPECT_EQ(StarsGroup::CreateStarModelForPicture(Element::Target(planet)), nullptr);
    // The catalogue has seven stars, keys 0 to 6.
    EXPECT_EQ(StarsGroup::CreateStarModelForPicture(Element::Target(group, 99)), nullptr);

    // The body picture's stage uses it for a star of the group.
    auto* stage = Plat::SceneObject::Create("Stage")->AddComponent<UI::RenderBodyStage>();
    Model* copy = stage->GetOrCloneBodyModel(&caller, sirius);
    // The stage keeps its own model, named after the star with a prefix and placed under the stage
    // instead of the group.
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->sceneObject().name, "SelModel_starID1");
    EXPECT_EQ(copy->sceneObject().parent(), &stage->sceneObject());
}

TEST_F(MultipleStars, PrimaryCarriesTheSystemNameUntilACompanionStandsApart)
{
    Body* a = group->GetOrCreateKeyChild(1, nullptr, nullptr)->body();
    Body* b = Companion(a);
    ASSERT_NE(b, nullptr);
    const StarsData& d = group->stars.data;
    // No view: nothing stands apart on screen.
    EXPECT_EQ(d.GetStarNameCombinedBasedOnDistance(1), "Sirius");
    EXPECT_EQ(d.GetStarNameCombinedBasedOnDistance(*b), "Sirius B");

    Plat::SceneObject* viewObject = Plat::SceneObject::Create("View");
    View* view = viewObject->AddComponent<View>();
    PointerEvents* pointer = viewObject->AddComponent<PointerEvents>();
    view->pointerEvents = pointer;
    // A square picture with a field of view of 60 degrees: at distance d it spans 2 x tan 30 =
    // 1.155 d, the measure for the fractions below.
    view->camera().CheckUpdateResolution(1000.0f, 1000.0f);
    view->camera().SetFOVAndCenterPoint(60.0f, Plat::Vector2{0.0f, 0.0f});
    group->view = view;
    // Seen from 1000 AU, 20 AU apart: 0.017 of the screen, together.
    a->viewPosition().SetVector(0.0f, 0.0f, -1000.0f);
    a->viewPosition().space(11);
    // The space is 11 by now, so the vector is in units of 10^11 m, and 1000 AU are about 1496.
    a->viewPosition().SetVector(0.0f, 0.0f, -MDist::CreateAU(1000.0f).GetSize(11));
    b->position().SetVector(MDist::CreateAU(20.0f).GetSize(11), 0.0f, 0.0f);
    b->position().space(11);
    EXPECT_EQ(d.GetStarNameCombinedBasedOnDistance(1), "Sirius");
    // Selected: the primary shows its own name.
    pointer->elementSel.SetElement(b);
    // The selected body is the companion, and the view has not changed: selection alone is enough
    // to separate the names.
    EXPECT_EQ(d.GetStarNameCombinedBasedOnDistance(1), "Sirius A");
    // Cleared so that the next answer depends on the distance only: 20 / 50 / 1.155 is about 0.35.
    pointer->elementSel.ClearElement();
    // From 50 AU the pair is 0.35 of the screen apart.
    a->viewPosition().SetVector(0.0f, 0.0f, -MDist::CreateAU(50.0f).GetSize(11));
    EXPECT_EQ(d.GetStarNameCombinedBasedOnDistance(1), "Sirius A");
    // The view is let go before the host takes the scene down.
    group->view = nullptr;
}

TEST_F(MultipleStars, StarTypeNamesOfBodies)
{
    Body* a = group->GetOrCreateKeyChild(1, nullptr, nullptr)->body();
    Body* b = Companion(a);
    ASSERT_NE(b, nullptr);
    const StarsData& d = group->stars.data;
    EXPECT_EQ(d.GetStarTypeName(*a), d.GetStarTypeName(1));
    // Without a key there is no catalogue entry to look up, so the type comes from the node's own
    // spectral type and colour index.
    EXPECT_EQ(d.GetStarTypeName(*b), StarsData::GetStarTypeName(siriusB->GetSpecClass().get(), siriusB->colorIndex));
    // Through the group above the body.
    EXPECT_EQ(StarsData::GetStarTypeNameStatic(*b), d.GetStarTypeName(*b));
    Body* loose = Plat::SceneObject::Create("loose")->AddComponent<Body>();
    // A body with no group above it gets the general name instead of an error.
    EXPECT_EQ(StarsData::GetStarTypeNameStatic(*loose), StarsData::GetStarTypeNameBase());
    EXPECT_EQ(d.GetStarTypeName(*loose), StarsData::GetStarTypeNameBase());
}

// Runs the same path on the built catalogue, where the systems come from the data file and not
// from nodes made by hand.
TEST(BuiltCatalogueSystems, SiriusAndProcyonComeWithTheirWhiteDwarfsOnTheirOrbits)
{
    Plat::Testing::TestHost host;
    RegisterSkyComponents(host.registry());
    StarsGroup* group = Plat::SceneObject::Create("Stars")->AddComponent<StarsGroup>();
    ASSERT_TRUE(LoadStarsCatalogueFile(CAELIX_STAR_CATALOGUE, group->stars.data));
    const std::vector<int>& hips = group->stars.data.starHIPIDs;
    struct Case {
        int hip;
        const char* companion;
        float period;
    };
    for (const Case c : {Case{32349, "Sirius B", 50.128f}, Case{37279, "Procyon B", 40.84f}}) {
        // The place of the id in starHIPIDs is the star's key, so the test does not depend on the
        // catalogue's order.
        const auto it = std::find(hips.begin(), hips.end(), c.hip);
        ASSERT_NE(it, hips.end()) << c.hip;
        Element* star = group->GetOrCreateKeyChild(static_cast<int>(it - hips.begin()), nullptr, nullptr);
        ASSERT_NE(star, nullptr) << c.hip;
        // Exactly one companion is expected, so childs[0] is the white dwarf.
        ASSERT_EQ(star->childs.size(), 1u) << c.hip;
        Body* companion = star->childs[0]->body();
        EXPECT_EQ(companion->id, c.companion);
        ASSERT_NE(companion->calc()->elliptic(), nullptr) << c.companion;
        EXPECT_NEAR(companion->calc()->elliptic()->orbitalPeriod, c.period, 0.05f) << c.companion;
        // About 20 AU (Sirius) and 15 AU (Procyon) from their stars.
        const float au = companion->calc()->elliptic()->a0;
        // The bounds are wide enough for both pairs; they catch an axis left in arc seconds, such
        // as the 7.5 of Sirius B.
        EXPECT_GT(au, 10.0f) << c.companion;
        EXPECT_LT(au, 25.0f) << c.companion;
    }
}

}  // namespace
}  // namespace Caelix::Stars::Tests
