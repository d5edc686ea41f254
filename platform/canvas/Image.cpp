/*
 * Computes the quad an image draws and the size that suits its sprite. Quad first fits the
 * rectangle to the sprite's aspect, then cuts the fitted quad and its texture coordinates by the
 * fill amount, so a fill is a share of the visible picture and not of the whole rectangle.
 */
#include "platform/canvas/Image.h"

#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/FieldList.h"

#include <cmath>

namespace Plat {

void Image::fillAmount(float v)
{
    // Tested first because std::clamp would let a value that is not a number through.
    if (std::isnan(v)) v = 1.0f;
    SetField(fillAmount_, std::clamp(v, 0.0f, 1.0f));
}

void Image::SetNativeSize()
{
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt || !sprite_.valid()) return;
    const Canvas* canvas = rt->canvas();
    const float refPpu = canvas ? canvas->referencePixelsPerUnit() : 100.0f;
    const float ppu = sprite_.pixelsPerUnit > 0.0f ? sprite_.pixelsPerUnit : 100.0f;
    // A sprite 64 pixels wide at 50 pixels per unit, on a canvas with 100, gets k = 2 and becomes
    // 128 units wide.
    const float k = refPpu / ppu;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite_.textureRect.width * k);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite_.textureRect.height * k);
}

bool Image::Quad(const CanvasRect& rect, CanvasRect& quad, CanvasRect& uv, TextureHandle& texture) const
{
    texture = sprite_.valid() ? sprite_.texture : TextureHandle{};
    uv = sprite_.uvRect();
    quad = rect;
    // The height tests keep both divisions below from dividing by zero.
    if (preserveAspect_ && sprite_.valid() && sprite_.textureRect.height > 0.0f && rect.height > 0.0f) {
        const float aspect = sprite_.textureRect.width / sprite_.textureRect.height;
        // The rectangle is wider than the sprite, so height decides: a square sprite in 200 by 100
        // becomes 100 wide, and a pivot of 0.5 moves it 50 to the right.
        if (rect.width / rect.height > aspect) {
            quad.width = rect.height * aspect;
            quad.x = rect.x + (rect.width - quad.width) * sprite_.pivot.x;
        } else {
            quad.height = rect.width / aspect;
            quad.y = rect.y + (rect.height - quad.height) * sprite_.pivot.y;
        }
    }
    if (type_ == Type::Filled) {
        const float f = fillAmount_;
        if (!(f > 0.0f)) return false;
        if (fillMethod_ == FillMethod::Horizontal) {
            const float w = quad.width * f, uw = uv.width * f;
            // Origin 1 keeps the far end: at a fill of 0.25 a quad 200 wide starts 150 further on
            // and is 50 wide, and uv shifts by the same share.
            if (fillOrigin_ == 1) {
                quad.x += quad.width - w;
                uv.x += uv.width - uw;
            }
            quad.width = w;
            uv.width = uw;
        } else {
            const float h = quad.height * f, uh = uv.height * f;
            if (fillOrigin_ == 1) {
                quad.y += quad.height - h;
                uv.y += uv.height - uh;
            }
            quad.height = h;
            uv.height = uh;
        }
    }
    return !quad.empty();
}

void Image::Describe(FieldList& f)
{
    f.Add("color", &Image::color_);
    f.Add("raycastTarget", &Image::raycastTarget_);
    f.Add("fillAmount", &Image::fillAmount_);
    f.Add("fillOrigin", &Image::fillOrigin_);
    f.Add("preserveAspect", &Image::preserveAspect_);
}

}  // namespace Plat
