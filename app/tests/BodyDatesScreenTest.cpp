// The body-dates screen without a scene around it: which bodies have dates
// to offer, and the buttons a spacecraft gets with and without a launch day
// or data for now.

#include "app/screens/timeplace/SKV3UIScreen_BodyDates.h"
#include "engine/Body.h"
#include "engine/base/Date.h"
#include "orbits/CalcEphemeris.h"
#include "orbits/CalcElliptic.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Caelix::SKV3::UI::Screens {
namespace {

class BodyDatesScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        Plat::SceneObject* o = host.CreatePath("Canvas/BodyDates");
        o->AddComponent<Plat::RectTransform>();
        screen = o->AddComponent<SKV3UIScreen_BodyDates>();
        screen->Init(nullptr);
    }
    // Builds a spacecraft whose ephemeris table covers the ten days from launch. A NaN launch day
    // makes both table entries NaN as well. The counter gives each craft a path of its own, so one
    // test can hold several.
    Body* Craft(double launch, bool future)
    {
        Plat::SceneObject* o = host.CreatePath("Craft" + std::to_string(count++));
        auto* calc = o->AddComponent<CalcEphemeris>();
        calc->launchDateJD = launch;
        calc->enableFutureJD = future;
        calc->jds = {launch, launch + 10.0};
        Body* b = o->AddComponent<Body>();
        b->type = Body::BodyType::Spacecraft;
        b->id = "craft";
        return b;
    }
    // Names are listed in button order, so the comparisons below check the order as well as the
    // set.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> out;
        for (const auto& b : screen->buttonsList->items) out.push_back(b->sceneObject().name);
        return out;
    }
    Plat::Testing::TestHost host;
    SKV3UIScreen_BodyDates* screen = nullptr;
    int count = 0;
};

TEST_F(BodyDatesScreen, WhoHasDates)
{
    EXPECT_FALSE(SKV3UIScreen_BodyDates::BodyHasDates(nullptr, true));
    Plat::SceneObject* p = host.CreatePath("Mars");
    p->AddComponent<CalcElliptic>();
    Body* planet = p->AddComponent<Body>();
    planet->type = Body::BodyType::Planet;
    // The same planet is asked twice: only the second argument changes, and with it the answer.
    EXPECT_FALSE(SKV3UIScreen_BodyDates::BodyHasDates(planet, false));
    EXPECT_TRUE(SKV3UIScreen_BodyDates::BodyHasDates(planet, true)) << "its orbit accepts now";
    EXPECT_TRUE(SKV3UIScreen_BodyDates::BodyHasDates(Craft(100.0, true), false)) << "an ephemeris table";
    Plat::SceneObject* c = host.CreatePath("Comet");
    Body* comet = c->AddComponent<Body>();
    comet->type = Body::BodyType::Comet;
    comet->id = "unknown-comet";
    // This comet has no calculation component and an id without listed dates, so even accepting
    // now does not help.
    EXPECT_FALSE(SKV3UIScreen_BodyDates::BodyHasDates(comet, true)) << "no dates in a table";
}

TEST_F(BodyDatesScreen, SpacecraftButtonsFollowTheLaunchDayAndNow)
{
    const double now = Date::JDNow();
    // The table ended 90 days ago, yet a button for now is expected because the craft allows dates
    // past its end.
    screen->SetBody(Craft(now - 100.0, true), true);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Button_CurrentPosition", "Button_LaunchDate"}));
    EXPECT_TRUE(screen->holderNotAvailableInDate->activeSelf());
    EXPECT_TRUE(screen->buttonsList->items[0]->dateIsNow);
    // Both sides start from the one reading of now taken above, so the clock moving on during the
    // test cannot make them differ.
    EXPECT_EQ(screen->buttonsList->items[1]->date, Date::CalcDateFromJDDate(now - 100.0));

    // Launched in the future, no table past its end: nothing for now.
    screen->SetBody(Craft(now + 100.0, false), false);
    // Here the table runs from 100 to 110 days ahead, so now lies before its start and only the
    // launch day is left to offer.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Button_LaunchDate"}));
    EXPECT_FALSE(screen->holderNotAvailableInDate->activeSelf());

    // No launch day: no date at all, and none for now either.
    Body* unknown = Craft(std::nan(""), true);
    // Future dates are allowed for this craft, which shows that the permission alone brings no
    // button when the table holds no real dates.
    screen->SetBody(unknown, false);
    EXPECT_TRUE(Names().empty());
}

}  // namespace
}  // namespace Caelix::SKV3::UI::Screens
