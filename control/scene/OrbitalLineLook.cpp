/*
 * Fills the three orbit line colour sets, each giving its default, hovered and selected colour in
 * the order that `OrbitalLineColorSet` declares them.
 */
#include "control/scene/OrbitalLineLook.h"

namespace CaelixControl {

namespace {
// Channels come in as 0–255 and leave as 0–1, while alpha is already a share and passes unchanged:
// 80, 100, 255, 0.35 becomes about 0.31, 0.39, 1, 0.35.
constexpr Plat::Color Rgb(int r, int g, int b, float a)
{
    return Plat::Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                       a);
}
}  // namespace

const OrbitalLineColorSet OrbitalLineColorSet::LineColorPlanets{Rgb(80, 100, 255, 0.35f), Rgb(255, 255, 255, 1.0f),
                                                                Rgb(0, 255, 245, 1.0f)};
const OrbitalLineColorSet OrbitalLineColorSet::LineColorDwarfs{Rgb(255, 80, 0, 0.4f), Rgb(255, 255, 255, 1.0f),
                                                               Rgb(255, 160, 80, 1.0f)};
const OrbitalLineColorSet OrbitalLineColorSet::LineColorComets{Rgb(80, 255, 140, 0.2f), Rgb(255, 255, 255, 1.0f),
                                                               Rgb(80, 255, 140, 0.6f)};

}  // namespace CaelixControl
