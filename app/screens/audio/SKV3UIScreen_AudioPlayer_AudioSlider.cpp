/*
 * Moves one value between a slider widget and the sound services in both directions. Refresh, run
 * from the late update, pulls the service's value into the widget unless a drag is under way, and
 * the pointer handlers push the widget's value out through ApplyValue. optionsType picks the value
 * in each switch, so a new kind of value needs a branch in ReadValue and ApplyValue, and in
 * ActionMute and Refresh if it can be muted. A missing service reads as 0 and swallows writes.
 */
#include "app/screens/audio/SKV3UIScreen_AudioPlayer_AudioSlider.h"

#include "platform/canvas/Slider.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateRegistry.h"
#include "startup/audio/AudioManager.h"
#include "startup/audio/AudioMusic.h"
#include "startup/audio/AudioSFX.h"
#include "ui/base/UIButton.h"

namespace Caelix::SKV3::UI::Screens::Components::AudioPlayer {

namespace {

AudioManager* Audio()
{
    // Asking the registry first keeps Instance() from being called when no audio template is
    // registered; callers take null as no audio.
    if (!Plat::TemplateRegistry::Global().Has(AudioManager::singletonTemplate)) return nullptr;
    return AudioManager::Instance();
}

}  // namespace

void AudioSlider::Init()
{
    // Refresh calls this every frame, so the flag matters: a second handler would toggle mute
    // twice per click and change nothing. buttonMute has to be set before the first call, as later
    // ones return here.
    if (initDone) return;
    initDone = true;
    if (optionsType != OptionsType::SongProgress && buttonMute) buttonMute->onClick.Add([this] { ActionMute(); });
}

float AudioSlider::ReadValue() const
{
    AudioManager* a = Audio();
    if (!a) return 0.0f;
    switch (optionsType) {
    case OptionsType::SongProgress: return a->music ? a->music->songProgress() : 0.0f;
    case OptionsType::VolumeMusic: return a->music && !a->music->mute() ? a->music->volume() : 0.0f;
    case OptionsType::VolumeSFX: return a->sfx && !a->sfx->mute() ? a->sfx->volume() : 0.0f;
    }
    return 0.0f;
}

void AudioSlider::ApplyValue()
{
    AudioManager* a = Audio();
    Plat::Slider* s = slider();
    if (!a || !s) return;
    const float v = s->value();
    switch (optionsType) {
    case OptionsType::SongProgress:
        if (a->music) a->music->songProgress(v);
        break;
    case OptionsType::VolumeMusic:
        if (a->music) {
            // Dragging to 0 leaves the mute flag as it was.
            if (v > 0.0f) a->music->mute(false);
            a->music->volume(v);
        }
        break;
    case OptionsType::VolumeSFX:
        if (a->sfx) {
            if (v > 0.0f) a->sfx->mute(false);
            a->sfx->volume(v);
        }
        break;
    }
}

void AudioSlider::ActionMute()
{
    AudioManager* a = Audio();
    if (!a) return;
    if (optionsType == OptionsType::VolumeMusic && a->music) {
        a->music->mute(!a->music->mute());
        if (!a->music->mute() && a->music->volume() == 0.0f) a->music->volume(1.0f);
    } else if (optionsType == OptionsType::VolumeSFX && a->sfx) {
        a->sfx->mute(!a->sfx->mute());
        if (!a->sfx->mute() && a->sfx->volume() == 0.0f) a->sfx->volume(1.0f);
    }
}

void AudioSlider::Refresh()
{
    Init();
    Plat::Slider* s = slider();
    // Setting the value without notification keeps this readback from looking like user input.
    if (s && !dragging()) s->SetValueWithoutNotify(ReadValue());
    if (optionsType == OptionsType::SongProgress) return;
    AudioManager* a = Audio();
    // Stays true when the service is missing, so the off icon shows.
    bool silent = true;
    if (a && optionsType == OptionsType::VolumeMusic && a->music)
        silent = a->music->mute() || a->music->volume() == 0.0f;
    if (a && optionsType == OptionsType::VolumeSFX && a->sfx) silent = a->sfx->mute() || a->sfx->volume() == 0.0f;
    if (buttonMute_iconOff && buttonMute_iconOff->activeSelf() != silent) buttonMute_iconOff->SetActive(silent);
    if (buttonMute_iconOn && buttonMute_iconOn->activeSelf() == silent) buttonMute_iconOn->SetActive(!silent);
}

void AudioSlider::OnPointerDown(Plat::PointerEventData& e)
{
    UISliderAddon::OnPointerDown(e);
    if (actionType == ActionType::OnDrag) ApplyValue();
}

void AudioSlider::OnDrag(Plat::PointerEventData& e)
{
    UISliderAddon::OnDrag(e);
    if (actionType == ActionType::OnDrag) ApplyValue();
}

void AudioSlider::OnPointerUp(Plat::PointerEventData& e)
{
    UISliderAddon::OnPointerUp(e);
    ApplyValue();
}

}  // namespace Caelix::SKV3::UI::Screens::Components::AudioPlayer
