/*
 * Drives AudioMixer without a sound device: each test sets up a voice, pulls output through MixFor
 * and checks level, position and playing state. Time passes only as frames are mixed, so positions
 * and end points can be worked out exactly. The clips are mostly sines of amplitude 0.5, whose RMS
 * is 0.354 at full volume.
 */
#include "platform/audio/AudioMixer.h"
#include "platform/audio/tests/AudioTestTones.h"

#include <gtest/gtest.h>

#include <vector>

namespace Plat {
namespace {

using Testing::Rms;
using Testing::SineClip;

// Mixes seconds of output in device-sized calls, as the audio thread would.
std::vector<float> MixFor(AudioMixer& m, double seconds, int buffer = 1024)
{
    // The last call may be shorter than buffer: 0.25 s at 48000 Hz is 12000 frames, that is 11
    // calls of 1024 and one of 736.
    const auto frames = static_cast<std::size_t>(seconds * m.outputRate());
    std::vector<float> out(frames * 2);
    for (std::size_t done = 0; done < frames;) {
        const int n = static_cast<int>(std::min<std::size_t>(buffer, frames - done));
        m.Mix(out.data() + done * 2, n);
        done += static_cast<std::size_t>(n);
    }
    return out;
}

TEST(AudioMixer, PlaysAClipOnceThenEndsAndReportsItsPosition)
{
    AudioMixer m(48000);
    const int v = m.CreateVoice();
    ASSERT_GE(v, 0);
    m.SetClip(v, SineClip("a", 440, 0.5f));
    EXPECT_FALSE(m.IsPlaying(v));
    m.Play(v);
    EXPECT_TRUE(m.IsPlaying(v));
    auto out = MixFor(m, 0.25);
    EXPECT_NEAR(m.Position(v), 0.25, 0.001);
    EXPECT_NEAR(Rms(out, 0, out.size() / 2), 0.5 / std::sqrt(2.0), 0.01);
    // 0.25 s of the clip is left, so the sound ends at frame 12000 of this half second; the two
    // level checks below stay clear of that frame.
    out = MixFor(m, 0.5);
    EXPECT_FALSE(m.IsPlaying(v));
    // A voice that has run out reports position 0, not the clip's length.
    EXPECT_EQ(m.Position(v), 0.0);
    EXPECT_GT(Rms(out, 0, 11000), 0.3);
    EXPECT_LT(Rms(out, 12500, 24000), 1e-6);  // silent after 0.25 s more
    // Play again after the end: from the start.
    m.Play(v);
    out = MixFor(m, 0.1);
    EXPECT_GT(Rms(out, 0, 4800), 0.3);
}

TEST(AudioMixer, LoopsPausesResumesAndSeeks)
{
    AudioMixer m(48000);
    const int v = m.CreateVoice();
    m.SetClip(v, SineClip("a", 440, 0.2f));
    m.SetLoop(v, true);
    m.Play(v);
    MixFor(m, 0.5);
    EXPECT_TRUE(m.IsPlaying(v));
    // 0.5 s into a clip of 0.2 s is two full rounds and 0.1 s.
    EXPECT_NEAR(m.Position(v), 0.1, 0.001);
    m.Pause(v);
    EXPECT_FALSE(m.IsPlaying(v));
    auto out = MixFor(m, 0.1);
    EXPECT_LT(Rms(out, 0, 4800), 1e-6);
    EXPECT_NEAR(m.Position(v), 0.1, 0.001);
    m.Unpause(v);
    EXPECT_TRUE(m.IsPlaying(v));
    m.SetPosition(v, 0.15);
    EXPECT_FLOAT_EQ(static_cast<float>(m.Position(v)), 0.15f);  // reads back before the mixer takes it
    MixFor(m, 0.02);
    // 0.15 s plus the 0.02 s mixed, still short of the loop point at 0.2 s.
    EXPECT_NEAR(m.Position(v), 0.17, 0.001);
    m.Stop(v);
    EXPECT_EQ(m.Position(v), 0.0);
    EXPECT_FALSE(m.IsPlaying(v));
}

TEST(AudioMixer, PitchResamplesAndVolumeScales)
{
    AudioMixer m(48000);
    const int v = m.CreateVoice();
    // The rates give half a clip frame per output frame, and pitch 2 makes that one, so the 24000
    // frames last 0.5 s.
    m.SetClip(v, SineClip("a", 1000, 1.0f, 24000));  // half the output rate
    m.SetPitch(v, 2.0f);
    m.SetVolume(v, 0.5f);
    m.Play(v);
    auto out = MixFor(m, 0.6);
    // 1 s at 24 kHz read at twice the pace: ends after 0.5 s.
    EXPECT_FALSE(m.IsPlaying(v));
    // Amplitude 0.5 at volume 0.5 leaves 0.25.
    EXPECT_NEAR(Rms(out, 4800, 19200), 0.25 / std::sqrt(2.0), 0.01);
    EXPECT_LT(Rms(out, 24100, 28800), 1e-6);
    // The pitch doubles the tone: count zero crossings over 0.1 s.
    int crossings = 0;
    // Compares the sign of each left sample with the one before it; a sine changes sign twice a
    // cycle, so 2000 Hz over 0.1 s gives 400.
    for (std::size_t i = 4801; i < 9600; ++i) crossings += (out[2 * i - 2] < 0) != (out[2 * i] < 0);
    EXPECT_NEAR(crossings, 400, 4);  // 2000 Hz
}

TEST(AudioMixer, OneShotsPlayOverTheVoiceAtItsVolumeAndStopWithIt)
{
    AudioMixer m(48000);
    const int v = m.CreateVoice();
    m.SetVolume(v, 0.5f);
    ASSERT_TRUE(m.PlayOneShot(v, SineClip("shot", 440, 0.1f), 0.5f));
    EXPECT_FALSE(m.IsPlaying(v));  // a one-shot does not play the voice itself
    auto out = MixFor(m, 0.2);
    // Clip amplitude, voice volume and shot volume multiply: 0.5 x 0.5 x 0.5 = 0.125. The range
    // keeps off both ends of the 4800-frame shot.
    EXPECT_NEAR(Rms(out, 200, 4600), 0.125 / std::sqrt(2.0), 0.005);
    EXPECT_LT(Rms(out, 5000, 9600), 1e-6);
    // Stop ends the one-shots of the voice.
    m.PlayOneShot(v, SineClip("long", 440, 1.0f), 1.0f);
    // Gets the one-second shot going, so that Stop has something to cut short.
    MixFor(m, 0.05);
    m.Stop(v);
    out = MixFor(m, 0.1);
    EXPECT_LT(Rms(out, 0, 4800), 1e-6);
    // The pool is reused once shots end.
    for (int i = 0; i < 3 * AudioMixer::MaxOneShots; ++i) {
        // A shot of about 48 frames is over within the 480 mixed after it, so three times the
        // pool's size can be started one by one without running out.
        EXPECT_TRUE(m.PlayOneShot(v, SineClip("s", 440, 0.001f), 1.0f)) << i;
        MixFor(m, 0.01);
    }
}

TEST(AudioMixer, StreamsVorbisWhilePlayingWithSeekAndLoop)
{
    std::vector<std::uint8_t> bytes;
    {
        FILE* f = std::fopen(CAELIX_SOURCE_DIR "/platform/audio/tests/data/tone_440_stereo.ogg", "rb");
        ASSERT_NE(f, nullptr);
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<std::uint8_t>(c));
        std::fclose(f);
    }
    auto clip = AudioClip::FromEncoded("tone", bytes);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->kind(), AudioClip::Kind::Vorbis);
    EXPECT_NEAR(clip->length(), 1.0f, 0.01f);
    AudioMixer m(48000);
    const int v = m.CreateVoice();
    m.SetClip(v, clip);
    m.SetLoop(v, true);
    m.Play(v);
    // 2.5 s of a clip about 1 s long passes the loop point twice and ends near 0.5 s.
    auto out = MixFor(m, 2.5);
    EXPECT_TRUE(m.IsPlaying(v));
    EXPECT_NEAR(m.Position(v), 0.5, 0.01);
    // Level of the 0.5-amplitude tone, through the loop point and a seek back.
    EXPECT_NEAR(Rms(out, 1000, 119000), 0.5 / std::sqrt(2.0), 0.02);
    // The target lies behind the playing position, which makes the stream go backwards.
    m.SetPosition(v, 0.1);
    out = MixFor(m, 0.2);
    EXPECT_NEAR(m.Position(v), 0.3, 0.01);
    EXPECT_NEAR(Rms(out, 500, 9000), 0.5 / std::sqrt(2.0), 0.02);
}

TEST(AudioMixer, CaptureKeepsTheVoicesOutputAfterItsVolume)
{
    AudioMixer m(48000);
    const int v = m.CreateVoice();
    m.SetClip(v, SineClip("a", 440, 1.0f));
    m.SetVolume(v, 0.5f);
    m.SetCapture(v, true);
    m.Play(v);
    // 9600 frames are mixed, well over the 2048 read back below.
    MixFor(m, 0.2);
    std::vector<float> cap(2048);
    ASSERT_TRUE(m.ReadCapture(v, cap.data(), 2048));
    double sum = 0;
    for (float x : cap) sum += x * x;
    // The captured level includes the voice's volume: 0.5 x 0.5 = 0.25 in amplitude.
    EXPECT_NEAR(std::sqrt(sum / 2048), 0.25 / std::sqrt(2.0), 0.01);
    // Asking for more than the capture holds is refused rather than filled in part.
    EXPECT_FALSE(m.ReadCapture(v, cap.data(), AudioMixer::CaptureFrames + 1));
}

TEST(AudioMixer, OfflineMixerKeepsTheCommandedState)
{
    AudioMixer m(48000);
    // Mix is not called in this test, so the state read back comes from the commands alone.
    m.SetOffline();
    const int v = m.CreateVoice();
    m.SetClip(v, SineClip("a", 440, 1.0f));
    m.Play(v);
    m.SetPosition(v, 0.4);
    EXPECT_TRUE(m.IsPlaying(v));
    EXPECT_FLOAT_EQ(static_cast<float>(m.Position(v)), 0.4f);
    m.SetPosition(v, 5.0);  // clamped into the clip
    // The clip lasts 1 s, and a position past its end is brought back below that.
    EXPECT_LT(m.Position(v), 1.0);
}

}  // namespace
}  // namespace Plat
