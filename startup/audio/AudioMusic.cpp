/*
 * Plays a list of music tracks through one audio source, with loading, fades and saved
 * preferences. InitAndLoadFirst builds the list and restores the preferences, and SetEnabled then
 * opens the gate for playback. UpdatePlay brings the source in line with the current track, the
 * play choice and mute; a finished load comes back to it through OnSongLoad. Update runs each
 * frame to count play time, load the following track early, move on at the end and set the fade.
 * The play time counter covers all passes of a repeated track, unlike the source's own position.
 */
#include "startup/audio/AudioMusic.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

// ---------------------------------------------------------------- track

AudioMusic::SongControl::SongControl(std::string name, AudioBundleLoader::AudioBundleSource* source)
    : baseName(std::move(name)), bundleSource(source)
{
    MakeTitles(baseName, title, titleSong, titleComposer);
}

// Clears the shared cell as well as releasing it, so a callback that has already locked it sees
// null instead of a dead track.
AudioMusic::SongControl::~SongControl() { *alive_ = nullptr; }

void AudioMusic::SongControl::MakeTitles(std::string_view baseName, std::string& title, std::string& song,
                                         std::string& composer)
{
    title.assign(baseName);
    std::replace(title.begin(), title.end(), '_', ' ');
    bool start = true;
    for (char& c : title) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (start) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Only a space starts a new word, so a letter directly after a hyphen stays lower case.
        start = c == ' ';
    }
    const auto trim = [](std::string_view s) {
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
        return std::string(s);
    };
    // The first hyphen separates composer from song, so
    // "arvell_soundtrack_-_discovery_of_planet_x" gives composer "Arvell Soundtrack" and song
    // "Discovery Of Planet X". Without a hyphen the whole title is the song and the composer is
    // empty.
    const std::size_t dash = title.find('-');
    if (dash == std::string::npos) {
        song = title;
        composer.clear();
    } else {
        song = trim(std::string_view(title).substr(dash + 1));
        composer = trim(std::string_view(title).substr(0, dash));
    }
}

AudioBundleLoader::AudioBundleSource* AudioMusic::SongControl::GetBundleSourceFromBaseName(std::string_view name)
{
    AudioBundleLoader* registry = AudioBundleLoader::InstanceIfExists();
    if (!registry) registry = AudioBundleLoader::Instance();
    if (!registry || registry->sourcesMusic.empty()) return nullptr;
    // The exact base name first: a name that is part of a longer one (a
    // piano version of the same track) must not take that one's package.
    for (const auto& e : registry->sourcesMusic)
        if (e->baseName == name) return e.get();
    for (const auto& e : registry->sourcesMusic)
        if (e->fileName.find(name) != std::string::npos) return e.get();
    return nullptr;
}

void AudioMusic::SongControl::Load()
{
    // With no package or no loader the track still reports completion at once. The null clip then
    // tells OnSongLoad to take it out of the list.
    if (!bundleSource) {
        LoadFinished();
        return;
    }
    bundleSource->CreateLoader();
    if (!bundleSource->loader) {
        LoadFinished();
        return;
    }
    // The loader belongs to the package, not to the track, so its callback holds only a weak
    // reference and does nothing once the track is destroyed.
    std::weak_ptr<SongControl*> alive = alive_;
    bundleSource->loader->Load(CallerKey(), [alive] {
        if (auto a = alive.lock(); a && *a) (*a)->LoadFinished();
    });
}

void AudioMusic::SongControl::LoadFinished()
{
    const BundleLoader::Loader* l = bundleSource ? bundleSource->loader : nullptr;
    if (l && !l->assets.empty() && !bundleSource->clips.empty()) {
        clip = bundleSource->clips.front();
        length = clip->length();
    }
    // Runs on success and failure alike; the receiver tells them apart by whether clip is set.
    if (onLoad) onLoad(*this);
}

void AudioMusic::SongControl::Unload()
{
    // Drops the track's own clip reference first, then withdraws from the loader under the same
    // caller key that Load used. The length from the last load is kept.
    clip = nullptr;
    if (!bundleSource) return;
    bundleSource->CreateLoader();
    if (bundleSource->loader) bundleSource->loader->Unload(CallerKey());
}

// ---------------------------------------------------------------- player

Plat::AudioSource* AudioMusic::source()
{
    if (!source_) {
        source_ = gameObject().GetComponent<Plat::AudioSource>();
        if (!source_) source_ = gameObject().AddComponent<Plat::AudioSource>();
    }
    return source_;
}

void AudioMusic::InitAndLoadFirst()
{
    if (initDone) return;
    initDone = true;
    source();
    AudioBundleLoader* registry = AudioBundleLoader::Instance();
    if (!registry || registry->sourcesMusic.empty()) return;
    const auto add = [this](std::string name, AudioBundleLoader::AudioBundleSource* e) {
        auto s = std::make_unique<SongControl>(std::move(name), e);
        // Capturing this is sound because the player owns its tracks, in songs or in removed_.
        s->onLoad = [this](SongControl& x) { OnSongLoad(x); };
        songs.push_back(std::move(s));
    };
    for (const char* name : PrefferedSongQueue)
        if (auto* e = SongControl::GetBundleSourceFromBaseName(name)) add(name, e);
    // Adds the remaining packages in registry order, passing over those whose base name is already
    // listed.
    for (const auto& e : registry->sourcesMusic)
        if (!GetSongByBaseName(e->baseName)) add(e->baseName, e.get());
    // Loop counts and fades are set before LoadPrefs, because that call ends in UpdatePlay. A
    // count above 1 also turns the fade on.
    SetSongLoopCount("arvell_soundtrack_-_aura_of_the_alien_piano", 3);
    // This track plays once but fades too, so its flag is set directly.
    if (SongControl* s = GetSongByBaseName("arvell_soundtrack_-_aura_of_the_alien")) s->enableVolumeFade = true;
    LoadPrefs();
}

void AudioMusic::LoadPrefs()
{
    using Plat::PlayerPrefs;
    if (PlayerPrefs::HasKey(PrefKey_DisabledSongs)) {
        const std::string list = PlayerPrefs::GetString(PrefKey_DisabledSongs);
        std::string_view rest = list;
        // Takes names off the front one at a time: "x|y" switches off x, leaves "y", then switches
        // off y and ends as no bar is left. Names that match no track are ignored.
        while (!rest.empty()) {
            const std::size_t bar = rest.find('|');
            if (SongControl* s = GetSongByBaseName(rest.substr(0, bar))) s->songEnabled = false;
            if (bar == std::string_view::npos) break;
            rest.remove_prefix(bar + 1);
        }
    }
    if (PlayerPrefs::HasKey(PrefKey_Volume)) volume_ = PlayerPrefs::GetFloat(PrefKey_Volume, 1.0f);
    if (PlayerPrefs::HasKey(PrefKey_Mute)) mute_ = PlayerPrefs::GetInt(PrefKey_Mute) == 1;
    ApplyVolume();
    song = nullptr;
    for (const auto& s : songs) {
        if (s->songEnabled) {
            song = s.get();
            break;
        }
    }
    if (song) {
        // A missing key counts as wanting to play, so music starts by default on a first run.
        isPlayingEnabled_ = !PlayerPrefs::HasKey(PrefKey_IsPlaying) || PlayerPrefs::GetInt(PrefKey_IsPlaying) == 1;
    } else {
        // With every track switched off the first one still becomes current, so the player has a
        // track to show, but it does not start by itself.
        song = songs.empty() ? nullptr : songs.front().get();
        isPlayingEnabled_ = false;
    }
    UpdatePlay();
}

void AudioMusic::SetEnabled()
{
    enabled_ = true;
    UpdatePlay();
}

void AudioMusic::ApplyVolume()
{
    // The fade scales the user's volume without changing it: volume 0.8 at fade 0.5 plays at 0.4.
    // Mute overrides both.
    if (Plat::AudioSource* s = source()) s->volume(mute_ ? 0.0f : volume_ * volumeFade_);
}

void AudioMusic::SavePlaying() { Plat::PlayerPrefs::SetInt(PrefKey_IsPlaying, isPlayingEnabled_ ? 1 : 0); }
void AudioMusic::SaveMute() { Plat::PlayerPrefs::SetInt(PrefKey_Mute, mute_ ? 1 : 0); }

void AudioMusic::SaveDisabledSongs()
{
    // Writes the format LoadPrefs splits, so a base name must not contain '|'.
    std::string list;
    for (const auto& s : songs) {
        if (s->songEnabled) continue;
        if (!list.empty()) list.push_back('|');
        list += s->baseName;
    }
    Plat::PlayerPrefs::SetString(PrefKey_DisabledSongs, list);
}

void AudioMusic::volume(float value)
{
    if (value == volume_) return;
    volume_ = value;
    ApplyVolume();
    Plat::PlayerPrefs::SetFloat(PrefKey_Volume, volume_);
}

void AudioMusic::mute(bool value)
{
    if (value == mute_) return;
    mute_ = value;
    ApplyVolume();
    SaveMute();
    // Muting also pauses the source, and unmuting resumes it if the play choice is still on.
    UpdatePlay();
}

bool AudioMusic::isPlaying() { return source()->isPlaying(); }

float AudioMusic::songTime() { return source()->time(); }

void AudioMusic::songTime(float seconds) { source()->time(seconds); }

float AudioMusic::songProgress() const
{
    if (!song || song->length <= 0) return 0.0f;
    // Progress spans all passes: 90 s into a 60 s track played 3 times is 90 / 180 = 0.5.
    return songTimeConter / (song->length * static_cast<float>(song->loopCount));
}

void AudioMusic::songProgress(float p)
{
    if (!song) return;
    // Seeking to the end means moving on to the next track.
    if (p >= 1.0f || std::abs(p - 1.0f) <= std::numeric_limits<float>::epsilon()) {
        PlayNext();
        return;
    }
    const float length = song->length;
    Plat::AudioSource* src = source();
    if (song->loopCount < 2) {
        // For a 100 s track, p = 0.999 asks for 99.9 s and is held at 99.5 s. The outer max keeps
        // the position at 0 for a track shorter than the margin.
        const float t = std::max(0.0f, std::min(length * p, length - SeekEndMargin));
        src->time(t);
        songTimeConter = t;
        return;
    }
    if (length <= 0) return;
    // Splits the overall time into a pass number and a position within it: 60 s played 3 times at
    // p = 0.5 gives x = 90, so n = 1 and t = 30.
    float x = length * static_cast<float>(song->loopCount) * p;
    float t = std::fmod(x, length);
    const float n = std::floor(x / length);
    if (t > length - SeekEndMargin) {
        t = std::max(0.0f, length - SeekEndMargin);
        // The counter is rebuilt from the shortened position so that the two agree: x = 119.8 has
        // t = 59.8, which becomes 59.5, and x becomes 119.5.
        x = t + length * n;
    }
    src->loop(n < static_cast<float>(song->loopCount));
    src->time(t);
    songTimeConter = x;
}

bool AudioMusic::loadFinished() const
{
    // Having nothing to load counts as finished, so callers waiting for the music are not held up
    // by an empty list.
    if (songs.empty() || !song || !song->bundleSource || !song->bundleSource->loader) return true;
    return !song->bundleSource->loader->loading();
}

float AudioMusic::GetLoadProgress(float& totalSize) const
{
    totalSize = 0;
    if (song && song->bundleSource && song->bundleSource->loader && song->bundleSource->loader->loading()) {
        totalSize = song->bundleSource->loader->fileSize;
        return song->bundleSource->loader->progress();
    }
    return 1.0f;
}

float AudioMusic::GetLoadProgress() const
{
    if (!song || loadFinished()) return 1.0f;
    // loadFinished returned false, which proves that the package and its loader exist.
    return song->bundleSource->loader->progress();
}

void AudioMusic::SetSourceClip(const Plat::AudioClipPtr& clip)
{
    Plat::AudioSource* src = source();
    if (src->clip() != clip) src->clip(clip);
}

void AudioMusic::UpdatePlay()
{
    // Before SetEnabled this returns at once, so neither a load nor playback starts from here.
    if (!song || !enabled_) return;
    Plat::AudioSource* src = source();
    if (isPlayingEnabled_ && !mute_) {
        // The load may report back before it returns or much later. In the later case the clip is
        // still null, nothing starts below, and OnSongLoad calls this method again when the clip
        // arrives.
        if (!song->clip) song->Load();
        if (!song) return;
        if (src->clip() != song->clip) {
            const bool held = src->clip() != nullptr;
            src->Stop();
            src->time(0);
            // The counter restarts only when another clip is replaced; on an empty source it is
            // left as it was and used for the start position below.
            if (held) songTimeConter = 0;
            src->clip(song->clip);
        }
        if (src->clip() && !src->isPlaying()) {
            // Play resumes from a paused position and starts a stopped source
            // from its position (the start after a stop or a clip change).
            src->Play();
            // The counter is a valid source position only during the first pass. In later passes
            // it exceeds the clip length, and the source's own position stands.
            if (songTimeConter > 0 && songTimeConter < song->length) src->time(songTimeConter);
        }
    } else if (src->clip() && src->isPlaying()) {
        src->Pause();
    }
}

void AudioMusic::Play()
{
    isPlayingEnabled_ = true;
    SavePlaying();
    // Asking to play lifts mute, which would otherwise keep UpdatePlay from starting the source.
    if (mute_) {
        mute_ = false;
        SaveMute();
        ApplyVolume();
    }
    UpdatePlay();
}

void AudioMusic::Stop()
{
    isPlayingEnabled_ = false;
    SavePlaying();
    // Unlike a pause, a stop forgets the position and detaches the clip, so the next start begins
    // at zero. The track itself stays current and loaded.
    songTimeConter = 0;
    Plat::AudioSource* src = source();
    if (src->clip()) {
        src->Stop();
        src->time(0);
        src->clip(nullptr);
    }
}

void AudioMusic::PlayPauseSwitch()
{
    isPlayingEnabled_ = !isPlayingEnabled_;
    SavePlaying();
    if (isPlayingEnabled_ && mute_) {
        mute_ = false;
        SaveMute();
        ApplyVolume();
    }
    UpdatePlay();
}

void AudioMusic::Replay()
{
    if (!song || !song->clip || !enabled_) return;
    isPlayingEnabled_ = true;
    SavePlaying();
    Plat::AudioSource* src = source();
    src->time(0);
    songTimeConter = 0;
    if (mute_) {
        mute_ = false;
        ApplyVolume();
        SaveMute();
    }
    // After Stop the source holds no clip, so it has to be attached again before playing.
    if (src->clip() != song->clip) src->clip(song->clip);
    if (!src->isPlaying()) src->Play();
}

// Switches to another track while keeping the play state: a paused player stays paused on the new
// one. song must not be null when next is given; PlayNext and PlayPrev check that first.
void AudioMusic::ChangeSong(SongControl* next)
{
    if (!next) {
        Stop();
        return;
    }
    if (!next->clip) next->Load();
    // Read before Stop, which turns the play choice off.
    const bool was = isPlayingEnabled_;
    Stop();
    if (next != song) {
        song->Unload();
        song = next;
        SetSourceClip(song->clip);
        Plat::PlayerPrefs::SetString(PrefKey_SongName, song->baseName);
        if (was) Play();
    } else if (was) {
        // When the only enabled track follows itself, it restarts without giving up its package.
        Replay();
    }
}

void AudioMusic::PlayNext()
{
    if (!song || songs.empty() || !enabled_) return;
    ChangeSong(GetNextSong());
}

void AudioMusic::PlayPrev()
{
    if (!song || songs.empty() || !enabled_) return;
    ChangeSong(GetPrevSong());
}

void AudioMusic::PlaySongByBaseName(std::string_view name)
{
    if (!song || songs.empty() || !enabled_) return;
    // Choosing the track that is already set to play does not restart it.
    if (name == song->baseName && isPlayingEnabled_) return;
    if (name != song->baseName) {
        SongControl* s = GetSongByBaseName(name);
        if (!s) return;
        if (s != song) {
            Stop();
            song->Unload();
            song = s;
            SetSourceClip(song->clip);
            Plat::PlayerPrefs::SetString(PrefKey_SongName, song->baseName);
        }
        if (!song->clip) {
            song->Load();
            SetSourceClip(song->clip);
        }
    }
    // Picking a track by name starts it even if the player was paused, unlike PlayNext and
    // PlayPrev.
    Play();
}

void AudioMusic::OnSongLoad(SongControl& s)
{
    if (!s.clip) {
        // Its package failed or held no clip: out of the list (kept alive, a
        // caller may still hold it).
        const auto it = std::find_if(songs.begin(), songs.end(), [&](const auto& p) { return p.get() == &s; });
        if (it != songs.end()) {
            removed_.push_back(std::move(*it));
            songs.erase(it);
        }
        return;
    }
    // A track loaded ahead of its turn just keeps its clip; only the current one may start now.
    if (&s == song) UpdatePlay();
}

int AudioMusic::IndexOf(const SongControl* s) const
{
    for (std::size_t i = 0; i < songs.size(); ++i)
        if (songs[i].get() == s) return static_cast<int>(i);
    return -1;
}

AudioMusic::SongControl* AudioMusic::Walk(int direction) const
{
    const int n = static_cast<int>(songs.size());
    if (n == 0) return nullptr;
    const int at = IndexOf(song);
    // The current track may have been taken out of the list after a failed load; the search then
    // starts from the top.
    if (at < 0) {
        for (const auto& s : songs)
            if (s->songEnabled) return s.get();
        return nullptr;
    }
    for (int step = 1; step <= n; ++step) {
        // The added n keeps the index from going negative: with 4 tracks, one step back from 0
        // gives (-1 + 4) % 4 = 3. The last step, n, lands on the current track itself, so a lone
        // enabled track is its own successor.
        SongControl* s = songs[static_cast<std::size_t>(((at + direction * step) % n + n) % n)].get();
        if (s->songEnabled) return s;
    }
    return nullptr;
}

AudioMusic::SongControl* AudioMusic::GetNextSong() const { return Walk(1); }
AudioMusic::SongControl* AudioMusic::GetPrevSong() const { return Walk(-1); }

AudioMusic::SongControl* AudioMusic::GetSongByBaseName(std::string_view name) const
{
    for (const auto& s : songs)
        if (s->baseName == name) return s.get();
    return nullptr;
}

void AudioMusic::SwitchSongEnabled(std::string_view name)
{
    SongControl* s = GetSongByBaseName(name);
    if (!s) return;
    // This affects which track is chosen next; a current track that is switched off plays on.
    s->songEnabled = !s->songEnabled;
    SaveDisabledSongs();
}

void AudioMusic::SetSongEnabled(std::string_view name, bool value)
{
    SongControl* s = GetSongByBaseName(name);
    if (!s || s->songEnabled == value) return;
    s->songEnabled = value;
    SaveDisabledSongs();
}

bool AudioMusic::GetSongEnabled(std::string_view name) const
{
    const SongControl* s = GetSongByBaseName(name);
    return s && s->songEnabled;
}

void AudioMusic::SetSongLoopCount(std::string_view name, int count)
{
    if (SongControl* s = GetSongByBaseName(name)) {
        s->loopCount = count;
        // Overwrites the fade flag in both directions, so a separate choice through
        // SetSongEnableVolumeFade has to come after this call.
        s->enableVolumeFade = count > 1;
    }
}

void AudioMusic::SetSongEnableVolumeFade(std::string_view name, bool value)
{
    if (SongControl* s = GetSongByBaseName(name)) s->enableVolumeFade = value;
}

void AudioMusic::SavePrefsAll()
{
    using Plat::PlayerPrefs;
    PlayerPrefs::SetFloat(PrefKey_Volume, volume_);
    SaveMute();
    SavePlaying();
    if (song) PlayerPrefs::SetString(PrefKey_SongName, song->baseName);
    SaveDisabledSongs();
}

void AudioMusic::ClearPrefsAll()
{
    using Plat::PlayerPrefs;
    // Removes only the stored values; those in memory stay in force, and later changes store them
    // again.
    for (const char* k : {PrefKey_Volume, PrefKey_Mute, PrefKey_SongName, PrefKey_IsPlaying, PrefKey_DisabledSongs})
        PlayerPrefs::DeleteKey(k);
}

void AudioMusic::Update()
{
    if (!enabled_ || !song || !song->clip) return;
    Plat::AudioSource* src = source();
    // Counts only while the source is playing, so pauses do not bring the end nearer.
    if (src->isPlaying()) songTimeConter += Plat::Time::deltaTime();
    const auto full = [](const SongControl* s) {
        return s->loopCount > 1 ? s->length * static_cast<float>(s->loopCount) : s->length;
    };
    float total = full(song);
    // Half of all passes together, so a 60 s track played 3 times triggers the next load after 90
    // s.
    if (total > 0 && songTimeConter / total > 0.5f) {
        if (SongControl* next = GetNextSong(); next && !next->clip) next->Load();
    }
    if (songTimeConter > total) {
        PlayNext();
        // PlayNext may have changed the track, so its clip and total are looked at afresh; a track
        // still loading has no fade to compute.
        if (!song || !song->clip) return;
        total = full(song);
    }
    const float length = song->length;
    float f = 1.0f;
    if (song->loopCount < 2) {
        src->loop(false);
        if (song->enableVolumeFade) {
            const float pos = src->time();
            // Fades over the first and last second by source position: in a 100 s track 0.4 s
            // gives 0.4, 99.7 s gives 0.3, and the middle gives 1.
            f = pos < 1.0f ? pos : (pos > length - 1.0f ? length - pos : 1.0f);
        }
    } else {
        // Looping ends halfway through the last pass, at 150 s for 60 s played 3 times. The half
        // pass of slack on either side keeps small differences between counter and source from
        // cutting a pass or adding one.
        src->loop(songTimeConter <= length * (static_cast<float>(song->loopCount) - 0.5f));
        if (song->enableVolumeFade && length > 0) {
            // Only the first pass fades in and only the last fades out; joins between passes stay
            // at full volume. With 3 passes of 60 s, 179.4 s falls in pass 2 and gives 0.6.
            const int k = static_cast<int>(std::floor(songTimeConter / length));
            if (k == 0) {
                f = std::min(songTimeConter, 1.0f);
            } else if (k == song->loopCount - 1) {
                f = std::min(length * static_cast<float>(song->loopCount) - songTimeConter, 1.0f);
            }
        }
    }
    f = std::clamp(f, 0.0f, 1.0f);
    // The source's volume is touched only when the fade has changed.
    if (f != volumeFade_) {
        volumeFade_ = f;
        ApplyVolume();
    }
    // Restarts a source that went silent while it should play. If a single-pass track ends just
    // before the counter reaches its length, UpdatePlay seeks back to the counter's position, so
    // the count can run on and trigger the next track.
    if (isPlayingEnabled_ && !mute_ && src->clip() && src->clip() == song->clip && !src->isPlaying()) Play();
}
