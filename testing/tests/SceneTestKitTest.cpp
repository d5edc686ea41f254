// The shared scene test kit: its steps apply in the order given and come
// undone last first, once, whichever of TearDown and the destructor comes
// first.

#include "testing/SceneTestKit.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/gfx/Screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Plat::Testing {
namespace {

using Options = SceneTestKit::Options;

// Records its own end in `ended` (a test's list of events).
class Probe : public Component {
public:
    // One list for all probes, so a test can set it before its kit makes any of them. While it is
    // null nothing is recorded; a test that sets it must clear it again before its vector goes out
    // of scope.
    static inline std::vector<std::string>* ended = nullptr;
    std::string name;
    void OnDestroy() override
    {
        if (ended) ended->push_back(name);
    }
};

// Shared by the first two tests, which both expect to start from 1 and "old", so each has to leave
// these values behind.
int first = 1;
const char* second = "old";

TEST(SceneTestKit, SetsGlobalsForItsLifeAndGivesTheOldValuesBackLastFirst)
{
    // Declared outside the kit's block because the registration callback keeps a reference to it.
    std::vector<std::string> order;
    {
        SceneTestKit kit{
            Options()
                .Set(first, 2)
                .Register([&](ComponentRegistry&) { order.push_back("register " + std::to_string(first)); })
                .Set(second, "new")};
        EXPECT_EQ(first, 2);
        EXPECT_STREQ(second, "new");
        // The callback ran during construction and already saw 2, so the Set listed before it had
        // been applied by then.
        EXPECT_EQ(order, std::vector<std::string>{"register 2"});
        kit.TearDown();
        EXPECT_EQ(first, 1);
        EXPECT_STREQ(second, "old");
        // A second tear-down (and the destructor's) has nothing left to do.
        first = 5;
        kit.TearDown();
        EXPECT_EQ(first, 5);
    }
    EXPECT_EQ(first, 5);
    // Put back by hand: the 5 was written after the tear-down, and the next test expects to end on
    // 1.
    first = 1;
}

TEST(SceneTestKit, AGlobalSetTwiceEndsWithTheValueItHadBefore)
{
    {
        SceneTestKit kit{Options().Set(first, 2).Set(first, 3)};
        EXPECT_EQ(first, 3);
    }
    // Undone last first: 3 goes back to 2, then 2 to 1.
    EXPECT_EQ(first, 1);
}

TEST(SceneTestKit, ABareSceneIsCurrentWhileItLivesAndItsObjectsEndWithIt)
{
    std::vector<std::string> ended;
    Probe::ended = &ended;
    Scene outer;
    // A second scene is current beforehand, so the test can tell "the old scene came back" from
    // "no scene is current".
    Scene* before = Scene::SetCurrent(&outer);
    {
        SceneTestKit kit{
            Options().Scene().Register([](ComponentRegistry& r) { r.Register<Probe>("Plat.Testing.Probe"); })};
        EXPECT_EQ(&Scene::Current(), &kit.scene());
        EXPECT_NE(&kit.scene(), &outer);
        Probe* a = kit.Add<Probe>("A/B");
        a->name = "a";
        // The same path is found again, not made twice.
        EXPECT_EQ(kit.CreatePath("A/B"), &a->sceneObject());
        EXPECT_EQ(kit.scene().Find("A/B"), &a->sceneObject());
        // Still empty here, so the "a" found after the block can only come from the kit's end.
        EXPECT_TRUE(ended.empty());
    }
    EXPECT_EQ(ended, std::vector<std::string>{"a"});
    EXPECT_EQ(&Scene::Current(), &outer);
    // The outer scene is a local of this test and must stop being current before it is destroyed.
    Scene::SetCurrent(before);
    Probe::ended = nullptr;
}

TEST(SceneTestKit, WithAHostTheHostsSceneIsTheKits)
{
    // No Scene() step is given: the host brings its own scene, and the kit hands out that one
    // instead of making another.
    SceneTestKit kit{Options().Host()};
    EXPECT_EQ(&kit.scene(), &kit.host().scene());
    EXPECT_EQ(&Scene::Current(), &kit.host().scene());
    EXPECT_FALSE(kit.capturesLogs());
    SceneObject* engine = kit.CreatePath("Main/Engine");
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(kit.host().scene().Find("Main/Engine"), engine);
}

TEST(SceneTestKit, CapturedLinesKeepTheirLevelAndMessagesTheirOrder)
{
    // Switched on first, so the check at the end has a known value to find. The call returns the
    // setting it replaces, which is how this test reads it.
    const bool stderrBefore = Log::SetStderrEnabled(true);
    {
        SceneTestKit kit{Options().CaptureLogs()};
        ASSERT_TRUE(kit.capturesLogs());
        Log::Warning("first");
        Log::Error("second");
        EXPECT_EQ(kit.logs, (std::vector<std::string>{"first", "second"}));
        EXPECT_TRUE(kit.log().Contains(LogLevel::Warning, "first"));
        EXPECT_TRUE(kit.log().Contains(LogLevel::Error, "second"));
        // stderr stays off while the kit captures.
        EXPECT_FALSE(Log::SetStderrEnabled(false));
        kit.TearDown();
        Log::Info("after");
        // The lines caught so far stay readable after the tear-down, but "after" is not added to
        // them.
        EXPECT_EQ(kit.logs.size(), 2u);
    }
    // Checks that the kit turned stderr on again and, in the same call, restores the setting from
    // before the test.
    EXPECT_TRUE(Log::SetStderrEnabled(stderrBefore));
}

TEST(SceneTestKit, RegistrationsGetTheRegistriesTheyTake)
{
    struct Case {
        const char* name;
        Options options;
        bool component;
        bool templateToo;
    };
    // The parameter types of a callback decide which registries it is given, so these three differ
    // in their signatures as well as in what they register.
    auto component = [](ComponentRegistry& r) { r.Register<Probe>("Plat.Testing.Probe"); };
    auto both = [](ComponentRegistry& r, TemplateRegistry& t) {
        r.Register<Probe>("Plat.Testing.Probe");
        t.RegisterFactory(
            "Probe", [](Scene& s, SceneObject* parent) { return s.CreateObject("Probe", parent); }, false);
    };
    auto templates = [](TemplateRegistry& t) {
        t.RegisterFactory(
            "Probe", [](Scene& s, SceneObject* parent) { return s.CreateObject("Probe", parent); }, false);
    };
    const std::vector<Case> cases{
        {"components", Options().Host().Register(component), true, false},
        {"both", Options().Host().Register(both), true, true},
        {"templates", Options().Host().Register(templates), false, true},
        {"two at once", Options().Host().Register(component, templates), true, true},
    };
    // Each kit ends before the next begins, so the cases also show that nothing leaks between
    // them: "templates" expects no Probe component although "both" registered one just before.
    for (const Case& c : cases) {
        SceneTestKit kit{c.options};
        EXPECT_EQ(ComponentRegistry::Global().Find("Plat.Testing.Probe") != nullptr, c.component) << c.name;
        EXPECT_EQ(TemplateRegistry::Global().Has("Probe"), c.templateToo) << c.name;
    }
}

TEST(SceneTestKit, TheScreenIsResetAtTheEnd)
{
    // The kit's end resets the screen rather than restoring its earlier size, so the values to
    // compare with must be the ones a reset gives.
    Screen::Reset();
    const int width = Screen::width();
    const float dpi = Screen::dpi();
    {
        SceneTestKit kit{Options().Screen(1234, 567, 200.0f)};
        EXPECT_EQ(Screen::width(), 1234);
        EXPECT_EQ(Screen::height(), 567);
        EXPECT_EQ(Screen::dpi(), 200.0f);
    }
    EXPECT_EQ(Screen::width(), width);
    EXPECT_EQ(Screen::dpi(), dpi);
}

}  // namespace
}  // namespace Plat::Testing
