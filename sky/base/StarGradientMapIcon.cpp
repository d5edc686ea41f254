/*
 * Splits a picture once into per-pixel brightness and alpha, then rebuilds a second picture from
 * them for each gradient, so the source texture is never written. The two float buffers link the
 * steps: Init fills them and SetGradient reads them by the same index.
 */
#include "sky/base/StarGradientMapIcon.h"

#include "platform/core/Log.h"

namespace Caelix::Stars {

void StarGradientMapIcon::Awake() { Init(); }

void StarGradientMapIcon::Init()
{
    if (initDone) return;
    // Set before the checks, so a missing or unreadable texture is logged once and not tried again
    // until Clear resets the flag.
    initDone = true;
    if (!texture) {
        Plat::Log::Error("missing texture from StarGradientMapIcon");
        return;
    }
    if (!texture->isReadable()) {
        Plat::Log::Error("StarGradientMapIcon: texture [{}] is not readable", name());
        return;
    }
    const std::vector<Plat::Color32> pixels = texture->GetPixels32();
    textureBrightness.resize(pixels.size());
    textureAlphas.resize(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const Plat::Color c = pixels[i];
        // A plain mean without luminance weights: pure red (1, 0, 0) gives 0.333 and takes the
        // colour a third of the way along the gradient.
        textureBrightness[i] = (c.r + c.g + c.b) / 3.0f;
        textureAlphas[i] = c.a;
    }
    pixelsRemake.assign(pixels.size(), Plat::Color32{});
    textureRemake = Plat::Texture2D::Make(texture->width(), texture->height(), Plat::TextureFormat::RGBA32, false);
    textureRemake->wrapMode = Plat::TextureWrapMode::Clamp;
}

void StarGradientMapIcon::SetGradient(const Plat::Gradient& g)
{
    Init();
    gradient = g;
    if (!textureRemake || pixelsRemake.size() != textureBrightness.size()) return;
    for (std::size_t i = 0; i < pixelsRemake.size(); ++i) {
        Plat::Color c = g.Evaluate(textureBrightness[i]);
        c.a = textureAlphas[i];
        pixelsRemake[i] = Plat::Color32(c);
    }
    textureRemake->SetPixels32(pixelsRemake);
    textureRemake->Apply(false);
    Plat::Sprite s = Plat::Sprite::Whole(textureRemake->handle(), textureRemake->width(), textureRemake->height());
    s.pivot = {0.5f, 0.5f};
    s.pixelsPerUnit = 100.0f;
    // The same handle after a new upload: mark the picture changed.
    sprite(Plat::Sprite{});
    sprite(s);
}

void StarGradientMapIcon::Clear()
{
    sprite(Plat::Sprite{});
    // Without this reset the next Init would return early and leave the emptied buffers unfilled.
    initDone = false;
    gradient.reset();
    textureBrightness.clear();
    textureAlphas.clear();
    pixelsRemake.clear();
    textureRemake.reset();
}

}  // namespace Caelix::Stars
