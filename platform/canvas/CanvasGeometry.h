#pragma once
// Plain geometry of the interface canvas: axis-aligned rectangles and the
// 2D affine placements that take a rectangle's local space (origin at its
// pivot, y up) to canvas pixels.

#include "platform/math/Vector2.h"

#include <algorithm>
#include <cmath>

namespace Plat {

// A rectangle by its bottom-left corner and size, y up.
struct CanvasRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    bool empty() const { return !(width > 0.0f) || !(height > 0.0f); }

    static CanvasRect MinMax(float x0, float y0, float x1, float y1) { return {x0, y0, x1 - x0, y1 - y0}; }
    // The common part; zero size (at the nearer corner) when they do not meet.
    static CanvasRect Intersect(const CanvasRect& a, const CanvasRect& b)
    {
        const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const float x1 = std::max(x0, std::min(a.xMax(), b.xMax()));
        const float y1 = std::max(y0, std::min(a.yMax(), b.yMax()));
        return MinMax(x0, y0, x1, y1);
    }
    friend bool operator==(const CanvasRect&, const CanvasRect&) = default;
};

// p' = (a p.x + c p.y + tx, b p.x + d p.y + ty).
struct CanvasAffine {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this after `inner`: Apply(inner.Apply(p)).
    CanvasAffine operator*(const CanvasAffine& inner) const
    {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    // False (and `out` unchanged) when the placement is degenerate.
    bool Inverse(CanvasAffine& out) const
    {
        const float det = a * d - b * c;
        if (!(std::fabs(det) > 1e-20f) || !std::isfinite(det)) return false;
        const float k = 1.0f / det;
        out.a = d * k;
        out.b = -b * k;
        out.c = -c * k;
        out.d = a * k;
        out.tx = -(out.a * tx + out.c * ty);
        out.ty = -(out.b * tx + out.d * ty);
        return true;
    }
    // No rotation or shear.
    bool axisAligned() const { return b == 0.0f && c == 0.0f; }

    static CanvasAffine Translate(Vector2 t) { return {1.0f, 0.0f, 0.0f, 1.0f, t.x, t.y}; }
    static CanvasAffine Scale(Vector2 s) { return {s.x, 0.0f, 0.0f, s.y, 0.0f, 0.0f}; }
    // Counter-clockwise by degrees.
    static CanvasAffine Rotate(float degrees)
    {
        const float r = degrees * 0.017453292519943295f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0.0f, 0.0f};
    }
};

}  // namespace Plat
