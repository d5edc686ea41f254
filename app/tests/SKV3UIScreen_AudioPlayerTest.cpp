// The audio player through the screen manager over the sound services with
// two tone tracks: titles and track controls, the track list with its
// playlist toggles, the volume sliders and mute; and the spectrum strip's
// layout (bar counts, the sample ranges, the cap at the spectrum size) and
// its rise and fall.

#include "app/shell/SKV3UIControl.h"
#include "app/screens/audio/SKV3UIScreen_AudioPlayer.h"
#include "app/screens/audio/SKV3UIScreen_AudioPlayer_AudioSlider.h"
#include "app/screens/audio/SKV3UIScreen_AudioPlayer_Visualization.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/PointerEventData.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Slider.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Screen.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/TextComponent.h"
#include "startup/audio/tests/AudioTestKit.h"
#include "ui/base/UIButton.h"

#include <gtest/gtest.h>

namespace Caelix::SKV3::UI {
namespace {

using Screens::SKV3UIScreen_AudioPlayer;
using Screens::Components::AudioPlayer::AudioSlider;

// Two fixtures drive the player at different depths. This one puts the spectrum lines alone under
// a canvas, and its tests write sample values and call the layout and the sample step by hand, so
// no sound has to play. The other, Player, builds the whole screen over a sound service with two
// tones, clicks buttons and moves sliders, and steps the host before it reads labels and icons
// back. Both touch process-wide state, the screen size or the stored preferences, and put it back
// in TearDown.
class Strip : public ::testing::Test {
protected:
    void SetUp() override
    {
        Plat::Screen::SetResolution(1000, 200);
        Plat::SceneObject* canvas = host.CreatePath("Canvas");
        canvas->AddComponent<Plat::RectTransform>();
        canvas->AddComponent<Plat::Canvas>();
        Plat::SceneObject* s = host.CreatePath("Canvas/Strip");
        // The anchors span the whole parent with zero offsets, so the strip is as wide as the
        // screen and a test can choose the bar count through the resolution.
        s->AddComponent<Plat::RectTransform>()->Set({0, 0}, {1, 1}, {0, 0}, {0, 0});
        lines = s->AddComponent<AudioVisualizationLines>();
    }
    void TearDown() override { Plat::Screen::Reset(); }
    void Layout()
    {
        // The canvas pass comes first: the bar count is worked out from the strip's width, and a
        // new resolution has to reach its rect before that.
        Plat::Canvas::ForceUpdateCanvases();
        lines->UpdateLayout();
    }
    Plat::Testing::TestHost host;
    AudioVisualizationLines* lines = nullptr;
};

TEST_F(Strip, BarsFillTheWidthAndNeverOutnumberTheSamples)
{
    Layout();
    EXPECT_EQ(lines->columns.size(), 333u);  // (1000 - 1) / 3
    EXPECT_EQ(lines->samples.size(), 1024u);
    // Each bar ends further along the spectrum than the one before, the
    // last at the last sample.
    for (std::size_t j = 1; j < lines->columnSampleKeyFinish.size(); ++j)
        EXPECT_GT(lines->columnSampleKeyFinish[j], lines->columnSampleKeyFinish[j - 1]) << j;
    // Finish keys are inclusive sample indices, so the last of 1024 samples is key 1023.
    EXPECT_EQ(lines->columnSampleKeyFinish.back(), 1023);

    // Narrow bars over the smallest spectrum: one bar per sample at most.
    lines->samplesLengthKey = 0;
    lines->widthLine = 1.0f;
    lines->widthGap = 0.0f;
    Layout();
    // 1000 bars of width 1 without gaps would fit, but the spectrum has 128 samples, so 128 wins
    // and the last bar finishes at key 127.
    EXPECT_EQ(lines->columns.size(), 128u);
    EXPECT_EQ(lines->columnSampleKeyFinish.back(), 127);
    // The bars went back to the pool and came out of it again.
    EXPECT_EQ(lines->columns.size() + lines->columnsPool.size(), 333u);

    // A key out of range is clamped.
    lines->samplesLengthKey = 9;
    Layout();
    EXPECT_EQ(lines->samples.size(), 1024u);
}

TEST_F(Strip, OneBarCoversTheFirstSampleAndBarsRiseAtOnceAndFallSlowly)
{
    Plat::Screen::SetResolution(3, 200);
    Layout();
    // At width 3 the sum from the first test gives (3 - 1) / 3, less than one, and still one bar
    // is laid out.
    ASSERT_EQ(lines->columns.size(), 1u);
    EXPECT_EQ(lines->columnSampleKeyFinish[0], 0);
    lines->samples[0] = 0.01f;
    lines->samples[1] = 1.0f;  // not this bar's
    lines->ApplySamples(0.02f);
    const float high = lines->columns[0]->localScale().y;
    // The rise is 0.01 * 3000 * 0.02 = 0.6 over the base of 0.025, so 0.625. Had sample 1 been
    // counted, the bar would stand at the cap of 1.5.
    EXPECT_NEAR(high, std::min(0.025f + 0.01f * 3000.0f * 0.02f, 1.5f), 1e-5f);
    lines->samples[0] = 0.0f;
    lines->ApplySamples(0.1f);
    // With the sample silent the bar drops by 0.2 in a step of 0.1, from 0.625 to 0.425, and not
    // straight back to its base.
    EXPECT_NEAR(lines->columns[0]->localScale().y, high - 0.2f, 1e-5f);
}

class Player : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Preferences outlive a test, so they are cleared on both sides: settings kept by one test
        // must not shape the next.
        Plat::PlayerPrefs::DeleteAll();
        world.AddMusicTone("alpha_-_first_light", 4, 440);
        world.AddMusicTone("beta_-_second_wind", 4, 660);
        AudioManager* m = world.Manager();
        ASSERT_NE(m, nullptr);
        m->InitAndLoad();
        m->SetEnabled();
        Plat::SceneObject* canvas = world.host.CreatePath("Canvas");
        canvas->AddComponent<Plat::RectTransform>();
        ui = canvas->AddComponent<SKV3UIControl>();
        Plat::SceneObject* o = world.host.CreatePath("Canvas/AudioPlayer");
        o->AddComponent<Plat::RectTransform>();
        screen = o->AddComponent<SKV3UIScreen_AudioPlayer>();
        ui->audioPlayer = screen;
        ui->Init(nullptr);
        ui->SetScreen(screen);
        // Loading takes several steps. If it never finishes, the fatal failure in SetUp makes
        // gtest skip the test body, so the tests can rely on a loaded song.
        ASSERT_TRUE(world.StepUntil([&] { return m->music->song && m->music->loadFinished(); }));
        world.host.Step();
    }
    void TearDown() override { Plat::PlayerPrefs::DeleteAll(); }
    AudioMusic* Music() { return world.Manager()->music; }

    AudioTestKit::World world;
    SKV3UIControl* ui = nullptr;
    SKV3UIScreen_AudioPlayer* screen = nullptr;
};

TEST_F(Player, TitlesFollowTheTrackAndNextStartsAnother)
{
    EXPECT_EQ(screen->GetSubScreenID(), "Main");
    // Which of the two tones plays first is not assumed. The test only asks that the title after
    // the click differs from this one.
    const std::string first = screen->titleSong->text();
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(screen->buttonPlayPauseSwitch_iconPause->activeSelf());
    screen->buttonPlayNext->ClickTrigger();
    ASSERT_TRUE(world.StepUntil([&] { return Music()->loadFinished(); }));
    world.host.Step();
    EXPECT_NE(screen->titleSong->text(), first);
    screen->buttonPlayPauseSwitch->ClickTrigger();
    world.host.Step();
    // The icon shows what a click would do: pause while the music plays, play once it is paused.
    EXPECT_TRUE(screen->buttonPlayPauseSwitch_iconPlay->activeSelf());
    EXPECT_FALSE(screen->buttonPlayPauseSwitch_iconPause->activeSelf());
}

TEST_F(Player, TheTrackListMarksTheCurrentTrackAndTogglesThePlaylist)
{
    screen->buttonPlaylist->ClickTrigger();
    world.host.Step();
    EXPECT_EQ(screen->GetSubScreenID(), "Songs");
    ASSERT_EQ(screen->data.size(), 2u);
    int current = 0;
    for (const auto& d : screen->data) current += d.sel ? 1 : 0;
    EXPECT_EQ(current, 1);
    // The row that is not playing is picked. Its name is copied, so the check after the step does
    // not depend on the row staying where it is in the list.
    const std::string other = screen->data[0].sel ? screen->data[1].baseName : screen->data[0].baseName;
    screen->SongActionEnabled(screen->data[0].sel ? screen->data[1] : screen->data[0]);
    world.host.Step();
    for (const auto& d : screen->data) {
        if (d.baseName == other) {
            EXPECT_FALSE(d.enabled);
        }
    }
    // Close goes back to the main page first.
    screen->ActionClose();
    EXPECT_EQ(screen->GetSubScreenID(), "Main");
    // The first close only leaves the song page; the manager still has the player as its open
    // screen.
    EXPECT_EQ(ui->screen(), screen);
}

TEST_F(Player, VolumeAtZeroShowsMutedAndUnmutingRestoresFullVolume)
{
    AudioSlider* s = screen->sliderMusic;
    ASSERT_NE(s, nullptr);
    Plat::PointerEventData e;
    s->OnPointerDown(e);
    s->slider()->value(0.0f);
    s->OnPointerUp(e);
    world.host.Step();
    EXPECT_FLOAT_EQ(Music()->volume(), 0.0f);
    // The off icon appears for zero volume too, although nothing has set the mute flag yet.
    EXPECT_TRUE(s->buttonMute_iconOff->activeSelf());
    EXPECT_FALSE(s->buttonMute_iconOn->activeSelf());
    s->buttonMute->ClickTrigger();  // mute
    s->buttonMute->ClickTrigger();  // unmute at volume 0: full volume
    world.host.Step();
    EXPECT_FALSE(Music()->mute());
    EXPECT_FLOAT_EQ(Music()->volume(), 1.0f);
    EXPECT_TRUE(s->buttonMute_iconOn->activeSelf());

    // Moving the slider above 0 while muted unmutes.
    Music()->mute(true);
    s->OnPointerDown(e);
    s->slider()->value(0.5f);
    s->OnDrag(e);
    // The volume slider acts during the drag, before the release. The position slider in the next
    // test waits for the release.
    EXPECT_FALSE(Music()->mute());
    s->OnPointerUp(e);
}

TEST_F(Player, TheTrackPositionMovesOnlyOnRelease)
{
    AudioSlider* p = screen->sliderProgress;
    ASSERT_NE(p, nullptr);
    Plat::PointerEventData e;
    const float before = Music()->songProgress();
    p->OnPointerDown(e);
    p->slider()->value(0.6f);
    p->OnDrag(e);
    // The tolerance leaves room for playback moving on by itself, while a jump to 0.6 from near
    // the start would still fail.
    EXPECT_NEAR(Music()->songProgress(), before, 0.05f);
    p->OnPointerUp(e);
    EXPECT_NEAR(Music()->songProgress(), 0.6f, 0.05f);
}

}  // namespace
}  // namespace Caelix::SKV3::UI
