// The outline of a body from a shape model, and its file read back: a
// box's radius along its axes and diagonals, a hole in the mesh filled, and
// files that are short, too long or hold bad radii refused.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "control/render/solar/shapes/BodyShape.h"

namespace {

using namespace CaelixControl::Shapes;

// A box of half sizes 3 x 2 x 1 round the origin as an OBJ text, the top
// face's two triangles left out when `holeOnTop`.
std::string BoxObj(bool holeOnTop)
{
    std::string obj = "# box\nv -3 -2 -1\nv 3 -2 -1\nv 3 2 -1\nv -3 2 -1\n"
                      "v -3 -2 1\nv 3 -2 1\nv 3 2 1\nv -3 2 1\nvt 0 0\n";
    obj += "f 1/1 2/1 3/1 4/1\n";                 // bottom, a quad (fan)
    if (!holeOnTop) obj += "f 5 6 7\nf -8 -6 -5\n";  // top, negative indices (5 7 8)
    obj += "f 1 2 6\nf 1 6 5\nf 2 3 7\nf 2 7 6\nf 3 4 8\nf 3 8 7\nf 4 1 5\nf 4 5 8\n";
    return obj;
}

BodyShape Box(bool holeOnTop)
{
    std::vector<float> positions;
    std::vector<Triangle> triangles;
    std::string error;
    EXPECT_TRUE(ParseObj(BoxObj(holeOnTop), positions, triangles, error)) << error;
    BodyShape shape;
    EXPECT_TRUE(BodyShape::FromMesh(positions, triangles, 72, 36, shape));
    return shape;
}

TEST(BodyShape, TheOutlineOfABoxFollowsItsSidesAndSurvivesTheFile)
{
    const BodyShape box = Box(false);
    ASSERT_EQ(box.radii.size(), 72u * 36u);
    struct Case {
        float x, y, z, radius, tolerance;
    } cases[] = {
        {1, 0, 0, 3.0f, 0.05f},  {-1, 0, 0, 3.0f, 0.05f}, {0, 1, 0, 2.0f, 0.05f},
        {0, -1, 0, 2.0f, 0.05f}, {0, 0, 1, 1.0f, 0.05f},  {0, 0, -1, 1.0f, 0.05f},
        // Towards a vertical edge: the corner (3, 2) at sqrt(13).
        {3, 2, 0, std::sqrt(13.0f), 0.25f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(box.RadiusAlong(c.x, c.y, c.z), c.radius, c.tolerance) << c.x << " " << c.y << " " << c.z;

    BodyShape back;
    std::string error;
    ASSERT_TRUE(BodyShape::Parse(box.Serialize(), back, error)) << error;
    EXPECT_EQ(back.radii, box.radii);
    EXPECT_EQ(back.lonCount, 72u);
    EXPECT_EQ(back.latCount, 36u);
}

TEST(BodyShape, TheLongestAxisIsTurnedToXAndTheShortestToZWithoutMirroring)
{
    // Extents 2 (x), 6 (y), 4 (z): the axes go round (y, z, x), a turn.
    std::vector<float> p = {1, 3, 2, -1, -3, -2, 0.5f, 1, -1};
    AlignLongestAxisToX(p);
    EXPECT_EQ((std::vector<float>{3, 2, 1, -3, -2, -1, 1, -1, 0.5f}), p);
    // Extents 6, 2, 4: y and z swap, a mirror, so the new y turns round.
    std::vector<float> q = {3, 1, 2, -3, -1, -2};
    AlignLongestAxisToX(q);
    EXPECT_EQ((std::vector<float>{3, -2, 1, -3, 2, -1}), q);
    // Already in order: unchanged.
    std::vector<float> r = {3, 2, 1, -3, -2, -1};
    AlignLongestAxisToX(r);
    EXPECT_EQ((std::vector<float>{3, 2, 1, -3, -2, -1}), r);
}

TEST(BodyShape, AHoleInTheMeshTakesTheRadiiAroundIt)
{
    const BodyShape open = Box(true);
    const float top = open.RadiusAlong(0, 0, 1);
    EXPECT_GT(top, 0.5f);
    EXPECT_TRUE(std::isfinite(top));
}

TEST(BodyShape, BadFilesAndBadModelsAreRefused)
{
    BodyShape shape = Box(false);
    const std::vector<std::uint8_t> good = shape.Serialize();
    auto withRadius = [&](float r) {
        std::vector<std::uint8_t> b = good;
        std::memcpy(&b[16 + 4 * 5], &r, 4);
        return b;
    };
    auto withCount = [&](std::uint32_t lon) {
        std::vector<std::uint8_t> b = good;
        std::memcpy(&b[8], &lon, 4);
        return b;
    };
    std::vector<std::uint8_t> shortFile(good.begin(), good.end() - 1), longFile = good, badMagic = good;
    longFile.push_back(0);
    badMagic[0] = 'X';
    const std::vector<std::uint8_t> bad[] = {{},          shortFile,          longFile,         badMagic,
                                             withRadius(0.0f), withRadius(-1.0f), withRadius(NAN),
                                             withCount(0), withCount(100000)};
    for (const std::vector<std::uint8_t>& b : bad) {
        BodyShape out;
        std::string error;
        EXPECT_FALSE(BodyShape::Parse(b, out, error)) << b.size();
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(out.empty());
    }

    std::vector<float> positions;
    std::vector<Triangle> triangles;
    std::string error;
    for (const char* text : {"v 0 0 0\nf 1 2 3\n", "v 1 2\n", "v 0 0 0\nv 1 0 0\nf 1 2\n", "v 0 0 0\n",
                             "f 1 1 1\n", "v 0 0 x\nf 1 1 1\n"})
        EXPECT_FALSE(ParseObj(text, positions, triangles, error)) << text;
}

}  // namespace
