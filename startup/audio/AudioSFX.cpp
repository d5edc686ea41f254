/*
 * Turns requests for interface sounds into at most one played sound per frame. InitAndLoad starts
 * loading the package, and its callback LoadFinished looks up the clips, builds a SoundControl for
 * each sound whose clip was found, then reads and applies the stored volume and mute. Play only
 * marks a control with a priority, and returns at once until the sounds exist and SetEnabled has
 * been called. LateUpdate chooses among the marked controls, plays the winner and clears the
 * marks. The sounds map is the shared state: marking, choosing and volume changes all go through
 * it.
 */
#include "startup/audio/AudioSFX.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"

#include <algorithm>

const char* AudioSFX::SoundTypeName(SoundType t)
{
    switch (t) {
    case SoundType::ButtonOver: return "ButtonOver";
    case SoundType::ButtonOut: return "ButtonOut";
    case SoundType::ButtonClick: return "ButtonClick";
    case SoundType::ButtonClickDisabled: return "ButtonClickDisabled";
    case SoundType::WindowOpen: return "WindowOpen";
    case SoundType::WindowClose: return "WindowClose";
    case SoundType::Notification: return "Notification";
    }
    return "Unknown";
}

void AudioSFX::SoundControl::Init(Plat::AudioClipPtr clip)
{
    source = gameObject().AddComponent<Plat::AudioSource>();
    source->loop(false);
    source->clip(std::move(clip));
}

void AudioSFX::SoundControl::SetRanges(float pitchMinimum, float pitchMaximum, float volumeMinimum, float volumeMaximum)
{
    pitchMin = pitchMinimum;
    pitchMax = pitchMaximum;
    volMin = volumeMinimum;
    volMax = volumeMaximum;
}

// Records the play time first, because AudioSFX::Play reads timeLast for its repeat guard. The
// random volume goes with this one shot and leaves the source's own volume, which ApplyVolume
// sets, untouched.
void AudioSFX::SoundControl::Play()
{
    timeLast = Plat::Time::time();
    source->pitch(Plat::Random::Range(pitchMin, pitchMax));
    source->PlayOneShot(source->clip(), Plat::Random::Range(volMin, volMax));
}

// Eight places hold the seven sound types, so LateUpdate can refill the list each frame without
// allocating.
void AudioSFX::Awake() { playList_.reserve(8); }

void AudioSFX::InitAndLoad()
{
    if (initDone) return;
    // Set before the registry is checked, so an attempt that finds no package is not repeated by a
    // later call.
    initDone = true;
    AudioBundleLoader* registry = AudioBundleLoader::Instance();
    if (!registry || registry->sourcesSFX.empty()) {
        Plat::Log::Info("Loading SFX Failed - No Bundle Source Found");
        return;
    }
    bundleSource = registry->sourcesSFX.front().get();
    bundleSource->CreateLoader();
    if (bundleSource->loader) {
        // The load may end much later, so the callback goes through the Ref and calls LoadFinished
        // only if it still yields the component.
        Plat::Ref<AudioSFX> self(this);
        bundleSource->loader->Load(BundleLoader::CallerKey(this), [self] {
            if (AudioSFX* s = self.get()) s->LoadFinished();
        });
    }
}

void AudioSFX::LoadFinished()
{
    // Gives null when there is no source, and CreateSoundControl skips a null clip, so a missing
    // clip leaves out its sound and nothing else.
    const auto find = [this](const char* name) { return bundleSource ? bundleSource->SearchInClips(name) : nullptr; };
    clip_buttonOver = find("button_over");
    clip_buttonClick = find("button_click");
    clip_buttonClickDisabled = find("button_click_disabled");
    clip_windowOpen = find("window_open");
    clip_windowClose = find("window_close");
    clip_notification = find("notification");
    // Keeps a second run from building a second set of child objects. The flag is set even if no
    // clip was found; Play then finds no entry in the map and returns.
    if (!hasSounds) {
        hasSounds = true;
        CreateSoundControl(SoundType::ButtonOver, clip_buttonOver, 0.9f, 1.0f, 0.4f, 0.6f);
        // Pointer out has no clip of its own: it is the pointer-over clip at roughly half the
        // pitch and half the volume, so six clips make seven sounds.
        CreateSoundControl(SoundType::ButtonOut, clip_buttonOver, 0.5f, 0.6f, 0.2f, 0.3f);
        CreateSoundControl(SoundType::ButtonClick, clip_buttonClick, 1.0f, 1.0f, 0.9f, 1.0f);
        CreateSoundControl(SoundType::ButtonClickDisabled, clip_buttonClickDisabled, 1.0f, 1.0f, 0.9f, 1.0f);
        CreateSoundControl(SoundType::WindowOpen, clip_windowOpen, 1.0f, 1.0f, 0.3f, 0.4f);
        CreateSoundControl(SoundType::WindowClose, clip_windowClose, 1.0f, 1.0f, 0.3f, 0.4f);
        CreateSoundControl(SoundType::Notification, clip_notification, 1.0f, 1.0f, 0.9f, 1.0f);
    }
    // Comes after the controls are built, since ApplyVolume reaches only sources already in the
    // map.
    LoadPrefs();
    ApplyVolume();
}

void AudioSFX::CreateSoundControl(SoundType type, const Plat::AudioClipPtr& clip, float pitchMin, float pitchMax,
                                  float volMin, float volMax)
{
    if (!clip) return;
    Plat::SceneObject* child = gameObject().scene().CreateObject(SoundTypeName(type), &gameObject());
    auto* control = child->AddComponent<SoundControl>();
    control->type = type;
    control->Init(clip);
    control->SetRanges(pitchMin, pitchMax, volMin, volMax);
    sounds[type] = control;
}

void AudioSFX::LoadPrefs()
{
    volume_ = Plat::PlayerPrefs::GetFloat(PrefKey_Volume, 1.0f);
    // Only a stored 1 means muted; any other number reads as not muted.
    mute_ = Plat::PlayerPrefs::GetInt(PrefKey_Mute, 0) == 1;
}

// Muting sets the sources to zero but leaves volume_ alone, so unmuting brings back the earlier
// level.
void AudioSFX::ApplyVolume()
{
    for (auto& [type, s] : sounds)
        if (s->source) s->source->volume(mute_ ? 0.0f : volume_);
}

void AudioSFX::Play(SoundType type, int priority, const void* caller)
{
    (void)caller;
    if (!hasSounds || !enabled_) return;
    const auto it = sounds.find(type);
    if (it == sounds.end() || !it->second->source) return;
    SoundControl* s = it->second;
    // With a last play at 10.00 s, a request at 10.05 s is dropped (10.00 > 9.975) and one at
    // 10.08 s passes (10.00 is not above 10.005). The initial timeLast of -1 lets a first request
    // through even at time 0.
    if (s->timeLast > Plat::Time::time() - RepeatSeconds) return;
    // The first mark of a frame takes its priority as given, whatever an earlier frame left
    // behind. Further marks can only raise it: 50 followed by 1 stays 50.
    if (!s->play) {
        s->play = true;
    } else if (s->priority >= priority) {
        return;
    }
    s->priority = priority;
}

// The priorities stay as they are; the next first mark overwrites them.
void AudioSFX::ClearPlay()
{
    for (auto& [type, s] : sounds) s->play = false;
}

void AudioSFX::LateUpdate()
{
    if (!hasSounds || !enabled_) return;
    playList_.clear();
    for (auto& [type, s] : sounds)
        if (s->play) playList_.push_back(s);
    if (!playList_.empty()) {
        // The highest priority; among equals the lower type (the map's order).
        const auto first = std::max_element(playList_.begin(), playList_.end(),
                                             [](const SoundControl* a, const SoundControl* b) {
                                                 return a->priority < b->priority;
                                             });
        (*first)->Play();
    }
    // Marks that lost are dropped here and do not carry over to the next frame.
    ClearPlay();
}

void AudioSFX::volume(float value)
{
    // An unchanged value touches neither the sources nor the preference store.
    if (value == volume_) return;
    volume_ = value;
    ApplyVolume();
    Plat::PlayerPrefs::SetFloat(PrefKey_Volume, volume_);
}

void AudioSFX::mute(bool value)
{
    if (value == mute_) return;
    mute_ = value;
    ApplyVolume();
    Plat::PlayerPrefs::SetInt(PrefKey_Mute, mute_ ? 1 : 0);
}

// Having no source or no loader counts as finished, so a missing package holds nobody up.
// GetLoadProgress agrees by giving 1 in that case.
bool AudioSFX::loadFinished() const { return !bundleSource || !bundleSource->loader || bundleSource->loader->finished(); }

float AudioSFX::GetLoadProgress(float& totalSize) const
{
    totalSize = 0;
    if (bundleSource && bundleSource->loader) {
        totalSize = bundleSource->loader->fileSize;
        return bundleSource->loader->progress();
    }
    return 1.0f;
}

float AudioSFX::GetLoadProgress() const
{
    return bundleSource && bundleSource->loader ? bundleSource->loader->progress() : 1.0f;
}

// Writes both values without the setters' test for a change, so it can put the keys back after
// ClearPrefsAll.
void AudioSFX::SavePrefsAll()
{
    Plat::PlayerPrefs::SetFloat(PrefKey_Volume, volume_);
    Plat::PlayerPrefs::SetInt(PrefKey_Mute, mute_ ? 1 : 0);
}

// Removes only the stored keys; volume_ and mute_ keep their values for the running session.
void AudioSFX::ClearPrefsAll()
{
    Plat::PlayerPrefs::DeleteKey(PrefKey_Volume);
    Plat::PlayerPrefs::DeleteKey(PrefKey_Mute);
}
