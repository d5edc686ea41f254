#pragma once
// Packs stellarium-data's Messier pictures (nebulae/default: the pictures and
// textures.json with each picture's four sky corners) into one content
// package: an atlas texture "atlas" of square cells (kCellSize pixels, kCols
// x kRows cells, each picture scaled into its cell, with alpha = its
// brightest channel so that the black sky around it lets the sky show), and
// a JSON asset "quads": {"cellsX", "cellsY", "quads": [{"messier": N,
// "cell": i, "corners": [[ra, de] x 4]}]}, corners in J2000 degrees in the
// order of the picture's texture corners (0,0), (1,0), (1,1), (0,1).

#include "platform/storage/ContentPackage.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Caelix::Tools {

inline constexpr int kCellSize = 128;
inline constexpr int kCols = 16;
inline constexpr int kRows = 8;

struct DSOPicture {
    int messier = 0;
    std::string file;
    double corners[4][2] = {};
};

// The Messier pictures of a textures.json text (the first for each number),
// ordered by number. The file writes numbers such as ".97": they are read.
bool ReadDSOPictures(std::string_view text, std::vector<DSOPicture>& out);
// An image scaled to n x n (area average), alpha set to its brightest channel.
Plat::PackageImage MakeCell(const Plat::PackageImage& image, int n);
// The interface's two Messier picture sheets, 8 x 8 opaque cells of
// kSheetCell pixels each, row by row from the top: objects 1-64 in
// "messier_1-64.png" and 65-110 in "messier_65-110.png" (a missing picture
// leaves its cell black). Written into outFolder unless both are newer than
// textures.json.
inline constexpr int kSheetCell = 128;
inline constexpr int kSheetCols = 8;
inline constexpr int kSheetRows = 8;
// Places an opaque n x n cell (rows bottom to top) into a sheet at cell k.
void PlaceSheetCell(Plat::PackageImage& sheet, const Plat::PackageImage& cell, int k);
bool WriteMessierSheets(const std::filesystem::path& folder, const std::filesystem::path& outFolder);
// Writes the package unless it is newer than textures.json and this converter.
bool ConvertDSOPictures(const std::filesystem::path& folder, const std::filesystem::path& out);

}  // namespace Caelix::Tools
