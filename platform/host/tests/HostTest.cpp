// The host's frame loop offscreen: phases, frame counts and early ends.

#include "platform/core/SceneObject.h"
#include "platform/gfx/Camera.h"
#include "platform/host/GlWindow.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Plat {
namespace {

TEST(Host, RunWithoutAnyFramesStillRendersOneOffscreenAndCallsEachPhase)
{
    Testing::TestHost host;
    if (!Testing::CanMakeOffscreenContext())
        GTEST_SKIP() << "No GL 3.3 context can be made on this machine (offscreen EGL)";
    // The callbacks capture these by reference, so they must outlive both runs below.
    int starts = 0, frames = 0, pixels = 0, stops = 0;
    // frameCount and outputFolder keep their defaults here; the run is still expected to render
    // exactly one frame and hand over its pixels.
    HostOptions o;
    o.width = 32;
    o.height = 16;
    o.mode = HostMode::Offscreen;
    o.scene = &host.scene();
    o.onStart = [&](Scene&) { ++starts; };
    o.onFrame = [&](Scene&, int frame) {
        // Frame numbers start at 0 and rise by one, so the number equals the count of frames seen
        // before it.
        EXPECT_EQ(frame, frames);
        ++frames;
        return true;
    };
    o.onFramePixels = [&](int, const ImageData& image) {
        ++pixels;
        EXPECT_EQ(image.width, 32);
        EXPECT_EQ(image.height, 16);
    };
    o.onStop = [&](Scene&) { ++stops; };
    EXPECT_EQ(Host::Run(o), 0);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(pixels, 1);
    EXPECT_EQ(stops, 1);

    // onFrame returning false ends the run after that frame.
    frames = 0;
    // The limit of 100 is far above what is reached: frames 0 and 1 return true, frame 2 returns
    // false, and that last frame still counts, giving 3.
    o.frameCount = 100;
    o.onFrame = [&](Scene&, int frame) {
        ++frames;
        return frame < 2;
    };
    EXPECT_EQ(Host::Run(o), 0);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(Host::FramePath("out", 42), "out/frame_00042.png");
}

// Every third frame of seven is written; one of them lands on a full disk
// (a file that takes no bytes): the report counts what is on disk and what
// was lost, and the loop still runs every frame.
TEST(Host, WritesEveryNthFrameAndReportsTheFramesLost)
{
    Testing::TestHost host;
    Testing::LogCapture log;
    if (!Testing::CanMakeOffscreenContext())
        GTEST_SKIP() << "No GL 3.3 context can be made on this machine (offscreen EGL)";
    const std::filesystem::path dir = host.dataFolder() / "frames";
    std::filesystem::create_directories(dir);
    // The link must be in place before the run: writing frame 3 then follows it to the device,
    // where every write fails for lack of space.
    std::filesystem::create_symlink("/dev/full", Host::FramePath(dir.string(), 3));
    HostOptions o;
    o.width = 20;
    o.height = 10;
    o.mode = HostMode::Offscreen;
    o.frameCount = 7;
    // Frames 0, 3 and 6 are due out of 0 to 6; with 3 lost, two are written, and the first and
    // last written are 0 and 6.
    o.frameEvery = 3;
    o.outputFolder = dir.string();
    o.scene = &host.scene();
    HostReport report;
    ASSERT_EQ(Host::Run(o, &report), 0);
    EXPECT_EQ(report.frames, 7);
    EXPECT_EQ(report.framesWritten, 2);
    EXPECT_EQ(report.framesLost, 1);
    EXPECT_EQ(report.firstWritten, 0);
    EXPECT_EQ(report.lastWritten, 6);
    EXPECT_EQ(report.framesPerSecondCap, 0.0);
    // exists() follows links and /dev/full is there, so expecting false for frame 3 also checks
    // that the failed output's link was removed.
    for (int f = 0; f < 7; ++f) {
        const bool expected = f == 0 || f == 6;
        EXPECT_EQ(std::filesystem::exists(Host::FramePath(dir.string(), f)), expected) << f;
    }
    ImageData back;
    ASSERT_TRUE(ImageFile::Load(Host::FramePath(dir.string(), 6), back));
    EXPECT_EQ(back.width, 20);
    EXPECT_EQ(back.height, 10);
    EXPECT_EQ(log.CountContaining("No space left on device"), 1u) << log.Dump();
}

TEST(Host, SurfacelessContextDrawsIntoItsOwnFramebuffer)
{
    Testing::TestHost host;
    {
        // The probe window lives in its own block so that it is gone before Host::Run opens
        // another one.
        GlWindow::Options probe;
        probe.width = 8;
        probe.height = 8;
        probe.mode = HostMode::Surfaceless;
        auto w = GlWindow::Open(probe);
        if (!w) GTEST_SKIP() << "No EGL surfaceless context on this machine";
        // Without a surface there is no default framebuffer to draw into, so the name must not be
        // 0, and there is no window handle either.
        EXPECT_NE(w->framebuffer(), 0u);
        EXPECT_EQ(w->handle(), nullptr);
    }
    ImageData last;
    HostOptions o;
    o.width = 24;
    o.height = 12;
    o.mode = HostMode::Surfaceless;
    o.scene = &host.scene();
    // The camera is made once the run has started; its solid background fills the frame with a
    // known colour that the pixel checks can rely on.
    o.onStart = [](Scene&) {
        Camera* c = SceneObject::Create("Camera")->AddComponent<Camera>();
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = Color{0.0f, 0.5f, 1.0f, 1.0f};
    };
    // The image is copied so that the pixels can be examined after the run; a later frame would
    // replace an earlier one.
    o.onFramePixels = [&](int, const ImageData& image) { last = image; };
    ASSERT_EQ(Host::Run(o), 0);
    ASSERT_EQ(last.width, 24);
    ASSERT_EQ(last.height, 12);
    // Looks at the first and last pixels, opposite corners of the image: for 24 x 12 the last one
    // starts at byte 1148. Green 0.5 becomes 127.5 of 255, so either rounding passes.
    for (std::size_t i : {std::size_t{0}, last.rgba.size() - 4}) {
        EXPECT_EQ(last.rgba[i], 0);
        EXPECT_NEAR(last.rgba[i + 1], 128, 1);
        EXPECT_EQ(last.rgba[i + 2], 255);
    }
}

}  // namespace
}  // namespace Plat
