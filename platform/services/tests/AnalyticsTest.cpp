// The local analytics log in the data folder: its lines, its readiness check
// and its size limit.

#include "platform/services/Analytics.h"
#include "platform/storage/DataFolder.h"
#include "testing/TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace Plat {
namespace {

// Points the data folder at a temporary folder, so each test starts with a log of its own.
class AnalyticsLog : public ::testing::Test {
protected:
    void SetUp() override { DataFolder::SetOverride(folder.path()); }
    // Runs before `folder` is destroyed, so the override never names a deleted folder.
    void TearDown() override { DataFolder::SetOverride({}); }
    std::filesystem::path File() const { return folder.path() / Analytics::LogPath; }

    Testing::TempFolder folder{"caelix-analytics"};
};

TEST_F(AnalyticsLog, CheckFindsTheFolderWritableOnItsWorker)
{
    auto state = Analytics::CheckDependencies();
    // The check finishes on another thread, so the test polls, for about a second at least before
    // it gives up.
    for (int i = 0; i < 500 && state->load() == Analytics::DependencyStatus::Pending; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(state->load(), Analytics::DependencyStatus::Available);
}

TEST_F(AnalyticsLog, AppendsOneTimedLinePerRecord)
{
    Analytics::SetCurrentScreen("PlanetOrbit-earth", "PlanetOrbit");
    Analytics::LogEvent("AdShow", "AdID", "spring");
    const std::string text = Testing::ReadText(File());
    ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    // The "Z" before and the newline after pin the record to the end of the time stamp and of the
    // line.
    EXPECT_NE(text.find("Z screen PlanetOrbit-earth|PlanetOrbit\n"), std::string::npos);
    EXPECT_NE(text.find("Z event AdShow AdID=spring\n"), std::string::npos);
}

TEST_F(AnalyticsLog, KeepsOneOldFileWhenTheLogFillsUp)
{
    const std::string name(1000, 'x');
    // The names alone come to 1,100,000 bytes, which has to overflow the log at least once.
    for (int i = 0; i < 1100; ++i) Analytics::LogEvent(name);
    std::filesystem::path old = File();
    // += extends the file name itself; /= would add a path level.
    old += ".1";
    ASSERT_TRUE(std::filesystem::exists(old));
    EXPECT_LE(std::filesystem::file_size(File()), Analytics::MaxLogBytes);
    EXPECT_LE(std::filesystem::file_size(old), Analytics::MaxLogBytes);
    EXPECT_GT(std::filesystem::file_size(File()), 0u);
}

}  // namespace
}  // namespace Plat
