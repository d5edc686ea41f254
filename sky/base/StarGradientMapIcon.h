#pragma once
// Caelix::Stars::StarGradientMapIcon: a canvas image that recolours a grey
// star icon through a colour gradient. Init (once, at creation and at the
// start of SetGradient) reads every pixel of `texture` (which must be
// readable): its brightness (mean of red, green and blue) and its alpha,
// and makes the recoloured texture of the same size. SetGradient gives each
// pixel the gradient's colour at its brightness with its own alpha, uploads
// the result and shows it as the image's sprite (the whole texture, pivot
// at the centre, 100 pixels per unit). Without a texture Init logs "missing
// texture from StarGradientMapIcon" and SetGradient only records the
// gradient. Clear drops the sprite, the buffers and the recoloured texture,
// so the next SetGradient reads the texture again. Main thread only.

#include "platform/canvas/Image.h"
#include "platform/gfx/Texture2D.h"
#include "platform/math/Gradient.h"

#include <memory>
#include <optional>
#include <vector>

namespace Caelix::Stars {

class StarGradientMapIcon : public Plat::Image {
public:
    std::shared_ptr<Plat::Texture2D> texture;
    std::vector<float> textureBrightness;
    std::vector<float> textureAlphas;
    std::vector<Plat::Color32> pixelsRemake;
    std::shared_ptr<Plat::Texture2D> textureRemake;
    std::optional<Plat::Gradient> gradient;
    bool initDone = false;

    void Init();
    void SetGradient(const Plat::Gradient& g);
    void Clear();

protected:
    void Awake() override;
};

}  // namespace Caelix::Stars
