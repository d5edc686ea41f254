// The time, location and body-dates screens in the main scene, seen in
// offscreen frames: each opened through the screen manager draws its panel
// over the view (the frames before and after differ where the panel sits,
// and nowhere far from it) and its controls work in the running scene.
// With CAELIX_DUMP_SCREENS_PNG set to a folder, the frames are written
// there for a look. Skipped only when no GL context can be made.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "app/shell/SKV3UIControl.h"
#include "app/shell/SKV3UIScreen.h"
#include "app/screens/timeplace/SKV3UIScreen_BodyDates.h"
#include "app/screens/timeplace/SKV3UIScreen_DateTime.h"
#include "engine/Body.h"
#include "engine/PointerEvents.h"
#include "app/screens/timeplace/SKV3UIScreen_GMTSelect.h"
#include "app/screens/timeplace/SKV3UIScreen_Geo.h"
#include "app/screens/timeplace/CitiesList.h"
#include "engine/location/Geo.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/RawImage.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/UILatLonWorldMap.h"
#include "engine/base/Date.h"
#include "platform/core/Scene.h"
#include "ui/UICalendar.h"
#include "ui/UIGMTTable.h"
#include "ui/base/UIButton.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace Caelix::Program::Tests {
namespace {

using M = SKV3::UI::SKV3UIControl::Managed;

// The share of pixels of the box [x0, x1) x [y0, y1) (from the bottom-left)
// whose strongest channel differs by more than 12 between two frames.
double ChangedShare(const Plat::ImageData& a, const Plat::ImageData& b, int x0, int x1, int y0, int y1)
{
    // Two sizes that differ, or an empty first frame, give 0.0. A frame that was never captured
    // therefore fails the greater-than checks of the tests, and the loop below can index both
    // buffers with one offset.
    if (a.width != b.width || a.height != b.height || a.rgba.empty()) return 0.0;
    int n = 0, all = 0;
    // The box is half-open and cut to the frame, so a box that reaches past an edge counts the
    // pixels inside only.
    for (int y = std::max(0, y0); y < std::min(a.height, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(a.width, x1); ++x) {
            // Rows are stored one after another with four bytes to a pixel. In a frame 640 wide, x
            // = 160 and y = 10 give (10 * 640 + 160) * 4 = 26240. The cast comes first so that the
            // product is worked out in size_t.
            const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
            int d = 0;
            // The strongest of the three colour channels decides, and alpha is left out. A pixel
            // going from (100, 100, 100) to (100, 113, 100) has d = 13 and counts as changed; with
            // 112 it would have d = 12 and not count.
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
            if (d > 12) ++n;
            ++all;
        }
    }
    // A box wholly outside the frame leaves `all` at zero, and the test here avoids dividing by
    // it.
    return all ? double(n) / all : 0.0;
}

// Fixture for screens opened through SetScreen. Open runs the whole scene once and hands back two
// frames and the screen; what a test reads from the live engine it must gather itself in the
// `during` callback.
class MainSceneTimeScreensGl : public MainSceneGl {
public:
    // Set in the constructor, so the flag is in place before Load runs from the host's start
    // callback.
    MainSceneTimeScreensGl() { withInterface = true; }

protected:
    // The view has settled by then (its labels faded in).
    static constexpr int OpenAt = 60;
    // What is left of a run once the host has returned. `screen` is a borrowed pointer that stays
    // null when the engine has no such screen; the tests only compare it with nullptr.
    struct Run {
        Plat::ImageData before, open;
        bool loaded = false;
        SKV3::UI::Screens::SKV3UIScreen* screen = nullptr;
    };
    // Runs the main scene, opens `which` at frame OpenAt (the clock paused
    // so that the frames compare), calls `during` each frame after it, and
    // keeps the frame before the opening and frame `openFrame`.
    Run Open(M which, int frames, int openFrame, const std::function<void(int)>& during = {},
             const char* png = nullptr)
    {
        // The callbacks below hold `r` by reference and fill it while Host::Run is working, so it
        // must be declared before them and returned only after the run.
        Run r;
        Plat::HostOptions o = Offscreen(frames);
        o.onStart = [&](Plat::Scene&) { r.loaded = Load(); };
        o.onFrame = [&](Plat::Scene&, int frame) {
            // After a failed load neither the engine nor `during` is touched, and the test stops
            // at its check of `loaded`.
            if (!r.loaded) return false;
            // Paused with no stored speed: play starts at the slider's half-way speed.
            if (frame == 1 && engine->date) engine->date->Play(0.0f);
            if (frame == OpenAt) {
                // The screen is looked up first and opened only when found, so a missing one shows
                // up as a null `r.screen` in the test's own check.
                r.screen = engine->ui ? engine->ui->Get(which) : nullptr;
                if (r.screen) engine->ui->SetScreen(which);
            }
            // The first call comes at frame 61, one after the opening. The default argument is an
            // empty function, which would throw if called, hence the test.
            if (frame > OpenAt && during) during(frame);
            return true;
        };
        o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
            // Frame 59 is the last one before the opening. The paused clock keeps the sky alike in
            // both pictures, so what differs comes from the screen.
            if (frame == OpenAt - 1) r.before = pixels;
            if (frame == openFrame) r.open = pixels;
        };
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile
        // in a function that returns a Run.
        EXPECT_EQ(Plat::Host::Run(o), 0);
        // A picture is written only when the variable is set, the test gave a file name and the
        // frame was captured. The folder and the name are joined with a slash.
        if (const char* dump = std::getenv("CAELIX_DUMP_SCREENS_PNG"); dump && png && !r.open.rgba.empty())
            Plat::ImageFile::WritePng(std::string(dump) + "/" + png, r.open.width, r.open.height, r.open.rgba);
        return r;
    }
};

TEST_F(MainSceneTimeScreensGl, TimePlayScreenShowsItsPanelAndItsPlayButtonRunsTheClock)
{
    // The frame callback writes into these locals and the checks read them after the run. They
    // start at values the checks refuse, such as Pause where Play is expected, so a callback step
    // that never ran cannot pass.
    bool clicked = false, current = false;
    std::string id;
    Date::PlayType type = Date::PlayType::Pause;
    float speed = 0.0f;
    // The picture is taken at frame 99, just before the click at 100, so it shows the panel
    // untouched. The run of 104 frames reaches the last reading at 103.
    Run r = Open(M::TimePlay, 104, 99,
                 [&](int frame) {
                     if (frame == 100) {
                         current = engine->ui->screen() == engine->ui->Get(M::TimePlay);
                         // With no current screen the id stays empty, which fails the comparison
                         // with "TimePlay" and avoids a null pointer.
                         id = engine->ui->screen() ? engine->ui->screen()->GetScreenID() : "";
                         // The play button, as a tap would: the clock runs
                         // at the slider's half-way speed.
                         Plat::SceneObject* b =
                             host.scene().Find("Main/Canvas/TimePlay/TimePlayPanel/ControlsRow/ButtonPlay");
                         // A missing object or a missing button component leaves `clicked` false,
                         // which is reported after the run.
                         if (auto* button = b ? b->GetComponent<Caelix::UI::UIButton>() : nullptr) {
                             button->ClickTrigger();
                             clicked = true;
                         }
                     }
                     // Read three frames after the click, so the values are those the running
                     // scene keeps and not just those of the click itself.
                     if (frame == 103) {
                         type = engine->date->playType;
                         speed = engine->date->playSpeed;
                     }
                 },
                 "time_play.png");
    ASSERT_TRUE(r.loaded);
    ASSERT_NE(r.screen, nullptr) << "the time-play screen is in the main scene";
    EXPECT_TRUE(current);
    EXPECT_EQ(id, "TimePlay");
    // The box holds 320 * 50 = 16000 pixels, so more than 8000 of them must have changed.
    EXPECT_GT(ChangedShare(r.before, r.open, 160, 480, 10, 60), 0.5) << "the panel at the bottom";
    // The scene view's top-right buttons close with it (one screen is open
    // at a time); the rest of the upper half stays the view.
    EXPECT_LT(ChangedShare(r.before, r.open, 0, 640, 180, 360), 0.06) << "the upper half stays the view";
    // Checked before the type and the speed: without a click both still hold their start values
    // and their failures would mislead.
    ASSERT_TRUE(clicked);
    EXPECT_EQ(type, Date::PlayType::Play);
    // Floats near this value are 0.125 apart, so the tolerance of 1 allows eight such steps and
    // still tells this speed from a neighbouring setting.
    EXPECT_NEAR(speed, 1972307.75f, 1.0f);
    EXPECT_EQ(UnexpectedErrors(), "");
}

TEST_F(MainSceneTimeScreensGl, DateTimeScreenCalendarDaySetsTheDayAndTheTimeZoneScreenConfirmsBack)
{
    // Start values that no passing run leaves behind: no month has a day 0, the type must become
    // Pause, and -99 is no time offset.
    int dayAfter = 0, dayBefore = 0;
    Date::PlayType typeAfter = Date::PlayType::Actual;
    bool gmtOpened = false, backOnDateTime = false;
    float offset = -99.0f;
    Run r = Open(M::DateTime, 150, 99,
                 [&](int frame) {
                     // The cast is unchecked and relies on the engine keeping a screen of this
                     // class under M::DateTime.
                     auto* screen = static_cast<SKV3::UI::Screens::SKV3UIScreen_DateTime*>(engine->ui->Get(M::DateTime));
                     if (frame == 100) {
                         // A running clock; day 12 of the shown month.
                         engine->date->Play(60.0f);
                         dayBefore = engine->date->dateLocal.Day();
                         for (auto& c : screen->calendar->cellsDays) {
                             // Both conditions together pick the 12th of the clock's own month. If
                             // the clock stands on the 20th, the wanted cell has a delta of -8; a
                             // 12th of another month would have the right day and a different
                             // delta.
                             if (c->day == 12 && c->daysDelta == 12 - dayBefore) c->ClickTrigger();
                         }
                     }
                     // Two frames after the tap the day and the play type are read first, and only
                     // then is the time-zone screen opened, so that screen has no part in either
                     // value.
                     if (frame == 102) {
                         dayAfter = engine->date->dateLocal.Day();
                         typeAfter = engine->date->playType;
                         screen->buttonGMT->ClickTrigger();
                     }
                     if (frame == 104) gmtOpened = engine->ui->screen() == engine->ui->Get(M::GMTSelect);
                     // The time-zone screen has been open for some frames by now. The first pass
                     // over the cells chooses the offset, which is read before the second pass
                     // taps the same cell again; 3.0 is exact in a float, so comparing with ==
                     // works.
                     if (frame == 130) {
                         auto* gmt = static_cast<SKV3::UI::Screens::SKV3UIScreen_GMTSelect*>(engine->ui->Get(M::GMTSelect));
                         for (auto& c : gmt->gmtTable->cells) {
                             if (c->gmt == 3.0f) c->ClickTrigger();
                         }
                         offset = engine->date->GetGMTOffset();
                         // The cell of the offset in force confirms: back.
                         for (auto& c : gmt->gmtTable->cells) {
                             if (c->gmt == 3.0f) c->ClickTrigger();
                         }
                     }
                     if (frame == 132) backOnDateTime = engine->ui->screen() == engine->ui->Get(M::DateTime);
                 },
                 "date_time.png");
    ASSERT_TRUE(r.loaded);
    ASSERT_NE(r.screen, nullptr) << "the date-time screen is in the main scene";
    EXPECT_GT(ChangedShare(r.before, r.open, 160, 480, 60, 300), 0.5) << "the panel in the middle";
    // Still zero if frame 100 was never reached.
    EXPECT_NE(dayBefore, 0);
    EXPECT_EQ(dayAfter, 12);
    // Frame 100 started the clock with Play(60.0f), so Pause is a change made by the tap, also on
    // a day when the clock already stood on the 12th.
    EXPECT_EQ(typeAfter, Date::PlayType::Pause) << "a tap pauses a running clock";
    EXPECT_TRUE(gmtOpened);
    EXPECT_EQ(offset, 3.0f);
    EXPECT_TRUE(backOnDateTime);
    EXPECT_EQ(UnexpectedErrors(), "");
}

TEST_F(MainSceneTimeScreensGl, TimeZoneScreenShowsItsTable)
{
    // The empty braces give no callback: the screen is only opened and photographed.
    Run r = Open(M::GMTSelect, 110, 99, {}, "gmt_select.png");
    ASSERT_TRUE(r.loaded);
    ASSERT_NE(r.screen, nullptr) << "the time-zone screen is in the main scene";
    EXPECT_GT(ChangedShare(r.before, r.open, 220, 420, 80, 280), 0.5) << "the panel in the middle";
    EXPECT_EQ(UnexpectedErrors(), "");
}

TEST_F(MainSceneTimeScreensGl, LocationScreenChoosingTehranStoresItAndMovesTheCrossHair)
{
    bool chosen = false;
    float lat = 0.0f, lon = 0.0f, savedLat = 0.0f, savedLon = 0.0f;
    std::string city;
    Plat::Vector2 marker, expected;
    bool mapShown = false;
    Run r = Open(M::Geo, 140, 139,
                 [&](int frame) {
                     auto* screen = static_cast<SKV3::UI::Screens::SKV3UIScreen_Geo*>(engine->ui->Get(M::Geo));
                     if (frame == 100) {
                         // The cell is found by its object's name, and empty entries are passed
                         // over. If no name matches, `chosen` stays false and the test stops
                         // before it compares coordinates.
                         for (const auto& c : screen->citiesList->cells()) {
                             if (c && c->sceneObject().name == "Cell_Tehran_Iran") {
                                 c->ClickTrigger();
                                 chosen = true;
                             }
                         }
                     }
                     // The readings share their frame number with the picture, 39 frames after the
                     // tap, so the picture shows the screen with Tehran chosen.
                     if (frame == 139) {
                         lat = engine->geo->lat();
                         lon = engine->geo->lon();
                         city = engine->geo->city();
                         // A key that was never stored gives the default 0.0, far from either
                         // coordinate, so the checks prove that the choice was written.
                         savedLat = Plat::PlayerPrefs::GetFloat("GeoLocLat", 0.0f);
                         savedLon = Plat::PlayerPrefs::GetFloat("GeoLocLon", 0.0f);
                         std::array<Plat::Vector3, 4> m, c;
                         screen->worldMap->GetComponent<Plat::RectTransform>()->GetWorldCorners(m);
                         screen->worldMap->pointerCenter->GetWorldCorners(c);
                         // Corners 0 and 2 lie opposite each other, so their mean is the middle of
                         // the cross-hair whatever its size.
                         marker = {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
                         // PointOf takes the latitude first and gives a share of the map's width
                         // and height. The next line spreads it over the map's corners: with edges
                         // at 100 and 300, a share of 0.5 lands at 200.
                         const Plat::Vector2 uv = Caelix::UI::UILatLonWorldMap::PointOf(35.671944f, 51.424446f);
                         expected = {m[0].x + (m[2].x - m[0].x) * uv.x, m[0].y + (m[2].y - m[0].y) * uv.y};
                         if (auto* picture = screen->worldMap->GetComponent<Plat::RawImage>())
                             mapShown = static_cast<bool>(picture->texture());
                     }
                 },
                 "geo.png");
    ASSERT_TRUE(r.loaded);
    ASSERT_NE(r.screen, nullptr) << "the location screen is in the main scene";
    EXPECT_GT(ChangedShare(r.before, r.open, 100, 540, 60, 300), 0.5) << "the panel in the middle";
    ASSERT_TRUE(chosen) << "Tehran is in the list";
    // Floats between 32 and 64 are about 0.0000038 apart, so 1e-5 allows between two and three
    // steps of rounding.
    EXPECT_NEAR(lat, 35.671944f, 1e-5f);
    EXPECT_NEAR(lon, 51.424446f, 1e-5f);
    EXPECT_EQ(city, "Tehran");
    EXPECT_NEAR(savedLat, 35.671944f, 1e-5f);
    EXPECT_NEAR(savedLon, 51.424446f, 1e-5f);
    EXPECT_NEAR(marker.x, expected.x, 2.0f);
    EXPECT_NEAR(marker.y, expected.y, 2.0f);
    EXPECT_TRUE(mapShown) << "the Earth map the build converts";
    EXPECT_EQ(UnexpectedErrors(), "");
}

// Does not use Open, because this screen is opened for a body through OpenFor and needs another
// screen beneath it. The callbacks follow the same pattern, with frame 59 as the picture before.
TEST_F(MainSceneTimeScreensGl, BodyDatesScreenListsHalleysDatesAndATapSetsTheClockAndSelectsIt)
{
    using BodyDates = SKV3::UI::Screens::SKV3UIScreen_BodyDates;
    bool opened = false, planetRefused = false, closed = false;
    std::vector<std::string> names;
    double jd = 0.0;
    Date::PlayType type = Date::PlayType::Actual;
    const Element* selected = nullptr;
    const Element* halley = nullptr;
    Plat::HostOptions o = Offscreen(160);
    Plat::ImageData before, open;
    bool loaded = false;
    o.onStart = [&](Plat::Scene&) { loaded = Load(); };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded) return false;
        auto* screen = static_cast<BodyDates*>(engine->ui->Get(M::BodyDates));
        // Without the screen the callback does nothing, `opened` stays false and its check ends
        // the test.
        if (!screen) return false;
        if (frame == 1) engine->date->Play(0.0f);
        // A screen below, for the tap to go back to.
        if (frame == OpenAt - 20) engine->ui->SetScreen(M::TimePlay);
        if (frame == OpenAt) {
            Body* h = view->elementsAll.bodyIDDict.at("halley");
            halley = h;
            // The refused request comes first, so the request for Halley is the last one and
            // decides what the list shows.
            planetRefused = !screen->OpenFor(view->elementsAll.bodyIDDict.at("mars"), false, false);
            // As the engine does for a body without data at the date.
            opened = screen->OpenFor(h, true, true);
        }
        if (frame == 140) {
            // All names are gathered before the click, so they show the list as it was opened. The
            // break below ends the second loop as soon as the button has been clicked.
            for (auto& b : screen->buttonsList->items) names.push_back(b->sceneObject().name);
            for (auto& b : screen->buttonsList->items) {
                if (b->sceneObject().name == "Button_Perihelion") {
                    b->ClickTrigger();
                    break;
                }
            }
        }
        if (frame == 150) {
            jd = engine->date->jd;
            type = engine->date->playType;
            selected = view->pointerEvents->elementSel.GetElement();
            // The chosen body goes on through the engine's search action,
            // which shows the scene view.
            closed = engine->ui->screen() != engine->ui->Get(M::BodyDates);
        }
        return true;
    };
    o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
        if (frame == OpenAt - 1) before = pixels;
        // One frame before the click at 140, so the list is still on the screen.
        if (frame == 139) open = pixels;
    };
    // ASSERT works here because a test body returns nothing.
    ASSERT_EQ(Plat::Host::Run(o), 0);
    if (const char* dump = std::getenv("CAELIX_DUMP_SCREENS_PNG"); dump && !open.rgba.empty())
        Plat::ImageFile::WritePng(std::string(dump) + "/body_dates.png", open.width, open.height, open.rgba);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(planetRefused) << "a planet asked without the current position has no dates";
    ASSERT_TRUE(opened);
    EXPECT_GT(ChangedShare(before, open, 220, 420, 80, 280), 0.5) << "the panel in the middle";
    // Halley has data now: the current position first, then the table's dates.
    EXPECT_EQ(names, (std::vector<std::string>{"Button_CurrentPosition", "Button_Perihelion", "Button_ClosestToEarth",
                                               "Button_PerihelionNext"}));
    // The count is in days, so 1e-6 is about 0.09 seconds.
    EXPECT_NEAR(jd, -5072.5411, 1e-6);
    EXPECT_EQ(type, Date::PlayType::Pause);
    EXPECT_EQ(selected, halley) << "the body becomes the selection";
    EXPECT_TRUE(closed);
    EXPECT_EQ(UnexpectedErrors(), "");
}

}  // namespace
}  // namespace Caelix::Program::Tests
