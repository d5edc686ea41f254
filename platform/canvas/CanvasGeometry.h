#pragma once
// Plain geometry of the interface canvas: axis-aligned rectangles, the 2D
// affine placements that take a rectangle's local space (origin at its
// pivot, y up) to canvas pixels, the 3D placements of rectangles turned out
// of the canvas's plane, and the projective maps that show such a plane on
// the screen.

#include "platform/math/Vector2.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

// A 3D affine placement, rows X, Y, Z: p' = M (x, y, z, 1). Canvas space:
// x right, y up (canvas pixels), z away from the viewer (left-handed).
struct CanvasTransform3D {
    float m[3][4] = {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}};

    // The plane placement `a` with z scaled by `zScale`.
    static CanvasTransform3D FromAffine(const CanvasAffine& a, float zScale = 1.0f)
    {
        CanvasTransform3D t;
        t.m[0][0] = a.a;
        t.m[0][1] = a.c;
        t.m[0][3] = a.tx;
        t.m[1][0] = a.b;
        t.m[1][1] = a.d;
        t.m[1][3] = a.ty;
        t.m[2][2] = zScale;
        return t;
    }
    // Translation, then the rotation matrix `r` (rows), then scale.
    static CanvasTransform3D TRS(const float t[3], const float r[3][3], const float s[3])
    {
        CanvasTransform3D out;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) out.m[i][j] = r[i][j] * s[j];
            out.m[i][3] = t[i];
        }
        return out;
    }
    // this after `inner`. Terms that are zero add exact zeros, so
    // placements that stay in the plane compose as their CanvasAffine do.
    CanvasTransform3D operator*(const CanvasTransform3D& inner) const
    {
        CanvasTransform3D o;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 4; ++j) {
                float v = m[i][0] * inner.m[0][j] + m[i][1] * inner.m[1][j] + m[i][2] * inner.m[2][j];
                if (j == 3) v += m[i][3];
                o.m[i][j] = v;
            }
        }
        return o;
    }
    // The point (x, y, 0).
    float X(Vector2 p) const { return m[0][0] * p.x + m[0][1] * p.y + m[0][3]; }
    float Y(Vector2 p) const { return m[1][0] * p.x + m[1][1] * p.y + m[1][3]; }
    float Z(Vector2 p) const { return m[2][0] * p.x + m[2][1] * p.y + m[2][3]; }
    // The local plane z = 0 stays in the canvas's plane.
    bool flat() const { return m[2][0] == 0.0f && m[2][1] == 0.0f && m[2][3] == 0.0f; }
    // The placement seen straight along z (depth dropped).
    CanvasAffine xy() const { return {m[0][0], m[1][0], m[0][1], m[1][1], m[0][3], m[1][3]}; }
    // Largest length a unit of the local plane takes (x or y axis).
    float planeScale() const
    {
        const float x = m[0][0] * m[0][0] + m[1][0] * m[1][0] + m[2][0] * m[2][0];
        const float y = m[0][1] * m[0][1] + m[1][1] * m[1][1] + m[2][1] * m[2][1];
        return std::sqrt(std::max(x, y));
    }
};

// A projective map of the plane, rows: (X, Y, W) = H (x, y, 1), shown at
// (X / W, Y / W). W stays 1 for an affine map.
struct CanvasProjective {
    float h[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

    static CanvasProjective FromAffine(const CanvasAffine& a)
    {
        CanvasProjective p;
        p.h[0][0] = a.a;
        p.h[0][1] = a.c;
        p.h[0][2] = a.tx;
        p.h[1][0] = a.b;
        p.h[1][1] = a.d;
        p.h[1][2] = a.ty;
        return p;
    }
    // The plane z = 0 of `t` seen from an eye `eyeDistance` in front of the
    // canvas plane (at z = -eyeDistance) above the point `eye`: canvas
    // points at depth 0 stay where they are, nearer ones grow, farther ones
    // shrink toward `eye`. Exactly t.xy() when t is flat.
    static CanvasProjective Perspective(const CanvasTransform3D& t, Vector2 eye, float eyeDistance)
    {
        CanvasProjective p;
        const float k = 1.0f / eyeDistance;
        const int cols[3] = {0, 1, 3};
        for (int j = 0; j < 3; ++j) {
            const float z = t.m[2][cols[j]] * k;
            p.h[0][j] = t.m[0][cols[j]] + eye.x * z;
            p.h[1][j] = t.m[1][cols[j]] + eye.y * z;
            p.h[2][j] = z + (j == 2 ? 1.0f : 0.0f);
        }
        return p;
    }
    Vector3 ApplyH(Vector2 p) const
    {
        return {h[0][0] * p.x + h[0][1] * p.y + h[0][2], h[1][0] * p.x + h[1][1] * p.y + h[1][2],
                h[2][0] * p.x + h[2][1] * p.y + h[2][2]};
    }
    // NaN where W is zero (a point at infinity). A forward map's W is
    // positive in front of the eye; an inverse's may take either sign.
    Vector2 Apply(Vector2 p) const
    {
        const Vector3 q = ApplyH(p);
        if (q.z == 0.0f) return {std::nanf(""), std::nanf("")};
        return {q.x / q.z, q.y / q.z};
    }
    // W of a point: positive when the point is in front of the eye.
    float W(Vector2 p) const { return h[2][0] * p.x + h[2][1] * p.y + h[2][2]; }
    bool affine() const { return h[2][0] == 0.0f && h[2][1] == 0.0f && h[2][2] == 1.0f; }
    // The affine part (exact when affine()).
    CanvasAffine xy() const { return {h[0][0], h[1][0], h[0][1], h[1][1], h[0][2], h[1][2]}; }
    // False (and `out` unchanged) when the map is degenerate.
    bool Inverse(CanvasProjective& out) const
    {
        const float a = h[0][0], b = h[0][1], c = h[0][2], d = h[1][0], e = h[1][1], f = h[1][2], g = h[2][0],
                    hh = h[2][1], i = h[2][2];
        const float A = e * i - f * hh, B = -(d * i - f * g), C = d * hh - e * g;
        const float det = a * A + b * B + c * C;
        if (!(std::fabs(det) > 1e-20f) || !std::isfinite(det)) return false;
        const float k = 1.0f / det;
        out.h[0][0] = A * k;
        out.h[0][1] = -(b * i - c * hh) * k;
        out.h[0][2] = (b * f - c * e) * k;
        out.h[1][0] = B * k;
        out.h[1][1] = (a * i - c * g) * k;
        out.h[1][2] = -(a * f - c * d) * k;
        out.h[2][0] = C * k;
        out.h[2][1] = -(a * hh - b * g) * k;
        out.h[2][2] = (a * e - b * d) * k;
        return true;
    }
};

// What the canvas's layout and drawing passes share.
namespace CanvasDetail {

// Run keys: 0 plain colour (the white texture), a texture's id, or an atlas
// page with kPageBit set; kAdditiveBit added for quads drawn additively.
inline constexpr std::uint64_t kPageBit = std::uint64_t{1} << 40;
inline constexpr std::uint64_t kAdditiveBit = std::uint64_t{1} << 41;

inline bool PositiveFinite(float v) { return std::isfinite(v) && v > 0.0f; }

// Box of a rectangle under an affine map.
inline CanvasRect Bounds(const CanvasAffine& m, const CanvasRect& r)
{
    const Vector2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
                          m.Apply({r.xMax(), r.y})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return CanvasRect::MinMax(x0, y0, x1, y1);
}

// Box of a rectangle where it is drawn; empty when a corner is behind the eye.
inline CanvasRect Bounds(const CanvasProjective& m, const CanvasRect& r)
{
    if (m.affine()) return Bounds(m.xy(), r);
    const Vector2 local[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    float x0 = 0.0f, x1 = 0.0f, y0 = 0.0f, y1 = 0.0f;
    for (int i = 0; i < 4; ++i) {
        if (!(m.W(local[i]) > 0.0f)) return {};
        const Vector2 p = m.Apply(local[i]);
        x0 = i == 0 ? p.x : std::min(x0, p.x);
        x1 = i == 0 ? p.x : std::max(x1, p.x);
        y0 = i == 0 ? p.y : std::min(y0, p.y);
        y1 = i == 0 ? p.y : std::max(y1, p.y);
    }
    return CanvasRect::MinMax(x0, y0, x1, y1);
}

}  // namespace CanvasDetail

}  // namespace Plat
