/*
 * Builds a panel for changing the engine's date and time and keeps its look current. Build hands
 * one shared Date to the years list, the calendar, the clock, the texts and the value arrows, so
 * they all work on the same clock and there is no separate step to apply or cancel a change. Init
 * connects the buttons. LateUpdate then runs each frame to follow the reading direction and to
 * show whether the clock is on real time.
 */
#include "app/screens/timeplace/SKV3UIScreen_DateTime.h"

#include "app/screens/timeplace/PickerKit.h"
#include "app/shell/SKV3UIControl.h"
#include "engine/base/Date.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "ui/UICalendar.h"
#include "ui/UIClock.h"
#include "ui/UIDateTimeTexts.h"
#include "ui/UIDateTimeValueArrows.h"
#include "ui/UIValueArrows.h"
#include "ui/UIYearsList.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"
#include "ui/base/TermText.h"

#include <cmath>

namespace Caelix::SKV3::UI::Screens {

namespace Kit = Caelix::UI::Kit;
using Caelix::UI::UIButton;

namespace {

constexpr float PanelWidth = 1200.0f;
constexpr float PanelHeight = 760.0f;

Plat::RectTransform* RectOf(Plat::Component* c) { return c ? c->GetComponent<Plat::RectTransform>() : nullptr; }

// A hand of the clock: a bar from the dial's centre upwards, turned about
// the centre.
Plat::RectTransform* Hand(Plat::RectTransform& dial, std::string name, float length, float width, Plat::Color color)
{
    Plat::RectTransform* hand = Kit::Panel(dial, std::move(name), color);
    // Both anchors sit at the dial's centre and the pivot at the middle of the bar's lower end, so
    // a rotation swings the tip around the dial. The hour hand, 90 long and 10 wide, spans -5 to 5
    // across and 0 to 90 upwards. A pivot in the bar's middle would make it spin about itself.
    hand->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {-width * 0.5f, 0.0f}, {width * 0.5f, length}, {0.5f, 0.0f});
    return hand;
}

// A grip at the end of a hand.
UIButton* Grip(Plat::RectTransform& hand, std::string name)
{
    UIButton* grip = Kit::Button(hand, std::move(name), "");
    if (Plat::Image* i = Kit::ImageOf(RectOf(grip))) i->color(Kit::Lighter(Kit::PanelColor, 0.3f));
    // The base colour repeats the image colour set above, so the grip has the same tint before and
    // after the button first applies its state. front() needs at least one entry, which
    // Kit::Button is relied on to have made.
    grip->statObjects.front().colorBase = Kit::Lighter(Kit::PanelColor, 0.3f);
    grip->statObjects.front().colorStat1 = Kit::Accent;
    // Anchored to the hand's tip as a 40 by 40 square centred on it, so the grip travels with the
    // hand.
    RectOf(grip)->Set({0.5f, 1.0f}, {0.5f, 1.0f}, {-20.0f, -20.0f}, {20.0f, 20.0f});
    PickerKit::SelectableLook(grip);
    return grip;
}

}  // namespace

void SKV3UIScreen_DateTime::Build()
{
    // A date assigned beforehand is kept; otherwise the manager must already be set for the
    // engine's clock to be found. The result can still be null, which ClickActualTime and
    // LateUpdate check.
    if (!date) date = PickerKit::EngineDate(ui.get());
    Plat::RectTransform* root = GetComponent<Plat::RectTransform>();
    if (!root) return;
    // The screen covers the canvas; its panels place themselves in it.
    Kit::Place(root, Kit::Anchor::Fill, {0, 0}, {0, 0});
    const Plat::Localization& loc = Plat::Localization::Instance();

    Plat::RectTransform* panel = Kit::Panel(*root, "DateTimePanel");
    Kit::Place(panel, Kit::Anchor::Center, {0, 0}, {PanelWidth, PanelHeight});
    panel_ = panel;
    Plat::TextComponent* title = Kit::Localize(
        Kit::Label(*panel, "Title", loc.GetTranslation("ui/dateTime/title"), Kit::Title), "ui/dateTime/title");
    Kit::Place(RectOf(title), Kit::Anchor::TopLeft, {Kit::Margin, Kit::Margin}, {600, Kit::Touch});
    UIButton* close = Kit::Button(*panel, "ButtonClose", "\u2715");
    Kit::Place(RectOf(close), Kit::Anchor::TopRight, {Kit::Step * 2, Kit::Step * 2}, {Kit::Touch, Kit::Touch});
    buttonClose = close;

    // The texts of the shown date.
    auto* t = panel->sceneObject().AddComponent<Caelix::UI::UIDateTimeTexts>();
    t->date = date;
    t->monthShort = false;
    t->hourType12 = false;
    t->hourLZ = t->minuteLZ = true;
    t->gmtIncludingType = true;
    texts = t;

    // Left: the years, the month and the calendar.
    Plat::RectTransform* left = Kit::Rect(*panel, "DateColumn");
    Kit::Place(left, Kit::Anchor::TopLeft, {Kit::Margin, Kit::Margin + Kit::Touch + Kit::Margin}, {640, 640});
    Plat::RectTransform* years = Kit::Rect(*left, "YearsList");
    Kit::Place(years, Kit::Anchor::TopLeft, {0, 0}, {640, Kit::Touch});
    auto* yl = years->sceneObject().AddComponent<Caelix::UI::YearsList::UIYearsList>();
    yl->date = date;
    // The cell makers capture nothing from Build, because the lists call them in their first step,
    // after Build has returned.
    yl->protoformCell = [](Plat::RectTransform& parent) {
        // The child count is the new cell's index, so it has to be read before Cell adds the
        // child, and the parent may hold nothing but year cells. Index 2 spans 0.4 to 0.6 of the
        // width: 128 of 640 units, or 124 after the gap of 2 on each side. The layout has room for
        // five cells.
        const int i = static_cast<int>(parent.sceneObject().childCount());
        Plat::TextComponent* label = nullptr;
        auto* cell = PickerKit::Cell<Caelix::UI::YearsList::CellYear>(parent, "CellYear", label, Kit::Caption);
        label->enableWordWrapping(false);
        cell->GetComponent<Plat::RectTransform>()->Set({i / 5.0f, 0.0f}, {(i + 1) / 5.0f, 1.0f}, {2.0f, 0.0f},
                                                       {-2.0f, 0.0f});
        cell->text = label;
        return cell;
    };
    yearsList = yl;

    Plat::TextComponent* monthValue = nullptr;
    Caelix::UI::UIValueArrows* monthArrows = PickerKit::Arrows(*left, "MonthArrows", 640, monthValue);
    Kit::Place(RectOf(monthArrows), Kit::Anchor::TopLeft, {0, Kit::Touch + Kit::Step * 2}, {640, Kit::Touch});
    // The arrow pair only provides the text object; its content comes from the texts component, as
    // with the hour and minute below.
    t->T_Month = {monthValue};

    Plat::RectTransform* grid = Kit::Rect(*left, "Calendar");
    Kit::Place(grid, Kit::Anchor::TopLeft, {0, 2 * Kit::Touch + Kit::Step * 4}, {640, 480});
    auto* cal = grid->sceneObject().AddComponent<Caelix::UI::Calendar::UICalendar>();
    cal->date = date;
    cal->presetCellDayActive = {Kit::TextColor(Kit::TextPrimary), Kit::Lighter(Kit::PanelColor, 0.08f)};
    cal->presetCellDayFade = {Kit::TextColor(Kit::TextDisabled), Plat::Color{0, 0, 0, 0}};
    cal->protoformCellName = [](Plat::RectTransform& parent) {
        Plat::RectTransform* rt = Kit::Rect(parent, "CellName");
        auto* cell = rt->sceneObject().AddComponent<Caelix::UI::Calendar::CellName>();
        cell->text = Kit::Label(*rt, "Label", "", Kit::Caption, Plat::TextAlignment::Center, Kit::TextSecondary);
        return cell;
    };
    cal->protoformCellDay = [](Plat::RectTransform& parent) {
        Plat::TextComponent* label = nullptr;
        auto* cell = PickerKit::Cell<Caelix::UI::Calendar::CellDay>(parent, "CellDay", label);
        // The background is the image of the cell's own panel, so colouring it colours the whole
        // cell behind the label.
        cell->background = Kit::ImageOf(cell->GetComponent<Plat::RectTransform>());
        cell->text = label;
        return cell;
    };
    calendar = cal;

    // Right: the clock and the time.
    Plat::RectTransform* right = Kit::Rect(*panel, "TimeColumn");
    Kit::Place(right, Kit::Anchor::TopRight, {Kit::Margin, Kit::Margin + Kit::Touch + Kit::Margin}, {480, 640});
    Plat::RectTransform* dial = Kit::Panel(*right, "ClockDial", Kit::Lighter(Kit::PanelColor, 0.08f));
    Kit::Place(dial, Kit::Anchor::Top, {0, 0}, {320, 320});
    for (int h = 0; h < 12; ++h) {
        // The hour marks around the dial, longer at 12, 3, 6 and 9.
        Plat::RectTransform* mark = Kit::Rect(*dial, "Mark" + std::to_string(h));
        // A mark is a rectangle of no size at the dial's centre, there only to be turned; the tick
        // inside it is drawn upwards and turns along. Mark3 is turned by -90 degrees, and its tick
        // runs from 128 to 150 units from the centre, 10 short of the dial's edge at 160.
        mark->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0.5f, 0.5f});
        mark->localRotation(-30.0f * h);
        const float len = h % 3 == 0 ? 22.0f : 12.0f;
        Plat::RectTransform* tick = Kit::Panel(*mark, "Tick", Kit::TextColor(Kit::TextSecondary));
        tick->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {-1.5f, 150.0f - len}, {1.5f, 150.0f});
    }
    Plat::RectTransform* hourHand = Hand(*dial, "ArrowHour", 90.0f, 10.0f, Kit::TextColor(Kit::TextPrimary));
    Plat::RectTransform* minuteHand = Hand(*dial, "ArrowMinute", 130.0f, 6.0f, Kit::TextColor(Kit::TextPrimary));
    Plat::RectTransform* secondHand = Hand(*dial, "SegmentSecond", 140.0f, 2.0f, Kit::Accent);
    auto* c = dial->sceneObject().AddComponent<Caelix::UI::UIClock>();
    c->date = date;
    c->arrowHour = hourHand;
    c->arrowMinute = minuteHand;
    c->segmentSecond = secondHand;
    // The hand lengths keep the grips apart when both hands point the same way: the hour grip
    // covers 70 to 110 units from the centre, the minute grip 110 to 150. Changing a length or the
    // grip size can make one cover the other.
    c->handleHour = Grip(*hourHand, "HandleHour");
    c->handleMinute = Grip(*minuteHand, "HandleMinute");
    Plat::TextComponent* ampm =
        Kit::Label(*dial, "TextAmPm", "", Kit::Caption, Plat::TextAlignment::Center, Kit::TextSecondary);
    Kit::Place(RectOf(ampm), Kit::Anchor::Center, {0, -60}, {120, 32});
    c->T_AmPm = ampm;
    clock = c;

    // The hour and minute with their arrows.
    Plat::TextComponent* hourValue = nullptr;
    Plat::TextComponent* minuteValue = nullptr;
    Caelix::UI::UIValueArrows* hourArrows = PickerKit::Arrows(*right, "HourArrows", 200, hourValue);
    // The time row fills the 480 wide column exactly: 24 to 224 for the hour, 224 to 256 for the
    // colon and 256 to 456 for the minute, with 24 left at the right.
    Kit::Place(RectOf(hourArrows), Kit::Anchor::TopLeft, {24, 320 + Kit::Margin}, {200, Kit::Touch});
    Caelix::UI::UIValueArrows* minuteArrows = PickerKit::Arrows(*right, "MinuteArrows", 200, minuteValue);
    Kit::Place(RectOf(minuteArrows), Kit::Anchor::TopRight, {24, 320 + Kit::Margin}, {200, Kit::Touch});
    Plat::TextComponent* colon = Kit::Label(*right, "TimeColon", ":", Kit::Heading, Plat::TextAlignment::Center);
    Kit::Place(RectOf(colon), Kit::Anchor::Top, {0, 320 + Kit::Margin}, {32, Kit::Touch});
    t->T_Hour = {hourValue};
    t->T_Minute = {minuteValue};
    auto* a = right->sceneObject().AddComponent<Caelix::UI::UIDateTimeValueArrows>();
    a->date = date;
    a->arrowHour = hourArrows;
    a->arrowMinute = minuteArrows;
    // The month arrows stand in the left column, but one component drives all three pairs, so it
    // is given them here.
    a->arrowMonth = monthArrows;
    arrows = a;

    UIButton* gmt = Kit::Button(*right, "ButtonGMT", "", Kit::Body);
    // Each row below the clock starts one touch height and one margin under the row before it.
    Kit::Place(RectOf(gmt), Kit::Anchor::TopLeft, {24, 320 + 2 * Kit::Margin + Kit::Touch}, {432, Kit::Touch});
    t->T_GMT = {Kit::Label(*RectOf(gmt), "Label", "", Kit::Body, Plat::TextAlignment::Center)};
    buttonGMT = gmt;
    UIButton* actual =
        Kit::Localize(Kit::Button(*right, "ButtonActualTime", loc.GetTranslation("ui/dateTime/actualTime")),
                      "ui/dateTime/actualTime");
    Kit::Place(RectOf(actual), Kit::Anchor::TopLeft, {24, 320 + 3 * Kit::Margin + 2 * Kit::Touch}, {432, Kit::Touch});
    PickerKit::SelectableLook(actual);
    buttonActualTime = actual;
}

void SKV3UIScreen_DateTime::Init(SKV3UIControl* manager)
{
    SKV3UIScreen::Init(manager);
    // Keeps a repeated Init from adding the listeners again. With two of them on the real-time
    // button, a tap would toggle twice and change nothing.
    if (bound_) return;
    bound_ = true;
    if (UIButton* b = buttonClose.get()) b->onClick.Add([this] { ActionClose(); });
    if (UIButton* b = buttonActualTime.get()) b->onClick.Add([this] { ClickActualTime(); });
    if (UIButton* b = buttonGMT.get()) b->onClick.Add([this] { ClickGMT(); });
}

// Changes only the clock. The button's selected state is left to LateUpdate, which reads it back
// from the clock.
void SKV3UIScreen_DateTime::ClickActualTime()
{
    Date* d = date.get();
    if (!d) return;
    if (d->playType == Date::PlayType::Actual)
        d->Pause();
    else
        d->KeepActual();
}

void SKV3UIScreen_DateTime::ClickGMT()
{
    if (SKV3UIControl* m = ui.get()) m->SetScreen(SKV3UIControl::Managed::GMTSelect);
}

void SKV3UIScreen_DateTime::LateUpdate()
{
    SKV3UIScreen::LateUpdate();
    // Right to left the date column, the years and the week run from the
    // right and the month arrows point the other way; the clock face and
    // the time (hours before minutes) keep their own order.
    // The calendar and the years list make their cells in their first
    // step: the panel turns once they are there.
    const Caelix::UI::Calendar::UICalendar* cal = calendar.get();
    const Caelix::UI::YearsList::UIYearsList* years = yearsList.get();
    // The year cells are placed by index from the left, so cells made after a turn would keep the
    // unturned order. A list that does not exist is not waited for.
    const bool made = (!cal || !cal->cellsDays.empty()) && (!years || !years->cells.empty());
    if (Plat::RectTransform* p = made ? panel_.get() : nullptr) {
        Components::Options::Rows::MirrorOptions mirror;
        mirror.arrowGlyphs = true;
        // Found by the name given in Build; if the two names differ, the clock and the time are
        // mirrored with the rest.
        if (Plat::SceneObject* column = p->sceneObject().Find("TimeColumn"))
            mirror.keepInside.push_back(column);
        Components::Options::Rows::FollowReadingDirection(p, direction_, mirror);
    }
    if (UIButton* b = buttonActualTime.get()) {
        const Date* d = date.get();
        // Read from the clock every frame, so the outline is also right when something else pauses
        // or restarts real time, such as a tap on the body-dates screen. Without a clock it is
        // off.
        b->sel().v(d && d->playType == Date::PlayType::Actual);
    }
}

}  // namespace Caelix::SKV3::UI::Screens
