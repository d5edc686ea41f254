// The engine choice by edition, the proxy engine, and a whole scene file
// that an edition switch starts and that then steps frames.

#include "engine/Element.h"
#include "engine/ElementTarget.h"
#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/View.h"
#include "engine/base/Date.h"
#include "engine/location/LocationComponents.h"
#include "orbits/OrbitsComponents.h"
#include "startup/EngineSwitcher.h"
#include "startup/ProxyProjectEngine.h"
#include "startup/StartupComponents.h"
#include "startup/base/ProjectSwitcher.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"
#include "ui/base/UiBaseComponents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace Caelix {
namespace {

using Project = ProjectSwitcher::Project;

// A new TestHost clears the global component and template registries, so each test here calls this
// right after making its host and before it builds or loads objects.
void RegisterAll(Plat::Testing::TestHost& host)
{
    RegisterEngineComponents(host.registry());
    RegisterOrbitsComponents(host.registry());
    RegisterLocationComponents(host.registry());
    RegisterLocationTemplates(host.templates(), "caelix.test");
    RegisterUiBaseComponents(host.registry());
    RegisterUiBaseTemplates(host.templates());
    RegisterStartupComponents(host.registry());
    RegisterStartupTemplates(host.templates());
}

// An engine that only records how it was switched.
class RecordingEngine : public Engine {
public:
    int activated = 0;
    // Doesn't call the base method, so a chosen engine is only counted and none of the real
    // start-up runs.
    void InitEngine(bool start) override
    {
        ++activated;
        (void)start;
    }
};

// Each row gives an edition, the InitEngine calls expected on the three engines, and the enabled
// state expected of the first two afterwards. VRRingfall shares the VR engine. None starts nothing
// and leaves both enabled, so an engine is switched off only when another one was picked. The
// proxy stays enabled in every row, even where it is not started.
TEST(EngineSwitcher, EditionPicksExactlyOneEngineAndNeverDeactivatesTheProxy)
{
    struct Case {
        Project project;
        int skv3, vr, proxy;  // activations
        bool skv3Enabled, vrEnabled;
    } cases[] = {
        {Project::SKV3, 1, 0, 0, true, false},       {Project::VR, 0, 1, 0, false, true},
        {Project::VRRingfall, 0, 1, 0, false, true}, {Project::ProxyProject, 0, 0, 1, false, false},
        {Project::None, 0, 0, 0, true, true},
    };
    for (const Case& c : cases) {
        // One host per row: its constructor resets the singletons and makes a new scene, so the
        // edition and engines of one row can't reach the next.
        Plat::Testing::TestHost host;
        RegisterAll(host);
        // Must be set before the switcher's object becomes active below, because that is when the
        // edition is read.
        ProjectSwitcher::Instance()->project = c.project;
        auto* skv3 = host.CreatePath("A")->AddComponent<RecordingEngine>();
        auto* vr = host.CreatePath("B")->AddComponent<RecordingEngine>();
        auto* proxy = host.CreatePath("C")->AddComponent<RecordingEngine>();
        Plat::SceneObject* switchObject = Plat::SceneObject::Create("Switch");
        // Inactive while the component is added, so the engine references can be filled in before
        // the switcher makes its choice.
        switchObject->SetActive(false);
        auto* sw = switchObject->AddComponent<EngineSwitcher>();
        sw->skv3 = skv3;
        sw->vr = vr;
        sw->proxyEngine = proxy;
        switchObject->SetActive(true);  // created: the choice runs
        const char* name = ProjectSwitcher::ProjectName(c.project);
        EXPECT_EQ(skv3->activated, c.skv3) << name;
        EXPECT_EQ(vr->activated, c.vr) << name;
        EXPECT_EQ(proxy->activated, c.proxy) << name;
        EXPECT_EQ(skv3->enabled(), c.skv3Enabled) << name;
        EXPECT_EQ(vr->enabled(), c.vrEnabled) << name;
        EXPECT_TRUE(proxy->enabled()) << name;
    }
}

// The switcher goes straight onto an active object with no engines assigned, so the choice runs
// inside AddComponent with a null VR reference. Edition and log capture therefore have to be in
// place before that line.
TEST(EngineSwitcher, MissingEngineOfTheEditionIsLogged)
{
    Plat::Testing::TestHost host;
    RegisterAll(host);
    ProjectSwitcher::Instance()->project = Project::VR;
    Plat::Testing::LogCapture log;
    Plat::SceneObject::Create("Switch")->AddComponent<EngineSwitcher>();
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Error, "VREngine Missing!"));
}

// A file that can't be opened gives an empty string; the scene test below asserts against that
// before it loads the text.
std::string ReadFixture(const char* name)
{
    std::ifstream in(std::string(CAELIX_SOURCE_DIR) + "/content/scenes/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(EngineScene, ProxyEditionSceneLoadsStartsAndStepsFrames)
{
    Plat::Testing::TestHost host;
    RegisterAll(host);
    // Made before the load, since the engine starts during LoadSceneText and its lines would
    // otherwise be missed.
    Plat::Testing::LogCapture log;
    const std::string text = ReadFixture("EngineTestProxy.json");
    ASSERT_FALSE(text.empty());
    ASSERT_TRUE(host.LoadSceneText(text)) << log.Dump();

    auto* engine = host.scene().Find("Main/Engine")->GetComponent<ProxyProject::ProxyProjectEngine>();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(Engine::Instance(), engine) << log.Dump();
    EXPECT_TRUE(engine->enabled());
    EXPECT_TRUE(host.scene().Find("Main/Engine/Canvas")->activeSelf());
    EXPECT_TRUE(log.Contains("___Engine StartEngine()"));
    EXPECT_EQ(log.CountContaining("Error - "), 0u) << log.Dump();

    Element* sun = host.scene().Find("Main/Elements/Sun")->GetComponent<Element>();
    Element* earth = host.scene().Find("Main/Elements/Sun/Earth")->GetComponent<Element>();
    ASSERT_EQ(sun->childs.size(), 1u);
    EXPECT_EQ(sun->childs[0].get(), earth);
    ASSERT_EQ(earth->childs.size(), 1u);
    EXPECT_EQ(earth->childs[0]->id, "moon");

    View* view = engine->view.get();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->gameObject().activeSelf());
    EXPECT_EQ(view->target().focus().GetElement(), earth);
    EXPECT_TRUE(view->target().includeFocusRotation);
    EXPECT_EQ(view->target().position().space(), 6);
    // The expected distance is three times 6.371, that is 19.113, in the units of the position's
    // own space.
    EXPECT_NEAR(view->target().position().vector().magnitude(), 3.0f * 6.371f, 1e-3f);
    Date* date = engine->date.get();
    EXPECT_EQ(date->playType, Date::PlayType::Actual);

    int updates = 0;
    view->onUpdateView_Start.Add([&updates] { ++updates; });
    const double jd = date->jd;
    host.Step(30);
    EXPECT_EQ(updates, 30);
    // Thirty frames make half a second, so a frame is 1/60 s. jd counts days, hence the factor
    // 86400. A double near 2.45 million resolves about 40 microseconds of a day count, so the
    // tolerance of 0.02 s leaves room for rounding and for roughly one frame.
    EXPECT_NEAR((date->jd - jd) * 86400.0, 0.5, 0.02);
    // The base element stands upright on its sphere: its up is its position.
    const Plat::Vector3 up = earth->rotation() * Plat::Vector3::up;
    // A rotated unit vector keeps length 1, so x within 1e-5 of 1 leaves at most about 0.0045 for
    // y and z together; checking x is enough.
    EXPECT_NEAR(up.x, 1.0f, 1e-5f);
}

TEST(ProxyProjectEngine, SecondSetUpOfTheRunningEngineIsRefusedWhateverStartSays)
{
    Plat::Testing::TestHost host;
    RegisterAll(host);
    Plat::Testing::LogCapture log;
    ASSERT_TRUE(host.LoadSceneText(ReadFixture("EngineTestProxy.json")));
    auto* engine = host.scene().Find("Main/Engine")->GetComponent<ProxyProject::ProxyProjectEngine>();
    ASSERT_NE(engine, nullptr);
    // A second start request with start false still starts (and is refused
    // as a second set-up because this engine is already in charge).
    log.Clear();
    // The load has already put this engine in charge, and the log was cleared after it, so the
    // error can only come from this call.
    engine->InitEngine(false);
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Error, "Another Caelix Instance is already running!"));
}

}  // namespace
}  // namespace Caelix
