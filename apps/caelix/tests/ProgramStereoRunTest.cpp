// The stereo edition run as a user runs it offscreen: both eyes side by
// side, and the one view it falls back to when the viewer never loads.

#include "platform/gfx/draw/ImageFile.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct StereoRun {
    int exitCode = -1;
    std::string output;
};

StereoRun RunProgram(const std::string& arguments, const std::string& environment = "")
{
    StereoRun run;
    const std::string command = environment + " '" + CAELIX_PROGRAM_PATH + "' " + arguments + " 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Mean x (pixels from x0) and count of the bright pixels between x0 and x1.
double BrightCentre(const Plat::ImageData& image, int x0, int x1, int& count)
{
    double sum = 0.0;
    count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            if (p[0] > 200 && p[1] > 200) {
                sum += x - x0;
                ++count;
            }
        }
    }
    return count > 0 ? sum / count : -1.0;
}

class ProgramStereoRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() /
              ("caelix-stereo-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

// The Sun at the start view lands in both halves, each half a whole view of
// its own from an eye moved by half the eye separation (in the units of the
// Sun's view group): the Sun, in front of the eyes, sits further right in
// the left eye than in the right one, by a few pixels.
TEST_F(ProgramStereoRun, TheStereoEditionDrawsBothEyesSideBySide)
{
    const StereoRun run = RunProgram("--edition VR --offscreen --frames 3 --out '" + dir.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("VRModeSwitcher -> Successful Finalize Switch to VREnabled"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("caelix: the stereo display is on"), std::string::npos);
    Plat::ImageData frame;
    ASSERT_TRUE(Plat::ImageFile::Load((dir / "frame_00002.png").string(), frame));
    const int half = frame.width / 2;
    int left = 0, right = 0;
    const double xLeft = BrightCentre(frame, 0, half, left);
    const double xRight = BrightCentre(frame, half, frame.width, right);
    ASSERT_GT(left, 100) << "the Sun in the left eye";
    ASSERT_GT(right, 100) << "the Sun in the right eye";
    EXPECT_GT(xLeft - xRight, 1.0);
    EXPECT_LT(xLeft - xRight, 40.0);
    EXPECT_NEAR(left, right, left / 10);
    // A whole view in each half: the Sun's disc is as tall as in one view
    // and half as wide a share of the frame's width as of the eye's.
    EXPECT_GT(xLeft, half * 0.5) << "the Sun right of the eye's centre, as in one view";
    EXPECT_LT(xLeft, half * 0.9);
}

// A viewer that never loads: after the 2 s limit the switch gives up, the
// display stays off and the edition draws one view over the whole frame.
TEST_F(ProgramStereoRun, AViewerThatNeverLoadsFallsBackToOneViewAfterTwoSeconds)
{
    const StereoRun run = RunProgram("--edition VR --offscreen --frames 150 --every 149 --out '" + dir.string() + "'",
                               "CAELIX_XR_TEST=never-loads");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("VRModeSwitcher -> Duration Error Finalize Switch to VREnabled"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("VRModeSwitcher -> Switch Completed :: XREnabled[False] LoadedDevice[]  Time["),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("caelix: the stereo display is not available: one view"), std::string::npos);
    Plat::ImageData frame;
    ASSERT_TRUE(Plat::ImageFile::Load((dir / "frame_00149.png").string(), frame));
    int count = 0;
    const double x = BrightCentre(frame, 0, frame.width, count);
    ASSERT_GT(count, 100);
    // One Sun, right of the middle of the frame as in the phone edition's view.
    EXPECT_GT(x, frame.width * 0.5);
    EXPECT_LT(x, frame.width * 0.9);
    int leftHalf = 0;
    BrightCentre(frame, 0, frame.width / 2, leftHalf);
    EXPECT_LT(leftHalf, count / 4) << "no second Sun in the left half";
}

}  // namespace
