#pragma once
// The three sliders of the system settings, each on its slider's object
// with an automatic button and a value text, each reading its service back
// after every frame's updates (with its value-changed handler detached, so
// that a refresh never writes back):
// - PlanetMapsSlider: the planet maps' resolution (TextureQuality, 0 best,
//   1 medium, 2 small, whole steps); the label follows the thumb while it is
//   dragged, the type changes once, when the drag ends.
// - StarsCountSlider: the star count of the settings model, between its
//   minimum and maximum (read again when the catalogue changes them);
//   automatic means the maximum.
// - UISizeSlider: the screen manager's interface scale (0.5 .. 1.5 in steps
//   of 0.05); automatic means `autoValue`.
// Main thread only.

#include "platform/core/Ref.h"
#include "ui/UISliderAddon.h"

namespace Plat {
class TextComponent;
}

namespace Caelix::UI {
class UIButton;
}

namespace Caelix::SKV3::UI {
class SKV3UIControl;
}

namespace Caelix::SKV3::UI::Screens::Components::Options {

class PlanetMapsSlider : public Caelix::UI::UISliderAddon {
public:
    Plat::Ref<SKV3UIControl> ui;
    Caelix::UI::UIButton* buttonAuto = nullptr;
    Plat::TextComponent* fieldSlider = nullptr;
    bool initDone = false;

    void Init(SKV3UIControl* manager);
    void ActionButtonAuto();
    void Refresh();
    void OnPointerUp(Plat::PointerEventData& e) override;

protected:
    void LateUpdate() override { Refresh(); }
};

class StarsCountSlider : public Caelix::UI::UISliderAddon {
public:
    Plat::Ref<SKV3UIControl> ui;
    Caelix::UI::UIButton* buttonAuto = nullptr;
    Plat::TextComponent* fieldSlider = nullptr;
    bool initDone = false;

    void Init(SKV3UIControl* manager);
    void ActionButtonAuto();
    void UpdateFromSlider(float value);
    void Refresh();

protected:
    void LateUpdate() override { Refresh(); }

private:
    int shownCount_ = -1;
};

class UISizeSlider : public Caelix::UI::UISliderAddon {
public:
    static constexpr float MinScale = 0.5f;
    static constexpr float MaxScale = 1.5f;
    static constexpr float StepScale = 0.05f;

    Plat::Ref<SKV3UIControl> ui;
    Caelix::UI::UIButton* buttonAuto = nullptr;
    Plat::TextComponent* fieldSlider = nullptr;
    float autoValue = 1.0f;
    bool initDone = false;

    void Init(SKV3UIControl* manager);
    void ActionButtonAuto();
    void UpdateFromSlider(float value);
    void Refresh();
    // "100%" for 1, "05%" for 0.05: the scale in percent, at least two digits.
    static std::string PercentText(float scale);

protected:
    void LateUpdate() override { Refresh(); }

private:
    float shownScale_ = -1.0f;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::Options
