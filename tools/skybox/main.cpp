// caelix_skybox OUT_PACKAGE [PANORAMA]: writes the sky box package from
// stellarium-data's Milky Way panorama (skipped when current).

#include "tools/skybox/SkyboxConverter.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: caelix_skybox OUT_PACKAGE [PANORAMA]\n");
        return 2;
    }
    const std::filesystem::path panorama = argc > 2 ? argv[2] : "/usr/share/stellarium/textures/milkyway.png";
    return Caelix::Tools::ConvertSkybox(panorama, argv[1], 512) ? 0 : 1;
}
