#pragma once
// AudioMusic: the background music. Tracks, each in its own package, play
// one after another in a fixed order (the preferred names first, then the
// other packages in registry order), skipping tracks the user switched off
// and wrapping round; a track may repeat a set number of times, with 1 s
// volume fades at its ends. Volume, mute, the play choice, the current
// track and the switched-off tracks persist in the preference store
// ("music_volume", "music_mute", "music_playing", "music_songName",
// "music_disabledSongs"). Only the current track's package is held; the
// next one loads when the current one passes half its time. A component on
// the audio manager's object, playing through that object's source. Main
// thread only.
//
// A preferred name binds to the package whose base name equals it, and only
// when none does to the first package whose file name contains it.

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "startup/audio/AudioBundleLoader.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Plat {
class AudioSource;
}

class AudioMusic : public Plat::Behaviour {
public:
    static constexpr std::array<const char*, 5> PrefferedSongQueue = {
        "doranth_-_painting_the_solar_system", "arvell_soundtrack_-_discovery_of_planet_x",
        "arvell_soundtrack_-_aura_of_the_alien_piano", "arvell_soundtrack_-_aura_of_the_alien",
        "arvell_soundtrack_-_leaving_the_outpost"};
    static constexpr const char* PrefKey_Volume = "music_volume";
    static constexpr const char* PrefKey_Mute = "music_mute";
    static constexpr const char* PrefKey_SongName = "music_songName";
    static constexpr const char* PrefKey_IsPlaying = "music_playing";
    static constexpr const char* PrefKey_DisabledSongs = "music_disabledSongs";
    // Seeking never lands closer than this to a pass's end.
    static constexpr float SeekEndMargin = 0.5f;

    class SongControl {
    public:
        SongControl(std::string baseName, AudioBundleLoader::AudioBundleSource* source);
        ~SongControl();
        SongControl(const SongControl&) = delete;
        SongControl& operator=(const SongControl&) = delete;

        std::string title, titleSong, titleComposer;
        std::string baseName;
        AudioBundleLoader::AudioBundleSource* bundleSource = nullptr;
        Plat::AudioClipPtr clip;
        float length = 0;
        std::function<void(SongControl&)> onLoad;
        bool songEnabled = true;
        int loopCount = 1;
        bool enableVolumeFade = false;

        static AudioBundleLoader::AudioBundleSource* GetBundleSourceFromBaseName(std::string_view baseName);
        // "a_b_-_c_d" -> title "A B - C D", song "C D", composer "A B".
        static void MakeTitles(std::string_view baseName, std::string& title, std::string& song,
                               std::string& composer);
        void Load();
        void Unload();

    private:
        void LoadFinished();
        BundleLoader::Caller CallerKey() const { return BundleLoader::CallerKey(this); }
        std::shared_ptr<SongControl*> alive_ = std::make_shared<SongControl*>(this);
    };

    SongControl* song = nullptr;
    std::vector<std::unique_ptr<SongControl>> songs;
    bool initDone = false;
    float songTimeConter = 0;

    void InitAndLoadFirst();
    void SetEnabled();
    bool isEnabled() const { return enabled_; }

    Plat::AudioSource* source();
    float volume() const { return volume_; }
    void volume(float value);
    bool mute() const { return mute_; }
    void mute(bool value);
    bool isPlaying();
    bool isPlayingEnabled() const { return isPlayingEnabled_; }
    float songTime();
    void songTime(float seconds);
    float songLength() const { return song ? song->length : 0.0f; }
    float songProgress() const;
    void songProgress(float p);
    bool hasContent() const { return !songs.empty(); }
    bool loadFinished() const;
    float GetLoadProgress(float& totalSize) const;
    float GetLoadProgress() const;

    void Play();
    void Stop();
    void PlayPauseSwitch();
    void Replay();
    void PlayNext();
    void PlayPrev();
    void PlaySongByBaseName(std::string_view baseName);
    void SwitchSongEnabled(std::string_view baseName);
    void SetSongEnabled(std::string_view baseName, bool value);
    bool GetSongEnabled(std::string_view baseName) const;
    void SetSongLoopCount(std::string_view baseName, int count);
    void SetSongEnableVolumeFade(std::string_view baseName, bool value);
    SongControl* GetSongByBaseName(std::string_view baseName) const;
    SongControl* GetNextSong() const;
    SongControl* GetPrevSong() const;
    void SavePrefsAll();
    void ClearPrefsAll();
    float volumeFade() const { return volumeFade_; }

protected:
    void Update() override;

private:
    void LoadPrefs();
    void SaveDisabledSongs();
    void SavePlaying();
    void SaveMute();
    void ApplyVolume();
    void UpdatePlay();
    void ChangeSong(SongControl* next);
    void OnSongLoad(SongControl& s);
    int IndexOf(const SongControl* s) const;
    SongControl* Walk(int direction) const;
    void SetSourceClip(const Plat::AudioClipPtr& clip);

    bool enabled_ = false;
    // Tracks taken out of the list after a failed load; kept so that no
    // pointer to them dangles.
    std::vector<std::unique_ptr<SongControl>> removed_;
    Plat::AudioSource* source_ = nullptr;
    float volume_ = 1.0f;
    bool mute_ = false;
    float volumeFade_ = 1.0f;
    bool isPlayingEnabled_ = false;
};
