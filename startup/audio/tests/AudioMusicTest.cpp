/*
 * Checks the music player from the order of its track list to the sound it produces. Most tests
 * add packages to a World, set stored preferences where needed, call Start and then step frames
 * until a clip is loaded or a track changes. Preferences and packages must be in place before
 * Start, because the player reads both there. The last two tests record the output through a disk
 * capture and measure its level over time; the others look at the player's state and the
 * preference store.
 */
#include "platform/audio/AudioDiskCapture.h"
#include "platform/audio/AudioSource.h"
#include "platform/storage/PlayerPrefs.h"
#include "startup/audio/tests/AudioTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace AudioTestKit;
using Plat::PlayerPrefs;

constexpr const char* kPainting = "doranth_-_painting_the_solar_system";
constexpr const char* kDiscovery = "arvell_soundtrack_-_discovery_of_planet_x";
constexpr const char* kPiano = "arvell_soundtrack_-_aura_of_the_alien_piano";
// This name is the beginning of kPiano, so a search by substring alone would bind the plain track
// to the piano package. Several tests below rest on that overlap.
constexpr const char* kAura = "arvell_soundtrack_-_aura_of_the_alien";
constexpr const char* kOutpost = "arvell_soundtrack_-_leaving_the_outpost";

// Base names in list order, so one comparison checks both content and order.
std::vector<std::string> Names(const AudioMusic& m)
{
    std::vector<std::string> out;
    for (const auto& s : m.songs) out.push_back(s->baseName);
    return out;
}

// Starts the manager the way the application engine does.
AudioMusic* Start(World& w)
{
    AudioManager* m = w.Manager();
    if (!m) return nullptr;
    // This only begins the loading; a test that needs a clip or a playing track waits for it with
    // StepUntil.
    m->InitAndLoad();
    m->SetEnabled();
    return m->music;
}

TEST(AudioMusic, ListsThePreferredTracksFirstBindingExactNamesBeforeSubstrings)
{
    World w;
    // Registry order: the piano package before the plain one.
    w.AddMusicTone("zeta_-_extra", 1);
    w.AddMusicTone(kOutpost, 1);
    w.AddMusicTone(kPiano, 1);
    w.AddMusicTone(kAura, 1);
    w.AddMusicTone(kDiscovery, 1);
    w.AddMusicTone(kPainting, 1);
    AudioMusic* m = Start(w);
    ASSERT_NE(m, nullptr);
    // The preferred tracks come in their own fixed order, whatever the order of registration.
    // "zeta_-_extra" was registered first but is not a preferred name, so it goes last.
    EXPECT_EQ(Names(*m), (std::vector<std::string>{kPainting, kDiscovery, kPiano, kAura, kOutpost, "zeta_-_extra"}));
    AudioMusic::SongControl* aura = m->GetSongByBaseName(kAura);
    ASSERT_NE(aura, nullptr);
    // The piano package was registered earlier and its file name also holds the plain name, so
    // this shows that an exact match wins over an earlier partial one.
    EXPECT_EQ(aura->bundleSource->fileName, std::string(kAura) + ".bundle");
    EXPECT_EQ(m->GetSongByBaseName(kPiano)->loopCount, 3);
    EXPECT_TRUE(m->GetSongByBaseName(kPiano)->enableVolumeFade);
    EXPECT_TRUE(aura->enableVolumeFade);
    EXPECT_EQ(aura->loopCount, 1);
    // A preferred name with no package of its own still takes a package whose
    // file name holds it; that package also comes as a track of its own.
    World w2;
    w2.AddMusicTone("android_doranth_-_painting_the_solar_system_remaster", 1);
    AudioMusic* m2 = Start(w2);
    // Just two entries: preferred names that match no package are left out of the list.
    ASSERT_EQ(m2->songs.size(), 2u);
    EXPECT_EQ(m2->songs[0]->baseName, kPainting);
    EXPECT_EQ(m2->songs[1]->baseName, "doranth_-_painting_the_solar_system_remaster");
    // The two tracks share one source object and do not hold copies of it.
    EXPECT_EQ(m2->songs[0]->bundleSource, m2->songs[1]->bundleSource);
}

TEST(AudioMusic, TitlesSplitComposerAndSong)
{
    struct Case {
        const char* base;
        const char* title;
        const char* song;
        const char* composer;
    };
    // "_-_" separates composer from song, and without it the composer stays empty. Underscores
    // become spaces and each word gets a capital, but a hyphen inside a word starts no new one,
    // hence "By-product". Capitals in the input are lowered first, so "NEBULA" becomes "Nebula".
    const Case cases[] = {
        {"doranth_-_painting_the_solar_system", "Doranth - Painting The Solar System", "Painting The Solar System",
         "Doranth"},
        {"max_mccracken_-_by-product", "Max Mccracken - By-product", "By-product", "Max Mccracken"},
        {"NEBULA", "Nebula", "Nebula", ""},
    };
    for (const Case& c : cases) {
        std::string title, song, composer;
        AudioMusic::SongControl::MakeTitles(c.base, title, song, composer);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(song, c.song);
        EXPECT_EQ(composer, c.composer);
    }
}

TEST(AudioMusic, SwitchedOffTracksAreSkippedAndTheListIsSaved)
{
    World w;
    for (const char* n : {kPainting, kDiscovery, kPiano}) w.AddMusicTone(n, 1);
    // "nobody" matches no track; it is here to show that unknown names are tolerated on reading
    // and gone after the next save.
    PlayerPrefs::SetString(AudioMusic::PrefKey_DisabledSongs, std::string(kDiscovery) + "|nobody");
    AudioMusic* m = Start(w);
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->song, nullptr);
    EXPECT_EQ(m->song->baseName, kPainting);
    EXPECT_TRUE(m->isPlayingEnabled());
    ASSERT_TRUE(w.StepUntil([&] { return m->song->clip != nullptr; }));
    EXPECT_TRUE(m->isPlaying());
    // The list is painting, discovery, piano, aura. Discovery is switched off, so the step from
    // painting lands on piano.
    m->PlayNext();
    EXPECT_EQ(m->song->baseName, kPiano);
    EXPECT_EQ(PlayerPrefs::GetString(AudioMusic::PrefKey_SongName), kPiano);
    // Without a package of its own the plain aura track plays the piano one
    // (the file name holds its name).
    m->PlayNext();
    EXPECT_EQ(m->song->baseName, kAura);
    EXPECT_EQ(m->song->bundleSource, m->GetSongByBaseName(kPiano)->bundleSource);
    // Aura is the last entry, so next wraps round to the first, and the step back after it wraps
    // the other way.
    m->PlayNext();
    EXPECT_EQ(m->song->baseName, kPainting);
    m->PlayPrev();
    EXPECT_EQ(m->song->baseName, kAura);
    m->PlayPrev();
    EXPECT_EQ(m->song->baseName, kPiano);
    m->SwitchSongEnabled(kPainting);
    // The saved names follow the order of the track list, not the order in which they were
    // switched off: painting was switched off last but is written first.
    EXPECT_EQ(PlayerPrefs::GetString(AudioMusic::PrefKey_DisabledSongs), std::string(kPainting) + "|" + kDiscovery);
    m->SetSongEnabled(kDiscovery, true);
    EXPECT_EQ(PlayerPrefs::GetString(AudioMusic::PrefKey_DisabledSongs), kPainting);
    // A name that is not in the list reads as switched off.
    EXPECT_FALSE(m->GetSongEnabled("nobody"));
    // Switching the current track off keeps it playing.
    m->SwitchSongEnabled(kPiano);
    EXPECT_EQ(m->song->baseName, kPiano);
    EXPECT_TRUE(m->isPlayingEnabled());
}

TEST(AudioMusic, WithEveryTrackOffTheFirstIsCurrentAndNextStops)
{
    World w;
    for (const char* n : {kPainting, kDiscovery}) w.AddMusicTone(n, 1);
    PlayerPrefs::SetString(AudioMusic::PrefKey_DisabledSongs, std::string(kPainting) + "|" + kDiscovery);
    AudioMusic* m = Start(w);
    ASSERT_NE(m->song, nullptr);
    // The first track still becomes current, so song is not null, but playing is not enabled.
    EXPECT_EQ(m->song->baseName, kPainting);
    EXPECT_FALSE(m->isPlayingEnabled());
    m->PlayNext();
    EXPECT_FALSE(m->isPlayingEnabled());
    // The default of -1 tells a stored 0 from a key that was never written. Other checks in these
    // tests use the same device.
    EXPECT_EQ(PlayerPrefs::GetInt(AudioMusic::PrefKey_IsPlaying, -1), 0);
    m->PlayPrev();
    EXPECT_FALSE(m->isPlaying());
}

TEST(AudioMusic, PreferencesAreReadAtStartAndWrittenOnChange)
{
    World w;
    w.AddMusicTone(kPainting, 1);
    PlayerPrefs::SetFloat(AudioMusic::PrefKey_Volume, 0.25f);
    PlayerPrefs::SetInt(AudioMusic::PrefKey_Mute, 1);
    PlayerPrefs::SetInt(AudioMusic::PrefKey_IsPlaying, 1);
    AudioMusic* m = Start(w);
    EXPECT_FLOAT_EQ(m->volume(), 0.25f);
    EXPECT_TRUE(m->mute());
    // Mute silences the source while volume() still reports the stored 0.25.
    EXPECT_FLOAT_EQ(m->source()->volume(), 0.0f);
    w.host.Step(3);
    EXPECT_FALSE(m->isPlaying());  // muted: nothing plays, nothing loads
    m->volume(0.5f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(AudioMusic::PrefKey_Volume), 0.5f);
    // Play while muted unmutes and saves it.
    m->Play();
    EXPECT_FALSE(m->mute());
    EXPECT_EQ(PlayerPrefs::GetInt(AudioMusic::PrefKey_Mute, -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(AudioMusic::PrefKey_IsPlaying, -1), 1);
    ASSERT_TRUE(w.StepUntil([&] { return m->isPlaying(); }));
    EXPECT_FLOAT_EQ(m->source()->volume(), 0.5f);
    m->PlayPauseSwitch();
    EXPECT_FALSE(m->isPlaying());
    EXPECT_EQ(PlayerPrefs::GetInt(AudioMusic::PrefKey_IsPlaying, -1), 0);
    m->mute(true);
    EXPECT_EQ(PlayerPrefs::GetInt(AudioMusic::PrefKey_Mute, -1), 1);
    // The player is both paused and muted here. The switch then acts like Play: it lifts the mute
    // as well as resuming.
    m->PlayPauseSwitch();
    EXPECT_FALSE(m->mute());
    EXPECT_TRUE(m->isPlaying());
    m->ClearPrefsAll();
    EXPECT_FALSE(PlayerPrefs::HasKey(AudioMusic::PrefKey_Volume));
    // Clearing removes only the stored keys; the player still holds its values in memory, and this
    // call writes them back.
    m->SavePrefsAll();
    EXPECT_EQ(PlayerPrefs::GetString(AudioMusic::PrefKey_SongName), kPainting);
    EXPECT_EQ(PlayerPrefs::GetString(AudioMusic::PrefKey_DisabledSongs, "x"), "");
}

TEST(AudioMusic, SeekingKeepsHalfASecondFromTheEndAndOneMovesOn)
{
    World w;
    w.AddMusicTone(kPainting, 120, 100);
    w.AddMusicTone(kPiano, 60, 100);
    AudioMusic* m = Start(w);
    ASSERT_TRUE(w.StepUntil([&] { return m->song->clip != nullptr; }));
    // 0.999 of 120 s is 119.88 s, which is past the limit of 119.5 s, so the position is held
    // there. A quarter, 30 s, is taken as it is.
    m->songProgress(0.999f);
    EXPECT_FLOAT_EQ(m->songTime(), 119.5f);
    EXPECT_FLOAT_EQ(m->songTimeConter, 119.5f);
    m->songProgress(0.25f);
    EXPECT_FLOAT_EQ(m->songTime(), 30.0f);
    // Exactly 1 is not held back: it ends the track and the next one becomes current.
    m->songProgress(1.0f);
    ASSERT_EQ(m->song->baseName, kPiano);
    ASSERT_TRUE(w.StepUntil([&] { return m->song->clip != nullptr; }));
    // Three passes of 60 s: 0.5 is 90 s, in the second pass.
    m->songProgress(0.5f);
    // songTime is the place within the clip and songTimeConter counts across the passes: 90 s is
    // one full pass of 60 s plus 30 s.
    EXPECT_FLOAT_EQ(m->songTime(), 30.0f);
    EXPECT_FLOAT_EQ(m->songTimeConter, 90.0f);
    EXPECT_TRUE(m->source()->loop());
    m->songProgress(0.999f);  // 179.82 s: the last half second of the last pass
    // Two full passes and 59.5 s make 179.5 s, so the half second is kept from the end of the last
    // pass.
    EXPECT_FLOAT_EQ(m->songTime(), 59.5f);
    EXPECT_FLOAT_EQ(m->songTimeConter, 179.5f);
    // Reads back about 0.997, the position actually reached, not the 0.999 asked for.
    EXPECT_NEAR(m->songProgress(), 179.5f / 180.0f, 1e-6);
}

TEST(AudioMusic, PassingHalfTimeLoadsTheNextTrackOnceAndAChangeReleasesTheLast)
{
    World w;
    w.AddMusicTone(kPainting, 1);
    w.AddMusicTone(kDiscovery, 1);
    AudioMusic* m = Start(w);
    ASSERT_TRUE(w.StepUntil([&] { return m->song->clip != nullptr; }));
    AudioMusic::SongControl* next = m->GetSongByBaseName(kDiscovery);
    ASSERT_NE(next, nullptr);
    // Nothing is loaded for the next track while the current one is in its first half.
    EXPECT_EQ(next->bundleSource->loader, nullptr);
    while (m->songTimeConter <= 0.5f) w.host.Step();
    // The track lasts 1 s, so half time is 0.5 s, and passing it has requested the next package.
    ASSERT_NE(next->bundleSource->loader, nullptr);
    EXPECT_EQ(next->bundleSource->loader->callers.size(), 1u);
    w.host.Step(5);
    // Still one caller after five more frames: the early load is asked for once, not on every
    // frame of the second half.
    EXPECT_EQ(next->bundleSource->loader->callers.size(), 1u);
    AudioMusic::SongControl* first = m->song;
    ASSERT_TRUE(w.StepUntil([&] { return m->song == next; }));  // the offline mixer never ends a clip: frame time does
    // The change takes the old track's caller off its loader and drops its clip, so the package is
    // no longer held by this player.
    EXPECT_TRUE(first->bundleSource->loader->callers.empty());
    EXPECT_EQ(first->clip, nullptr);
    EXPECT_EQ(PlayerPrefs::GetString(AudioMusic::PrefKey_SongName), kDiscovery);
}

TEST(AudioMusic, ATrackWhosePackageFailsLeavesTheList)
{
    World w;
    w.AddMusicTone(kPainting, 1);
    // Registers an entry for which no file is written, so its load has to fail.
    AudioBundleLoader::Instance()->AddSource(AudioBundleLoader::AudioBundleSource::Type::Music,
                                             "Music/missing.bundle", 10);
    AudioMusic* m = Start(w);
    // Both tracks are listed at first, because the failure shows only when the package is loaded.
    ASSERT_EQ(m->songs.size(), 2u);
    m->PlaySongByBaseName("missing");
    EXPECT_EQ(m->song->baseName, "missing");
    ASSERT_TRUE(w.StepUntil([&] { return m->songs.size() == 1; }));
    EXPECT_EQ(m->songs[0]->baseName, kPainting);
    // Once the failed track is gone nothing is playing; the remaining track starts when it is
    // asked for.
    EXPECT_FALSE(m->isPlaying());
    m->PlaySongByBaseName(kPainting);
    ASSERT_TRUE(w.StepUntil([&] { return m->isPlaying(); }));
}

TEST(AudioMusic, WithoutMusicPackagesEveryCommandReturns)
{
    World w;
    AudioMusic* m = Start(w);
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->hasContent());
    EXPECT_TRUE(m->loadFinished());
    // With no package there is no current track, so each of these calls has to cope with song
    // being null.
    m->PlayNext();
    m->Play();
    m->songProgress(0.5f);
    m->PlaySongByBaseName(kPainting);
    w.host.Step(2);
    EXPECT_EQ(m->song, nullptr);
    EXPECT_EQ(m->songProgress(), 0.0f);
}

// Through the disk driver: the three-pass track with fades, and a silent
// track after it.
TEST(AudioMusic, ThreePassesFadeInStayLevelFadeOutAndEndAtEighteenSeconds)
{
    World w(false);
    Plat::AudioDiskCapture capture(w.folder.path() / "music.raw");
    ASSERT_TRUE(capture.ok());
    w.AddMusicTone(kPiano, 6, 440);
    w.AddMusicTone(kAura, 6, 0);  // silent, next in the list
    AudioMusic* m = Start(w);
    ASSERT_EQ(m->song->baseName, kPiano);
    // The package loads before the capture starts.
    ASSERT_TRUE(w.StepUntil([&] { return m->isPlaying(); }));
    // The capture already holds the time spent waiting for the load, so the measurements start
    // from this point.
    const double start = capture.seconds();
    // The run outlasts the three passes of 6 s, 18 s together, so the silent track has taken over
    // by the end.
    for (int i = 0; i < 19 * 60; ++i) {
        w.host.Step();
        capture.Advance(Plat::Testing::TestHost::kFrameSeconds);
    }
    EXPECT_EQ(m->song->baseName, kAura);
    const std::vector<float> pcm = capture.Finish();
    // The audio thread takes the play command up a device buffer or more
    // after the main thread gives it (later on a loaded machine): times
    // count from the first sound in the capture, the fade-in's first 1%
    // of level (10 ms into its linear second).
    const auto first = static_cast<std::size_t>(start * capture.rate());
    // The samples come in left and right pairs, so 2 * onset is the left sample of that frame.
    std::size_t onset = first;
    while (2 * onset < pcm.size() && std::abs(pcm[2 * onset]) < 0.005f) ++onset;
    ASSERT_LT(2 * onset, pcm.size()) << "no sound in the capture";
    EXPECT_LT(static_cast<double>(onset - first) / capture.rate(), 0.5) << "the track started late";
    // 0.005 is 1% of the peak of 0.5, which a linear fade of one second reaches after 0.01 s.
    // Taking that off gives the time the fade began.
    const double from = static_cast<double>(onset) / capture.rate() - 0.01;
    const auto at = [&](double t0, double t1) { return Rms(pcm, from + t0, from + t1); };
    // The effective level of a sine with peak 0.5, about 0.354.
    const double full = 0.5 / std::sqrt(2.0);
    EXPECT_LT(at(0.0, 0.1), 0.2 * full);
    EXPECT_NEAR(at(0.45, 0.55), 0.5 * full, 0.06 * full);
    // This window crosses the joins at 6 s and 12 s, so a fade on every pass, or a gap at a join,
    // would pull the level down.
    EXPECT_NEAR(at(1.2, 16.8), full, 0.02 * full);  // the middle passes at full level
    // The fade-out fills the last second, from 17 s to 18 s, so its middle is at half level,
    // mirroring the fade-in.
    EXPECT_NEAR(at(17.45, 17.55), 0.5 * full, 0.06 * full);
    EXPECT_LT(at(17.9, 18.0), 0.2 * full);
    // From 18 s on the silent track is current; a fourth pass would be heard here.
    EXPECT_LT(at(18.05, 19.0), 1e-3);
}

TEST(AudioMusic, StoredMuteKeepsTheCaptureSilent)
{
    World w(false);
    Plat::AudioDiskCapture capture(w.folder.path() / "mute.raw");
    ASSERT_TRUE(capture.ok());
    w.AddMusicTone(kPainting, 3, 440);
    // Stored before Start, because the player reads its preferences there and has to be silent
    // from the first frame.
    PlayerPrefs::SetInt(AudioMusic::PrefKey_Mute, 1);
    AudioMusic* m = Start(w);
    for (int i = 0; i < 120; ++i) {
        w.host.Step();
        capture.Advance(Plat::Testing::TestHost::kFrameSeconds);
    }
    EXPECT_TRUE(m->mute());
    const std::vector<float> pcm = capture.Finish();
    // 2 * 48000 values are one second of two-channel sound at 48 kHz. Without this check an empty
    // capture could pass as silence.
    ASSERT_GE(pcm.size(), 2u * 48000);
    EXPECT_LT(Rms(pcm, 0, 2.0), 1e-6);
}

}  // namespace
