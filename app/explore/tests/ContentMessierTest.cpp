// The Messier page's number forms: the magnitude with one decimal (halves to
// even) and the distance range that names its unit once when both ends share
// it.

#include "app/explore/ContentMessier.h"

#include "engine/base/MDist.h"
#include "platform/services/Localization.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <string>

namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons {
namespace {

class MessierTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Plat::Localization::Instance().LoadFolder(std::string(CAELIX_SOURCE_DIR) + "/content/terms"));
    }
    static MDist In(MDist::MType unit, float value)
    {
        MDist d;
        d.SetSizeMetrics(unit, value);
        return d;
    }
    Plat::Testing::TestHost host;
};

TEST_F(MessierTexts, MagnitudesWithOneDecimalHalvesToEven)
{
    const std::pair<float, const char*> cases[] = {
        {6.25f, "6.2"}, {6.75f, "6.8"}, {0.5f, ".5"},     {0.04f, ".0"},    {4.0f, "4.0"},
        {9.3f, "9.3"},  {-0.5f, "-.5"}, {-1.46f, "-1.5"}, {12.36f, "12.4"},
    };
    for (const auto& [mag, text] : cases) EXPECT_EQ(ContentMessier::FormatMagnitude(mag), text) << mag;
    EXPECT_EQ(ContentMessier::FormatMagnitude(std::nanf("")), "");
}

TEST_F(MessierTexts, ARangeNamesItsUnitOnceWhenBothEndsShareIt)
{
    using U = MDist::MType;
    EXPECT_EQ(ContentMessier::CreateFromToDistText(In(U::LY, 5300.0f), In(U::LY, 7000.0f)), "5 300-7 000 ly");
    // Across a number scale, both ends keep their labels.
    const std::string across = ContentMessier::CreateFromToDistText(In(U::LY, 900000.0f), In(U::LY, 2500000.0f));
    EXPECT_EQ(across, MDist(In(U::LY, 900000.0f)).ToStringLabel(MDist::NameType::Shortest, false, true) + "-" +
                          MDist(In(U::LY, 2500000.0f)).ToStringLabel(MDist::NameType::Shortest, false, true));
    EXPECT_NE(across.find("M ly"), std::string::npos) << across;
}

}  // namespace
}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons
