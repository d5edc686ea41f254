/*
 * Checks how the audio manager joins the sound and music players into one load state, progress and
 * mute, and how the package registry names and lists its entries. The manager tests build a World,
 * add packages to it before InitAndLoad, and then read the result through the manager and both
 * players. The registry test needs no player: it constructs sources directly, then reads a list
 * file from the World's folder.
 */
#include "platform/storage/PlayerPrefs.h"
#include "startup/audio/tests/AudioTestKit.h"

#include <gtest/gtest.h>

namespace {

using namespace AudioTestKit;
using Source = AudioBundleLoader::AudioBundleSource;

TEST(AudioManager, WithoutPackagesThereIsNoContentAndLoadingIsDone)
{
    World w;
    AudioManager* m = w.Manager();
    ASSERT_NE(m, nullptr);
    m->InitAndLoad();
    m->InitAndLoad();  // once
    EXPECT_FALSE(m->hasContent());
    EXPECT_TRUE(m->loadFinished());
    // Starts at -1 so that the 0 checked below proves the call wrote the size.
    float total = -1;
    EXPECT_EQ(m->GetLoadProgress(total), 1.0f);
    EXPECT_EQ(total, 0.0f);
}

TEST(AudioManager, CombinesProgressBySizeAndMuteOfBothPlayers)
{
    World w;
    w.AddSfx({{"button_click", Wave(0.03, 500)}});
    w.AddMusicTone("doranth_-_painting_the_solar_system", 1);
    AudioManager* m = w.Manager();
    m->InitAndLoad();
    m->SetEnabled();
    // Both loaders exist as soon as InitAndLoad returns, but no frame has been stepped yet, so
    // their sizes and progress can be set by hand before the real loading moves on.
    BundleLoader::Loader* sfx = m->sfx->bundleSource->loader;
    BundleLoader::Loader* music = m->music->song->bundleSource->loader;
    ASSERT_NE(sfx, nullptr);
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(m->loadFinished());
    // Sizes of 0.5 MB and 4 MB at progress 1 and 0.5.
    sfx->fileSize = 0.5f;
    music->fileSize = 4.0f;
    sfx->progressDownload = sfx->progressLoad = 1.0f;
    music->progressDownload = music->progressLoad = 0.5f;
    float total = 0;
    // Progress is weighted by size: (2 + 0.5) / 4.5 is about 0.56, where a plain mean of the two
    // would give 0.75.
    EXPECT_FLOAT_EQ(m->GetLoadProgress(total), (0.5f * 4 + 1 * 0.5f) / 4.5f);
    EXPECT_FLOAT_EQ(total, 4.5f);
    ASSERT_TRUE(w.StepUntil([&] { return m->loadFinished(); }));
    EXPECT_TRUE(m->hasContent());
    m->sfx->mute(true);
    // With only the sound player muted the manager does not count as muted; setting it through the
    // manager reaches both players and both stored keys.
    EXPECT_FALSE(m->mute());
    m->mute(true);
    EXPECT_TRUE(m->mute());
    EXPECT_EQ(Plat::PlayerPrefs::GetInt(AudioSFX::PrefKey_Mute), 1);
    EXPECT_EQ(Plat::PlayerPrefs::GetInt(AudioMusic::PrefKey_Mute), 1);
    m->mute(false);
    EXPECT_FALSE(m->sfx->mute() || m->music->mute());
}

TEST(AudioBundleLoader, NamesEntriesFromTheirFileAndReadsTheConvertersList)
{
    struct Case {
        const char* path;
        const char* platform;
        const char* base;
    };
    // The platform word is taken out wherever it stands, so "webgl_a_webgl_b" leaves "a_b". A name
    // without such a word keeps an empty platform and its full text, and a path without an
    // extension is accepted too.
    const Case cases[] = {
        {"Music/android_x.bundle", "android", "x"},
        {"Music/windows_x.bundle", "windows", "x"},
        {"SFX/webgl_a_webgl_b.bundle", "webgl", "a_b"},
        {"Music/max_mccracken_-_nebula.bundle", "", "max_mccracken_-_nebula"},
        {"Music/plain", "", "plain"},
    };
    for (const Case& c : cases) {
        Source s(Source::Type::Music, c.path, 10, Source::Source::StreamingAssets);
        EXPECT_EQ(s.platform, c.platform) << c.path;
        EXPECT_EQ(s.baseName, c.base) << c.path;
        EXPECT_EQ(s.version, AudioBundleLoader::version);
    }
    World w;
    // The list has to be in the folder before the registry is fetched below, since the entries
    // checked there come from it.
    Plat::Testing::WriteFile(w.folder.path() / "Audio/index.json",
                             {'{', '"', 's', 'f', 'x', '"', ':', '[', '{', '"', 'p', 'a', 't', 'h', '"', ':', '"', 'S',
                              'F', 'X', '/', 'a', '.', 'b', 'u', 'n', 'd', 'l', 'e', '"', ',', '"', 's', 'i', 'z', 'e',
                              '"', ':', '5', '}', ']', ',', '"', 'm', 'u', 's', 'i', 'c', '"', ':', '[', '{', '"', 'p',
                              'a', 't', 'h', '"', ':', '"', '.', '.', '/', 'x', '"', '}', ',', '{', '"', 'p', 'a', 't',
                              'h', '"', ':', '"', 'M', 'u', 's', 'i', 'c', '/', 'b', '.', 'b', 'u', 'n', 'd', 'l', 'e',
                              '"', '}', ']', '}'});
    AudioBundleLoader* r = AudioBundleLoader::Instance();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->sourcesSFX.size(), 1u);
    EXPECT_EQ(r->sourcesSFX[0]->path, "SFX/a.bundle");
    EXPECT_EQ(r->sourcesSFX[0]->size, 5);
    ASSERT_EQ(r->sourcesMusic.size(), 1u);  // "../x" refused
    EXPECT_EQ(r->sourcesMusic[0]->baseName, "b");
}

}  // namespace
