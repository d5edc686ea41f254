#pragma once
// Plat::HeightFieldCollider: a terrain surface over a regular grid. In the
// transform's local frame the grid covers x in [0, size.x] and z in
// [0, size.z] with resolutionX x resolutionZ samples (at least 2 x 2); sample
// (i, j) sits at x = i / (resolutionX - 1) * size.x, z likewise, at height
// heights[j * resolutionX + i] * size.y. Between samples the surface is
// bilinear. Outside the grid there is no surface. Missing samples read 0;
// NaN samples read 0.
//
// A ray is first clipped to the box of the field, whose height range is
// kept between rays: SetResolution and SetHeight renew it, and code that
// writes `heights` (or size.y) directly calls HeightsChanged after.

#include "platform/physics/Collider.h"

#include <cstddef>
#include <vector>

namespace Plat {

class FieldList;

class HeightFieldCollider : public Collider {
public:
    int resolutionX = 2;
    int resolutionZ = 2;
    Vector3 size{1.0f, 1.0f, 1.0f};
    std::vector<float> heights;

    // Resizes the samples to the resolution (at least 2 x 2), all zero.
    void SetResolution(int x, int z);
    void SetHeight(int i, int j, float height01);
    // The samples were written directly: the kept height range is renewed.
    void HeightsChanged() { rangeValid_ = false; }

    // The local surface height at local (x, z); false outside the grid.
    bool SampleLocalHeight(float x, float z, float& height) const;
    // The world point on the surface straight below or above a world point
    // (along the transform's up axis); false outside the grid.
    bool SampleWorld(const Vector3& worldPoint, Vector3& surfacePoint, Vector3& surfaceNormal) const;

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool ResolveSphere(const Vector3& center, float radius, Vector3& push, Vector3& normal) const override;

    static void Describe(FieldList& fields);

private:
    float Sample(int i, int j) const;
    // The lowest and highest sample (at least 0 and at most 0), times size.y.
    void HeightRange(float& low, float& high) const;
    Vector3 LocalNormal(float x, float z) const;

    // The kept range, valid for the samples' storage, count and scale.
    mutable bool rangeValid_ = false;
    mutable const float* rangeData_ = nullptr;
    mutable std::size_t rangeCount_ = 0;
    mutable float rangeScale_ = 0.0f;
    mutable float rangeLow_ = 0.0f;
    mutable float rangeHigh_ = 0.0f;
};

}  // namespace Plat
