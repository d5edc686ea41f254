// Screen analytics on the main scene: the names made from the view preset
// and the focus, their pace, the banner events and a service that is not
// ready.

#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3Firebase.h"
#include "app/shell/SKV3UIControl.h"
#include "app/shell/SKV3UIScreen.h"
#include "app/shell/ViewPresets.h"
#include "apps/caelix/tests/MainSceneFixture.h"
#include "engine/Body.h"
#include "engine/View.h"
#include "platform/services/Analytics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

using Type = SKV3::ViewPresets::Type;

// Each test compares the text records the analytics sink receives, mostly as a whole vector, so a
// missing, extra or reordered record fails it.
class ScreenAnalyticsTest : public MainSceneTest {
protected:
    // Called by each test instead of a SetUp, because the service's readiness has to be chosen
    // before the scene loads.
    void Start(Plat::Analytics::DependencyStatus readiness = Plat::Analytics::DependencyStatus::Available)
    {
        // Set before Load so that the first screen name, reported while the scene starts, is
        // recorded too.
        Plat::Analytics::SetSink([this](std::string_view r) { records.emplace_back(r); }, readiness);
        ASSERT_TRUE(Load());
        host.Step(3);
        presets = engine->viewPresets.get();
        analytics = SKV3::SKV3Firebase::Instance();
        ASSERT_NE(presets, nullptr);
        ASSERT_NE(analytics, nullptr);
    }
    void TearDown() override
    {
        // The sink's lambda holds this fixture's pointer, so it must be gone before the fixture
        // is. Clearing it ahead of the base TearDown also keeps out anything reported while the
        // scene is taken down.
        Plat::Analytics::ClearSink();
        MainSceneTest::TearDown();
    }
    Body* BodyOf(const std::string& id) const { return view->elementsAll.bodyIDDict.at(id); }

    std::vector<std::string> records;
    // Both pointers are borrowed and stay null until Start has loaded the scene.
    SKV3::ViewPresets* presets = nullptr;
    SKV3::SKV3Firebase* analytics = nullptr;
};

TEST_F(ScreenAnalyticsTest, NamesThePresetAndTheFocusOnceEachChange)
{
    Start();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front(), "screen SolarSystem-earth|SolarSystem");

    presets->SetPreset(Type::PlanetOrbit, BodyOf("mars")->selfTarget());
    // Two seconds is well over the half-second pace of naming, so this preset is named before the
    // next one replaces it.
    host.StepSeconds(2.0);
    // On the night sky the body the observer stands on names the screen.
    presets->SetPreset(Type::Nightsky, nullptr);
    host.StepSeconds(2.0);
    // No target is passed here either, yet the expected name ends in "sun", where the night sky
    // kept "earth".
    presets->SetPreset(Type::NearStars, nullptr);
    host.StepSeconds(5.0);

    // The planet-orbit preset opens the explore menu on the planet: the
    // menu names the screen.
    const std::vector<std::string> expected = {"screen SolarSystem-earth|SolarSystem",
                                               "screen UI-PlanetMenu-PlanetMenu-mars|UI-PlanetMenu",
                                               "screen Nightsky-earth|Nightsky", "screen NearStars-sun|NearStars"};
    // Many frames pass under each preset, so equality also proves that an unchanged name is not
    // sent again.
    EXPECT_EQ(records, expected);
}

// A screen on top names itself ("UI-", its id and sub-screen id); back on
// the scene view the preset names it again, and a second visit of the same
// screen is reported again.
TEST_F(ScreenAnalyticsTest, AScreenOnTopNamesItselfAndEachReturnIsReported)
{
    Start();
    SKV3::UI::SKV3UIControl* ui = engine->ui.get();
    ASSERT_NE(ui, nullptr);
    // The empty check keeps back() from being called on an empty vector; the assertion below then
    // reports the failure.
    const std::string preset = records.empty() ? std::string() : records.back();
    ASSERT_EQ(preset, "screen SolarSystem-earth|SolarSystem");
    records.clear();
    auto* options = ui->Get(SKV3::UI::SKV3UIControl::Managed::Options);
    ASSERT_NE(options, nullptr);
    // The second visit shows that a name is held back only while it is the current one, not
    // because it was reported earlier.
    for (int visit = 0; visit < 2; ++visit) {
        ui->SetScreen(options);
        host.StepSeconds(1.0);
        ui->SetScreen(SKV3::UI::SKV3UIControl::Managed::SceneView);
        host.StepSeconds(1.0);
    }
    const std::string sub = options->GetSubScreenID();
    // An empty sub-screen id drops its dash as well, giving "screen UI-Options|UI-Options"; an id
    // "X" would give "screen UI-Options-X|UI-Options". The class after the bar never carries the
    // sub-screen id.
    const std::string shown = "screen UI-Options" + (sub.empty() ? std::string() : "-" + sub) + "|UI-Options";
    EXPECT_EQ(records, (std::vector<std::string>{shown, preset, shown, preset}));
}

TEST_F(ScreenAnalyticsTest, NamesAtMostTwiceASecond)
{
    Start();
    const float first = analytics->updateTime;
    // These ten frames must stay within half a second of the last update, or updateTime would
    // rightly move.
    host.Step(10);
    EXPECT_EQ(analytics->updateTime, first);
    // 0.6 s passes the 0.5 s pace with a little to spare, so an update must have happened by now.
    host.StepSeconds(0.6);
    EXPECT_GE(analytics->updateTime, first + 0.5f);
}

// Three AdShow calls give two events: the repeat is dropped, and AdHide, which records nothing
// itself, lets the next showing count. Clicks are not merged.
TEST_F(ScreenAnalyticsTest, BannerShownOncePerShowingAndEveryClickLogged)
{
    Start();
    // Drops the screen record from loading; no frame is stepped afterwards, so only banner events
    // follow.
    records.clear();
    analytics->AdShow("spring");
    analytics->AdShow("spring");
    analytics->AdHide();
    analytics->AdShow("spring");
    analytics->AdClick("Banner0");
    analytics->AdClick("Banner0");
    const std::vector<std::string> expected = {"event AdShow AdID=spring", "event AdShow AdID=spring",
                                               "event AdClick AdID=Banner0", "event AdClick AdID=Banner0"};
    EXPECT_EQ(records, expected);
}

TEST_F(ScreenAnalyticsTest, ServiceThatIsNotReadyDropsEverythingAndSaysWhyOnce)
{
    Start(Plat::Analytics::DependencyStatus::Unavailable);
    analytics->traceLogs = true;
    presets->SetPreset(Type::PlanetOrbit, BodyOf("mars")->selfTarget());
    host.StepSeconds(2.0);
    analytics->AdClick("Banner0");
    EXPECT_TRUE(records.empty());
    int failures = 0;
    // Adds 1 for each exact match. A count is needed because Contains could not tell one message
    // from one per dropped record.
    for (const Plat::Testing::LogLine& l : logs.Lines())
        failures += l.message == "Could not resolve all Firebase dependencies: Unavailable";
    EXPECT_EQ(failures, 1);
    // Still named and traced, only not sent.
    EXPECT_EQ(analytics->screenName, "UI-PlanetMenu-PlanetMenu-mars");
    EXPECT_TRUE(
        logs.Contains("____SetCurrentScreen(screenName[UI-PlanetMenu-PlanetMenu-mars], screenClass[UI-PlanetMenu])"));
    EXPECT_TRUE(logs.Contains("____LogEvent(name[AdClick], parameterName[AdID], parameterValue[Banner0])"));
}

// Needs no scene: it calls the analytics service directly and checks the text handed to the sink.
TEST(LocalAnalytics, RecordsStayOneLineEach)
{
    std::vector<std::string> records;
    Plat::Analytics::SetSink([&](std::string_view r) { records.emplace_back(r); });
    // The line break and the bar each become a space, since a bar inside the name would read as
    // the separator before the class.
    Plat::Analytics::SetCurrentScreen("UI-Options\nfake|line", "UI-Options");
    Plat::Analytics::LogEvent("AdShow", "AdID", "a\rb");
    Plat::Analytics::LogEvent("Start");
    // The sink refers to the local vector, so it is removed before the test returns.
    Plat::Analytics::ClearSink();
    const std::vector<std::string> expected = {"screen UI-Options fake line|UI-Options", "event AdShow AdID=a b",
                                               "event Start"};
    EXPECT_EQ(records, expected);
}

}  // namespace
}  // namespace Caelix::Program::Tests
