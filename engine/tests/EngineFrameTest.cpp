// The engine's frame step and its gate, and the date validator.

#include "engine/tests/EngineTestKit.h"

#include "engine/ElementGroup.h"
#include "platform/core/Time.h"
#include "platform/net/FakeWebResponder.h"

namespace Caelix::EngineTests {
namespace {

class StepCount : public EngineFixture {
protected:
    // Not part of SetUp, so that a test can prepare things first, such as the web reply for the
    // location look-up.
    void Start()
    {
        engine->InitEngine(true);
        // The count shows whether the view was stepped, separately from the clock, which is read
        // through date->jd.
        view->onUpdateView_Start.Add([this] { ++updates; });
        date->SetPlayType(Date::PlayType::Play);
        date->Play(60.0f);  // one simulated minute per second
    }
    int updates = 0;
};

TEST_F(StepCount, EachFrameStepsTheClockAndTheView)
{
    Start();
    host->Step(1);
    const double jd = date->jd;
    updates = 0;
    host->Step(6);
    EXPECT_EQ(updates, 6);
    // Days times 86400 gives seconds. Six frames make 6 simulated seconds at 60 times speed, so
    // one frame lasts 1/60 s.
    EXPECT_NEAR((date->jd - jd) * 86400.0, 6.0, 0.01);
    EXPECT_FLOAT_EQ(engine->autoUpdateTime, Plat::Time::time());
}

TEST_F(StepCount, NothingStepsWithAutoUpdateOffOrOnAnEngineThatIsNotInCharge)
{
    Start();
    const double jd = date->jd;
    engine->autoUpdate = false;
    host->Step(4);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(date->jd, jd);
    // -1 is the value before any automatic step, so not one has run.
    EXPECT_EQ(engine->autoUpdateTime, -1.0f);

    // A second engine over the same clock and view, never in charge.
    Engine* other = host->CreatePath("Other")->AddComponent<Engine>();
    other->date = date;
    other->geo = geo;
    other->view = view;
    // Setting up a second engine must not take over from the first, which still has its automatic
    // update off.
    other->InitEngine(true);
    updates = 0;
    host->Step(4);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(date->jd, jd);

    engine->autoUpdate = true;
    // The flag alone is not enough: a disabled engine does not step the view either.
    engine->enabled(false);
    host->Step(2);
    EXPECT_EQ(updates, 0);
}

TEST_F(StepCount, LocationLookUpStartsAtSetUpAndTheAutomaticResultIsTaken)
{
    // Has to be in place before Start, because set-up begins the look-up.
    host->web().Add("https://caelix.test/location/visitor.php",
                    Plat::FakeReply::Body(200, "1.2.3.4,SK,Slovakia,R,Bratislava,48.25,17.5", 2));
    Start();
    host->Step(1);
    EXPECT_EQ(host->web().requestedUrls().size(), 1u);
    // Gives the delayed reply time to arrive.
    host->Step(5);
    EXPECT_EQ(geo->updateType(), Geo::UpdateType::Auto);
    EXPECT_EQ(geo->status(), Geo::Status::Ready);
    EXPECT_EQ(geo->city(), "Bratislava");

    // A location set by hand has to survive the following frames, with no automatic result put
    // over it.
    geo->SetLocation(10.0f, 20.0f, false);
    host->Step(3);
    EXPECT_EQ(geo->updateType(), Geo::UpdateType::Manual);
    EXPECT_FLOAT_EQ(geo->lat(), 10.0f);
}

// ---- Validator -------------------------------------------------------------------------

class Validator : public EngineFixture {
protected:
    // Builds two chains that meet at the sun: moon, earth, sun for the focus and probe, sun for
    // the selection.
    void SetUp() override
    {
        EngineFixture::SetUp();
        moon = MakeBody("moon", &earth->sceneObject());
        moon->parentTarget().SetElement(static_cast<Element*>(earth));
        probe = MakeBody("probe", holder);
        probe->parentTarget().SetElement(static_cast<Element*>(sun));
        engine->InitEngine(true);
    }
    // Midnight UTC on 1 January, so that limits and tested dates share one scale.
    static double Jd(int year)
    {
        return Date::CalcJDDateFromDate(Plat::DateTime(year, 1, 1, 0, 0, 0, Plat::DateTimeKind::Utc));
    }
    DatedBody* moon = nullptr;
    DatedBody* probe = nullptr;
};

TEST_F(Validator, FocusChainIsSearchedBeforeTheSelection)
{
    view->target().focus().SetElement(moon);
    pointer->elementSel.SetElement(probe);
    sun->firstJd = Jd(1990);
    probe->firstJd = Jd(1990);
    // Both chains refuse 1980. The answer is sun and not probe, because the focus chain is climbed
    // to its end before the selection is looked at.
    const Element::Target* found = engine->FindUnavailableJDateTarget(Jd(1980));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetElement(), sun);

    // Nothing refused in the focus chain: the selection's chain answers.
    sun->firstJd = -1e9;
    found = engine->FindUnavailableJDateTarget(Jd(1980));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetElement(), probe);
    EXPECT_EQ(engine->FindUnavailableJDateTarget(Jd(2000)), nullptr);
}

TEST_F(Validator, GroupKeyWithoutCreatedMemberIsSkippedAndTheWalkGoesOnAtTheGroup)
{
    Plat::SceneObject* groupObject = Plat::SceneObject::Create("stars", &sun->sceneObject());
    auto* group = groupObject->AddComponent<ElementGroup>();
    group->id = "stars";
    group->parentTarget().SetElement(static_cast<Element*>(sun));
    sun->firstJd = Jd(1990);
    // No element exists for key 42, so there is no date limit to ask for. The climb passes to the
    // group and from there to its parent, the sun.
    Element::Target key(group, 42);
    const Element::Target* found = Engine::FindUnavailableJDateTargetInHierarchy(Jd(1980), &key);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetElement(), sun);
    EXPECT_EQ(Engine::FindUnavailableJDateTargetInHierarchy(Jd(1980), nullptr), nullptr);
}

TEST_F(Validator, LoopingParentChainEndsWithoutHanging)
{
    // Bad data: sun and earth each other's parent.
    sun->parentTarget().SetElement(static_cast<Element*>(earth));
    // No body in the loop refuses the date, so only the limit on the climb's length ends it. The
    // result is null, as if nothing had refused, plus one log entry.
    EXPECT_EQ(Engine::FindUnavailableJDateTargetInHierarchy(Jd(1980), &earth->selfTarget()), nullptr);
    EXPECT_EQ(log->CountContaining("Date Check Climb Too Long"), 1u);
}

TEST_F(Validator, RefusedDateLeavesTheClockWhereItWasAndPausesIt)
{
    earth->firstJd = Jd(1990);
    date->SetPlayType(Date::PlayType::Play);
    const double jd = date->jd;
    date->SetJDate(Jd(1980));
    // Compared exactly: a refused date must not move the clock at all.
    EXPECT_EQ(date->jd, jd);
    EXPECT_EQ(date->playType, Date::PlayType::Pause);
    date->SetJDate(Jd(1995));
    // The tolerance of 10^-6 days is just under a tenth of a second.
    EXPECT_NEAR(date->jd, Jd(1995), 1e-6);
    EXPECT_TRUE(engine->ValidateDate(Plat::DateTime(1995, 1, 1, 0, 0, 0, Plat::DateTimeKind::Utc)));
    EXPECT_FALSE(engine->ValidateDate(Plat::DateTime(1980, 1, 1, 0, 0, 0, Plat::DateTimeKind::Utc)));
}

TEST_F(Validator, ValidatorOfADestroyedEngineRefusesNothing)
{
    earth->firstJd = Jd(1990);
    Plat::Object::DestroyImmediate(engine);
    // The clock keeps its validator after the engine is gone, so the call itself has to cope with
    // that and accept the date, although earth's limit would refuse it.
    ASSERT_TRUE(static_cast<bool>(date->validateDate));
    EXPECT_TRUE(date->validateDate(Plat::DateTime(1980, 1, 1, 0, 0, 0, Plat::DateTimeKind::Utc)));
}

}  // namespace
}  // namespace Caelix::EngineTests
