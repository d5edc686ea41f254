// A long offscreen run of the main scene that writes only every 1000th
// frame keeps its memory flat: the frames not written leave no device work
// or buffers behind. Small frames, so that the 9,000 frames take seconds;
// skipped only when no GL context can be made on the machine.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "platform/core/Scene.h"
#include "platform/host/Host.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace Caelix::Program::Tests {
namespace {

// The resident memory of this process in bytes; 0 when unknown.
double ResidentBytes()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

// The measure starts at frame 1000: until then the bodies' smallest maps,
// kept resident from the start, are still arriving (about 350 frames).
TEST_F(MainSceneGl, NineThousandFramesWritingEveryThousandthEndWithinTenPercentOfTheMemoryAtFrame1000)
{
    const std::filesystem::path out = host.dataFolder() / "frames";
    bool loaded = false;
    double at1000 = 0.0, atEnd = 0.0;
    Plat::HostOptions o = Offscreen(9000);
    o.width = 160;
    o.height = 90;
    o.outputFolder = out.string();
    o.frameEvery = 1000;
    o.onStart = [&](Plat::Scene&) { loaded = Load(); };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (frame == 1000) at1000 = ResidentBytes();
        if (frame == 8999) atEnd = ResidentBytes();
        return loaded;
    };
    Plat::HostReport report;
    ASSERT_EQ(Plat::Host::Run(o, &report), 0);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(report.frames, 9000);
    EXPECT_EQ(report.framesWritten, 9);
    EXPECT_EQ(report.framesLost, 0);
    ASSERT_GT(at1000, 0.0);
    EXPECT_LE(atEnd, at1000 * 1.1) << "resident at frame 1000: " << at1000 / 1e6 << " MB, at the end: " << atEnd / 1e6
                                   << " MB";
}

}  // namespace
}  // namespace Caelix::Program::Tests
