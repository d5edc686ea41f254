/*
 * Checks the order in which components receive their lifecycle calls as objects are created,
 * switched, moved and destroyed, and what references read afterwards. Recorder components write
 * entries such as "A:Start" to a shared journal; a test acts on the scene, usually runs frames
 * with host.Step(), and compares what TakeJournal hands back. Taking the journal also empties it,
 * so tests drop setup entries with a bare TakeJournal() before the part they examine. Further
 * tests cover component storage, child and path lookup, and switches made from inside callbacks.
 */
#include "Recorder.h"

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "testing/TestHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

using CoreTest::Recorder;
using CoreTest::TakeJournal;
using Plat::Ref;
using Plat::SceneObject;
using testing::ElementsAre;

namespace {

struct Lifecycle : testing::Test {
    Plat::Testing::TestHost host;
    // The journal outlives a single test, so entries left by an earlier one are dropped here.
    void SetUp() override { TakeJournal(); }
    // On an active object this already journals Awake and OnEnable, because both run inside
    // AddComponent.
    SceneObject* Make(const char* name, SceneObject* parent = nullptr)
    {
        SceneObject* o = host.scene().CreateObject(name, parent);
        o->AddComponent<Recorder>();
        return o;
    }
};

// Awake and OnEnable come without any frame having run; Start waits for the first step and is not
// repeated in the second.
TEST_F(Lifecycle, AwakeAndEnableAtAddStartBeforeFirstUpdate)
{
    Make("A");
    EXPECT_THAT(TakeJournal(), ElementsAre("A:Awake", "A:OnEnable"));
    host.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("A:Start", "A:Update", "A:LateUpdate"));
    host.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("A:Update", "A:LateUpdate"));
}

TEST_F(Lifecycle, UpdatesRunInDepthFirstSceneOrder)
{
    SceneObject* a = Make("A");
    Make("A1", a);
    Make("A2", a);
    Make("B");
    SceneObject* a1 = a->Find("A1");
    // Made after A2 and B, yet expected right after A1: position in the tree decides the order,
    // not the time of creation.
    Make("A1x", a1);
    host.Step();
    // Drops the entries of the first frame, which hold the Start calls.
    TakeJournal();
    host.Step();
    EXPECT_THAT(TakeJournal(),
                ElementsAre("A:Update", "A1:Update", "A1x:Update", "A2:Update", "B:Update", "A:LateUpdate",
                            "A1:LateUpdate", "A1x:LateUpdate", "A2:LateUpdate", "B:LateUpdate"));
}

TEST_F(Lifecycle, ParentToggleDisablesAndEnablesActiveChildrenOnly)
{
    SceneObject* p = Make("P");
    Make("C", p);
    SceneObject* off = host.scene().CreateObject("Off", p);
    // Switched off before the recorder is added, so that recorder has not been awoken when the
    // parent is toggled below.
    off->SetActive(false);
    off->AddComponent<Recorder>();
    host.Step();
    TakeJournal();

    p->SetActive(false);
    EXPECT_THAT(TakeJournal(), ElementsAre("P:OnDisable", "C:OnDisable"));
    // The child's own switch stays on; only its effective state follows the parent.
    EXPECT_FALSE(p->Find("C")->activeInHierarchy());
    EXPECT_TRUE(p->Find("C")->activeSelf());
    host.Step();
    EXPECT_TRUE(TakeJournal().empty());

    p->SetActive(true);
    EXPECT_THAT(TakeJournal(), ElementsAre("P:OnEnable", "C:OnEnable"));
    // The child that is itself inactive was never awoken; switching it on awakes it.
    off->SetActive(true);
    EXPECT_THAT(TakeJournal(), ElementsAre("Off:Awake", "Off:OnEnable"));
    host.Step();
    // The start pass comes before the updates, so Off:Start leads although Off is last in the
    // scene. P and C started earlier and do not start again.
    EXPECT_THAT(TakeJournal(), ElementsAre("Off:Start", "P:Update", "C:Update", "Off:Update", "P:LateUpdate",
                                           "C:LateUpdate", "Off:LateUpdate"));
}

TEST_F(Lifecycle, ObjectUnderInactiveParentAwakesOnlyWhenActivated)
{
    SceneObject* p = host.scene().CreateObject("P");
    p->SetActive(false);
    // C is itself active, but its inactive parent holds back even Awake.
    Make("C", p);
    EXPECT_TRUE(TakeJournal().empty());
    host.Step();
    EXPECT_TRUE(TakeJournal().empty());
    p->SetActive(true);
    EXPECT_THAT(TakeJournal(), ElementsAre("C:Awake", "C:OnEnable"));
}

TEST_F(Lifecycle, DisabledBehaviourIsAwokenButNotStartedUntilEnabled)
{
    SceneObject* o = host.scene().CreateObject("A");
    auto* r = o->AddComponent<Recorder>();
    r->enabled(false);
    // The recorder was added enabled, so Awake and OnEnable had already run when it was switched
    // off.
    EXPECT_THAT(TakeJournal(), ElementsAre("A:Awake", "A:OnEnable", "A:OnDisable"));
    host.Step();
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_FALSE(r->isActiveAndEnabled());
    r->enabled(true);
    // OnEnable comes at once from the switch; Start waits for the next step.
    EXPECT_THAT(TakeJournal(), ElementsAre("A:OnEnable"));
    host.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("A:Start", "A:Update", "A:LateUpdate"));
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsBeforeTheLateStepOfThatFrame)
{
    SceneObject* a = Make("A");
    bool made = false;
    a->GetComponent<Recorder>()->onUpdate = [&](Recorder&) {
        // The callback runs in each frame; without this guard the second step would create another
        // N.
        if (made) return;
        made = true;
        SceneObject* n = Plat::SceneObject::Create("N");
        n->AddComponent<Recorder>();
    };
    TakeJournal();
    host.Step();
    // N starts in the frame that made it and joins its late step, but has no Update until the next
    // frame.
    EXPECT_THAT(TakeJournal(),
                ElementsAre("A:Start", "A:Update", "N:Awake", "N:OnEnable", "N:Start", "A:LateUpdate", "N:LateUpdate"));
    host.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("A:Update", "N:Update", "A:LateUpdate", "N:LateUpdate"));
}

// A component switched on inside a frame step (enabled, or its object
// activated, by an update) starts within that frame: its first late step is
// in the same frame, its first update in the next. One switched on in a late
// step waits for the next frame's start pass.
TEST_F(Lifecycle, ComponentSwitchedOnDuringAFrameStartsWithinIt)
{
    SceneObject* a = Make("A");
    SceneObject* b = Make("B");
    auto* rb = b->GetComponent<Recorder>();
    // B, like C and D below, was awoken by Make before being switched off, so switching it on
    // later journals OnEnable without Awake.
    rb->enabled(false);
    SceneObject* c = Make("C");
    c->SetActive(false);
    SceneObject* d = Make("D");
    d->SetActive(false);
    // Frame 0 only lets A start; the switches are made in frame 1.
    int frame = 0;
    a->GetComponent<Recorder>()->onUpdate = [&](Recorder&) {
        if (frame != 1) return;
        rb->enabled(true);
        c->SetActive(true);
    };
    a->GetComponent<Recorder>()->onLateUpdate = [&](Recorder&) {
        if (frame == 1) d->SetActive(true);
    };
    host.Step();
    TakeJournal();
    frame = 1;
    host.Step();
    // D is enabled in the late step, after the frame's last start pass, so it gets no LateUpdate
    // here and its Start opens the next frame.
    EXPECT_THAT(TakeJournal(), ElementsAre("A:Update", "B:OnEnable", "C:OnEnable", "B:Start", "C:Start", "A:LateUpdate",
                                           "D:OnEnable", "B:LateUpdate", "C:LateUpdate"));
    frame = 2;
    host.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("D:Start", "A:Update", "B:Update", "C:Update", "D:Update", "A:LateUpdate",
                                           "B:LateUpdate", "C:LateUpdate", "D:LateUpdate"));
}

// Suspends until the next frame, then activates the target. The coroutine holds only a copy of the
// pointer, so the object must still exist when it resumes.
Plat::Routine ActivateNextFrame(SceneObject* target)
{
    co_await Plat::NextFrame{};
    target->SetActive(true);
}

TEST_F(Lifecycle, ObjectActivatedByARoutineStartsBeforeTheLateStep)
{
    SceneObject* a = Make("A");
    SceneObject* n = Make("N");
    n->SetActive(false);
    auto* ra = a->GetComponent<Recorder>();
    // The routine begins in the first frame's Start and so resumes in the second frame, the one
    // whose journal is checked.
    ra->onStart = [&](Recorder& self) { self.StartRoutine(ActivateNextFrame(n)); };
    host.Step();
    TakeJournal();
    host.Step();
    // N is activated after the start pass at the head of the frame, so its Start comes after
    // A:Update and its first Update is left to the next frame.
    EXPECT_THAT(TakeJournal(), ElementsAre("A:Update", "N:OnEnable", "N:Start", "A:LateUpdate", "N:LateUpdate"));
}

TEST_F(Lifecycle, DeferredDestroyKeepsRefValidUntilEndOfFrame)
{
    SceneObject* a = Make("A");
    SceneObject* child = Make("Child", a);
    Ref<SceneObject> ra(a);
    // Refers to a component on the child, to show that destroying the parent clears references
    // further down the tree as well.
    Ref<Recorder> rc(child->GetComponent<Recorder>());
    host.Step();
    TakeJournal();
    a->GetComponent<Recorder>()->onUpdate = [](Recorder& self) { Plat::Object::Destroy(&self.sceneObject()); };
    host.Step();
    // Still updated within the frame, then torn down (children too) at its end.
    EXPECT_THAT(TakeJournal(), ElementsAre("A:Update", "Child:Update", "A:LateUpdate", "Child:LateUpdate",
                                           "A:OnDisable", "Child:OnDisable", "A:OnDestroy", "Child:OnDestroy"));
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rc);
    EXPECT_TRUE(ra == nullptr);
    // A reference whose target was destroyed reads as null but still counts as assigned, which
    // tells it apart from one that was never set.
    EXPECT_TRUE(ra.isAssigned());
    EXPECT_EQ(host.scene().rootCount(), 0u);
}

TEST_F(Lifecycle, RefIsValidDuringFrameOfDeferredDestroy)
{
    SceneObject* a = Make("A");
    Ref<SceneObject> ra(a);
    // Requested between frames, the destruction waits for the end of the next step; until then the
    // object exists and carries the request.
    Plat::Object::Destroy(a);
    EXPECT_TRUE(ra);
    EXPECT_TRUE(a->destroyRequested());
    host.Step();
    EXPECT_FALSE(ra);
}

TEST_F(Lifecycle, DestroyImmediateClearsRefsAtOnce)
{
    SceneObject* a = Make("A");
    Ref<Recorder> r(a->GetComponent<Recorder>());
    // The transform goes with its object, so a reference to it must clear too.
    Ref<Plat::Transform> t(&a->transform());
    TakeJournal();
    Plat::Object::DestroyImmediate(a);
    EXPECT_THAT(TakeJournal(), ElementsAre("A:OnDisable", "A:OnDestroy"));
    EXPECT_FALSE(r);
    EXPECT_FALSE(t);
    EXPECT_EQ(r, t);                          // both read as null
    Plat::Object::DestroyImmediate(r.get());  // null: ignored
}

// Reference blocks are reused once nothing refers to them: a reference to a
// destroyed object must keep reading null while many new objects are made
// and destroyed around it, and the new ones' references must read them.
TEST_F(Lifecycle, RefsToDestroyedObjectsStayNullWhileBlocksAreReused)
{
    // These 50 references are held through all the rounds and must not come to read an object made
    // later.
    std::vector<Ref<SceneObject>> dead;
    for (int i = 0; i < 50; ++i) {
        SceneObject* o = Make("Dead");
        dead.emplace_back(o);
        Plat::Object::DestroyImmediate(o);
    }
    for (int round = 0; round < 3; ++round) {
        std::vector<SceneObject*> made;
        std::vector<Ref<SceneObject>> live;
        for (int i = 0; i < 2000; ++i) {
            made.push_back(Make("Live"));
            live.emplace_back(made.back());
        }
        // Each new reference must read its own object, even where its block served another one
        // before.
        for (std::size_t i = 0; i < made.size(); ++i) ASSERT_EQ(live[i].get(), made[i]);
        for (const Ref<SceneObject>& r : dead) ASSERT_FALSE(r);
        // The raw pointers in made dangle after this loop; from here on the objects are looked at
        // only through live.
        for (SceneObject* o : made) Plat::Object::DestroyImmediate(o);
        for (const Ref<SceneObject>& r : live) ASSERT_FALSE(r);
    }
}

// Components of a small, a line-aligned and a large size: each keeps its
// alignment and its contents while others are made and destroyed around it,
// and the slots of destroyed ones are taken again.
template <std::size_t Bytes, std::size_t Align>
struct alignas(Align) Payload : Plat::Component {
    // Has no initializer, so Fill must run before Holds can mean anything.
    unsigned char bytes[Bytes];
    void Fill(unsigned char v) { std::fill(std::begin(bytes), std::end(bytes), v); }
    bool Holds(unsigned char v) const
    {
        return std::all_of(std::begin(bytes), std::end(bytes), [v](unsigned char b) { return b == v; });
    }
};

TEST_F(Lifecycle, ComponentsOfAnySizeKeepAlignmentAndContents)
{
    using Small = Payload<8, 8>;
    using Lined = Payload<200, 64>;
    using Large = Payload<9000, 16>;
    for (int round = 0; round < 3; ++round) {
        std::vector<SceneObject*> objects;
        std::vector<Small*> small;
        std::vector<Lined*> lined;
        std::vector<Large*> large;
        for (int i = 0; i < 300; ++i) {
            SceneObject* o = host.scene().CreateObject("P", nullptr);
            objects.push_back(o);
            small.push_back(o->AddComponent<Small>());
            lined.push_back(o->AddComponent<Lined>());
            // Every tenth object gets a large component, so the one of object i is large[i / 10];
            // object 120 has large[12].
            if (i % 10 == 0) large.push_back(o->AddComponent<Large>());
            // Wraps at 256, so object 299 is filled with 43. The three components of one object
            // get v, v + 1 and v + 2, so a write that strays into a neighbour shows.
            const auto v = static_cast<unsigned char>(i);
            small.back()->Fill(v);
            lined.back()->Fill(static_cast<unsigned char>(v + 1));
            if (i % 10 == 0) large.back()->Fill(static_cast<unsigned char>(v + 2));
        }
        // Every other object goes; the rest must be untouched by the new ones.
        for (std::size_t i = 1; i < objects.size(); i += 2) Plat::Object::DestroyImmediate(objects[i]);
        // As many new objects as were just destroyed, so freed slots can be taken again, with a
        // fill value that would show in a survivor it overwrote.
        for (int i = 0; i < 150; ++i) {
            SceneObject* o = host.scene().CreateObject("Q", nullptr);
            o->AddComponent<Small>()->Fill(0xEE);
            o->AddComponent<Lined>()->Fill(0xEE);
        }
        // Visits the surviving even indices. Multiples of ten are even, so each large component is
        // still there to be checked.
        for (std::size_t i = 0; i < objects.size(); i += 2) {
            const auto v = static_cast<unsigned char>(i);
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(lined[i]) % 64, 0u);
            ASSERT_TRUE(small[i]->Holds(v)) << i;
            ASSERT_TRUE(lined[i]->Holds(static_cast<unsigned char>(v + 1))) << i;
            if (i % 10 == 0) {
                ASSERT_TRUE(large[i / 10]->Holds(static_cast<unsigned char>(v + 2))) << i;
            }
        }
        // Empties the scene, so that the next round allocates after everything from this one was
        // released.
        host.scene().DestroyAll(false);
    }
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject)
{
    SceneObject* a = Make("A");
    auto* second = a->AddComponent<Recorder>();
    // Both recorders sit on the same object; the label gives the second its own name in the
    // journal.
    second->label = "second";
    TakeJournal();
    Plat::Object::DestroyImmediate(second);
    EXPECT_THAT(TakeJournal(), ElementsAre("second:OnDisable", "second:OnDestroy"));
    EXPECT_EQ(a->componentCount(), 2u);  // Transform + first recorder
    EXPECT_NE(a->GetComponent<Recorder>(), nullptr);
}

// Components that never had Awake are torn down without a call: neither OnDisable nor OnDestroy is
// journaled.
TEST_F(Lifecycle, NeverAwokenComponentGetsNoOnDestroy)
{
    SceneObject* p = host.scene().CreateObject("P");
    p->SetActive(false);
    Make("C", p);
    Plat::Object::DestroyImmediate(p);
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(Lifecycle, DestroyImmediateOfSelfInsideUpdateIsSafe)
{
    SceneObject* a = Make("A");
    Make("B");
    host.Step();
    TakeJournal();
    // The object goes while its own Update is on the stack, so the callback does nothing with self
    // afterwards.
    a->GetComponent<Recorder>()->onUpdate = [](Recorder& self) { Plat::Object::DestroyImmediate(&self.sceneObject()); };
    host.Step();
    // A gets no LateUpdate, and the walk goes on to B although the entry it was visiting has
    // disappeared.
    EXPECT_THAT(TakeJournal(), ElementsAre("A:Update", "A:OnDisable", "A:OnDestroy", "B:Update", "B:LateUpdate"));
}

TEST_F(Lifecycle, OnDestroyMayDestroyOtherObjects)
{
    SceneObject* a = Make("A");
    SceneObject* b = Make("B");
    Ref<SceneObject> rb(b);
    // Captures a reference rather than a pointer, so had B gone first, get() would give null,
    // which DestroyImmediate ignores.
    a->GetComponent<Recorder>()->onDestroy = [rb](Recorder&) { Plat::Object::DestroyImmediate(rb.get()); };
    Plat::Object::DestroyImmediate(a);
    EXPECT_FALSE(rb);
    EXPECT_EQ(host.scene().rootCount(), 0u);
}

TEST_F(Lifecycle, DestroyAllTearsRootsDownOneAfterAnotherInSceneOrder)
{
    SceneObject* a = Make("A");
    Make("A1", a);
    Make("B");
    // Marked to be kept: DestroyAll(true) passes over such roots, while DestroyAll(false) takes
    // them too.
    Make("C")->DontDestroyOnLoad();
    Make("D");
    // While A goes, the roots after it are still in the scene, in order.
    std::vector<std::string> seen;
    a->GetComponent<Recorder>()->onDestroy = [&](Recorder&) {
        for (std::size_t i = 0; i < host.scene().rootCount(); ++i) seen.push_back(host.scene().GetRoot(i)->name);
        if (host.scene().Find("D") == nullptr) seen.push_back("D missing");
    };
    TakeJournal();
    host.scene().DestroyAll(true);
    // Within one root, all OnDisable calls come before the first OnDestroy; the next root is not
    // touched until that one is finished.
    EXPECT_THAT(TakeJournal(), ElementsAre("A:OnDisable", "A1:OnDisable", "A:OnDestroy", "A1:OnDestroy", "B:OnDisable",
                                           "B:OnDestroy", "D:OnDisable", "D:OnDestroy"));
    // A is already out of the root list when its OnDestroy runs.
    EXPECT_THAT(seen, ElementsAre("B", "C", "D"));
    ASSERT_EQ(host.scene().rootCount(), 1u);
    EXPECT_EQ(host.scene().GetRoot(0)->name, "C");
}

TEST_F(Lifecycle, DestroyAllOfManyRootsLeavesNothingAndKeepsTheirOrder)
{
    constexpr int kRoots = 50000;
    std::vector<Ref<SceneObject>> made;
    for (int i = 0; i < kRoots; ++i) {
        SceneObject* o = host.scene().CreateObject("R", nullptr);
        // The label is the creation index, so the journal shows the order in which the roots were
        // torn down.
        o->AddComponent<Recorder>()->label = std::to_string(i);
        if (i % 1000 == 0) o->DontDestroyOnLoad();
        made.emplace_back(o);
    }
    TakeJournal();
    host.scene().DestroyAll(true);
    std::vector<std::string> journal = TakeJournal();
    // Every thousandth root is kept, 50 in all, so 49950 are destroyed with two entries each:
    // 99900.
    ASSERT_EQ(journal.size(), 2u * (kRoots - kRoots / 1000));
    std::size_t at = 0;
    for (int i = 0; i < kRoots; ++i) {
        if (i % 1000 == 0) continue;
        // Each root's two entries must stand together and in creation order; kept roots are
        // skipped without moving the position.
        ASSERT_EQ(journal[at++], std::to_string(i) + ":OnDisable");
        ASSERT_EQ(journal[at++], std::to_string(i) + ":OnDestroy");
    }
    ASSERT_EQ(host.scene().rootCount(), static_cast<std::size_t>(kRoots / 1000));
    for (int i = 0; i < kRoots; ++i)
        ASSERT_EQ(static_cast<bool>(made[static_cast<std::size_t>(i)]), i % 1000 == 0) << i;

    host.scene().DestroyAll(false);
    EXPECT_EQ(host.scene().rootCount(), 0u);
    EXPECT_EQ(host.scene().objectCount(), 0u);
    // The 50 roots kept the first time now go as well, with two entries each.
    EXPECT_EQ(TakeJournal().size(), 2u * (kRoots / 1000));
}

TEST_F(Lifecycle, PauseAndFocusReachActiveComponents)
{
    Make("A");
    SceneObject* b = Make("B");
    b->SetActive(false);
    TakeJournal();
    host.scene().SendApplicationPause(true);
    host.scene().SendApplicationPause(false);
    // The flag decides the entry, true for Pause and false for Resume; B is inactive and hears
    // neither.
    EXPECT_THAT(TakeJournal(), ElementsAre("A:Pause", "A:Resume"));
}

TEST_F(Lifecycle, GetComponentsInChildrenFollowsSceneOrder)
{
    SceneObject* root = Make("R");
    SceneObject* a = Make("A", root);
    Make("A1", a);
    SceneObject* b = Make("B", root);
    b->SetActive(false);
    Make("B1", b);
    Make("C", root);

    auto names = [](const std::vector<Recorder*>& v) {
        std::vector<std::string> n;
        for (auto* r : v) n.push_back(r->name());
        return n;
    };
    std::vector<Recorder*> active, all;
    // The first argument says whether inactive objects count. With false, B is left out together
    // with B1, which is active itself but lies below B.
    root->GetComponentsInChildren<Recorder>(false, active);
    root->GetComponentsInChildren<Recorder>(true, all);
    EXPECT_THAT(names(active), ElementsAre("R", "A", "A1", "C"));
    EXPECT_THAT(names(all), ElementsAre("R", "A", "A1", "B", "B1", "C"));
    // The search begins at the object it is called on, so an inactive B rules out its whole
    // subtree.
    EXPECT_EQ(b->GetComponentInChildren<Recorder>(false), nullptr);
    EXPECT_EQ(b->GetComponentInChildren<Recorder>(true)->name(), "B");
    // The upward search also begins at the object itself, so A1 finds its own recorder before A's.
    EXPECT_EQ(a->Find("A1")->GetComponentInParent<Recorder>()->name(), "A1");
    EXPECT_EQ(a->Find("A1")->GetComponentInParent<Plat::Transform>(), &a->Find("A1")->transform());
}

TEST_F(Lifecycle, SiblingMovesChangeUpdateOrder)
{
    SceneObject* p = host.scene().CreateObject("P");
    Make("A", p);
    Make("B", p);
    SceneObject* c = Make("C", p);
    host.Step();
    TakeJournal();
    // The two moves turn A, B, C into C, B, A.
    c->SetAsFirstSibling();
    p->Find("A")->SetAsLastSibling();
    EXPECT_EQ(c->GetSiblingIndex(), 0);
    host.Step();
    EXPECT_THAT(TakeJournal(),
                ElementsAre("C:Update", "B:Update", "A:Update", "C:LateUpdate", "B:LateUpdate", "A:LateUpdate"));
    p->Find("A")->SetSiblingIndex(99);  // clamps: stays last
    EXPECT_EQ(p->Find("A")->GetSiblingIndex(), 2);
    // From C, B, A this gives C, A, B: the index is the place A has after the move.
    p->Find("A")->SetSiblingIndex(1);
    EXPECT_EQ(p->GetChild(1)->name, "A");
}

// The sibling search runs from both ends; every place of lists of odd and
// even length is found, for children and for roots, and taking an object out
// from the middle, the front or the back leaves the others in order.
TEST_F(Lifecycle, EverySiblingIsFoundAndTakenOutInPlace)
{
    for (int n : {1, 2, 3, 4, 7, 8}) {
        SceneObject* p = host.scene().CreateObject("P" + std::to_string(n));
        std::vector<SceneObject*> kids;
        for (int i = 0; i < n; ++i) kids.push_back(host.scene().CreateObject("K" + std::to_string(i), p));
        for (int i = 0; i < n; ++i) EXPECT_EQ(kids[static_cast<std::size_t>(i)]->GetSiblingIndex(), i) << n;
        // P is the newest root and therefore the last one.
        EXPECT_EQ(p->GetSiblingIndex(), static_cast<int>(host.scene().rootCount()) - 1);
        const std::size_t middle = static_cast<std::size_t>(n / 2);
        for (std::size_t take : {middle, std::size_t{0}, kids.size() - 1}) {
            if (take >= kids.size()) continue;
            SceneObject* gone = kids[take];
            // The vector mirrors the expected child list, so it loses the same entry as the scene.
            kids.erase(kids.begin() + static_cast<std::ptrdiff_t>(take));
            gone->SetParent(nullptr);
            ASSERT_EQ(p->childCount(), kids.size());
            for (std::size_t i = 0; i < kids.size(); ++i) EXPECT_EQ(p->GetChild(i), kids[i]) << n;
            // An object taken out of its parent joins the roots at the end.
            EXPECT_EQ(gone->GetSiblingIndex(), static_cast<int>(host.scene().rootCount()) - 1);
        }
    }
}

TEST_F(Lifecycle, FindByPathFromObjectAndScene)
{
    // Creates the chain of objects and returns the last one, Camera.
    SceneObject* a = host.CreatePath("Engine/View/Camera");
    EXPECT_EQ(host.scene().Find("Engine/View/Camera"), a);
    // A path given to an object starts at its children and leaves out the object's own name.
    EXPECT_EQ(host.scene().Find("Engine")->Find("View/Camera"), a);
    EXPECT_EQ(host.scene().Find("Engine/Nope"), nullptr);
    EXPECT_EQ(host.scene().Find(""), nullptr);
    EXPECT_EQ(a->GetPath(), "Engine/View/Camera");
}

TEST_F(Lifecycle, SetParentRefusesCycles)
{
    SceneObject* a = host.CreatePath("A/B");
    SceneObject* root = host.scene().Find("A");
    // A is above B, so this would close a loop. The call is refused without an error and both
    // parent links stay as they were.
    root->SetParent(a);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(a->parent(), root);
}

TEST_F(Lifecycle, ReparentingUnderInactiveParentDisables)
{
    SceneObject* off = host.scene().CreateObject("Off");
    off->SetActive(false);
    SceneObject* a = Make("A");
    TakeJournal();
    a->SetParent(off);
    // A's own switch is untouched; moving it under an inactive parent is enough to disable it, and
    // moving it out enables it again without a second Awake.
    EXPECT_THAT(TakeJournal(), ElementsAre("A:OnDisable"));
    a->SetParent(nullptr);
    EXPECT_THAT(TakeJournal(), ElementsAre("A:OnEnable"));
}

}  // namespace

// A switch inside OnEnable/OnDisable nests a second propagation while the
// first is still delivering; each must finish with its own lists.
class Switcher : public Plat::Behaviour {
public:
    // Object to switch from inside OnEnable, and the state to give it; null means no switch. The
    // pair for OnDisable works the same way.
    SceneObject* onEnableSwitch = nullptr;
    bool onEnableValue = false;
    SceneObject* onDisableSwitch = nullptr;
    bool onDisableValue = false;

protected:
    void OnEnable() override
    {
        // Journaled before the switch, so the entries of the nested switch follow this one.
        CoreTest::Journal().push_back(name() + ":OnEnable");
        if (onEnableSwitch) onEnableSwitch->SetActive(onEnableValue);
    }
    void OnDisable() override
    {
        CoreTest::Journal().push_back(name() + ":OnDisable");
        if (onDisableSwitch) onDisableSwitch->SetActive(onDisableValue);
    }
};

TEST_F(Lifecycle, SwitchesMadeWhileSwitchingNestAndFinish)
{
    SceneObject* p = host.scene().CreateObject("P");
    SceneObject* c1 = Make("C1", p);
    SceneObject* c2 = Make("C2", p);
    SceneObject* other = Make("Other");
    SceneObject* third = Make("Third");
    third->SetActive(false);
    // Its first OnEnable runs inside AddComponent, while both targets are still null, so nothing
    // is switched during setup.
    Switcher* s = p->AddComponent<Switcher>();
    s->onDisableSwitch = other;
    s->onDisableValue = false;
    s->onEnableSwitch = third;
    s->onEnableValue = true;
    host.Step();
    TakeJournal();

    p->SetActive(false);
    // Other's OnDisable is delivered in the middle of P's own propagation, which then carries on
    // with C1 and C2.
    EXPECT_THAT(TakeJournal(), ElementsAre("P:OnDisable", "Other:OnDisable", "C1:OnDisable", "C2:OnDisable"));
    EXPECT_FALSE(other->activeInHierarchy());
    EXPECT_FALSE(c1->activeInHierarchy());
    EXPECT_FALSE(c2->activeInHierarchy());

    p->SetActive(true);
    // Third comes on from within P's OnEnable. Other stays off, as nothing here switches it back.
    EXPECT_THAT(TakeJournal(), ElementsAre("P:OnEnable", "Third:OnEnable", "C1:OnEnable", "C2:OnEnable"));
    EXPECT_TRUE(third->activeInHierarchy());
    EXPECT_TRUE(c2->activeInHierarchy());

    // Many switches back and forth leave every flag right.
    for (int i = 0; i < 50; ++i) p->SetActive(i % 2 == 0);
    // The last pass has i = 49, which is odd, so P ends switched off.
    EXPECT_FALSE(p->activeInHierarchy());
    EXPECT_FALSE(c1->activeInHierarchy());
    EXPECT_FALSE(other->activeInHierarchy());
}
