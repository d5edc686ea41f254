// Right to left the screens mirror: in Persian the scene view's bars and
// buttons, the time-play panel and the date-and-time panel change sides
// (the first button of a row at the right, the calendar's week and the
// years from the right, the back arrow pointing right), while the play
// button keeps its picture, the speed slider its direction and the time
// its order (hours before minutes); English puts everything back.

#include "app/shell/SKV3UIControl.h"
#include "app/shell/SKV3UIScreen_Popup.h"
#include "apps/caelix/tests/MainSceneFixture.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Slider.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

using M = SKV3::UI::SKV3UIControl::Managed;

class RightToLeftScreens : public MainSceneTest {
protected:
    void TearDown() override
    {
        Plat::Localization::Instance().CurrentLanguage("English");
        MainSceneTest::TearDown();
    }
    // The horizontal centre of a named object's rectangle (first match of
    // the path below the scene's active objects), in canvas units.
    float CentreX(const std::string& path) { return CentreX(Find(path)); }
    float CentreX(Plat::SceneObject* o)
    {
        if (!o) return -1.0f;
        auto* rt = o->GetComponent<Plat::RectTransform>();
        if (!rt) return -1.0f;
        std::array<Plat::Vector3, 4> c;
        rt->GetWorldCorners(c);
        return 0.5f * (c[0].x + c[2].x);
    }
    // The first active object anywhere in the scene the path leads to.
    Plat::SceneObject* Find(const std::string& path)
    {
        std::vector<Plat::SceneObject*> stack;
        for (std::size_t i = 0; i < host.scene().rootCount(); ++i) stack.push_back(host.scene().GetRoot(i));
        while (!stack.empty()) {
            Plat::SceneObject* o = stack.back();
            stack.pop_back();
            if (!o || !o->activeInHierarchy()) continue;
            if (Plat::SceneObject* found = o->Find(path); found && found->activeInHierarchy()) return found;
            for (std::size_t i = o->childCount(); i-- > 0;) stack.push_back(o->GetChild(i));
        }
        return nullptr;
    }
    void Open(M screen)
    {
        engine->ui->SetScreen(screen);
        host.Step(30);
        Plat::Canvas::ForceUpdateCanvases();
    }
};

TEST_F(RightToLeftScreens, PersianMirrorsTheSceneViewAndTheTimeScreensAndEnglishPutsThemBack)
{
    ASSERT_TRUE(Load());
    host.Step(3);
    struct Side {
        float view, date, zoom, close, pause, slider, timeColumn, hours, minutes, monday, year0;
        std::string backArrow, play;
        Plat::Slider::Direction sliderDirection;
    };
    auto measure = [&]() {
        Side s{};
        Open(M::SceneView);
        s.view = CentreX("ButtonView");
        s.date = CentreX("ButtonTime");
        s.zoom = CentreX("Zoombar");
        Open(M::TimePlay);
        s.close = CentreX("TimePlayPanel/ButtonClose");
        s.pause = CentreX("ButtonPause");
        s.slider = CentreX("PlaySpeedSlider");
        if (Plat::SceneObject* o = Find("PlaySpeedSlider"))
            if (auto* sl = o->GetComponent<Plat::Slider>()) s.sliderDirection = sl->direction();
        if (Plat::SceneObject* o = Find("ButtonPlay"))
            if (auto* t = o->GetComponentInChildren<Plat::TextComponent>()) s.play = t->text();
        Open(M::DateTime);
        s.timeColumn = CentreX("DateTimePanel/TimeColumn");
        s.hours = CentreX("DateTimePanel/TimeColumn/HourArrows");
        s.minutes = CentreX("DateTimePanel/TimeColumn/MinuteArrows");
        s.monday = CentreX("DateTimePanel/DateColumn/Calendar/CellName");
        // The first year cell (the cells are named after their years).
        if (Plat::SceneObject* y = Find("DateTimePanel/DateColumn/YearsList"); y && y->childCount() > 0)
            s.year0 = CentreX(y->GetChild(0));
        if (Plat::SceneObject* o = Find("DateTimePanel/DateColumn/MonthArrows"))
            if (auto* t = o->GetComponentInChildren<Plat::TextComponent>()) s.backArrow = t->text();
        Open(M::SceneView);
        return s;
    };
    const Side en = measure();
    // The layout in English, as built.
    ASSERT_GT(en.view, 0.0f);
    EXPECT_LT(en.view, en.date) << "View at the left, Date at the right";
    EXPECT_LT(en.pause, en.slider);
    EXPECT_LT(en.hours, en.minutes);

    ASSERT_TRUE(Plat::Localization::Instance().CurrentLanguage("Persian"));
    const Side fa = measure();
    EXPECT_GT(fa.view, fa.date) << "View at the right, Date at the left";
    EXPECT_LT(fa.zoom, fa.view) << "the zoom bar at the left edge";
    EXPECT_GT(fa.pause, fa.slider) << "the controls row from the right";
    EXPECT_LT(fa.close, fa.pause) << "the close button at the left";
    EXPECT_EQ(fa.sliderDirection, en.sliderDirection) << "the speed slider keeps its direction";
    EXPECT_EQ(fa.play, en.play) << "the play button keeps its picture";
    EXPECT_LT(fa.timeColumn, fa.monday) << "the clock at the left, the calendar at the right";
    EXPECT_LT(fa.hours, fa.minutes) << "the time keeps its order";
    EXPECT_GT(fa.monday, en.monday) << "the week from the right";
    EXPECT_GT(fa.year0, en.year0) << "the years from the right";
    EXPECT_NE(fa.backArrow, en.backArrow) << "the month's back arrow points the other way";

    ASSERT_TRUE(Plat::Localization::Instance().CurrentLanguage("English"));
    const Side back = measure();
    EXPECT_FLOAT_EQ(back.view, en.view);
    EXPECT_FLOAT_EQ(back.date, en.date);
    EXPECT_FLOAT_EQ(back.pause, en.pause);
    EXPECT_FLOAT_EQ(back.monday, en.monday);
    EXPECT_FLOAT_EQ(back.hours, en.hours);
    EXPECT_EQ(back.backArrow, en.backArrow);
}

// The location screen and the exit question mirror too: the title and the
// OK button, the map and the city column, the quit and cancel buttons
// change sides (the map itself, with its cross-hair, is not turned).
TEST_F(RightToLeftScreens, PersianMirrorsTheLocationScreenAndTheExitQuestion)
{
    ASSERT_TRUE(Load());
    host.Step(3);
    struct Side {
        float title, ok, map, quit, cancel;
        // The degree texts, and those held as one isolate (value and mark).
        int degrees = 0, isolated = 0;
    };
    auto measure = [&]() {
        Side s{};
        Open(M::Geo);
        s.title = CentreX("GeoPanel/Title");
        s.ok = CentreX("GeoPanel/ButtonOK");
        s.map = CentreX("GeoPanel/WorldMap");
        if (Plat::SceneObject* panel = Find("GeoPanel")) {
            std::vector<Plat::TextComponent*> texts;
            panel->GetComponentsInChildren<Plat::TextComponent>(false, texts);
            for (Plat::TextComponent* t : texts) {
                if (t->text().find("<sup>o</sup>") == std::string::npos) continue;
                ++s.degrees;
                if (t->text().rfind("\u2068", 0) == 0) ++s.isolated;
            }
        }
        engine->ui->SetPopup(SKV3::UI::Screens::PopupPreset::ExitApp);
        host.Step(30);
        Plat::Canvas::ForceUpdateCanvases();
        s.quit = CentreX("ContentExitApp/ButtonYes");
        s.cancel = CentreX("ContentExitApp/ButtonCancel");
        engine->ui->SetScreenBack();
        Open(M::SceneView);
        return s;
    };
    const Side en = measure();
    ASSERT_GT(en.title, 0.0f);
    ASSERT_GT(en.quit, 0.0f);
    EXPECT_LT(en.title, en.ok);
    EXPECT_LT(en.quit, en.cancel);
    ASSERT_TRUE(Plat::Localization::Instance().CurrentLanguage("Persian"));
    const Side fa = measure();
    EXPECT_GT(fa.title, fa.ok) << "the title at the right, OK at the left";
    EXPECT_GT(fa.quit, fa.cancel) << "quit at the right, cancel at the left";
    EXPECT_GT(fa.map, en.map) << "the map at the right";
    // Degrees read "37°" right to left too, not "°37".
    ASSERT_GT(fa.degrees, 0);
    EXPECT_EQ(fa.isolated, fa.degrees);
    EXPECT_EQ(en.isolated, 0);
    ASSERT_TRUE(Plat::Localization::Instance().CurrentLanguage("English"));
    const Side back = measure();
    EXPECT_FLOAT_EQ(back.ok, en.ok);
    EXPECT_FLOAT_EQ(back.quit, en.quit);
}

}  // namespace
}  // namespace Caelix::Program::Tests
