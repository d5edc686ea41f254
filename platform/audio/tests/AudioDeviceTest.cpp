/*
 * Runs the shared AudioDevice and an AudioSource against SDL drivers that need no sound card, and
 * checks the log, the process's stderr and the captured samples. Each of the first two tests picks
 * the driver through SDL_AUDIODRIVER before it opens the shared device, and closes the device
 * again. The last one plays a source through AudioDiskCapture and measures the sound it gets back.
 */
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioDiskCapture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/tests/AudioTestTones.h"
#include "platform/core/Scene.h"
#include "testing/LogCapture.h"
#include "testing/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace Plat {
namespace {

using Testing::Rms;
using Testing::SineClip;

TEST(AudioDevice, WithoutASoundDeviceFallsBackToTheDummyDriverWithOneLine)
{
    // The variable has to be set before the device opens, and is removed right after so that it
    // does not reach later tests.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Testing::LogCapture log;
    AudioDevice& d = AudioDevice::OpenShared({});
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_TRUE(d.open());
    EXPECT_EQ(d.driver(), "dummy");
    int lines = 0;
    // rfind with position 0 matches at the start of the message only, so this counts the lines
    // that begin with the prefix.
    for (const auto& l : log.Lines()) lines += l.message.rfind("[Audio] ", 0) == 0;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(d.mixer().online());
    AudioDevice::CloseShared();
}

// Runs f with the process's stderr (fd 2) going to a file; returns what was written.
template <class F>
std::string StderrOf(const std::filesystem::path& file, F&& f)
{
    // Text still buffered belongs to the old stderr, so it is flushed before the switch; the flush
    // after f() puts its output in the file before fd 2 is restored.
    std::fflush(stderr);
    // Descriptor 2 itself is swapped, which also catches what C libraries print past the C++
    // streams and the log.
    const int saved = ::dup(2);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (saved < 0 || fd < 0) return "cannot redirect stderr";
    ::dup2(fd, 2);
    ::close(fd);
    f();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(AudioDevice, TheSoundLibraryWritesNothingOfItsOwnWhileADeviceIsLookedFor)
{
    // The ALSA driver: on a machine without a sound card its library fails
    // the open (and would print its own lines); with a card it plays.
    Testing::TempFolder folder("caelix-audio-stderr");
    Testing::LogCapture log;
    std::string driver;
    const std::string written = StderrOf(folder.path() / "stderr.txt", [&] {
        setenv("SDL_AUDIODRIVER", "alsa", 1);
        // The driver's name is copied out here because the device is closed before the checks run.
        driver = AudioDevice::OpenShared({}).driver();
        unsetenv("SDL_AUDIODRIVER");
        AudioDevice::CloseShared();
    });
    EXPECT_EQ(written, "");
    int lines = 0;
    for (const auto& l : log.Lines()) lines += l.message.rfind("[Audio] ", 0) == 0;
    // The dummy driver's one line where there is no card, none where there is.
    EXPECT_EQ(lines, driver == "dummy" ? 1 : 0) << driver;
}

TEST(AudioDevice, TheDiskDriverCapturesWhatASourcePlaysAndItsSpectrumPeaksAtTheTone)
{
    Testing::TempFolder folder("caelix-audio");
    Scene scene;
    Scene::SetCurrent(&scene);
    {
        AudioDiskCapture capture(folder.path() / "out.raw");
        ASSERT_TRUE(capture.ok());
        SceneObject* o = scene.CreateObject("source");
        auto* src = o->AddComponent<AudioSource>();
        src->clip(SineClip("a440", 440, 2.0f, 48000, 0.5f));
        src->Play();
        std::vector<float> spectrum(1024);
        // The result is not checked: this call comes before any sound has been captured.
        src->GetSpectrumData(spectrum.data(), 1024, 0, FFTWindow::Blackman);  // starts the capture
        while (capture.seconds() < 0.5) capture.Step();
        // The loop counts captured seconds, not time on the wall clock, so the speed of the
        // machine does not matter.
        EXPECT_TRUE(src->isPlaying());
        EXPECT_NEAR(src->time(), 0.5, 0.02);
        ASSERT_TRUE(src->GetSpectrumData(spectrum.data(), 1024, 0, FFTWindow::Blackman));
        const auto peak = std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin();
        // 1024 bins at 48000 Hz are 23.4375 Hz wide each, so 440 Hz falls at 18.8 and the peak may
        // be one bin off.
        EXPECT_NEAR(static_cast<double>(peak), 440.0 / (48000.0 / 2048.0), 1.0);
        src->pitch(0.5f);  // an octave down from here on
        while (capture.seconds() < 1.0) capture.Step();
        ASSERT_TRUE(src->GetSpectrumData(spectrum.data(), 1024, 0, FFTWindow::Blackman));
        const auto low = std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin();
        // At half the pitch the tone is 220 Hz, at about bin 9.4.
        EXPECT_NEAR(static_cast<double>(low), 220.0 / (48000.0 / 2048.0), 1.0);
        src->Stop();
        // The frame at which the source was stopped; the steps that follow record the silence
        // after it.
        const std::size_t stopAt = static_cast<std::size_t>(capture.seconds() * 48000);
        for (int i = 0; i < 10; ++i) capture.Step();
        const std::vector<float> pcm = capture.Finish();
        ASSERT_GE(pcm.size(), stopAt * 2);
        // A sine's RMS is its amplitude over the square root of 2, here 0.354. The range ends at
        // 0.5 s, before the pitch changes.
        EXPECT_NEAR(Rms(pcm, 1024, 24000), 0.5 / std::sqrt(2.0), 0.01);
        // The first 1024 frames after the stop are left out of the silence check.
        EXPECT_LT(Rms(pcm, stopAt + 1024, pcm.size() / 2), 1e-6);
        Object::DestroyImmediate(o);
    }
    // The scene is a local object, so the current-scene pointer is cleared before it goes.
    Scene::SetCurrent(nullptr);
}

}  // namespace
}  // namespace Plat
