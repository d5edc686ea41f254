// The scene's frame lists: only the components whose type defines Update or
// LateUpdate are visited in those steps, and the start pass looks only at the
// components that have not started; the order of the calls and the effect of
// switches, additions and removals in the middle of a frame stay as they were
// when every component was visited.

#include "Recorder.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "testing/TestHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using CoreTest::Journal;
using CoreTest::Recorder;
using CoreTest::TakeJournal;
using Plat::SceneObject;
using Plat::Detail::FrameCalls;
using testing::ElementsAre;

namespace {

class StartOnly : public Plat::Behaviour {
protected:
    void Start() override { Journal().push_back(name() + ":Start"); }
};

class LateOnly : public Plat::Behaviour {
public:
    void LateUpdate() override { Journal().push_back(name() + ":LateUpdate"); }
};

// Its override is private: the look-up fails, which counts as defining it.
class PrivateUpdate : public Plat::Behaviour {
    void Update() override { Journal().push_back(name() + ":Update"); }
};

class Quiet : public Plat::Component {};

// Inherits Recorder's calls without naming them again.
class RecorderChild : public Recorder {};

// Defines Update through an intermediate class only.
class Middle : public Plat::Behaviour {
protected:
    void Update() override { Journal().push_back(name() + ":Update"); }
};
class BelowMiddle : public Middle {};

static_assert(FrameCalls::Of<Recorder>() == (FrameCalls::kUpdate | FrameCalls::kLateUpdate));
static_assert(FrameCalls::Of<RecorderChild>() == (FrameCalls::kUpdate | FrameCalls::kLateUpdate));
static_assert(FrameCalls::Of<StartOnly>() == 0);
static_assert(FrameCalls::Of<Quiet>() == 0);
static_assert(FrameCalls::Of<LateOnly>() == FrameCalls::kLateUpdate);
static_assert(FrameCalls::Of<PrivateUpdate>() == FrameCalls::kUpdate);
static_assert(FrameCalls::Of<BelowMiddle>() == FrameCalls::kUpdate);

struct FrameLists : testing::Test {
    Plat::Testing::TestHost host;
    void SetUp() override { TakeJournal(); }
    template <class T>
    T* Add(const char* name, SceneObject* parent = nullptr)
    {
        return host.scene().CreateObject(name, parent)->AddComponent<T>();
    }
};

// Components with and without frame calls side by side: each starts once in
// scene order, and the calls that remain keep the scene order.
TEST_F(FrameLists, MixedComponentsKeepSceneOrder)
{
    auto* a = Add<Recorder>("A");
    Add<StartOnly>("A1", &a->sceneObject());
    Add<LateOnly>("A2", &a->sceneObject());
    Add<PrivateUpdate>("B");
    auto* quiet = Add<Quiet>("Q");
    Add<BelowMiddle>("C");
    Add<RecorderChild>("D");
    TakeJournal();
    host.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("A:Start", "A1:Start", "D:Start", "A:Update", "B:Update", "C:Update",
                                           "D:Update", "A:LateUpdate", "A2:LateUpdate", "D:LateUpdate"));
    EXPECT_TRUE(quiet->started());
    host.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("A:Update", "B:Update", "C:Update", "D:Update", "A:LateUpdate",
                                           "A2:LateUpdate", "D:LateUpdate"));
}

// Types made by the registry (scene files, templates, copies) carry their
// calls as AddComponent<T> gives them.
TEST_F(FrameLists, RegistryMadeComponentsKnowTheirCalls)
{
    host.registry().Register<LateOnly>("Test.LateOnly");
    host.registry().Register<StartOnly>("Test.StartOnly");
    host.registry().Register<Recorder>("Test.Recorder");
    const struct {
        const char* type;
        std::uint8_t calls;
    } cases[] = {
        {"Test.LateOnly", FrameCalls::kLateUpdate},
        {"Test.StartOnly", 0},
        {"Test.Recorder", FrameCalls::kUpdate | FrameCalls::kLateUpdate},
    };
    for (const auto& c : cases) {
        const Plat::ComponentType* type = host.registry().Find(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        Plat::Owned<Plat::Component> made = type->create();
        EXPECT_EQ(FrameCalls::Get(*made), c.calls) << c.type;
    }
    ASSERT_TRUE(host.LoadSceneText(R"({"objects": [
      {"name": "S", "components": [{"type": "Test.StartOnly"}]},
      {"name": "L", "components": [{"type": "Test.LateOnly"}],
       "children": [{"name": "R", "components": [{"type": "Test.Recorder", "fields": {}}]}]}
    ]})"));
    SceneObject* copy = host.scene().Find("L")->Instantiate(nullptr);
    copy->name = "Copy";
    copy->Find("R")->GetComponent<Recorder>()->label = "CopyR";
    TakeJournal();
    host.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("S:Start", "R:Start", "CopyR:Start", "R:Update", "CopyR:Update",
                                           "L:LateUpdate", "R:LateUpdate", "Copy:LateUpdate", "CopyR:LateUpdate"));
}

// Switches and additions in the middle of a frame: a component disabled by
// an earlier one's Update is not called; one added during Update starts
// before the late step and updates from the next frame; one added during a
// late step or in a Start waits as before.
TEST_F(FrameLists, ChangesDuringAFrameTakeEffectAsBefore)
{
    auto* a = Add<Recorder>("A");
    auto* b = Add<Recorder>("B");
    auto* late = Add<LateOnly>("L");
    host.Step();
    int frame = 1;
    a->onUpdate = [&](Recorder&) {
        if (frame == 1) {
            b->enabled(false);
            late->enabled(false);
            Add<Recorder>("N");
        }
    };
    a->onLateUpdate = [&](Recorder&) {
        if (frame == 1) Add<LateOnly>("M");
    };
    TakeJournal();
    host.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("A:Update", "B:OnDisable", "N:Awake", "N:OnEnable", "N:Start",
                                           "A:LateUpdate", "N:LateUpdate"));
    frame = 2;
    b->enabled(true);
    late->enabled(true);
    TakeJournal();
    host.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("A:Update", "B:Update", "N:Update", "A:LateUpdate", "B:LateUpdate",
                                           "L:LateUpdate", "N:LateUpdate", "M:LateUpdate"));
}

// A component that is not started stays waiting however many still frames
// pass, and starts when switched on without anything else changing; one
// destroyed before it started drops out.
TEST_F(FrameLists, WaitingComponentsStartWhenSwitchedOnLater)
{
    auto* a = Add<Recorder>("A");
    auto* waiting = Add<Recorder>("W");
    waiting->enabled(false);
    SceneObject* hidden = host.scene().CreateObject("H");
    hidden->SetActive(false);
    Add<StartOnly>("HS", hidden);
    auto* doomed = Add<Recorder>("X");
    doomed->enabled(false);
    host.Step();
    Plat::Object::DestroyImmediate(&doomed->sceneObject());
    for (int i = 0; i < 5; ++i) host.Step();
    EXPECT_FALSE(waiting->started());
    TakeJournal();
    waiting->enabled(true);
    hidden->SetActive(true);
    host.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("W:OnEnable", "W:Start", "HS:Start", "A:Update", "W:Update", "A:LateUpdate",
                                           "W:LateUpdate"));
    EXPECT_TRUE(a->started());
}

// A Start that adds a component: the new one starts in the second start pass
// of the same frame (after the updates), as it did when every component was
// walked.
TEST_F(FrameLists, ComponentAddedByAStartStartsBeforeTheLateStep)
{
    auto* a = Add<Recorder>("A");
    a->onStart = [&](Recorder&) { Add<Recorder>("N"); };
    TakeJournal();
    host.Step();
    EXPECT_THAT(TakeJournal(),
                ElementsAre("A:Start", "N:Awake", "N:OnEnable", "A:Update", "N:Start", "A:LateUpdate", "N:LateUpdate"));
}

}  // namespace

namespace {

// A Start that switches on a component the start pass already went past (it
// was disabled then): it starts in the frame's second start pass, before the
// late step; objects switched back and forth meanwhile change nothing.
TEST_F(FrameLists, ComponentSwitchedOnByALaterStartStartsInTheSameFrame)
{
    SceneObject* blinking = host.scene().CreateObject("Blink");
    Add<Recorder>("BR", blinking);
    host.Step();
    auto* early = Add<Recorder>("E");
    early->enabled(false);
    auto* late = Add<Recorder>("L");
    late->onStart = [&](Recorder&) { early->enabled(true); };
    TakeJournal();
    host.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("L:Start", "E:OnEnable", "BR:Update", "L:Update", "E:Start", "BR:LateUpdate",
                                           "E:LateUpdate", "L:LateUpdate"));
    for (int i = 0; i < 3; ++i) {
        blinking->SetActive(false);
        blinking->SetActive(true);
        host.Step();
    }
    TakeJournal();
    host.Step();
    EXPECT_THAT(TakeJournal(),
                ElementsAre("BR:Update", "E:Update", "L:Update", "BR:LateUpdate", "E:LateUpdate", "L:LateUpdate"));
}

}  // namespace
