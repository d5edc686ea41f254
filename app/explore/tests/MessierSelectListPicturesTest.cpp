// The Messier grid's pictures: the atlas cells read from the picture
// package's quad list, and lists that do not read.

#include "app/explore/MessierSelectListPictures.h"

#include <gtest/gtest.h>

namespace Caelix::SKV3::UI::Screens::Components::MessierSelectList {
namespace {

TEST(MessierPicturesCells, CellsByMessierNumberAndListsThatDoNotRead)
{
    std::unordered_map<int, Plat::CanvasRect> cells;
    ASSERT_TRUE(MessierPictures::ReadCells(
        R"({"cellsX": 4, "cellsY": 2, "quads": [{"cell": 0, "messier": 1}, {"cell": 6, "messier": 45},
            {"cell": 8, "messier": 2}, {"cell": 1}, {"messier": 3}, {"cell": "x", "messier": 4}, 7]})",
        cells));
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_FLOAT_EQ(cells[1].x, 0.0f);
    EXPECT_FLOAT_EQ(cells[1].y, 0.0f);
    EXPECT_FLOAT_EQ(cells[1].width, 0.25f);
    EXPECT_FLOAT_EQ(cells[1].height, 0.5f);
    // Cell 6: column 2 of row 1.
    EXPECT_FLOAT_EQ(cells[45].x, 0.5f);
    EXPECT_FLOAT_EQ(cells[45].y, 0.5f);

    for (const char* bad :
         {"", "[]", "{\"cellsX\": 4, \"quads\": []}", "{\"cellsX\": 0, \"cellsY\": 2, \"quads\": []}",
          "{\"cellsX\": 4, \"cellsY\": 2, \"quads\": {}}", "{\"cellsX\": 4, \"cellsY\": 2, \"quads\": [",
          "{\"cellsX\": 5000, \"cellsY\": 2, \"quads\": []}"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(MessierPictures::ReadCells(bad, cells));
        EXPECT_TRUE(cells.empty());
    }
}

}  // namespace
}  // namespace Caelix::SKV3::UI::Screens::Components::MessierSelectList
