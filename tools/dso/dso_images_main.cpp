// caelix_dso_images OUT_PACKAGE [PICTURE_FOLDER [SHEETS_FOLDER]]: packs the
// Messier pictures of stellarium-data into the deep-sky picture package and,
// with a sheets folder, writes the interface's two Messier picture sheets
// there (each skipped when current).

#include "tools/dso/DSOImagesConverter.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: caelix_dso_images OUT_PACKAGE [PICTURE_FOLDER]\n");
        return 2;
    }
    const std::filesystem::path folder = argc > 2 ? argv[2] : "/usr/share/stellarium/nebulae/default";
    bool ok = Caelix::Tools::ConvertDSOPictures(folder, argv[1]);
    if (argc > 3) ok = Caelix::Tools::WriteMessierSheets(folder, argv[3]) && ok;
    return ok ? 0 : 1;
}
