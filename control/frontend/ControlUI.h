#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "control/frontend/ControlShellLink.h"
#include "control/frontend/UIScreen.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Plat {
class SceneObject;
}

namespace CaelixControl {

class ControlUI_CoreLeftPanel;
class ControlUI_CoreBottomPanel;
class ControlUI_TRButtons;
class ControlUI_ScreenTopics;
class UILoadingTopic;

// The screen and view state machine of the Control front end: which screen
// is open and which view the scene shows. Every navigation goes through
// SetScreenAndView, which keeps a back stack of (screen, view, custom data)
// entries, prepares the camera move of the view about to appear, enables it,
// records the screen and shows exactly that screen's panels. One instance in
// the main scene, reached through the application controller. Main thread
// only; views, screens and sounds react inside SetScreenAndView.
class ControlUI : public Plat::Behaviour {
public:
    // The screen and panel objects the machine shows and hides.
    enum class Panel : int {
        LeftPanel,
        BottomPanel,
        ZoomBar,
        ScreenTopics,
        SelBodyPanel,
        Popup,
        TimePlay,
        DateTime,
        GMT,
        Search,
        Options,
        CometDates,
        MainMenu,
        ViewSelect,
        Audio,
        TRButtons,
        PlanetMenu,
        PlanetScene,
        LayerBoxes,
        DesktopVersion,
        SearchPointer,
        Count
    };
    static constexpr std::size_t PanelCount = static_cast<std::size_t>(Panel::Count);

    ControlUI();
    ~ControlUI() override;

    // The link to the scene's views, bodies, screens and services (the
    // default stand-in when none is given; not owned).
    LinkRef link;
    // The six views (filled by the application controller).
    ControlViews views;

    // The panels' scene objects, by Panel.
    std::array<Plat::Ref<Plat::SceneObject>, PanelCount> panels;
    Plat::Ref<ControlUI_CoreLeftPanel> CoreLeftPanel;
    Plat::Ref<ControlUI_CoreBottomPanel> CoreBottomPanel;
    Plat::Ref<ControlUI_TRButtons> TRButtons;
    Plat::Ref<ControlUI_ScreenTopics> CoreScreenTopics;
    Plat::Ref<UILoadingTopic> loadingTopic;

    UIScreenValue Screen;
    // The back stack; the restart carrier shares this very list, and a
    // restore replaces it.
    std::shared_ptr<ScreenAndViewList> SavedScreenAndViews;
    bool registered = false;

    // ---- the back stack ----
    UIScreenAndViewValue* vAct() const;
    ViewConstruct* viewAct() const;
    std::vector<std::string> custAct() const;
    UIScreenAndViewValue* vPrev() const;
    ViewConstruct* viewPrev() const;
    std::vector<std::string> custPrev() const;
    UIScreen screenPrev() const;

    // ---- navigation ----
    void SetScreenAndView(const ScreenAndViewPtr& v);
    void SetScreenAndView(UIScreen screen, ViewConstruct* view, std::vector<std::string> custom);
    void SetScreenAndView(UIScreen screen);
    void SetScreenAndView(ViewConstruct* view);
    // One step back; with fewer than two entries nothing happens.
    void LoadLastScreenAndView();
    void RemoveScreen(UIScreen screen);
    void RemoveFromSavedScreenAndViews(UIScreen screen);
    void RemoveFromSavedScreenAndViews(ViewConstruct* view);

    void SetViewHeliocentric();
    void SetViewNightsky();
    void SetViewStarsNear();
    void SetViewFlip();
    void SetScreenTimePlay();
    void SetScreenDateTime();
    void SetScreenGMT();
    void SetScreenOptions();
    void SetScreenMainMenu();
    void SetScreenAudio();
    void ShowPopup();
    void SetScreenSearch();
    void SetViewPlanetMenu(const std::string& body);
    void SetViewPlanetMenuLast(const std::string& body);
    void SetViewPlanetSystem(const std::string& body);
    void SetViewPlanetOrbit(const std::string& body);
    void SetViewPlanetSystemLast(const std::string& body);
    void SetViewPlanetStructure(const std::string& body);
    void SetViewPlanetEncyclopedia(const std::string& body);
    void SetViewPlanetList();
    void SetViewPlanetMenuFromPlanetList();
    void SelBodyAction();

    // The planet menu's and the planet-scene overlay's back buttons.
    void PlanetMenuBack();
    void PlanetSceneBack();
    // A close button of the screen `own` (any option screen for
    // OptionsView, any view selector for ViewSelectBase): back, but only
    // while that screen is current.
    void CloseFrom(UIScreen own);
    // The view chooser's back button.
    void ViewSelectBack();

    // ---- display ----
    void OnUIScreenChange();
    void HideUIElements();
    void Register();

    // What the camera preparation of SetScreenAndView decides, for the
    // entry `v` arriving over `previous` (may be null).
    PlanetCameraPrep PreparePlanetCamera(UIScreenAndViewValue& v, UIScreenAndViewValue* previous, bool bodyUpdated);
    HeliocentricCameraPrep PrepareHeliocentricCamera(UIScreenAndViewValue& v, UIScreenAndViewValue* previous);

protected:
    void Start() override;

private:
    ControlShellLink& Link();
    void Show(Panel p);
    bool IsView(ViewConstruct* v, const Plat::Ref<ViewConstruct>& which) const;
    void PrepareCamera(UIScreenAndViewValue& v, UIScreenAndViewValue* previous);
    ScreenAndViewList& Stack();
    ControlShellLink defaultLink_;
};

}  // namespace CaelixControl
