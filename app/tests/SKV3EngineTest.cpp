// The application engine's frame gate and its date validator.

#include "app/AppComponents.h"
#include "app/SKV3Engine.h"
#include "app/SKV3Options.h"
#include "engine/Body.h"
#include "engine/ElementTarget.h"
#include "engine/EngineComponents.h"
#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "engine/base/Date.h"
#include "engine/location/Geo.h"
#include "engine/location/LocationComponents.h"
#include "startup/StartupComponents.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"
#include "ui/base/UiBaseComponents.h"

#include <gtest/gtest.h>

#include <optional>

namespace Caelix::SKV3 {
namespace {

class DatedBody : public Body {
public:
    double firstJd = -1e9;
    bool IsJDAllowed(double jd) override { return jd >= firstJd; }
};

class OfferingEngine : public SKV3Engine {
public:
    std::vector<std::string> offered;
    void ShowBodyDatesOnJDUnavailable(const Element::Target& target) override { offered.push_back(target.GetID()); }
};

class AppEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.emplace();
        RegisterEngineComponents(host->registry());
        RegisterLocationComponents(host->registry());
        RegisterLocationTemplates(host->templates(), "caelix.test");
        RegisterUiBaseComponents(host->registry());
        RegisterUiBaseTemplates(host->templates());
        RegisterStartupComponents(host->registry());
        RegisterStartupTemplates(host->templates());
        RegisterAppComponents(host->registry());
        log.emplace();

        Plat::SceneObject* o = host->CreatePath("Main/Engine");
        engine = o->AddComponent<OfferingEngine>();
        date = o->AddComponent<Date>();
        geo = o->AddComponent<Geo>();
        Plat::SceneObject* vo = host->CreatePath("Main/Engine/View");
        pointer = vo->AddComponent<PointerEvents>();
        view = vo->AddComponent<View>();
        view->pointerEvents = pointer;
        Plat::SceneObject* holder = host->CreatePath("Main/Elements");
        sun = Plat::SceneObject::Create("sun", holder)->AddComponent<DatedBody>();
        sun->id = "sun";
        comet = Plat::SceneObject::Create("comet", &sun->sceneObject())->AddComponent<DatedBody>();
        comet->id = "comet";
        comet->parentTarget().SetElement(static_cast<Element*>(sun));
        engine->elementsHolder = &holder->transform();
        engine->date = date;
        engine->geo = geo;
        engine->view = view;
        view->target().focus().SetElement(sun);
        engine->Activate();
        view->onUpdateView_Start.Add([this] { ++updates; });
        date->SetPlayType(Date::PlayType::Pause);
    }
    void TearDown() override
    {
        log.reset();
        host.reset();
    }
    // Stepped frames in which the view updated.
    int UpdatesOver(int frames)
    {
        updates = 0;
        host->Step(frames);
        return updates;
    }

    std::optional<Plat::Testing::TestHost> host;
    std::optional<Plat::Testing::LogCapture> log;
    OfferingEngine* engine = nullptr;
    Date* date = nullptr;
    Geo* geo = nullptr;
    PointerEvents* pointer = nullptr;
    View* view = nullptr;
    DatedBody* sun = nullptr;
    DatedBody* comet = nullptr;
    int updates = 0;
};

TEST_F(AppEngine, UntouchedSceneWithAPausedClockStopsSteppingAfterTheWindow)
{
    ASSERT_EQ(Engine::Instance(), engine);
    host->Step(1);                   // the first read sees the new target: a change
    EXPECT_EQ(UpdatesOver(60), 60);  // still within 1.5 s of that change
    EXPECT_EQ(UpdatesOver(60), 29);  // the window closes after 1.5 s
    EXPECT_EQ(UpdatesOver(120), 0);

    // A view change reopens it.
    view->target().focus().SetElement(comet);
    EXPECT_EQ(UpdatesOver(60), 60);
}

TEST_F(AppEngine, PlayingClockOpensTheGateByItsOwnPace)
{
    host->Step(200);  // past any window
    date->SetPlayType(Date::PlayType::Play);
    date->Play(120.0f);  // two simulated seconds per frame
    EXPECT_EQ(UpdatesOver(30), 30);

    date->SetPlayType(Date::PlayType::Actual);
    host->Step(5);
    const int n = UpdatesOver(180);  // three seconds of real time
    EXPECT_GE(n, 2);
    EXPECT_LE(n, 4);
}

TEST_F(AppEngine, ChangeOnlyOffStepsEveryFrame)
{
    host->Step(200);
    engine->autoUpdateOnlyOnChange = false;
    EXPECT_EQ(UpdatesOver(10), 10);
    engine->autoUpdate = false;
    EXPECT_EQ(UpdatesOver(10), 0);
}

TEST_F(AppEngine, RefusedDateOffersTheBodysDatesAndKeepsTheClock)
{
    comet->firstJd = date->jd + 10.0;
    view->target().focus().SetElement(comet);
    const double jd = date->jd;
    date->SetJDate(jd + 1.0);
    EXPECT_EQ(date->jd, jd);
    EXPECT_EQ(date->playType, Date::PlayType::Pause);
    ASSERT_EQ(engine->offered.size(), 1u);
    EXPECT_EQ(engine->offered[0], "comet");

    date->SetJDate(jd + 11.0);
    EXPECT_NEAR(date->jd, jd + 11.0, 1e-6);
    EXPECT_EQ(engine->offered.size(), 1u);
}

// A settings change passes the gate in its frame and reopens the 1.5 s
// window; settings that stay as they are keep it closed.
TEST_F(AppEngine, ASettingsChangeReopensTheWindow)
{
    SKV3Options* options = host->CreatePath("Main/Settings")->AddComponent<SKV3Options>();
    engine->options = options;
    options->engine = engine;
    options->Init();
    host->Step(200);
    EXPECT_EQ(UpdatesOver(60), 0);
    options->showPathLines.v(false);
    EXPECT_EQ(UpdatesOver(60), 60);
    EXPECT_FALSE(options->changed);
    EXPECT_EQ(UpdatesOver(60), 30);  // the change's frame, then 1.5 s
    EXPECT_EQ(UpdatesOver(60), 0);
    // A change of a pinned setting's own value is no change.
    options->cameraDeviceOrientation.v(true);
    EXPECT_TRUE(options->cameraDeviceOrientation.isFixed());
    EXPECT_EQ(UpdatesOver(60), 0);
}

}  // namespace
}  // namespace Caelix::SKV3
