/*
 * Exercises the location search from its small static helpers up to whole searches fed by faked
 * web replies, a simulated device service and stored preferences. A typical search test sets up
 * the reply or device position first, starts the search, then advances simulated time with Frames
 * or Seconds before it reads status, values and log. Waiting times are therefore checked by the
 * amount of simulated time advanced. Several tests run a table of cases, and some of these rebuild
 * the fixture for each row.
 */
#include "LocationFixture.h"

#include <cmath>

namespace CaelixLocationTests {

using Caelix::GeoFind;
using Plat::LogLevel;
using Status = Caelix::GeoFind::Status;

TEST(GeoFindCountryCode, BaseCodeOfRegionAndLanguageForms)
{
    // The shortened results are the code without its first three characters, whether or not a
    // separator stands there: "zh-Hant-TW" gives "Hant-TW", "abcde" gives "de" and "ab-" gives
    // nothing. "USA" has three characters but no separator and stays whole. Letter case is kept,
    // as "us" shows.
    struct Case {
        const char* code;
        const char* base;
    } cases[] = {{"SK", "SK"},   {"en-GB", "GB"}, {"en_GB", "GB"}, {"", ""},    {"zh-Hant-TW", "Hant-TW"},
                 {"USA", "USA"}, {"abcde", "de"}, {"a-", "a-"},    {"ab-", ""}, {"-", "-"},
                 {"us", "us"}};
    for (const Case& c : cases) EXPECT_EQ(GeoFind::GetCountryCodeBase(c.code), c.base) << c.code;
}

TEST(GeoFindCoordinates, ZeroIsAPlaceAndNaNOrOutOfRangeIsNot)
{
    // Zero has to pass as a real coordinate, so a missing value must be marked by NaN and not by
    // 0.
    EXPECT_TRUE(GeoFind::IsValid(0.0f, 0.0f));
    // The limits themselves are inside the range; the cases below go half a degree beyond them.
    EXPECT_TRUE(GeoFind::IsValid(-90.0f, 180.0f));
    EXPECT_FALSE(GeoFind::IsValid(std::nanf(""), 10.0f));
    EXPECT_FALSE(GeoFind::IsValid(10.0f, std::nanf("")));
    EXPECT_FALSE(GeoFind::IsValid(90.5f, 0.0f));
    EXPECT_FALSE(GeoFind::IsValid(0.0f, -180.5f));
    EXPECT_FALSE(GeoFind::IsValid(INFINITY, 0.0f));
}

TEST_F(LocationFixture, WebHostIsHttpsOnlyAndAPlainHostName)
{
    GeoFind* finder = Finder();
    ASSERT_NE(finder, nullptr);
    // The refused hosts fail for different reasons: a scheme other than https, a "/" or "@" that
    // is no host character, a leading "-", and a port of 99999, which has an allowed five digits
    // but exceeds 65535. The reason is compared as a whole, including the host shown in brackets.
    struct Case {
        const char* host;
        const char* url;  // empty: refused
        const char* why;
    } cases[] = {
        {"caelix.test", "https://caelix.test/location/visitor.php", ""},
        {"https://caelix.test/", "https://caelix.test/location/visitor.php", ""},
        {"caelix.test:8443", "https://caelix.test:8443/location/visitor.php", ""},
        {"http://caelix.test", "", "Web host must use https [http://caelix.test]"},
        {"caelix.test/evil?x=", "", "Invalid web host [caelix.test/evil?x=]"},
        {"user@caelix.test", "", "Invalid web host [user@caelix.test]"},
        {"caelix.test:99999", "", "Invalid web host [caelix.test:99999]"},
        {"-caelix.test", "", "Invalid web host [-caelix.test]"},
    };
    for (const Case& c : cases) {
        finder->webHost = c.host;
        // A new string per case keeps an earlier refusal from showing in a later accepted case,
        // since the free VisitorLocationUrl writes the reason just when it refuses.
        std::string why;
        EXPECT_EQ(finder->VisitorLocationUrl(&why), c.url) << c.host;
        EXPECT_EQ(why, c.why) << c.host;
    }
}

// Parsing of the visitor-location reply, field by field.
TEST_F(LocationFixture, WebReplyFieldsAreParsedRangeCheckedAndKeptAsPlainText)
{
    GeoFind::GeoFind_FromPHP* php = Finder()->fromPHP();
    // Fields are split by position. In "C,4x,1,5" the latitude is "4x" and is refused, the
    // longitude is 1, and the 5 is an eighth field that is not read; "extra" in the last row is
    // passed over in the same way. That row's city loses its brackets and tab but keeps the
    // letters and the slash of the tags, giving "bBratislava/b". The first row ends in a line
    // break, which must not spoil the longitude.
    struct Case {
        const char* reply;
        bool ok;
        const char* code;
        const char* city;
        float lat;  // NaN: not set
        float lon;
    } cases[] = {
        {"1.2.3.4,SK,Slovakia,Bratislava Region,Bratislava,48.15,17.11\n", true, "SK", "Bratislava", 48.15f, 17.11f},
        {"1.2.3.4,GH,Ghana,-,-,0,0", true, "GH", "", 0.0f, 0.0f},
        {"1.2.3.4,-,-,-,-,10,20", true, "", "", 10.0f, 20.0f},
        {"1.2.3.4,SK,Slovakia,Region,City,48.15", false, "SK", "City", 48.15f, NAN},
        {"1.2.3.4,SK", false, "SK", "", NAN, NAN},
        {"", false, "", "", NAN, NAN},
        {"1.2.3.4,SK,Slovakia,R,C,91,17", false, "SK", "C", NAN, 17.0f},
        {"1.2.3.4,SK,Slovakia,R,C,45,-180.5", false, "SK", "C", 45.0f, NAN},
        {"1.2.3.4,SK,Slovakia,R,C,NaN,17", false, "SK", "C", NAN, 17.0f},
        {"1.2.3.4,SK,Slovakia,R,C,4x,1,5", false, "SK", "C", NAN, 1.0f},
        {"1.2.3.4,SK,Slovakia,R,<b>Bra\ttislava</b>,48,17,extra", true, "SK", "bBratislava/b", 48.0f, 17.0f},
    };
    for (const Case& c : cases) {
        Plat::Testing::LogCapture log;
        EXPECT_EQ(php->ParseReply(c.reply), c.ok) << c.reply;
        // The capture is made inside the loop, so the count belongs to this row: one error for a
        // refused reply, none for an accepted one.
        EXPECT_EQ(log.Count(LogLevel::Error, "Location Error [PHP] - unable to parse"), c.ok ? 0u : 1u) << c.reply;
        EXPECT_EQ(php->countryCode, c.code) << c.reply;
        EXPECT_EQ(php->city, c.city) << c.reply;
        // NaN is unequal to itself, so an unset coordinate needs isnan; a float comparison could
        // never succeed.
        if (std::isnan(c.lat))
            EXPECT_TRUE(std::isnan(php->lat)) << c.reply;
        else
            EXPECT_FLOAT_EQ(php->lat, c.lat) << c.reply;
        if (std::isnan(c.lon))
            EXPECT_TRUE(std::isnan(php->lon)) << c.reply;
        else
            EXPECT_FLOAT_EQ(php->lon, c.lon) << c.reply;
    }
}

TEST_F(LocationFixture, WebLookUpWithoutPermissionFindsAndStoresTheResult)
{
    // 48.25 and 17.5 have exact binary forms, so the log texts below can be matched digit for
    // digit without rounding tails.
    Reply("1.2.3.4,SK,Slovakia,Bratislava Region,Bratislava,48.25,17.5", 2);
    Plat::Testing::LogCapture log;
    GeoFind* finder = Finder();
    int statusEvents = 0;
    int valueEvents = 0;
    finder->onStatusChange += {this, [&statusEvents] { ++statusEvents; }};
    finder->onValuesChange += {this, [&valueEvents] { ++valueEvents; }};
    finder->Find();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Geo.Find() -> [FromPHP]"));
    EXPECT_EQ(finder->status(), Status::Finding);
    // The device source must not even be made when the search goes to the web.
    EXPECT_EQ(finder->existingFromMobileInput(), nullptr);
    Frames(5);
    EXPECT_EQ(finder->status(), Status::Found) << log.Dump();
    EXPECT_FLOAT_EQ(finder->lat(), 48.25f);
    EXPECT_FLOAT_EQ(finder->lon(), 17.5f);
    EXPECT_EQ(finder->countryCode(), "SK");
    EXPECT_EQ(finder->countryCodeBase(), "SK");
    EXPECT_EQ(finder->country(), "Slovakia");
    EXPECT_EQ(finder->city(), "Bratislava");
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "Location Found [PHP] - Lat[48.25] Lon[17.5] Country[Slovakia] "
                             "CountryCode[SK] Region[Bratislava Region] City[Bratislava]"));
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "GeoFind -> Location Found - Lat[48.25] Lon[17.5] CountryCodeBase[SK] "
                             "CountryCode[SK] Country[Slovakia] City[Bratislava]"));
    EXPECT_EQ(statusEvents, 2);  // Finding, Found
    // Coordinates, country and city arrive together in one event, so a listener does not see a
    // half-filled result.
    EXPECT_EQ(valueEvents, 1);
    EXPECT_FLOAT_EQ(Plat::PlayerPrefs::GetFloat("GeoLocCurrentLat"), 48.25f);
    EXPECT_FLOAT_EQ(Plat::PlayerPrefs::GetFloat("GeoLocCurrentLon"), 17.5f);
    EXPECT_EQ(Plat::PlayerPrefs::GetString("GeoLocCurrentCity"), "Bratislava");
    EXPECT_EQ(Plat::PlayerPrefs::GetString("GeoLocCurrentCountry"), "Slovakia");
    EXPECT_EQ(Plat::PlayerPrefs::GetString("GeoLocCurrentCountryCode"), "SK");
    // A finder that succeeded does not search again.
    finder->Find();
    // These frames give an unwanted second request time to show up before the count is taken.
    Frames(3);
    EXPECT_EQ(Requests(), 1u);
}

TEST_F(LocationFixture, WebRepliesWithoutUsableValuesEndInError)
{
    // The first reply has six fields, so the longitude stays NaN. The second parses completely,
    // but its "-" country code becomes empty, and coordinates without a country code are not
    // enough. Fields that were read stay readable after the error, as the expected "SK" shows.
    struct Case {
        const char* body;
        const char* message;
        const char* code;
    } cases[] = {
        {"1.2.3.4,SK,Slovakia,R,C,48.5", "Location Error [PHP] - Missing Values Lat[48.5] Lon[NaN] CountryCode[SK]",
         "SK"},
        {"1.2.3.4,-,Slovakia,R,C,48.5,17", "Location Error [PHP] - Missing Values Lat[48.5] Lon[17] CountryCode[]", ""},
    };
    for (const Case& c : cases) {
        // The framework rebuilds the fixture between tests, not between rows, so it is done by
        // hand here; otherwise the second row would start from the first one's failed finder.
        TearDown();
        SetUp();
        Reply(c.body);
        Plat::Testing::LogCapture log;
        Finder()->Find();
        Frames(3);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << log.Dump();
        EXPECT_EQ(Finder()->status(), Status::Error) << c.body;
        EXPECT_EQ(Finder()->countryCode(), c.code);
    }
}

TEST_F(LocationFixture, FailedWebRequestLogsAndWaitsBeforeTheNextAttempt)
{
    // The line break in the body is missing from the expected log text, "oopsline": a server's
    // reply must not be able to split a log entry.
    web->Add(kVisitorUrl, Plat::FakeReply::Body(500, "oops\nline"));
    Plat::Testing::LogCapture log;
    Caelix::Geo* geo = MakeGeo();
    geo->InitLocation();
    Frames(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Location Error [PHP] : error[HTTP 500] text[oopsline]")) << log.Dump();
    EXPECT_EQ(Finder()->status(), Status::Error);
    // The observer checks every frame, as the engine does; nothing is sent
    // again until the waiting time of 5 s has passed.
    for (int i = 0; i < 4 * 60; ++i) {
        geo->CheckLocationAuto();
        Frames(1);
    }
    EXPECT_EQ(Requests(), 1u);
    // Counted at 60 frames a second, 240 frames are 4 s, short of the 5 s wait. The status is
    // already Finding again although no second request has gone out, so waiting for the next
    // attempt counts as searching.
    EXPECT_EQ(Finder()->status(), Status::Finding);
    // The good reply is put in place during the wait; the next 2 s bring the total to 6 s and
    // carry the search past the 5 s mark.
    Reply("1.2.3.4,SK,Slovakia,R,Bratislava,48,17");
    for (int i = 0; i < 2 * 60; ++i) {
        geo->CheckLocationAuto();
        Frames(1);
    }
    EXPECT_EQ(Requests(), 2u);
    EXPECT_EQ(Finder()->status(), Status::Found);
    EXPECT_EQ(geo->status(), Caelix::Geo::Status::Ready);
    EXPECT_EQ(geo->city(), "Bratislava");
}

TEST_F(LocationFixture, WebRequestThatNeverAnswersTimesOutAfterTenSeconds)
{
    web->Add(kVisitorUrl, Plat::FakeReply::Hang());
    Plat::Testing::LogCapture log;
    Finder()->Find();
    // The checks at 9.5 s and 10.5 s enclose the ten-second limit, so the test does not depend on
    // the exact frame in which it expires.
    Seconds(9.5);
    EXPECT_EQ(Finder()->status(), Status::Finding) << log.Dump();
    Seconds(1.0);
    EXPECT_EQ(Finder()->status(), Status::Error);
    // The text part is empty because no body ever arrived.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Location Error [PHP] : error[Request timeout] text[]")) << log.Dump();
}

// Offline (no host in the template or the environment) the web look-up is
// simply off: one Info line, no request, no error, no retry, however often
// the engine asks again; a later explicit search finds a host set since.
TEST_F(LocationFixture, NoWebHostTurnsTheWebLookUpOffQuietlyUntilANewSearch)
{
    // Both places a host can come from have to be emptied; a value left in the environment would
    // turn the look-up on.
    Finder()->webHost.clear();
    ::unsetenv(GeoFind::WebHostSettingName);
    Plat::Testing::LogCapture log;
    Caelix::Geo* geo = MakeGeo();
    geo->InitLocation();
    // The engine checks the automatic location every frame.
    for (int i = 0; i < 12 * 60; ++i) {
        geo->CheckLocationAuto();
        Frames(1);
    }
    // Twelve seconds of frames are more than two of the 5 s waits, so a retry would have had time
    // to log the line again.
    EXPECT_EQ(log.Count(LogLevel::Info, "Visitor location look-up off: no web host set"), 1u) << log.Dump();
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << log.Dump();
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << log.Dump();
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Geo.Find() -> [FromPHP]")) << log.Dump();
    EXPECT_TRUE(web->requestedUrls().empty());
    // The status stays None rather than Error: an absent host means there is nothing to search
    // with, not that a search failed. The observer accordingly remains Pending.
    EXPECT_EQ(Finder()->status(), Status::None);
    EXPECT_EQ(Finder()->existingFromPHP(), nullptr);
    EXPECT_EQ(geo->status(), Caelix::Geo::Status::Pending);

    Finder()->webHost = "caelix.test";
    Reply("1.2.3.4,SK,Slovakia,Bratislava Region,Bratislava,48.15,17.11");
    Finder()->FindNew();
    Frames(2);
    EXPECT_EQ(Requests(), 1u);
    EXPECT_EQ(Finder()->status(), Status::Found) << log.Dump();
}

// A host that is set but refused is a fault of the set-up: logged as an
// error, and the web source ends in Error.
TEST_F(LocationFixture, RefusedWebHostEndsTheWebLookUpInError)
{
    Finder()->webHost = "http://caelix.test";
    Plat::Testing::LogCapture log;
    Finder()->Find();
    Frames(2);
    // The double brackets are expected: the inner pair comes from the host check's own message,
    // the outer pair from the log line that quotes it.
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Location Error [PHP] : error[Web host must use https [http://caelix.test]] text[]"))
        << log.Dump();
    EXPECT_EQ(Finder()->status(), Status::Error);
    // The refusal has to come before anything is sent.
    EXPECT_TRUE(web->requestedUrls().empty());
}

TEST_F(LocationFixture, FindNewSearchesAgainAtOnceAfterAFailure)
{
    web->Add(kVisitorUrl, Plat::FakeReply::Failure("Cannot connect"));
    Finder()->Find();
    Frames(2);
    ASSERT_EQ(Finder()->status(), Status::Error);
    Reply("1.2.3.4,CA,Canada,Ontario,Toronto,43.7,-79.4");
    // Two frames are far less than the 5 s wait that follows a failure, so the second request can
    // go out in time only if FindNew skips that wait.
    Finder()->FindNew();
    Frames(2);
    EXPECT_EQ(Requests(), 2u);
    EXPECT_EQ(Finder()->status(), Status::Found);
    EXPECT_EQ(Finder()->city(), "Toronto");
}

TEST_F(LocationFixture, DeviceSourceIsUsedWithThePermissionAndReleasesTheService)
{
    DeviceLocation(51.5f, -0.125f, 30);
    // The simulated position carries no country, so name and code are supplied through the
    // injected region.
    Caelix::DeviceRegion::Inject(Caelix::DeviceRegion{"United Kingdom", "GB"});
    Plat::Testing::LogCapture log;
    GeoFind* finder = Finder();
    finder->Find();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Geo.Find() -> [FromMobileInput]"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Location Start [MobileInput]"));
    EXPECT_TRUE(Caelix::MobileInputEnabler::Instance()->enabledLocation());
    // Read before any frame has passed: Find itself must take the hold and start the service.
    EXPECT_EQ(Plat::LocationService::Main().status(), Plat::LocationServiceStatus::Initializing);
    Seconds(2);
    EXPECT_EQ(finder->status(), Status::Found) << log.Dump();
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "Location Found [MobileInput] - Lat[51.5] Lon[-0.125] CountryCode[GB] "
                             "Country[United Kingdom]"));
    EXPECT_FLOAT_EQ(finder->lat(), 51.5f);
    EXPECT_EQ(finder->countryCode(), "GB");
    EXPECT_EQ(finder->country(), "United Kingdom");
    EXPECT_TRUE(web->requestedUrls().empty());
    // A result must end the hold as well as the search. As no other caller wants the input here,
    // releasing it also stops the platform service.
    EXPECT_FALSE(Caelix::MobileInputEnabler::Instance()->enabledLocation());
    EXPECT_EQ(Plat::LocationService::Main().status(), Plat::LocationServiceStatus::Stopped);
}

TEST_F(LocationFixture, DeviceTimeOutReleasesTheServiceAndFallsBackToTheWeb)
{
    DeviceLocation(51.5f, -0.125f, 60 * 60);
    Reply("1.2.3.4,SK,Slovakia,R,Bratislava,48.25,17.5");
    Plat::Testing::LogCapture log;
    Finder()->Find();
    Seconds(9.5);
    // Just before the limit the search is still running and still holds the service; one second
    // later both must have changed.
    EXPECT_EQ(Finder()->status(), Status::Finding);
    EXPECT_TRUE(Caelix::MobileInputEnabler::Instance()->enabledLocation());
    Seconds(1.0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Location Error [MobileInput] - Timed out")) << log.Dump();
    EXPECT_FALSE(Caelix::MobileInputEnabler::Instance()->enabledLocation());
    EXPECT_EQ(Plat::LocationService::Main().status(), Plat::LocationServiceStatus::Stopped);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Geo.Find() -> [FromPHP]"));
    Frames(3);
    EXPECT_EQ(Finder()->status(), Status::Found);
    // The latitude is the web reply's 48.25 and not the simulated device's 51.5, since the device
    // never delivered its position.
    EXPECT_FLOAT_EQ(Finder()->lat(), 48.25f);
    EXPECT_EQ(Finder()->city(), "Bratislava");
    EXPECT_EQ(Finder()->countryCode(), "SK");
}

TEST_F(LocationFixture, DeviceFailureOrInvariantRegionMergesDeviceCoordinatesWithWebCountry)
{
    // In the first row the device finds a position but no country, so its latitude of -33.875 is
    // kept and the web reply adds country and city. In the second row the device fails outright,
    // and the latitude is the web's 48.25 too.
    struct Case {
        bool fails;
        const char* message;
        float lat;
    } cases[] = {
        {false, "Location Error [MobileInput] - Missing Values Lat[-33.875] Lon[151.25] CountryCode[]", -33.875f},
        {true, "Location Error [MobileInput] - LocationServiceStatus.Failed", 48.25f},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        DeviceLocation(-33.875f, 151.25f, 1, c.fails);
        // With an empty name and the code "iv" the device source must report no country, seen as
        // CountryCode[] in the first message.
        Caelix::DeviceRegion::Inject(Caelix::DeviceRegion{"", "iv"});
        Reply("1.2.3.4,SK,Slovakia,R,Bratislava,48.25,17.5");
        Plat::Testing::LogCapture log;
        Finder()->Find();
        Seconds(2);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << log.Dump();
        EXPECT_EQ(Finder()->status(), Status::Found);
        EXPECT_FLOAT_EQ(Finder()->lat(), c.lat);
        EXPECT_EQ(Finder()->countryCode(), "SK");
        EXPECT_EQ(Finder()->country(), "Slovakia");
        EXPECT_EQ(Finder()->city(), "Bratislava");
        // The service must be released after a failure and after an incomplete result alike.
        EXPECT_FALSE(Caelix::MobileInputEnabler::Instance()->enabledLocation());
    }
}

TEST_F(LocationFixture, CachedResultServesARestartWithoutNetwork)
{
    // A stored latitude of 0 must be served as a real value and not be taken for an absent one.
    Plat::PlayerPrefs::SetFloat("GeoLocCurrentLat", 0.0f);
    Plat::PlayerPrefs::SetFloat("GeoLocCurrentLon", 17.5f);
    Plat::PlayerPrefs::SetString("GeoLocCurrentCity", "Somewhere");
    Plat::PlayerPrefs::SetString("GeoLocCurrentCountry", "Slovakia");
    Plat::PlayerPrefs::SetString("GeoLocCurrentCountryCode", "sk-SK");
    web->Add(kVisitorUrl, Plat::FakeReply::Failure("Cannot resolve host"));
    Caelix::Geo* geo = MakeGeo();
    geo->InitLocation();
    // Ready is expected before any frame has run, so the stored values alone must be enough.
    EXPECT_EQ(geo->status(), Caelix::Geo::Status::Ready);
    EXPECT_FLOAT_EQ(geo->lat(), 0.0f);
    EXPECT_EQ(geo->city(), "Somewhere");
    // The stored "sk-SK" keeps its region form; dropping its first three characters leaves "SK".
    EXPECT_EQ(Finder()->countryCodeBase(), "SK");
    Finder()->Find();
    Frames(3);
    // Stored values do not count as a finished search: Find still sends a request. When that
    // fails, the stored result stands, so the status is Found and the city is unchanged.
    EXPECT_EQ(Requests(), 1u);
    EXPECT_EQ(Finder()->status(), Status::Found);
    EXPECT_EQ(geo->city(), "Somewhere");
}

TEST_F(LocationFixture, StoredLastResultOutOfRangeIsDropped)
{
    Plat::PlayerPrefs::SetFloat("GeoLocCurrentLat", 123.0f);
    Plat::PlayerPrefs::SetFloat("GeoLocCurrentLon", 17.5f);
    Plat::PlayerPrefs::SetString("GeoLocCurrentCountryCode", "SK");
    Plat::Testing::LogCapture log;
    Finder()->Init();
    // The message names both numbers, although just the latitude of 123 is beyond its limit of 90;
    // a longitude of 17.5 would be valid.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GeoFind -> Stored Location Invalid - Lat[123] Lon[17.5]"));
    EXPECT_TRUE(std::isnan(Finder()->lat()));
    // Dropping the stored position leaves the country code in place.
    EXPECT_EQ(Finder()->countryCode(), "SK");
}

}  // namespace CaelixLocationTests
