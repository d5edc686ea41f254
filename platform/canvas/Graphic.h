#pragma once
// Plat::Graphic: base of the canvas's pictures (Image, RawImage): a colour
// (times the opacity groups' alpha above it) and whether it is a target of
// the event system's ray casts. Each graphic draws at most one textured
// quad in its rectangle; the canvas batches the quads of a run of graphics
// (and texts) that share a texture and a blend into one draw. Main thread only.

#include "platform/canvas/CanvasElement.h"
#include "platform/canvas/CanvasGeometry.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/math/Color.h"

namespace Plat {

// How a graphic's quad meets what is under it: alpha blended, or added
// (light on black: a transparent picture of a glow).
enum class CanvasBlend : int { Alpha = 0, Additive = 1 };

class Graphic : public CanvasElement {
public:
    CanvasElementKind canvasKind() const override { return CanvasElementKind::Graphic; }

    Color color() const { return color_; }
    void color(Color c) { SetField(color_, c); }
    // Hit by the event system's ray casts (default on).
    bool raycastTarget() const { return raycastTarget_; }
    void raycastTarget(bool v) { SetField(raycastTarget_, v); }

    // The quad drawn in `rect` (local space): its rectangle, its texture
    // coordinates and its texture (none: plain colour). False when it draws
    // nothing.
    virtual bool Quad(const CanvasRect& rect, CanvasRect& quad, CanvasRect& uv, TextureHandle& texture) const = 0;
    // How its quad is blended; quads of each blend go in runs of their own.
    virtual CanvasBlend blend() const { return CanvasBlend::Alpha; }

protected:
    Color color_ = Color::white;
    bool raycastTarget_ = true;
};

}  // namespace Plat
