// The main scene seen from far out, as the intro's flight to the galaxy and
// the orbit interaction's farthest zoom show it: at every distance from the
// Earth's orbit out to three Milky Way radii the view attaches something,
// the star field stays attached out to the galaxy's scale, and the Milky
// Way itself is attached from outside it.

#include "apps/caelix/tests/MainSceneFixture.h"

#include "engine/Body.h"
#include "sky/DSO.h"
#include "sky/StarsGroup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace Caelix::Program::Tests {
namespace {

class FarOut : public MainSceneTest {
protected:
    void SetUp() override
    {
        MainSceneTest::SetUp();
        Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
    }
    void TearDown() override
    {
        Stars::StarsGroup::CatalogueFile().clear();
        MainSceneTest::TearDown();
    }
};

TEST_F(FarOut, EveryDistanceOutToTheGalaxyAttachesTheSkyAndTheMilkyWay)
{
    struct Case {
        float metres;
        bool stars;
        bool milkyWay;
    };
    // One astronomical unit is 1.496e11 m, one light year 9.461e15 m.
    const Case cases[] = {
        {1.5e12f, true, true},    // 10 AU
        {1.3e13f, true, true},    // 87 AU
        {2.5e13f, true, true},    // 170 AU
        {3.6e13f, true, true},    // 240 AU
        {5.7e16f, true, true},    // 6 light years
        {9.5e18f, true, true},    // 1,000 light years
        {1.0e20f, true, true},    // a fifth of the galaxy's radius
        {1.39e21f, false, true},  // three galaxy radii, the orbit zoom's end
    };
    ASSERT_TRUE(Load());
    host.Step(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.metres));
        logs.Clear();
        const int space = static_cast<int>(std::floor(std::log10(c.metres)));
        const float mantissa = c.metres / std::pow(10.0f, static_cast<float>(space));
        // Out of the ecliptic, above the Earth, towards the north.
        MSpace& at = view->target().position();
        at.Clear();
        at.space(space);
        at.vector(Plat::Vector3(0.0f, mantissa * 0.6f, -mantissa * 0.8f));
        host.Step(3);
        Body* sun = view->elementsAll.bodyIDDict.at("sun");
        std::printf("%g m: camera %g e%d, elements %zu, sun max %g e%d, stars %d, milky way %d\n", c.metres,
                    view->target().position().size(), view->target().position().space(), view->elements.size(),
                    sun->viewDistanceMax().size(), sun->viewDistanceMax().space(),
                    view->elementsAll.starsGroup && view->elementsAll.starsGroup->view ? 1 : 0,
                    view->elementsAll.milkyWay && view->elementsAll.milkyWay->view ? 1 : 0);
        EXPECT_FALSE(view->elements.empty());
        EXPECT_FALSE(logs.Contains("No View Elements Visible!"));
        ASSERT_NE(view->elementsAll.milkyWay, nullptr);
        EXPECT_EQ(view->elementsAll.milkyWay->view.get() != nullptr, c.milkyWay);
        if (c.stars) {
            EXPECT_NE(view->elementsAll.starsGroup->view.get(), nullptr);
        }
    }
}

}  // namespace
}  // namespace Caelix::Program::Tests
