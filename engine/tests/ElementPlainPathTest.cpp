// Elements of exactly the base type take the walk and finalize steps without
// the virtual dispatch; a derived type that only adds counting must come out
// of a frame exactly like its plain twin, and every step a derived type
// overrides must still be called, leaves included.

#include "engine/tests/ViewTestKit.h"

#include "platform/core/Transform.h"
#include "testing/BitCompare.h"

#include <functional>
#include <utility>

namespace Caelix::Tests {
namespace {

class CountingElement : public Element {
public:
    int before = 0;
    int nearFar = 0;
    int finalizeView = 0;
    int active = 0;
    int lights = 0;

    void BeforeAttachToViewIncludingChilds(View& v) override
    {
        ++before;
        Element::BeforeAttachToViewIncludingChilds(v);
    }
    bool UpdateViewNearFar(View& v) override
    {
        ++nearFar;
        return Element::UpdateViewNearFar(v);
    }
    void FinalizeView() override
    {
        ++finalizeView;
        Element::FinalizeView();
    }
    void FinalizeActiveStatusIncludingChilds() override
    {
        ++active;
        Element::FinalizeActiveStatusIncludingChilds();
    }
    void FinalizeLightsIncludingChilds() override
    {
        ++lights;
        Element::FinalizeLightsIncludingChilds();
    }
};

using Plat::Testing::SameBits;

// What the walk leaves in a plain element and its derived twin.
void ExpectPlacedAlike(const Element& plain, const Element& derived)
{
    EXPECT_EQ(plain.view.get(), derived.view.get());
    EXPECT_EQ(plain.frame_AttachToView, derived.frame_AttachToView);
    EXPECT_TRUE(SameBits(plain.viewPosition().vector(), derived.viewPosition().vector()));
    EXPECT_EQ(plain.viewPosition().space(), derived.viewPosition().space());
    EXPECT_TRUE(SameBits(plain.viewRotation(), derived.viewRotation()));
    EXPECT_TRUE(SameBits(plain.viewPlane.normal, derived.viewPlane.normal));
    EXPECT_TRUE(SameBits(plain.viewPlane.distance, derived.viewPlane.distance));
    EXPECT_EQ(plain.viewPlaneSpace, derived.viewPlaneSpace);
    EXPECT_TRUE(SameBits(plain.viewNear.size(), derived.viewNear.size()));
    EXPECT_EQ(plain.viewNear.space(), derived.viewNear.space());
    EXPECT_TRUE(SameBits(plain.viewFar.size(), derived.viewFar.size()));
    EXPECT_EQ(plain.viewFar.space(), derived.viewFar.space());
    EXPECT_EQ(plain.sceneObject().activeSelf(), derived.sceneObject().activeSelf());
}

TEST_F(ViewTest, PlainAndDerivedTwinsComeOutOfAFrameAlike)
{
    struct Place {
        float distance;
        int space;
        float radius;
    };
    // Near, inside its own sphere, far in another exponent, out of range and
    // off-screen to the side.
    const Place places[] = {{5.0f, 0, 0.5f}, {0.2f, 0, 3.0f}, {4.0f, 9, 0.3f}, {7.0f, 12, 1e-9f}, {3.0f, 2, 0.01f}};
    std::vector<std::pair<Element*, CountingElement*>> twins;
    int k = 0;
    for (const Place& p : places) {
        Element* plain = Make<Element>("plain" + std::to_string(k), root, p.distance, p.space, p.radius);
        CountingElement* derived =
            Make<CountingElement>("derived" + std::to_string(k), root, p.distance, p.space, p.radius);
        if (k == 4) {
            plain->position().SetVector(50.0f, 0.0f, 3.0f);
            plain->position().space(2);
            derived->position().SetVector(50.0f, 0.0f, 3.0f);
            derived->position().space(2);
        }
        plain->UpdateViewDistanceMax();
        derived->UpdateViewDistanceMax();
        twins.emplace_back(plain, derived);
        ++k;
    }
    Init();
    Frame();
    Frame();
    for (const auto& [plain, derived] : twins) {
        SCOPED_TRACE(plain->id);
        ExpectPlacedAlike(*plain, *derived);
        const bool drawn = plain->view.get() != nullptr;
        if (drawn) {
            ASSERT_NE(plain->viewGroup.get(), nullptr);
            ASSERT_NE(derived->viewGroup.get(), nullptr);
            EXPECT_EQ(plain->viewGroup->space, derived->viewGroup->space);
            EXPECT_EQ(plain->sceneObject().layer(), derived->sceneObject().layer());
            EXPECT_TRUE(SameBits(plain->transform().position(), derived->transform().position()));
            EXPECT_TRUE(SameBits(plain->transform().localScale(), derived->transform().localScale()));
        }
        // Every overridden step ran in both frames, leaf or not.
        EXPECT_EQ(derived->before, 2);
        EXPECT_EQ(derived->active, 2);
        EXPECT_EQ(derived->lights, 2);
        EXPECT_EQ(derived->finalizeView, drawn ? 2 : 0);
    }
    // The near one is drawn, the far tiny one is out of range; the plain
    // elements were judged, not skipped.
    EXPECT_NE(twins[0].first->view.get(), nullptr);
    EXPECT_EQ(twins[3].first->view.get(), nullptr);
    EXPECT_FALSE(twins[3].first->sceneObject().activeSelf());
    EXPECT_GT(twins[0].second->nearFar, 0);
}

// The placement a child gets from its parent, worked out with the plain
// quaternion operations: the walk keeps turn matrices and plane normals for
// the rotations it meets, which must give the same bits.
void ExpectPlacedAsReference(const Element& e, const Element& parent, const Plat::Quaternion& addRotation)
{
    const Plat::Quaternion& turn = e.includeParentRotation ? parent.viewRotation() : addRotation;
    MSpace position;
    position.CopyFrom(parent.viewPosition());
    position.SubVectorRotated(e.position(), turn);
    EXPECT_TRUE(SameBits(position.vector(), e.viewPosition().vector()));
    EXPECT_EQ(position.space(), e.viewPosition().space());
    // Equal values; a product with the identity may differ in a zero's sign.
    const Plat::Quaternion rotation = turn * e.rotation();
    EXPECT_EQ(rotation.x, e.viewRotation().x);
    EXPECT_EQ(rotation.y, e.viewRotation().y);
    EXPECT_EQ(rotation.z, e.viewRotation().z);
    EXPECT_EQ(rotation.w, e.viewRotation().w);
    Plat::Plane plane;
    plane.SetNormalAndPosition(Element::PlaneUp(e.viewRotation()), -e.viewPosition().vector());
    EXPECT_TRUE(SameBits(plane.normal, e.viewPlane.normal));
    EXPECT_TRUE(SameBits(plane.distance, e.viewPlane.distance));
    EXPECT_EQ(e.viewPlaneSpace, e.viewPosition().space());
}

// Under a turned parent, turning with it or not, turned themselves or not,
// with and without a radius and with the camera turned too, plain leaves
// must come out like their derived twins and like the plain reference.
TEST_F(ViewTest, PlainLeavesUnderATurnedParentComeOutLikeTheirDerivedTwins)
{
    view->target().rotation = Plat::Quaternion::Euler(5.0f, -12.0f, 3.0f);
    Element* turned = Make<Element>("turned", root, 6.0f, 0, 0.5f);
    turned->SetRotation(Plat::Quaternion::Euler(20.0f, 35.0f, 10.0f));
    struct Leaf {
        bool withParent;
        bool ownTurn;
        float radius;
        int space;
    };
    const Leaf leaves[] = {{false, false, 0.2f, 0}, {true, false, 0.2f, 0}, {false, true, 0.2f, 0},
                           {true, true, 0.2f, 0},   {true, false, 0.0f, 0}, {false, false, 0.4f, -1}};
    std::vector<std::pair<Element*, CountingElement*>> twins;
    int k = 0;
    for (const Leaf& leaf : leaves) {
        Element* plain = Make<Element>("leaf" + std::to_string(k), turned, 0.0f, leaf.space, leaf.radius);
        CountingElement* derived =
            Make<CountingElement>("twin" + std::to_string(k), turned, 0.0f, leaf.space, leaf.radius);
        for (Element* e : {static_cast<Element*>(plain), static_cast<Element*>(derived)}) {
            e->position().SetVector(0.5f + 0.1f * static_cast<float>(k), 0.3f, -0.4f);
            e->includeParentRotation = leaf.withParent;
            if (leaf.ownTurn) e->SetRotation(Plat::Quaternion::Euler(0.0f, 50.0f, 15.0f));
        }
        twins.emplace_back(plain, derived);
        ++k;
    }
    Init();
    Frame();
    Frame();
    // The focus takes the camera's turn; its children pass it on unchanged.
    Plat::Quaternion addRotation = Plat::Quaternion::Inverse(view->target().rotation);
    if (view->target().includeFocusRotation) addRotation = addRotation * Plat::Quaternion::Inverse(root->rotation());
    for (const auto& [plain, derived] : twins) {
        SCOPED_TRACE(plain->id);
        ExpectPlacedAlike(*plain, *derived);
        ExpectPlacedAsReference(*plain, *turned, addRotation);
        ExpectPlacedAsReference(*derived, *turned, addRotation);
    }
    ExpectPlacedAsReference(*turned, *root, addRotation);
    // The turns differ, so the cases are not all one.
    EXPECT_FALSE(SameBits(twins[0].first->viewRotation(), twins[1].first->viewRotation()));
    EXPECT_FALSE(SameBits(twins[0].first->viewRotation(), twins[2].first->viewRotation()));
    EXPECT_NE(twins[0].first->view.get(), nullptr);
}

// Switching a leaf's scene object off runs its components' handlers; one
// that adds children to the leaf's parent (moving the parent's list) must
// not leave the active-state pass reading the old list, and every child,
// old and new, ends in the state its view gives it.
class AddSiblingsOnDisable : public Plat::Behaviour {
public:
    std::function<void()> onDisable;
    void OnDisable() override
    {
        if (onDisable) std::exchange(onDisable, nullptr)();
    }
};

TEST_F(ViewTest, ActiveStatePassFollowsAChildListChangedBySwitchingALeafOff)
{
    Element* parent = Make<Element>("parent", root, 3.0f, 0, 0.5f);
    std::vector<Element*> leaves;
    for (int k = 0; k < 4; ++k) leaves.push_back(Make<Element>("leaf" + std::to_string(k), parent, 0.1f, 0, 0.05f));
    Init();
    Frame();
    for (Element* e : leaves) ASSERT_TRUE(e->sceneObject().activeSelf());

    // The second leaf leaves the view: behind the camera from the next frame on.
    Element* leaving = leaves[1];
    leaving->position().SetVector(0.0f, 0.0f, -50.0f);
    auto* hook = leaving->sceneObject().AddComponent<AddSiblingsOnDisable>();
    std::vector<Element*> added;
    hook->onDisable = [&] {
        for (int k = 0; k < 64; ++k) added.push_back(Make<Element>("late" + std::to_string(k), parent, 0.1f, 0, 0.05f));
    };
    Frame();
    EXPECT_EQ(added.size(), 64u);
    EXPECT_FALSE(leaving->sceneObject().activeSelf());
    for (Element* e : {leaves[0], leaves[2], leaves[3]}) EXPECT_TRUE(e->sceneObject().activeSelf()) << e->id;
    // The late ones were not placed this frame: off, as their view says.
    for (Element* e : added) EXPECT_EQ(e->sceneObject().activeSelf(), e->view.get() != nullptr) << e->id;
    Frame();
    for (Element* e : added) EXPECT_TRUE(e->sceneObject().activeSelf()) << e->id;
}

// A derived leaf under plain parents still gets its tree steps.
TEST_F(ViewTest, DerivedLeafUnderPlainParentsGetsEveryTreeStep)
{
    Element* middle = Make<Element>("middle", root, 5.0f, 0, 1.0f);
    CountingElement* leaf = Make<CountingElement>("leaf", middle, 0.5f, 0, 0.1f);
    Init();
    Frame();
    EXPECT_EQ(leaf->before, 1);
    EXPECT_EQ(leaf->active, 1);
    EXPECT_EQ(leaf->lights, 1);
    EXPECT_EQ(leaf->nearFar, 1);
}

// A derived element that, once, appends a derived sibling to its parent
// from its before-attach step.
class AddingElement : public CountingElement {
public:
    std::function<void()> onBefore;
    void BeforeAttachToViewIncludingChilds(View& v) override
    {
        if (onBefore) std::exchange(onBefore, nullptr)();
        CountingElement::BeforeAttachToViewIncludingChilds(v);
    }
};

// The before-attach and lights passes skip plain leaves from the second
// frame on; any change to a child list must bring back the steps that the
// full loop would take, in the same frame.
TEST_F(ViewTest, TreePassesFollowChildListChangesBetweenAndDuringFrames)
{
    Element* parent = Make<Element>("parent", root, 3.0f, 0, 0.5f);
    std::vector<Element*> leaves;
    for (int k = 0; k < 6; ++k) leaves.push_back(Make<Element>("leaf" + std::to_string(k), parent, 0.1f, 0, 0.05f));
    CountingElement* first = Make<CountingElement>("first", parent, 0.1f, 0, 0.05f);
    Init();
    Frame();
    Frame();
    EXPECT_EQ(first->before, 2);
    EXPECT_EQ(first->lights, 2);

    // A leaf becomes a parent of a derived element.
    CountingElement* grandchild = Make<CountingElement>("grandchild", leaves[2], 0.01f, 0, 0.005f);
    Frame();
    EXPECT_EQ(grandchild->before, 1);
    EXPECT_EQ(grandchild->lights, 1);
    Frame();
    EXPECT_EQ(grandchild->before, 2);
    EXPECT_EQ(first->before, 4);

    // A slot of the list is replaced in place.
    CountingElement* replaced = Make<CountingElement>("replaced", nullptr, 3.0f, 0, 0.05f);
    parent->childs.Set(0, replaced);
    Frame();
    EXPECT_EQ(replaced->before, 1);
    EXPECT_EQ(replaced->lights, 1);

    // A step appends a sibling: the same pass goes on to it, as the full
    // loop reads the list again; the next frames step into both.
    AddingElement* adder = Make<AddingElement>("adder", parent, 0.1f, 0, 0.05f);
    Frame();
    Frame();
    CountingElement* late = nullptr;
    adder->onBefore = [&] { late = Make<CountingElement>("late", parent, 0.1f, 0, 0.05f); };
    Frame();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->before, 1);
    EXPECT_EQ(late->lights, 1);
    Frame();
    EXPECT_EQ(late->before, 2);
    EXPECT_EQ(adder->before, 4);
    EXPECT_EQ(first->before, 9);

    // A destroyed derived child is skipped without a change to the list.
    Plat::Object::DestroyImmediate(&late->sceneObject());
    Frame();
    EXPECT_EQ(adder->before, 5);
    EXPECT_EQ(grandchild->lights, 8);
}

// Two elements that list each other as children: each pass recurses down to
// the depth limit, and every pass steps into the same children as the first.
TEST_F(ViewTest, TreePassesThroughACycleOfChildListsRepeatAlike)
{
    Element* a = Make<Element>("a", root, 3.0f, 0, 0.5f);
    Element* b = Make<Element>("b", a, 0.1f, 0, 0.05f);
    for (int k = 0; k < 3; ++k) Make<Element>("leafA" + std::to_string(k), a, 0.1f, 0, 0.05f);
    CountingElement* counted = Make<CountingElement>("counted", b, 0.01f, 0, 0.005f);
    for (int k = 0; k < 3; ++k) Make<Element>("leafB" + std::to_string(k), b, 0.01f, 0, 0.005f);
    CountingElement* after = Make<CountingElement>("after", a, 0.1f, 0, 0.05f);
    b->childs.push_back(a);
    Init();
    std::vector<std::pair<int, int>> perPass;
    for (int pass = 0; pass < 3; ++pass) {
        const std::pair<int, int> before{counted->before, after->before};
        a->BeforeAttachToViewIncludingChilds(*view);
        perPass.emplace_back(counted->before - before.first, after->before - before.second);
    }
    EXPECT_GT(perPass[0].first, 1);
    EXPECT_GT(perPass[0].second, 1);
    EXPECT_EQ(perPass[1], perPass[0]);
    EXPECT_EQ(perPass[2], perPass[0]);
    b->childs.pop_back();
}

}  // namespace
}  // namespace Caelix::Tests
