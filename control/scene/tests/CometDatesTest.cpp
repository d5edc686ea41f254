// The comets' dated events: the list's look-ups and stored form, and the
// set-up routine that writes the fixed events and the computed perihelia
// over the built scene.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "control/scene/CometDatesCreator.h"
#include "control/scene/CometDatesList.h"
#include "control/scene/Control.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/DateControl.h"
#include "control/scene/SCSolarSystem.h"
#include "engine/location/LocationComponents.h"
#include "orbits/control/CalcOrbital.h"
#include "platform/core/SceneObject.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;
using Kind = CometDatesList::Date::Type;
using Plat::DateTime;
using Plat::DateTimeKind;

// The defaults give midnight UTC, so an event known only by its day needs just three arguments.
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

TEST(CometDatesList, FindsTheFirstEventOfAKindAndNamesEachKind)
{
    Plat::Testing::TestHost host;
    auto* list = host.scene().CreateObject("Comet")->AddComponent<CometDatesList>();
    // Two perihelia are in the list on purpose: the look-up has to choose between duplicates.
    list->dates.emplace_back(Kind::Discovery, Utc(2012, 9, 21));
    list->dates.emplace_back(Kind::Perihelion, Utc(2013, 11, 28));
    list->dates.emplace_back(Kind::Perihelion, Utc(2014, 1, 1));

    // A kind that is not in the list gives null, not a default date.
    EXPECT_EQ(list->GetDateOfType(Kind::MeteorShower), nullptr);
    ASSERT_NE(list->GetDateOfType(Kind::Perihelion), nullptr);
    // Compares addresses, so the result must point into the list itself. Index 1 (2013) wins by
    // its place in the list; the second perihelion at index 2 is not reached.
    EXPECT_EQ(list->GetDateOfType(Kind::Perihelion), &list->dates[1]);
    EXPECT_EQ(list->dates[1].name, "Perihelion");
    EXPECT_EQ(CometDatesList::Date(Kind::EncounterWithMars, Utc(2014, 10, 19)).name, "EncounterWithMars");

    // None has a plain name like the other kinds, but its localized name is empty.
    const CometDatesList::Date none(Kind::None, Utc(2000, 1, 1));
    EXPECT_EQ(none.name, "None");
    EXPECT_EQ(none.GetTypeNameLocalized(), "");
    // The path is not simply the kind's name: EncounterWithMars ends in marsEncounter and
    // Discovery in discoveryDate.
    EXPECT_EQ(CometDatesList::Date::TypeLocalizedPath(Kind::EncounterWithMars), "ui/bodyMenu/marsEncounter");
    EXPECT_EQ(CometDatesList::Date::TypeLocalizedPath(Kind::Discovery), "ui/bodyMenu/discoveryDate");
}

TEST(CometDatesList, AMomentPassesTheStoredFormAsTicksAndComesBackAsUtc)
{
    CometDatesList::Date date(Kind::MeteorShower, Utc(2014, 5, 24, 7, 30, 0));
    // Fills utcTicks from utc. Only that number is carried over to a fresh Date below, so the
    // moment read back can come from nothing but the ticks.
    date.OnBeforeSerialize();
    const long long ticks = date.utcTicks;
    CometDatesList::Date read;
    read.utcTicks = ticks;
    read.OnAfterDeserialize();
    EXPECT_EQ(read.utc, Utc(2014, 5, 24, 7, 30, 0));
    // A tick count says nothing of the time kind, so reading has to mark the moment as UTC itself.
    EXPECT_EQ(read.utc.Kind(), DateTimeKind::Utc);
}

class CometDatesCreatorTest : public ::testing::Test {
protected:
    CometDatesCreatorTest()
    {
        // Both sets of templates are registered before the scene is built, and the solar system is
        // then reached through the hub that the build leaves in Control::A.
        Caelix::RegisterLocationTemplates(host.templates());
        RegisterControlTemplates(host.templates());
        BuildControlScene(host.scene());
        root = Control::A->solarSystem.get();
    }

    // Copies a comet's events in list order, so a result stays valid when the lists are rewritten
    // later. A comet without a CometDatesList gives an empty result; the name itself must exist in
    // the scene, as the result of Find is used unchecked.
    std::vector<std::pair<Kind, DateTime>> Events(const char* comet) const
    {
        std::vector<std::pair<Kind, DateTime>> out;
        if (const CometDatesList* list = root->Find(comet)->GetComponent<CometDatesList>()) {
            for (const auto& d : list->dates) out.emplace_back(d.type, d.utc);
        }
        return out;
    }
    // The kinds alone, for checks where order and number matter but the moments do not.
    std::vector<Kind> Kinds(const char* comet) const
    {
        std::vector<Kind> out;
        for (const auto& e : Events(comet)) out.push_back(e.first);
        return out;
    }

    Plat::Testing::TestHost host;
    SCSolarSystem* root = nullptr;
    // 2026-01-01 00:00 UTC as the routine's "now".
    const double now = DateControl::CalcJDDateFromDate(Utc(2026, 1, 1));
};

TEST_F(CometDatesCreatorTest, WritesTheFixedEventsThenThePerihelia)
{
    CometDatesCreator creator(*root);
    ASSERT_EQ(creator.Comets().size(), 9u);
    // The current day is passed in, so which perihelion counts as the next one does not depend on
    // the day the test runs.
    creator.CreateDates(now);

    // Fixed events first, to the second.
    const auto ison = Events("CometISON");
    ASSERT_EQ(ison.size(), 2u);  // its fixed perihelion is not doubled
    EXPECT_EQ(ison[0], std::make_pair(Kind::Discovery, Utc(2012, 9, 21)));
    EXPECT_EQ(ison[1], std::make_pair(Kind::Perihelion, Utc(2013, 11, 28, 18, 41, 16)));
    // Index 1 is the event after the first fixed one; the indexes here rely on the order in which
    // the routine writes.
    EXPECT_EQ(Events("CometLovejoy2011")[1].second, Utc(2011, 12, 16, 0, 17, 0));
    EXPECT_EQ(Kinds("CometLovejoy2013"),
              (std::vector<Kind>{Kind::Discovery, Kind::ClosestToEarth, Kind::Perihelion}));
    EXPECT_EQ(Events("CometLovejoy2013")[2].second, Utc(2013, 12, 22, 17, 39, 2));
    EXPECT_EQ(Events("CometPanStarrs")[2].second, Utc(2013, 3, 10, 4, 4, 41));
    EXPECT_EQ(Events("CometLinear209p")[1], std::make_pair(Kind::MeteorShower, Utc(2014, 5, 24, 7, 30, 0)));

    // A near-parabolic comet without a fixed perihelion ends with one at tp.
    EXPECT_EQ(Kinds("CometSidingSpring"),
              (std::vector<Kind>{Kind::Discovery, Kind::EncounterWithMars, Kind::Perihelion}));
    // tp is a member of CalcParabolic, so the comet has to be of that type; the null check ends
    // the test before tp is read.
    const auto* sidingSpring = dynamic_cast<CalcParabolic*>(root->Find("CometSidingSpring"));
    ASSERT_NE(sidingSpring, nullptr);
    // The expected moment is converted from the same tp by the clock's own function, so an exact
    // comparison works without a tolerance.
    EXPECT_EQ(Events("CometSidingSpring")[2].second,
              DateControl::CalcDateFromJDDate(static_cast<double>(sidingSpring->tp)));

    // A periodic comet with a fixed last perihelion gets only the next one;
    // Halley's next return falls in mid-2061.
    const auto halley = Events("CometHalley");
    ASSERT_EQ(halley.size(), 2u);
    EXPECT_EQ(halley[0], std::make_pair(Kind::PerihelionLast, Utc(1986, 2, 9, 11, 2, 24)));
    EXPECT_EQ(halley[1].first, Kind::PerihelionNext);
    EXPECT_EQ(halley[1].second.Year(), 2061);
    // Encke (a 3.3-year period) next returns within one period of now.
    const auto encke = Events("CometEncke");
    ASSERT_EQ(encke.size(), 2u);
    EXPECT_EQ(encke[1].first, Kind::PerihelionNext);
    const double enckeNext = DateControl::CalcJDDateFromDate(encke[1].second);
    EXPECT_GT(enckeNext, now);
    // 3.31 years of 365.25 days are about 1209 days. That is a little more than the 3.3-year
    // period, about 1205 days, which leaves room for rounding.
    EXPECT_LT(enckeNext, now + 3.31 * 365.25);
}

TEST_F(CometDatesCreatorTest, RunningTwiceGivesTheSameLists)
{
    CometDatesCreator creator(*root);
    creator.CreateDates(now);
    std::vector<std::vector<std::pair<Kind, DateTime>>> first;
    // The first run's events are kept as copies, because the second run writes to the same lists.
    // If it appended instead of replacing, Encke would have four events, not two.
    for (const auto& c : creator.Comets()) first.push_back(Events(c->name().c_str()));
    creator.CreateDates(now);
    for (std::size_t i = 0; i < creator.Comets().size(); ++i)
        EXPECT_EQ(Events(creator.Comets()[i]->name().c_str()), first[i]) << creator.Comets()[i]->name();

    // Clearing removes the fixed events as well as the computed ones.
    creator.ClearDates();
    for (const auto& c : creator.Comets()) EXPECT_TRUE(Events(c->name().c_str()).empty()) << c->name();
}

TEST_F(CometDatesCreatorTest, ACometWithoutAPeriodIsSkippedAloneAndTheLaterCometsStillGetTheirPerihelia)
{
    CometDatesCreator creator(*root);
    // The order matters to this test: with the faulty comet in front, a routine that stopped at
    // the first failure would leave Encke and 67P without their next perihelion.
    ASSERT_EQ(creator.Comets().front()->name(), "CometHalley");  // Halley comes first in the scene
    // A zero period leaves no next return to compute. The fixed PerihelionLast does not depend on
    // the period, so it must still be written.
    root->Find("CometHalley")->orbitalPeriod = 0.0f;
    creator.CreateDates(now);
    EXPECT_EQ(Kinds("CometHalley"), (std::vector<Kind>{Kind::PerihelionLast}));
    EXPECT_EQ(Kinds("CometEncke"), (std::vector<Kind>{Kind::PerihelionLast, Kind::PerihelionNext}));
    EXPECT_EQ(Kinds("Comet67P"), (std::vector<Kind>{Kind::PerihelionLast, Kind::PerihelionNext}));
}

TEST_F(CometDatesCreatorTest, TheNearestPerihelionSearch)
{
    CalcOrbital* halley = root->Find("CometHalley");
    // From a year before the 1986 return, the search lands on it.
    const double p = CometDatesCreator::CalculateNearestPerihelion(
        *halley, DateControl::CalcJDDateFromDate(Utc(1985, 2, 1)), CometDatesCreator::kPerihelionLoops, false);
    // The start day lies 373 days before the fixed perihelion of 9 February 1986; the result may
    // differ from that day by up to 10 days.
    EXPECT_NEAR(p, DateControl::CalcJDDateFromDate(Utc(1986, 2, 9, 11, 0, 0)), 10.0);
    // The early stop ends near the same day.
    const double early = CometDatesCreator::CalculateNearestPerihelion(
        *halley, DateControl::CalcJDDateFromDate(Utc(1985, 2, 1)), CometDatesCreator::kPerihelionLoops, true);
    // The allowed gap is 75.3 × 365.25 / 10 / 1000 × 2, about 5.5 days, so the early stop may be
    // less exact but must find the same return.
    EXPECT_NEAR(early, p, 75.3 * 365.25 / 10.0 / 1000.0 * 2.0);

    halley->orbitalPeriod = 0.0f;
    // NaN marks the failure, since any ordinary number, 0 included, could be read as a real day.
    // The two arguments left out take their defaults.
    EXPECT_TRUE(std::isnan(CometDatesCreator::CalculateNearestPerihelion(*halley, 0.0)));

    auto* ison = dynamic_cast<CalcParabolic*>(root->Find("CometISON"));
    ASSERT_NE(ison, nullptr);
    // For a comet of this type the answer is tp itself, equal to the last digit, even from a start
    // day as far off as 0.
    EXPECT_EQ(CometDatesCreator::CalculateNearestPerihelion(*ison, 0.0), static_cast<double>(ison->tp));
}

}  // namespace
