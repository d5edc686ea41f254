// The stereo editions' analytics: nothing is sent before the readiness
// check has succeeded, and a failed check leaves the wrapper silent.

#include "vr/engine/VRPreloader.h"

#include "platform/services/Analytics.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace Caelix::VR {
namespace {

class VRFirebaseTest : public ::testing::Test {
protected:
    void TearDown() override { Plat::Analytics::ClearSink(); }
    // Asks until the check has answered (its worker), at most 10 s.
    static bool WaitReady(VRFirebase& f)
    {
        for (int i = 0; i < 1000; ++i) {
            if (f.Ready()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture logs;
    std::vector<std::string> records;
};

TEST_F(VRFirebaseTest, EventsAreSentOnlyOnceTheCheckHasSucceeded)
{
    Plat::Analytics::SetSink([this](std::string_view r) { records.emplace_back(r); });
    VRFirebase f;
    f.traceLogs = true;
    // Before Init there is no check: the event is dropped, not queued.
    EXPECT_FALSE(f.Ready());
    f.UpdateAsPreloader();
    ASSERT_TRUE(WaitReady(f));
    f.FirebaseLogEvent("ViewpointChosen", "Viewpoint", "ISS");
    f.FirebaseLogEvent("IntroStarted");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_NE(records[0].find("ViewpointChosen"), std::string::npos);
    EXPECT_NE(records[0].find("Viewpoint=ISS"), std::string::npos);
    EXPECT_TRUE(logs.Contains(
        "____FirebaseAnalytics.LogEvent(name[ViewpointChosen], parameterName[Viewpoint], parameterValue[ISS])"));
    EXPECT_TRUE(logs.Contains("____FirebaseAnalytics.LogEvent(name[IntroStarted])"));
}

TEST_F(VRFirebaseTest, AFailedCheckLeavesTheWrapperSilentAndIsNotRetried)
{
    Plat::Analytics::SetSink([this](std::string_view r) { records.emplace_back(r); },
                             Plat::Analytics::DependencyStatus::Unavailable);
    VRFirebase f;
    f.Init();
    for (int i = 0; i < 1000 && logs.CountContaining("Could not resolve all Firebase dependencies") == 0; ++i) {
        f.Ready();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    f.FirebaseLogEvent("A");
    f.FirebaseLogEvent("B", "p", "v");
    f.Init();
    EXPECT_TRUE(records.empty());
    EXPECT_FALSE(f.firebaseReady);
    EXPECT_EQ(logs.Count(Plat::LogLevel::Error, "Could not resolve all Firebase dependencies: Unavailable"), 1u);
}

}  // namespace
}  // namespace Caelix::VR
