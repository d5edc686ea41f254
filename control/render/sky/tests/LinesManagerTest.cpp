// The line managers: the segment grid's counts, colour types and names per
// type, one shared segment list per type, lines rebuilt on a type change and
// on enable, and segments behind the viewing direction switched off.

#include <gtest/gtest.h>

#include "control/render/sky/LinesManager.h"
#include "control/scene/tests/CameraRig.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/draw/BuiltinShaders.h"

namespace {

using namespace CaelixControl;
using CaelixControl::Testing::CameraRig;
using Grid = SphereGridLinesManager;

TEST(ControlSphereGridLines, SegmentCountsPerType)
{
    const std::pair<Grid::Type, std::size_t> cases[] = {{Grid::Type::None, 0},
                                                        {Grid::Type::CircleBase, 48},
                                                        {Grid::Type::SphereTop, 656},
                                                        {Grid::Type::SphereBottom, 656},
                                                        {Grid::Type::SphereFull, 1264}};
    for (const auto& [type, count] : cases) {
        EXPECT_EQ(Grid::GetTypePoints(type).size(), count) << static_cast<int>(type);
        EXPECT_EQ(&Grid::GetTypePoints(type), &Grid::GetTypePoints(type));  // built once, shared
    }
}

TEST(ControlSphereGridLines, ColourTypesNamesAndExtents)
{
    const Grid::PointsList& top = Grid::GetTypePoints(Grid::Type::SphereTop);
    EXPECT_EQ(top[0].name, "GridLine_H : angleY[0] i[0]");
    EXPECT_EQ(top[0].colorType, 0);
    EXPECT_EQ(top[47].colorType, 0);
    // The circles at 10 (minor) and 30 (major) degrees.
    EXPECT_EQ(top[48].name, "GridLine_H : angleY[10] i[0]");
    EXPECT_EQ(top[48].colorType, 2);
    EXPECT_EQ(top[3 * 48].colorType, 1);
    float highest = -1.0f;
    int ends = 0;
    for (const Grid::Points2& s : top) {
        for (const Plat::Vector3& p : s.points) {
            EXPECT_NEAR(p.magnitude(), 1.0f, 1e-5f);
            EXPECT_GE(p.y, -1e-6f);
            highest = std::max(highest, p.y);
        }
        EXPECT_NEAR(s.center.x, (s.points[0].x + s.points[1].x) * 0.5f, 1e-6f);
        ends += s.name.rfind("GridLine_V", 0) == 0 && std::fabs(s.points[1].y - std::sin(80.0f * 3.14159265f / 180.0f)) < 1e-4f;
    }
    // No line reaches the pole; the eight major meridians reach 80 degrees.
    EXPECT_NEAR(highest, std::sin(80.0f * 3.14159265f / 180.0f), 1e-5f);
    EXPECT_EQ(ends, 8);
    // A meridian's first segment.
    const auto v = std::find_if(top.begin(), top.end(), [](const Grid::Points2& s) { return s.name == "GridLine_V : angleX[15] i[0]"; });
    ASSERT_NE(v, top.end());
    EXPECT_EQ(v->colorType, 2);
}

class ControlSphereGridLinesScene : public ::testing::Test {
protected:
    Grid* AddGrid(const char* name, Grid::Type type)
    {
        Plat::SceneObject* object = rig.Object(host, name, CameraRig::kLayerA);
        object->SetActive(false);
        Grid* grid = object->AddComponent<Grid>();
        grid->type = type;
        grid->material = host.gfx().CreateMaterial(Plat::BuiltinShaders::kLine);
        object->SetActive(true);
        return grid;
    }
    static int Active(const Grid& g)
    {
        int n = 0;
        for (const auto& l : g.lines) n += l && l->active ? 1 : 0;
        return n;
    }

    Plat::Testing::TestHost host;
    CameraRig rig{host};
};

TEST_F(ControlSphereGridLinesScene, GridsShareSegmentsButOwnTheirLinesAndFollowTheType)
{
    Grid* a = AddGrid("A", Grid::Type::SphereTop);
    Grid* b = AddGrid("B", Grid::Type::SphereTop);
    host.Step();
    EXPECT_EQ(a->lines.size(), 656u);
    EXPECT_EQ(a->points2, b->points2);
    EXPECT_NE(a->lines[0].get(), b->lines[0].get());
    a->SetType(Grid::Type::SphereFull);
    EXPECT_TRUE(a->typePending);
    host.Step();
    EXPECT_EQ(a->lines.size(), 1264u);
    a->SetType(Grid::Type::None);
    host.Step();
    EXPECT_TRUE(a->lines.empty());
    EXPECT_EQ(a->drawnCount(), 0);
    // Disabled: no lines; enabled again: all rebuilt.
    b->enabled(false);
    EXPECT_TRUE(b->lines.empty());
    b->enabled(true);
    EXPECT_EQ(b->lines.size(), 656u);
}

TEST_F(ControlSphereGridLinesScene, SegmentsOffTheViewingDirectionAreSwitchedOff)
{
    Grid* g = AddGrid("G", Grid::Type::CircleBase);
    host.Step();
    // Looking along +z at the horizon: the segments ahead (within about 66
    // degrees) are on, the others off.
    int expected = 0;
    for (const Grid::Points2& s : *g->points2) expected += Plat::Vector3::Dot(s.center.normalized(), {0, 0, 1}) > 0.4f;
    EXPECT_EQ(Active(*g), expected);
    EXPECT_LT(expected, 48);
    EXPECT_GT(expected, 0);
    EXPECT_EQ(g->drawnCount(), expected);
    // Looking straight up: the horizon is 90 degrees off, all switched off.
    rig.a->transform().rotation(Plat::Quaternion::LookRotation({0, 1, 0}, {0, 0, 1}));
    host.Step();
    EXPECT_EQ(Active(*g), 0);
}

}  // namespace
