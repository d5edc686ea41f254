#pragma once
// Plat::RawImage: a texture (a render target, a picture) over its
// rectangle, through the texture coordinates uvRect. Without a texture it
// draws its colour. Main thread only.

#include "platform/canvas/Graphic.h"

namespace Plat {

class FieldList;

class RawImage : public Graphic {
public:
    TextureHandle texture() const { return texture_; }
    void texture(TextureHandle t) { SetField(texture_, t); }
    const CanvasRect& uvRect() const { return uvRect_; }
    void uvRect(const CanvasRect& r) { SetField(uvRect_, r); }

    bool Quad(const CanvasRect& rect, CanvasRect& quad, CanvasRect& uv, TextureHandle& texture) const override;

    static void Describe(FieldList& fields);

private:
    TextureHandle texture_;
    CanvasRect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace Plat
