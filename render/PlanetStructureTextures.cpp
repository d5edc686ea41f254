// The eight textures of the interior layers, drawn from value noise: rock
// (and its normal map), iron, lava and ice for the shells' outer surfaces,
// and the metallic, radiant and radial patterns of the cut faces. 64 x 64,
// tiling, with mipmaps; the same every run.

#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Shader.h"
#include "platform/math/Color32.h"
#include "render/PlanetStructure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace Caelix {

namespace {

// A power of two, because Hash wraps with the mask kSize - 1, and a multiple of the noise cells
// 16, 8 and 4.
constexpr int kSize = 64;

// Mixes the wrapped coordinates and the seed into a repeatable value from 0 to 1. The mask makes
// column -1 read column 63 and column 64 read column 0, so the noise has no seam; the unsigned
// products may overflow, which is well defined.
float Hash(int x, int y, int seed)
{
    std::uint32_t h = static_cast<std::uint32_t>(x & (kSize - 1)) * 374761393u +
                      static_cast<std::uint32_t>(y & (kSize - 1)) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

// Tiling value noise at a cell size, smoothly interpolated.
float ValueNoise(float x, float y, int cell, int seed)
{
    const float fx = x / static_cast<float>(cell), fy = y / static_cast<float>(cell);
    // Floor, not truncation, keeps the fraction within 0..1 for negative input: x = -1 with cell
    // 16 gives fx = -0.0625, x0 = -1 and tx = 0.9375.
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    const float sx = tx * tx * (3.0f - 2.0f * tx), sy = ty * ty * (3.0f - 2.0f * ty);
    const int cells = kSize / cell;
    auto at = [&](int i, int j) {
        return Hash(((i % cells) + cells) % cells * cell, ((j % cells) + cells) % cells * cell, seed);
    };
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// Three octaves, 0..1.
float Fbm(float x, float y, int seed)
{
    // The weights add up to 1, so the sum keeps the 0..1 range of the hash values.
    return (ValueNoise(x, y, 16, seed) * 0.55f + ValueNoise(x, y, 8, seed + 1) * 0.3f +
            ValueNoise(x, y, 4, seed + 2) * 0.15f);
}

Plat::Color Mix(const Plat::Color& a, const Plat::Color& b, float t)
{
    // The lava passes weights up to 1.15 and the radiant cut passes more in its corners, so both
    // rely on this clamp.
    t = std::clamp(t, 0.0f, 1.0f);
    return Plat::Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f);
}

Plat::Texture2DRef Draw(const char* name, const std::function<Plat::Color(float, float)>& pixel)
{
    auto t = Plat::Texture2D::Make(kSize, kSize, Plat::TextureFormat::RGBA32, true);
    t->name = name;
    t->wrapMode = Plat::TextureWrapMode::Repeat;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) t->SetPixel(x, y, pixel(static_cast<float>(x), static_cast<float>(y)));
    t->Apply(true);
    return t;
}

// Distance from the picture's centre (0 .. about 1 at the edge) and angle.
float Radius(float x, float y)
{
    // The half texel samples at texel centres: x = 0 and x = 63 lie at -0.984 and 0.984, and no
    // texel falls on the middle itself. In the corners the result reaches about 1.39.
    const float dx = (x + 0.5f) / kSize * 2.0f - 1.0f, dy = (y + 0.5f) / kSize * 2.0f - 1.0f;
    return std::sqrt(dx * dx + dy * dy);
}
float Angle(float x, float y) { return std::atan2((y + 0.5f) / kSize * 2.0f - 1.0f, (x + 0.5f) / kSize * 2.0f - 1.0f); }

}  // namespace

void PlanetStructure::CreateTextures()
{
    textures_.clear();
    const auto rock = Draw("LayerRock", [](float x, float y) {
        return Mix({0.34f, 0.30f, 0.27f, 1.0f}, {0.62f, 0.56f, 0.50f, 1.0f}, Fbm(x, y, 11));
    });
    const auto rockNormal = Draw("LayerRockNormal", [](float x, float y) {
        // The slope of the same noise, seed 11, that colours LayerRock, so bumps and colours
        // coincide. The wrapping noise makes the reads past the border valid.
        const float dx = Fbm(x + 1.0f, y, 11) - Fbm(x - 1.0f, y, 11);
        const float dy = Fbm(x, y + 1.0f, 11) - Fbm(x, y - 1.0f, 11);
        // The normal is brought to unit length and packed from -1..1 into 0..1: flat ground gives
        // (0.5, 0.5, 1), while dx = 0.1 with dy = 0 gives len = 1.077, red 0.314 and blue 0.964.
        const float k = 4.0f, len = std::sqrt(k * k * (dx * dx + dy * dy) + 1.0f);
        return Plat::Color(0.5f - 0.5f * k * dx / len, 0.5f - 0.5f * k * dy / len, 0.5f + 0.5f / len, 1.0f);
    });
    const auto iron = Draw("LayerIron", [](float x, float y) {
        const float v = 0.5f + 0.2f * Fbm(x, y, 23) + 0.08f * Hash(static_cast<int>(x), static_cast<int>(y), 24);
        return Plat::Color(v, v * 0.97f, v * 0.94f, 1.0f);
    });
    const auto metallicCut = Draw("LayerMetallicCut", [](float x, float y) {
        const float rings = 0.5f + 0.5f * std::sin(Radius(x, y) * 40.0f + Fbm(x, y, 31) * 3.0f);
        const float v = 0.55f + 0.15f * rings;
        return Plat::Color(v, v, v * 1.02f, 1.0f);
    });
    const auto lava = Draw("LayerLava", [](float x, float y) {
        const float n = Fbm(x, y, 41);
        // Brightest where the noise crosses 0.5; the fourth power thins that to veins: n = 0.5
        // gives 1, n = 0.6 gives 0.41 and n = 0.3 gives 0.13.
        const float veins = std::pow(1.0f - std::fabs(n - 0.5f) * 2.0f, 4.0f);
        return Mix({0.35f, 0.05f, 0.02f, 1.0f}, {1.0f, 0.75f, 0.2f, 1.0f}, veins + 0.3f * n);
    });
    const auto radianceCut = Draw("LayerRadianceCut", [](float x, float y) {
        const float r = Radius(x, y);
        const float flicker = 0.1f * Fbm(x, y, 51);
        return Mix({1.0f, 0.95f, 0.7f, 1.0f}, {0.85f, 0.35f, 0.08f, 1.0f}, r + flicker);
    });
    const auto ice = Draw("LayerIce", [](float x, float y) {
        const float n = Fbm(x, y, 61);
        // Noise within 0.02 of 0.5 forms thin lines that are bluer than their surroundings: n =
        // 0.5 gives a blend of 0.3 + 0.25 = 0.55.
        const float crack = std::fabs(n - 0.5f) < 0.02f ? 0.25f : 0.0f;
        return Mix({0.95f, 0.97f, 1.0f, 1.0f}, {0.55f, 0.7f, 0.85f, 1.0f}, n * 0.6f + crack);
    });
    const auto radialCut = Draw("LayerRadialCut", [](float x, float y) {
        // The factor is 32 / pi, so angles from -pi to pi map to 0..64, one full period of the
        // noise, and the streaks join where the angle jumps. The radius spans less than one and a
        // half cells, so the pattern changes slowly outwards and reads as rays.
        const float streak = ValueNoise(Angle(x, y) * 10.185916f + 32.0f, Radius(x, y) * 4.0f, 4, 71);
        const float v = 0.6f + 0.3f * streak;
        return Plat::Color(v, v * 0.98f, v * 0.95f, 1.0f);
    });
    textures_ = {rock, rockNormal, iron, metallicCut, lava, radianceCut, ice, radialCut};
    textureRock = rock->handle();
    textureRockNormal = rockNormal->handle();
    textureIron = iron->handle();
    textureMetallicCut = metallicCut->handle();
    textureLava = lava->handle();
    textureRadianceCut = radianceCut->handle();
    textureIce = ice->handle();
    textureRadialCut = radialCut->handle();
}

// Copies the handle fields as they stand, so the presets and CreateTextures must come first, and
// this must run again after either is remade.
void PlanetStructure::ApplyPresetTextures()
{
    if (!device_) return;
    const int mainTex = Plat::Shader::PropertyToID("_MainTex");
    const struct {
        Plat::MaterialHandle material;
        Plat::TextureHandle texture;
    } presets[] = {
        {materialIronRockSph, textureRock},
        {materialIronMetallicSph, textureIron},
        {materialIronMetallicCut, textureMetallicCut},
        {materialIronMoltenSph, textureLava},
        {materialIronGlowSph, textureLava},
        {materialLavaLiquidSph, textureLava},
        {materialLavaLiquidCut, textureRadianceCut},
        {materialDirtSph, textureRock},
        {materialDirtCut, textureRadialCut},
        {materialIceSph, textureIce},
        {materialIceCut, textureRadialCut},
        {materialAtmosphereCut, textureRadialCut},
        {materialConvectiveCut, textureRadianceCut},
    };
    for (const auto& p : presets)
        if (p.material) device_->SetTexture(p.material, mainTex, p.texture);
}

}  // namespace Caelix
