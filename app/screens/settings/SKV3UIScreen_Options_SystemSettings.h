#pragma once
// Caelix::SKV3::UI::Screens::Components::Options::SystemSettings: the system
// page of the settings screen: the language (opening the language list),
// the music and sound screen, the rendering quality (three buttons), the
// units of distance and temperature, the screen (its mode, opening the list
// of the display's modes, and a full-screen switch), and three sliders with an automatic
// button each (planet maps, star count, interface size). Each control writes
// straight into the service that owns the choice; after each frame's
// updates (while the page is shown) the page reads the services back. It
// holds no state beyond the language its language text was made for.
// Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>
#include <utility>
#include <vector>

namespace Plat {
class RectTransform;
class TextComponent;
}  // namespace Plat

namespace Caelix::UI {
class UIButton;
}

namespace Caelix::SKV3::UI {
class SKV3UIControl;
}

namespace Caelix::SKV3::UI::Screens::Components::Options {

class PlanetMapsSlider;
class StarsCountSlider;
class UISizeSlider;

class SystemSettings : public Plat::Behaviour {
public:
    using Button = Caelix::UI::UIButton;

    Plat::Ref<SKV3UIControl> ui;
    bool initDone = false;
    Button* buttonLanguage = nullptr;
    Plat::TextComponent* buttonLanguageField = nullptr;
    Button* buttonAudio = nullptr;
    Button* buttonQualityFast = nullptr;
    Button* buttonQualityGood = nullptr;
    Button* buttonQualityBest = nullptr;
    Button* buttonMetricKm = nullptr;
    Button* buttonMetricMi = nullptr;
    Button* buttonMetricDegC = nullptr;
    Button* buttonMetricDegF = nullptr;
    PlanetMapsSlider* planetMapsSlider = nullptr;
    StarsCountSlider* starsCountSlider = nullptr;
    UISizeSlider* uiSizeSlider = nullptr;
    Button* buttonDesktopResolution = nullptr;
    Plat::TextComponent* buttonDesktopResolutionField = nullptr;
    Button* buttonWebglFullscreen = nullptr;
    // The language code the language text was last made for.
    std::string localizedLang;

    // Lays the rows out below `page` (once, before Init).
    void Build(Plat::RectTransform& page);
    void Init(SKV3UIControl* manager);

    void ActionButtonLanguage();
    void ActionButtonAudio();
    // Opens the list of the display's modes.
    void ActionButtonDesktopResolution();
    // Full screen at the window's size (or the display's largest), or back
    // to the window from full screen.
    void ActionButtonFullscreen();
    void ActionButtonQualityFast();
    void ActionButtonQualityGood();
    void ActionButtonQualityBest();
    void ActionButtonMetricKm();
    void ActionButtonMetricMi();
    void ActionButtonMetricDegC();
    void ActionButtonMetricDegF();
    void UpdateButtonLanguage();
    void Refresh();

protected:
    void LateUpdate() override { Refresh(); }

private:
    void SetQuality(int quality);
    std::vector<std::pair<Plat::TextComponent*, std::string>> texts_;
    std::string textsLanguage_;
    bool built_ = false;
    bool languageShown_ = false;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::Options
