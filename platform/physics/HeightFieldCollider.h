#pragma once
// Plat::HeightFieldCollider: a terrain surface over a regular grid. In the
// transform's local frame the grid covers x in [0, size.x] and z in
// [0, size.z] with resolutionX x resolutionZ samples (at least 2 x 2); sample
// (i, j) sits at x = i / (resolutionX - 1) * size.x, z likewise, at height
// heights[j * resolutionX + i] * size.y. Between samples the surface is
// bilinear. Outside the grid there is no surface. Missing samples read 0;
// NaN samples read 0.

#include "platform/physics/Collider.h"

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
    Vector3 LocalNormal(float x, float z) const;
};

}  // namespace Plat
