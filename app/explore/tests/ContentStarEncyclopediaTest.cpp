// The star page's icon scales by relative radius and its magnitude form.

#include "app/explore/ContentStarEncyclopedia.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons {
namespace {

TEST(StarPage, IconScalesFollowTheRadiiWithAFloorOfAQuarter)
{
    struct Case {
        std::vector<float> radii;
        std::vector<float> scales;
    };
    const Case cases[] = {
        {{1.22f, 0.86f, 0.15f}, {1.0f, 0.7216f, 0.25f}},
        {{1.0f}, {1.0f}},              // a single star of known radius
        {{NAN}, {0.25f}},              // a single star of unknown radius
        {{2.0f, NAN}, {1.0f, 0.25f}},  // an unknown radius counts as the smallest
        {{1.0f, 1.0f}, {1.0f, 1.0f}},
        {{10.0f, 1.0f}, {1.0f, 0.3077f}},  // 0.25 + 0.75 x (1 - 0.25) / (10 - 0.25)
    };
    for (const Case& c : cases) {
        const std::vector<float> s = ContentStarEncyclopedia::ComputeIconScales(c.radii);
        ASSERT_EQ(s.size(), c.scales.size());
        for (std::size_t i = 0; i < s.size(); ++i)
            EXPECT_NEAR(s[i], c.scales[i], 1e-3f) << i << " of " << c.radii.size();
    }
}

TEST(StarPage, ApparentMagnitudesAlwaysCarryASign)
{
    EXPECT_EQ(ContentStarEncyclopedia::FormatApparentMagnitude(0.03f), "+0.03");
    EXPECT_EQ(ContentStarEncyclopedia::FormatApparentMagnitude(1.5f), "+1.5");
    EXPECT_EQ(ContentStarEncyclopedia::FormatApparentMagnitude(-1.46f), "-1.46");
    EXPECT_EQ(ContentStarEncyclopedia::FormatApparentMagnitude(0.0f), "+0");
    EXPECT_EQ(ContentStarEncyclopedia::FormatApparentMagnitude(-26.742f), "-26.74");
    EXPECT_EQ(ContentStarEncyclopedia::FormatApparentMagnitude(NAN), "");
}

}  // namespace
}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons
