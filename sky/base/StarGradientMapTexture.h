#pragma once
// Caelix::Stars::StarGradientMapTexture: bakes a colour gradient into a
// one-row lookup texture (gradientMapSize x 1, clamped; pixel i is the
// gradient at i / gradientMapSize) and sets it as the "_GradientMap" of
// `material` (the object's renderer's material). Without a material or a
// gradient nothing happens; a material without "_GradientMap" logs
// "material is missing property _GradientMap - is correctly set
// SpriteGradientMapShader?" and is left alone. StarGradientMapImage is an
// empty marker component. Main thread only.

#include "platform/core/Component.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/Texture2D.h"
#include "platform/math/Gradient.h"

#include <memory>
#include <optional>

namespace Caelix::Stars {

class StarGradientMapTexture : public Plat::Component {
public:
    std::optional<Plat::Gradient> gradient;
    std::shared_ptr<Plat::Texture2D> textureMap;
    int gradientMapSize = 128;
    Plat::MaterialRef material;

    void ApplyGradient();
};

class StarGradientMapImage : public Plat::Component {};

}  // namespace Caelix::Stars
