// The settings model on its own: the table with its defaults, the text form
// and its errors, the rules of a stand-in preset, the exclusion pairs and
// the apply pass's changed flag.

#include "app/shell/SKV3Options.h"
#include "app/shell/ViewPresets.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/storage/PlayerPrefs.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace Caelix::SKV3 {
namespace {

using Type = ViewPresets::Type;

// A stand-in for the view presets: the preset is what the test says; the
// rules are the standard ones unless `own` is set.
class StandInPresets : public ViewPresets {
public:
    Type now = Type::Other;
    std::vector<Pin> own;
    bool useOwn = false;
    Type current() override { return now; }
    OptionRules RulesOf(Type preset) const override
    {
        if (!useOwn) return StandardRules(preset);
        OptionRules r;
        r.fixedHidden = own;
        return r;
    }
};

std::vector<std::string> Items(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find('|', from);
        out.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return out;
        from = at + 1;
    }
}

class Options : public ::testing::Test {
protected:
    void SetUp() override
    {
        options = host.CreatePath("Settings")->AddComponent<SKV3Options>();
        presets = host.CreatePath("Presets")->AddComponent<StandInPresets>();
        options->presets = presets;
        options->ResetDefaultValues(true);
    }
    // The effective value of a boolean setting by name.
    bool On(std::string_view name)
    {
        auto* b = dynamic_cast<SKV3Options::OptionsBool*>(options->Find(name));
        EXPECT_NE(b, nullptr) << name;
        return b && b->v();
    }

    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture log;
    StandInPresets* presets = nullptr;
    SKV3Options* options = nullptr;
};

TEST(OptionsDaylight, TheDaySkyDimsTheStarsAndTheLinesWithTheSunsHeight)
{
    // The camera on the ground of a planet of radius 1 (its centre 1 below),
    // the Sun far off at an altitude (degrees) above the horizon.
    const Plat::Vector3 planet{0.0f, -1.0f, 0.0f};
    auto sunAt = [](float altitude) {
        const float a = altitude / 57.29578f;
        return Plat::Vector3{std::cos(a) * 1e5f, std::sin(a) * 1e5f, 0.0f};
    };
    struct Case {
        float altitude;
        float shareMin, shareMax;
    } cases[] = {{-90.0f, 0.0f, 0.0f}, {-18.0f, 0.0f, 1e-5f},  {-12.0f, 0.05f, 0.25f}, {-6.0f, 0.4f, 0.6f},
                 {0.0f, 0.75f, 0.9f},  {6.0f, 0.99999f, 1.0f}, {60.0f, 1.0f, 1.0f}};
    float last = -1.0f;
    for (const Case& c : cases) {
        const float share = SKV3Options::DaylightShare(planet, 1.0f, 1.0f, sunAt(c.altitude));
        EXPECT_GE(share, c.shareMin) << c.altitude;
        EXPECT_LE(share, c.shareMax) << c.altitude;
        EXPECT_GE(share, last) << "the day brightens as the Sun rises";
        last = share;
    }
    // Off the ground (a flight above the sky), no day sky.
    EXPECT_EQ(SKV3Options::DaylightShare(planet * 2.0f, 2.0f, 1.0f, sunAt(60.0f)), 0.0f);
    // Night leaves stars and lines as they are; full day takes 7 magnitudes
    // from the stars and most of the lines' light.
    EXPECT_FLOAT_EQ(SKV3Options::StarsDaylightScale(0.0f), 1.0f);
    EXPECT_NEAR(SKV3Options::StarsDaylightScale(1.0f), std::pow(10.0f, -2.8f), 1e-6f);
    EXPECT_FLOAT_EQ(SKV3Options::LinesDaylightFade(0.0f), 1.0f);
    EXPECT_NEAR(SKV3Options::LinesDaylightFade(1.0f), 0.15f, 1e-6f);
}

TEST_F(Options, DefaultTextHoldsTheThirtyNineSettingsInTableOrder)
{
    const std::vector<std::string> items = Items(options->SerializeString());
    ASSERT_EQ(items.size(), 39u);
    const char* expected[] = {"schematizeSizesSolarSystem=1",
                              "schematizeSizesNightsky=0",
                              "schematizeSizesSolarSystemArchive=1",
                              "schematizeSizesNightskyArchive=0",
                              "cameraDeviceOrientation=False",  // no sensors on the desktop
                              "cameraDeviceOrientationAccelerometer=False",
                              "cameraDeviceOrientationGyroscope=False",
                              "cameraDeviceOrientationSmooth=False",
                              "draggableBodies=False",
                              "showPlanets=True",
                              "showMoons=True",
                              "showDwarfs=True",
                              "showComets=False",
                              "showSpacecrafts=False",
                              "showStars=True",
                              "showMessierObjects=False",
                              "showStarsTopicsMain=False",
                              "showMessierObjectsTopics=True",
                              "showStarPositionLines=True",
                              "showConstellationLines=True",
                              "showConstellationNames=False",
                              "showConstellationBoundaries=False",
                              "showConstellationAsterisms=True",
                              "constellationNamesLatin=",  // True when the language is English
                              "showAsteroidBelt=True",
                              "showPathLines=True",
                              "showScaleGrid=True",
                              "showGroundAndAtmosphere=True",
                              "showDistantNamesAndLines=False",
                              "showAzimutalLine=False",
                              "showAzimutalGrid=False",
                              "showEquatorialLine=False",
                              "showEquatorialGrid=False",
                              "showEclipticLine=False",
                              "showEclipticGrid=False",
                              "showGalacticLine=False",
                              "showGalacticGrid=False",
                              "selectableConstellations=False",
                              "selectableStars=False"};
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i == 23) {
            const bool en = Plat::Localization::Instance().CurrentLanguageCode() == "en";
            EXPECT_EQ(items[i], std::string(expected[i]) + (en ? "True" : "False"));
            continue;
        }
        EXPECT_EQ(items[i], expected[i]) << i;
    }
    EXPECT_EQ(options->SerializeString().find("starsCountAuto"), std::string::npos);
}

TEST_F(Options, TextReadsItemByItemAndLogsEachBadItemOnceWithItsPlace)
{
    struct Case {
        const char* text;
        const char* line;  // the one error line expected
    };
    const Case cases[] = {
        {"showCometz=True", "SKV3Options: unknown setting [item 1, byte 0] [showCometz=True]"},
        {"showStars", "SKV3Options Value TryDeserializeString Error [item 1, byte 0] [showStars]"},
        {"showStars=True=False",
         "SKV3Options Value TryDeserializeString Error [item 1, byte 0] [showStars=True=False]"},
        {"showStars=True|", "SKV3Options Value TryDeserializeString Error [item 2, byte 15] []"},
        {"showStars=True|showStars=maybe",
         "SKV3Options ValueBool DeserializeValue Error [item 2, byte 15] [showStars=maybe]"},
        {"schematizeSizesNightsky=half",
         "SKV3Options ValueFloat DeserializeValue Error [item 1, byte 0] [schematizeSizesNightsky=half]"},
        {"schematizeSizesNightsky=nan",
         "SKV3Options ValueFloat DeserializeValue Error [item 1, byte 0] [schematizeSizesNightsky=nan]"},
        // Out of the schematic sizes' range: refused like a value that does not read.
        {"schematizeSizesSolarSystem=1e30",
         "SKV3Options ValueFloat DeserializeValue Error [item 1, byte 0] [schematizeSizesSolarSystem=1e30]"},
        {"schematizeSizesSolarSystem=-1",
         "SKV3Options ValueFloat DeserializeValue Error [item 1, byte 0] [schematizeSizesSolarSystem=-1]"},
        {"schematizeSizesNightskyArchive=1.0001",
         "SKV3Options ValueFloat DeserializeValue Error [item 1, byte 0] [schematizeSizesNightskyArchive=1.0001]"},
        {"", "SKV3Options ValueBool DeserializeValue Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log.Clear();
        const std::string before = options->SerializeString();
        options->DeserializeString(c.text);
        EXPECT_EQ(options->SerializeString(), before);
        EXPECT_EQ(log.Count(Plat::LogLevel::Error), 1u) << log.Dump();
        EXPECT_TRUE(log.Contains(Plat::LogLevel::Error, c.line)) << log.Dump();
    }

    // The ends of the range read.
    log.Clear();
    options->DeserializeString("schematizeSizesSolarSystem=0|schematizeSizesNightsky=1");
    EXPECT_EQ(options->schematizeSizesSolarSystem.vOrig(), 0.0f);
    EXPECT_EQ(options->schematizeSizesNightsky.vOrig(), 1.0f);
    EXPECT_EQ(log.Count(Plat::LogLevel::Error), 0u) << log.Dump();

    // A long item is shown cut, on a character boundary.
    log.Clear();
    std::string item = "showCometz=" + std::string(30, 'x');
    for (int i = 0; i < 40; ++i) item += "\xC3\xA9";
    options->DeserializeString(item);
    ASSERT_EQ(log.Count(Plat::LogLevel::Error), 1u) << log.Dump();
    const std::string line = log.Lines()[0].message;
    EXPECT_TRUE(line.ends_with("\xC3\xA9...]")) << line;
    // 60 bytes would cut the 19th "\xC3\xA9" in two: the line shows 59.
    EXPECT_NE(line.find("[" + item.substr(0, 59) + "...]"), std::string::npos) << line;
}

TEST_F(Options, AFloodOfBadItemsLogsABoundedCountAndHowManyMore)
{
    std::string text = "showPathLines=False";
    for (int i = 0; i < 60000; ++i) text += i % 2 ? "|bad" : "|showStars=maybe";
    text += "|showStars=False";
    log.Clear();
    options->DeserializeString(text);
    EXPECT_FALSE(options->showPathLines.vOrig());
    EXPECT_FALSE(options->showStars.vOrig());
    EXPECT_EQ(log.Count(Plat::LogLevel::Error), SKV3Options::MaxLoggedBadItems + 1) << log.Dump();
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Error, "SKV3Options: and 59980 more bad items in the settings text"))
        << log.Dump();
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Error,
                             "SKV3Options ValueBool DeserializeValue Error [item 2, byte 20] "
                             "[showStars=maybe]"))
        << log.Dump();
}

TEST_F(Options, TextReadsItemByItem)
{
    // A bad item does not stop the good ones; a name given twice takes the
    // later value; case does not matter for booleans.
    log.Clear();
    options->DeserializeString("showStars=false|bad|showPathLines=FALSE|showStars=True|schematizeSizesNightsky=0.35");
    EXPECT_TRUE(options->showStars.vOrig());
    EXPECT_FALSE(options->showPathLines.vOrig());
    EXPECT_FLOAT_EQ(options->schematizeSizesNightsky.vOrig(), 0.35f);
    EXPECT_TRUE(options->showPlanets.vOrig());  // not named: kept
    EXPECT_NE(options->SerializeString().find("schematizeSizesNightsky=0.35|"), std::string::npos);
}

TEST_F(Options, ReadingSetsOwnValuesAndTheNextPassAppliesThem)
{
    options->ApplyOptionsValues(true);
    EXPECT_FALSE(options->changed);
    options->DeserializeString("showPathLines=False");
    EXPECT_FALSE(options->ChangedAny() && options->changed);  // nothing applied yet
    options->Frame();
    EXPECT_TRUE(options->changed);
    options->Frame();
    EXPECT_FALSE(options->changed);

    // With the automatic update off nothing is applied and the flag stays.
    options->autoUpdate = false;
    options->showPathLines.v(true);
    options->Frame();
    EXPECT_FALSE(options->changed);
    EXPECT_TRUE(options->showPathLines.changed());
    options->autoUpdate = true;
    options->Frame();
    EXPECT_TRUE(options->changed);
}

TEST_F(Options, FarPresetsPinTheBodiesAndReturningRestoresTheUsersValues)
{
    options->showComets.v(true);
    options->Frame();
    presets->now = Type::NearStars;
    options->Frame();
    EXPECT_TRUE(options->changed);
    for (const char* name : {"showPlanets", "showMoons", "showDwarfs", "showComets", "showSpacecrafts", "showPathLines",
                             "showGroundAndAtmosphere", "selectableConstellations"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(On(name));
        EXPECT_TRUE(options->Find(name)->isFixed());
        EXPECT_TRUE(options->Find(name)->valueHidden);
    }
    // Free far out while no flight moves.
    EXPECT_FALSE(options->showStarPositionLines.isFixed());
    // A pinned setting is written with the user's own value, and reading a
    // text changes that value while the effective one stays pinned.
    EXPECT_NE(options->SerializeString().find("showComets=True"), std::string::npos);
    options->DeserializeString("showPlanets=False");
    options->Frame();
    EXPECT_FALSE(options->changed);  // the effective value did not move

    presets->now = Type::PlanetOrbit;
    options->Frame();
    EXPECT_TRUE(On("showComets"));
    EXPECT_FALSE(On("showPlanets"));  // the value read while pinned
    EXPECT_TRUE(On("showMoons"));
    EXPECT_TRUE(options->showGroundAndAtmosphere.isFixed());  // fixed on near bodies
    EXPECT_TRUE(On("showGroundAndAtmosphere"));
    EXPECT_TRUE(options->showStarPositionLines.isFixed());

    presets->now = Type::Nightsky;
    options->Frame();
    EXPECT_TRUE(options->showScaleGrid.isFixed());
    EXPECT_FALSE(On("showScaleGrid"));
    EXPECT_FALSE(options->cameraDeviceOrientation.isFixed());
    EXPECT_TRUE(options->enableTerrains);
    presets->now = Type::Other;
    options->Frame();
    EXPECT_TRUE(options->cameraDeviceOrientation.isFixed());
    EXPECT_TRUE(On("showScaleGrid"));
}

TEST_F(Options, AStandInPresetsOwnPinsAreApplied)
{
    presets->useOwn = true;
    presets->own = {{"showStars", false}, {"showComets", true}};
    presets->now = Type::StarSystem;
    options->Frame();
    EXPECT_FALSE(On("showStars"));
    EXPECT_TRUE(options->showStars.valueHidden);
    EXPECT_TRUE(On("showComets"));
    // The star labels follow the stars.
    EXPECT_TRUE(options->showStarsTopicsMain.isFixed());
    presets->own = {{"noSuchSetting", true}};
    presets->now = Type::Galaxy;
    options->Frame();
    EXPECT_EQ(log.Count(Plat::LogLevel::Error, "SKV3Options: a preset pins an unknown setting [noSuchSetting]"), 1u);
    EXPECT_TRUE(On("showStars"));
}

TEST_F(Options, ExclusionPairsLeaveOneOnAndTheFirstWinsWhenBothChange)
{
    // Boundaries chosen while the figures are on: the figures go off.
    options->showConstellationBoundaries.v(true);
    options->Frame();
    EXPECT_TRUE(On("showConstellationBoundaries"));
    EXPECT_FALSE(On("showConstellationAsterisms"));
    // The figures back on: the boundaries go off.
    options->showConstellationAsterisms.v(true);
    options->Frame();
    EXPECT_TRUE(On("showConstellationAsterisms"));
    EXPECT_FALSE(On("showConstellationBoundaries"));

    // A line and its grid.
    options->showEquatorialGrid.v(true);
    options->Frame();
    options->showEquatorialLine.v(true);
    options->Frame();
    EXPECT_TRUE(On("showEquatorialLine"));
    EXPECT_FALSE(On("showEquatorialGrid"));
    // Both switched on at once: the first of the pair wins.
    options->showEclipticLine.v(true);
    options->showEclipticGrid.v(true);
    options->selectableStars.v(true);
    options->selectableConstellations.v(true);
    options->Frame();
    EXPECT_TRUE(On("showEclipticLine"));
    EXPECT_FALSE(On("showEclipticGrid"));
    EXPECT_TRUE(On("selectableStars"));
    EXPECT_FALSE(On("selectableConstellations"));
}

TEST_F(Options, TheSavedSlotKeepsTheTextAndLoadingWithoutOneChangesNothing)
{
    Plat::PlayerPrefs::DeleteKey(SKV3Options::SavedOptionsKey);
    EXPECT_FALSE(SKV3Options::HasKeepsakeValuesSaved());
    options->LoadKeepsakeValues();
    EXPECT_EQ(log.Count(Plat::LogLevel::Error, "error trying to load skv3 options while no options saved"), 1u);

    options->showGalacticGrid.v(true);
    options->showStars.v(false);
    options->SaveKeepsakeValues();
    ASSERT_TRUE(SKV3Options::HasKeepsakeValuesSaved());
    EXPECT_EQ(Plat::PlayerPrefs::GetString(SKV3Options::SavedOptionsKey), options->SerializeString());
    options->ResetDefaultValues(false);
    EXPECT_FALSE(options->showGalacticGrid.vOrig());
    options->LoadKeepsakeValues();
    EXPECT_TRUE(options->showGalacticGrid.vOrig());
    EXPECT_FALSE(options->showStars.vOrig());
}

TEST_F(Options, SnapshotOfAViewlessModelHasFiveSectionsAndABadOneIsRefused)
{
    const std::string snap = options->SerializeSnapshot();
    // Target, clock, add-ons and screen history are empty without a view.
    EXPECT_EQ(snap.rfind("||||||||||||", 0), 0u);
    EXPECT_EQ(snap.substr(12), options->SerializeString());

    options->showStars.v(false);
    EXPECT_TRUE(options->ApplySnapshot(snap));
    EXPECT_TRUE(options->showStars.vOrig());
    log.Clear();
    EXPECT_FALSE(options->ApplySnapshot("a|||b|||c|||d"));
    EXPECT_FALSE(options->ApplySnapshot("a|||b|||c|||d|||e|||f"));
    EXPECT_EQ(log.Count(Plat::LogLevel::Error, "SKV3Options Deserialization Error"), 2u);

    // No holder yet: nothing to load.
    if (!SKV3Options::IsLoadAvalilable()) {
        log.Clear();
        options->LoadAndApply();
        EXPECT_EQ(log.Count(Plat::LogLevel::Error, "SKV3Options Deserialization Error"), 1u);
    }
}

class History : public ScreenHistory {
public:
    std::string text;
    std::string SerializeString() const override { return text; }
    void DeserializeString(std::string_view t) override { text = std::string(t); }
};

TEST_F(Options, TheWriterRefusesASectionThatWouldHoldTheSeparator)
{
    History history;
    options->screenHistory = &history;
    for (const char* bad : {"A|||B", "A|", "|A"}) {
        SCOPED_TRACE(bad);
        history.text = bad;
        log.Clear();
        EXPECT_EQ(options->SerializeSnapshot(), "");
        EXPECT_EQ(log.CountContaining("SKV3Options Serialization Error"), 1u);
    }
    history.text = "Screens.A|Screens.B";
    const std::string snap = options->SerializeSnapshot();
    history.text.clear();
    ASSERT_TRUE(options->ApplySnapshot(snap));
    EXPECT_EQ(history.text, "Screens.A|Screens.B");
}

}  // namespace
}  // namespace Caelix::SKV3
