/*
 * Checks that a scene text can set a Geo's private-looking fields by name and supply the template
 * from which the finder is made, and that DeviceRegion turns locale names into region codes and
 * codes into English names. The region tests use no fixture, so they set up and undo the global
 * state they need.
 */
#include "LocationFixture.h"

#include "engine/location/DeviceRegion.h"
#include "platform/core/SceneManager.h"

namespace CaelixLocationTests {

TEST_F(LocationFixture, SceneFileSetsFieldsAndTemplatesByName)
{
    // The fixture has already registered a GeoFind template for caelix.test. It is removed so that
    // the finder can only come from the one in the scene text, which the finder.test address below
    // confirms.
    host->templates().Remove("GeoFind");
    Plat::Testing::LogCapture log;
    ASSERT_TRUE(host->LoadSceneText(R"({
      "objects": [{"name": "Engine", "children": [{"name": "Geo", "components": [
        {"type": "Caelix.Geo", "fields": {"_updateType": "Manual", "_status": "Ready",
                                          "_lat": 48.5, "_lon": 17, "_city": "Trnava", "_country": "Slovakia"}}]}]}],
      "templates": [{"name": "GeoFind", "persistent": true, "object": {"name": "GeoFind", "components": [
        {"type": "Caelix.GeoFind", "fields": {"webHost": "https://finder.test"}},
        {"type": "Caelix.GeoFind.GeoFind_FromPHP", "fields": {"city": "-"}}]}}]
    })"));
    EXPECT_EQ(log.Count(Plat::LogLevel::Warning), 0u) << log.Dump();
    Caelix::Geo* geo = host->scene().Find("Engine/Geo")->GetComponent<Caelix::Geo>();
    ASSERT_NE(geo, nullptr);
    EXPECT_EQ(geo->updateType(), Caelix::Geo::UpdateType::Manual);
    EXPECT_EQ(geo->status(), Caelix::Geo::Status::Ready);
    EXPECT_FLOAT_EQ(geo->lat(), 48.5f);
    EXPECT_EQ(geo->country(), "Slovakia");
    Caelix::GeoFind* finder = Finder();
    ASSERT_NE(finder, nullptr);
    EXPECT_TRUE(finder->sceneObject().dontDestroyOnLoad());
    EXPECT_EQ(finder->VisitorLocationUrl(), "https://finder.test/location/visitor.php");
    ASSERT_NE(finder->existingFromPHP(), nullptr);
    EXPECT_EQ(finder->existingFromPHP()->city, "-");
}

TEST(DeviceRegion, RegionCodeComesFromTheLocaleName)
{
    // The code is the part after the underscore, ending at a dot or an at sign, in upper case:
    // "de_at@euro" gives "AT". A missing region, or one not two letters long such as "USA", gives
    // "IV".
    struct Case {
        const char* locale;
        const char* code;
    } cases[] = {{"en_GB.UTF-8", "GB"}, {"de_at@euro", "AT"},   {"C", "IV"},          {"POSIX", "IV"}, {"", "IV"},
                 {"en", "IV"},          {"en_USA.UTF-8", "IV"}, {"sr_RS@latin", "RS"}};
    for (const Case& c : cases) EXPECT_EQ(Caelix::DeviceRegion::CodeFromLocaleName(c.locale), c.code) << c.locale;
}

TEST(DeviceRegion, EnglishNameFromTheCountryTable)
{
    // The names are read from the content folder, so the root must be set before the first
    // look-up; the Reset at the end keeps it from reaching other tests.
    Plat::SceneManager::SetContentRoot(std::string(CAELIX_SOURCE_DIR) + "/content");
    // Case is ignored in the code, while an unknown or three-letter code gives an empty name and
    // no substitute.
    EXPECT_EQ(Caelix::DeviceRegion::EnglishNameOf("gb"), "United Kingdom");
    EXPECT_EQ(Caelix::DeviceRegion::EnglishNameOf("SK"), "Slovakia");
    EXPECT_EQ(Caelix::DeviceRegion::EnglishNameOf("XX"), "");
    EXPECT_EQ(Caelix::DeviceRegion::EnglishNameOf("USA"), "");
    Plat::SceneManager::Reset();
}

}  // namespace CaelixLocationTests
