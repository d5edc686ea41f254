#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace CaelixControl {

class ViewConstruct;

// The screens of the Control front end; the values are the stored numbers.
enum class UIScreen : int {
    None = 0,
    Heliocentric = 1,
    Nightsky = 2,
    TimePlay = 3,
    DateTime = 4,
    GMT = 5,
    Search = 6,
    OptionsView = 7,
    OptionsLocation = 8,
    OptionsSystem = 9,
    OptionsLanguage = 10,
    OptionsResolution = 11,
    OptionsGMT = 12,
    CometDates = 13,
    PlanetMenu = 14,
    PlanetMenuStructure = 15,
    PlanetMenuEncyclopedia = 16,
    PlanetSystem = 17,
    StarsNear = 18,
    Popup = 19,
    MainMenu = 20,
    ViewSelectBase = 21,
    ViewSelectPlanetExplore = 22,
    ViewSelectPlanetSystem = 23,
    Audio = 24,
    DesktopVersionUpdate = 26,
};

// The option tabs (7 to 9), which replace each other instead of stacking.
inline bool IsOptionTab(UIScreen s) { return s >= UIScreen::OptionsView && s <= UIScreen::OptionsSystem; }
// Every option screen (7 to 12).
inline bool IsOptionScreen(UIScreen s) { return s >= UIScreen::OptionsView && s <= UIScreen::OptionsGMT; }
// The planet-menu screens (14 to 16).
inline bool IsPlanetMenuScreen(UIScreen s) { return s >= UIScreen::PlanetMenu && s <= UIScreen::PlanetMenuEncyclopedia; }
// The view-selector screens (21 to 23), never left below another entry.
inline bool IsViewSelectScreen(UIScreen s)
{
    return s >= UIScreen::ViewSelectBase && s <= UIScreen::ViewSelectPlanetSystem;
}

// One back-stack entry: a screen, a view and custom data whose first element
// names a body of the solar-system scene (by its object name). The view is
// held by reference and found again by id once its object is gone, so
// entries outlive a scene restart. Two entries are equal when their view ids
// and screens are; the custom data is ignored.
class UIScreenAndViewValue {
public:
    UIScreenAndViewValue() = default;
    UIScreenAndViewValue(UIScreen s, ViewConstruct* v, std::vector<std::string> c);

    UIScreen screen = UIScreen::None;
    std::vector<std::string> custom;  // empty: none
    std::string viewID;

    // The view while it lives, else the registered view of `viewID` (which
    // is then kept), else null.
    ViewConstruct* view();
    void view(ViewConstruct* v);

    // The body name of the custom data, or empty.
    const std::string& bodyName() const;

    friend bool operator==(const UIScreenAndViewValue& a, const UIScreenAndViewValue& b)
    {
        return a.viewID == b.viewID && a.screen == b.screen;
    }
    std::size_t Hash() const;

private:
    Plat::Ref<ViewConstruct> _view;
};

using ScreenAndViewPtr = std::shared_ptr<UIScreenAndViewValue>;
// The back stack: the last element is the top, the current entry.
using ScreenAndViewList = std::vector<ScreenAndViewPtr>;

// The observable current screen.
class UIScreenValue {
public:
    Plat::Event<> change;
    UIScreen v() const { return v_; }
    void v(UIScreen s)
    {
        if (s == v_) return;
        v_ = s;
        change();
    }

private:
    UIScreen v_ = UIScreen::None;
};

}  // namespace CaelixControl
