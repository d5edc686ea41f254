/*
 * Drives a Geo observer through its three sources of a location (a manual call, the saved
 * preferences and the finder's web reply) and compares the events, getters and preference keys
 * each one leaves behind. A manual location wins over the finder until the observer is set back to
 * Auto. Whole event lists are compared, so both the order of events and the absence of others are
 * part of what is checked. Nothing arrives from the web until a test steps frames, which is how
 * the pending states can be seen.
 */
#include "LocationFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace CaelixLocationTests {

using Caelix::Geo;
using Plat::LogLevel;

namespace {

// Records the observer's events in the order they fire.
struct GeoEvents {
    std::vector<std::string> fired;
    // The handlers capture this recorder by address, so it must stay where it is and stay alive
    // for as long as the observer can fire.
    void Watch(Geo& geo)
    {
        geo.onStatus += {this, [this] { fired.push_back("status"); }};
        geo.onLocation += {this, [this] { fired.push_back("location"); }};
        geo.onUpdateType += {this, [this] { fired.push_back("updateType"); }};
    }
};

}  // namespace

TEST_F(LocationFixture, ManualLocationFiresStatusLocationUpdateTypeOnlyOnChange)
{
    Geo* geo = MakeGeo();
    GeoEvents events;
    events.Watch(*geo);
    // A new observer is Auto and Pending, so this one call changes status, coordinates and mode,
    // and each change raises its own event.
    geo->SetLocation(48.5f, 17.25f, "Trnava", "Slovakia", true);
    EXPECT_EQ(events.fired, (std::vector<std::string>{"status", "location", "updateType"}));
    EXPECT_EQ(geo->updateType(), Geo::UpdateType::Manual);
    EXPECT_EQ(geo->status(), Geo::Status::Ready);
    EXPECT_FLOAT_EQ(Plat::PlayerPrefs::GetFloat("GeoLocLat"), 48.5f);
    EXPECT_FLOAT_EQ(Plat::PlayerPrefs::GetFloat("GeoLocLon"), 17.25f);
    EXPECT_EQ(Plat::PlayerPrefs::GetString("GeoLocCity"), "Trnava");
    EXPECT_EQ(Plat::PlayerPrefs::GetString("GeoLocCountry"), "Slovakia");

    events.fired.clear();
    // Repeating the same place must be silent, because listeners rely on an event meaning a
    // change.
    geo->SetLocation(48.5f, 17.25f, "Trnava", "Slovakia", true);
    EXPECT_TRUE(events.fired.empty());
    // The observer is already Ready and Manual, so only the coordinates differ and only the
    // location event fires. With the save flag false, the stored latitude stays 48.5 while the
    // live one becomes 0.
    geo->SetLocation(0.0f, 0.0f, false);
    EXPECT_EQ(events.fired, (std::vector<std::string>{"location"}));
    EXPECT_FLOAT_EQ(Plat::PlayerPrefs::GetFloat("GeoLocLat"), 48.5f);  // not saved
}

TEST_F(LocationFixture, ManualLocationRefusesCoordinatesThatAreNotAPlace)
{
    Geo* geo = MakeGeo();
    // The starting place is not saved, so a key found later could only have been written by one of
    // the refused calls, which do ask for saving.
    geo->SetLocation(10.0f, 20.0f, "A", "B", false);
    // Covers NaN in either position, a latitude beyond 90 degrees and an infinite longitude. One
    // bad half is enough to refuse the pair, names included.
    const float bad[][2] = {{NAN, 20.0f}, {10.0f, NAN}, {95.0f, 0.0f}, {0.0f, INFINITY}};
    for (const auto& b : bad) {
        // A new capture in each pass keeps the count of one message per refused call.
        Plat::Testing::LogCapture log;
        geo->SetLocation(b[0], b[1], "X", "Y", true);
        EXPECT_EQ(log.CountContaining("Geo.SetLocation() -> Invalid Values Lat["), 1u);
        EXPECT_FLOAT_EQ(geo->lat(), 10.0f);
        EXPECT_EQ(geo->city(), "A");
        EXPECT_FALSE(Plat::PlayerPrefs::HasKey("GeoLocLat"));
    }
}

TEST_F(LocationFixture, SavedManualLocationSurvivesRestartAndAutoDeletesIt)
{
    {
        Geo* geo = MakeGeo();
        // Latitude 0 is a real place, so loading must tell a stored zero from a missing key.
        geo->SetLocation(0.0f, -0.5f, "Equator Town", "Ghana", true);
        // Destroying the object stands in for a restart: the preferences belong to the test host
        // and remain.
        Plat::Object::DestroyImmediate(&geo->sceneObject());
    }
    Geo* geo = MakeGeo();
    geo->InitLocation();
    EXPECT_EQ(geo->updateType(), Geo::UpdateType::Manual);
    EXPECT_EQ(geo->status(), Geo::Status::Ready);
    EXPECT_FLOAT_EQ(geo->lat(), 0.0f);
    EXPECT_FLOAT_EQ(geo->lon(), -0.5f);
    EXPECT_EQ(geo->city(), "Equator Town");
    // A saved place is enough for InitLocation, so the finder sends no request.
    EXPECT_TRUE(web->requestedUrls().empty());

    GeoEvents events;
    events.Watch(*geo);
    // Going back to Auto removes all four keys and starts a search at once. No location event
    // fires, since the old coordinates are not replaced until a reply comes.
    geo->SetUpdateTypeAuto();
    EXPECT_EQ(geo->updateType(), Geo::UpdateType::Auto);
    for (const char* key : {"GeoLocLat", "GeoLocLon", "GeoLocCity", "GeoLocCountry"})
        EXPECT_FALSE(Plat::PlayerPrefs::HasKey(key)) << key;
    EXPECT_EQ(events.fired, (std::vector<std::string>{"status", "updateType"}));
    EXPECT_EQ(geo->status(), Geo::Status::Pending);
    EXPECT_EQ(Finder()->status(), Caelix::GeoFind::Status::Finding);
}

TEST_F(LocationFixture, SavedLocationWithoutBothCoordinatesOrNotAPlaceIsNotLoaded)
{
    Geo* geo = MakeGeo();
    Plat::PlayerPrefs::SetFloat("GeoLocLat", 10.0f);
    // A latitude alone does not make a place, so the load is refused.
    EXPECT_FALSE(geo->LoadSavedLocation());
    Plat::PlayerPrefs::SetFloat("GeoLocLon", std::nanf(""));
    Plat::Testing::LogCapture log;
    EXPECT_FALSE(geo->LoadSavedLocation());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Geo -> Saved Location Invalid - Lat[10] Lon[NaN]"));
    Plat::PlayerPrefs::SetFloat("GeoLocLon", 20.0f);
    // With both coordinates valid the load succeeds even though no city was stored; the city is
    // then empty.
    EXPECT_TRUE(geo->LoadSavedLocation());
    EXPECT_EQ(geo->city(), "");
    EXPECT_EQ(geo->updateType(), Geo::UpdateType::Manual);
}

TEST_F(LocationFixture, AutoObserverFollowsTheFinderThroughWholeFrames)
{
    Reply("1.2.3.4,GH,Ghana,-,Null Island,0,0", 3);
    Geo* geo = MakeGeo();
    GeoEvents events;
    events.Watch(*geo);
    geo->InitLocation();
    EXPECT_EQ(geo->updateType(), Geo::UpdateType::Auto);
    EXPECT_EQ(geo->status(), Geo::Status::Pending);
    // The check is polled in each frame while the reply is three frames away. It must join the
    // running search instead of starting another, hence the single request below.
    for (int i = 0; i < 10; ++i) {
        geo->CheckLocationAuto();
        Frames(1);
    }
    EXPECT_EQ(Requests(), 1u);
    EXPECT_EQ(geo->status(), Geo::Status::Ready);
    EXPECT_FLOAT_EQ(geo->lat(), 0.0f);
    EXPECT_FLOAT_EQ(geo->lon(), 0.0f);
    EXPECT_EQ(geo->city(), "Null Island");
    EXPECT_EQ(geo->country(), "Ghana");
    // The mode was Auto from the start, so no updateType event appears. Coordinates 0,0 still
    // count as a find.
    EXPECT_EQ(events.fired, (std::vector<std::string>{"status", "location"}));
}

TEST_F(LocationFixture, ManualObserverIgnoresTheFinder)
{
    Reply("1.2.3.4,SK,Slovakia,R,Bratislava,48.25,17.5");
    Geo* geo = MakeGeo();
    geo->InitLocation();
    // The search is already running when the manual place is set, so its reply arrives afterwards
    // and must not overwrite New York.
    geo->SetLocation(40.0f, -74.0f, "New York", "United States", false);
    Frames(3);
    geo->CheckLocationAuto();
    EXPECT_EQ(Finder()->status(), Caelix::GeoFind::Status::Found);
    EXPECT_EQ(geo->city(), "New York");
}

TEST_F(LocationFixture, ClearAndResetDefaultsForgetsWithoutEvents)
{
    Geo* geo = MakeGeo();
    geo->SetLocation(40.0f, -74.0f, "New York", "United States", true);
    GeoEvents events;
    events.Watch(*geo);
    // Unlike SetUpdateTypeAuto, this reset raises no events, although status, mode and coordinates
    // all change.
    geo->ClearAndResetDefaults();
    EXPECT_TRUE(events.fired.empty());
    EXPECT_EQ(geo->status(), Geo::Status::Pending);
    EXPECT_EQ(geo->updateType(), Geo::UpdateType::Auto);
    EXPECT_FLOAT_EQ(geo->lat(), 0.0f);
    EXPECT_EQ(geo->city(), "");
    EXPECT_FALSE(Plat::PlayerPrefs::HasKey("GeoLocCity"));
}

TEST_F(LocationFixture, DestroyedObserverStopsFollowingTheFinder)
{
    Reply("1.2.3.4,SK,Slovakia,R,Bratislava,48.25,17.5", 2);
    Geo* geo = MakeGeo();
    geo->InitLocation();
    // Counted before the destruction and compared by difference, so other subscribers of the
    // finder do not matter. The two-frame delay keeps the reply outstanding until the observer is
    // gone.
    const std::size_t withObserver = Finder()->onValuesChange.Count();
    Plat::Object::DestroyImmediate(&geo->sceneObject());
    EXPECT_EQ(Finder()->onValuesChange.Count(), withObserver - 1);
    Frames(4);  // the finder's values change with no observer left
    EXPECT_EQ(Finder()->city(), "Bratislava");
}

}  // namespace CaelixLocationTests
