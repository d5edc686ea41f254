/*
 * Samples a gradient into a strip texture that is kept between calls and remade only when the
 * wanted width changes; otherwise its pixels are rewritten in place and its handle is set on the
 * material again.
 */
#include "sky/base/StarGradientMapTexture.h"

#include "platform/core/Log.h"

namespace Caelix::Stars {

void StarGradientMapTexture::ApplyGradient()
{
    if (!material || !gradient) return;
    if (!material->HasProperty("_GradientMap")) {
        Plat::Log::Error("material is missing property _GradientMap - is correctly set SpriteGradientMapShader?");
        return;
    }
    const int size = gradientMapSize > 0 && gradientMapSize <= Plat::TextureDesc::kMaxSize ? gradientMapSize : 128;
    if (!textureMap || textureMap->width() != size) {
        textureMap = Plat::Texture2D::Make(size, 1, Plat::TextureFormat::RGBA32, false);
        textureMap->wrapMode = Plat::TextureWrapMode::Clamp;
    }
    // At size 128 the positions run from 0 to 127/128 = 0.992.
    for (int i = 0; i < size; ++i)
        textureMap->SetPixel(i, 0, gradient->Evaluate(static_cast<float>(i) / static_cast<float>(size)));
    textureMap->Apply(false);
    material->SetTexture("_GradientMap", textureMap->handle());
}

}  // namespace Caelix::Stars
