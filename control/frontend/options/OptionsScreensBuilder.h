#pragma once
// Lays out the Control front end's options screen, main menu, audio screen
// and new-version notice on the Control canvas (made when the scene has
// none), puts the four views' display switches beside their views with the
// object that ties their shared settings, adds the two openers (options at
// the left, the main menu and audio at the top right) and hands every
// screen to the screen state machine. One function per screen, reading top
// to bottom like the screen.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Plat {
class RectTransform;
class Scene;
class SceneObject;
class TextComponent;
}  // namespace Plat

namespace CaelixControl {

class ControlSKV3;
class ControlUI_ScreenAudio;
class ControlUI_ScreenMainMenu;
class ControlUI_ScreenOptions;
class OptionsSKV3;
class UI_Stats_Element;
class UIDesktopVersionUpdateScreen;

// A text that shows translated terms (joined by `separator`) and follows
// every language change; a term without a translation shows its fallback.
class OptionsCaption : public Plat::Behaviour {
public:
    struct Part {
        std::string term;
        std::string fallback;
    };
    std::vector<Part> parts;
    std::string separator = " \u00B7 ";
    Plat::Ref<Plat::TextComponent> text;

    void UpdateText();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// A kit button's surface: its image follows over, down and sel (the accent
// for selected and pressed, lighter for over).
class OptionsButtonLook : public Plat::Behaviour {
public:
    Plat::Ref<UI_Stats_Element> element;
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

struct ControlOptionScreens {
    Plat::SceneObject* canvas = nullptr;
    OptionsSKV3* sets = nullptr;
    ControlUI_ScreenOptions* options = nullptr;
    ControlUI_ScreenMainMenu* menu = nullptr;
    ControlUI_ScreenAudio* audio = nullptr;
    UIDesktopVersionUpdateScreen* version = nullptr;
    UI_Stats_Element* openOptions = nullptr;
    UI_Stats_Element* openMenu = nullptr;
    UI_Stats_Element* openAudio = nullptr;
};

ControlOptionScreens BuildControlOptionScreens(Plat::Scene& scene, ControlSKV3& controller);

}  // namespace CaelixControl
