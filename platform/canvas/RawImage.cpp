#include "platform/canvas/RawImage.h"

#include "platform/core/FieldList.h"

namespace Plat {

// All three outputs are written even when the result is false, which means the rectangle is empty;
// a missing texture does not make it false.
bool RawImage::Quad(const CanvasRect& rect, CanvasRect& quad, CanvasRect& uv, TextureHandle& texture) const
{
    quad = rect;
    uv = uvRect_;
    texture = texture_;
    return !quad.empty();
}

void RawImage::Describe(FieldList& f)
{
    f.Add("color", &RawImage::color_);
    f.Add("raycastTarget", &RawImage::raycastTarget_);
    f.Enum("blend", &RawImage::blend_, {{"Alpha", CanvasBlend::Alpha}, {"Additive", CanvasBlend::Additive}});
}

}  // namespace Plat
