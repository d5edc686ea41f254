#pragma once
// Caelix::SKV3::UI::Screens::SKV3UIScreen_BodyDates: the dates at which a body
// that exists only at some dates (a comet around its passages, a spacecraft
// after its launch) can be shown: its name and type, optionally the note
// that it is not available at the displayed date, and a button a date: the
// current position (when it has data now), the comet's event dates in the
// table's order, or the launch date. A tap goes back, clears the
// selection, sets the clock (real time for the current position, else
// paused at the date) and hands the body to `onBodyChosen` (the engine's
// search action; without one the body is selected in the view).
//
// Entry point for the engine: OpenFor(body, allowCurrentPositionOnly,
// showNote) asks BodyHasDates, fills the screen and opens it; false when the
// body has nothing to offer. Main thread only.

#include "app/shell/SKV3ScreenHooks.h"
#include "app/shell/SKV3UIScreen.h"
#include "platform/core/Ref.h"
#include "platform/time/DateTime.h"
#include "ui/base/ItemsListInstancer.h"
#include "ui/base/UIButton.h"

#include <functional>
#include <string>

namespace Plat {
class TextComponent;
}

namespace Caelix {
class Body;
}

namespace Caelix::SKV3::UI::Screens {

namespace Components::BodyDates {

class Button : public Caelix::UI::UIButton {
public:
    Plat::Ref<Plat::TextComponent> fieldType;
    Plat::Ref<Plat::TextComponent> fieldDate;
    std::string localizedTypePath;
    Plat::DateTime date;
    bool dateIsNow = false;
    std::function<void(Button&)> buttonAction;

    // Stores the date and writes it as the local date: "22 June 2018".
    void SetDate(Plat::DateTime utc, bool isNow);

protected:
    void Awake() override;
};

class ButtonsList : public Caelix::UI::ItemsListInstancer<Button> {
public:
    // Makes a button's look (none: a plain button).
    std::function<Button*(Plat::RectTransform& parent)> buttonMaker;
    std::function<void(Button&)> buttonAction;

    Button* InstantiateOrCreate() override;
    void ButtonAction(Button& button)
    {
        if (buttonAction) buttonAction(button);
    }
};

}  // namespace Components::BodyDates

class SKV3UIScreen_BodyDates : public SKV3UIScreen, public BodyDatesOffer {
public:
    Plat::Ref<Plat::TextComponent> fieldName;
    Plat::Ref<Plat::TextComponent> fieldType;
    Plat::Ref<Components::BodyDates::ButtonsList> buttonsList;
    Plat::Ref<Plat::SceneObject> holderNotAvailableInDate;
    Plat::Ref<Caelix::UI::UIButton> buttonCancel;
    Plat::Ref<Body> body;
    bool bodyHasCurrentPositionAllowed = false;
    std::string localizedLang;
    // The engine's search action for the chosen body (see above) is the
    // offer's onBodyChosen.

    std::string GetScreenID() const override { return "BodyDates"; }
    void Init(SKV3UIControl* manager) override;

    static bool BodyHasDates(Body* body, bool allowCurrentPositionOnly);
    void SetBody(Body* body, bool showNotAvailableNote);
    void UpdateLanguage();
    void ButtonAction(Components::BodyDates::Button& button);
    bool OpenFor(Body* body, bool allowCurrentPositionOnly, bool showNotAvailableNote);
    // The engine's offer: after a refused date only the current position
    // counts and the note shows; from a card's action every date counts.
    bool OfferHasDates(Body* b, bool refused) override { return BodyHasDates(b, refused); }
    void OfferBody(Body* b, bool refused) override { SetBody(b, refused); }

protected:
    void Build() override;
    void LateUpdate() override;

private:
    bool bound_ = false;
};

}  // namespace Caelix::SKV3::UI::Screens
