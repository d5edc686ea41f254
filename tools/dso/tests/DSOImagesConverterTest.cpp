// The Messier picture list of stellarium-data's textures.json (numbers such
// as ".97" included) and the cells the pictures are scaled into.

#include "tools/dso/DSOImagesConverter.h"

#include <gtest/gtest.h>

namespace Caelix::Tools {
namespace {

// The list comes back ordered by Messier number, not by file order: m1dumont.png stands second in
// the text but is expected first.
TEST(DSOPictureList, MessierPicturesAreReadOncePerNumberWithTheirCorners)
{
    // Only two entries may survive. m2-other.png repeats a number already taken, so the first
    // entry wins; ngc7000.png is no Messier name; 111 lies past the catalogue's end at 110; m3.png
    // has three corners instead of four; m4/../x.png carries a path in its name.
    const char* text = R"({"subTiles" : [
        {"imageUrl" : "m2.png", "worldCoords" : [[[323.4989,-.9794], [323.22,-.9794], [323.2201,-.6994], [323.499,.6994]]]},
        {"imageUrl" : "m1dumont.png", "worldCoords" : [[[83.6970, 21.9454], [83.5510, 21.9559], [83.5621, 22.0906], [83.7082, 22.0803]]]},
        {"imageUrl" : "m2-other.png", "worldCoords" : [[[1, 1], [2, 1], [2, 2], [1, 2]]]},
        {"imageUrl" : "ngc7000.png", "worldCoords" : [[[1, 1], [2, 1], [2, 2], [1, 2]]]},
        {"imageUrl" : "m111.png", "worldCoords" : [[[1, 1], [2, 1], [2, 2], [1, 2]]]},
        {"imageUrl" : "m3.png", "worldCoords" : [[[1, 1], [2, 1], [2, 2]]]},
        {"imageUrl" : "m4/../x.png", "worldCoords" : [[[1, 1], [2, 1], [2, 2], [1, 2]]]}
    ]})";
    std::vector<DSOPicture> pictures;
    ASSERT_TRUE(ReadDSOPictures(text, pictures));
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].messier, 1);
    EXPECT_EQ(pictures[0].file, "m1dumont.png");
    EXPECT_EQ(pictures[1].messier, 2);
    EXPECT_EQ(pictures[1].file, "m2.png");
    EXPECT_DOUBLE_EQ(pictures[1].corners[0][1], -0.9794);
    EXPECT_DOUBLE_EQ(pictures[1].corners[3][1], 0.6994);
    // An unclosed object does not parse, which has to be reported as false.
    EXPECT_FALSE(ReadDSOPictures("{", pictures));
}

TEST(DSOPictureList, CellsAverageThePictureAndTakeTheBrightestChannelAsAlpha)
{
    // Shrinking 4x2 to 2x2 averages two columns and one row per texel. Source alpha stays 0
    // throughout, so the expected alpha of 200 or 100 can only come from the brightest channel,
    // here red.
    Plat::PackageImage image;
    image.width = 4;
    image.height = 2;
    image.rgba.assign(32, 0);
    for (int i = 0; i < 8; ++i) {
        image.rgba[i * 4] = static_cast<std::uint8_t>(i < 4 ? 200 : 100);  // red: top row 100, bottom 200
        image.rgba[i * 4 + 2] = 50;
    }
    const Plat::PackageImage cell = MakeCell(image, 2);
    ASSERT_EQ(cell.rgba.size(), 16u);
    EXPECT_EQ(cell.rgba[0], 200);  // bottom-left: from the bottom row
    EXPECT_EQ(cell.rgba[3], 200);
    EXPECT_EQ(cell.rgba[2 * 4], 100);  // top-left
    EXPECT_EQ(cell.rgba[2 * 4 + 2], 50);
    EXPECT_EQ(cell.rgba[2 * 4 + 3], 100);
}

TEST(MessierSheets, CellKLandsInRowKDiv8FromTheTopOpaque)
{
    // A sheet holds 8 by 8 cells, here of side 2. Cell 9 gives row 9 / 8 = 1 and column 9 % 8 = 1,
    // so it starts at x = 2 and, counted from the top, at y = 16 - 2 * 2 = 12.
    Plat::PackageImage sheet;
    sheet.width = sheet.height = 8 * 2;
    sheet.rgba.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 0);
    Plat::PackageImage cell;
    cell.width = cell.height = 2;
    cell.rgba.assign(2 * 2 * 4, 7);
    PlaceSheetCell(sheet, cell, 9);  // row 1, column 1
    auto at = [&](int x, int y) { return &sheet.rgba[(static_cast<std::size_t>(y) * sheet.width + x) * 4]; };
    // Rows run bottom to top: visual row 1 is pixel rows 12 and 13.
    EXPECT_EQ(at(2, 12)[0], 7);
    EXPECT_EQ(at(3, 13)[0], 7);
    EXPECT_EQ(at(2, 12)[3], 255) << "opaque";
    EXPECT_EQ(at(2, 14)[0], 0);
    EXPECT_EQ(at(4, 12)[0], 0);
    // Valid cell numbers run from 0 to 63.
    PlaceSheetCell(sheet, cell, 64);  // past the sheet: ignored
    PlaceSheetCell(sheet, cell, -1);
}

}  // namespace
}  // namespace Caelix::Tools
