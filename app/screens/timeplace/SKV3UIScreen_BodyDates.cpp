/*
 * Fills a panel with one button per offered date of a body and, on a tap, moves the engine clock
 * there and passes the body on. Build makes the widgets, Init connects the taps, and SetBody
 * refills the list when the body, or whether it has data now, has changed. A tap travels from the
 * button's onClick through Button::buttonAction and the list's ButtonAction to the screen's
 * ButtonAction. Texts that follow the language are written in UpdateLanguage, which LateUpdate
 * calls again after a language switch.
 */
#include "app/screens/timeplace/SKV3UIScreen_BodyDates.h"

#include "app/screens/timeplace/PickerKit.h"
#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3UIControl.h"
#include "engine/Body.h"
#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "engine/base/Date.h"
#include "orbits/Calc.h"
#include "orbits/CalcEphemeris.h"
#include "orbits/CometDatesTable.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/format/Format.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "platform/time/Clock.h"
#include "ui/UIDateTimeTexts.h"
#include "ui/base/UIKit.h"
#include "ui/base/TermText.h"

#include <cmath>

namespace Caelix::SKV3::UI::Screens {

namespace Kit = Caelix::UI::Kit;
using Components::BodyDates::Button;
using Components::BodyDates::ButtonsList;

namespace {

constexpr float PanelWidth = 760.0f;
constexpr float PanelHeight = 640.0f;
constexpr float ButtonHeight = 72.0f;

Plat::RectTransform* RectOf(Plat::Component* c) { return c ? c->GetComponent<Plat::RectTransform>() : nullptr; }

// Asks about the real present moment, not the date the engine displays. A body without a Calc
// counts as not available.
bool AllowedNow(Body& body)
{
    Calc* calc = body.calc();
    return calc && calc->IsJDAllowed(Date::JDNow());
}

// The scene-object name of a comet event's button.
const char* EventName(CometDatesTable::Date::Type type)
{
    using T = CometDatesTable::Date::Type;
    // There is no default case, so a compiler can warn when a new event type has no name here.
    // None leaves the switch and gets the fallback name below.
    switch (type) {
    case T::Discovery: return "Button_Discovery";
    case T::Perihelion: return "Button_Perihelion";
    case T::PerihelionLast: return "Button_PerihelionLast";
    case T::PerihelionNext: return "Button_PerihelionNext";
    case T::ClosestToEarth: return "Button_ClosestToEarth";
    case T::EncounterWithMars: return "Button_EncounterWithMars";
    case T::MeteorShower: return "Button_MeteorShower";
    case T::None: break;
    }
    return "Button_None";
}

}  // namespace

namespace Components::BodyDates {

void Button::Awake()
{
    UIButton::Awake();
    // buttonAction is looked up at the click, not here, because the list assigns it only after the
    // button has been made.
    onClick.Add([this] {
        if (buttonAction) buttonAction(*this);
    });
}

// Keeps the UTC value for the clock but shows the local one, so the two can fall on different
// days: 22 June 23:30 UTC reads 23 June in a zone two hours ahead.
void Button::SetDate(Plat::DateTime utc, bool isNow)
{
    date = utc;
    dateIsNow = isNow;
    // The month names are shared static texts, so they are brought up to date before one is read.
    // Months count from 1 and the names from 0: June, month 6, is at index 5.
    Caelix::UI::UIDateTimeTexts::UpdateLanguage();
    const Plat::DateTime local = utc.ToLocalTime();
    if (Plat::TextComponent* t = fieldDate.get())
        t->text(Plat::Format::Int(local.Day()) + " " + Caelix::UI::UIDateTimeTexts::monthNames[local.Month() - 1] +
                " " + Plat::Format::Int(local.Year()));
}

// Tries buttonMaker first and falls back to the base class when there is no maker, no parent
// rectangle or no result. Either way the button is wired to this list, whose own buttonAction is
// read at the tap and may therefore be set later, as Init does.
Button* ButtonsList::InstantiateOrCreate()
{
    Plat::RectTransform* parent = itemsParent().sceneObject().GetComponent<Plat::RectTransform>();
    Button* b = buttonMaker && parent ? buttonMaker(*parent) : nullptr;
    if (!b) b = ItemsListInstancer<Button>::InstantiateOrCreate();
    if (b) b->buttonAction = [this](Button& button) { ButtonAction(button); };
    return b;
}

}  // namespace Components::BodyDates

void SKV3UIScreen_BodyDates::Build()
{
    Plat::RectTransform* root = GetComponent<Plat::RectTransform>();
    if (!root) return;
    Kit::Place(root, Kit::Anchor::Fill, {0, 0}, {0, 0});
    const Plat::Localization& loc = Plat::Localization::Instance();

    Plat::RectTransform* panel = Kit::Panel(*root, "BodyDatesPanel");
    Kit::Place(panel, Kit::Anchor::Center, {0, 0}, {PanelWidth, PanelHeight});
    Plat::TextComponent* name = Kit::Label(*panel, "FieldName", "", Kit::Title);
    Kit::Place(RectOf(name), Kit::Anchor::TopLeft, {Kit::Margin, Kit::Margin}, {PanelWidth - 2 * Kit::Margin, 44});
    fieldName = name;
    Plat::TextComponent* type =
        Kit::Label(*panel, "FieldType", "", Kit::Caption, Plat::TextAlignment::Left, Kit::TextSecondary);
    Kit::Place(RectOf(type), Kit::Anchor::TopLeft, {Kit::Margin, Kit::Margin + 44}, {PanelWidth - 2 * Kit::Margin, 28});
    fieldType = type;
    Plat::TextComponent* note =
        Kit::Label(*panel, "HolderNotAvailableInDate", loc.GetTranslation("ui/bodyDates/notAvailable"), Kit::Body);
    Kit::Localize(note, "ui/bodyDates/notAvailable");
    note->color(Kit::Warning);
    Kit::Place(RectOf(note), Kit::Anchor::TopLeft, {Kit::Margin, Kit::Margin + 88}, {PanelWidth - 2 * Kit::Margin, 32});
    holderNotAvailableInDate = &note->sceneObject();

    Plat::RectTransform* listRect = Kit::Rect(*panel, "ButtonsList");
    // Measured from the top margin, the name takes 0 to 44, the type 44 to 72, the note 88 to 120,
    // and the list starts at 136. The note's strip stays reserved while it is hidden, so the list
    // does not move.
    const float listTop = Kit::Margin + 136;
    // The height leaves room at the bottom for the cancel button, one margin below it and one
    // between it and the list.
    Kit::Place(listRect, Kit::Anchor::TopLeft, {Kit::Margin, listTop},
               {PanelWidth - 2 * Kit::Margin, PanelHeight - listTop - 2 * Kit::Margin - Kit::Touch});
    auto* layout = listRect->sceneObject().AddComponent<Plat::VerticalLayoutGroup>();
    layout->spacing(Kit::Step);
    // The group does not set heights, so each button keeps the ButtonHeight that buttonMaker
    // writes into its sizeDelta.
    layout->childControlHeight(false);
    layout->childForceExpandHeight(false);
    auto* list = listRect->sceneObject().AddComponent<ButtonsList>();
    list->poolType = ButtonsList::PoolType::Local;
    list->buttonMaker = [](Plat::RectTransform& parent) {
        Plat::RectTransform* rt = Kit::Panel(parent, "Button");
        rt->sizeDelta({0.0f, ButtonHeight});
        auto* b = rt->sceneObject().AddComponent<Button>();
        PickerKit::ButtonLook(b);
        b->fieldType = Kit::Label(*rt, "FieldType", "", Kit::Body, Plat::TextAlignment::Left, Kit::TextSecondary);
        Kit::Place(RectOf(b->fieldType.get()), Kit::Anchor::Left, {Kit::Margin, 0}, {320, 40});
        b->fieldDate = Kit::Label(*rt, "FieldDate", "", Kit::Heading, Plat::TextAlignment::Right);
        Kit::Place(RectOf(b->fieldDate.get()), Kit::Anchor::Right, {Kit::Margin, 0}, {320, 40});
        return b;
    };
    buttonsList = list;

    Caelix::UI::UIButton* cancel = Kit::Localize(
        Kit::Button(*panel, "ButtonCancel", loc.GetTranslation("ui/bodyDates/cancel")), "ui/bodyDates/cancel");
    Kit::Place(RectOf(cancel), Kit::Anchor::BottomRight, {Kit::Margin, Kit::Margin}, {200, Kit::Touch});
    buttonCancel = cancel;
}

void SKV3UIScreen_BodyDates::Init(SKV3UIControl* manager)
{
    SKV3UIScreen::Init(manager);
    // The base Init runs on each call, but the listeners are added once. A second onClick.Add
    // would make one tap on cancel call ActionClose twice.
    if (bound_) return;
    bound_ = true;
    if (ButtonsList* l = buttonsList.get()) l->buttonAction = [this](Button& b) { ButtonAction(b); };
    if (Caelix::UI::UIButton* b = buttonCancel.get()) b->onClick.Add([this] { ActionClose(); });
}

// For a comet the table of dates alone decides, whatever the flag says. A spacecraft with an
// ephemeris passes at once; one without it is treated like the remaining bodies, which count only
// when the flag is set and they have data now.
bool SKV3UIScreen_BodyDates::BodyHasDates(Body* body, bool allowCurrentPositionOnly)
{
    if (!body) return false;
    Calc* calc = body->calc();
    if (body->type == Body::BodyType::Spacecraft && calc && calc->ephemeris()) return true;
    if (body->type == Body::BodyType::Comet) {
        const auto* dates = CometDatesTable::GetCometDates(body->id);
        return dates && !dates->empty();
    }
    return allowCurrentPositionOnly && AllowedNow(*body);
}

void SKV3UIScreen_BodyDates::SetBody(Body* b, bool showNotAvailableNote)
{
    // Set before the early returns, because the same body may be offered again with a different
    // note.
    if (Plat::SceneObject* note = holderNotAvailableInDate.get()) note->SetActive(showNotAvailableNote);
    if (!b) return;
    const bool nowAllowed = AllowedNow(*b);
    // The buttons depend on the body and on whether it has data now; with both unchanged the list
    // is kept.
    if (body.get() == b && nowAllowed == bodyHasCurrentPositionAllowed) return;
    body = b;
    bodyHasCurrentPositionAllowed = nowAllowed;
    ButtonsList* list = buttonsList.get();
    if (!list) return;
    list->ClearItems();
    // The path is copied into the button, since a string_view does not own its text and
    // UpdateLanguage reads the path again later.
    const auto add = [&](const char* objectName, std::string_view typePath, Plat::DateTime date, bool isNow) {
        Button* button = list->AddItem();
        if (!button) return;
        button->sceneObject().name = objectName;
        button->localizedTypePath = std::string(typePath);
        button->SetDate(date, isNow);
    };
    if (nowAllowed) add("Button_CurrentPosition", "ui/bodyMenu/currentPosition", Plat::Clock::UtcNow(), true);
    if (b->type == Body::BodyType::Comet) {
        if (const auto* dates = CometDatesTable::GetCometDates(b->id)) {
            for (const CometDatesTable::Date& d : *dates)
                add(EventName(d.type), d.GetLocalizedTypePath(), d.GetDate(), false);
        }
    } else if (b->type == Body::BodyType::Spacecraft) {
        Calc* calc = b->calc();
        // A launch date that is NaN or infinite cannot be turned into a calendar date, so it gets
        // no button.
        if (CalcEphemeris* e = calc ? calc->ephemeris() : nullptr; e && std::isfinite(e->launchDateJD))
            add("Button_LaunchDate", "ui/bodyMenu/launchDate", Date::CalcDateFromJDDate(e->launchDateJD), false);
    }
    // Must follow the adding: the new buttons hold only their text path so far, and this call
    // writes their type labels.
    UpdateLanguage();
}

void SKV3UIScreen_BodyDates::UpdateLanguage()
{
    const Plat::Localization& loc = Plat::Localization::Instance();
    // Remembering the language is what stops LateUpdate from repeating this work every frame.
    localizedLang = loc.CurrentLanguageCode();
    Body* b = body.get();
    if (Plat::TextComponent* t = fieldName.get()) t->text(b ? b->GetLocalizedName() : std::string());
    if (Plat::TextComponent* t = fieldType.get()) t->text(b ? b->GetLocalizedTypeName() : std::string());
    if (ButtonsList* list = buttonsList.get()) {
        for (auto& r : list->items) {
            Button* button = r.get();
            if (button && button->fieldType) button->fieldType->text(loc.GetTranslation(button->localizedTypePath));
        }
    }
}

void SKV3UIScreen_BodyDates::ButtonAction(Button& button)
{
    ActionClose();
    SKV3UIControl* m = ui.get();
    SKV3Engine* engine = m ? m->engine.get() : nullptr;
    View* view = engine ? engine->view.get() : nullptr;
    // The old selection is cleared before the body is handed over below; the other way round, the
    // new selection would be lost.
    if (view && view->pointerEvents) view->pointerEvents->Deselect();
    if (Date* d = engine ? engine->date.get() : nullptr) {
        // The stored date of the current position dates from the filling of the list, so the clock
        // is put on real time instead of being set to that moment.
        if (button.dateIsNow) {
            d->KeepActual();
        } else {
            d->Pause();
            d->SetDate(button.date);
        }
    }
    Body* b = body.get();
    if (!b) return;
    // Reached even without an engine or a view, as the callback needs only the body. It runs after
    // the clock has been changed.
    if (onBodyChosen) {
        onBodyChosen(*b);
    } else if (view && view->pointerEvents) {
        // Without the engine's search action: the body becomes the selection.
        view->pointerEvents->elementSel.SetElement(b);
    }
}

bool SKV3UIScreen_BodyDates::OpenFor(Body* b, bool allowCurrentPositionOnly, bool showNotAvailableNote)
{
    // Checked before anything is touched, so a refusal leaves the screen's previous body and
    // buttons as they were.
    if (!BodyHasDates(b, allowCurrentPositionOnly)) return false;
    SetBody(b, showNotAvailableNote);
    if (SKV3UIControl* m = ui.get()) m->SetScreen(this);
    return true;
}

void SKV3UIScreen_BodyDates::LateUpdate()
{
    SKV3UIScreen::LateUpdate();
    // Without a body there is nothing to translate; SetBody writes the texts when one arrives.
    if (Plat::Localization::Instance().CurrentLanguageCode() != localizedLang && body) UpdateLanguage();
}

}  // namespace Caelix::SKV3::UI::Screens
