// The Control location widgets on a place service of their own: the city
// table and its selection, the my-location button's faces and the city it
// hides, the hemisphere, degree and minute arrows with their texts, and the
// world map's press and marker.

#include <gtest/gtest.h>

#include "control/scene/GeoControl.h"
#include "control/widgets/kit/TechUI_ValueArrow.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "control/widgets/place/GeoTexts.h"
#include "control/widgets/place/GeoWidgets.h"
#include "control/widgets/place/PlaceWidgetsBuild.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextComponent.h"
#include "testing/TestHost.h"

#include <string>

namespace {

using namespace CaelixControl;

// Gives each test a scene with its own place service, so the widgets get their geo from the test
// and not from the hub. The raw pointers refer to components in the host's scene and hold while
// the host lives.
class GeoWidgetsTest : public ::testing::Test {
protected:
    GeoWidgetsTest()
    {
        geo = host.scene().CreateObject("Geo")->AddComponent<GeoControl>();
        // A start place that equals no city in the table, so no city button begins selected. Save
        // is off, unlike a change made by a widget.
        geo->Set(10.0f, 20.0f, false);
    }

    // The stats element sits on the same object because the button looks for it there; without it
    // there would be nothing to click or to read the selection from.
    UIGeoCityButton* MakeButton(Plat::SceneObject& parent)
    {
        Plat::SceneObject* o = host.scene().CreateObject("City", &parent);
        o->AddComponent<UI_Stats_Element>();
        auto* b = o->AddComponent<UIGeoCityButton>();
        b->T_City = o->AddComponent<Plat::TextComponent>();
        return b;
    }

    // Builds the list by hand, without the layout code, and returns it still switched off. A test
    // can then set the look-up on the my-location button before activation, when the widgets
    // subscribe to their sources.
    UIGeoCityButtonList* MakeList()
    {
        Plat::SceneObject* root = host.scene().CreateObject("Cities");
        root->SetActive(false);
        auto* list = root->AddComponent<UIGeoCityButtonList>();
        list->geo = geo;
        list->buttonsParent = host.scene().CreateObject("Buttons", root);
        list->buttonProtoform = [this](Plat::SceneObject& parent) { return MakeButton(parent); };
        Plat::SceneObject* myObject = host.scene().CreateObject("MyLocation", root);
        myObject->AddComponent<UI_Stats_Element>();
        my = myObject->AddComponent<UIGeoActualLocationButton>();
        my->geo = geo;
        for (const char* face : {"City", "Find", "Finding", "Error"}) {
            auto* t = host.scene().CreateObject(face, myObject)->AddComponent<Plat::TextComponent>();
            // Tells the four names apart by single characters. "City" is the one with C; "Find"
            // and "Finding" both have n at index 2, but index 4 is the terminator in "Find" and i
            // in "Finding", which drops to the F branch; "Error" is what remains.
            if (face[0] == 'C') my->T_City = t;
            else if (face[2] == 'n' && face[4] == '\0') my->T_Find = t;
            else if (face[0] == 'F') my->T_Finding = t;
            else my->T_Error = t;
        }
        list->buttonActualLocation = my;
        list->CreateDefaultCityButtons();
        return list;
    }

    static bool Sel(UIGeoCityButton& b) { return b.stats()->sel.v(); }

    Plat::Testing::TestHost host;
    GeoControl* geo = nullptr;
    UIGeoActualLocationButton* my = nullptr;
};

TEST_F(GeoWidgetsTest, TheTwentyNineCitiesInTableOrder)
{
    struct Row {
        const char* name;
        const char* country;
        float lat, lon;
    };
    // The order matters as well as the values: other tests pick cities by index, such as 12 for
    // Vienna, 18 for Tehran and 27 for Tokyo.
    const Row table[] = {
        {"Moscow", "Russia", 55.752224f, 37.615555f},
        {"St. Petersburg", "Russia", 59.894f, 30.264f},
        {"Los Angeles", "USA", 34.052223f, -118.242775f},
        {"New York", "USA", 40.71417f, -74.006386f},
        {"Vancouver", "Canada", 49.2505f, -123.1119f},
        {"Mexico City", "Mexico", 19.683332f, -99.21667f},
        {"Bogota", "Colombia", 4.6f, -74.083336f},
        {"Lima", "Peru", -12.05f, -77.05f},
        {"Buenos Aires", "Argentina", -34.5875f, -58.6725f},
        {"Rio de Janeiro", "Brazil", -22.9f, -43.233334f},
        {"London", "UK", 51.5f, -0.1166667f},
        {"Madrid", "Spain", 40.4f, -3.6833f},
        {"Vienna", "Austria", 48.2088f, 16.3726f},
        {"Lagos", "Nigeria", 6.4530554f, 3.3958333f},
        {"Johannesburg", "South Africa", -26.204103f, 28.047304f},
        {"Cairo", "Egypt", 30.05f, 31.25f},
        {"Istanbul", "Turkey", 41.018612f, 28.964722f},
        {"Nairobi", "Kenya", -1.2833f, 36.8167f},
        {"Tehran", "Iran", 35.671944f, 51.424446f},
        {"Delhi", "India", 28.666666f, 77.21667f},
        {"Mumbai", "India", 18.975f, 72.825836f},
        {"Dhaka", "Bangladesh", 23.723055f, 90.40861f},
        {"Bangkok", "Thailand", 13.75f, 100.4833f},
        {"Jakarta", "Indonesia", -6.174444f, 106.829445f},
        {"Manila", "Philippines", 14.604167f, 120.98222f},
        {"Beijing", "China", 39.92889f, 116.388336f},
        {"Shanghai", "China", 31.005f, 121.40861f},
        {"Tokyo", "Japan", 35.685f, 139.75139f},
        {"Sydney", "Australia", -33.8683f, 151.2086f},
    };
    UIGeoCityButtonList* list = MakeList();
    // Asserted, not expected, since the loop below indexes the buttons by the table's length.
    ASSERT_EQ(list->buttons.size(), std::size(table));
    for (std::size_t i = 0; i < std::size(table); ++i) {
        const UIGeoCityButton& b = *list->buttons[i];
        EXPECT_EQ(b.city.name, table[i].name) << i;
        EXPECT_EQ(b.city.country, table[i].country) << i;
        // Compared without tolerance, because a button is selected by exact equality with these
        // floats.
        EXPECT_EQ(b.city.lat, table[i].lat) << i;
        EXPECT_EQ(b.city.lon, table[i].lon) << i;
    }
    // The last two hex digits are the alpha: 80 is 128 of 255, about half.
    EXPECT_EQ(list->buttons[10]->T_City->text(), "London <color=#FFFFFF80>UK</color>");
}

TEST_F(GeoWidgetsTest, ACityClickSetsTheManualPlaceAndSelectsExactlyThatCity)
{
    UIGeoCityButtonList* list = MakeList();
    list->sceneObject().SetActive(true);
    // Runs a step so that the widgets have started and their click handlers are wired before the
    // first click.
    host.Step();
    for (const auto& b : list->buttons) EXPECT_FALSE(Sel(*b)) << b->city.name;

    // Goes the whole way of a real click: stats element, button action, list, then the place,
    // whose change event updates the selection. No step is needed in between.
    list->buttons[18]->statsElement()->ClickTrigger();  // Tehran
    EXPECT_EQ(geo->type, GeoControl::Type::Manual);
    EXPECT_EQ(geo->lat, 35.671944f);
    EXPECT_EQ(geo->lon, 51.424446f);
    for (std::size_t i = 0; i < list->buttons.size(); ++i) EXPECT_EQ(Sel(*list->buttons[i]), i == 18) << i;

    // A place a hair away from the city selects none.
    geo->Set(35.671944f, 51.4245f, true);
    // The longitude is about 0.00005 degrees off, far less than a minute of arc, so a comparison
    // with tolerance would fail here.
    EXPECT_FALSE(Sel(*list->buttons[18]));

    // Rebuilt from the pool: the same buttons, no new ones.
    const UIGeoCityButton* first = list->buttons[0].get();
    list->CreateDefaultCityButtons();
    EXPECT_EQ(list->buttons.size(), 29u);
    EXPECT_TRUE(list->buttonsPool.empty());
    // The count alone would not show this: index 0 must get its old button back, so the pool has
    // to hand that one out first again.
    EXPECT_EQ(list->buttons[0].get(), first);
}

TEST_F(GeoWidgetsTest, TheFoundPlaceHidesItsCityAndShowsAsPlainText)
{
    UIGeoCityButtonList* list = MakeList();
    GeoLocationCheck* check = host.scene().CreateObject("Check")->AddComponent<GeoLocationCheck>();
    // Set while the list is off, so that the button follows this look-up from its first enabling.
    // The test plays the look-up itself by writing the status and then raising the event.
    my->check = check;
    list->sceneObject().SetActive(true);
    host.Step();
    EXPECT_EQ(my->type, UIGeoActualLocationButton::Type::Find);
    EXPECT_TRUE(my->T_Find->sceneObject().activeSelf());
    EXPECT_FALSE(my->T_City->sceneObject().activeSelf());

    // The status is written before the event is raised, since the button reads it in the handler.
    check->status = GeoLocationCheck::Status::Finding;
    check->onStatusChange();
    EXPECT_EQ(my->type, UIGeoActualLocationButton::Type::Finding);
    EXPECT_TRUE(my->T_Finding->sceneObject().activeSelf());

    // A reply naming the city in other letters, with markup in it.
    check->status = GeoLocationCheck::Status::Found;
    check->city = "vIENNA<b>";
    check->country = "";
    check->lat = 48.2f;
    check->lon = 16.37f;
    check->onStatusChange();
    EXPECT_EQ(my->type, UIGeoActualLocationButton::Type::Found);
    EXPECT_TRUE(my->T_City->sceneObject().activeSelf());
    // The stored name keeps the reply as it came; the markup is broken up just for the text shown.
    EXPECT_EQ(my->city.name, "vIENNA<b>");
    EXPECT_EQ(my->city.country, "");
    const std::string shown = my->T_City->text();
    EXPECT_EQ(shown.find("<b>"), std::string::npos) << shown;
    // The three bytes are a zero-width space in UTF-8, put after the < so that it no longer opens
    // a tag. The literal is split because b is a hex digit and would otherwise be read as part of
    // the \x8B escape.
    EXPECT_NE(shown.find("vIENNA<\xE2\x80\x8B" "b>"), std::string::npos) << shown;
    // The name differs in case only and "vIENNA<b>" is not "Vienna": the
    // coordinates differ as well, so no city is hidden.
    for (const auto& b : list->buttons) EXPECT_TRUE(b->sceneObject().activeSelf()) << b->city.name;
}

TEST_F(GeoWidgetsTest, AFoundCityIsListedOnceAndTheMyLocationButtonGoesAuto)
{
    UIGeoCityButtonList* list = MakeList();
    GeoLocationCheck* check = host.scene().CreateObject("Check")->AddComponent<GeoLocationCheck>();
    my->check = check;
    list->sceneObject().SetActive(true);
    host.Step();
    check->status = GeoLocationCheck::Status::Found;
    // Matches Vienna by name alone, in other letter case and with coordinates that differ from the
    // table's.
    check->city = "vienna";
    check->country = "";
    check->lat = 48.2f;
    check->lon = 16.37f;
    check->onStatusChange();
    // Index 12 is Vienna: its own button goes away while the my-location button stands for it.
    EXPECT_FALSE(list->buttons[12]->sceneObject().activeSelf());
    // The reply had no country, so it comes from the table's entry, while the name stays as the
    // reply spelled it.
    EXPECT_EQ(my->city.country, "Austria");
    EXPECT_EQ(my->city.name, "vienna");

    // The my-location button is selected at its own place only.
    geo->Set(48.2f, 16.37f, true);
    EXPECT_TRUE(my->stats()->sel.v());
    // Vienna's table coordinates. The same city by name, yet the button compares with the
    // looked-up 48.2 and 16.37, so it is no longer selected.
    geo->Set(48.2088f, 16.3726f, true);
    EXPECT_FALSE(my->stats()->sel.v());
}

TEST_F(GeoWidgetsTest, AnErrorShowsForOneSecondAfterTheLastFaceChange)
{
    GeoLocationCheck* check = host.scene().CreateObject("Check")->AddComponent<GeoLocationCheck>();
    UIGeoCityButtonList* list = MakeList();
    my->check = check;
    list->sceneObject().SetActive(true);
    host.Step();
    check->status = GeoLocationCheck::Status::Finding;
    check->onStatusChange();
    check->status = GeoLocationCheck::Status::Error;
    check->onStatusChange();
    EXPECT_EQ(my->type, UIGeoActualLocationButton::Type::Error);
    // Half a second is within the limit; the next 0.7 bring the total to 1.2 seconds, past it, and
    // the face falls back to Find.
    host.StepSeconds(0.5);
    EXPECT_EQ(my->type, UIGeoActualLocationButton::Type::Error);
    host.StepSeconds(0.7);
    EXPECT_EQ(my->type, UIGeoActualLocationButton::Type::Find);
    EXPECT_TRUE(my->T_Find->sceneObject().activeSelf());
    EXPECT_FALSE(my->T_Error->sceneObject().activeSelf());

    // An error long after the look-up began goes straight back to Find.
    check->status = GeoLocationCheck::Status::Finding;
    check->onStatusChange();
    host.StepSeconds(2.0);
    check->status = GeoLocationCheck::Status::Error;
    check->onStatusChange();
    // No step runs between the event and this check, so the handler itself picks Find: the last
    // face change was two seconds ago, over the one second allowed.
    EXPECT_EQ(my->type, UIGeoActualLocationButton::Type::Find);
}

TEST(GeoTextsTest, MinutesAreRoundedBeforeTheDegreesAreSplit)
{
    struct Case {
        float value;
        int degrees, minutes;
    };
    // The value is taken without its sign, turned into minutes and rounded, then split. 59.9999 is
    // 3599.994 minutes, rounded 3600, so 60 and 0; splitting first would give 59 degrees and 60
    // minutes. 0.0083333 lies just under half a minute and gives 0, while 0.025 is one and a half
    // and gives 2.
    const Case cases[] = {
        {55.752224f, 55, 45},  {-0.1166667f, 0, 7},  {59.9999f, 60, 0}, {12.9917f, 13, 0},
        {-33.8683f, 33, 52},   {0.0f, 0, 0},         {90.0f, 90, 0},    {-179.995f, 180, 0},
        {0.0083333f, 0, 0},    {0.0250f, 0, 2},
    };
    for (const Case& c : cases) {
        const GeoDegreesMinutes dm = SplitDegreesMinutes(c.value);
        EXPECT_EQ(dm.degrees, c.degrees) << c.value;
        EXPECT_EQ(dm.minutes, c.minutes) << c.value;
        EXPECT_LT(dm.minutes, 60) << c.value;
    }
    // Degrees are padded to two digits, not three: 5 becomes 05 and 151 stays as it is.
    EXPECT_EQ(DegreesText(5), "05<sup>O</sup>");
    EXPECT_EQ(DegreesText(151), "151<sup>O</sup>");
    EXPECT_EQ(MinutesText(7), "07'");
    // Split for the same reason as in the found-place test: the c of color is a hex digit too.
    EXPECT_EQ(EscapeRichText("a<color=red>b"), "a<\xE2\x80\x8B" "color=red>b");
}

// Adds the six arrows to the fixture. The root stays off until each slot is filled and geo is set;
// the step after activation lets the widget wire its handlers, so the tests can call onLeft and
// onRight directly.
class GeoArrowsTest : public GeoWidgetsTest {
protected:
    GeoArrowsTest()
    {
        Plat::SceneObject* root = host.scene().CreateObject("Arrows");
        root->SetActive(false);
        arrows = root->AddComponent<UIGeoLatLonValueArrows>();
        arrows->geo = geo;
        // Walks the addresses of the Ref members, so that the assignment through slot fills the
        // widget's own fields.
        for (auto* slot : {&arrows->arrowLatDir, &arrows->arrowLatDeg, &arrows->arrowLatMin, &arrows->arrowLonDir,
                           &arrows->arrowLonDeg, &arrows->arrowLonMin}) {
            Plat::SceneObject* o = host.scene().CreateObject("Arrow", root);
            auto* a = o->AddComponent<TechUI_ValueArrow>();
            a->T_Value = o->AddComponent<Plat::TextComponent>();
            *slot = a;
        }
        root->SetActive(true);
        host.Step();
    }
    static std::string Text(const Plat::Ref<TechUI_ValueArrow>& a) { return a->T_Value->text(); }

    UIGeoLatLonValueArrows* arrows = nullptr;
};

TEST_F(GeoArrowsTest, HemisphereDegreeAndMinuteSteps)
{
    geo->Set(0.5f, -179.5f, false);
    // The texts follow the place's change event at once, with no step. They carry no sign: -179.5
    // reads 179 degrees and 30 minutes, and the hemisphere has an arrow of its own.
    EXPECT_EQ(Text(arrows->arrowLatDeg), "00<sup>O</sup>");
    EXPECT_EQ(Text(arrows->arrowLatMin), "30'");
    EXPECT_EQ(Text(arrows->arrowLonDeg), "179<sup>O</sup>");
    EXPECT_EQ(Text(arrows->arrowLonMin), "30'");

    // Toward the equator stops at it, never crosses.
    arrows->arrowLatDeg->onLeft();
    // 0.5 less one degree would be -0.5, so the step is cut to 0.
    EXPECT_EQ(geo->lat, 0.0f);
    EXPECT_EQ(geo->type, GeoControl::Type::Manual);
    // Away from the prime meridian stops at 180 in the west.
    arrows->arrowLonDeg->onRight();
    // In the west, away from the meridian means more negative: -179.5 less one is -180.5, held at
    // -180.
    EXPECT_EQ(geo->lon, -180.0f);
    // The hemisphere flips the sign.
    arrows->arrowLonDir->onLeft();
    // Now +180, the same meridian with the other sign, which is kept and not folded back. The
    // latitude flip below uses onRight, so either side of a hemisphere arrow does the same thing.
    EXPECT_EQ(geo->lon, 180.0f);
    geo->Set(-12.05f, 30.0f, false);
    arrows->arrowLatDir->onRight();
    EXPECT_EQ(geo->lat, 12.05f);
    // A minute away from the equator in the south.
    geo->Set(-12.0f, 30.0f, false);
    arrows->arrowLatMin->onRight();
    EXPECT_FLOAT_EQ(geo->lat, -12.0f - 1.0f / 60.0f);
    // The step is 1/60 in single precision and does not land exactly on a minute; rounding to
    // whole minutes still shows 01.
    EXPECT_EQ(Text(arrows->arrowLatMin), "01'");
    arrows->arrowLonMin->onLeft();
    EXPECT_FLOAT_EQ(geo->lon, 30.0f - 1.0f / 60.0f);
    // 30 degrees less a minute is 1799 minutes, which is 29 times 60 plus 59, so a minute step
    // carries into the degree text.
    EXPECT_EQ(Text(arrows->arrowLonDeg), "29<sup>O</sup>");
    EXPECT_EQ(Text(arrows->arrowLonMin), "59'");

    // 59.7 minutes read as the next degree.
    geo->Set(10.9995f, 0.0f, false);
    // 10.9995 degrees are 659.97 minutes, rounded to 660, so the degree text changes along with
    // the minutes.
    EXPECT_EQ(Text(arrows->arrowLatDeg), "11<sup>O</sup>");
    EXPECT_EQ(Text(arrows->arrowLatMin), "00'");
}

TEST_F(GeoWidgetsTest, TheMapSetsThePlaceAndItsMarkerFollows)
{
    Plat::SceneObject* canvas = host.scene().CreateObject("Canvas");
    canvas->AddComponent<Plat::Canvas>();
    Plat::SceneObject* o = host.scene().CreateObject("Map", canvas);
    o->SetActive(false);
    auto* rect = o->AddComponent<Plat::RectTransform>();
    // One unit per degree: 360 wide and 180 high.
    rect->sizeDelta({360.0f, 180.0f});
    auto* map = o->AddComponent<UIGeoWorldMap>();
    map->geo = geo;
    map->pointer = host.scene().CreateObject("Marker", o)->AddComponent<Plat::RectTransform>();
    o->SetActive(true);
    host.Step();
    // Lays the canvas out now, so that the rectangle read further down has its final position and
    // size.
    Plat::Canvas::ForceUpdateCanvases();
    geo->Set(45.0f, -90.0f, false);
    // The marker is shifted by lon / 360 and lat / 180 of the map, here -0.25 and 0.25. Its centre
    // comes to 0.25 across and 0.75 up, which is -180 + 90 = -90 and -90 + 135 = 45.
    EXPECT_FLOAT_EQ(map->pointer->anchorMin().x, -0.25f);
    EXPECT_FLOAT_EQ(map->pointer->anchorMin().y, 0.25f);
    EXPECT_FLOAT_EQ(map->pointer->anchorMax().x, 0.75f);
    EXPECT_FLOAT_EQ(map->pointer->anchorMax().y, 1.25f);

    const Plat::CanvasRect& r = rect->rect();
    // Local points count from the rectangle's own origin, so its lower left corner is added. Three
    // quarters across is 270 - 180 = 90 and one quarter up is 45 - 90 = -45.
    map->SetFromLocalPoint({r.x + r.width * 0.75f, r.y + r.height * 0.25f});
    EXPECT_FLOAT_EQ(geo->lat, -45.0f);
    EXPECT_FLOAT_EQ(geo->lon, 90.0f);
    EXPECT_EQ(geo->type, GeoControl::Type::Manual);
    // Outside the map clamps to its edge.
    map->SetFromLocalPoint({r.x - 50.0f, r.y + r.height * 2.0f});
    // Each axis is clamped by itself: left of the map gives -180, and twice the height gives 90.
    EXPECT_FLOAT_EQ(geo->lat, 90.0f);
    EXPECT_FLOAT_EQ(geo->lon, -180.0f);
}

}  // namespace

namespace {

using namespace CaelixControl;

// The laid-out widgets: the my-location button heads the 29 cities, and a
// click on a built city button and on a built arrow moves the place.
TEST_F(GeoWidgetsTest, TheBuiltListAndArrowsActOnThePlace)
{
    Plat::SceneObject* canvas = host.scene().CreateObject("Canvas");
    // Kept off through the building: the builders restore the active state of their own roots, but
    // under an inactive canvas nothing is enabled yet. That leaves time to set geo before the
    // widgets subscribe to a place.
    canvas->SetActive(false);
    canvas->AddComponent<Plat::Canvas>();
    auto* root = canvas->GetComponent<Plat::RectTransform>();
    // Takes the rectangle the canvas may already have, so that no second one is added.
    if (!root) root = canvas->AddComponent<Plat::RectTransform>();
    UIGeoCityButtonList* list = BuildCityButtonList(*root);
    list->geo = geo;
    UIGeoLatLonValueArrows* arrows = BuildLatLonArrows(*root);
    arrows->geo = geo;
    canvas->SetActive(true);
    host.Step(2);
    ASSERT_EQ(list->buttons.size(), 29u);
    ASSERT_TRUE(list->buttonActualLocation);
    EXPECT_EQ(list->buttons[27]->city.name, "Tokyo");
    // The button has just the hover component from the layout code, so this also shows that
    // statsElement() finds it.
    list->buttons[27]->statsElement()->ClickTrigger();
    EXPECT_EQ(geo->lat, 35.685f);
    EXPECT_TRUE(list->buttons[27]->stats()->sel.v());
    EXPECT_EQ(arrows->arrowLatDeg->T_Value->text(), "35<sup>O</sup>");
    // 35.685 degrees are 2141.1 minutes, rounded to 2141, which is 35 times 60 plus 41.
    EXPECT_EQ(arrows->arrowLatMin->T_Value->text(), "41'");
    arrows->arrowLonDeg->onRight();
    // East of the meridian, away from it is a plus: 139.75139 and one degree. The place then no
    // longer equals Tokyo, so its button is deselected.
    EXPECT_FLOAT_EQ(geo->lon, 140.75139f);
    EXPECT_FALSE(list->buttons[27]->stats()->sel.v());
}

}  // namespace
