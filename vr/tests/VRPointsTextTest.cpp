// The stereo edition's texts and small rules that need no scene: the
// space-station texts, the landing moments, the start choice, the eye
// scale in a group's exponent and the preloader's bar.

#include "vr/content/VRPoint.h"
#include "vr/content/VRPoints.h"
#include "vr/engine/VREngine.h"
#include "vr/engine/VRPreloader.h"

#include "platform/core/SceneObject.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <string>

namespace Caelix::VR {
namespace {

TEST(VRPointsText, TheStationsAltitudeRoundsHalvesToEven)
{
    struct Case {
        double km;
        const char* text;
    };
    // 408.25 lies midway between 408.2 and 408.3 and goes to the even digit 2, while 408.35 goes
    // up to the even 4 and 0.05 down to 0.0. 419.96 is no tie and carries into the whole number.
    for (const Case& c : {Case{408.25, "408.2km above Earth"}, Case{408.35, "408.4km above Earth"},
                          Case{408.2, "408.2km above Earth"}, Case{0.05, "0.0km above Earth"},
                          Case{419.96, "420.0km above Earth"}}) {
        EXPECT_EQ(VRPoints::ISSAltitudeText(c.km), c.text) << c.km;
    }
    // A float altitude widened to double keeps its binary tail; the tie is
    // decided on the value as written.
    EXPECT_EQ(VRPoints::ISSAltitudeText(static_cast<double>(408.25f)), "408.2km above Earth");
}

TEST(VRPointsText, LatitudeAndLongitudeHaveNoLeadingZeroAndTheirHemisphere)
{
    // 0.46 rounds to 0.5 and loses the zero before the point. The minus sign of -12.04 is not
    // printed; it becomes the letter W.
    EXPECT_EQ(VRPoints::ISSLatLonText(0.46, -12.04), "Lat .5<sup>o</sup> N, Lon 12.0<sup>o</sup> W");
    EXPECT_EQ(VRPoints::ISSLatLonText(-51.64, 179.95), "Lat 51.6<sup>o</sup> S, Lon 180.0<sup>o</sup> E");
    // Zero counts as north and east, and keeps its decimal even though the leading zero is
    // dropped.
    EXPECT_EQ(VRPoints::ISSLatLonText(0.0, 0.0), "Lat .0<sup>o</sup> N, Lon .0<sup>o</sup> E");
}

TEST(VRPointsText, TheLandingMomentsAreOneValueForTheClockAndTheLabels)
{
    EXPECT_EQ(VRPoints::DateTextUTC(LandingMoments::MoonApollo11Landing()), "1969 jul 20, 20:17 UTC");
    EXPECT_EQ(VRPoints::DateTextUTC(LandingMoments::MarsCuriosityLanding()), "2012 aug 06, 05:17 UTC");
    const Plat::DateTime step = LandingMoments::MoonApollo11FirstStep();
    // The day is the 21st although the landing was on the 20th: in UTC the first step falls after
    // midnight.
    EXPECT_EQ(step.Day(), 21);
    EXPECT_EQ(step.Hour(), 2);
    EXPECT_EQ(step.Minute(), 56);
    EXPECT_EQ(step.Second(), 15);
}

TEST(VRPointsText, TheLocalTimeCarriesItsOffsetFromUTC)
{
    const Plat::DateTime t(2019, 4, 1, 5, 0, 0);
    // The offset is only printed and not added: the hour reads 05:00 for all three offsets, so the
    // caller must pass a time that is already local. Zero gets a plus sign.
    EXPECT_EQ(VRPoints::DateTextAct(t, 2.0), "2019 apr 01, 05:00:00, UTC: +2");
    EXPECT_EQ(VRPoints::DateTextAct(t, 0.0), "2019 apr 01, 05:00:00, UTC: +0");
    EXPECT_EQ(VRPoints::DateTextAct(t, -5.0), "2019 apr 01, 05:00:00, UTC: -5");
}

// The viewpoint presets' place texts: the short line in plain degrees, the
// long one in degrees, minutes and seconds (59.6 seconds round into the
// next minute), each hemisphere named.
TEST(VRPointText, ThePlaceIsWrittenInDegreesAndInDegreesMinutesAndSeconds)
{
    EXPECT_EQ(VRPoint::LocationLine1(46.05, -14.5), "Lat: 46.05°N Lon: 14.5°W");
    EXPECT_EQ(VRPoint::LocationLine1(-33.9, 151.2), "Lat: 33.9°S Lon: 151.2°E");
    struct Case {
        double latitude, longitude;
        const char* text;
    };
    // In the first row 0.05 degrees are 3 minutes. In the second, 0.00001 degrees short of 180 is
    // 0.036 seconds, which rounds away. In the third, 59.7 seconds round to 60 and carry through
    // the minutes into the degrees, from 5 to 6. Degrees are padded to at least two digits.
    for (const Case& c : {Case{46.05, 14.5, "Latitude: 46° 03' 00\" North<br>Longitude: 14° 30' 00\" East"},
                          Case{-0.5, -179.99999, "Latitude: 00° 30' 00\" South<br>Longitude: 180° 00' 00\" West"},
                          Case{5.0 + 59.0 / 60.0 + 59.7 / 3600.0, 0.0,
                               "Latitude: 06° 00' 00\" North<br>Longitude: 00° 00' 00\" East"}}) {
        EXPECT_EQ(VRPoint::LocationLines2(c.latitude, c.longitude), c.text) << c.latitude << " " << c.longitude;
    }
    // The landing sites' labels carry the one landing moment.
    Plat::Testing::TestHost host;
    const VRPointApollo11& apollo = *Plat::SceneObject::Create("Apollo11")->AddComponent<VRPointApollo11>();
    EXPECT_EQ(apollo.GetText2(), "[Site and Time of Landing]<br>Mare Tranquilitatis, Moon<br>1969 jul 20, 20:17 UTC");
    // The label and the Julian date come from the same moment, so the clock and the text cannot
    // disagree. Both are ready right after the component is added, with no host step.
    EXPECT_DOUBLE_EQ(apollo.jd, Date::CalcJDDateFromDate(LandingMoments::MoonApollo11Landing()));
    const VRPointCuriosity& curiosity = *Plat::SceneObject::Create("Curiosity")->AddComponent<VRPointCuriosity>();
    EXPECT_EQ(curiosity.GetText1(), "Curiosity Rover");
    EXPECT_EQ(curiosity.GetText2(), "[Site and Time of Landing]<br>Gale Crater, Mars<br>2012 aug 06, 05:17 UTC");
}

TEST(VRStartChoice, ParsesTheModeAndAnOptionalViewpoint)
{
    using Mode = VRStartChoice::Mode;
    using Type = VRPoints::VRPointType;
    struct Case {
        const char* text;
        bool ok;
        Mode mode;
        Type point;
    };
    // The viewpoint after the colon is optional, but once the colon is there it must name a real
    // one: an empty name and None are both refused.
    for (const Case& c : {Case{"stereo", true, Mode::Stereo, Type::None}, Case{"phone", true, Mode::Phone, Type::None},
                          Case{"phone:ISS", true, Mode::Phone, Type::ISS},
                          Case{"stereo:MoonApollo11", true, Mode::Stereo, Type::MoonApollo11},
                          Case{"phone:RingfallMars", true, Mode::Phone, Type::RingfallMars},
                          Case{"phone:None", false, Mode::Ask, Type::None}, Case{"phone:", false, Mode::Ask, Type::None},
                          Case{"headset", false, Mode::Ask, Type::None}, Case{"", false, Mode::Ask, Type::None}}) {
        VRStartChoice choice;
        EXPECT_EQ(VRStartChoice::Parse(c.text, choice), c.ok) << c.text;
        // Checked for refused texts as well: with "phone:None" the mode part is valid, yet the
        // choice must still read Ask and None, so no half-parsed result reaches the caller.
        EXPECT_EQ(choice.mode, c.mode) << c.text;
        EXPECT_EQ(choice.point, c.point) << c.text;
    }
}

TEST(VREngineEyes, TheEyeScaleIsExpressedInEachGroupsExponent)
{
    // The orrery's 6 x 10^10 m in groups of 10^10 m, 10^0 m and 10^12 m.
    EXPECT_FLOAT_EQ(VREngine::EyeScaleInSpace(MDist(6.0f, 10), 10), 6.0f);
    // The scale is divided by ten to the group's exponent: 6 x 10^10 stays 6.0e10 for exponent 0,
    // and becomes 0.06 for exponent 12.
    EXPECT_FLOAT_EQ(VREngine::EyeScaleInSpace(MDist(6.0f, 10), 0), 6.0e10f);
    EXPECT_FLOAT_EQ(VREngine::EyeScaleInSpace(MDist(6.0f, 10), 12), 0.06f);
    // Below 0.0001 in the group's unit the eyes collapse onto one point.
    EXPECT_FLOAT_EQ(VREngine::EyeScaleInSpace(MDist(1.0f, 0), 6), 0.0f);
    // 1 m in units of 10^4 m is 0.0001, exactly on the limit, and is kept; in units of 10^6 m,
    // above, it falls below the limit and becomes 0.
    EXPECT_FLOAT_EQ(VREngine::EyeScaleInSpace(MDist(1.0f, 0), 4), 0.0001f);
    EXPECT_FLOAT_EQ(VREngine::EyeScaleInSpace(MDist(0.0f, 3), 0), 0.0f);
}

TEST(VREngineLinks, OnlyHttpsAddressesOpen)
{
    // Plain http is refused just like the other schemes, and an empty address returns false too.
    EXPECT_FALSE(VREngine::OpenURL("http://example.org/"));
    EXPECT_FALSE(VREngine::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(VREngine::OpenURL(""));
    EXPECT_FALSE(VREngine::OpenURL("javascript:alert(1)"));
    // The edition's own links are https: ones, the second product's empty.
    const VRLinks links;
    // With a start position of 0, rfind can match only at the beginning of the text, so this is a
    // test for the prefix.
    for (const std::string& l : {links.homepage, links.storeVR, links.storePhone}) EXPECT_EQ(l.rfind("https:", 0), 0u) << l;
    EXPECT_TRUE(links.storeRingfall.empty());
}

TEST(VRPreloaderBar, TheFirstHalfFollowsThePackagesAndTheSecondTheScene)
{
    using Step = CaelixVR::CaelixVR_Preloader::Step;
    using P = CaelixVR::CaelixVR_Preloader;
    EXPECT_FLOAT_EQ(P::BarPercent(Step::LoadingAssets, 0.0f, 0.0f), 0.0f);
    // Half of the packages fill a quarter of the bar, 0.5 / 2. The scene's 0.7 is ignored during
    // this step.
    EXPECT_FLOAT_EQ(P::BarPercent(Step::LoadingAssets, 0.5f, 0.7f), 0.25f);
    EXPECT_FLOAT_EQ(P::BarPercent(Step::LoadingScene, 1.0f, 0.0f), 0.5f);
    EXPECT_FLOAT_EQ(P::BarPercent(Step::LoadingScene, 1.0f, 0.45f), 0.75f);
    // Scene progress counts as full from 0.9 on, so 0.95 must not push the bar past 1.
    EXPECT_FLOAT_EQ(P::BarPercent(Step::LoadingScene, 1.0f, 0.95f), 1.0f);
    // Once loaded, the bar is full whatever the two progress values say.
    EXPECT_FLOAT_EQ(P::BarPercent(Step::Loaded, 0.0f, 0.0f), 1.0f);
}

TEST(VRPreloaderBar, EachBodyPackageIsQueuedOnceInItsOrder)
{
    std::vector<BodyBundleLoader::BodyBundleSource> sources(5);
    // The repeated mars is dropped, the empty name is skipped, and the rest keep the order of
    // their first appearance.
    const char* names[5] = {"mars", "earth", "mars", "", "moon"};
    for (int i = 0; i < 5; ++i) sources[static_cast<std::size_t>(i)].baseName = names[i];
    EXPECT_EQ(CaelixVR::CaelixVR_Preloader::CaelixVR_AssetsPreloader::PreloadNames(sources),
              (std::vector<std::string>{"mars", "earth", "moon"}));
}

}  // namespace
}  // namespace Caelix::VR
