#pragma once
// The controls of the Control front end's options screen: the toggle that
// binds one view switch to widgets (OptionsUI), the star-count, texture and
// interface-size sliders with their Auto buttons, the system page (language
// button and quality buttons), the vertical list screens with the language
// list built on them, and two small visibility components. Everything
// attaches its handlers when enabled and detaches them when disabled, so a
// closed options screen holds none. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "control/viewoptions/Options.h"
#include "engine/base/ActionValue.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace Plat {
class SceneObject;
class Slider;
class TextComponent;
}  // namespace Plat

template <class T>
class ActionValue_CheckAvailable;

namespace CaelixControl {

class UI_Stats_Element;
class ControlUI_PopupScreen;
class CanvasScalerAdvanced;

// Shows one switch on widgets: direct elements are selected while it is on,
// inverse elements while it is off. Actual: a direct element sets it on, an
// inverse one off. Switch: either kind inverts it. The widgets must not
// toggle their own sel; the switch alone drives it.
class OptionsUI : public OptionsValueControl {
public:
    enum class ActionType : int { Actual = 0, Switch = 1 };

    ActionType actionType = ActionType::Actual;
    std::vector<Plat::Ref<UI_Stats_Element>> statsElements;
    std::vector<Plat::Ref<UI_Stats_Element>> statsElementsInv;

    void UpdateFromOptions(Options::Value& value) override;
    // The stored switch again (nothing before the switch first refreshed
    // this control).
    void UpdateFromOptions();
    virtual void OnClickElement(UI_Stats_Element& element);
    virtual void Register();
    virtual void Unregister();

    Options::Value* optionsValue() const { return optionsValue_; }
    // Binds the control to a switch: the switch lists it among its controls
    // and refreshes it now.
    void Bind(Options::Value& value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Options::Value* optionsValue_ = nullptr;
    std::vector<Plat::Ref<UI_Stats_Element>> registeredElements_;
};

// The star limit of the star list: a whole number between countMin and
// countMax, and whether the list sets it itself.
struct StarsLimit {
    ActionValue<int> LimitCount{5000};
    ActionValue<bool> LimitCountAuto{true};
    static constexpr int LimitCountMin = 1500;
    int starsCount = 9110;
    // The program's (the star list points its own here when built).
    static StarsLimit& A();
};

// The pieces every slider has: the Auto button, the slider, the handle's
// element and text.
class OptionsUI_Slider : public Plat::Behaviour {
public:
    Plat::Ref<UI_Stats_Element> buttonAuto;
    Plat::Ref<Plat::Slider> slider;
    Plat::Ref<UI_Stats_Element> sliderHandle;
    Plat::Ref<Plat::TextComponent> T_sliderHandleText;

protected:
    void SetHandleText(const std::string& text);
    void SetStates(bool automatic);
};

class OptionsUI_SliderStarsCount : public OptionsUI_Slider {
public:
    StarsLimit* stars = &StarsLimit::A();
    bool freeze = false;

    void Refresh();
    void UpdateState();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSlider(float value);
    bool wired_ = false;
};

class OptionsUI_SliderTextureQuality : public OptionsUI_Slider {
public:
    bool isDragging = false;

    void UpdateHandleText();
    void RefreshType();
    void UpdateState();
    void PointerDown();
    void PointerUp();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();
    bool wired_ = false;
};

class OptionsUI_SliderUISize : public OptionsUI_Slider {
public:
    // The canvas scaler's manual scale.
    ActionValue<float>* manualScale = nullptr;
    bool dragging = false;
    // The scaler of the canvas the options are on. With it, the slider
    // offers no size at which the canvas would be smaller than
    // minCanvasSize (canvas units): the options panel, its tabs and close
    // button, and the view screens' bars keep fitting on the screen.
    Plat::Ref<CanvasScalerAdvanced> scaler;
    Plat::Vector2 minCanvasSize{900.0f, 600.0f};
    // The slider's own upper end (the scene's range).
    float scaleMax = 2.0f;

    // The largest manual scale at which a screen of widthPx x heightPx at
    // `dpi` still holds `minCanvas` canvas units, with the scaler's base
    // values (not below `floor`).
    static float FittingScale(float widthPx, float heightPx, float dpi, const Plat::Vector2& minCanvas, float baseScale,
                              float baseReferenceDPI, float floor);
    // The slider's range for the screen now; a manual scale above it comes
    // down to it.
    void FitRange();

    void Refresh();
    void UpdateState();
    void BeginDrag();
    void EndDrag();
    // "100%", "125%", "05%": the scale times 100, halves to even, two
    // digits at least.
    static std::string ScaleText(float scale);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool wired_ = false;
};

// The system page: the language button's text and the three graphics
// quality buttons (which restart the scene).
class Options_System : public Plat::Behaviour {
public:
    Plat::Ref<UI_Stats_Element> ButtonLanguage;
    Plat::Ref<UI_Stats_Element> ButtonQualityFast;
    Plat::Ref<UI_Stats_Element> ButtonQualityGood;
    Plat::Ref<UI_Stats_Element> ButtonQualityBest;
    Plat::Ref<UI_Stats_Element> ButtonResolution;
    int qualityLevel = -1;
    // The controller's SetQuality (0 fast, 1 good, 2 best).
    std::function<void(int)> setQuality;

    void UpdateLanguageText();
    // The buttons from a graphics level (below 2 fast, 2 or 3 good, above 3
    // best).
    void ShowQuality(int level);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool wired_ = false;
};

class OptionsUI_VListButton;

class OptionsUI_VListScreen : public Plat::Behaviour {
public:
    Plat::Ref<Plat::SceneObject> buttonProtoform;
    Plat::Ref<Plat::SceneObject> buttonsParent;
    std::vector<Plat::Ref<OptionsUI_VListButton>> buttons;
    // Makes a button below the parent when the template cannot be copied.
    std::function<OptionsUI_VListButton*(Plat::SceneObject& parent)> makeButton;

    virtual void CreateButtons();
    virtual void ButtonClick(OptionsUI_VListButton& button);
    void ClearButtons();
    OptionsUI_VListButton* AddButton(const std::string& topic, const std::string& id = {});

protected:
    void Start() override;
};

class OptionsUI_VListButton : public Plat::Behaviour {
public:
    Plat::Ref<Plat::TextComponent> T_Name;
    std::function<void(OptionsUI_VListButton&)> buttonAction;
    std::string id;

    UI_Stats_Element* statsElement();
    void ActionClick();

protected:
    void Start() override;

private:
    Plat::Ref<UI_Stats_Element> statsElement_;
    bool wired_ = false;
};

// The languages of the localisation service; a choice preloads that
// language's font and switches to it, with the loading popup while the font
// loads (its background click disabled, its cancel stopping the load).
class Options_System_Language : public OptionsUI_VListScreen {
public:
    std::vector<std::string> languages;
    Plat::Ref<Plat::SceneObject> objectLoading;
    Plat::Ref<ControlUI_PopupScreen> popup;

    void CreateButtons() override;
    void ButtonClick(OptionsUI_VListButton& button) override;
    void UpdateContent();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The loading popup is shown for a load this list started.
    bool popupShown_ = false;
};

// The resolution list: nothing of its own in this edition.
class Options_System_Resolution : public OptionsUI_VListScreen {};

// The platform's own objects: this is the desktop build, so the standalone
// objects show and the phone and web ones hide.
class OptionsUI_PlatformDependent : public Plat::Behaviour {
public:
    std::vector<Plat::Ref<Plat::SceneObject>> forMobileOnly;
    std::vector<Plat::Ref<Plat::SceneObject>> forStandaloneOnly;
    std::vector<Plat::Ref<Plat::SceneObject>> forWebGLOnly;

protected:
    void Start() override;
};

class Options_DeviceOrientationSupported : public Plat::Behaviour {
public:
    Plat::Ref<Plat::SceneObject> showObjectIfSupported;
    Plat::Ref<Plat::SceneObject> showObjectIfNotSupported;

protected:
    void Start() override;
};

}  // namespace CaelixControl
