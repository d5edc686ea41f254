// The display's modes and requests: a request without a window host is taken
// at once, with one the host gets it and the state waits for the host's
// answer; a size that is no size is refused with a log line; a host's list
// drops entries without a size and an empty one falls back to the fixed list.

#include "platform/gfx/DisplayModes.h"

#include "testing/LogCapture.h"

#include <gtest/gtest.h>

namespace Plat {
namespace {

class DisplayModesTest : public ::testing::Test {
protected:
    void SetUp() override { DisplayModes::Reset(); }
    void TearDown() override { DisplayModes::Reset(); }
};

TEST_F(DisplayModesTest, RequestsGoToTheHostWhenThereIsOneAndBadSizesAreRefused)
{
    Testing::LogCapture log;
    // No host: taken at once.
    EXPECT_TRUE(DisplayModes::Request(1600, 900, true));
    EXPECT_TRUE(DisplayModes::fullScreen());
    EXPECT_EQ(DisplayModes::width(), 1600);
    EXPECT_EQ(DisplayModes::requests(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[Display] Screen mode 1600 x 900 full screen"));

    // A host: it gets the request; the state is what it reports.
    int asked = 0;
    DisplayModes::Handler() = [&](int w, int h, bool fs) {
        ++asked;
        EXPECT_EQ(w, 1024);
        EXPECT_EQ(h, 768);
        EXPECT_FALSE(fs);
    };
    EXPECT_TRUE(DisplayModes::Request(1024, 768, false));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(DisplayModes::fullScreen()) << "changed before the host answered";
    DisplayModes::SetCurrent(1024, 768, false);
    EXPECT_FALSE(DisplayModes::fullScreen());

    struct Bad {
        int w, h;
    };
    for (const Bad b : {Bad{0, 768}, Bad{1024, -1}, Bad{0, 0}}) {
        EXPECT_FALSE(DisplayModes::Request(b.w, b.h, true)) << b.w << " x " << b.h;
    }
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(DisplayModes::requests(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Display] Screen mode 0 x 768 refused: not a size"));
    // A report without a size changes nothing.
    DisplayModes::SetCurrent(0, 600, true);
    EXPECT_FALSE(DisplayModes::fullScreen());
    EXPECT_EQ(DisplayModes::width(), 1024);
}

TEST_F(DisplayModesTest, TheHostsListDropsEntriesWithoutASizeAndAnEmptyOneFallsBackToTheFixedList)
{
    EXPECT_EQ(DisplayModes::Modes(), DisplayModes::FixedModes());
    DisplayModes::SetModes({{2560, 1440, 144}, {0, 1080, 60}, {1920, -1, 60}, {1280, 720, 60}});
    const std::vector<DisplayModes::Mode> kept = {{2560, 1440, 144}, {1280, 720, 60}};
    EXPECT_EQ(DisplayModes::Modes(), kept);
    DisplayModes::SetModes({{0, 0, 0}});
    EXPECT_EQ(DisplayModes::Modes(), DisplayModes::FixedModes());
}

}  // namespace
}  // namespace Plat
