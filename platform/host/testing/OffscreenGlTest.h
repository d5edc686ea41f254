#pragma once
// Plat::Testing::OffscreenGlTest: a fixture for tests that render frames
// through the offscreen host (SDL's offscreen driver, EGL on Mesa). It holds
// a test host and skips the test when no GL 3.3 context can be made on the
// machine, so such tests pass as skipped on machines without one.
//
// CanMakeOffscreenContext opens and closes a 16 x 16 offscreen window to ask
// the question; it leaves no window or context behind.

#include "testing/TestHost.h"

#include <gtest/gtest.h>

namespace Plat::Testing {

bool CanMakeOffscreenContext();

class OffscreenGlTest : public ::testing::Test {
protected:
    void SetUp() override;

    TestHost host;
};

}  // namespace Plat::Testing
