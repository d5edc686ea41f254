/*
 * Checks which interface sound is played, when, and how loud. Start brings the manager up and
 * steps frames until the sounds exist; a test then marks sounds with Play and steps a frame, in
 * which LateUpdate picks one. Most checks read the controls directly, taking timeLast as proof of
 * a play, while the last test counts the onsets in captured audio.
 */
#include "platform/audio/AudioDiskCapture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "startup/audio/tests/AudioTestKit.h"
#include "testing/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace AudioTestKit;
using Type = AudioSFX::SoundType;

// One short tone per clip name, at 300 Hz for the first and 100 Hz more for each one after it.
// Pointer out needs no entry, as it shares the pointer-over clip.
std::vector<Clip> AllClips()
{
    std::vector<Clip> c;
    double hz = 300;
    for (const char* n :
         {"button_over", "button_click", "button_click_disabled", "window_open", "window_close", "notification"}) {
        c.push_back({n, Wave(0.03, hz, 0.5, 48000)});
        hz += 100;
    }
    return c;
}

// Waits for hasSounds, since Play drops requests until then, and gives null if the load does not
// finish. Passing false leaves the player loaded but not enabled.
AudioSFX* Start(World& w, bool enable = true)
{
    AudioManager* m = w.Manager();
    if (!m) return nullptr;
    m->InitAndLoad();
    if (enable) m->SetEnabled();
    AudioSFX* s = m->sfx;
    if (!w.StepUntil([&] { return s->hasSounds; })) return nullptr;
    return s;
}

// The type played in the last frame, by its play time.
std::vector<Type> PlayedAt(const AudioSFX& s, float time)
{
    // Comparing floats exactly works because a control stores Time::time() unchanged when it
    // plays, and the caller passes the same frame's time.
    std::vector<Type> out;
    for (const auto& [t, c] : s.sounds)
        if (c->timeLast == time) out.push_back(t);
    return out;
}

TEST(AudioSFX, OneSoundPerFrameTheHighestPriority)
{
    World w;
    w.AddSfx(AllClips());
    AudioSFX* s = Start(w);
    ASSERT_NE(s, nullptr);
    // Seven sounds from six clips; the next line shows which clip pointer out borrows.
    EXPECT_EQ(s->sounds.size(), 7u);
    EXPECT_EQ(s->sounds.at(Type::ButtonOut)->source->clip()->name(), "button_over");
    struct Case {
        std::vector<std::pair<Type, int>> marks;
        Type played;
    };
    const Case cases[] = {
        {{{Type::ButtonClick, AudioSFX::SoundPriorityButtonClick}, {Type::WindowOpen, AudioSFX::SoundPriorityWindowOpen}},
         Type::WindowOpen},
        {{{Type::ButtonOver, AudioSFX::SoundPriorityButtonOver}, {Type::ButtonClick, AudioSFX::SoundPriorityButtonClick}},
         Type::ButtonClick},
        // A lower priority for the same sound does not lower it.
        {{{Type::ButtonOver, 50}, {Type::ButtonOver, 1}, {Type::Notification, 40}}, Type::ButtonOver},
    };
    for (const Case& c : cases) {
        w.host.Step(10);  // past the repeat guard
        for (const auto& [type, priority] : c.marks) s->Play(type, priority);
        w.host.Step();
        // Comparing the whole list also proves that none of the other marked sounds was played in
        // that frame.
        EXPECT_EQ(PlayedAt(*s, Plat::Time::time()), std::vector<Type>{c.played});
    }
}

TEST(AudioSFX, RequestsBeforeEnablingAreDroppedAndMuteIsStored)
{
    World w;
    w.AddSfx(AllClips());
    Plat::PlayerPrefs::SetInt(AudioSFX::PrefKey_Mute, 1);
    Plat::PlayerPrefs::SetFloat(AudioSFX::PrefKey_Volume, 0.5f);
    AudioSFX* s = Start(w, false);
    ASSERT_NE(s, nullptr);
    // Made before SetEnabled, so it leaves no mark. It is not kept for later either: a frame after
    // enabling, timeLast is still at its initial -1.
    s->Play(Type::ButtonClick, AudioSFX::SoundPriorityButtonClick);
    w.host.Step();
    w.Manager()->SetEnabled();
    w.host.Step();
    EXPECT_EQ(s->sounds.at(Type::ButtonClick)->timeLast, -1.0f);
    EXPECT_TRUE(s->mute());
    EXPECT_FLOAT_EQ(s->volume(), 0.5f);
    // The source is at zero while volume() keeps 0.5; unmuting below brings that level back to the
    // sources.
    EXPECT_EQ(s->sounds.at(Type::ButtonClick)->source->volume(), 0.0f);
    s->mute(false);
    EXPECT_EQ(Plat::PlayerPrefs::GetInt(AudioSFX::PrefKey_Mute, -1), 0);
    EXPECT_FLOAT_EQ(s->sounds.at(Type::Notification)->source->volume(), 0.5f);
    s->volume(0.8f);
    EXPECT_FLOAT_EQ(Plat::PlayerPrefs::GetFloat(AudioSFX::PrefKey_Volume), 0.8f);
}

TEST(AudioSFX, MissingClipsAndAMissingPackageLeaveSoundsOut)
{
    {
        World w;
        w.AddSfx({{"button_click", Wave(0.03, 500)}});
        AudioSFX* s = Start(w);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->sounds.size(), 1u);
        // No control was built for this type, so Play finds nothing in the map and returns before
        // marking.
        s->Play(Type::WindowOpen, AudioSFX::SoundPriorityWindowOpen);  // ignored
        w.host.Step();
    }
    World w;
    // Has to exist before InitAndLoad, which writes the message looked for below.
    Plat::Testing::LogCapture log;
    AudioManager* m = w.Manager();
    m->InitAndLoad();
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Info, "Loading SFX Failed - No Bundle Source Found"));
    EXPECT_FALSE(m->sfx->hasContent());
}

// Through the disk driver: the repeat guard of 0.075 s.
TEST(AudioSFX, TwoClicksFiftyMillisecondsApartSoundOnceTwoHundredApartTwice)
{
    // 0.05 s falls inside the 0.075 s guard, so the second click is dropped and one onset remains;
    // 0.2 s lies outside it and gives two.
    for (const auto& [gap, onsets] : {std::pair{0.05, 1u}, std::pair{0.2, 2u}}) {
        World w(false);
        Plat::AudioDiskCapture capture(w.folder.path() / "clicks.raw");
        ASSERT_TRUE(capture.ok());
        w.AddSfx(AllClips());
        AudioSFX* s = Start(w);
        ASSERT_NE(s, nullptr);
        const double start = capture.seconds();
        const float t0 = Plat::Time::time();
        bool second = false, first = false;
        for (int i = 0; i < 36; ++i) {
            // Time since the loop began. The first click waits for 0.1 s, which leaves silence
            // before it. The second threshold is lowered by a millisecond so that float rounding
            // does not push that click to a later frame.
            const float t = Plat::Time::time() - t0;
            if (!first && t >= 0.1f) {
                s->Play(Type::ButtonClick, AudioSFX::SoundPriorityButtonClick);
                first = true;
            } else if (first && !second && t >= 0.1f + static_cast<float>(gap) - 0.001f) {
                s->Play(Type::ButtonClick, AudioSFX::SoundPriorityButtonClick);
                second = true;
            }
            w.host.Step();
            capture.Advance(Plat::Testing::TestHost::kFrameSeconds);
        }
        std::vector<float> pcm = capture.Finish();
        // Cuts off what was captured while loading. The frame count is made whole before it is
        // doubled for the two channels, so the remainder still begins with a left sample.
        pcm.erase(pcm.begin(), pcm.begin() + static_cast<std::ptrdiff_t>(start * 48000) * 2);
        EXPECT_EQ(Onsets(pcm).size(), onsets) << gap;
    }
}

}  // namespace
