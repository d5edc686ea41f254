// The Control front end's night sky over its ground, as a user runs it: the
// program is started offscreen on the night sky with its clock held at an
// instant (CAELIX_TEST_UTC) at the place it starts at without a location
// service (0 N, 0 E, where the Sun stands high at 10:00 UTC and low under
// the horizon at 22:00 UTC in June). The view looks at the northern
// horizon across the middle of the picture. By day the sky above it is
// blue and holds no star; at night it is dark and full of stars. Either
// way the ground below the horizon is one even colour: no star, figure or
// body shows through it.

#include "platform/gfx/draw/ImageFile.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct Run {
    int exitCode = -1;
    std::string output;
};

Run RunProgram(const std::string& environment, const std::string& arguments)
{
    Run run;
    const std::string command = environment + " '" + std::string(CAELIX_PROGRAM_PATH) + "' " + arguments + " 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct Region {
    double r = 0.0, g = 0.0, b = 0.0;
    int stars = 0;  // points brighter than the ring around them
};

// A box of the picture given from its top-left corner, in shares of the
// picture (rows of the image run bottom up).
Region Measure(const Plat::ImageData& image, float x0, float y0, float x1, float y1)
{
    Region out;
    const int w = image.width, h = image.height;
    const auto level = [&](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(h - 1 - y) * w + x) * 4;
        return (image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2]) / 3.0;
    };
    const int ax = std::max(3, static_cast<int>(x0 * w)), bx = std::min(w - 3, static_cast<int>(x1 * w));
    const int ay = std::max(3, static_cast<int>(y0 * h)), by = std::min(h - 3, static_cast<int>(y1 * h));
    long n = 0;
    for (int y = ay; y < by; ++y)
        for (int x = ax; x < bx; ++x, ++n) {
            const std::size_t i = (static_cast<std::size_t>(h - 1 - y) * w + x) * 4;
            out.r += image.rgba[i];
            out.g += image.rgba[i + 1];
            out.b += image.rgba[i + 2];
            const double ring = (level(x - 3, y) + level(x + 3, y) + level(x, y - 3) + level(x, y + 3)) / 4.0;
            if (level(x, y) > ring + 30.0) ++out.stars;
        }
    if (n > 0) {
        out.r /= static_cast<double>(n);
        out.g /= static_cast<double>(n);
        out.b /= static_cast<double>(n);
    }
    return out;
}

Plat::ImageData Picture(const char* utc)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("caelix-nightsky-ground-" + std::string(utc).substr(11, 2) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const Run run = RunProgram(
        std::string("CAELIX_TEST_UTC=") + utc,
        "--front-end control --view nightsky --offscreen --frames 30 --every 29 --out '" + dir.string() + "'");
    Plat::ImageData image;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Plat::ImageFile::Load((dir / "frame_00029.png").string(), image)) << run.output;
    std::filesystem::remove_all(dir);
    return image;
}

TEST(ControlNightskyGround, TheDaySkyIsBlueWithoutStarsTheNightSkyDarkWithStarsAndTheGroundHidesWhatIsBelow)
{
    const Plat::ImageData day = Picture("2026-06-01T10:00");
    const Plat::ImageData night = Picture("2026-06-01T22:00");
    ASSERT_GT(day.width, 0);
    ASSERT_GT(night.width, 0);
    // The sky between the buttons and the zoom bar, the ground below the
    // compass labels and above the time buttons.
    const Region daySky = Measure(day, 0.16f, 0.18f, 0.9f, 0.45f);
    const Region nightSky = Measure(night, 0.16f, 0.18f, 0.9f, 0.45f);
    const Region dayGround = Measure(day, 0.05f, 0.58f, 0.9f, 0.86f);
    const Region nightGround = Measure(night, 0.05f, 0.58f, 0.9f, 0.86f);

    EXPECT_GT(daySky.b, 150.0) << "the day sky is bright";
    EXPECT_GT(daySky.b, daySky.r + 60.0) << "and blue";
    EXPECT_LT(daySky.stars, 20) << "no star shows by day";
    EXPECT_LT((nightSky.r + nightSky.g + nightSky.b) / 3.0, 30.0) << "the night sky is dark";
    EXPECT_GT(nightSky.stars, 60) << "and full of stars";

    for (const Region* ground : {&dayGround, &nightGround})
        EXPECT_EQ(ground->stars, 0) << "nothing shows through the ground";
    EXPECT_LT((dayGround.r + dayGround.g + dayGround.b) / 3.0, (daySky.r + daySky.g + daySky.b) / 3.0)
        << "the ground is darker than the day sky";
    EXPECT_GT(dayGround.g, nightGround.g + 10.0) << "the ground is lit by day";
}

}  // namespace
