#pragma once
// Caelix::SKV3::UI::SKV3UIControl: the screen manager. It holds one reference
// per managed screen, the list of them in a fixed order, and a history whose
// top is the current screen. Setting a screen pushes it, or cuts the history
// back to it; exactly the current screen is open (every other managed screen
// gets its close tween). Going back reopens the screen below the top; the
// back key leaves screens one by one. While a long flight runs the screens
// can be hidden as a whole. It tells the engine whether the 3D view may
// update under the current screen, and writes and reads the history as one
// line of text for the restart snapshot.
//
// The screens are typed by their common base here, so that the manager does
// not depend on the libraries that build them; each is set in the scene.
// Main thread only.

#include "app/shell/SKV3Options.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Plat {
class FieldList;
class RectTransform;
}  // namespace Plat

namespace Caelix::UI {
class CanvasUtils;
}

namespace Caelix::SKV3 {
class SKV3Engine;
}

namespace Caelix::SKV3::UI {

namespace Screens {
class SKV3UIScreen;
class SKV3UIScreen_Popup;
enum class PopupPreset : int;
}  // namespace Screens

class SKV3UIControl : public Plat::Behaviour, public ScreenHistory {
public:
    using Screen = Screens::SKV3UIScreen;
    using ScreenRef = Plat::Ref<Screen>;

    // The managed screens, in list order.
    enum class Managed {
        SceneView,
        TimePlay,
        DateTime,
        GMTSelect,
        Search,
        Geo,
        BodyDates,
        Options,
        OptionsVList,
        ViewSelectList,
        MainMenu,
        Popup,
        AudioPlayer,
        Ads,
        DesktopVersionUpdate,
        Intro,
        Count
    };
    static constexpr int ManagedCount = static_cast<int>(Managed::Count);

    struct ManagedInfo {
        Managed which;
        ScreenRef SKV3UIControl::*member;
        std::string_view field;      // the field (and scene-file key)
        std::string_view className;  // the class, without namespace
        std::string_view id;         // the analytics id
        bool historyText;            // written into the history text
        bool blocksView;             // the 3D view stops under it
    };
    static const std::array<ManagedInfo, ManagedCount>& ManagedTable();
    // "Caelix.SKV3.UI.Screens." + the class name.
    static std::string QualifiedName(const ManagedInfo& info);

    Plat::Ref<SKV3Engine> engine;
    Plat::Ref<Caelix::UI::CanvasUtils> canvasUtils;
    Plat::Ref<Plat::RectTransform> canvasOffset;
    ScreenRef loading;
    // One per managed screen (set in the scene), in table order.
    ScreenRef sceneView;
    ScreenRef timePlay;
    ScreenRef dateTime;
    ScreenRef gmtSelect;
    ScreenRef search;
    ScreenRef geo;
    ScreenRef bodyDates;
    ScreenRef options;
    ScreenRef optionsVList;
    ScreenRef viewSelectList;
    ScreenRef mainMenu;
    ScreenRef popup;
    ScreenRef audioPlayer;
    ScreenRef ads;
    ScreenRef desktopVersionUpdate;
    ScreenRef intro;
    // The managed screens that are set, in table order; built by Init.
    std::vector<ScreenRef> screensList;
    // The history; the back entry is the current screen.
    std::vector<ScreenRef> screenHistory;
    bool hideScreens = false;
    float manualUIScale = 1.0f;

    ScreenRef& operator[](Managed m) { return this->*ManagedTable()[static_cast<int>(m)].member; }
    Screen* Get(Managed m) const { return (this->*ManagedTable()[static_cast<int>(m)].member).get(); }

    // Set-up (once, by the engine's InitEngine): stores the engine, the
    // manual scale 1, builds the list and initialises every managed screen
    // (and the loading screen). Opens none.
    void Init(SKV3Engine* engine);

    // The current screen; null with an empty history.
    Screen* screen() const;
    void SetScreen(Screen* screen);
    void SetScreen(Managed m) { SetScreen(Get(m)); }
    void SetScreenBack();
    // The back key: with one screen the exit question (unless the edition
    // disables exit); with more, back one screen, except under a popup that
    // may not be closed.
    void CheckScreenBack();
    void HideScreens(bool hide);
    void TweenFinish();
    bool CheckViewUpdateAllowedByUI() const;

    // The popup (null when the scene has none) and the calls that show it:
    // SetPopup shows `preset` (SKV3UIScreen_Popup::Preset) on top of the
    // history; SetPopupMessage a message (closeable: OK shown, the back key
    // and the background close it); SetPopupMessageWithActionOnClose a
    // message whose OK closes the popup and then runs `action` once.
    Screens::SKV3UIScreen_Popup* popupScreen() const;
    void SetPopup(Screens::PopupPreset preset);
    void SetPopupMessage(std::string_view message, bool closeable);
    void SetPopupMessageWithActionOnClose(std::string_view message, std::function<void()> action);
    // The managed screen whose analytics id is `id` ("Popup"), null when
    // none is (or it is not set in the scene).
    Screen* FindByScreenID(std::string_view id) const;
    // The history as the screens' ids joined by " > " (for the log).
    std::string HistoryLog() const;

    float GetManualUIScale() const { return manualUIScale; }
    void SetManualUIScale(float scale);

    std::string SerializeString() const override;
    void DeserializeString(std::string_view text) override;

    // The table row of a screen, null when it is not a managed one.
    const ManagedInfo* InfoOf(const Screen* screen) const;

    static void Describe(Plat::FieldList& fields);

private:
    bool InHistory(const Screen* screen) const;
};

}  // namespace Caelix::SKV3::UI
