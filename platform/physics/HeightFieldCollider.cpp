// Plat::HeightFieldCollider: bilinear height grid; ray march and sphere push.

#include "platform/physics/HeightFieldCollider.h"

#include "platform/core/FieldList.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

namespace Plat {

namespace {

// Answers height, ray and sphere queries against a grid of samples. SampleLocalHeight blends the
// four samples around a local point, LocalNormal takes slopes from it, and SampleWorld wraps both
// for world points, which is what ResolveSphere builds on. Raycast clips the ray to the field's
// box, marches it in short steps until it is no longer above the surface, then bisects the
// crossing. The box's height limits come from HeightRange, whose result is kept in mutable members
// and recomputed after the setters or HeightsChanged clear rangeValid_.
constexpr int kMaxResolution = 8193;
constexpr int kMaxMarchSteps = 65536;

}  // namespace

void HeightFieldCollider::SetResolution(int x, int z)
{
    resolutionX = std::clamp(x, 2, kMaxResolution);
    resolutionZ = std::clamp(z, 2, kMaxResolution);
    // Earlier samples are discarded even when the resolution stays the same.
    heights.assign(static_cast<std::size_t>(resolutionX) * static_cast<std::size_t>(resolutionZ), 0.0f);
    rangeValid_ = false;
}

void HeightFieldCollider::SetHeight(int i, int j, float height01)
{
    if (i < 0 || j < 0 || i >= resolutionX || j >= resolutionZ) return;
    const std::size_t k =
        static_cast<std::size_t>(j) * static_cast<std::size_t>(resolutionX) + static_cast<std::size_t>(i);
    // The resolution fields and the vector are public and can disagree, so the index is checked
    // against the real storage too. With resolutionX 3, sample (1, 2) is index 7.
    if (k < heights.size()) heights[k] = height01;
    rangeValid_ = false;
}

void HeightFieldCollider::HeightRange(float& low, float& high) const
{
    // Pointer, count and scale reveal a replaced vector or a changed size.y; a value overwritten
    // in place changes none of them, hence HeightsChanged.
    if (!rangeValid_ || rangeData_ != heights.data() || rangeCount_ != heights.size() || rangeScale_ != size.y) {
        // Starting from 0 keeps height 0 inside the box, which is what missing and non-finite
        // samples read as. Scaling before the comparison keeps low <= high for a negative size.y.
        float hMin = 0.0f, hMax = 0.0f;
        for (const float v : heights) {
            const float h = std::isfinite(v) ? v * size.y : 0.0f;
            hMin = std::min(hMin, h);
            hMax = std::max(hMax, h);
        }
        rangeLow_ = hMin;
        rangeHigh_ = hMax;
        rangeData_ = heights.data();
        rangeCount_ = heights.size();
        rangeScale_ = size.y;
        rangeValid_ = true;
    }
    low = rangeLow_;
    high = rangeHigh_;
}

float HeightFieldCollider::Sample(int i, int j) const
{
    if (i < 0 || j < 0) return 0.0f;
    const std::size_t k =
        static_cast<std::size_t>(j) * static_cast<std::size_t>(resolutionX) + static_cast<std::size_t>(i);
    if (k >= heights.size()) return 0.0f;
    const float h = heights[k];
    return std::isfinite(h) ? h * size.y : 0.0f;
}

bool HeightFieldCollider::SampleLocalHeight(float x, float z, float& height) const
{
    const int rx = std::max(resolutionX, 2);
    const int rz = std::max(resolutionZ, 2);
    if (!(size.x > 0.0f) || !(size.z > 0.0f)) return false;
    if (!(x >= 0.0f && x <= size.x && z >= 0.0f && z <= size.z)) return false;  // also NaN
    const float fx = x / size.x * static_cast<float>(rx - 1);
    const float fz = z / size.z * static_cast<float>(rz - 1);
    // The cap keeps i + 1 on the grid at the far edge. With size.x 10 and 11 samples, x = 2.5
    // gives i = 2 and u = 0.5, while x = 10 gives i = 9 and u = 1.
    const int i = std::min(static_cast<int>(fx), rx - 2);
    const int j = std::min(static_cast<int>(fz), rz - 2);
    const float u = fx - static_cast<float>(i);
    const float v = fz - static_cast<float>(j);
    const float h00 = Sample(i, j), h10 = Sample(i + 1, j), h01 = Sample(i, j + 1), h11 = Sample(i + 1, j + 1);
    height = (h00 * (1.0f - u) + h10 * u) * (1.0f - v) + (h01 * (1.0f - u) + h11 * u) * v;
    return true;
}

// The surface y = h(x, z) has the normal (-dh/dx, 1, -dh/dz), with slopes measured half a cell to
// either side. A rise of 1 across a cell of width 1 along x gives (-1, 1, 0) before normalizing.
Vector3 HeightFieldCollider::LocalNormal(float x, float z) const
{
    const float cellX = size.x / static_cast<float>(std::max(resolutionX, 2) - 1);
    const float cellZ = size.z / static_cast<float>(std::max(resolutionZ, 2) - 1);
    const float ex = cellX * 0.5f, ez = cellZ * 0.5f;
    float hl = 0, hr = 0, hd = 0, hu = 0, h = 0;
    SampleLocalHeight(x, z, h);
    if (!SampleLocalHeight(std::max(x - ex, 0.0f), z, hl)) hl = h;
    if (!SampleLocalHeight(std::min(x + ex, size.x), z, hr)) hr = h;
    if (!SampleLocalHeight(x, std::max(z - ez, 0.0f), hd)) hd = h;
    if (!SampleLocalHeight(x, std::min(z + ez, size.z), hu)) hu = h;
    const Vector3 n(-(hr - hl) / (2.0f * ex), 1.0f, -(hu - hd) / (2.0f * ez));
    return n.normalized();
}

bool HeightFieldCollider::SampleWorld(const Vector3& worldPoint, Vector3& surfacePoint, Vector3& surfaceNormal) const
{
    const Vector3 local = transform().InverseTransformPoint(worldPoint);
    float h = 0.0f;
    // Only local x and z decide whether there is a surface; the point may be at any height above
    // or below it.
    if (!SampleLocalHeight(local.x, local.z, h)) return false;
    surfacePoint = transform().TransformPoint(Vector3(local.x, h, local.z));
    const Vector3 n = transform().TransformDirection(LocalNormal(local.x, local.z));
    surfaceNormal = n.sqrMagnitude() > 0.0f ? n.normalized() : Vector3::up;
    return true;
}

bool HeightFieldCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const
{
    // The ray in the local frame keeps its parameter: p(t) = o + t d.
    const Transform& t = transform();
    const Vector3 o = t.InverseTransformPoint(ray.origin());
    // Transforming two points and subtracting keeps the transform's scale in d, so t stays a world
    // distance and compares directly with maxDistance, though d itself may not be a unit vector.
    const Vector3 d = t.InverseTransformPoint(ray.origin() + ray.direction()) - o;
    float hMin = 0.0f, hMax = 0.0f;
    HeightRange(hMin, hMax);
    // Clip to the box of the field.
    float t0 = 0.0f, t1 = maxDistance;
    const float lo[3] = {0.0f, hMin, 0.0f};
    const float hi[3] = {size.x, hMax, size.z};
    const float os[3] = {o.x, o.y, o.z};
    const float ds[3] = {d.x, d.y, d.z};
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to this pair of faces is either between them all along or misses;
        // dividing by its near-zero component would be meaningless.
        if (std::fabs(ds[a]) < 1e-12f) {
            if (os[a] < lo[a] || os[a] > hi[a]) return false;
            continue;
        }
        float ta = (lo[a] - os[a]) / ds[a];
        float tb = (hi[a] - os[a]) / ds[a];
        // A negative direction meets the high face first: from 15 with d = -1 and faces 0 and 10,
        // the pair 15, 5 becomes 5, 15.
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (!(t0 <= t1)) return false;
    }
    auto above = [&](float s, float& diff) {
        const Vector3 p = o + d * s;
        float h = 0.0f;
        // Clamping absorbs rounding at the box faces, where a point just outside would otherwise
        // get no height.
        if (!SampleLocalHeight(std::clamp(p.x, 0.0f, size.x), std::clamp(p.z, 0.0f, size.z), h)) return false;
        diff = p.y - h;
        return true;
    };
    float diff0 = 0.0f;
    if (!above(t0, diff0)) return false;
    float found = -1.0f;
    // A ray that starts or enters the box at or under the surface hits right there, so hit.point
    // can lie below the surface.
    if (diff0 <= 0.0f) {
        found = t0;
    } else {
        const float cellX = size.x / static_cast<float>(std::max(resolutionX, 2) - 1);
        const float cellZ = size.z / static_cast<float>(std::max(resolutionZ, 2) - 1);
        const float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
        float step = t1 - t0;
        // Half the smaller cell, measured horizontally: cells of 1 and a horizontal part of 0.5
        // give a step of 1. A vertical ray stays over one spot and takes the whole range in one
        // step.
        if (horizontal > 1e-12f) step = std::min(step, 0.5f * std::min(cellX, cellZ) / horizontal);
        if (!(step > 0.0f)) step = t1 - t0;
        int n = 0;
        float prev = t0, prevDiff = diff0;
        for (float s = t0 + step; n < kMaxMarchSteps; s += step, ++n) {
            const float sc = std::min(s, t1);
            float diff = 0.0f;
            if (!above(sc, diff)) break;
            if (diff <= 0.0f) {
                // Bisect between prev (above) and sc (below).
                float a = prev, b = sc;
                // Point a stays above the surface and b at or below it; 24 halvings shrink the gap
                // about 16.8 million times.
                for (int k = 0; k < 24; ++k) {
                    const float m = 0.5f * (a + b);
                    float dm = 0.0f;
                    above(m, dm);
                    if (dm > 0.0f)
                        a = m;
                    else
                        b = m;
                }
                found = b;
                break;
            }
            prev = sc;
            prevDiff = diff;
            if (sc >= t1) break;
        }
        (void)prevDiff;
    }
    if (found < 0.0f || !(found <= maxDistance)) return false;
    const Vector3 pl = o + d * found;
    hit.distance = found;
    hit.point = t.TransformPoint(pl);
    const Vector3 n = t.TransformDirection(LocalNormal(std::clamp(pl.x, 0.0f, size.x), std::clamp(pl.z, 0.0f, size.z)));
    hit.normal = n.sqrMagnitude() > 0.0f ? n.normalized() : Vector3::up;
    return true;
}

bool HeightFieldCollider::ResolveSphere(const Vector3& c, float r, Vector3& push, Vector3& normal) const
{
    Vector3 q, n;
    if (!SampleWorld(c, q, n)) return false;
    // Treats the terrain as the plane touching it straight above or below the centre. A centre
    // beneath the surface gives a negative distance and a push longer than r: 0.3 under flat
    // ground with r 0.5 gives 0.8, upward.
    const float dist = Vector3::Dot(c - q, n);
    if (!(dist < r)) return false;
    normal = n;
    push = n * (r - dist);
    return true;
}

void HeightFieldCollider::Describe(FieldList& f)
{
    f.Add("isTrigger", &HeightFieldCollider::isTrigger);
    f.Add("resolutionX", &HeightFieldCollider::resolutionX);
    f.Add("resolutionZ", &HeightFieldCollider::resolutionZ);
    f.Add("size", &HeightFieldCollider::size);
    f.Add("heights", &HeightFieldCollider::heights);
}

}  // namespace Plat
