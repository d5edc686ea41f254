// The audio player over the main scene, rendered offscreen while the music
// plays into SDL's disk driver: "next" changes the title and a new track is
// heard in the capture; the spectrum bars' pixels move while the music
// plays and stay still once it is paused. Skipped only when no GL context
// can be made on the machine or the disk driver does not open.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "app/shell/SKV3UIControl.h"
#include "app/screens/audio/SKV3UIScreen_AudioPlayer.h"
#include "platform/audio/AudioDiskCapture.h"
#include "platform/core/Scene.h"
#include "platform/text/TextComponent.h"
#include "startup/audio/AudioManager.h"
#include "startup/audio/AudioMusic.h"
#include "testing/TestFiles.h"
#include "ui/base/UIButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

using M = SKV3::UI::SKV3UIControl::Managed;
using SKV3::UI::Screens::SKV3UIScreen_AudioPlayer;

// Orange bar pixels in the rows [y0, y1) (from the bottom) of the middle half.
int BarPixels(const Plat::ImageData& image, int y0, int y1)
{
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y) {
        for (int x = image.width / 4; x < image.width * 3 / 4; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
            const int r = image.rgba[i], g = image.rgba[i + 1], b = image.rgba[i + 2];
            if (r >= 150 && g >= 40 && g <= 170 && b <= 70 && r - g >= 60) ++n;
        }
    }
    return n;
}

// The share of pixels differing by more than 24 in their strongest channel.
int Changed(const Plat::ImageData& a, const Plat::ImageData& b)
{
    if (a.rgba.size() != b.rgba.size()) return -1;
    int n = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        if (d > 24) ++n;
    }
    return n;
}

void Keep(const std::string& name, const Plat::ImageData& image)
{
    if (const char* dir = std::getenv("CAELIX_TEST_PICTURES"); dir && *dir)
        Plat::ImageFile::WritePng(std::string(dir) + "/" + name + ".png", image.width, image.height, image.rgba);
}

class AudioPlayerScreenGl : public MainSceneGl {
public:
    AudioPlayerScreenGl() { withInterface = true; }
};

TEST_F(AudioPlayerScreenGl, NextChangesTheTrackAndTheBarsMoveOnlyWhilePlaying)
{
    Plat::Testing::TempFolder folder{"caelix-player"};
    Plat::AudioDiskCapture capture(folder.path() / "out.raw");
    if (!capture.ok()) GTEST_SKIP() << "SDL's disk audio driver does not open here";

    // Phases: 0 wait for the first track to play, 1 keep playing frames,
    // 2 wait for the next track to load and play, 3 keep its frames, 4 let
    // the paused bars settle, 5 keep the paused frames.
    constexpr int kOpen = 5, kKeep = 10, kSettle = 60;
    bool loaded = false;
    int phase = 0, phaseFrames = 0;
    std::string titleFirst, titleNext;
    std::vector<Plat::ImageData> playing, paused;
    SKV3UIScreen_AudioPlayer* screen = nullptr;
    double nextAt = -1.0;

    Plat::HostOptions o = Offscreen(900);
    o.onStart = [&](Plat::Scene&) {
        loaded = Load() && engine->ui;
        if (loaded) screen = dynamic_cast<SKV3UIScreen_AudioPlayer*>(engine->ui->audioPlayer.get());
        loaded = loaded && screen;
    };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded) return false;
        capture.Advance(1.0 / 60.0);
        AudioManager* audio = AudioManager::Instance();
        AudioMusic* music = audio ? audio->music : nullptr;
        if (frame == kOpen) engine->ui->SetScreen(M::AudioPlayer);
        const bool sounding = music && music->song && music->loadFinished() && music->isPlaying();
        ++phaseFrames;
        switch (phase) {
        case 0:
            if (frame > kOpen + 30 && sounding) {
                phase = 1;
                phaseFrames = 0;
            }
            break;
        case 1:
            if (phaseFrames > kKeep) {
                titleFirst = screen->titleSong->text();
                screen->buttonPlayNext->ClickTrigger();
                phase = 2;
                phaseFrames = 0;
            }
            break;
        case 2:
            if (sounding && screen->titleSong->text() != titleFirst && phaseFrames > 30) {
                titleNext = screen->titleSong->text();
                nextAt = capture.seconds();
                phase = 3;
                phaseFrames = 0;
            }
            break;
        case 3:
            if (phaseFrames > kKeep) {
                screen->buttonPlayPauseSwitch->ClickTrigger();
                phase = 4;
                phaseFrames = 0;
            }
            break;
        case 4:
            if (phaseFrames > kSettle) {
                phase = 5;
                phaseFrames = 0;
            }
            break;
        default: break;
        }
        return phase < 5 || phaseFrames <= kKeep;
    };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) {
        if (phase == 3) playing.push_back(pixels);
        if (phase == 5) paused.push_back(pixels);
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    const std::vector<float> pcm = capture.Finish();
    ASSERT_FALSE(playing.empty());
    ASSERT_FALSE(paused.empty());
    Keep("AudioPlayer_playing", playing.front());
    Keep("AudioPlayer_paused", paused.back());

    EXPECT_FALSE(titleFirst.empty());
    EXPECT_FALSE(titleNext.empty());
    EXPECT_NE(titleFirst, titleNext);
    // Sound after the switch: the new track is heard.
    double sum = 0.0;
    std::size_t n = 0;
    ASSERT_GE(nextAt, 0.0) << "the next track never played";
    for (std::size_t i = std::size_t(nextAt * 48000.0) * 2; i + 1 < pcm.size() && n < 4800; i += 2, ++n)
        sum += double(pcm[i]) * pcm[i];
    EXPECT_GT(n, 0u);
    EXPECT_GT(std::sqrt(sum / double(std::max<std::size_t>(n, 1))), 0.001);

    // The strip sits in the lower part of the panel; its bars move while the
    // music plays and are still when paused.
    int moving = 0;
    for (std::size_t i = 1; i < playing.size(); ++i) moving = std::max(moving, Changed(playing[i - 1], playing[i]));
    int still = 0;
    for (std::size_t i = 1; i < paused.size(); ++i) still = std::max(still, Changed(paused[i - 1], paused[i]));
    EXPECT_GT(BarPixels(playing.front(), 0, kHeight), 0);
    EXPECT_GT(moving, 20);
    EXPECT_LT(still, 5) << "moving " << moving;
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
