/*
 * Builds the time screens in code and hooks them into the front end's panel table.
 * AddControlTimeScreens makes one canvas for the screens and a lower one for the speed caption,
 * then calls a builder per screen; each builder lays out rectangles, adds the widgets, points them
 * at their texts and buttons, and records them in the ControlTimeScreens result. Small templates
 * at the top make the buttons. Screens start inactive and are stored in ui.panels. The order
 * matters at the end: the speed slider must exist before it is linked to the night sky, and the
 * night sky is asked for its range only after the link.
 */
#include "control/frontend/time/TimeScreensBuild.h"

#include "control/frontend/ControlUI.h"
#include "control/frontend/CorePanels.h"
#include "control/frontend/time/CometDatesScreen.h"
#include "control/frontend/time/GMTScreens.h"
#include "control/frontend/time/PlacePageBuild.h"
#include "control/frontend/time/TimePlayScreens.h"
#include "control/views/ViewNightsky.h"
#include "control/widgets/kit/Panels.h"
#include "control/widgets/kit/CanvasScalerAdvanced.h"
#include "control/widgets/kit/KeepUnderPanels.h"
#include "control/widgets/kit/TechUI_ButtonHover.h"
#include "control/widgets/kit/TechUI_ValueArrow.h"
#include "control/widgets/time/DateTimeTexts.h"
#include "control/widgets/time/TimePlaySpeedTexts.h"
#include "control/widgets/time/UICalendar.h"
#include "control/widgets/time/UIClock.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/EventSystem.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Scrollbar.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIKit.h"
#include "ui/base/TermText.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>

namespace CaelixControl {

namespace Kit = Caelix::UI::Kit;

namespace {

// Drawn above the scene and the shell's other canvases.
constexpr int TimeCanvasOrder = 20;
// Below every interface canvas.
constexpr int CaptionCanvasOrder = -10;
// Shared by the bottom panel, the time-play row, the value arrows and the offset cells; the close
// and arrow buttons are squares of this side.
constexpr float ButtonHeight = Kit::Touch;
// How long the play-speed caption stays after a change while time does not
// play.
constexpr float PlaySpeedCaptionSeconds = 3.0f;
// Used for the panel itself and for the height at which the speed caption floats above it, so both
// move together.
constexpr float TimePanelHeight = 232.0f;

// A panel-coloured rectangle holding a widget of type T: lighter under the
// pointer, the accent while selected.
template <class T>
T* Pressable(Plat::RectTransform& parent, std::string name)
{
    // The widget goes on the panel's own object, so the rectangle that is drawn and the one that
    // reacts are the same.
    Plat::RectTransform* rect = Kit::Panel(parent, std::move(name), Kit::Lighter(Kit::PanelColor, 0.08f));
    T* b = rect->sceneObject().template AddComponent<T>();
    // Checked at compile time, because the colour lists are members of TechUI_ButtonHover; a
    // widget type not derived from it gets the plain panel and must manage its own look.
    if constexpr (std::is_base_of_v<TechUI_ButtonHover, T>) {
        b->HoverColorObjects = {&rect->sceneObject()};
        b->HoverColor = {Kit::ButtonOver()};
        b->SelColorObjects = {&rect->sceneObject()};
        b->SelColor = {Kit::ButtonDown()};
    }
    return b;
}

// A Pressable with a centred label.
template <class T>
T* Button(Plat::RectTransform& parent, std::string name, const std::string& label, float size = Kit::Body,
          Plat::TextComponent** text = nullptr)
{
    T* b = Pressable<T>(parent, std::move(name));
    Plat::TextComponent* t = Kit::Label(*b->template GetComponent<Plat::RectTransform>(), "Label", label, size,
                                        Plat::TextAlignment::Center);
    // Hands the label back to callers that go on to fill it or bind it to a widget.
    if (text) *text = t;
    return b;
}

// A Pressable whose centred label shows `glyph` and then `term` in the
// current language (`fallback` when no language has it).
template <class T>
T* TermButton(Plat::RectTransform& parent, std::string name, std::string term, std::string glyph, std::string fallback)
{
    Plat::TextComponent* text = nullptr;
    // The fallback goes in as the label's first text; Localize receives just the label, the term
    // and the glyph, so this is the only place the fallback is passed on.
    T* b = Button<T>(parent, std::move(name), fallback, Kit::Body, &text);
    Kit::Localize(text, std::move(term), std::move(glyph));
    return b;
}

// Dims the day number of a calendar cell that belongs to a neighbouring
// month (secondary text), and shows the shown month's days as primary text.
class CalendarDayFade : public Plat::Behaviour {
public:
    Plat::Ref<UICalendarCell> cell;

protected:
    void LateUpdate() override
    {
        const UICalendarCell* c = cell.get();
        // Recolours only on a change of type. While the label is missing nothing is recorded, so
        // the colour is still applied once a label appears.
        if (!c || !c->T_Day || c->type == shown_) return;
        shown_ = c->type;
        c->T_Day->color(Kit::TextColor(shown_ == UICalendarCell::Type::Fade ? Kit::TextDisabled : Kit::TextPrimary));
    }

private:
    // A value outside the types in use, so the first LateUpdate with a label sets the colour
    // whatever the cell's type.
    UICalendarCell::Type shown_ = static_cast<UICalendarCell::Type>(-1);
};

// Passes null through, so it can be used on a lookup that found nothing.
Plat::RectTransform* RectOf(Plat::Component* c) { return c ? c->GetComponent<Plat::RectTransform>() : nullptr; }

// Returns the widget with its own type, so a button can be made, placed and assigned in one
// expression.
template <class T>
T* Placed(T* widget, Kit::Anchor anchor, Plat::Vector2 offset, Plat::Vector2 size)
{
    Kit::Place(RectOf(widget), anchor, offset, size);
    return widget;
}

// A transparent layer over the whole screen whose press closes the screen.
UI_Stats_Element* BackgroundClose(Plat::RectTransform& root)
{
    Plat::RectTransform* rect = Kit::Rect(root, "BackgroundClose");
    // The image gives the layer a surface for the pointer and, at 0.35 alpha, dims what lies
    // behind. Callers make this layer before their panel, so that the panel comes later among the
    // root's children and lies in front of it.
    rect->sceneObject().AddComponent<Plat::Image>()->color({0.0f, 0.0f, 0.0f, 0.35f});
    return rect->sceneObject().AddComponent<UI_Stats_Element>();
}

// A screen: a full-screen rectangle the state machine shows and hides.
Plat::RectTransform* Screen(Plat::RectTransform& canvas, const char* name)
{
    Plat::RectTransform* root = Kit::Rect(canvas, name);
    // Switched off before the builder adds anything, so a screen is put together hidden and first
    // appears when its panel is activated.
    root->sceneObject().SetActive(false);
    return root;
}

// The local date and time as one row of texts: 1 January 2000 14:05.
void DateRow(Plat::RectTransform& parent, Plat::Vector2 offset)
{
    Plat::RectTransform* row = Kit::Rect(parent, "DateText");
    Kit::Place(row, Kit::Anchor::Top, offset, {560.0f, 40.0f});
    auto* texts = row->sceneObject().AddComponent<DateTimeTexts>();
    texts->minuteLZ = true;
    struct Part {
        const char* name;
        float x, width;
        DateTimeTexts::TextList* list;
    };
    // Positions are the left edges inside the 560-wide row. Hour ends at 384 + 56 = 440 and Minute
    // starts at 456, which leaves exactly the 16 units the colon takes below. The list pointers
    // lead into the component, so it has to exist first.
    const Part parts[] = {{"Day", 0, 48, &texts->T_Day},      {"Month", 56, 200, &texts->T_Month},
                          {"Year", 264, 96, &texts->T_Year},   {"Hour", 384, 56, &texts->T_Hour},
                          {"Minute", 456, 56, &texts->T_Minute}};
    for (const Part& p : parts) {
        Plat::RectTransform* r = Kit::Rect(*row, p.name);
        Kit::Place(r, Kit::Anchor::Left, {p.x, 0.0f}, {p.width, 40.0f});
        p.list->emplace_back(Kit::Label(*r, "Text", "", Kit::Heading, Plat::TextAlignment::Center));
    }
    Plat::RectTransform* colon = Kit::Rect(*row, "Colon");
    Kit::Place(colon, Kit::Anchor::Left, {440.0f, 0.0f}, {16.0f, 40.0f});
    Kit::Label(*colon, "Text", ":", Kit::Heading, Plat::TextAlignment::Center);
}

void BuildBottomPanel(Plat::RectTransform& canvas, ControlUI& ui)
{
    Plat::RectTransform* bar = Kit::Panel(canvas, "CoreBottomPanel");
    // Two buttons of 160 with one Step at each end and one between them, hence three Steps in the
    // width.
    Kit::Place(bar, Kit::Anchor::Bottom, {0.0f, Kit::Margin}, {2 * 160.0f + 3 * Kit::Step, ButtonHeight + 2 * Kit::Step});
    auto* panel = bar->sceneObject().AddComponent<ControlUI_CoreBottomPanel>();
    auto* play = Placed(TermButton<TechUI_ButtonHover>(*bar, "ButtonPlay", "ui/timePlay/time", "\u25B6 ", "Time"), Kit::Anchor::Left, {Kit::Step, 0.0f},
                        {160.0f, ButtonHeight});
    auto* date = Placed(TermButton<TechUI_ButtonHover>(*bar, "ButtonTime", "ui/sceneView/date", "", "Date"), Kit::Anchor::Right, {Kit::Step, 0.0f},
                        {160.0f, ButtonHeight});
    panel->ButtonPlay = &play->sceneObject();
    panel->ButtonTime = &date->sceneObject();
    play->onClick += {panel, &ControlUI_CoreBottomPanel::ClickPlay};
    date->onClick += {panel, &ControlUI_CoreBottomPanel::ClickTime};
    // AddControlTimeScreens builds this bar only while CoreBottomPanel is empty, so setting it
    // also prevents a second bar.
    ui.CoreBottomPanel = panel;
    ui.panels[static_cast<std::size_t>(ControlUI::Panel::BottomPanel)] = &bar->sceneObject();
}

// The play-speed caption, over the place of the time-play panel: the speed
// ("+1.0 hours / sec") and its direction, or the stopped / real-time word.
// The time-play screen shows it; it stays while time plays, otherwise it
// fades out after its time.
TechUI_HideOnTime* BuildPlaySpeedCaption(Plat::RectTransform& canvas, ControlTimeScreens& out)
{
    constexpr float Width = 560.0f, Height = 80.0f;
    // The time-play panel starts at Margin and is TimePanelHeight tall; one Step above its top
    // edge keeps the caption clear of it.
    constexpr float Above = Kit::Margin + TimePanelHeight + Kit::Step;
    Plat::RectTransform* panel = Kit::Panel(canvas, "PlaySpeedTopics");
    Kit::Place(panel, Kit::Anchor::Bottom, {0.0f, Above}, {Width, Height});
    Plat::RectTransform* speed = Kit::Rect(*panel, "Speed");
    // The speed takes the upper 60 percent (48 of 80 units) and the direction the lower 40 percent
    // (32 units), both inset by a Step at the sides.
    speed->Set({0.0f, 0.4f}, {1.0f, 1.0f}, {Kit::Step, 0.0f}, {-Kit::Step, 0.0f});
    Plat::RectTransform* direction = Kit::Rect(*panel, "Direction");
    direction->Set({0.0f, 0.0f}, {1.0f, 0.4f}, {Kit::Step, 0.0f}, {-Kit::Step, 0.0f});
    auto* texts = panel->sceneObject().AddComponent<TimePlaySpeedTexts>();
    Plat::TextComponent* speedText = Kit::Label(*speed, "Text", "", Kit::Heading, Plat::TextAlignment::Center);
    Plat::TextComponent* directionText =
        Kit::Label(*direction, "Text", "", Kit::Caption, Plat::TextAlignment::Center, Kit::TextSecondary);
    texts->T_Speed.emplace_back(speedText);
    texts->T_Direction.emplace_back(directionText);
    auto* hide = panel->sceneObject().AddComponent<TechUI_HideOnTime>();
    hide->HideOnTime = PlaySpeedCaptionSeconds;
    // Background and both texts are listed together, so that they fade as one.
    hide->HideColorObjects = {&panel->sceneObject(), &speedText->sceneObject(), &directionText->sceneObject()};
    panel->sceneObject().SetActive(false);
    out.playSpeedTexts = texts;
    out.playSpeedTopics = hide;
    return hide;
}

ControlUI_ScreenTimePlay* BuildTimePlay(Plat::RectTransform& canvas, ControlTimeScreens& out)
{
    Plat::RectTransform* root = Screen(canvas, "ScreenTimePlay");
    Plat::RectTransform* panel = Kit::Panel(*root, "TimePanel");
    Kit::Place(panel, Kit::Anchor::Bottom, {0.0f, Kit::Margin}, {1040.0f, TimePanelHeight});
    auto* screen = root->sceneObject().AddComponent<ControlUI_ScreenTimePlay>();
    DateRow(*panel, {0.0f, Kit::Step * 2});

    Plat::RectTransform* buttons = Kit::Rect(*panel, "Buttons");
    Kit::Place(buttons, Kit::Anchor::Top, {0.0f, 64.0f}, {1000.0f, ButtonHeight});
    struct B {
        const char* name;
        const char* term;
        const char* glyph;
        const char* fallback;
        Plat::Ref<UI_Stats_Element>* slot;
    };
    // Each entry carries the address of the screen's member it fills, so one loop makes and
    // assigns all four buttons; the screen component must therefore be added before this table.
    const B row[] = {{"ButtonPause", "ui/timePlay/pause", "\u275A\u275A ", "Pause", &screen->ButtonPause},
                     {"ButtonPlay", "ui/sceneView/play", "\u25B6 ", "Play", &screen->ButtonPlay},
                     {"ButtonActual", "ui/timePlay/now", "", "Now", &screen->ButtonActual},
                     {"ButtonSameDateTime", "ui/timePlay/sameDayTime", "", "Same time of day", &screen->ButtonSameDateTime}};
    float x = 0.0f;
    for (const B& b : row) {
        // The long caption needs more room. Pause starts at 0 and Play at 184 plus two Steps,
        // since x advances by the button's width and the gap.
        const float w = std::string_view(b.name) == "ButtonSameDateTime" ? 296.0f : 184.0f;
        *b.slot = Placed(TermButton<TechUI_ButtonHover>(*buttons, b.name, b.term, b.glyph, b.fallback), Kit::Anchor::Left,
                         {x, 0.0f}, {w, ButtonHeight});
        x += w + Kit::Step * 2;
    }
    screen->ButtonClose =
        Placed(Button<TechUI_ButtonHover>(*buttons, "ButtonClose", "\u2715"), Kit::Anchor::Right, {0.0f, 0.0f}, {ButtonHeight, ButtonHeight});

    // The speed slider: the centre pauses, right plays forward, left back.
    Plat::RectTransform* area = Kit::Rect(*panel, "SpeedSlider");
    Kit::Place(area, Kit::Anchor::Bottom, {0.0f, Kit::Margin}, {1000.0f, ButtonHeight});
    // Fully transparent, but it gives the strip a surface over its whole height, so a press need
    // not hit the thin track.
    area->sceneObject().AddComponent<Plat::Image>()->color({0.0f, 0.0f, 0.0f, 0.0f});
    Plat::RectTransform* track = Kit::Panel(*area, "Track", Kit::Lighter(Kit::PanelColor, 0.16f));
    track->Set({0.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, -3.0f}, {0.0f, 3.0f});
    Plat::RectTransform* mark = Kit::Panel(*area, "CentreMark", Kit::TextColor(Kit::TextSecondary));
    mark->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {-1.0f, -16.0f}, {1.0f, 16.0f});
    Plat::RectTransform* slideArea = Kit::Rect(*area, "SlidingArea");
    Plat::RectTransform* handle = Kit::Panel(*slideArea, "Handle", Kit::Accent);
    // Inset by 8 at the top and bottom only; the scrollbar places the handle along the track.
    handle->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 8.0f}, {0.0f, -8.0f});
    auto* bar = area->sceneObject().AddComponent<Plat::Scrollbar>();
    bar->direction = Plat::Scrollbar::Direction::LeftToRight;
    bar->handleRect = handle;
    bar->size(0.03f);
    // Starts at the centre, the paused position, without raising a change event.
    bar->SetValueWithoutNotify(0.5f);
    auto* slider = area->sceneObject().AddComponent<ControlUI_ScreenTimePlaySlider>();
    // Has to be set before the slider component's Start, which connects nothing while this is
    // empty.
    slider->slider = bar;
    out.speedSlider = slider;
    out.timePlay = screen;
    return screen;
}


// The date screen's panel: a calendar column and a time column.
constexpr float TimeColumnW = 560.0f;
// Also the height of both columns, so an offset measured from a column's top equals one measured
// from the panel's top.
constexpr float DatePanelH = 820.0f;
constexpr float YearCellH = 52.0f;
// Seven columns and three rows make 21 cells; both numbers are odd, so there is a true middle,
// index 10 (row 1, column 3).
constexpr int YearColumns = 7;
constexpr int YearRows = 3;
// Fixes the scale for the hands: half of it, 150, is the distance from the centre to the edge of
// the face, and the hand lengths are chosen within that.
constexpr float ClockSize = 300.0f;

// Scales a centred panel down (never up) so that it keeps inside its
// parent, with a margin, on screens narrower or lower than it.
class FitInParentRect : public Plat::Behaviour {
protected:
    void LateUpdate() override
    {
        auto* rect = GetComponent<Plat::RectTransform>();
        auto* parent = rect && sceneObject().parent() ? sceneObject().parent()->GetComponent<Plat::RectTransform>() : nullptr;
        if (!parent) return;
        const Plat::Vector2 room{parent->rect().width - 2 * Kit::Step, parent->rect().height - 2 * Kit::Step};
        // The panel is anchored to a point, so sizeDelta is its full size. It does not change with
        // localScale, so the result does not feed back into the next frame.
        const Plat::Vector2 size = rect->sizeDelta();
        // A parent without a usable size, or a panel with none, would give a zero or negative
        // scale or a division by zero; the last scale is kept instead.
        if (room.x <= 0.0f || room.y <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) return;
        // A panel of 1200 x 820 in a room of 900 x 820 gives min(0.75, 1) = 0.75 for both axes, so
        // the proportions hold. The outer limit of 1 prevents enlarging.
        const float scale = std::min(1.0f, std::min(room.x / size.x, room.y / size.y));
        if (scale != scale_) {
            scale_ = scale;
            rect->localScale({scale, scale});
        }
    }

private:
    // Matches an unscaled panel, so nothing is written while the panel fits from the start.
    float scale_ = 1.0f;
};

void FitInParent(Plat::RectTransform& panel) { panel.sceneObject().AddComponent<FitInParentRect>(); }

// Years in rows of seven, the shown year in the middle: a click on one sets
// that year, so a year three decades away is three clicks off.
void BuildYearList(Plat::RectTransform& column, ControlTimeScreens& out)
{
    // Seven cells and six gaps fill the column exactly, so the cell width follows from the column
    // width.
    constexpr float CellW = (TimeColumnW - (YearColumns - 1) * Kit::Step) / YearColumns;
    Plat::RectTransform* holder = Kit::Rect(column, "YearList");
    Kit::Place(holder, Kit::Anchor::Top, {0.0f, 88.0f}, {TimeColumnW, YearRows * YearCellH + (YearRows - 1) * Kit::Step});
    auto* list = holder->sceneObject().AddComponent<UIYearList>();
    list->cellCount = YearColumns * YearRows;
    for (int i = 0; i < list->cellCount; ++i) {
        // Cells run left to right, then down: index 10 gives row 1, column 3. The same order goes
        // into list->cells.
        const int r = i / YearColumns, c = i % YearColumns;
        Plat::TextComponent* text = nullptr;
        auto* cell = Button<UIYearListCell>(*holder, "YearCell_" + std::to_string(i), "", Kit::Body, &text);
        Kit::Place(RectOf(cell), Kit::Anchor::TopLeft, {c * (CellW + Kit::Step), r * (YearCellH + Kit::Step)},
                   {CellW, YearCellH});
        cell->T_Year = text;
        list->cells.emplace_back(cell);
    }
    out.yearList = list;
}

// A hand of the clock: a square over the whole face turned about its
// centre, with the hand drawn from the centre up and, when `grip` is
// given, a round-ish grip at its tip that the pointer drags.
Plat::RectTransform* ClockHand(Plat::RectTransform& face, const char* name, float length, float width, Plat::Color color,
                               UI_Stats_Element** grip)
{
    Plat::RectTransform* arm = Kit::Rect(face, name);
    // The arm fills the face, so its centre is the face's centre and turning the arm swings the
    // hand around it.
    arm->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    Plat::RectTransform* bar = Kit::Panel(*arm, "Bar", color);
    // Runs from half a width below the centre up to the length, so the hour hand covers -5 to 78
    // and overlaps the hub at its lower end.
    bar->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {-width * 0.5f, -width * 0.5f}, {width * 0.5f, length});
    // Only the grips take the pointer: a hand over the other's grip does
    // not hide it.
    Kit::ImageOf(bar)->raycastTarget(false);
    if (grip) {
        constexpr float GripSize = 44.0f;
        Plat::RectTransform* g = Kit::Panel(*arm, "Grip", color);
        // Centred on the tip, 22 units each way. The hour grip covers 56 to 100 from the centre
        // and the minute grip 96 to 140, so even with both hands in line they overlap by just 4
        // units.
        g->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {-GripSize * 0.5f, length - GripSize * 0.5f},
               {GripSize * 0.5f, length + GripSize * 0.5f});
        auto* b = g->sceneObject().AddComponent<TechUI_ButtonHover>();
        b->HoverColorObjects = {&g->sceneObject()};
        b->HoverColor = {Kit::Lighter(color, 0.25f)};
        b->SelColorObjects = {&g->sceneObject()};
        b->SelColor = {Kit::TextColor()};
        *grip = b;
    }
    return arm;
}

void BuildClock(Plat::RectTransform& column, ControlTimeScreens& out)
{
    // The year list starts at 88 in BuildYearList and is three cells and two gaps high; the clock
    // follows two Margins below it. A change to the list's offset there must be repeated here.
    constexpr float Top = 88.0f + YearRows * YearCellH + (YearRows - 1) * Kit::Step + Kit::Margin * 2;
    Plat::RectTransform* face = Kit::Panel(column, "Clock", Kit::Lighter(Kit::PanelColor, 0.05f));
    Kit::Place(face, Kit::Anchor::TopLeft, {0.0f, Top}, {ClockSize, ClockSize});
    auto* clock = face->sceneObject().AddComponent<UIClock>();
    // The hour marks, the quarters longer.
    for (int h = 0; h < 12; ++h) {
        Plat::RectTransform* at = Kit::Rect(*face, "Mark_" + std::to_string(h));
        at->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
        // Each mark sits in a holder that fills the face, so turning the holder carries the mark
        // round the rim: 12 steps of 30 degrees close the circle.
        at->localRotation(-30.0f * h);
        // Marks 0, 3, 6 and 9 get 22 units, the others 12. All start 10 units inside the rim.
        const float len = h % 3 == 0 ? 22.0f : 12.0f;
        Plat::RectTransform* mark = Kit::Panel(*at, "Mark", Kit::TextColor(Kit::TextSecondary));
        mark->Set({0.5f, 1.0f}, {0.5f, 1.0f}, {-2.0f, -10.0f - len}, {2.0f, -10.0f});
        Kit::ImageOf(mark)->raycastTarget(false);
    }
    Plat::RectTransform* ampm = Kit::Rect(*face, "AmPm");
    Kit::Place(ampm, Kit::Anchor::Bottom, {0.0f, 56.0f}, {120.0f, 32.0f});
    clock->T_AmPm = Kit::Label(*ampm, "Text", "", Kit::Caption, Plat::TextAlignment::Center, Kit::TextSecondary);
    // Filled through the last argument of ClockHand while the hands are made, so they are handed
    // to the clock only after those calls.
    UI_Stats_Element* hourGrip = nullptr;
    UI_Stats_Element* minuteGrip = nullptr;
    clock->ArrowHour = &ClockHand(*face, "ArrowHour", 78.0f, 10.0f, Kit::TextColor(), &hourGrip)->sceneObject();
    clock->ArrowMinute = &ClockHand(*face, "ArrowMinute", 118.0f, 6.0f, Kit::Accent, &minuteGrip)->sceneObject();
    // No grip is asked for, so this hand has nothing to drag and lets the pointer through.
    clock->SegmentSecond = &ClockHand(*face, "SegmentSecond", 132.0f, 2.0f, Kit::Warning, nullptr)->sceneObject();
    clock->HandleHour = hourGrip;
    clock->HandleMinute = minuteGrip;
    // Added after the hands to cover the point where they meet; it ignores the pointer like the
    // bars do.
    Plat::RectTransform* hub = Kit::Panel(*face, "Hub", Kit::TextColor());
    Kit::Place(hub, Kit::Anchor::Center, {0.0f, 0.0f}, {14.0f, 14.0f});
    Kit::ImageOf(hub)->raycastTarget(false);
    out.clock = clock;

    // The hour and minute arrows beside the clock, and "Now" under them.
    constexpr float ArrowsW = TimeColumnW - ClockSize - Kit::Margin;
    Plat::RectTransform* arrows = Kit::Rect(column, "HourMinute");
    // Takes what the clock leaves of the column, less a Margin between them, and is two arrow rows
    // with a gap of two Steps high.
    Kit::Place(arrows, Kit::Anchor::TopRight, {0.0f, Top + 24.0f}, {ArrowsW, 2 * ButtonHeight + Kit::Step * 2});
    auto* hm = arrows->sceneObject().AddComponent<UIHourMinValueArrows>();
    // Makes one row of left arrow, value and right arrow; the value gets the width that remains
    // between the two square buttons.
    auto valueArrow = [&](const char* name, float y) {
        Plat::RectTransform* row = Kit::Rect(*arrows, name);
        Kit::Place(row, Kit::Anchor::Top, {0.0f, y}, {ArrowsW, ButtonHeight});
        auto* arrow = row->sceneObject().AddComponent<TechUI_ValueArrow>();
        arrow->ButtonLeft = Placed(Button<TechUI_ButtonHover>(*row, "ArrowLeft", "\u25C0", Kit::Caption), Kit::Anchor::Left,
                                   {0.0f, 0.0f}, {ButtonHeight, ButtonHeight});
        arrow->ButtonRight = Placed(Button<TechUI_ButtonHover>(*row, "ArrowRight", "\u25B6", Kit::Caption),
                                    Kit::Anchor::Right, {0.0f, 0.0f}, {ButtonHeight, ButtonHeight});
        Plat::RectTransform* value = Kit::Rect(*row, "Value");
        Kit::Place(value, Kit::Anchor::Center, {0.0f, 0.0f}, {ArrowsW - 2 * ButtonHeight, ButtonHeight});
        arrow->T_Value = Kit::Label(*value, "Text", "", Kit::Heading, Plat::TextAlignment::Center);
        return arrow;
    };
    hm->arrowHour = valueArrow("Hour", 0.0f);
    hm->arrowMinute = valueArrow("Minute", ButtonHeight + Kit::Step * 2);
    out.hourMinute = hm;
    Plat::TextComponent* nowLabel = nullptr;
    auto* now = Button<UIActualTimeButton>(column, "ButtonNow", "Now", Kit::Body, &nowLabel);
    Kit::Localize(nowLabel, "ui/timePlay/now", "");
    // The arrow block ends two Steps earlier than this offset, which leaves a gap of that size
    // above the button.
    Kit::Place(RectOf(now), Kit::Anchor::TopRight, {0.0f, Top + 24.0f + 2 * ButtonHeight + Kit::Step * 4},
               {ArrowsW, ButtonHeight});
    out.now = now;
}

ControlUI_ScreenDateTime* BuildDateTime(Plat::RectTransform& canvas, ControlTimeScreens& out)
{
    constexpr float CellW = 88.0f, CellH = 64.0f;
    Plat::RectTransform* root = Screen(canvas, "ScreenDateTime");
    auto* screen = root->sceneObject().AddComponent<ControlUI_ScreenDateTime>();
    screen->BackgroundClose = BackgroundClose(*root);
    constexpr float CalendarW = 7 * CellW + 6 * Kit::Step;
    Plat::RectTransform* panel = Kit::Panel(*root, "DatePanel");
    // Three Margins in the width: one at each side and one between the calendar and the time
    // column.
    Kit::Place(panel, Kit::Anchor::Center, {0.0f, 0.0f}, {CalendarW + TimeColumnW + 3 * Kit::Margin, DatePanelH});
    FitInParent(*panel);
    // The left column: the calendar under its month arrows.
    Plat::RectTransform* left = Kit::Rect(*panel, "CalendarColumn");
    Kit::Place(left, Kit::Anchor::TopLeft, {Kit::Margin, 0.0f}, {CalendarW, DatePanelH});
    // Placed on the panel, not in a column, so that it is centred over both; the columns leave
    // their top 88 units free for it.
    DateRow(*panel, {0.0f, Kit::Margin});

    // Month and year between the month arrows.
    Plat::RectTransform* ym = Kit::Rect(*left, "YearMonth");
    Kit::Place(ym, Kit::Anchor::Top, {0.0f, 88.0f}, {7 * CellW + 6 * Kit::Step, ButtonHeight});
    auto* arrow = ym->sceneObject().AddComponent<TechUI_ValueArrow>();
    arrow->ButtonLeft = Placed(Button<TechUI_ButtonHover>(*ym, "ArrowLeft", "\u25C0", Kit::Caption), Kit::Anchor::Left, {0.0f, 0.0f},
                               {ButtonHeight, ButtonHeight});
    arrow->ButtonRight = Placed(Button<TechUI_ButtonHover>(*ym, "ArrowRight", "\u25B6", Kit::Caption), Kit::Anchor::Right,
                                {0.0f, 0.0f}, {ButtonHeight, ButtonHeight});
    auto* months = ym->sceneObject().AddComponent<UIYearMonthValueArrows>();
    Plat::RectTransform* monthRect = Kit::Rect(*ym, "Month");
    // The month spans -196 to 44 around the centre and the year 56 to 176. With the month aligned
    // right and the year aligned left, the words meet across a 12-unit gap whatever the month's
    // length.
    Kit::Place(monthRect, Kit::Anchor::Center, {-76.0f, 0.0f}, {240.0f, ButtonHeight});
    months->T_Month = Kit::Label(*monthRect, "Text", "", Kit::Heading, Plat::TextAlignment::Right);
    Plat::RectTransform* yearRect = Kit::Rect(*ym, "Year");
    Kit::Place(yearRect, Kit::Anchor::Center, {116.0f, 0.0f}, {120.0f, ButtonHeight});
    months->T_Year = Kit::Label(*yearRect, "Text", "", Kit::Heading, Plat::TextAlignment::Left);

    // The calendar: the weekday names, then six weeks from Monday.
    Plat::RectTransform* grid = Kit::Rect(*left, "Calendar");
    // Seven rows: one of weekday names and six weeks. Six are needed because a 31-day month that
    // starts on a Sunday takes 6 + 31 = 37 cells, more than five weeks hold.
    Kit::Place(grid, Kit::Anchor::Top, {0.0f, 160.0f}, {7 * CellW + 6 * Kit::Step, 7 * CellH + 6 * Kit::Step});
    auto* calendar = grid->sceneObject().AddComponent<UICalendar>();
    for (int r = 0; r < 7; ++r) {
        Plat::RectTransform* row = Kit::Rect(*grid, "Row_" + std::to_string(r));
        Kit::Place(row, Kit::Anchor::Top, {0.0f, r * (CellH + Kit::Step)}, {7 * CellW + 6 * Kit::Step, CellH});
        // The weekday row is included, so week w of the grid is rows[w + 1], while cellsDays below
        // counts from the first day cell.
        calendar->rows.emplace_back(&row->sceneObject());
        for (int c = 0; c < 7; ++c) {
            const Plat::Vector2 at{c * (CellW + Kit::Step), 0.0f};
            // The first row gets plain name cells that are not pressable, and goes to
            // cellsDayNames.
            if (r == 0) {
                Plat::RectTransform* cell = Kit::Rect(*row, "Cell_DayName_" + std::to_string(c));
                Kit::Place(cell, Kit::Anchor::Left, at, {CellW, CellH});
                auto* name = cell->sceneObject().AddComponent<UICalendarCellDayName>();
                name->T_DayName = Kit::Label(*cell, "Text", "", Kit::Caption, Plat::TextAlignment::Center, Kit::TextSecondary);
                name->SetDay(c);
                calendar->cellsDayNames.emplace_back(name);
                continue;
            }
            // Day cells are numbered 0 to 41 across the weeks: row 1, column 0 is 0 and row 6,
            // column 6 is 41. They are added to cellsDays in that order.
            Plat::RectTransform* cell = Kit::Panel(*row, "Cell_Day_" + std::to_string((r - 1) * 7 + c), Kit::Lighter(Kit::PanelColor, 0.08f));
            Kit::Place(cell, Kit::Anchor::Left, at, {CellW, CellH});
            auto* day = cell->sceneObject().AddComponent<UICalendarCell>();
            day->T_Day = Kit::Label(*cell, "Text", "", Kit::Body, Plat::TextAlignment::Center);
            // Normal and faded days colour the same object in the same way; what sets them apart
            // is the text colour from CalendarDayFade.
            day->NormalHoverColorObjects = day->NormalSelColorObjects = {&cell->sceneObject()};
            day->FadeHoverColorObjects = day->FadeSelColorObjects = {&cell->sceneObject()};
            day->NormalHoverColor = {Kit::ButtonOver()};
            day->NormalSelColor = {Kit::Accent};
            day->FadeHoverColor = {Kit::ButtonOver()};
            day->FadeSelColor = {Kit::Accent};
            cell->sceneObject().AddComponent<CalendarDayFade>()->cell = day;
            calendar->cellsDays.emplace_back(day);
        }
    }
    // Ties the grid and the month arrows together, so it needs both to be built already.
    auto* control = grid->sceneObject().AddComponent<UICalendarControl>();
    control->calendar = calendar;
    control->yearMonthArrows = months;

    // The right column: the years around the shown one, the clock with its
    // hour and minute arrows, and the real-time button.
    Plat::RectTransform* right = Kit::Rect(*panel, "TimeColumn");
    Kit::Place(right, Kit::Anchor::TopRight, {Kit::Margin, 0.0f}, {TimeColumnW, DatePanelH});
    BuildYearList(*right, out);
    BuildClock(*right, out);

    // The time-zone button and the close button.
    Plat::TextComponent* gmtLabel = nullptr;
    // Made with an empty label, which the button fills itself with the offset text once it has a
    // clock.
    auto* gmt = Placed(Button<ControlUI_GMTButton>(*panel, "ButtonGMT", "", Kit::Body, &gmtLabel), Kit::Anchor::BottomLeft,
                       {Kit::Margin, Kit::Margin}, {320.0f, ButtonHeight});
    gmt->topic = gmtLabel;
    screen->ButtonGMT = gmt;
    screen->ButtonClose = Placed(Button<TechUI_ButtonHover>(*panel, "ButtonClose", "\u2715"), Kit::Anchor::BottomRight,
                                 {Kit::Margin, Kit::Margin}, {ButtonHeight, ButtonHeight});
    out.calendar = calendar;
    out.dateTime = screen;
    return screen;
}

ControlUI_ScreenGMT* BuildGMT(Plat::RectTransform& canvas, ControlTimeScreens& out)
{
    constexpr float CellW = 112.0f, CellH = ButtonHeight;
    // Six cells and five gaps, the longest row of the table; the row for offset 0 has a single
    // cell at the left.
    constexpr float Width = 6 * CellW + 5 * Kit::Step;
    Plat::RectTransform* root = Screen(canvas, "ScreenGMT");
    auto* screen = root->sceneObject().AddComponent<ControlUI_ScreenGMT>();
    screen->BackgroundClose = BackgroundClose(*root);
    Plat::RectTransform* panel = Kit::Panel(*root, "GMTPanel");
    // Six lines: the automatic and manual buttons, then the five rows of offsets.
    Kit::Place(panel, Kit::Anchor::Center, {0.0f, 0.0f}, {Width + 2 * Kit::Margin, 6 * (CellH + Kit::Step * 2) + Kit::Margin * 2});
    auto* table = panel->sceneObject().AddComponent<ControlUI_GMTTable>();
    // Each of the two takes half the width less a Step, which leaves two Steps between them.
    table->buttonAuto = Placed(TermButton<TechUI_ButtonHover>(*panel, "ButtonAuto", "ui/gmt/auto", "", "Auto"), Kit::Anchor::TopLeft,
                               {Kit::Margin, Kit::Margin}, {Width / 2 - Kit::Step, CellH});
    table->buttonManual = Placed(TermButton<TechUI_ButtonHover>(*panel, "ButtonManual", "ui/gmt/manual", "", "Manual"), Kit::Anchor::TopRight,
                                 {Kit::Margin, Kit::Margin}, {Width / 2 - Kit::Step, CellH});
    Plat::RectTransform* cells = Kit::Rect(*panel, "Cells");
    Kit::Place(cells, Kit::Anchor::Top, {0.0f, Kit::Margin + CellH + Kit::Step * 2}, {Width, 5 * (CellH + Kit::Step * 2)});
    table->cellsParent = &cells->sceneObject();
    table->protoformRow = [](Plat::SceneObject& parent) {
        // Counted before the new row is added, so the first row gets 0 and lies at the top.
        // Reading it after Kit::Rect would push every row down by one.
        const float index = static_cast<float>(parent.childCount());
        Plat::RectTransform* row = Kit::Rect(parent, "Row");
        Kit::Place(row, Kit::Anchor::Top, {0.0f, index * (CellH + Kit::Step * 2)}, {Width, CellH});
        return &row->sceneObject();
    };
    table->protoformCell = [](Plat::SceneObject& row) {
        // The same rule as for rows: the third cell of a row sees two children and is placed two
        // cells and two gaps from the left.
        const int index = static_cast<int>(row.childCount());
        Plat::RectTransform* rowRect = row.GetComponent<Plat::RectTransform>();
        Plat::TextComponent* label = nullptr;
        auto* cell = Button<ControlUI_GMTTableCell>(*rowRect, "Cell", "", Kit::Body, &label);
        Kit::Place(RectOf(cell), Kit::Anchor::Left, {index * (CellW + Kit::Step), 0.0f}, {CellW, CellH});
        cell->topic = label;
        return cell;
    };
    // Calls both templates, so they and cellsParent must be set by now.
    table->CreateTable();
    // The offsets are read from the cells, so this has to follow CreateTable. Offsets are fixed,
    // so the labels are written once.
    for (const Plat::Ref<ControlUI_GMTTableCell>& c : table->cells)
        if (c && c->topic) c->topic->text(DateTimeTexts::GMTText(c->value, false));
    // The templates serve this one build; dropping them releases the stored functions.
    table->protoformRow = nullptr;
    table->protoformCell = nullptr;
    out.gmtTable = table;
    return screen;
}

ControlUI_ScreenCometDates* BuildCometDates(Plat::RectTransform& canvas, ControlTimeScreens& out)
{
    Plat::RectTransform* root = Screen(canvas, "ScreenCometDates");
    Plat::RectTransform* panel = Kit::Panel(*root, "CometDatesPanel");
    // Anchored to the right edge over the full height, 560 wide with a Margin around it. This
    // screen makes no background layer, so the rest of the view is not covered.
    panel->Set({1.0f, 0.0f}, {1.0f, 1.0f}, {-560.0f - Kit::Margin, Kit::Margin}, {-Kit::Margin, -Kit::Margin});
    auto* screen = root->sceneObject().AddComponent<ControlUI_ScreenCometDates>();
    Plat::RectTransform* title = Kit::Rect(*panel, "Title");
    Kit::Place(title, Kit::Anchor::TopLeft, {Kit::Margin, Kit::Margin}, {420.0f, ButtonHeight});
    screen->T_BodyTopic = Kit::Label(*title, "Text", "", Kit::Title);
    screen->ButtonClose = Placed(Button<TechUI_ButtonHover>(*panel, "ButtonClose", "\u2715"), Kit::Anchor::TopRight,
                                 {Kit::Margin, Kit::Margin}, {ButtonHeight, ButtonHeight});
    Plat::RectTransform* list = Kit::Rect(*panel, "Dates");
    // Fills the panel below the title line, whose height and two Margins are taken off at the top.
    list->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {Kit::Margin, Kit::Margin}, {-Kit::Margin, -(Kit::Margin * 2 + ButtonHeight)});
    auto* layout = list->sceneObject().AddComponent<Plat::VerticalLayoutGroup>();
    layout->spacing(Kit::Step);
    // Heights stay with the buttons, which set 80 themselves; otherwise the layout would stretch
    // or shrink them to the list.
    layout->childControlHeight(false);
    layout->childForceExpandHeight(false);
    screen->buttonsParent = &list->sceneObject();
    // Kept on the screen, unlike the offset table's templates, because no button is made here; the
    // screen calls it with the list as parent when it needs one.
    screen->buttonProtoform = [](Plat::SceneObject& parent) {
        Plat::RectTransform* p = parent.GetComponent<Plat::RectTransform>();
        auto* b = Pressable<ControlUI_ScreenCometDatesButton>(*p, "ButtonEmpty");
        Plat::RectTransform* r = RectOf(b);
        // The x size is left at 0 and the height is 80; the topic takes the upper half and the
        // date the lower half.
        r->sizeDelta({0.0f, 80.0f});
        Plat::RectTransform* top = Kit::Rect(*r, "Topic");
        top->Set({0.0f, 0.5f}, {1.0f, 1.0f}, {Kit::Margin, 0.0f}, {-Kit::Margin, 0.0f});
        b->T_Topic = Kit::Label(*top, "Text", "", Kit::Body);
        Plat::RectTransform* date = Kit::Rect(*r, "Date");
        date->Set({0.0f, 0.0f}, {1.0f, 0.5f}, {Kit::Margin, 0.0f}, {-Kit::Margin, 0.0f});
        b->T_Date = Kit::Label(*date, "Text", "", Kit::Caption, Plat::TextAlignment::Left, Kit::TextSecondary);
        return b;
    };
    out.cometDates = screen;
    return screen;
}

}  // namespace

ControlTimeScreens AddControlTimeScreens(Plat::Scene& scene, ControlUI& ui)
{
    ControlTimeScreens out;
    // An existing event system is reused, so the pointer is not handled by two of them.
    if (!scene.FindObjectOfType<Plat::EventSystem>(true)) scene.CreateObject("EventSystem")->AddComponent<Plat::EventSystem>();
    Plat::SceneObject* canvasObject = scene.CreateObject("ControlTimeCanvas");
    auto* canvas = canvasObject->AddComponent<Plat::Canvas>();
    canvas->sortingOrder(TimeCanvasOrder);
    canvasObject->AddComponent<Plat::CanvasScaler>();
    canvasObject->AddComponent<CanvasScalerAdvanced>();
    Plat::RectTransform* root = canvasObject->GetComponent<Plat::RectTransform>();
    // The canvas may have brought its own rectangle; one is added only when it has not, since
    // every builder needs it as a parent.
    if (!root) root = canvasObject->AddComponent<Plat::RectTransform>();

    if (!ui.CoreBottomPanel) BuildBottomPanel(*root, ui);
    // Copied into all four screens, so closing any of them returns to the previous screen and
    // view. It holds a Ref and tests it at the press, because it outlives this function.
    auto back = [machine = Plat::Ref<ControlUI>(&ui)] {
        if (ControlUI* u = machine.get()) u->LoadLastScreenAndView();
    };
    // Captures ui by reference, which is fine because it is called only within this function and
    // stored nowhere.
    auto panel = [&ui](ControlUI::Panel p, Plat::Component* screen) {
        ui.panels[static_cast<std::size_t>(p)] = &screen->sceneObject();
    };
    ControlUI_ScreenTimePlay* timePlay = BuildTimePlay(*root, out);
    // The speed caption is a label over the scene: it draws under every
    // panel and gives way to one that covers it (the main menu, the options).
    Plat::SceneObject* captionObject = scene.CreateObject("ControlCaptionCanvas");
    captionObject->AddComponent<Plat::Canvas>()->sortingOrder(CaptionCanvasOrder);
    captionObject->AddComponent<Plat::CanvasScaler>();
    captionObject->AddComponent<CanvasScalerAdvanced>();
    Plat::RectTransform* captionRoot = captionObject->GetComponent<Plat::RectTransform>();
    if (!captionRoot) captionRoot = captionObject->AddComponent<Plat::RectTransform>();
    timePlay->PlaySpeedTopics = BuildPlaySpeedCaption(*captionRoot, out);
    // Goes on the caption's own object, so it is the caption that gives way and not the whole
    // canvas.
    timePlay->PlaySpeedTopics->sceneObject().AddComponent<KeepUnderPanels>();
    timePlay->onButtonClose = back;
    panel(ControlUI::Panel::TimePlay, timePlay);
    ControlUI_ScreenDateTime* dateTime = BuildDateTime(*root, out);
    dateTime->onButtonClose = back;
    dateTime->OnButtonGMT = [machine = Plat::Ref<ControlUI>(&ui)] {
        if (ControlUI* u = machine.get()) u->SetScreenGMT();
    };
    panel(ControlUI::Panel::DateTime, dateTime);
    ControlUI_ScreenGMT* gmt = BuildGMT(*root, out);
    gmt->onButtonClose = back;
    panel(ControlUI::Panel::GMT, gmt);
    ControlUI_ScreenCometDates* comets = BuildCometDates(*root, out);
    comets->onButtonClose = back;
    panel(ControlUI::Panel::CometDates, comets);

    // The night sky sets the speed slider's range while it is current (a
    // view enabled before this point is told now).
    LinkPlaySpeedRange(*out.speedSlider);
    // The cast gives null for an empty slot or another type of view, and an inactive night sky is
    // skipped, as it sets the range itself when it is enabled.
    if (auto* sky = dynamic_cast<ViewNightsky*>(ui.views.nightsky.get()); sky && sky->isActiveAndEnabled())
        sky->UpdateMaxPlaySpeed();
    // The options screen's location page (the options are built first).
    out.place = AddControlPlacePage(scene, ui);
    return out;
}

}  // namespace CaelixControl
