// Frames written on worker threads, and the pace of a window's loop.

#include "platform/host/FramePacer.h"
#include "platform/host/FrameWriter.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

namespace Plat {
namespace {

// A 3 x 2 frame whose pixels all carry the frame number; rows bottom to top.
ImageData Frame(int n)
{
    ImageData image;
    image.width = 3;
    image.height = 2;
    image.rgba.assign(3 * 2 * 4, static_cast<std::uint8_t>(n));
    image.rgba[0] = 255;  // bottom-left red
    return image;
}

TEST(FrameWriter, WritesEveryFrameItIsGivenAndCountsTheLostOnes)
{
    Testing::TestHost host;
    Testing::LogCapture log;
    const std::filesystem::path dir = host.dataFolder() / "frames";
    std::filesystem::create_directories(dir);
    // Frame 3 goes to a file that takes no bytes, as on a full disk; frame 5
    // to a folder that is not there.
    std::filesystem::create_symlink("/dev/full", dir / "f3.png");
    {
        FrameWriter writer(2, 3);
        for (int f = 0; f < 8; ++f) {
            const std::filesystem::path folder = f == 5 ? dir / "gone" : dir;
            EXPECT_TRUE(writer.Submit(f, (folder / ("f" + std::to_string(f) + ".png")).string(), Frame(f)));
        }
        ImageData wrong = Frame(8);
        wrong.rgba.pop_back();
        EXPECT_FALSE(writer.Submit(8, (dir / "f8.png").string(), wrong));
        writer.Finish();
        EXPECT_EQ(writer.written(), 6);
        EXPECT_EQ(writer.lost(), 3);
        EXPECT_EQ(writer.firstWritten(), 0);
        EXPECT_EQ(writer.lastWritten(), 7);
    }
    for (int f : {0, 1, 2, 4, 6, 7}) {
        ImageData back;
        ASSERT_TRUE(ImageFile::Load((dir / ("f" + std::to_string(f) + ".png")).string(), back)) << f;
        EXPECT_EQ(back.rgba, Frame(f).rgba) << f;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "f8.png"));
    EXPECT_EQ(log.CountContaining("No space left on device"), 1u) << log.Dump();
    EXPECT_EQ(log.CountContaining("No such file or directory"), 1u) << log.Dump();
    EXPECT_EQ(log.Count(LogLevel::Error), 3u) << log.Dump();
}

TEST(FrameWriter, SubmitReusesItsBuffersWhileTheWorkersAreBusy)
{
    Testing::TestHost host;
    std::filesystem::create_directories(host.dataFolder());
    // More frames than buffers: each Submit waits for a free one.
    FrameWriter writer(1, 1);
    for (int f = 0; f < 20; ++f) writer.Submit(f, (host.dataFolder() / "same.png").string(), Frame(f));
    writer.Finish();
    EXPECT_EQ(writer.written(), 20);
    EXPECT_EQ(writer.lost(), 0);
    ImageData back;
    ASSERT_TRUE(ImageFile::Load((host.dataFolder() / "same.png").string(), back));
    EXPECT_EQ(back.rgba, Frame(19).rgba);
}

TEST(FramePacer, WaitsOutTheRestOfTheFramePeriod)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double rate, began, now, wait;
    };
    const Case cases[] = {
        {60.0, 1.0, 1.004, 1.0 / 60.0 - 0.004},  // a quick frame waits the rest
        {60.0, 1.0, 1.0 + 1.0 / 60.0, 0.0},      // a frame of a whole period
        {60.0, 1.0, 1.05, 0.0},                  // a slow frame
        {60.0, 1.0, 1.0163, 0.0},                // under a millisecond left (vsync)
        {120.0, 0.0, 0.002, 1.0 / 120.0 - 0.002},
        {0.0, 0.0, 0.0, 1.0 / 60.0},  // unknown rate: 60
        {nan, 0.0, 0.0, 1.0 / 60.0},
        {-5.0, 0.0, 0.0, 1.0 / 60.0},
        {60.0, 5.0, 1.0, 1.0 / 60.0},  // a clock gone back: one period at most
        {60.0, nan, 1.0, 0.0},
    };
    for (const Case& c : cases) {
        const FramePacer pacer(c.rate);
        EXPECT_NEAR(pacer.Delay(c.began, c.now), c.wait, 1e-9) << c.rate << " " << c.began << " " << c.now;
    }
    EXPECT_EQ(FramePacer(144.0).framesPerSecond(), 144.0);
    EXPECT_EQ(FramePacer(5000.0).framesPerSecond(), 60.0);
}

}  // namespace
}  // namespace Plat
