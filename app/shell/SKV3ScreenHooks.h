#pragma once
// What the application engine asks of screens that other libraries build,
// without depending on them: the screen manager holds every screen by the
// common screen base, and the engine finds these roles on the screens with
// dynamic_cast. The body-dates screen derives from BodyDatesOffer, the
// scene-view screen from ExploreMenuOwner, the settings screen from
// OptionsPages; a screen that does not is skipped
// (the action then does what it can without it). Main thread only.

#include "engine/Element.h"

#include <functional>

namespace Caelix {
class Body;
}

namespace Caelix::SKV3::UI::Screens {

// The body-dates screen's part in the engine's actions.
class BodyDatesOffer {
public:
    virtual ~BodyDatesOffer() = default;
    // Whether the screen has dates for `body` (`refused`: offered because
    // the clock's date was refused, so the current position alone counts).
    virtual bool OfferHasDates(Body* body, bool refused) = 0;
    // Fills the screen with `body`'s dates (`refused` as above: the screen
    // then also says the body has no data at the date).
    virtual void OfferBody(Body* body, bool refused) = 0;
    // Takes the body whose date the user chose (the engine searches it).
    std::function<void(Body&)> onBodyChosen;
};

// The settings screen's pages: a restart from the system settings opens
// that page again.
class OptionsPages {
public:
    virtual ~OptionsPages() = default;
    virtual void ShowSystemSettings() = 0;
};

// The scene-view screen's explore menu.
class ExploreMenuOwner {
public:
    virtual ~ExploreMenuOwner() = default;
    // Opens the explore menu on `target`.
    virtual void OpenExploreMenu(const Element::Target& target) = 0;
    // Whether the explore menu is open (or opening) at its opened position,
    // as the screen analytics name it.
    virtual bool ExploreMenuOpened() const { return false; }
    // The back key over the screen: an encyclopedia page goes back to the
    // menu, an open menu closes. Whether it took the key (false: nothing
    // of the menu was open, the screen manager goes on with its history).
    virtual bool ExploreMenuBack() { return false; }
};

}  // namespace Caelix::SKV3::UI::Screens
