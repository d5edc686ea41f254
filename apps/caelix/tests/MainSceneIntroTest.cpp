// The intro's whole loop in the main scene, stepped at 1/60 s a frame with
// the recording graphics device (about two minutes of intro): each of the
// five steps logs where it starts, and those dates and camera distances are
// the ones the steps are made of; then the loop starts again.

#include "apps/caelix/tests/MainSceneIntroFixture.h"

#include "app/SKV3Intro.h"
#include "engine/Element.h"
#include "platform/time/DateTime.h"
#include "sky/DSO.h"
#include "sky/StarsGroup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

struct StepLine {
    int number = 0;
    std::string name, date;
    double metres = 0.0;
};

class IntroLoop : public MainSceneIntroTest {
protected:
    std::vector<StepLine> StepLines() const
    {
        static const std::regex line(
            R"(SKV3Intro: step (\d) (\w+) begins: date (\d{4}-\d\d-\d\d \d\d:\d\d:\d\d UTC), camera (\S+) m from the focus)");
        std::vector<StepLine> out;
        for (const Plat::Testing::LogLine& l : logs.Lines()) {
            std::smatch m;
            if (l.level != Plat::LogLevel::Info || !std::regex_match(l.message, m, line)) continue;
            out.push_back({std::stoi(m[1]), m[2], m[3], std::stod(m[4])});
        }
        return out;
    }
};

TEST_F(IntroLoop, EachStepLogsItsStartDateAndCameraDistanceAndTheLoopComesBack)
{
    host.SetUtcNow(Plat::DateTime(2024, 3, 10, 12, 0, 0, Plat::DateTimeKind::Utc));
    ASSERT_TRUE(Load());
    ASSERT_NE(engine->intro, nullptr);
    // Up to four minutes of intro, until the first step begins again.
    for (int second = 0; second < 240 && StepLines().size() < 6; ++second) host.Step(60);
    const std::vector<StepLine> steps = StepLines();
    ASSERT_EQ(steps.size(), 6u) << logs.Dump();

    const double earthRadius = 6371.0e3;
    const double au = 1.495978707e11;
    const double milkyWay = view->elementsAll.milkyWay
                                ? static_cast<Element*>(view->elementsAll.milkyWay)->radius().GetSize(0)
                                : 0.0;
    ASSERT_GT(milkyWay, 1e20);
    // The step, its date (or the beginning of the present one) and the
    // camera's distance from the focus with its tolerance.
    struct Row {
        int number;
        const char* name;
        const char* datePrefix;
        double metres, tolerance;
    };
    const Row table[] = {
        {1, "ShowSolar", "2024-03-10 12:00:00 UTC", 5.0 * au, 1e-3},         // 5 AU from the Sun, now
        {2, "Nightsky", "2019-04-01 03:00:00 UTC", 1.6, 1e-3},               // 1.6 m over the observer
        {3, "EarthOrbit", "2018-06-22 09:00:00 UTC", 2.5 * earthRadius, 1e-3},  // 2.5 Earth radii
        {4, "EarthToGalaxy", "2018-06-22 09:00:00 UTC", 2.5 * earthRadius, 1e-3},
        {5, "GalaxyToSaturn", "2024-03-10 12:0", 0.0, 0.0},                  // now, where step 4 ended
        {1, "ShowSolar", "2024-03-10 12:0", 5.0 * au, 1e-3},                 // and again
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Row& r = table[i];
        const StepLine& s = steps[i];
        SCOPED_TRACE("step line " + std::to_string(i + 1));
        EXPECT_EQ(s.number, r.number);
        EXPECT_EQ(s.name, r.name);
        EXPECT_EQ(s.date.rfind(r.datePrefix, 0), 0u) << s.date;
        if (r.metres > 0.0) {
            EXPECT_NEAR(s.metres / r.metres, 1.0, r.tolerance) << s.metres;
        }
    }
    // The flight back to Saturn starts where the flight out ended: past 0.15
    // of the Milky Way's radius.
    EXPECT_GT(steps[4].metres, 0.15 * milkyWay);
    EXPECT_LT(steps[4].metres, 3.0 * milkyWay);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
