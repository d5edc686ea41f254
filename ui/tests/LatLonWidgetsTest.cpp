// The latitude and longitude widgets: degrees, minutes and seconds with the
// carry of rounded seconds, the arrows' bounds that never cross the equator,
// and the world map's equirectangular placing.

#include "engine/location/Geo.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Screen.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/TextComponent.h"
#include "testing/TestHost.h"
#include "ui/UILatLonTexts.h"
#include "ui/UILatLonValueArrows.h"
#include "ui/UILatLonWorldMap.h"

#include <gtest/gtest.h>

namespace Caelix::UI::Tests {
namespace {

TEST(LatLonTexts, DegreesMinutesSecondsAndCarry)
{
    struct Case {
        double v;
        int sign, d, m, s;
    };
    for (const Case c : {Case{-33.87, -1, 33, 52, 12}, Case{0.0, 1, 0, 0, 0}, Case{51.5, 1, 51, 30, 0},
                         Case{10.9999999, 1, 11, 0, 0} /* 59.9996'' rounds up: carried */,
                         Case{179.9997, 1, 179, 59, 59}}) {
        const UILatLonTexts::DMS dms = UILatLonTexts::ConvertFromDecimal(c.v);
        EXPECT_EQ(dms.sign, c.sign) << c.v;
        EXPECT_EQ(dms.degrees, c.d) << c.v;
        EXPECT_EQ(dms.minutes, c.m) << c.v;
        EXPECT_EQ(dms.seconds, c.s) << c.v;
    }
    // The sign is dropped, since the hemisphere has a text of its own. A digit count of 0 leaves
    // the decimals uncut, while 2 rounds to two places.
    EXPECT_EQ(UILatLonTexts::DecimalText(-33.8683f, 0), "33.8683<sup>o</sup>");
    EXPECT_EQ(UILatLonTexts::DecimalText(35.671944f, 2), "35.67<sup>o</sup>");

    Plat::Testing::TestHost host;
    auto* geo = host.CreatePath("Geo")->AddComponent<Geo>();
    auto* texts = host.CreatePath("Texts")->AddComponent<UILatLonTexts>();
    const auto text = [&](const char* n) { return host.CreatePath(std::string("Texts/") + n)->AddComponent<Plat::TextComponent>(); };
    Plat::TextComponent *dir = text("Dir"), *deg = text("Deg"), *min = text("Min"), *sec = text("Sec"), *lonDir = text("LonDir");
    texts->geo = geo;
    texts->T_LatDir = {dir};
    texts->T_LatDeg = {deg};
    texts->T_LatMin = {min};
    texts->T_LatSec = {sec};
    texts->T_LonDir = {lonDir};
    texts->dirSingleLetter = true;
    geo->SetLocation(-33.87f, 151.2f, false);
    host.Step();
    // The negative latitude shows as the direction alone, and the degrees below carry no minus.
    EXPECT_EQ(dir->text(), "s");
    EXPECT_EQ(deg->text(), "33<sup>o</sup>");
    EXPECT_EQ(min->text(), "52'");
    EXPECT_EQ(sec->text(), "12''");
    EXPECT_EQ(lonDir->text(), "e");
}

// A step changes the distance from the equator or the zero meridian, not the signed value. The
// result stays between 0.1 arc second and the maximum less 0.1 arc second, so the sign can't flip
// by stepping. Inverted changes the sign and applies the same bounds.
TEST(LatLonArrows, StepsKeepTheHemisphereAndTheRange)
{
    using A = UILatLonValueArrows;
    // 89.5 + 1 passes the pole, so the result is held at 90 - 0.1 / 3600.
    EXPECT_FLOAT_EQ(A::Added(89.5f, 1.0f, A::MaxLat), 89.99997f);
    EXPECT_GT(A::Added(0.5f, -1.0f, A::MaxLat), 0.0f) << "never crosses the equator";
    EXPECT_FLOAT_EQ(A::Added(0.5f, -1.0f, A::MaxLat), 0.1f / 3600.0f);
    // The limit holds here as well: 180 does not become -180 but stops 0.1'' short of it.
    EXPECT_FLOAT_EQ(A::Inverted(180.0f, A::MaxLon), -179.99997f);
    EXPECT_FLOAT_EQ(A::Inverted(0.0f, A::MaxLat), -0.1f / 3600.0f) << "the equator flips to 0.1'' south";
    EXPECT_FLOAT_EQ(A::Added(-10.0f, 1.0f, A::MaxLat), -11.0f) << "away from the equator in the south";

    Plat::Testing::TestHost host;
    auto* geo = host.CreatePath("Geo")->AddComponent<Geo>();
    auto* arrows = host.CreatePath("Arrows")->AddComponent<UILatLonValueArrows>();
    arrows->geo = geo;
    geo->SetLocation(10.0f, 20.0f, false);
    arrows->OnLatDegRight();
    // One minute is 1/60 of a degree, so 20 becomes about 19.9833.
    arrows->OnLonMinLeft();
    EXPECT_FLOAT_EQ(geo->lat(), 11.0f);
    EXPECT_NEAR(geo->lon(), 20.0f - 1.0f / 60.0f, 1e-5f);
    // An arrow step also turns the location to manual and stores it, not just the value in memory.
    EXPECT_EQ(geo->updateType(), Geo::UpdateType::Manual);
    EXPECT_NEAR(Plat::PlayerPrefs::GetFloat("GeoLocLat", 0.0f), 11.0f, 1e-6f) << "saved";
}

// The map is linear in both directions: longitude is x * 360 - 180 and latitude y * 180 - 90, with
// x and y as parts of the map's width and height.
TEST(LatLonWorldMap, EdgesAndCrossHair)
{
    // The arguments are x, then y, but the result holds latitude first and longitude second.
    EXPECT_EQ(UILatLonWorldMap::LatLonAt(0.0f, 0.5f), (Plat::Vector2{0.0f, -180.0f}));
    EXPECT_EQ(UILatLonWorldMap::LatLonAt(0.5f, 1.0f), (Plat::Vector2{90.0f, 0.0f}));
    EXPECT_EQ(UILatLonWorldMap::LatLonAt(-0.3f, 1.7f), (Plat::Vector2{90.0f, -180.0f})) << "held to the edges";

    Plat::Testing::TestHost host;
    // The map fills the screen, so a pixel divided by 800 or 400 is directly its place on the map.
    Plat::Screen::SetResolution(800, 400);
    auto* geo = host.CreatePath("Geo")->AddComponent<Geo>();
    Plat::SceneObject* canvas = host.CreatePath("Canvas");
    canvas->AddComponent<Plat::Canvas>();
    Plat::SceneObject* m = Plat::SceneObject::Create("Map", canvas);
    m->AddComponent<Plat::RectTransform>()->Set({0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* map = m->AddComponent<UILatLonWorldMap>();
    map->geo = geo;
    map->pointerCenter = Plat::SceneObject::Create("Centre", m)->AddComponent<Plat::RectTransform>();
    map->pointerLineL = Plat::SceneObject::Create("L", m)->AddComponent<Plat::RectTransform>();
    geo->SetLocation(45.0f, 90.0f, false);
    host.Step();
    // Longitude 90 gives (90 + 180) / 360 = 0.75, and latitude 45 gives (45 + 90) / 180 = 0.75.
    EXPECT_EQ(map->pointerCenter->anchorMin(), (Plat::Vector2{0.75f, 0.75f}));
    // The left line runs from the map's left edge to the centre mark, at the height of the
    // latitude.
    EXPECT_EQ(map->pointerLineL->anchorMin(), (Plat::Vector2{0.0f, 0.75f}));
    EXPECT_EQ(map->pointerLineL->anchorMax(), (Plat::Vector2{0.75f, 0.75f}));
    // Screen points are converted through the map's rectangle, which has to be laid out by then.
    Plat::Canvas::ForceUpdateCanvases();
    map->SetLatLonFromScreen({0.0f, 400.0f});  // the top-left corner
    EXPECT_FLOAT_EQ(geo->lat(), 90.0f);
    EXPECT_FLOAT_EQ(geo->lon(), -180.0f);
    // 600 / 800 = 0.75 gives longitude 90, and 100 / 400 = 0.25 gives latitude -45. Screen y grows
    // upwards, so a low y is south.
    map->SetLatLonFromScreen({600.0f, 100.0f});
    EXPECT_FLOAT_EQ(geo->lat(), -45.0f);
    EXPECT_FLOAT_EQ(geo->lon(), 90.0f);
    Plat::Screen::Reset();
}

}  // namespace
}  // namespace Caelix::UI::Tests
