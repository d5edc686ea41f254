// The view's frame list: the entries the attach walk appends, and the depth
// order and layering that read them, also when a handler of the attach event
// changed the view's list.

#include "engine/PathLine.h"
#include "engine/ViewFrame.h"
#include "engine/tests/ViewTestKit.h"
#include "orbits/CalcElliptic.h"
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace Caelix::Tests {
namespace {

// What a frame left: the view's list, each group's elements and range, each
// made element's group (as a place in view->groups, -1 for none) and rank.
struct Outcome {
    std::vector<Element*> order;
    std::vector<std::vector<Element*>> groups;
    std::vector<std::uint32_t> groupBounds;
    std::vector<std::ptrdiff_t> groupOf;
    std::vector<std::uint32_t> ranks;

    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os)
{
    *os << "order";
    for (const Element* e : o.order) *os << " " << e->id;
    for (std::size_t g = 0; g < o.groups.size(); ++g) {
        *os << " | group " << g << ":";
        for (const Element* e : o.groups[g]) *os << " " << e->id;
    }
    *os << " | groupOf";
    for (std::ptrdiff_t g : o.groupOf) *os << " " << g;
    *os << " | ranks";
    for (std::uint32_t r : o.ranks) *os << " " << static_cast<std::int64_t>(r == 0xFFFFFFFFu ? -1 : r);
    *os << " | bounds";
    for (std::uint32_t b : o.groupBounds) *os << " " << b;
}

class ViewFrameTest : public ViewTest {
protected:
    // Children of the root from a metre to a hundred kilometres, off the
    // axis so that a turning camera reorders them, no two at one near
    // distance; one with a higher zIndex, a spacecraft with its orbit path,
    // and a derived type.
    void SetUp() override
    {
        ViewTest::SetUp();
        made.push_back(root);
        const struct {
            float x, z;
            int space;
            float radius;
        } specs[] = {{0.3f, 2.0f, 0, 0.1f},  {-0.5f, 3.1f, 0, 0.2f}, {0.9f, 4.3f, 0, 0.3f}, {-1.2f, 5.7f, 0, 0.2f},
                     {0.2f, 2.2f, 2, 0.3f},  {-0.4f, 3.9f, 2, 0.2f}, {0.1f, 1.3f, 5, 0.1f}, {-0.2f, 2.6f, 5, 0.2f},
                     {1.6f, 7.3f, 0, 0.25f}, {-2.1f, 8.8f, 0, 0.15f}};
        for (const auto& s : specs) {
            Element* e = Make<Element>("e" + std::to_string(made.size()), root, s.z, s.space, s.radius);
            e->position().SetVector(s.x, 0.0f, s.z);
            made.push_back(e);
        }
        made[3]->_zIndex = 2;
        body = Make<Body>("craft", root, 6.4f, 0, 0.3f);
        body->position().SetVector(0.7f, 0.0f, 6.4f);
        body->type = Body::BodyType::Spacecraft;
        body->sceneObject().AddComponent<CalcElliptic>();
        made.push_back(body);
        path = Make<PathLine>("craftPath", root, 6.4f, 0, 4.0f);
        path->pathBody = body;
        body->pathLine = path;
        made.push_back(path);
        twin = Make<Twin>("twin", root, 4.9f, 0, 0.2f);
        twin->position().SetVector(-0.8f, 0.0f, 4.9f);
        made.push_back(twin);
        view->onUpdateView_AfterElementsAttach += {this, [this] {
                                                       if (edit) edit();
                                                       handed = view->elements;
                                                   }};
        view->onUpdateView_GroupsReady += {this, [this] { sorted = Entries(); }};
        Init();
    }

    class Twin : public Element {};

    void Turn(float degrees) { view->target().rotation = Plat::Quaternion::Euler(0.0f, degrees, 0.0f); }

    std::ptrdiff_t Place(const std::vector<Element*>& list, const Element* e) const
    {
        const auto it = std::find(list.begin(), list.end(), e);
        return it == list.end() ? -1 : it - list.begin();
    }

    std::vector<Element*> Entries() const
    {
        const ViewFrame& frame = view->frame();
        return {frame.elements.begin(), frame.elements.begin() + static_cast<std::ptrdiff_t>(frame.size())};
    }

    Outcome Take() const
    {
        Outcome out;
        out.order = view->elements;
        for (ViewGroup* g : view->groups) {
            out.groups.push_back(g->elements);
            for (const MDist* d : {&g->nearDist, &g->farDist}) {
                out.groupBounds.push_back(std::bit_cast<std::uint32_t>(d->size()));
                out.groupBounds.push_back(static_cast<std::uint32_t>(d->space()));
            }
        }
        for (Element* e : made) {
            std::ptrdiff_t group = -1;
            if (ViewGroup* g = e->viewGroup.get()) {
                const auto it = std::find(view->groups.begin(), view->groups.end(), g);
                group = it == view->groups.end() ? -2 : it - view->groups.begin();
            }
            out.groupOf.push_back(group);
            out.ranks.push_back(Place(view->elementsWithoutPathLines, e) >= 0 ? e->viewOrderRank : 0xFFFFFFFFu);
        }
        return out;
    }

    // Each sorted element carries its place as its rank, and each element
    // in the list is in the group its viewGroup names.
    void ExpectRanksAndGroupsStand(const char* when) const
    {
        const std::vector<Element*>& list = view->elementsWithoutPathLines;
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i]->viewOrderRank, i) << when << " " << list[i]->id;
        }
        for (Element* e : view->elements) {
            ViewGroup* g = e->viewGroup.get();
            if (!g) continue;
            EXPECT_NE(std::find(g->elements.begin(), g->elements.end(), e), g->elements.end()) << when << " " << e->id;
        }
    }

    std::vector<Element*> made;
    Body* body = nullptr;
    PathLine* path = nullptr;
    Twin* twin = nullptr;
    // Run by the attach event's handler, which then keeps the list it left.
    std::function<void()> edit;
    std::vector<Element*> handed;
    // The frame's entries when the groups were ready.
    std::vector<Element*> sorted;
};

TEST_F(ViewFrameTest, EntriesHoldWhatTheAttachedElementsHeldAfterTheWalk)
{
    Turn(3.0f);
    Frame();
    std::vector<Element*> before = view->elementsWithoutPathLines;
    int checked = 0;
    edit = [&] {
        const ViewFrame& frame = view->frame();
        ASSERT_EQ(frame.size(), view->elements.size());
        ASSERT_GE(frame.size(), made.size());
        for (std::size_t i = 0; i < frame.size(); ++i) {
            Element* e = view->elements[i];
            ASSERT_EQ(frame.elements[i], e) << i;
            const ViewFrame::Key& key = frame.keys[i];
            const bool isPath = e == path;
            EXPECT_EQ((key.flags & ViewFrame::kPath) != 0, isPath) << e->id;
            if (isPath) continue;
            EXPECT_EQ((key.flags & ViewFrame::kBody) != 0, e == body) << e->id;
            EXPECT_EQ(key.flags & (ViewFrame::kMarked | ViewFrame::kProxy | ViewFrame::kFull), 0) << e->id;
            EXPECT_NE(key.flags & ViewFrame::kFast, 0) << e->id;
            EXPECT_EQ(key.zIndex, e->zIndex()) << e->id;
            const ViewFrame::Range& range = frame.ranges[i];
            EXPECT_EQ(std::bit_cast<std::uint32_t>(range.nearSize), std::bit_cast<std::uint32_t>(e->viewNear.size()));
            EXPECT_EQ(range.nearSpace, e->viewNear.space()) << e->id;
            EXPECT_EQ(std::bit_cast<std::uint32_t>(range.farSize), std::bit_cast<std::uint32_t>(e->viewFar.size()));
            EXPECT_EQ(range.farSpace, e->viewFar.space()) << e->id;
            EXPECT_EQ(frame.groupsBefore[i], e->viewGroup.get()) << e->id;
            EXPECT_EQ((key.flags & ViewFrame::kGroupAssigned) != 0, e->viewGroup.isAssigned()) << e->id;
            // The place it took in the last frame's order.
            const std::ptrdiff_t last = Place(before, e);
            ASSERT_GE(last, 0) << e->id;
            EXPECT_EQ(frame.previousRanks[i], static_cast<std::uint32_t>(last)) << e->id;
            ++checked;
        }
    };
    Turn(5.0f);
    Frame();
    EXPECT_EQ(checked, static_cast<int>(made.size()) - 1);
    EXPECT_EQ(sorted, handed) << "the walk's entries stand";
    ExpectRanksAndGroupsStand("after the walk's entries");
    // The path follows its body.
    EXPECT_EQ(Place(view->elements, path), Place(view->elements, body) + 1);
}

// A handler of the attach event that takes elements out of the view's list
// or puts some in gets the order of the list it leaves, and the layering of
// the frame whose walk attaches that list, at the same camera. The scene has
// no ties, so the order does not depend on where the sort started; the
// elements put in were last placed at that camera, and the sort before
// turned away without them. The next frames find their history in order.
TEST_F(ViewFrameTest, HandlerThatChangesTheListGetsTheOrderAndLayeringOfThatList)
{
    struct Case {
        const char* name;
        std::vector<std::size_t> out;  // indices into made
        // Taken out by DetachFromView, else only erased from the list.
        bool detach;
        std::vector<std::size_t> in;  // not attached by the walk, put in at the front
        // Missing from the order of the whole scene: those taken out (but
        // an orbit path still attached, which follows its body), and an
        // orbit path whose body the walk did not attach.
        std::vector<std::size_t> absent;
        // A walk can attach the same list (the walk attaches a body's path
        // with the body, whatever the path's own switch says).
        bool walkTwin;
    };
    // made: 0 root, 1-10 plain, 11 body, 12 its path, 13 the derived twin.
    const std::vector<Case> cases = {
        {"the nearest out", {1}, false, {}, {1}, true},
        {"several out", {2, 5, 8, 13}, true, {}, {2, 5, 8, 13}, true},
        {"the orbit path detached", {12}, true, {}, {12}, false},
        {"the orbit path erased, still attached", {12}, false, {}, {}, false},
        {"the body out, its path stays", {11}, true, {}, {11}, false},
        {"one put in", {}, false, {4}, {}, true},
        {"a body put in", {}, false, {11}, {12}, false},
        {"one out and two in", {9}, true, {3, 13}, {9}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Element* e : made) e->enableElement = true;
        Turn(-4.0f);
        Frame();
        Turn(6.0f);
        Frame();
        const Outcome all = Take();

        for (std::size_t k : c.in) made[k]->enableElement = false;
        Turn(2.0f);
        Frame();
        edit = [&] {
            std::vector<Element*>& list = view->elements;
            for (std::size_t k : c.out) {
                const auto it = std::find(list.begin(), list.end(), made[k]);
                ASSERT_NE(it, list.end());
                if (c.detach) {
                    made[k]->DetachFromView();
                } else {
                    list.erase(it);
                }
            }
            for (std::size_t k : c.in) list.insert(list.begin(), made[k]);
        };
        Turn(6.0f);
        Frame();
        edit = nullptr;
        EXPECT_EQ(sorted, handed) << "the entries are made again from the list";
        ExpectRanksAndGroupsStand("changed by the handler");
        const Outcome changed = Take();
        std::vector<Element*> expected = all.order;
        for (std::size_t k : c.absent) expected.erase(std::find(expected.begin(), expected.end(), made[k]));
        EXPECT_EQ(changed.order, expected);

        if (c.walkTwin) {
            for (std::size_t k : c.out) made[k]->enableElement = false;
            for (std::size_t k : c.in) made[k]->enableElement = true;
            Frame();
            ExpectRanksAndGroupsStand("the same list from the walk");
            EXPECT_EQ(changed, Take());
        }

        // Everything back: the outcome of the first frames.
        for (Element* e : made) e->enableElement = true;
        Turn(2.0f);
        Frame();
        Turn(6.0f);
        Frame();
        ExpectRanksAndGroupsStand("all back");
        EXPECT_EQ(Take(), all);
    }
}

TEST_F(ViewFrameTest, ElementListedTwiceIsSortedAndLayeredAtBothPlaces)
{
    Turn(1.0f);
    Frame();
    const Outcome once = Take();
    for (std::size_t k : {std::size_t{2}, std::size_t{11}}) {
        Element* twice = made[k];
        SCOPED_TRACE(twice->id);
        edit = [&] { view->elements.push_back(twice); };
        Frame();
        edit = nullptr;
        const ViewFrame& frame = view->frame();
        ASSERT_EQ(frame.size(), handed.size());
        EXPECT_NE(frame.keys[frame.size() - 1].flags & ViewFrame::kMarked, 0) << "the second entry";
        // Two entries at one distance are neighbours; a body's orbit path
        // follows each.
        const std::vector<Element*> own =
            twice == body ? std::vector<Element*>{body, path} : std::vector<Element*>{twice};
        const std::ptrdiff_t first = Place(view->elements, twice);
        ASSERT_GE(first, 0);
        std::vector<Element*> without = view->elements;
        for (std::size_t j = 0; j < own.size(); ++j) {
            ASSERT_LT(static_cast<std::size_t>(first) + own.size() + j, view->elements.size());
            EXPECT_EQ(view->elements[static_cast<std::size_t>(first) + j], own[j]);
            EXPECT_EQ(view->elements[static_cast<std::size_t>(first) + own.size() + j], own[j]);
            EXPECT_EQ(std::count(view->elements.begin(), view->elements.end(), own[j]), 2);
        }
        without.erase(without.begin() + first, without.begin() + first + static_cast<std::ptrdiff_t>(own.size()));
        EXPECT_EQ(without, once.order);
        ViewGroup* group = twice->viewGroup.get();
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(std::count(group->elements.begin(), group->elements.end(), twice), 2);
        // The next frame lists it once again, in its place.
        Frame();
        ExpectRanksAndGroupsStand("listed once again");
        EXPECT_EQ(Take(), once);
    }
}

}  // namespace
}  // namespace Caelix::Tests
