#include "orbits/CalcElliptic.h"
#include "engine/PathLine.h"
#include "engine/tests/ViewTestKit.h"
#include "platform/gfx/Camera.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace Caelix::Tests {
namespace {

TEST_F(ViewTest, EventsFireOnceEachInTheirOrder)
{
    Make<Element>("child", root, 5.0f, 0, 0.5f);
    Init();
    std::vector<int> order;
    view->onUpdateView_Start += {this, [&order] { order.push_back(0); }};
    view->onUpdateView_BeforeElementsAttach += {this, [&order] { order.push_back(1); }};
    view->onUpdateView_AfterElementsAttach += {this, [&order] { order.push_back(2); }};
    view->onUpdateView_GroupsReady += {this, [&order] { order.push_back(3); }};
    view->onUpdateView_AfterElementTransformsAndStats += {this, [&order] { order.push_back(4); }};
    view->onUpdateView_AfterLightsReady += {this, [&order] { order.push_back(5); }};
    view->onUpdateView_Finish += {this, [&order] { order.push_back(6); }};
    Frame();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    Frame();
    EXPECT_EQ(order.size(), 14u);
}

TEST_F(ViewTest, DistancesFromMetresToLightYearsLandInTheirOwnGroups)
{
    // Ten per cent radii ten thousand times farther each: 1 m to 10^20 m
    // (about 10,000 light years); no two fit in one group.
    Element* previous = root;
    std::vector<Element*> chain{root};
    for (int k = 1; k <= 5; ++k) {
        Element* e = Make<Element>("e" + std::to_string(k), root, 1.0f, 4 * k, 0.1f);
        chain.push_back(e);
        previous = e;
    }
    (void)previous;
    Init();
    Frame();
    ASSERT_EQ(view->groups.size(), chain.size());
    for (std::size_t k = 0; k < chain.size(); ++k) {
        ViewGroup* group = view->groups[k];
        ASSERT_EQ(group->elements.size(), 1u) << k;
        EXPECT_EQ(group->elements[0], chain[k]) << "group " << k << " holds the k-th nearest";
        EXPECT_EQ(chain[k]->viewGroup.get(), group);
        Plat::Camera* cam = group->camera.get();
        ASSERT_NE(cam, nullptr);
        // Clip planes in the group's own unit: near in [0.1, 1), far a
        // thousand times farther, and the element between them.
        EXPECT_GE(cam->nearClipPlane(), 0.1f) << k;
        EXPECT_LT(cam->nearClipPlane(), 1.0f) << k;
        EXPECT_NEAR(cam->farClipPlane() / cam->nearClipPlane(), 1000.0f, 1.0f) << k;
        const float distanceInUnits = chain[k]->viewPosition().GetSize(group->space);
        EXPECT_GT(distanceInUnits, cam->nearClipPlane()) << k;
        EXPECT_LT(distanceInUnits, cam->farClipPlane()) << k;
        EXPECT_EQ(cam->cullingMask, Plat::Layers::Bit(Plat::Layers::kLayerSpaceFirst + static_cast<int>(k)));
        EXPECT_FLOAT_EQ(cam->depth(), 11.0f - static_cast<float>(k));
    }
    ASSERT_EQ(view->groupsSortedByDistance.size(), chain.size());
    EXPECT_EQ(view->groupsSortedByDistance.front(), view->groups.front());
    EXPECT_EQ(view->groupsSortedByDistance.back(), view->groups.back());
}

TEST_F(ViewTest, GroupsAreReusedInTheSameOrderEachFrame)
{
    for (int k = 1; k <= 3; ++k) Make<Element>("e" + std::to_string(k), root, 1.0f, 4 * k, 0.1f);
    Init();
    Frame();
    const std::vector<ViewGroup*> first = view->groups;
    Frame();
    EXPECT_EQ(view->groups, first);
    for (std::size_t k = 0; k < first.size(); ++k) {
        EXPECT_EQ(first[k]->sceneObject().name, "ViewGroup" + std::to_string(k));
    }
}

class DisableProbe : public Plat::Behaviour {
public:
    int disabled = 0;
    void OnDisable() override { ++disabled; }
};

TEST_F(ViewTest, ReusedGroupsStayOnAndGroupsNoLongerNeededAreSwitchedOff)
{
    std::vector<Element*> made;
    for (int k = 1; k <= 3; ++k) made.push_back(Make<Element>("e" + std::to_string(k), root, 1.0f, 4 * k, 0.1f));
    Init();
    Frame();
    const std::vector<ViewGroup*> first = view->groups;
    ASSERT_GE(first.size(), 3u);
    DisableProbe* probe = first[0]->sceneObject().AddComponent<DisableProbe>();
    Frame();
    EXPECT_EQ(probe->disabled, 0);
    EXPECT_TRUE(first[0]->cameraHolder->sceneObject().activeSelf());

    // Only the root is left in view: the farther groups go back to the pool.
    for (Element* e : made) e->enableElement = false;
    Frame();
    ASSERT_EQ(view->groups.size(), 1u);
    EXPECT_EQ(probe->disabled, 0);
    for (std::size_t k = 1; k < first.size(); ++k) {
        EXPECT_FALSE(first[k]->sceneObject().activeSelf()) << k;
        EXPECT_FALSE(first[k]->cameraHolder->sceneObject().activeSelf()) << k;
        EXPECT_EQ(first[k]->sceneObject().name, "ViewGroupPending") << k;
    }
    // And come back in the same order.
    for (Element* e : made) e->enableElement = true;
    Frame();
    EXPECT_EQ(view->groups, first);
    for (ViewGroup* g : first) EXPECT_TRUE(g->sceneObject().activeSelf());
}

TEST_F(ViewTest, TwelveGroupsAtMostAndLeftoversStayHidden)
{
    // zIndex makes every element start a group of its own.
    std::vector<Element*> made;
    for (int k = 0; k < 13; ++k) {
        Element* e = Make<Element>("z" + std::to_string(k), root, 2.0f + static_cast<float>(k), 0, 0.5f);
        e->_zIndex = 100 - k;
        made.push_back(e);
    }
    Init();
    Frame();
    EXPECT_EQ(view->groups.size(), 12u);
    EXPECT_EQ(logs.Count(Plat::LogLevel::Error, "Too Many Layers!"), 1u);
    // Greater zIndex first; the root (zIndex 0) and the last element are left over.
    EXPECT_EQ(view->groups[0]->elements[0], made[0]);
    EXPECT_EQ(made[12]->viewGroup.get(), nullptr);
    EXPECT_EQ(made[12]->view.get(), nullptr);
    EXPECT_FALSE(made[12]->sceneObject().activeSelf());
    EXPECT_TRUE(made[0]->sceneObject().activeSelf());
}

TEST_F(ViewTest, GroupTakesAnElementOnlyWithinTheFarToNearRatio)
{
    Init();
    ViewGroup* group = view->AddGroup(0);
    auto element = [&](const std::string& id, float nearKm, float farKm) {
        Element* e = Make<Element>(id, nullptr, 0.0f, 0, 1.0f);
        e->viewNear = MDist(nearKm, 3);
        e->viewFar = MDist(farKm, 3);
        return e;
    };
    ASSERT_TRUE(group->AddElement(element("a", 1.0f, 5.0f)));
    EXPECT_TRUE(group->AddElement(element("b", 1.0f, 10.0f)));      // 10 < 1 x 3000
    EXPECT_FALSE(group->AddElement(element("c", 1.0f, 4000.0f)));   // 4000 >= 3000
    EXPECT_TRUE(group->AddElement(element("d", 0.5f, 4000.0f)));    // both bounds widen
    Element* refused = element("e", 0.5f, std::numeric_limits<float>::infinity());
    EXPECT_FALSE(group->AddElement(refused));
    EXPECT_TRUE(logs.Contains(Plat::LogLevel::Error, "error: element far is infinity"));
    EXPECT_EQ(refused->viewGroup.get(), nullptr);
    EXPECT_EQ(group->elements.size(), 3u);

    ViewGroup* second = view->AddGroup(1);
    ASSERT_TRUE(second->AddElement(element("zeroNear", 0.0f, 2.0f)));
    EXPECT_NEAR(second->nearDist.GetSize(3), 0.002f, 1e-7f);
}

TEST_F(ViewTest, NearFarPlanesMoveToTheGroupsOwnExponent)
{
    Init();
    ViewGroup* group = view->AddGroup(0);
    Element* e = Make<Element>("e", nullptr, 0.0f, 0, 1.0f);
    e->viewNear = MDist(0.02f, 0);
    e->viewFar = MDist(50.0f, 0);
    ASSERT_TRUE(group->AddElement(e));
    group->FinalizeNearFar();
    Plat::Camera* cam = group->camera.get();
    // Units of 0.1 m: 0.2 and 500, widened by the field of view's cosine.
    EXPECT_EQ(group->space, -1);
    EXPECT_NEAR(cam->nearClipPlane(), 0.2f * 0.8660254f, 1e-4f);
    EXPECT_NEAR(cam->farClipPlane(), 500.0f / 0.8660254f, 0.05f);
    EXPECT_GE(cam->farClipPlane() / cam->nearClipPlane(), 1000.0f);

    // A near distance close to the far one is capped at a thousandth of it
    // and the group's unit lowered until the near clip is in [0.1, 1).
    ViewGroup* close = view->AddGroup(1);
    Element* thin = Make<Element>("thin", nullptr, 0.0f, 0, 1.0f);
    thin->viewNear = MDist(40.0f, 0);
    thin->viewFar = MDist(50.0f, 0);
    ASSERT_TRUE(close->AddElement(thin));
    close->FinalizeNearFar();
    Plat::Camera* closeCam = close->camera.get();
    EXPECT_NEAR(closeCam->farClipPlane() / closeCam->nearClipPlane(), 1000.0f, 0.5f);
    EXPECT_GE(closeCam->nearClipPlane(), 0.1f);
    EXPECT_LT(closeCam->nearClipPlane(), 1.0f);
    EXPECT_NEAR(closeCam->farClipPlane() * std::pow(10.0f, static_cast<float>(close->space)), 50.0f / 0.8660254f,
                0.1f);
}

// A body whose nearer-point answers come from a table, so the body rule of
// the depth order can be made to go round in a circle.
class TableBody : public Body {
public:
    std::set<const Element*> nearer;
    bool IsPointNearer(const MSpace&, const Plat::Quaternion&, const MSpace& point) override
    {
        for (const Element* e : nearer) {
            if (&e->viewPosition() == &point) return true;
        }
        return false;
    }
};

TEST_F(ViewTest, DepthSortToleratesAComparisonThatGoesRoundInACircle)
{
    auto body = [&](const std::string& id, float distance, float radius) {
        TableBody* b = Make<TableBody>(id, root, distance, 0, radius);
        b->type = Body::BodyType::Planet;
        return b;
    };
    TableBody* a = body("a", 30.0f, 3.0f);
    TableBody* b = body("b", 20.0f, 2.0f);
    TableBody* c = body("c", 10.0f, 1.0f);
    // a (largest) says b is nearer: b before a. b says c is nearer: c before
    // b. a says c is not nearer: a before c. A circle.
    a->nearer = {b};
    b->nearer = {c};
    std::vector<Element*> plain;
    for (int k = 0; k < 20; ++k) plain.push_back(Make<Element>("p" + std::to_string(k), root, 5.0f + k, 0, 0.5f));
    Init();
    const View::CompareViewDistance& cmp = view->compareViewDistance;
    Frame();
    EXPECT_LT(cmp.Compare(b, a), 0);
    EXPECT_LT(cmp.Compare(c, b), 0);
    EXPECT_LT(cmp.Compare(a, c), 0);
    // Every attached element is there exactly once.
    std::vector<Element*> sorted = view->elements;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(view->elements.size(), 24u);
}

// The update's sort must give exactly the order a plain merge sort with the
// pairwise comparison gives, including ties across exponents, differences
// just above the comparison's tolerance, bodies that hide others and
// zIndex.
TEST_F(ViewTest, DepthOrderMatchesAMergeSortWithThePairwiseComparison)
{
    struct Spec {
        float distance;
        int space;
        float radius;
        int zIndex;
        bool planet;
    };
    const Spec specs[] = {
        {2.0f, 3, 0.5f, 0, false},     {20.0f, 2, 5.0f, 0, false},   {1000.0f, 0, 1.0f, 0, false},
        {1000.003f, 0, 1.0f, 0, false}, {1000.0005f, 0, 1.0f, 0, false}, {1.0f, 3, 0.001f, 0, false},
        {5.0f, 1, 0.2f, 0, true},      {6.0f, 1, 3.0f, 0, false},    {3.0f, 12, 1.0f, 0, false},
        {3.0f, 12, 1.0f, 1, false},    {0.3f, 13, 0.1f, 0, false},   {7.0f, -2, 0.5f, 0, false},
        {70.0f, -3, 5.0f, 0, false},   {4.0f, 1, 0.5f, 0, true},     {9.0f, 20, 1.0f, 0, false},
        {8.0f, 0, 0.25f, 2, false},    {40.0f, 0, 10.0f, 0, true},   {2.0f, 3, 0.5f, 0, false},
    };
    std::vector<Element*> made;
    made.push_back(root);
    for (std::size_t i = 0; i < std::size(specs); ++i) {
        const Spec& s = specs[i];
        Element* e = nullptr;
        if (s.planet) {
            TableBody* b = Make<TableBody>("b" + std::to_string(i), root, s.distance, s.space, s.radius);
            b->type = Body::BodyType::Planet;
            e = b;
        } else {
            e = Make<Element>("e" + std::to_string(i), root, s.distance, s.space, s.radius);
        }
        e->_zIndex = s.zIndex;
        made.push_back(e);
    }
    Init();
    Frame();

    // The attach order: the root, then its children in order.
    std::vector<Element*> expected;
    for (Element* e : made) {
        if (std::find(view->elements.begin(), view->elements.end(), e) != view->elements.end()) expected.push_back(e);
    }
    ASSERT_GE(expected.size(), 15u);
    const View::CompareViewDistance& cmp = view->compareViewDistance;
    std::vector<Element*> buffer(expected.size());
    for (std::size_t width = 1; width < expected.size(); width *= 2) {
        for (std::size_t lo = 0; lo < expected.size(); lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, expected.size());
            const std::size_t hi = std::min(lo + 2 * width, expected.size());
            std::size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi) buffer[k++] = cmp.CompareWithoutPathLines(expected[j], expected[i]) < 0
                                                        ? expected[j++]
                                                        : expected[i++];
            while (i < mid) buffer[k++] = expected[i++];
            while (j < hi) buffer[k++] = expected[j++];
        }
        expected.swap(buffer);
    }
    EXPECT_EQ(view->elements, expected);
}

TEST_F(ViewTest, EqualNearDistancesAnswerAfterInBothOrders)
{
    Element* e1 = Make<Element>("e1", root, 5.0f, 0, 1.0f);
    Element* e2 = Make<Element>("e2", root, 5.0f, 0, 1.0f);
    e1->viewNear = MDist(4.0f, 0);
    e2->viewNear = MDist(0.4f, 1);
    const View::CompareViewDistance cmp;
    EXPECT_EQ(cmp.Compare(e1, e2), 1);
    EXPECT_EQ(cmp.Compare(e2, e1), 1);
    EXPECT_EQ(cmp.Compare(e1, e1), 0);
}

TEST_F(ViewTest, OrbitPathFollowsItsBodyOrIsInsertedWhereItsBodyWouldBe)
{
    Body* near = Make<Body>("near", root, 5.0f, 0, 0.5f);
    Body* far = Make<Body>("far", root, 50.0f, 0, 0.5f);
    near->type = Body::BodyType::Spacecraft;
    far->type = Body::BodyType::Spacecraft;
    // Paths are kept only for bodies with an orbit to draw. The view has no
    // clock here, so nothing is recomputed and the placements stay as made.
    for (Body* b : {near, far}) b->sceneObject().AddComponent<CalcElliptic>();
    PathLine* nearPath = Make<PathLine>("nearPath", root, 5.0f, 0, 4.0f);
    nearPath->pathBody = near;
    near->pathLine = nearPath;
    PathLine* orphan = Make<PathLine>("farPath", root, 50.0f, 0, 4.0f);
    orphan->pathBody = far;
    Init();
    Frame();
    const auto at = [&](Element* e) {
        return std::find(view->elements.begin(), view->elements.end(), e) - view->elements.begin();
    };
    ASSERT_NE(at(nearPath), static_cast<std::ptrdiff_t>(view->elements.size()));
    EXPECT_EQ(at(nearPath), at(near) + 1);
    EXPECT_GT(at(orphan), at(far));
}

TEST_F(ViewTest, EmptyFocusSkipsTheRootStepsAndLogs)
{
    Make<Element>("child", root, 5.0f, 0, 0.5f);
    Init();
    view->target().focus().ClearElement();
    Frame();
    EXPECT_TRUE(logs.Contains(Plat::LogLevel::Error, "View Target Focus Element Missing!"));
    EXPECT_TRUE(logs.Contains(Plat::LogLevel::Error, "View Target Focus Is Empty!"));
    EXPECT_TRUE(logs.Contains("No View Elements Visible!"));
    EXPECT_TRUE(view->groups.empty());
}

TEST_F(ViewTest, SetUpStopsWithoutPointerOrFocus)
{
    view->pointerEvents = nullptr;
    Init();
    EXPECT_TRUE(logs.Contains(Plat::LogLevel::Error, "PointerEvents Missing!"));
    EXPECT_FALSE(view->initDone());
    view->UpdateView();
    EXPECT_TRUE(view->elements.empty());
}

TEST_F(ViewTest, DensityScalesFollowScreenAndMultipliers)
{
    Init();
    Frame();
    // 1000 pixels at 96 dpi: 0.15748 / (1000 / 96) = 0.01512.
    EXPECT_NEAR(view->hitScreenPercent, 0.15748f / (1000.0f / 96.0f), 1e-6f);
    const float particle = view->particleDPIScale;
    const float line = view->lineDPIScreenScale;
    view->scaleDPIAll = 2.0f;
    Frame();
    EXPECT_FLOAT_EQ(view->particleDPIScale, particle);
    EXPECT_FLOAT_EQ(view->lineDPIScreenScale, 2.0f * line);
    // A device without a density counts as 96 dpi.
    Plat::Screen::SetDpi(0.0f);
    view->scaleDPIAll = 1.0f;
    Frame();
    EXPECT_NEAR(view->hitScreenPercent, 0.15748f / (1000.0f / 96.0f), 1e-6f);
}

TEST_F(ViewTest, ChangeDetectionSeesTargetAndWheel)
{
    Init();
    view->GetAndResetChanged();
    EXPECT_FALSE(view->GetAndResetChanged());
    view->target().position().SetVector(0.0f, 0.0f, -2.0f);
    EXPECT_TRUE(view->GetAndResetChanged());
    EXPECT_FALSE(view->GetAndResetChanged());
    scripted.wheel = Plat::Vector2(0.0f, 1.0f);
    Frame();
    EXPECT_TRUE(view->GetAndResetChanged());
}

TEST_F(ViewTest, ProjectionOperationsDoNothingForTheSameValue)
{
    Init();
    Frame();
    const float fov = view->camera().fov;
    view->SetCameraFOV(fov);
    EXPECT_FLOAT_EQ(view->camera().fov, fov);
    view->SetCameraFOV(40.0f);
    EXPECT_FLOAT_EQ(view->camera().fov, 40.0f);
    ASSERT_FALSE(view->groups.empty());
    EXPECT_FLOAT_EQ(view->groups[0]->camera->fieldOfView(), 40.0f);
    view->SetCameraCenterPoint(0.25f, 0.0f);
    EXPECT_FLOAT_EQ(view->groups[0]->camera->projectionMatrix().m02, 0.25f);
}

}  // namespace
}  // namespace Caelix::Tests
