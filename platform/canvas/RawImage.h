#pragma once
// Plat::RawImage: a texture (a render target, a picture) over its
// rectangle, through the texture coordinates uvRect. Without a texture it
// draws its colour. `blend` Additive adds the picture to what is under it
// (pictures of glows on a transparent background); Alpha by default.
// Main thread only.

#include "platform/canvas/Graphic.h"

namespace Plat {

class FieldList;

class RawImage : public Graphic {
public:
    TextureHandle texture() const { return texture_; }
    void texture(TextureHandle t) { SetField(texture_, t); }
    const CanvasRect& uvRect() const { return uvRect_; }
    void uvRect(const CanvasRect& r) { SetField(uvRect_, r); }
    CanvasBlend blend() const override { return blend_; }
    void blend(CanvasBlend b) { SetField(blend_, b); }

    bool Quad(const CanvasRect& rect, CanvasRect& quad, CanvasRect& uv, TextureHandle& texture) const override;

    static void Describe(FieldList& fields);

private:
    TextureHandle texture_;
    CanvasRect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
    CanvasBlend blend_ = CanvasBlend::Alpha;
};

}  // namespace Plat
