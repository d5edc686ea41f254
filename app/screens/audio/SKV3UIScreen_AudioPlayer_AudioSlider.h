#pragma once
// Caelix::SKV3::UI::Screens::Components::AudioPlayer::AudioSlider: a slider
// of the audio player over one value of the sound services: the music's or
// the effects' volume (with a mute button whose icon shows silence: muted
// or at volume 0) or the current track's position. While not dragged it
// reads the value back each frame; a press or drag applies the value with
// `OnDrag`, a release with either action type. Moving a volume above 0
// unmutes; unmuting a volume of 0 sets it to 1. Main thread only.

#include "ui/UISliderAddon.h"

namespace Plat {
class SceneObject;
}

namespace Caelix::UI {
class UIButton;
}

namespace Caelix::SKV3::UI::Screens::Components::AudioPlayer {

class AudioSlider : public Caelix::UI::UISliderAddon {
public:
    enum class ActionType { OnDrag = 0, OnDragFinish = 1 };
    enum class OptionsType { VolumeMusic = 0, VolumeSFX = 1, SongProgress = 2 };

    Caelix::UI::UIButton* buttonMute = nullptr;
    Plat::SceneObject* buttonMute_iconOn = nullptr;
    Plat::SceneObject* buttonMute_iconOff = nullptr;
    ActionType actionType = ActionType::OnDrag;
    OptionsType optionsType = OptionsType::VolumeMusic;
    bool initDone = false;

    void Init();
    void ActionMute();
    // The service's value, and setting it from the slider's value.
    float ReadValue() const;
    void ApplyValue();
    void Refresh();

    void OnPointerDown(Plat::PointerEventData& e) override;
    void OnDrag(Plat::PointerEventData& e) override;
    void OnPointerUp(Plat::PointerEventData& e) override;

protected:
    void LateUpdate() override { Refresh(); }
};

}  // namespace Caelix::SKV3::UI::Screens::Components::AudioPlayer
