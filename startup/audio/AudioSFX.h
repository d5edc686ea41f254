#pragma once
// AudioSFX: the interface sounds (pointer over and out, click, disabled
// click, window open and close, notification) from the one interface-sound
// package. Widgets mark sounds during a frame with a priority; after the
// frame's updates the player plays exactly one, the marked sound of
// highest priority, at a slightly random pitch and volume, and a sound asked
// for again within 0.075 s of its last play is ignored. Volume ("sfx_volume")
// and mute ("sfx_mute") persist in the preference store. A component on the
// audio manager's object; each sound has a child object with its own
// source. Main thread only.

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "startup/audio/AudioBundleLoader.h"

#include <array>
#include <map>
#include <vector>

namespace Plat {
class AudioSource;
}

class AudioSFX : public Plat::Behaviour {
public:
    enum class SoundType : int {
        ButtonOver = 0,
        ButtonOut = 1,
        ButtonClick = 2,
        ButtonClickDisabled = 3,
        WindowOpen = 4,
        WindowClose = 5,
        Notification = 6
    };
    static const char* SoundTypeName(SoundType t);

    static constexpr int SoundPriorityButtonOut = 10;
    static constexpr int SoundPriorityButtonOver = 11;
    static constexpr int SoundPriorityButtonClickDisabled = 20;
    static constexpr int SoundPriorityButtonClick = 21;
    static constexpr int SoundPriorityWindowClose = 30;
    static constexpr int SoundPriorityWindowOpen = 31;
    static constexpr int SoundPriorityNotification = 40;
    static constexpr const char* PrefKey_Volume = "sfx_volume";
    static constexpr const char* PrefKey_Mute = "sfx_mute";
    // A sound is not played again sooner than this after its last play.
    static constexpr float RepeatSeconds = 0.075f;

    class SoundControl : public Plat::Behaviour {
    public:
        SoundType type = SoundType::ButtonOver;
        Plat::AudioSource* source = nullptr;
        bool play = false;
        int priority = 1;
        float pitchMin = 1, pitchMax = 1, volMin = 1, volMax = 1;
        float timeLast = -1;

        void Init(Plat::AudioClipPtr clip);
        void SetRanges(float pitchMinimum, float pitchMaximum, float volumeMinimum, float volumeMaximum);
        void Play();
    };

    Plat::AudioClipPtr clip_buttonOver, clip_buttonClick, clip_buttonClickDisabled, clip_windowOpen, clip_windowClose,
        clip_notification;
    std::map<SoundType, SoundControl*> sounds;
    bool hasSounds = false;
    AudioBundleLoader::AudioBundleSource* bundleSource = nullptr;
    bool initDone = false;

    void InitAndLoad();
    void SetEnabled() { enabled_ = true; }
    bool isEnabled() const { return enabled_; }
    // Marks a sound for this frame; the caller is not used.
    void Play(SoundType type, int priority, const void* caller = nullptr);
    void ClearPlay();

    float volume() const { return volume_; }
    void volume(float value);
    bool mute() const { return mute_; }
    void mute(bool value);

    bool hasContent() const { return bundleSource != nullptr; }
    bool loadFinished() const;
    float GetLoadProgress(float& totalSize) const;
    float GetLoadProgress() const;
    void SavePrefsAll();
    void ClearPrefsAll();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void LoadFinished();
    void CreateSoundControl(SoundType type, const Plat::AudioClipPtr& clip, float pitchMin, float pitchMax,
                            float volMin, float volMax);
    void LoadPrefs();
    void ApplyVolume();

    std::vector<SoundControl*> playList_;
    bool enabled_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
};
