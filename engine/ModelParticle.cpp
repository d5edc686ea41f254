#include "engine/ModelParticle.h"

#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "platform/core/FieldList.h"
#include "platform/core/Transform.h"

#include <algorithm>

namespace Caelix {

float ModelParticle::ModelParticleMagnitude::ApparentMagnitude(float absMag, const MDist& distance)
{
    // m = M + 5 (log10 d_pc - 1); one parsec is 3.0856776e16 m.
    const float logPc = distance.GetLogSize() - (16.0f + std::log10(MDist::PcToM16));
    return absMag + 5.0f * (logPc - 1.0f);
}

void ModelParticle::ModelParticleMagnitude::FinalizeTransform(ModelParticle& particle, View& view,
                                                              const MSpace& distance, int space)
{
    const float m = ApparentMagnitude(absMag, distance);
    if (!std::isfinite(m)) return;
    // Cells per magnitude from -1.5 (cell 0) to 13.5 (cell 15).
    const float c = std::clamp((m + 1.5f), 0.0f, 15.0f);
    cell = static_cast<int>(c);
    const float pixels = particle.sizePX * particle.scale * std::clamp(1.0f - (m + 1.5f) / 16.0f, 0.2f, 1.5f);
    particle.ApplyPixelSize(view, distance.GetSize(space), pixels);
}

void ModelParticle::ApplyPixelSize(View& view, float distance, float pixels)
{
    if (!std::isfinite(distance) || !(distance > 0.0f) || !std::isfinite(pixels)) return;
    const float height = view.camera().screenHeight;
    if (!(height > 0.0f)) return;
    const float px = std::max(pixels * view.particleDPIScale, minSizePX);
    // World height of px pixels at that distance: px / H * 2 tan(fov / 2) d.
    const float worldHeight = px / height * 2.0f * view.camera().tan * distance;
    transform().localScale(Plat::Vector3(worldHeight, worldHeight, worldHeight));
}

void ModelParticle::FinalizeTransform(View& view)
{
    const float d = transform().position().magnitude();
    ApplyPixelSize(view, d, sizePX * scale);
}

void ModelParticle::Describe(Plat::FieldList& fields)
{
    fields.Enum("textureType", &ModelParticle::textureType,
                {{"Single", TextureType::Single}, {"Grid4x4", TextureType::Grid4x4}});
    fields.Add("scale", &ModelParticle::scale);
    fields.Add("sizePX", &ModelParticle::sizePX);
    fields.Add("minSizePX", &ModelParticle::minSizePX);
}

}  // namespace Caelix
