/*
 * Opens a tiny offscreen window and drops it before returning whether that worked; SetUp repeats
 * this ahead of each test and skips on failure.
 */
#include "platform/host/testing/OffscreenGlTest.h"

#include "platform/host/GlWindow.h"
#include "platform/host/Host.h"

namespace Plat::Testing {

bool CanMakeOffscreenContext()
{
    GlWindow::Options o;
    o.width = 16;
    o.height = 16;
    o.mode = HostMode::Offscreen;
    return GlWindow::Open(o) != nullptr;
}

void OffscreenGlTest::SetUp()
{
    if (!CanMakeOffscreenContext()) GTEST_SKIP() << "No GL 3.3 context can be made on this machine (offscreen EGL)";
}

}  // namespace Plat::Testing
