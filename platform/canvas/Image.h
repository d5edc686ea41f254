#pragma once
// Plat::Image: a sprite (or plain colour without one) in its rectangle.
//
// Simple: the sprite stretched over the rectangle, or with preserveAspect
// fitted inside it at the sprite's aspect, centred. Filled: a share
// `fillAmount` (0 to 1) of the picture, cut horizontally (from the left for
// origin 0, from the right for 1) or vertically (from the bottom for 0, the
// top for 1); the texture coordinates are cut with it, so the picture does
// not squeeze. SetNativeSize makes the rectangle the sprite's size in
// canvas units (its pixels at the sprite's pixels per unit over the canvas's
// reference pixels per unit). Main thread only.

#include "platform/canvas/Graphic.h"
#include "platform/canvas/Sprite.h"

#include <cstdint>

namespace Plat {

class FieldList;

class Image : public Graphic {
public:
    enum class Type : std::int32_t { Simple = 0, Filled = 3 };
    enum class FillMethod : std::int32_t { Horizontal = 0, Vertical = 1 };

    const Sprite& sprite() const { return sprite_; }
    void sprite(const Sprite& s) { SetField(sprite_, s); }
    Type type() const { return type_; }
    void type(Type t) { SetField(type_, t); }
    FillMethod fillMethod() const { return fillMethod_; }
    void fillMethod(FillMethod m) { SetField(fillMethod_, m); }
    int fillOrigin() const { return fillOrigin_; }
    void fillOrigin(int o) { SetField(fillOrigin_, o); }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; not a number reads as 1.
    void fillAmount(float v);
    bool preserveAspect() const { return preserveAspect_; }
    void preserveAspect(bool v) { SetField(preserveAspect_, v); }

    void SetNativeSize();

    bool Quad(const CanvasRect& rect, CanvasRect& quad, CanvasRect& uv, TextureHandle& texture) const override;

    static void Describe(FieldList& fields);

private:
    Sprite sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
};

}  // namespace Plat
