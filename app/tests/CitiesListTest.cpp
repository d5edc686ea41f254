// The location screen's list of places: the 29 cities, choosing one, the
// found place at the top, and the rows marked as the current location.

#include "app/screens/timeplace/CitiesList.h"
#include "engine/location/Geo.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/storage/PlayerPrefs.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

namespace Caelix::SKV3::UI::Screens::Components::Geo::CitiesList {
namespace {

class Cities : public ::testing::Test {
protected:
    void SetUp() override
    {
        geo = host.CreatePath("Geo")->AddComponent<Caelix::Geo>();
        Plat::SceneObject* o = host.CreatePath("List");
        o->AddComponent<Plat::RectTransform>();
        list = o->AddComponent<Control>();
        list->geo = geo;
        geo->SetLocation(1.0f, 1.0f, false);
        host.Step();
    }
    Control::City* Row(const char* name)
    {
        for (int row = 0; row < list->GetCitiesCount(); ++row)
            if (Control::City* c = list->GetCity(row); c && c->cityName == name) return c;
        return nullptr;
    }
    Plat::Testing::TestHost host;
    Caelix::Geo* geo = nullptr;
    Control* list = nullptr;
};

TEST_F(Cities, TheDefaultListAndChoosingACity)
{
    ASSERT_EQ(list->GetCitiesCount(), 29);
    EXPECT_EQ(list->GetCity(0)->cityName, "Moscow");
    EXPECT_EQ(list->GetCity(28)->cityName, "Sydney");
    EXPECT_EQ(list->GetCity(29), nullptr);
    EXPECT_EQ(list->GetCity(-1), nullptr);
    ASSERT_EQ(list->cells().size(), 29u);
    EXPECT_EQ(list->cells()[12]->sceneObject().name, "Cell_Vienna_Austria");
    list->cells()[12]->ClickTrigger();
    EXPECT_FLOAT_EQ(geo->lat(), 48.2088f);
    EXPECT_FLOAT_EQ(geo->lon(), 16.3726f);
    EXPECT_EQ(geo->city(), "Vienna");
    EXPECT_EQ(geo->country(), "Austria");
    EXPECT_EQ(geo->updateType(), Caelix::Geo::UpdateType::Manual);
    EXPECT_EQ(Plat::PlayerPrefs::GetString("GeoLocCity", ""), "Vienna");
    EXPECT_FALSE(Row("Vienna")->sel);
    host.Step();
    EXPECT_TRUE(Row("Vienna")->sel) << "marked in the next frame";
    EXPECT_TRUE(list->cells()[12]->sel().v());
    EXPECT_FALSE(Row("London")->sel);
}

TEST_F(Cities, TheFoundPlaceComesFirstAndNearRowsAreAllMarked)
{
    EXPECT_FALSE(list->SetMyCity("Nowhere", "", 0.0f, 0.0f)) << "exactly 0, 0 is refused";
    EXPECT_EQ(list->GetMyCity(), nullptr);
    ASSERT_TRUE(list->SetMyCity("", "Austria", 48.25f, 16.4f));
    EXPECT_EQ(list->myCity.cityName, Plat::Localization::Instance().GetTranslation("ui/location/myLocation"));
    EXPECT_EQ(list->myCity.countryName, "");
    EXPECT_FALSE(list->SetMyCity("", "Austria", 48.25f, 16.4f)) << "the same place again is no change";
    list->UpdateCitiesList();
    EXPECT_EQ(list->GetCitiesCount(), 30);
    EXPECT_EQ(list->GetCity(0), &list->myCity);
    geo->SetLocation(48.21f, 16.37f, false);
    host.Step();
    EXPECT_TRUE(list->myCity.sel);
    EXPECT_TRUE(Row("Vienna")->sel) << "both within 0.1 degree";
    // A shorter list sends the extra cell back to the pool.
    list->myCityFound = false;
    list->UpdateCitiesList();
    EXPECT_EQ(list->cells().size(), 30u);
    EXPECT_FALSE(list->cells()[29]->sceneObject().activeSelf());
    EXPECT_EQ(list->cells()[29]->sceneObject().name, "EmptyCell");
}

TEST_F(Cities, RowsFollowTheListsMadeAgainAndAGoneListLeavesTheCellsInert)
{
    // The fixed cities made again while the cells show them: the rows
    // reach the new records, for the marks and for a click.
    list->CreateDefaultList();
    ASSERT_EQ(list->cells().size(), 29u);
    Cell* vienna = list->cells()[12].get();
    ASSERT_NE(vienna, nullptr);
    EXPECT_EQ(vienna->city(), list->citiesDefault[12].get());
    geo->SetLocation(48.21f, 16.37f, false);
    host.Step();
    EXPECT_TRUE(list->citiesDefault[12]->sel);
    EXPECT_TRUE(vienna->sel().v());
    list->cells()[0]->ClickTrigger();
    EXPECT_EQ(geo->city(), "Moscow");

    // Fewer places than rows: the rows past the end read as gone.
    list->citiesDefault.resize(5);
    host.Step();
    EXPECT_EQ(vienna->city(), nullptr);
    EXPECT_FALSE(vienna->sel().v());
    vienna->ClickTrigger();
    EXPECT_EQ(geo->city(), "Moscow");

    // The list itself gone: the cells stay, unmarked, and do nothing.
    Cell* moscow = list->cells()[0].get();
    Plat::Object::DestroyImmediate(list);
    list = nullptr;
    ASSERT_NE(moscow, nullptr);
    EXPECT_EQ(moscow->city(), nullptr);
    geo->SetLocation(1.0f, 1.0f, false);
    host.Step();
    EXPECT_FALSE(moscow->sel().v());
    moscow->ClickTrigger();
    EXPECT_FLOAT_EQ(geo->lat(), 1.0f);
}

}  // namespace
}  // namespace Caelix::SKV3::UI::Screens::Components::Geo::CitiesList
