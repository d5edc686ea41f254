#include "orbits/CalcElliptic.h"
#include "engine/PathLine.h"
#include "engine/tests/ViewTestKit.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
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
    EXPECT_TRUE(group->AddElement(element("b", 1.0f, 10.0f)));     // 10 < 1 x 3000
    EXPECT_FALSE(group->AddElement(element("c", 1.0f, 4000.0f)));  // 4000 >= 3000
    EXPECT_TRUE(group->AddElement(element("d", 0.5f, 4000.0f)));   // both bounds widen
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
    EXPECT_NEAR(closeCam->farClipPlane() * std::pow(10.0f, static_cast<float>(close->space)), 50.0f / 0.8660254f, 0.1f);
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

// A planet whose hiding rule agrees with the near distances: the other
// element is nearer when its near distance is smaller.
class DistanceBody : public Body {
public:
    const std::vector<Element*>* scene = nullptr;
    bool IsPointNearer(const MSpace&, const Plat::Quaternion&, const MSpace& point) override
    {
        for (const Element* e : *scene) {
            if (&e->viewPosition() == &point) return e->viewNear < viewNear;
        }
        return false;
    }
};

// The depth order of the view's elements, checked against the pairwise
// comparison.
class ViewDepthOrderTest : public ViewTest {
public:
    struct Spec {
        float x;
        float z;
        int space;
        float radius;
        int zIndex;
        bool planet;
    };

protected:
    // Children of the root at (x, 0, z) x 10^space; `made` lists the root and
    // them in attach order.
    void MakeScene(const std::vector<Spec>& specs)
    {
        made.push_back(root);
        for (const Spec& s : specs) Add(s);
    }

    Element* Add(const Spec& s)
    {
        const std::string id = "e" + std::to_string(made.size());
        Element* e = nullptr;
        if (s.planet) {
            DistanceBody* b = Make<DistanceBody>(id, root, s.z, s.space, s.radius);
            b->type = Body::BodyType::Planet;
            b->scene = &made;
            e = b;
        } else {
            e = Make<Element>(id, root, s.z, s.space, s.radius);
        }
        e->position().SetVector(s.x, 0.0f, s.z);
        e->_zIndex = s.zIndex;
        made.push_back(e);
        return e;
    }

    // The camera turned by `degrees` about the vertical.
    void Turn(float degrees) { view->target().rotation = Plat::Quaternion::Euler(0.0f, degrees, 0.0f); }

    // The attached elements in attach order.
    std::vector<Element*> AttachOrder() const
    {
        std::vector<Element*> attached;
        for (Element* e : made) {
            if (e->enableElement &&
                std::find(view->elements.begin(), view->elements.end(), e) != view->elements.end()) {
                attached.push_back(e);
            }
        }
        return attached;
    }

    // A stable merge sort of the list asking only whether b strictly comes
    // before a.
    std::vector<Element*> StableSorted(std::vector<Element*> list) const
    {
        const View::CompareViewDistance& cmp = view->compareViewDistance;
        std::vector<Element*> buffer(list.size());
        for (std::size_t width = 1; width < list.size(); width *= 2) {
            for (std::size_t lo = 0; lo < list.size(); lo += 2 * width) {
                const std::size_t mid = std::min(lo + width, list.size());
                const std::size_t hi = std::min(lo + 2 * width, list.size());
                std::size_t i = lo, j = mid, k = lo;
                while (i < mid && j < hi) {
                    buffer[k++] = cmp.CompareWithoutPathLines(list[j], list[i]) < 0 ? list[j++] : list[i++];
                }
                while (i < mid) buffer[k++] = list[i++];
                while (j < hi) buffer[k++] = list[j++];
            }
            list.swap(buffer);
        }
        return list;
    }

    // The pairs the comparison ties (after in both orders), after checking
    // that it is a strict weak order on the list: "before" is asymmetric and
    // transitive, and so is being tied.
    std::set<std::pair<Element*, Element*>> TiesOfAStrictWeakOrder(const std::vector<Element*>& list) const
    {
        const View::CompareViewDistance& cmp = view->compareViewDistance;
        const auto before = [&](Element* a, Element* b) { return cmp.CompareWithoutPathLines(a, b) < 0; };
        const auto tied = [&](Element* a, Element* b) { return !before(a, b) && !before(b, a); };
        std::set<std::pair<Element*, Element*>> ties;
        for (Element* a : list) {
            for (Element* b : list) {
                if (a == b) continue;
                EXPECT_FALSE(before(a, b) && before(b, a)) << a->id << " " << b->id;
                if (tied(a, b) && a < b) ties.insert({a, b});
                for (Element* c : list) {
                    if (c == a || c == b) continue;
                    if (before(a, b) && before(b, c)) {
                        EXPECT_TRUE(before(a, c)) << a->id << " " << b->id << " " << c->id;
                    }
                    if (tied(a, b) && tied(b, c)) {
                        EXPECT_TRUE(tied(a, c)) << a->id << " " << b->id << " " << c->id;
                    }
                }
            }
        }
        return ties;
    }

    void ExpectEachOnce(const std::vector<Element*>& expectedSet) const
    {
        std::vector<Element*> sorted = view->elements;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "an element twice";
        std::vector<Element*> wanted = expectedSet;
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(sorted, wanted);
    }

    std::vector<Element*> made;
};

// Distances from centimetres to 10^20 m apart by well over the tolerance,
// five ties: across exponents (2000|0 and 20|2, 3|12 and 0.3|13, 7|-2 and
// 70|-3), within one (the same element twice) and within the tolerance (the
// farther one first, half a millionth apart); zIndex, and planets whose
// hiding rule agrees with the distances.
const std::vector<ViewDepthOrderTest::Spec> kConsistentScene = {
    {0.0f, 20.0f, 0, 0.5f, 0, false},     {3.0f, 21.0f, 0, 0.5f, 0, false},     {-4.0f, 22.5f, 0, 0.5f, 0, false},
    {6.0f, 24.0f, 0, 0.5f, 0, false},     {-7.0f, 25.5f, 0, 0.5f, 0, false},    {2.0f, 27.0f, 0, 1.0f, 0, false},
    {-1.0f, 23.0f, 0, 0.3f, 0, false},    {0.0f, 2000.0f, 0, 500.0f, 0, false}, {0.0f, 20.0f, 2, 5.0f, 0, false},
    {5.0f, 300.0f, 0, 10.0f, 0, false},   {5.0f, 300.0f, 0, 10.0f, 0, false},   {1.0f, 30.0f, 0, 0.5f, 1, false},
    {2.0f, 8.0f, 0, 0.25f, 2, false},     {4.0f, 50.0f, 0, 3.0f, 0, true},      {-6.0f, 60.0f, 0, 4.0f, 0, true},
    {0.5f, 4.0f, 1, 0.2f, 0, true},       {0.3f, 3.0f, 12, 1.0f, 0, false},     {0.03f, 0.3f, 13, 0.1f, 0, false},
    {0.0f, 7.0f, -2, 0.5f, 0, false},     {0.0f, 70.0f, -3, 5.0f, 0, false},    {0.5f, 9.0f, 20, 1.0f, 0, false},
    {0.0f, 40.00002f, 0, 0.5f, 0, false}, {0.0f, 40.0f, 0, 0.5f, 0, false},
};

TEST_F(ViewDepthOrderTest, DepthOrderIsTheStableSortOfTheAttachOrderWhileTheCameraTurns)
{
    MakeScene(kConsistentScene);
    Init();
    std::set<std::pair<Element*, Element*>> firstTies;
    std::vector<Element*> previous;
    int changes = 0;
    const float turns[] = {0.0f, 4.0f, 8.0f, 12.0f, 6.0f, -3.0f, -9.0f, 0.0f};
    for (std::size_t frame = 0; frame < std::size(turns); ++frame) {
        Turn(turns[frame]);
        Frame();
        const std::vector<Element*> attached = AttachOrder();
        ASSERT_GE(attached.size(), 18u) << frame;
        // The scene stays a strict weak order with the same ties, so the
        // order is the same whatever order the sort starts from.
        const std::set<std::pair<Element*, Element*>> ties = TiesOfAStrictWeakOrder(attached);
        if (frame == 0) {
            firstTies = ties;
            EXPECT_EQ(ties.size(), 5u);
        }
        ASSERT_EQ(ties, firstTies) << frame;
        EXPECT_EQ(view->elements, StableSorted(attached)) << "frame " << frame;
        if (!previous.empty() && view->elements != previous) ++changes;
        previous = view->elements;
    }
    EXPECT_GE(changes, 4) << "the turns reorder the scene";
}

TEST_F(ViewDepthOrderTest, StaleAndCorruptRanksStillGiveTheSortedOrder)
{
    MakeScene(kConsistentScene);
    Init();
    Turn(5.0f);
    Frame();
    ASSERT_EQ(view->elements, StableSorted(AttachOrder()));

    // One element leaves, one comes, and the ranks of the others are
    // written by hand: far out of range, one past the end, duplicated, and
    // one with the number of another sort. The two tie pairs keep theirs.
    made[3]->enableElement = false;
    Add({-2.0f, 26.0f, 0, 0.5f, 0, false});
    const std::uint32_t count = static_cast<std::uint32_t>(view->elements.size());
    made[1]->viewOrderRank = 0xFFFFFFF0u;
    made[2]->viewOrderRank = count;
    made[4]->viewOrderRank = made[5]->viewOrderRank;
    made[6]->viewOrderRank = made[5]->viewOrderRank;
    made[12]->viewOrderSort += 7;
    made[13]->viewOrderRank = 0;
    for (float turn : {-4.0f, -4.0f, 3.0f}) {
        Turn(turn);
        Frame();
        const std::vector<Element*> attached = AttachOrder();
        EXPECT_EQ(std::find(attached.begin(), attached.end(), made[3]), attached.end());
        ExpectEachOnce(attached);
        EXPECT_EQ(view->elements, StableSorted(attached)) << turn;
    }
}

TEST_F(ViewDepthOrderTest, HundredsOfElementsStayTheStableSortAsTheyMoveComeAndGo)
{
    // A lattice of 21 x 15 points, 1 m apart, about 100 m ahead, attached in
    // a scrambled order with twins of every tenth point far from them in
    // that order, and two elements at one point 30 m farther. At the turns
    // used no two near distances but those of twins come within 3 mm (3e-5
    // of the distance): a strict order, well clear of the tolerance, whose
    // changes from turn to turn are many small moves and a few long ones.
    made.push_back(root);
    auto lattice = [&](int row, int column) {
        return Spec{static_cast<float>(column - 10), 100.0f + static_cast<float>(row), 0, 0.5f, 0, false};
    };
    for (int k = 0; k < 315; ++k) {
        const int point = (k * 97) % 315;
        Add(lattice(point / 21, point % 21));
        if (k % 10 == 5) {
            const int twin = ((k + 150) * 97) % 315;
            Add(lattice(twin / 21, twin % 21));
        }
    }
    Element* tieFirst = Add({0.0f, 130.0f, 0, 0.5f, 0, false});
    Element* tieSecond = Add({0.0f, 130.0f, 0, 0.5f, 0, false});
    Init();
    const auto expectSorted = [&](float turn, bool tieSwapped) {
        std::vector<Element*> attached = AttachOrder();
        const auto enabled = std::count_if(made.begin(), made.end(), [](Element* e) { return e->enableElement; });
        ASSERT_EQ(attached.size(), static_cast<std::size_t>(enabled)) << "turn " << turn;
        ExpectEachOnce(attached);
        for (std::size_t i = 1; i < attached.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                const Element* a = attached[i];
                const Element* b = attached[j];
                const double near = a->viewNear.GetSizeSpaceZero();
                const double other = b->viewNear.GetSizeSpaceZero();
                const bool twins = a->position().vector() == b->position().vector();
                ASSERT_TRUE(twins || std::fabs(near - other) > 3e-5 * std::max(near, other)) << "turn " << turn;
            }
        }
        // Ties keep the order of the last frame.
        if (tieSwapped) {
            std::iter_swap(std::find(attached.begin(), attached.end(), tieFirst),
                           std::find(attached.begin(), attached.end(), tieSecond));
        }
        EXPECT_EQ(view->elements, StableSorted(attached)) << "turn " << turn;
    };
    Turn(0.5f);
    Frame();
    expectSorted(0.5f, false);
    std::swap(tieFirst->viewOrderRank, tieSecond->viewOrderRank);
    for (float turn : {1.0f, 2.7f, 3.1f, 3.45f, 3.7f, -1.5f}) {
        Turn(turn);
        Frame();
        expectSorted(turn, true);
    }
    // Twenty leave; two more rows and ten more twins come.
    for (int k = 0; k < 20; ++k) made[1 + static_cast<std::size_t>(k * 17)]->enableElement = false;
    for (int k = 0; k < 42; ++k) Add(lattice(15 + k / 21, k % 21));
    for (int k = 0; k < 10; ++k) {
        const int point = ((2 + k * 30) * 97) % 315;
        Add(lattice(point / 21, point % 21));
    }
    for (float turn : {-3.1f, 3.95f, 3.25f, 2.95f, 0.6f}) {
        Turn(turn);
        Frame();
        expectSorted(turn, true);
    }
}

TEST_F(ViewDepthOrderTest, NearDistancesJustOutsideTheToleranceKeepTheirOrder)
{
    // About 50 m, 1.5 millionths apart: each pair is ordered (the tolerance
    // is one millionth), the closest by the exact comparison, the farther
    // ones by the single number; every other one written in decimetres.
    // Attached farthest first.
    std::vector<Spec> specs;
    for (int k = 12; k >= 0; --k) {
        const float z = 50.0f * (1.0f + 1.5e-6f * static_cast<float>(k));
        specs.push_back(k % 2 == 0 ? Spec{0.0f, z, 0, 0.5f, 0, false} : Spec{0.0f, 10.0f * z, -1, 5.0f, 0, false});
    }
    MakeScene(specs);
    Init();
    Frame();
    const std::vector<Element*> attached = AttachOrder();
    ASSERT_EQ(attached.size(), made.size());
    EXPECT_TRUE(TiesOfAStrictWeakOrder(attached).empty());
    const std::vector<Element*> expected = StableSorted(attached);
    EXPECT_EQ(view->elements, expected);
    // Nearest first: the reverse of the attach order after the root.
    EXPECT_EQ(view->elements[1], made.back());
    Frame();
    EXPECT_EQ(view->elements, expected);
    // From the reverse of the last order.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        expected[i]->viewOrderRank = static_cast<std::uint32_t>(expected.size() - 1 - i);
    }
    Frame();
    EXPECT_EQ(view->elements, expected);
}

TEST_F(ViewDepthOrderTest, NearTiesAlongAChainKeepEveryElementOnce)
{
    // Neighbours 0.6 millionths apart tie, elements two or more apart do
    // not: ties that are not transitive. Attached out of order, under a
    // turning camera.
    std::vector<Spec> chain;
    for (int k = 0; k < 40; ++k) {
        const int step = (k * 17) % 40;
        chain.push_back({0.0f, 1000.0f * (1.0f + 0.6e-6f * static_cast<float>(step)), 0, 1.0f, 0, false});
    }
    MakeScene(chain);
    Init();
    for (float turn : {0.0f, 0.0f, 1.0f, 2.0f, 2.0f, 0.5f}) {
        Turn(turn);
        Frame();
        ExpectEachOnce(made);
    }
}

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
    // Every attached element is there exactly once, and the order holds from
    // frame to frame.
    const std::vector<Element*> first = view->elements;
    std::vector<Element*> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(first.size(), 24u);
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        EXPECT_EQ(view->elements, first) << frame;
    }
}

TEST_F(ViewTest, TwoBodiesEachBeforeTheOtherGiveOneOrderWhateverTheLastFrame)
{
    // Two planets of one size, each calling the other nearer: each comes
    // before the other, so no order of them holds and the sort takes the
    // one it makes from the attach order.
    TableBody* first = Make<TableBody>("first", root, 12.0f, 0, 1.0f);
    TableBody* second = Make<TableBody>("second", root, 12.5f, 0, 1.0f);
    for (TableBody* b : {first, second}) b->type = Body::BodyType::Planet;
    first->nearer = {second};
    second->nearer = {first};
    std::vector<Element*> plain;
    for (int k = 0; k < 12; ++k)
        plain.push_back(Make<Element>("p" + std::to_string(k), root, 30.0f - 2.0f * k, 0, 0.5f));
    Init();
    const View::CompareViewDistance& cmp = view->compareViewDistance;
    Frame();
    ASSERT_LT(cmp.CompareWithoutPathLines(first, second), 0);
    ASSERT_LT(cmp.CompareWithoutPathLines(second, first), 0);
    const std::vector<Element*> order = view->elements;
    ASSERT_EQ(order.size(), 15u);
    std::vector<Element*> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    Frame();
    EXPECT_EQ(view->elements, order);
    // Ranks reversed by hand: the same order again.
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i]->viewOrderRank = static_cast<std::uint32_t>(order.size() - 1 - i);
    }
    Frame();
    EXPECT_EQ(view->elements, order);
    Frame();
    EXPECT_EQ(view->elements, order);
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
    const auto expectPlaced = [&](const char* when) {
        ASSERT_NE(at(nearPath), static_cast<std::ptrdiff_t>(view->elements.size())) << when;
        EXPECT_EQ(at(nearPath), at(near) + 1) << when;
        ASSERT_NE(at(orphan), static_cast<std::ptrdiff_t>(view->elements.size())) << when;
        EXPECT_GT(at(orphan), at(far)) << when;
        for (Element* path : {static_cast<Element*>(nearPath), static_cast<Element*>(orphan)}) {
            EXPECT_EQ(std::count(view->elements.begin(), view->elements.end(), path), 1) << when;
        }
    };
    expectPlaced("first frame");
    Frame();
    expectPlaced("second frame");
    // A path whose marks claim a place in the coming frame's list that it
    // does not have is still placed once.
    orphan->viewOrderSort = near->viewOrderSort + 1;
    orphan->viewOrderRank = static_cast<std::uint32_t>(at(near));
    Frame();
    expectPlaced("forged marks");
}

// A derived type that changes nothing: the layering and the finalize take
// their general steps for it, and their inline steps for the base type.
class DerivedTwin : public Element {};

// What a frame left of one element, bit for bit.
struct FinalState {
    std::ptrdiff_t place = -1;
    std::ptrdiff_t group = -1;
    std::vector<std::uint32_t> bits;
    std::vector<int> layers;
};

void AddBits(std::vector<std::uint32_t>& bits, const Plat::Vector3& v)
{
    for (float f : {v.x, v.y, v.z}) bits.push_back(std::bit_cast<std::uint32_t>(f));
}

FinalState StateOf(const View& view, Element& e)
{
    FinalState state;
    state.place = std::find(view.elements.begin(), view.elements.end(), &e) - view.elements.begin();
    if (ViewGroup* group = e.viewGroup.get()) {
        state.group = std::find(view.groups.begin(), view.groups.end(), group) - view.groups.begin();
        for (const MDist* d : {&group->nearDist, &group->farDist}) {
            state.bits.push_back(std::bit_cast<std::uint32_t>(d->size()));
            state.bits.push_back(static_cast<std::uint32_t>(d->space()));
        }
        state.bits.push_back(static_cast<std::uint32_t>(group->space));
    }
    Plat::Transform& t = e.transform();
    AddBits(state.bits, t.localPosition());
    AddBits(state.bits, t.localScale());
    AddBits(state.bits, t.position());
    const Plat::Quaternion& q = t.localRotation();
    for (float f : {q.x, q.y, q.z, q.w}) state.bits.push_back(std::bit_cast<std::uint32_t>(f));
    state.bits.push_back(std::bit_cast<std::uint32_t>(e.transformScale()));
    AddBits(state.bits, e.transformPosition());
    // The object and every object below it, depth first.
    std::vector<const Plat::SceneObject*> stack{&e.sceneObject()};
    while (!stack.empty()) {
        const Plat::SceneObject* object = stack.back();
        stack.pop_back();
        state.layers.push_back(object->layer());
        for (std::size_t i = object->childCount(); i-- > 0;) stack.push_back(object->GetChild(i));
    }
    state.layers.push_back(e.sceneObject().activeSelf() ? 1 : 0);
    return state;
}

TEST_F(ViewTest, BaseTypeElementsAreLayeredAndFinalizedLikeTheirDerivedTwins)
{
    struct Case {
        const char* name;
        float distance;
        int space;
        float radius;
        int zIndex;
        float transformRadius;
        int childObjects;
        bool parentedObject;
        bool turned;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Near and far exponents, a camera inside the sphere, a zIndex of its
    // own, broken authored radii, objects below and above the element's
    // object, a turned element.
    const Case cases[] = {
        {"near", 5.0f, 0, 0.5f, 0, 1.0f, 0, false, false}, {"inside", 0.2f, 0, 3.0f, 0, 2.0f, 2, false, true},
        {"far", 4.0f, 9, 0.3f, 0, 1.0f, 0, true, false},   {"farther", 3.0f, 5, 0.01f, 0, 0.0f, 1, false, true},
        {"raised", 2.0f, 0, 0.5f, 4, nan, 3, true, false}, {"tiny", 7.0f, 12, 1e-9f, 0, 1.0f, 0, false, false},
    };
    // Several copies of each case, so that the passes over the elements run
    // well past their look-ahead at both ends of the list.
    constexpr std::size_t kCopies = 5;
    auto makeSet = [&](bool derived) {
        std::vector<Element*> set;
        for (std::size_t index = 0; index < kCopies * std::size(cases); ++index) {
            const Case& c = cases[index % std::size(cases)];
            const std::string id =
                std::string(derived ? "derived_" : "plain_") + c.name + "_" + std::to_string(index / std::size(cases));
            Element* e = derived ? static_cast<Element*>(Make<DerivedTwin>(id, root, c.distance, c.space, c.radius))
                                 : Make<Element>(id, root, c.distance, c.space, c.radius);
            e->_zIndex = c.zIndex;
            e->originalTransformRadius = c.transformRadius;
            if (c.turned) e->SetRotation(Plat::Quaternion::Euler(10.0f, 20.0f, 30.0f));
            Plat::SceneObject* below = &e->sceneObject();
            for (int k = 0; k < c.childObjects; ++k) below = Plat::SceneObject::Create(id + "_part", below);
            if (c.parentedObject) {
                Plat::SceneObject* holder = Plat::SceneObject::Create(id + "_holder");
                holder->transform().localPosition(Plat::Vector3(1.0f, 2.0f, 3.0f));
                holder->transform().localScale(Plat::Vector3(2.0f, 2.0f, 2.0f));
                e->sceneObject().SetParent(holder, false);
            }
            e->UpdateViewDistanceMax();
            set.push_back(e);
        }
        return set;
    };
    const std::vector<Element*> plain = makeSet(false);
    const std::vector<Element*> derived = makeSet(true);
    auto run = [&](const std::vector<Element*>& on, const std::vector<Element*>& off) {
        for (Element* e : off) e->enableElement = false;
        for (Element* e : on) e->enableElement = true;
        std::vector<FinalState> states;
        // The second frame starts from the first one's order and groups.
        Frame();
        Frame();
        for (Element* e : on) states.push_back(StateOf(*view, *e));
        return states;
    };
    Init();
    const std::vector<FinalState> plainStates = run(plain, derived);
    const std::vector<FinalState> derivedStates = run(derived, plain);
    ASSERT_TRUE(plain[0]->IsPlainElement());
    ASSERT_FALSE(derived[0]->IsPlainElement());
    ASSERT_EQ(plainStates.size(), kCopies * std::size(cases));
    for (std::size_t k = 0; k < plainStates.size(); ++k) {
        SCOPED_TRACE(std::string(cases[k % std::size(cases)].name) + " copy " + std::to_string(k / std::size(cases)));
        EXPECT_EQ(plainStates[k].place, derivedStates[k].place);
        EXPECT_EQ(plainStates[k].group, derivedStates[k].group);
        EXPECT_EQ(plainStates[k].bits, derivedStates[k].bits);
        EXPECT_EQ(plainStates[k].layers, derivedStates[k].layers);
    }
    // The cases reach several groups, one of them by zIndex alone, and the
    // tiny one is out of range.
    EXPECT_NE(plainStates[0].group, plainStates[2].group);
    EXPECT_EQ(plainStates[4].group, 0);
    EXPECT_EQ(plainStates[5].group, -1);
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

// A run of updates that attach nothing warns once; the warning comes again
// after an update that attached something, or for another focus.
TEST_F(ViewTest, NothingAttachedWarnsOncePerRunAndFocus)
{
    Make<Element>("child", root, 5.0f, 0, 0.5f);
    Init();
    const auto warnings = [&] { return logs.Count(Plat::LogLevel::Warning, "No View Elements Visible!"); };
    view->target().focus().ClearElement();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(warnings(), 1u);
    view->target().focus().SetElement(root);
    Frame();
    ASSERT_FALSE(view->elements.empty());
    EXPECT_EQ(warnings(), 1u);
    view->target().focus().ClearElement();
    Frame();
    Frame();
    EXPECT_EQ(warnings(), 2u);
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

TEST_F(ViewTest, ChangeDetectionSeesTheFieldOfViewAndARequestedChange)
{
    // A zoom eases the field of view outside the target; a control held
    // still asks for a change in each frame it is held.
    Init();
    Frame();
    view->GetAndResetChanged();
    EXPECT_FALSE(view->GetAndResetChanged());
    view->SetCameraFOV(view->camera().fov + 1.0f);
    EXPECT_TRUE(view->GetAndResetChanged());
    EXPECT_FALSE(view->GetAndResetChanged());
    view->RequestChange();
    EXPECT_TRUE(view->GetAndResetChanged());
    EXPECT_FALSE(view->GetAndResetChanged());
}

TEST_F(ViewTest, ChangeDetectionReadsThePointerPositionNowWithoutAViewUpdate)
{
    Init();
    Frame();
    view->GetAndResetChanged();
    EXPECT_FALSE(view->GetAndResetChanged());
    // No view update in between: the check reads the input itself.
    scripted.mousePosition = Plat::Vector2(300.0f, 200.0f);
    EXPECT_TRUE(view->GetAndResetChanged());
    EXPECT_FALSE(view->GetAndResetChanged());
    // In touch mode the touch that drives the pointer is its position,
    // whatever the mouse does.
    pointer->isMultiTouch = true;
    scripted.touchCount = 1;
    scripted.touches[0].position = Plat::Vector2(100.0f, 100.0f);
    EXPECT_TRUE(view->GetAndResetChanged());
    EXPECT_FALSE(view->GetAndResetChanged());
    scripted.touches[0].position = Plat::Vector2(160.0f, 100.0f);
    EXPECT_TRUE(view->GetAndResetChanged());
    scripted.mousePosition = Plat::Vector2(0.0f, 0.0f);
    EXPECT_FALSE(view->GetAndResetChanged());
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
