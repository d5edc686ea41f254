// The frame step of the program's main scene: the scene visits only the
// components that have a per-frame call and starts only those not started,
// and with the whole program loaded the calls still come in scene order, a
// component switched off in the middle of a frame is not called, and one
// added during an update starts before the late step and updates from the
// next frame.

#include "apps/caelix/tests/MainSceneFixture.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

class Probe : public Plat::Behaviour {
public:
    std::function<void()> onUpdate;

protected:
    void Start() override { Calls().push_back(name() + ":Start"); }
    void Update() override
    {
        Calls().push_back(name() + ":Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Calls().push_back(name() + ":LateUpdate"); }
};

// Components that are active and enabled, anywhere in the scene (the
// transforms, first on each object, have no frame calls).
void Live(Plat::SceneObject& o, std::vector<Plat::Ref<Plat::Component>>& out)
{
    for (std::size_t i = 1; i < o.componentCount(); ++i) {
        Plat::Component* c = o.GetComponentAt(i);
        if (c && c->isActiveAndEnabled()) out.emplace_back(c);
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) Live(*o.GetChild(i), out);
}

TEST_F(MainSceneTest, FrameStepKeepsSceneOrderAndStartsEveryComponent)
{
    ASSERT_TRUE(Load());
    host.Step(3);
    Calls().clear();

    // Probes at the front, deep inside and at the end of the program's tree.
    Plat::SceneObject* mainRoot = host.scene().Find("Main");
    Plat::SceneObject* viewObject = host.scene().Find("Main/Engine/View");
    ASSERT_NE(mainRoot, nullptr);
    ASSERT_NE(viewObject, nullptr);
    auto* first = host.scene().CreateObject("P1", mainRoot)->AddComponent<Probe>();
    first->sceneObject().transform().SetSiblingIndex(0);
    auto* deep = host.scene().CreateObject("P2", viewObject)->AddComponent<Probe>();
    auto* last = host.scene().CreateObject("P3")->AddComponent<Probe>();
    // A component switched off by an earlier one's update in the frame.
    auto* switched = host.scene().CreateObject("P4")->AddComponent<Probe>();
    (void)deep;
    (void)last;

    // Everything that is live before a frame and still is after it has
    // started.
    std::vector<Plat::Ref<Plat::Component>> live;
    for (std::size_t r = 0; r < host.scene().rootCount(); ++r) Live(*host.scene().GetRoot(r), live);
    host.Step();
    EXPECT_THAT(Calls(), testing::ElementsAre("P1:Start", "P2:Start", "P3:Start", "P4:Start", "P1:Update", "P2:Update",
                                              "P3:Update", "P4:Update", "P1:LateUpdate", "P2:LateUpdate",
                                              "P3:LateUpdate", "P4:LateUpdate"));
    for (const auto& c : live) {
        if (c && c->isActiveAndEnabled()) {
            EXPECT_TRUE(c->started()) << c->name();
        }
    }

    bool added = false;
    first->onUpdate = [&] {
        switched->enabled(false);
        if (!added) {
            added = true;
            host.scene().CreateObject("N", viewObject)->AddComponent<Probe>();
        }
    };
    Calls().clear();
    host.Step();
    EXPECT_THAT(Calls(), testing::ElementsAre("P1:Update", "P2:Update", "P3:Update", "N:Start", "P1:LateUpdate",
                                              "P2:LateUpdate", "N:LateUpdate", "P3:LateUpdate"));
    Calls().clear();
    host.Step();
    EXPECT_THAT(Calls(), testing::ElementsAre("P1:Update", "P2:Update", "N:Update", "P3:Update", "P1:LateUpdate",
                                              "P2:LateUpdate", "N:LateUpdate", "P3:LateUpdate"));
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
