#pragma once
// Caelix::SKV3::UI::Screens::Components::Options::ViewSettings: the view
// page of the settings screen. One row per setting of the settings model
// (SKV3Options): a tap writes the user's own value of a setting; after each
// frame's updates (only while the page is shown) the page mirrors the
// effective values back into the buttons' selected states and hides the
// rows whose settings the current preset's rules hide. It never applies
// anything itself: the model's next pass does. Rows re-stack only when one
// was shown or hidden. Main thread only.

#include "app/shell/SKV3Options.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace Plat {
class RectTransform;
class Slider;
class TextComponent;
}  // namespace Plat

namespace Caelix::UI {
class UIButton;
}

namespace Caelix::SKV3::UI {
class SKV3UIControl;
}

namespace Caelix::SKV3::UI::Screens::Components::Options {

class ViewSettings : public Plat::Behaviour {
public:
    using Button = Caelix::UI::UIButton;
    using Setting = SKV3Options::OptionsBool SKV3Options::*;

    // A row of a show (on) and a hide (off) button over one setting.
    struct PairRow {
        Setting setting = nullptr;
        Plat::RectTransform* holder = nullptr;
        Button* show = nullptr;
        Button* hide = nullptr;
    };
    // A toggle of the sky guides.
    struct Toggle {
        Setting setting = nullptr;
        Button* button = nullptr;
    };

    Plat::Ref<SKV3UIControl> ui;
    bool initDone = false;

    Button* buttonLoad = nullptr;
    Button* buttonSave = nullptr;
    Button* buttonResetDefaults = nullptr;
    Plat::RectTransform* schematicHolder = nullptr;
    Plat::Slider* schematicSizesSlider = nullptr;
    Button* schematicSizesButtonLarge = nullptr;
    Button* schematicSizesButtonRealistic = nullptr;
    Plat::RectTransform* cameraDeviceOrientationHolder = nullptr;
    Plat::RectTransform* cameraDeviceOrientationAvailableHolder = nullptr;
    Plat::RectTransform* cameraDeviceOrientationNotAvailableHolder = nullptr;
    Button* cameraDeviceOrientationEnabled = nullptr;
    Button* cameraDeviceOrientationDisabled = nullptr;
    Plat::RectTransform* cameraDeviceOrientationTypeHolder = nullptr;
    Button* cameraDeviceOrientationTypeAccelerometer = nullptr;
    Button* cameraDeviceOrientationTypeGyroscope = nullptr;
    Plat::RectTransform* cameraDeviceOrientationSmoothHolder = nullptr;
    Button* cameraDeviceOrientationSmoothEnabled = nullptr;
    Button* cameraDeviceOrientationSmoothDisabled = nullptr;
    Plat::RectTransform* draggableBodiesHolder = nullptr;
    Plat::RectTransform* draggablePlanetsHolder = nullptr;
    Plat::RectTransform* draggableMoonsHolder = nullptr;
    Button* draggablePlanetsEnabled = nullptr;
    Button* draggablePlanetsDisabled = nullptr;
    Button* draggableMoonsEnabled = nullptr;
    Button* draggableMoonsDisabled = nullptr;
    Plat::RectTransform* constellationLinesTypeHolder = nullptr;
    Button* buttonConstellationsLinesAsterisms = nullptr;
    Button* buttonConstellationsLinesBoundaries = nullptr;
    Plat::RectTransform* nightskyGuidesHolder = nullptr;
    Plat::RectTransform* selectableHolder = nullptr;
    Plat::RectTransform* selectableStarsHolder = nullptr;
    Plat::RectTransform* selectableConstellationsHolder = nullptr;
    Button* buttonSelectableStarsOn = nullptr;
    Button* buttonSelectableStarsOff = nullptr;
    Button* buttonSelectableConstellationsOn = nullptr;
    Button* buttonSelectableConstellationsOff = nullptr;
    // The show / hide rows, in page order (holders named as the table of
    // the settings: "planetsHolder", buttons "buttonPlanetsShow" ...).
    std::vector<PairRow> pairs;
    // The eight sky-guide toggles (line and grid of four kinds).
    std::array<Toggle, 8> guides{};
    // Per kind, the button selected while neither its line nor its grid is
    // drawn; a tap switches both off.
    std::array<Button*, 4> guidesOff{};

    // Lays the rows out below `page` (once, before Init).
    void Build(Plat::RectTransform& page);
    // Once: stores the manager and wires every control.
    void Init(SKV3UIControl* manager);
    // The settings model of the manager's engine (null when unreachable).
    SKV3Options* options() const;
    // The row of a setting, or null.
    const PairRow* Pair(std::string_view holderName) const;

    void OnSchematicSizesSlider(float value);
    // The refresh after the frame's updates.
    void Refresh();

protected:
    void LateUpdate() override { Refresh(); }

private:
    void Wire(Button* button, void (*action)(SKV3Options&));
    void WireSet(Button* button, Setting setting, bool value);
    void SetSchematic(float value);
    void UpdateTexts();

    // Row labels and their terms, refreshed when the language changes.
    std::vector<std::pair<Plat::TextComponent*, std::string>> texts_;
    std::string textsLanguage_;
    // Innermost first: the page last.
    std::vector<Plat::RectTransform*> stacks_;
    bool built_ = false;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::Options
