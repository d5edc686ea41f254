/*
 * Checks how the distance and temperature choices of MetricSystem get their units: from a stored
 * word, from the country the finder reports, or from a manual call. Init loads a stored word as a
 * Manual choice; without one the choice stays Auto and Pending until the finder has a country, and
 * the unit it then picks is stored. Both choices listen to the same finder through onValuesChange,
 * so one look-up settles both. The tests rely on that chain by queueing a web reply, calling Init
 * and then stepping frames.
 */
#include "LocationFixture.h"

#include <string>
#include <vector>

namespace CaelixLocationTests {

using Caelix::MetricSystem;
using Plat::LogLevel;
using Distance = MetricSystem::DistanceUnit;
using Temperature = MetricSystem::TemperatureUnit;

namespace {

// Records the events of one choice in firing order. Watch is a template because the distance and
// temperature choices are different types, and its handlers hold this recorder's address, so it
// must not move while watched.
struct ChoiceEvents {
    std::vector<std::string> fired;
    template <class Choice>
    void Watch(Choice& c)
    {
        c.onMetricType += {this, [this] { fired.push_back("metricType"); }};
        c.onUpdateType += {this, [this] { fired.push_back("updateType"); }};
        c.onStatus += {this, [this] { fired.push_back("status"); }};
    }
};

}  // namespace

// Adds the two starting points the tests share: a unit system that has already followed a country,
// and a restart that keeps the preferences.
class MetricSystemFixture : public LocationFixture {
protected:
    // A unit system whose finder reports a place in the country `code`.
    MetricSystem* InitWithCountry(const std::string& code)
    {
        // Queued before Init, which starts the look-up when no words are stored; the three frames
        // then let the undelayed reply arrive.
        Reply("1.2.3.4," + code + ",Country,Region,City,10,20");
        MetricSystem* metrics = MetricSystem::Instance();
        metrics->Init();
        Frames(3);
        return metrics;
    }
    // As after a restart: a new unit system and a new finder.
    MetricSystem* Restart()
    {
        // Both services must go, or the new unit system would meet a finder that still knows the
        // country. The host stays alive, and with it the stored words.
        Plat::Object::DestroyImmediate(&MetricSystem::Instance()->sceneObject());
        Plat::Object::DestroyImmediate(&Finder()->sceneObject());
        return MetricSystem::Instance();
    }
};

TEST_F(MetricSystemFixture, UnitsFollowTheCountryAndAreStored)
{
    // Distance and temperature are decided separately: GB takes miles with Celsius, PR kilometres
    // with Fahrenheit. "us" shows that case is ignored, and "en-LR" that a language prefix is
    // dropped before the country is judged.
    struct Case {
        const char* code;
        Distance distance;
        Temperature temperature;
        const char* storedDistance;
        const char* storedTemperature;
    } cases[] = {
        {"us", Distance::Mi, Temperature::DegF, "Mi", "DegF"},    {"GB", Distance::Mi, Temperature::DegC, "Mi", "DegC"},
        {"PR", Distance::Km, Temperature::DegF, "Km", "DegF"},    {"CA", Distance::Km, Temperature::DegC, "Km", "DegC"},
        {"en-LR", Distance::Mi, Temperature::DegC, "Mi", "DegC"},
    };
    for (const Case& c : cases) {
        // Each case needs empty preferences and a new finder. Otherwise the word stored by the
        // case before would load as a Manual choice and the new country would have no effect. The
        // calls stay balanced with the SetUp and TearDown that the test framework makes itself.
        TearDown();
        SetUp();
        MetricSystem* m = InitWithCountry(c.code);
        EXPECT_EQ(m->distance.metricType(), c.distance) << c.code;
        EXPECT_EQ(m->temperature.metricType(), c.temperature) << c.code;
        EXPECT_EQ(m->distance.updateType(), MetricSystem::UpdateType::Auto);
        EXPECT_EQ(m->distance.status(), MetricSystem::Status::Ready);
        EXPECT_EQ(m->temperature.status(), MetricSystem::Status::Ready);
        EXPECT_EQ(m->distance.IsImperial(), c.distance == Distance::Mi);
        EXPECT_EQ(m->temperature.IsImperial(), c.temperature == Temperature::DegF);
        EXPECT_EQ(Plat::PlayerPrefs::GetString("MetricTypeDistance"), c.storedDistance);
        EXPECT_EQ(Plat::PlayerPrefs::GetString("MetricTypeTemperature"), c.storedTemperature);
    }
}

TEST_F(MetricSystemFixture, StoredWordsLoadAsManualChoicesAtTheNextStart)
{
    // This run picks Mi and DegF automatically and stores both words.
    InitWithCountry("us");
    MetricSystem* m = Restart();
    // No frames are stepped afterwards: stored words take effect within Init. They come back as
    // Manual even though the first run chose them automatically.
    m->Init();
    EXPECT_EQ(m->distance.metricType(), Distance::Mi);
    EXPECT_EQ(m->distance.updateType(), MetricSystem::UpdateType::Manual);
    EXPECT_EQ(m->temperature.metricType(), Temperature::DegF);
    EXPECT_EQ(m->temperature.updateType(), MetricSystem::UpdateType::Manual);
}

TEST_F(MetricSystemFixture, UnrecognisedStoredWordGivesTheDefaultAndIsRewritten)
{
    // Words are matched with their exact case, so "km" is not recognised. The default happens to
    // be Km as well, so it is the rewritten preference below that shows the difference.
    Plat::PlayerPrefs::SetString("MetricTypeDistance", "km");
    Plat::PlayerPrefs::SetString("MetricTypeTemperature", "Kelvin");
    MetricSystem* m = MetricSystem::Instance();
    m->Init();
    EXPECT_EQ(m->distance.metricType(), Distance::Km);
    EXPECT_EQ(m->distance.updateType(), MetricSystem::UpdateType::Manual);
    EXPECT_EQ(m->distance.status(), MetricSystem::Status::Ready);
    EXPECT_EQ(Plat::PlayerPrefs::GetString("MetricTypeDistance"), "Km");
    EXPECT_EQ(Plat::PlayerPrefs::GetString("MetricTypeTemperature"), "DegC");
    // An unusable word still counts as a stored choice: the mode is Manual and no country is
    // looked up.
    EXPECT_TRUE(web->requestedUrls().empty());
}

TEST_F(MetricSystemFixture, ManualChoiceOfTheCurrentUnitRaisesOnlyTheModeChange)
{
    MetricSystem* m = InitWithCountry("US");
    ASSERT_EQ(m->distance.metricType(), Distance::Mi);
    ChoiceEvents events;
    events.Watch(m->distance);
    // The unit is Mi already, so only the mode goes from Auto to Manual. In the second call the
    // mode is Manual already, so only the unit event fires.
    m->distance.SetMetricTypeManual(Distance::Mi);
    EXPECT_EQ(events.fired, (std::vector<std::string>{"updateType"}));
    EXPECT_EQ(Plat::PlayerPrefs::GetString("MetricTypeDistance"), "Mi");
    events.fired.clear();
    m->distance.SetMetricTypeManual(Distance::Km);
    EXPECT_EQ(events.fired, (std::vector<std::string>{"metricType"}));
    EXPECT_EQ(Plat::PlayerPrefs::GetString("MetricTypeDistance"), "Km");
}

TEST_F(MetricSystemFixture, SecondInitChangesNothing)
{
    MetricSystem* m = InitWithCountry("US");
    m->distance.SetMetricTypeManual(Distance::Km);
    // Removing the word makes a repeated Init visible: if it ran again it would find nothing
    // stored and leave the Manual choice. Unit, mode and the missing key must all stay as they
    // are.
    Plat::PlayerPrefs::DeleteKey("MetricTypeDistance");
    m->Init();
    EXPECT_EQ(m->distance.metricType(), Distance::Km);
    EXPECT_EQ(m->distance.updateType(), MetricSystem::UpdateType::Manual);
    EXPECT_FALSE(Plat::PlayerPrefs::HasKey("MetricTypeDistance"));
}

TEST_F(MetricSystemFixture, FailedLookUpLeavesDefaultsPendingAndLaterCountryIsApplied)
{
    web->Add(kVisitorUrl, Plat::FakeReply::Failure("Cannot connect"));
    MetricSystem* m = MetricSystem::Instance();
    m->Init();
    Frames(3);
    ASSERT_EQ(Finder()->status(), Caelix::GeoFind::Status::Error);
    // After a failed look-up the default unit is in use but the choice stays Pending and nothing
    // is stored. A stored default would load as a Manual choice at the next start and block the
    // country for good.
    EXPECT_EQ(m->distance.status(), MetricSystem::Status::Pending);
    EXPECT_EQ(m->distance.metricType(), Distance::Km);
    EXPECT_FALSE(Plat::PlayerPrefs::HasKey("MetricTypeDistance"));
    const std::size_t handlers = Finder()->onValuesChange.Count();
    EXPECT_EQ(handlers, 2u);  // one per choice
    // Repeated checks must not subscribe again, or one change of the finder would run the same
    // handler several times.
    for (int i = 0; i < 5; ++i) m->distance.CheckMetricTypeAuto();
    EXPECT_EQ(Finder()->onValuesChange.Count(), handlers);
    // The check started a new look-up; once it finds a country the choice is made.
    EXPECT_EQ(Finder()->status(), Caelix::GeoFind::Status::Finding);
    Reply("1.2.3.4,US,United States,R,C,40,-74");
    // Six seconds are 360 frames at the fixture's 60 per second.
    Seconds(6);
    EXPECT_EQ(m->distance.metricType(), Distance::Mi);
    EXPECT_EQ(m->distance.status(), MetricSystem::Status::Ready);
    // Only the distance choice was checked, yet the temperature follows too, because its own
    // handler is still subscribed to the same finder.
    EXPECT_EQ(m->temperature.metricType(), Temperature::DegF);
    EXPECT_EQ(Plat::PlayerPrefs::GetString("MetricTypeDistance"), "Mi");
}

TEST_F(MetricSystemFixture, FirstRunWhileTheFinderSearchesStillFollowsTheCountry)
{
    Reply("1.2.3.4,GB,United Kingdom,R,London,51.5,-0.125", 5);
    Finder()->Find();  // as the preloader does before the unit system starts
    ASSERT_EQ(Finder()->status(), Caelix::GeoFind::Status::Finding);
    MetricSystem* m = MetricSystem::Instance();
    // The search was started by someone else and is still five frames from its reply. Init must
    // subscribe to it and wait; relying only on searches it starts itself would miss the country.
    m->Init();
    EXPECT_EQ(m->distance.status(), MetricSystem::Status::Pending);
    Frames(8);
    EXPECT_EQ(m->distance.metricType(), Distance::Mi);
    EXPECT_EQ(m->distance.status(), MetricSystem::Status::Ready);
    EXPECT_EQ(m->temperature.metricType(), Temperature::DegC);
    EXPECT_EQ(Plat::PlayerPrefs::GetString("MetricTypeDistance"), "Mi");
}

TEST_F(MetricSystemFixture, AutoAfterManualDeletesTheWordAndRechecks)
{
    MetricSystem* m = InitWithCountry("US");
    m->temperature.SetMetricTypeManual(Temperature::DegC);
    ChoiceEvents events;
    events.Watch(m->temperature);
    // The finder already knows the country, so the check inside this call turns DegC back to DegF
    // without a frame passing. The unit event comes before the mode event, and the deleted word is
    // replaced by the newly chosen one.
    m->temperature.SetUpdateTypeAuto();
    EXPECT_EQ(m->temperature.metricType(), Temperature::DegF);
    EXPECT_EQ(events.fired, (std::vector<std::string>{"metricType", "updateType"}));
    EXPECT_EQ(Plat::PlayerPrefs::GetString("MetricTypeTemperature"), "DegF");

    events.fired.clear();
    // The reset goes from DegF to the default DegC and from Ready to Pending, which raises two
    // events. The mode is already Auto, so updateType stays silent.
    m->temperature.ClearAndResetDefaults();
    EXPECT_EQ(events.fired, (std::vector<std::string>{"metricType", "status"}));
    EXPECT_EQ(m->temperature.status(), MetricSystem::Status::Pending);
    EXPECT_FALSE(Plat::PlayerPrefs::HasKey("MetricTypeTemperature"));
}

TEST_F(MetricSystemFixture, GenericChoiceLogsMissingOverrides)
{
    // The unspecialised choice has no knowledge of its unit. Text results are empty and unit
    // results are Km whatever the input, so "Mi" and "US" both give Km here.
    MetricSystem::MetricType<Distance> generic;
    Plat::Testing::LogCapture log;
    EXPECT_EQ(generic.GetMetricTypeVaultKey(), "");
    EXPECT_EQ(generic.GetMetricTypeFromString("Mi"), Distance::Km);
    EXPECT_EQ(generic.GetStringFromMetricType(Distance::Mi), "");
    EXPECT_EQ(generic.GetMetricTypeFromCountryCode("US"), Distance::Km);
    // GetDefaultMetricType is not called directly above; its message shows that the other methods
    // fall back on it.
    for (const char* m :
         {"GetMetricTypeVaultKey Error - missing override", "GetMetricTypeFromString Error - missing override",
          "GetStringFromMetricType Error - missing override", "GetMetricTypeFromCountryCode Error - missing override",
          "GetDefaultMetricType Error - missing override"})
        EXPECT_TRUE(log.Contains(LogLevel::Error, m)) << m;
}

TEST_F(MetricSystemFixture, DestroyedUnitSystemStopsFollowingTheFinder)
{
    // The failed look-up leaves both choices waiting, one handler each. Their handlers must leave
    // with the unit system, since the finder lives on and would otherwise call into destroyed
    // objects.
    web->Add(kVisitorUrl, Plat::FakeReply::Failure("Cannot connect"));
    MetricSystem::Instance()->Init();
    Frames(2);
    EXPECT_EQ(Finder()->onValuesChange.Count(), 2u);
    Plat::Object::DestroyImmediate(&MetricSystem::Instance()->sceneObject());
    EXPECT_EQ(Finder()->onValuesChange.Count(), 0u);
}

}  // namespace CaelixLocationTests
