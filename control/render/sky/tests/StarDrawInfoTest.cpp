// The star draw records' line parsers: the fields in their order, the
// brightness factors and positions they derive, and lines that must be
// refused without touching the record.

#include <gtest/gtest.h>

#include "control/render/sky/StarDrawA3DInfo.h"
#include "control/render/sky/StarDrawAngInfo.h"
#include "control/render/sky/StarsList.h"

#include <cmath>
#include <string_view>

namespace {

using namespace CaelixControl;

TEST(ControlStarDrawInfo, A3DLineGivesFieldsFactorsAndPosition)
{
    // Sirius: 6.752481 h, -16.716116 deg, 2.6371 pc, V -1.44, M 1.45.
    StarDrawA3DInfo s;
    ASSERT_TRUE(StarDrawA3DInfo::CreateFromLine("6.752481|-16.716116|2.6371|-1.44|1.45", s));
    EXPECT_FLOAT_EQ(s.RA, 6.752481f);
    EXPECT_FLOAT_EQ(s.DE, -16.716116f);
    EXPECT_FLOAT_EQ(s.Dist, 2.6371f);
    EXPECT_FLOAT_EQ(s.VMag, -1.44f);
    EXPECT_FLOAT_EQ(s.AMag, 1.45f);
    EXPECT_FLOAT_EQ(s.VMagP, 1.0f);  // brighter than -1: full factor
    EXPECT_FLOAT_EQ(s.AMagP, StarInfo::CalcVMagP(1.45f));
    const Plat::Vector3 p = StarInfo::CalcPos3D(6.752481f, -16.716116f, 2.6371f);
    EXPECT_NEAR((s.Pos3D - p).magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR(s.Pos3D.magnitude(), 2.6371f, 1e-4f);
    EXPECT_NEAR(s.Pos3DN.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Plat::Vector3::Dot(s.Pos3DN, p.normalized()), 1.0f, 1e-5f);
}

TEST(ControlStarDrawInfo, AngLineGivesAPointOnTheUnitSphere)
{
    StarDrawAngInfo s;
    ASSERT_TRUE(StarDrawAngInfo::CreateFromLine("18.615649|38.78369|0.03", s));
    EXPECT_FLOAT_EQ(s.RA, 18.615649f);
    EXPECT_FLOAT_EQ(s.DE, 38.78369f);
    EXPECT_FLOAT_EQ(s.VMag, 0.03f);
    EXPECT_FLOAT_EQ(s.VMagP, StarInfo::CalcVMagP(0.03f));
    EXPECT_NEAR(s.Pos3D.magnitude(), 1.0f, 1e-5f);
    const Plat::Vector3 p = StarInfo::CalcPos3D(18.615649f, 38.78369f, 1.0f);
    EXPECT_NEAR((s.Pos3D - p).magnitude(), 0.0f, 1e-6f);
    // The equinox on the equator lies on +x; the celestial pole is turned
    // toward the ecliptic pole by the obliquity.
    ASSERT_TRUE(StarDrawAngInfo::CreateFromLine("0|0|1", s));
    EXPECT_NEAR(s.Pos3D.x, 1.0f, 1e-6f);
    ASSERT_TRUE(StarDrawAngInfo::CreateFromLine("0|90|1", s));
    EXPECT_NEAR(std::acos(s.Pos3D.y) * 57.29578f, 23.4393f, 1e-3f);
}

TEST(ControlStarDrawInfo, BadLinesAreRefusedAndLeaveTheRecord)
{
    StarDrawA3DInfo a;
    ASSERT_TRUE(StarDrawA3DInfo::CreateFromLine("1|2|3|4|5", a));
    const std::string_view badA3D[] = {"",          "1|2|3|4",       "1|2|3|4|",    "1|2|x|4|5",
                                       "1|2|3|4|5x", "1|2|nan|4|5", "1|2|inf|4|5", "1||3|4|5"};
    for (std::string_view line : badA3D) {
        EXPECT_FALSE(StarDrawA3DInfo::CreateFromLine(line, a)) << "[" << line << "]";
        EXPECT_FLOAT_EQ(a.RA, 1.0f);
        EXPECT_FLOAT_EQ(a.AMag, 5.0f);
    }
    StarDrawAngInfo g;
    ASSERT_TRUE(StarDrawAngInfo::CreateFromLine("1|2|3", g));
    const std::string_view badAng[] = {"", "1|2", "1|2|", "a|2|3", "1|2|3.0.1"};
    for (std::string_view line : badAng) {
        EXPECT_FALSE(StarDrawAngInfo::CreateFromLine(line, g)) << "[" << line << "]";
        EXPECT_FLOAT_EQ(g.VMag, 3.0f);
    }
    // Extra fields and a line's carriage return are taken as the export
    // writes them.
    EXPECT_TRUE(StarDrawAngInfo::CreateFromLine("1|2|3|extra", g));
    EXPECT_TRUE(StarDrawA3DInfo::CreateFromLine("1|2|3|4|5\r", a));
    EXPECT_FLOAT_EQ(a.AMag, 5.0f);
}

}  // namespace
