/*
 * Checks the walk that attaches elements to a view: it starts at the focus, climbs through the
 * parents, goes down into their other children and places each element relative to the camera.
 * Tests build a tree with Make or Big, choose a focus and call Walk, which empties the view's
 * lists first and returns the ids in the order of attachment. Big gives a radius so large that the
 * camera is inside, so that only the rule under test can drop an element. The later tests cover
 * what follows a walk, and the upkeep of parent links and child lists.
 */
#include "engine/tests/ElementTestKit.h"

#include "engine/ViewGroup.h"
#include "platform/core/Transform.h"

#include <cmath>
#include <limits>
#include <set>

namespace Caelix::Tests {
namespace {

using Plat::Quaternion;
using Plat::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// A quaternion and its negative describe the same rotation, hence the absolute value. For unit
// quaternions the bound 0.99999 allows about half a degree of difference.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b)
{
    EXPECT_GT(std::fabs(Quaternion::Dot(a, b)), 0.99999f);
}

// An element that always emits light.
class Lamp : public Element {
public:
    // Light sources are kept by the walk even behind the camera, which the near and far test
    // relies on.
    bool isLightSource() override { return true; }
};

// An element with a visible size of its own.
class Halo : public Element {
public:
    // 1 x 10^3, so 1000 m, while radius() stays unset. This separates the two sizes in the near
    // and far test.
    MDist visibleRadius() override { return MDist(1.0f, 3); }
};

class ElementWalk : public ElementTest {
protected:
    // Every element gets a radius that holds the camera, so each is on screen.
    template <class T = Element>
    T* Big(const std::string& id, Element* parent = nullptr)
    {
        T* e = Make<T>(id, parent);
        // 10^20 m, far beyond the distances used in these tests.
        e->radius() = MDist(1.0f, 20);
        return e;
    }
    // Only sets the focus; view positions and rotations change with the next Walk.
    void Focus(Element* e) { view->target().focus().SetElement(e); }
};

TEST_F(ElementWalk, GoesUpBeforeDownAndVisitsEachElementOnce)
{
    Element* root = Big("root");
    Element* a = Big("a", root);
    Big("b", root);
    Element* a1 = Big("a1", a);
    Big("c", a1);
    Focus(a1);
    // From a1 the walk climbs to a and root, then goes down to root's other child b. The focus's
    // own child c comes last.
    EXPECT_EQ(Walk(), (std::vector<std::string>{"a1", "a", "root", "b", "c"}));
    // Attaching also sets the element's link back to its view.
    for (Element* e : view->elements) EXPECT_EQ(e->view.get(), view);
}

TEST_F(ElementWalk, FocusTakesTheViewTargetPlacement)
{
    Element* focus = Big("focus");
    focus->SetRotation(Quaternion::Euler(0, 30, 0));
    View::Target& vt = view->target();
    vt.rotation = Quaternion::Euler(10, 20, 0);
    // The camera's place relative to the focus, before the camera's rotation is undone.
    vt.position().SetVector(0, 0, -4);
    Focus(focus);

    Walk();
    // The view rotation is the element's rotation seen from the camera: the inverse of the
    // camera's rotation comes first, then the element's own.
    ExpectSameRotation(focus->viewRotation(), Quaternion::Inverse(vt.rotation) * focus->rotation());
    ExpectNear(focus->viewPosition().vector(), Quaternion::Inverse(vt.rotation) * Vector3(0, 0, -4));

    // The camera now turns along with the focus, so the focus's own 30 degrees cancel out and only
    // the inverse camera rotation is left.
    vt.includeFocusRotation = true;
    Walk();
    ExpectSameRotation(focus->viewRotation(), Quaternion::Inverse(vt.rotation));
}

TEST_F(ElementWalk, ChildTurningWithParentKeepsRotationsConsistentBothWays)
{
    Element* parent = Big("parent");
    parent->SetRotation(Quaternion::Euler(0, 40, 0));
    Element* child = Big("child", parent);
    child->includeParentRotation = true;
    child->SetRotation(Quaternion::Euler(20, 0, 0));
    child->position().SetVector(3, 0, 1);
    view->target().rotation = Quaternion::Euler(0, 15, 5);

    // With the child as focus the parent's placement is worked out from the child, and with the
    // parent as focus the other way round. Both have to give the same relation.
    for (Element* focus : {child, parent}) {
        Focus(focus);
        Walk();
        ExpectSameRotation(child->viewRotation(), parent->viewRotation() * child->rotation());
        // The camera's offset between the two is the child's position in the parent's turned axes.
        Vector3 offset = parent->viewPosition().vector() - child->viewPosition().vector();
        ExpectNear(offset, parent->viewRotation() * child->position().vector());
    }
    Focus(child);
    Walk();
    // The child's rotation is relative to its parent, so with the child as focus the parent takes
    // the bare inverse camera rotation. Its own 40 degrees do not show.
    ExpectSameRotation(parent->viewRotation(), Quaternion::Inverse(view->target().rotation));
}

TEST_F(ElementWalk, RangeLimitIsAStrictLessThanAndRefusesTheSubtree)
{
    // The camera is 5 m from "limited". A limit of 0 means none, 5 refuses because 5 is not less
    // than 5, 50 x 10^-1 is the same 5 m written differently, and 5.1 lets it in.
    struct Case {
        MDist limit;
        bool attached;
    } cases[] = {{MDist(0, 0), true}, {MDist(5, 0), false}, {MDist(50, -1), false}, {MDist(5.1f, 0), true}};
    Element* root = Big("root");
    Element* limited = Big("limited", root);
    limited->position().SetVector(0, 0, 5);
    Element* focus = Big("focus", limited);
    // Cancels the parent's offset, which puts the focus, and the camera with it, back at the
    // root's place.
    focus->position().SetVector(0, 0, -5);
    Big("sibling", limited);
    Focus(focus);
    for (const Case& c : cases) {
        limited->_viewDistanceMax = c.limit;
        std::vector<std::string> ids = Walk();
        const std::set<std::string> attached(ids.begin(), ids.end());
        EXPECT_EQ(attached.count("limited") == 1, c.attached) << c.limit.size() << "|" << c.limit.space();
        // The sibling is reached only through "limited", so it is refused along with it.
        EXPECT_EQ(attached.count("sibling") == 1, c.attached);
        // A refused parent does not stop the climb: the root above it is still attached, and so is
        // the focus below it.
        EXPECT_EQ(attached.count("root"), 1u);
        EXPECT_EQ(attached.count("focus"), 1u);
    }
}

TEST_F(ElementWalk, NearFarAndVisibilityOfSpheresPointsAndLights)
{
    Element* root = Big("root");
    Focus(root);
    // Camera inside a sphere: near is far / 10000.
    Element* inside = Big("inside", root);
    // A point 10 m straight ahead.
    Element* point = Make("point", root);
    point->position().SetVector(0, 0, 10);
    // Behind the camera: only a light source is kept.
    Lamp* lamp = Make<Lamp>("lamp", root);
    lamp->radius() = MDist(1, 0);
    // Same size and place as "behind" below, so being a light source is the only difference
    // between the two.
    lamp->position().SetVector(0, 0, -10);
    Element* behind = Make("behind", root);
    behind->radius() = MDist(1, 0);
    behind->position().SetVector(0, 0, -10);
    // A visible size but no radius of its own.
    Halo* halo = Make<Halo>("halo", root);
    // Its visible radius of 1000 m would reach the camera, yet it is not attached, because its own
    // radius is unset.
    halo->position().SetVector(0, 0, 1000);

    std::vector<std::string> ids = Walk();
    const std::set<std::string> attached(ids.begin(), ids.end());
    EXPECT_EQ(attached, (std::set<std::string>{"root", "inside", "point", "lamp"}));
    ASSERT_EQ(view->lightSources.size(), 1u);
    EXPECT_EQ(view->lightSources[0], lamp);

    // Four powers of ten apart with equal sizes, which is the factor of 10000.
    EXPECT_EQ(inside->viewNear.space(), inside->viewFar.space() - 4);
    EXPECT_FLOAT_EQ(inside->viewNear.size(), inside->viewFar.size());
    // Without a radius the nearest and farthest points coincide.
    EXPECT_FLOAT_EQ(point->viewNear.GetSize(0), 10.0f);
    EXPECT_FLOAT_EQ(point->viewFar.GetSize(0), 10.0f);
    // Distance less radius, 10 - 1, and for the far value 10 + 1, although the lamp is behind the
    // camera.
    EXPECT_NEAR(lamp->viewNear.GetSize(0), 9.0f, 1e-5f);
    EXPECT_NEAR(lamp->viewFar.GetSize(0), 11.0f, 1e-5f);
}

TEST_F(ElementWalk, ChildListedUnderTwoParentsIsVisitedOnce)
{
    Element* root = Big("root");
    Element* a = Big("a", root);
    Element* b = Big("b", root);
    Element* c = Big("c", a);
    b->AddChild(c->selfTarget());  // a still lists c
    ASSERT_EQ(a->childs.size(), 1u);
    Focus(root);
    std::vector<std::string> ids = Walk();
    // A set drops repeats, so equal sizes mean that no id came twice.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_EQ(ids.size(), 4u);
    // Walked again next frame: still once each, and nothing more is logged.
    const std::size_t logged = logs.size();
    // The double listing is reported in the first walk; the second must stay silent, or the log
    // would grow with every frame.
    EXPECT_GE(logged, 1u);
    EXPECT_EQ(Walk().size(), 4u);
    EXPECT_EQ(logs.size(), logged);
}

TEST_F(ElementWalk, DayNumberHookRunsOnlyForNumbers)
{
    Element* e = Make("e");
    int calls = 0;
    // `calls` is captured by reference, so the hook may run only while this test body does.
    e->onUpdatePositionRotationAndRadius += {this, [&calls](Element& el, double) {
                                                 ++calls;
                                                 el.radius() = MDist(1, 3);
                                             }};
    e->UpdatePositionRotationAndRadius(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(calls, 0);
    // With a day that is not a number the limit also stays at 0, which means no limit.
    EXPECT_FLOAT_EQ(e->viewDistanceMax().size(), 0.0f);
    // The hook has to run before the limit is derived, since it sets the radius the limit comes
    // from: 577.35 x 1000 m is 5.7735 x 10^5 m.
    e->UpdatePositionRotationAndRadius(1.0);
    EXPECT_EQ(calls, 1);
    // About 577.35 radii, normalised.
    EXPECT_NEAR(e->viewDistanceMax().GetSize(5), 5.7735f, 1e-3f);
    EXPECT_EQ(e->viewDistanceMax().space(), 5);
}

TEST_F(ElementWalk, ViewTargetChildsMoveWithTheCamera)
{
    Element* root = Big("root");
    Focus(root);
    // Made without a parent, so the walk from root does not reach it; AttachAsViewChild has to add
    // it.
    Element* marker = Big("marker");
    marker->position().SetVector(0, 0, 2);
    Element* under = Big("under", marker);
    under->position().SetVector(1, 0, 0);
    Walk();
    marker->AttachAsViewChild(view->elements, view->lightSources, *view);
    ExpectNear(marker->viewPosition().vector(), Vector3(0, 0, 2));
    // A view position points from the element to the camera, so a child's is its parent's minus
    // its own offset: (0, 0, 2) - (1, 0, 0).
    ExpectNear(under->viewPosition().vector(), Vector3(-1, 0, 2));
    EXPECT_EQ(view->elements.back(), under);
}

TEST_F(ElementWalk, FinalizePlacesLayersAndActivatesSceneObjects)
{
    Element* root = Big("root");
    Element* child = Big("child", root);
    child->position().SetVector(0, 0, 3);
    child->radius() = MDist(2, 0);
    child->originalTransformRadius = 0.5f;
    // A plain object without an element, to show that the layer is passed on to everything below
    // the child.
    Plat::SceneObject* part = scene_.CreateObject("part", &child->sceneObject());
    Element* hidden = Make("hidden", root);
    hidden->enableElement = false;
    Focus(root);
    Walk();

    ViewGroup* group = scene_.CreateObject("group")->AddComponent<ViewGroup>();
    group->layer = 7;
    // One scene unit stands for 10^-1 m. The distance of 3 m becomes 30 units, and the radius of 2
    // m becomes 20 units, which divided by the original radius of 0.5 gives the scale 40.
    group->space = -1;
    child->viewGroup = group;
    child->FinalizeView();
    EXPECT_EQ(child->sceneObject().layer(), 7);
    EXPECT_EQ(part->layer(), 7);
    EXPECT_FLOAT_EQ(child->transformScale(), 40.0f);
    ExpectNear(child->transformPosition(), Vector3(0, 0, 30));
    ExpectNear(child->transform().position(), Vector3(0, 0, 30));

    root->FinalizeActiveStatusIncludingChilds();
    EXPECT_TRUE(child->sceneObject().activeSelf());
    EXPECT_FALSE(hidden->sceneObject().activeSelf());

    // Listed by hand, to show that detaching clears the group's list as well as the view's.
    group->elements.push_back(child);
    child->DetachFromView();
    EXPECT_TRUE(group->elements.empty());
    EXPECT_EQ(child->view.get(), nullptr);
    EXPECT_EQ(std::count(view->elements.begin(), view->elements.end(), child), 0);

    root->RemoveFromViewHierarchy();
    EXPECT_FALSE(root->sceneObject().activeSelf());
    // The child goes inactive with the root although it was already detached, so the tree is
    // followed here and not the view's list.
    EXPECT_FALSE(child->sceneObject().activeSelf());
}

TEST_F(ElementWalk, TreeOperationsReportMisuseAndKeepListsUnique)
{
    Element* p = Make("p");
    Element* q = Make("q");
    Element* c = Make("c");
    p->AddChild(c->selfTarget());
    // Adding the same child twice is accepted silently and leaves one entry.
    p->AddChild(c->selfTarget());
    EXPECT_EQ(p->childs.size(), 1u);
    q->AddChild(c->selfTarget());  // p is not told
    EXPECT_EQ(p->childs.size(), 1u);
    EXPECT_EQ(c->parentTarget(), q->selfTarget());
    // SetParent takes the child out of its current parent's list, which AddChild does not do.
    c->SetParent(p);  // leaves q
    EXPECT_TRUE(q->childs.empty());
    EXPECT_EQ(c->parentTarget(), p->selfTarget());

    Element* lone = Make("lone");
    lone->ClearParent();
    EXPECT_TRUE(lone->parentTarget().IsEmpty());
    EXPECT_TRUE(logs.empty());

    p->AddChild(Element::Target());
    // A group key is not an element either, so it is refused like the empty target.
    p->AddChild(Element::Target(dynamic_cast<ElementGroup*>(Make<ElementGroup>("g")), 1));
    Element::Target().AddChild(c->selfTarget());
    Element::Target().RemoveChild(c->selfTarget());
    // The cast picks the element overload. A null parent is reported and the old parent stays, so
    // ClearParent is the way to detach.
    c->SetParent(static_cast<Element*>(nullptr));
    EXPECT_EQ(logs, (std::vector<std::string>{"child must be an element", "child must be an element",
                                              "trying to add child to empty", "trying to remove child from empty",
                                              "trying to add child to empty"}));
    EXPECT_EQ(c->parentTarget(), p->selfTarget());

    Element* d = Make("d", c);
    Make("e", p);
    EXPECT_TRUE(d->GetDeepChilds().empty());
    std::vector<std::string> ids;
    for (Element* e : p->GetDeepChilds()) ids.push_back(e->id);
    // Depth first with each parent before its children: d, below c, comes ahead of c's sibling e.
    // The element itself is not included.
    EXPECT_EQ(ids, (std::vector<std::string>{"c", "d", "e"}));
}

TEST_F(ElementWalk, ChildListsStayUniqueWhenEntriesMoveOrTheListIsEditedDirectly)
{
    Element* p = Make("p");
    Element* q = Make("q");
    Element* a = Make("a");
    Element* b = Make("b");
    Element* c = Make("c");
    for (Element* e : {a, b, c}) e->SetParent(p);
    // Leaves a, c. Any remembered place of c in the list is now out of date, and the next two
    // calls must still recognise it as listed.
    b->ClearParent();  // c moves up one place
    c->SetParent(p);
    p->AddChild(c->selfTarget());
    a->SetParent(q);
    // a was taken out and is appended again, so the order becomes c, a.
    a->SetParent(p);
    const auto ids = [](const Element& e) {
        std::vector<std::string> out;
        for (const Plat::Ref<Element>& r : e.childs) out.push_back(r->id);
        return out;
    };
    EXPECT_EQ(ids(*p), (std::vector<std::string>{"c", "a"}));
    EXPECT_TRUE(q->childs.empty());
    // An entry taken out by a direct edit is added again.
    p->childs.pop_back();
    // a still names p as its parent, so SetParent has to look at the real list and not stop
    // because the parent is unchanged.
    a->SetParent(p);
    EXPECT_EQ(ids(*p), (std::vector<std::string>{"c", "a"}));
    c->ClearParent();
    a->ClearParent();
    EXPECT_TRUE(p->childs.empty());
    EXPECT_TRUE(logs.empty());
}

}  // namespace
}  // namespace Caelix::Tests
