/*
 * Turns a quad's distance and the current view into a world size and a brightness step. The
 * magnitude companion does this for quads that have an absolute magnitude and hands those without
 * one to the plain FinalizeTransform. Both paths end alike: ApplySize checks the size, raises it
 * to the pixel floor and writes the transform, then OnQuadFinalized runs, even when the size was
 * refused.
 */
#include "engine/ModelParticle.h"

#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

#include <algorithm>

namespace Caelix {

namespace {

// NaN fails the first test and becomes 0.
float Clamp01(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

// Display density times the view height at unit distance under 60 degrees.
float CommonFactor(View& view) { return view.particleDPIScale * 2.0f * View::Camera::tan60; }

}  // namespace

float ModelParticle::ModelParticleMagnitude::ApparentMagnitude(float absMag, const MDist& distance)
{
    // m = M + 5 (log10 d_pc - 1); one parsec is 3.0856776e16 m.
    const float logPc = distance.GetLogSize() - (16.0f + std::log10(MDist::PcToM16));
    // At 10 parsecs logPc is 1 and the result is absMag itself; at 100 parsecs it is absMag + 5.
    return absMag + 5.0f * (logPc - 1.0f);
}

void ModelParticle::ModelParticleMagnitude::FinalizeTransform(ModelParticle& particle, View& view,
                                                              const MSpace& distance, int space)
{
    if (std::isnan(absMag)) {
        particle.FinalizeTransform(view);
        return;
    }
    const float fov = view.camera().fov;
    // f is 1 at a field of view of 10 or less and 0 at 60 or more; 35 gives 0.5.
    const float f = Clamp01(1.0f - (fov - 10.0f) / 50.0f);
    const float m = ApparentMagnitude(absMag, distance);
    // Magnitude 7 or fainter gives 0 and magnitude -1 gives 1; brighter values go above 1, and the
    // size below uses them uncapped.
    const float br = std::max(0.0f, (-AppMagInvMin - m) / AppMagInvDel);
    if (particle.textureType == TextureType::Grid4x4) {
        // Up to four times brighter in a narrow view (e^(ln 4 x f)).
        const float cellBrightness = Clamp01(br * std::exp(1.3862944f * f));
        minBrightness = Clamp01(minBrightness);
        particle.cell = CellFromBrightness(std::max(cellBrightness, minBrightness));
    } else {
        particle.cell = 0;
    }
    const float d = distance.GetSize(space);
    const float big = d * CommonFactor(view);
    // With f at 0, br 1 gives 0.7 + 0.3 = 1, the plain quad's size; br 0 leaves 0.3 of it.
    float size = ((1.0f - f) * br * AppMagDelScale + AppMagMinScale) * (big * quadSizeDef) * particle.scale;
    if (particle.quadSizeMin > 0.0f && size < big * particle.quadSizeMin) size = big * particle.quadSizeMin;
    if (std::isnan(size)) Plat::Log::Error("quadScale is NaN");
    // A size that is not a finite positive number keeps the previous scale.
    particle.ApplySize(view, size, d);
    particle.OnQuadFinalized();
}

int ModelParticle::CellFromBrightness(float brightness)
{
    // The negated test also sends NaN to the faintest step.
    if (!(brightness > 0.0f)) return 15;
    if (brightness >= 1.0f) return 0;
    // Brightness 0.5 gives floor(7.5) = 7.
    const float c = std::floor((1.0f - brightness) * 15.0f);
    return std::clamp(static_cast<int>(c), 0, 15);
}

float ModelParticle::BrightnessOfCell(int cell) { return 1.0f - static_cast<float>(std::clamp(cell, 0, 15)) / 15.0f; }

bool ModelParticle::ApplySize(View& view, float size, float distance)
{
    if (!std::isfinite(size) || !(size > 0.0f)) return false;
    const float height = view.camera().screenHeight;
    // For example, 2 pixels of a 1000-pixel view with tan 0.5 at distance 100 give a floor of 0.2.
    if (minSizePX > 0.0f && height > 0.0f && std::isfinite(distance) && distance > 0.0f) {
        // World height of minSizePX pixels at that distance.
        const float floor = minSizePX / height * 2.0f * view.camera().tan * distance;
        if (std::isfinite(floor) && size < floor) size = floor;
    }
    transform().localScale(Plat::Vector3(size, size, size));
    return true;
}

void ModelParticle::FinalizeTransform(View& view)
{
    cell = 0;
    const float d = transform().position().magnitude();
    const float k = CommonFactor(view);
    float size = scale * (d * k * quadSizeDef);
    if (quadSizeMin > 0.0f && size < d * k * quadSizeMin) size = d * k * quadSizeMin;
    ApplySize(view, size, d);
    OnQuadFinalized();
}

void ModelParticle::Describe(Plat::FieldList& fields)
{
    fields.Enum("textureType", &ModelParticle::textureType,
                {{"Single", TextureType::Single}, {"Grid4x4", TextureType::Grid4x4}});
    fields.Add("scale", &ModelParticle::scale);
    fields.Add("quadSizeMin", &ModelParticle::quadSizeMin);
    fields.Add("minSizePX", &ModelParticle::minSizePX);
}

}  // namespace Caelix
