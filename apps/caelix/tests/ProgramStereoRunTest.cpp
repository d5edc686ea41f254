// The stereo edition run as a user runs it offscreen, the mode chosen at
// start (CAELIX_VR_START): both eyes side by side in the intro, the headset
// choice that says the viewer never loaded, and one frame of each
// viewpoint in the phone-held mode showing what it is for.

#include "platform/gfx/draw/ImageFile.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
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

// The viewpoint runs hold the clock at one instant, so that what the sky and
// the ground show does not follow the hour the tests run at (between day and
// dusk the night sky's ground and sky once read alike).
constexpr const char* kHeldClock = "CAELIX_TEST_UTC=2026-12-31T00:00";
// Noon of the same day, for the night-sky viewpoint by day.
constexpr const char* kHeldNoon = "CAELIX_TEST_UTC=2026-12-31T12:00";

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

// Mean colour of the rows from y0 to y1 (fractions of the height from the
// top of the picture; the image's rows run from its bottom).
struct Mean {
    double r = 0, g = 0, b = 0;
    double Brightness() const { return (r + g + b) / 3.0; }
};
Mean Band(const Plat::ImageData& image, double y0, double y1)
{
    Mean m;
    std::size_t n = 0;
    for (int y = static_cast<int>((1.0 - y1) * image.height); y < static_cast<int>((1.0 - y0) * image.height); ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            m.r += p[0];
            m.g += p[1];
            m.b += p[2];
            ++n;
        }
    }
    if (n > 0) {
        m.r /= static_cast<double>(n);
        m.g /= static_cast<double>(n);
        m.b /= static_cast<double>(n);
    }
    return m;
}

// Mean colour of a box (fractions of the width and of the height from the
// top of the picture).
Mean Box(const Plat::ImageData& image, double x0, double x1, double y0, double y1)
{
    Mean m;
    std::size_t n = 0;
    for (int y = static_cast<int>((1.0 - y1) * image.height); y < static_cast<int>((1.0 - y0) * image.height); ++y) {
        for (int x = static_cast<int>(x0 * image.width); x < static_cast<int>(x1 * image.width); ++x) {
            const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            m.r += p[0];
            m.g += p[1];
            m.b += p[2];
            ++n;
        }
    }
    if (n > 0) {
        m.r /= static_cast<double>(n);
        m.g /= static_cast<double>(n);
        m.b /= static_cast<double>(n);
    }
    return m;
}

// Pixels of the box (fractions as Box) brighter than `level` in any channel:
// stars, the Milky Way's band or daylight.
int LitPixels(const Plat::ImageData& image, double x0, double x1, double y0, double y1, int level = 40)
{
    int n = 0;
    for (int y = static_cast<int>((1.0 - y1) * image.height); y < static_cast<int>((1.0 - y0) * image.height); ++y) {
        for (int x = static_cast<int>(x0 * image.width); x < static_cast<int>(x1 * image.width); ++x) {
            const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            if (p[0] > level || p[1] > level || p[2] > level) ++n;
        }
    }
    return n;
}

// The night-sky viewpoint's ground and sky in one eye's box: at noon (the
// Sun some 15 degrees up at the place) a ground lit by the Sun and the sky
// under a bright sky; at midnight a dark ground under a dark sky with its
// stars and the Milky Way. The ground once showed the far side of the
// atmosphere's shell, lit the other way round, and the sky's light never.
void CheckNightskyGround(const Plat::ImageData& f, double x0, double x1, bool noon)
{
    const Mean ground = Box(f, x0, x1, 0.78, 1.0);
    const Mean sky = Box(f, x0, x1, 0.0, 0.2);
    if (noon) {
        EXPECT_GT(sky.Brightness(), 100.0) << "the day sky";
        EXPECT_GT(ground.Brightness(), 25.0) << "the ground by day";
        EXPECT_LT(ground.Brightness(), sky.Brightness() - 40.0) << "the ground against the sky";
        // Grass under a white light: green over blue.
        EXPECT_GT(ground.g, ground.b + 8.0);
    } else {
        EXPECT_LT(sky.Brightness(), 40.0) << "the night sky";
        EXPECT_LT(ground.Brightness(), 12.0) << "the ground at night";
        EXPECT_GT(LitPixels(f, x0, x1, 0.0, 0.2), 20) << "stars in the night sky";
    }
}

// Mean x and count of the Sun's pixels (bright, yellow: white texts left
// out) between x0 and x1.
double SunCentre(const Plat::ImageData& image, int x0, int x1, int& count)
{
    double sum = 0.0;
    count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            if (p[0] > 200 && p[1] > 200 && p[2] < 200) {
                sum += x - x0;
                ++count;
            }
        }
    }
    return count > 0 ? sum / count : -1.0;
}

// The headset chosen at start: the intro's orrery lands in both halves,
// each a whole view of its own from an eye moved by half the eye
// separation: the Sun, in front of the eyes, sits further right in the left
// eye than in the right one, by a few pixels. Frame 330 is past the intro
// label's 4 s.
TEST_F(ProgramStereoRun, TheHeadsetModeDrawsTheIntroForBothEyesSideBySide)
{
    const StereoRun run = RunProgram("--edition VR --offscreen --frames 331 --every 330 --out '" + dir.string() + "'",
                                     "CAELIX_VR_START=stereo");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("VRModeSwitcher -> Successful Finalize Switch to VREnabled"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("___VREngine intro"), std::string::npos) << run.output;
    Plat::ImageData frame;
    ASSERT_TRUE(Plat::ImageFile::Load((dir / "frame_00330.png").string(), frame));
    const int half = frame.width / 2;
    int left = 0, right = 0;
    const double xLeft = SunCentre(frame, 0, half, left);
    const double xRight = SunCentre(frame, half, frame.width, right);
    ASSERT_GT(left, 100) << "the Sun in the left eye";
    ASSERT_GT(right, 100) << "the Sun in the right eye";
    EXPECT_GT(xLeft - xRight, 1.0);
    EXPECT_LT(xLeft - xRight, 40.0);
    EXPECT_NEAR(left, right, left / 10);
    // The Sun near the middle of each eye's view, as the orrery's start.
    EXPECT_GT(xLeft, half * 0.3);
    EXPECT_LT(xLeft, half * 0.7);
}

// A viewer that never loads: after the 2 s limit the switch gives up, the
// display stays off and the not-available message stands over one view.
TEST_F(ProgramStereoRun, AViewerThatNeverLoadsIsReportedAfterTwoSeconds)
{
    const StereoRun run = RunProgram("--edition VR --offscreen --frames 200 --every 199 --out '" + dir.string() + "'",
                                     "CAELIX_XR_TEST=never-loads CAELIX_VR_START=stereo");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("VRModeSwitcher -> Duration Error Finalize Switch to VREnabled"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("VRModeSwitcher -> Switch Completed :: XREnabled[False] LoadedDevice[]  Time["),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("___VREngine intro"), std::string::npos) << run.output;
    Plat::ImageData frame;
    ASSERT_TRUE(Plat::ImageFile::Load((dir / "frame_00199.png").string(), frame));
    // One panel in the middle of one view: lighter than the black around it.
    const Mean middle = Band(frame, 0.45, 0.55);
    const Mean top = Band(frame, 0.0, 0.1);
    EXPECT_GT(middle.Brightness(), top.Brightness() + 3.0);
}

// A plain run of each stereo edition, start-up scenes included (the common
// one, then the edition's own, which reads the main scene), logs no error: the main scene's engine switch finds the stereo engine (made when
// it chooses it), and the stereo edition's grounds keep to their reach, so
// the view's depth layers suffice.
TEST_F(ProgramStereoRun, APlainRunOfEachStereoEditionLogsNoError)
{
    struct Case {
        const char* edition;
        const char* environment;
    };
    const Case cases[] = {
        {"VR", ""},
        {"VRRingfall", ""},
        {"VR", "CAELIX_VR_START=stereo"},
        {"VR", "CAELIX_VR_START=phone:MoonApollo11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + c.environment);
        const std::filesystem::path out = dir / (std::string(c.edition) + std::to_string(&c - cases));
        const StereoRun run = RunProgram(
            std::string("--edition ") + c.edition + " --offscreen --frames 30 --every 29 --out '" + out.string() + "'",
            c.environment);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("___VREngine Init()"), std::string::npos) << run.output;
        // Through the edition's own start-up scene, which read the main scene.
        EXPECT_NE(run.output.find("CaelixVR_Preloader: scene [main] ready"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("[Error]"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("the stereo engine did not start"), std::string::npos) << run.output;
    }
}

// Each viewpoint, phone-held, shows what it is for.
TEST_F(ProgramStereoRun, EachViewpointShowsWhatItIsFor)
{
    struct Case {
        const char* point;
        std::function<void(const Plat::ImageData&)> check;
        const char* clock = kHeldClock;
    };
    const Case cases[] = {
        {"ISS",
         [](const Plat::ImageData& f) {
             // The Earth fills the lower part of the view below the station.
             EXPECT_GT(Band(f, 0.78, 1.0).Brightness(), 60.0);
             EXPECT_LT(Band(f, 0.0, 0.15).Brightness(), 40.0);
         }},
        {"SolarSystem",
         [](const Plat::ImageData& f) {
             int count = 0;
             const double x = SunCentre(f, 0, f.width, count);
             EXPECT_GT(count, 100) << "the Sun";
             EXPECT_GT(x, f.width * 0.3);
             EXPECT_LT(x, f.width * 0.7);
         }},
        {"Nightsky", [](const Plat::ImageData& f) { CheckNightskyGround(f, 0.0, 1.0, false); }},
        {"Nightsky", [](const Plat::ImageData& f) { CheckNightskyGround(f, 0.0, 1.0, true); }, kHeldNoon},
        {"MarsCuriosity",
         [](const Plat::ImageData& f) {
             // Red ground below a black sky.
             const Mean ground = Band(f, 0.78, 1.0);
             EXPECT_GT(ground.r, ground.b + 8.0);
             EXPECT_GT(ground.r, Band(f, 0.0, 0.15).r + 8.0);
         }},
        {"MoonApollo11",
         [](const Plat::ImageData& f) {
             // Grey ground: neutral, lit.
             const Mean ground = Band(f, 0.78, 1.0);
             EXPECT_GT(ground.Brightness(), 15.0);
             EXPECT_NEAR(ground.r, ground.b, 8.0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.point) + " " + c.clock);
        const std::filesystem::path out = dir / (std::string(c.point) + std::to_string(&c - cases));
        const StereoRun run =
            RunProgram("--edition VR --offscreen --frames 121 --every 120 --out '" + out.string() + "'",
                       std::string(c.clock) + " CAELIX_VR_START=phone:" + c.point);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(std::string("___VREngine viewpoint [") + c.point + "]"), std::string::npos)
            << run.output;
        Plat::ImageData frame;
        ASSERT_TRUE(Plat::ImageFile::Load((out / "frame_00120.png").string(), frame));
        c.check(frame);
    }
}

// Each viewpoint in the headset mode: both eyes show it, each in its own
// half (the eye cameras' holders scaled by the eye scale, down to 0, once
// made the views black or lost their sky). The checks are the phone-held
// ones, per eye, with the sky itself asked to show: light by day, stars and
// the Milky Way's band by night, never a black sky.
TEST_F(ProgramStereoRun, EachViewpointInTheHeadsetShowsItInBothEyes)
{
    // Bright pixels of the sky band of an eye: daylight, stars or the sky box.
    const auto skyLit = [](const Plat::ImageData& f, double x0, double x1) {
        int n = 0;
        for (int y = static_cast<int>(0.8 * f.height); y < f.height; ++y) {
            for (int x = static_cast<int>(x0 * f.width); x < static_cast<int>(x1 * f.width); ++x) {
                const std::uint8_t* p = &f.rgba[(static_cast<std::size_t>(y) * f.width + x) * 4];
                if (p[0] > 40 || p[1] > 40 || p[2] > 40) ++n;
            }
        }
        return n;
    };
    struct Case {
        const char* point;
        std::function<void(const Plat::ImageData&, double, double)> check;
        const char* clock = kHeldClock;
    };
    const Case cases[] = {
        {"ISS",
         [](const Plat::ImageData& f, double x0, double x1) {
             // The Earth below the station.
             EXPECT_GT(Box(f, x0, x1, 0.78, 1.0).Brightness(), 40.0);
         }},
        {"SolarSystem",
         [&](const Plat::ImageData& f, double x0, double x1) {
             int count = 0;
             SunCentre(f, static_cast<int>(x0 * f.width), static_cast<int>(x1 * f.width), count);
             EXPECT_GT(count, 50) << "the Sun";
             EXPECT_GT(skyLit(f, x0, x1), 20) << "the sky behind the orrery";
         }},
        {"Nightsky",
         [&](const Plat::ImageData& f, double x0, double x1) {
             CheckNightskyGround(f, x0, x1, false);
             EXPECT_GT(skyLit(f, x0, x1), 20) << "the sky";
         }},
        {"Nightsky", [&](const Plat::ImageData& f, double x0, double x1) { CheckNightskyGround(f, x0, x1, true); },
         kHeldNoon},
        {"MarsCuriosity",
         [](const Plat::ImageData& f, double x0, double x1) {
             const Mean ground = Box(f, x0, x1, 0.78, 1.0);
             EXPECT_GT(ground.r, ground.b + 8.0);
         }},
        {"MoonApollo11",
         [&](const Plat::ImageData& f, double x0, double x1) {
             const Mean ground = Box(f, x0, x1, 0.78, 1.0);
             EXPECT_GT(ground.Brightness(), 15.0);
             EXPECT_NEAR(ground.r, ground.b, 8.0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.point) + " " + c.clock);
        const std::filesystem::path out = dir / (std::string(c.point) + std::to_string(&c - cases));
        const StereoRun run =
            RunProgram("--edition VR --offscreen --frames 121 --every 120 --out '" + out.string() + "'",
                       std::string(c.clock) + " CAELIX_VR_START=stereo:" + c.point);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("VRModeSwitcher -> Successful Finalize Switch to VREnabled"), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find(std::string("___VREngine viewpoint [") + c.point + "]"), std::string::npos)
            << run.output;
        Plat::ImageData frame;
        ASSERT_TRUE(Plat::ImageFile::Load((out / "frame_00120.png").string(), frame));
        {
            SCOPED_TRACE("left eye");
            c.check(frame, 0.0, 0.5);
        }
        {
            SCOPED_TRACE("right eye");
            c.check(frame, 0.5, 1.0);
        }
    }
}

// The second product's orbit viewpoints: the body's lit face before the eye,
// in the middle of the view (above the buttons).
TEST_F(ProgramStereoRun, EachOrbitViewpointShowsItsBody)
{
    struct Case {
        const char* point;
        bool reddish;
    };
    const Case cases[] = {{"RingfallEarth", false}, {"RingfallMoon", false}, {"RingfallMars", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        const std::filesystem::path out = dir / c.point;
        const StereoRun run =
            RunProgram("--edition VRRingfall --offscreen --frames 121 --every 120 --out '" + out.string() + "'",
                       std::string(kHeldClock) + " CAELIX_VR_START=phone:" + c.point);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(std::string("___VREngine viewpoint [") + c.point + "]"), std::string::npos)
            << run.output;
        Plat::ImageData frame;
        ASSERT_TRUE(Plat::ImageFile::Load((out / "frame_00120.png").string(), frame));
        // The lit face (the view stands on the Sun's side): brighter than
        // any sky; from the body's centre the view showed black.
        const Mean body = Box(frame, 0.4, 0.6, 0.3, 0.6);
        EXPECT_GT(body.Brightness(), 25.0);
        if (c.reddish) {
            EXPECT_GT(body.r, body.b + 10.0);
        }
    }
}

}  // namespace
