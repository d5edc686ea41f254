#pragma once

#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace Plat {
class SceneObject;
}

namespace CaelixControl {

// The small panels shared by the Control front end's view screens. They
// only turn clicks into the actions the screen state machine sets at its
// registration (nothing happens while an action is unset); the machine shows
// and hides them per screen. Each button's click reaches its panel through
// the matching Click operation, which the button's click event calls.

// The left button bar: view chooser, options, find.
class ControlUI_CoreLeftPanel : public Plat::Behaviour {
public:
    Plat::Ref<Plat::SceneObject> ButtonView;
    Plat::Ref<Plat::SceneObject> ButtonOptions;
    Plat::Ref<Plat::SceneObject> ButtonFind;
    std::function<void()> OnButtonView;
    std::function<void()> OnButtonOptions;
    std::function<void()> OnButtonFind;

    void ClickView() { Run(OnButtonView); }
    void ClickOptions() { Run(OnButtonOptions); }
    void ClickFind() { Run(OnButtonFind); }

private:
    static void Run(const std::function<void()>& action)
    {
        if (action) action();
    }
};

// The bottom button bar: time play, date.
class ControlUI_CoreBottomPanel : public Plat::Behaviour {
public:
    Plat::Ref<Plat::SceneObject> ButtonPlay;
    Plat::Ref<Plat::SceneObject> ButtonTime;
    std::function<void()> OnButtonPlay;
    std::function<void()> OnButtonTime;

    void ClickPlay()
    {
        if (OnButtonPlay) OnButtonPlay();
    }
    void ClickTime()
    {
        if (OnButtonTime) OnButtonTime();
    }
};

// The top-right buttons: the logo opens the main menu; the audio button is
// there only while there is audio content, and shows its on or off face by
// the audio manager's mute.
class ControlUI_TRButtons : public Plat::Behaviour {
public:
    Plat::Ref<Plat::SceneObject> buttonLogo;
    Plat::Ref<Plat::SceneObject> buttonAudio;
    std::function<void()> onButtonMain;
    std::function<void()> onButtonAudio;
    Plat::Ref<Plat::SceneObject> iconAudioOn;
    Plat::Ref<Plat::SceneObject> iconAudioOff;

    void OnButtonMain()
    {
        if (onButtonMain) onButtonMain();
    }
    void OnButtonAudio()
    {
        if (onButtonAudio) onButtonAudio();
    }
    // The audio button and its face from the audio state.
    void UpdateAudio(bool hasContent, bool muted);

protected:
    void OnEnable() override;
    void Update() override;
};

// Caps an interface element's size on wide screens, and switches a set of
// nodes off while the parent is narrower than onWidthLower. Acts when
// enabled and on each frame in which the parent's size changed.
class UIMaxSizeFitter : public Plat::Behaviour {
public:
    float maxWidth = 0.0f;   // 0 or less: no cap
    float maxHeight = 0.0f;  // 0 or less: no cap
    float parentWidth = 0.0f;
    float parentHeight = 0.0f;
    bool sizeDelta0Done = false;
    Plat::Vector2 sizeDelta0{0.0f, 0.0f};
    Plat::Vector2 sizeDelta{0.0f, 0.0f};
    float onWidthLower = 0.0f;
    std::vector<Plat::Ref<Plat::SceneObject>> disableOnWidthLower;

    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void Update() override { Fit(); }
};

}  // namespace CaelixControl
