#pragma once
// Caelix::HeightMapTerrain: the ground of a landscape, a regular grid of
// heights read from a binary PGM picture of the packed data (8 or 16 bits a
// sample, the first row the far edge), drawn as one lit mesh and given to a
// HeightFieldCollider on the same object (made when missing), so that the
// terrain's light occlusion rays and walkers find the same ground as the eye
// sees. In the object's local frame the grid covers x in [0, size.x] and z
// in [0, size.z], heights 0 .. size.y.
//
// New heights (SetHeights) wait for Flush, which rebuilds the mesh and its
// normals, refreshes the collider and sets the material's colours: a
// terrain flushes the ground it lists after its light turned, so that
// whatever the ground derives from the light follows it (the renderer lights
// every pixel, so a Flush with no new heights only refreshes the colours).
//
// A missing or bad picture is logged once and leaves a flat grid of 2 x 2
// samples. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/gfx/Mesh.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Plat {
class FieldList;
class GfxDevice;
class HeightFieldCollider;
}  // namespace Plat

namespace Caelix {

class HeightMapTerrain : public Plat::Behaviour {
public:
    // The heights picture, relative to the packed data's roots.
    std::string heightsFile;
    Plat::Vector3 size{1.0f, 1.0f, 1.0f};
    Plat::Color color{0.6f, 0.6f, 0.6f, 1.0f};
    // The material's own ambient term (times the scene's ambient light).
    Plat::Color ambient{0.35f, 0.35f, 0.35f, 1.0f};

    // Samples per row and per column, and the heights 0..1 row by row from
    // the near edge (z = 0).
    int resolutionX() const { return resolutionX_; }
    int resolutionZ() const { return resolutionZ_; }
    const std::vector<float>& heights() const { return heights_; }

    // New heights (0..1, resX x resZ, at least 2 x 2), shown at the next
    // Flush; false (logged) for a wrong count.
    bool SetHeights(int resX, int resZ, std::span<const float> heights01);
    // Applies pending heights (mesh, normals, collider) and the material's
    // colours. Returns whether new heights were applied.
    bool Flush();
    // Flush calls so far (for tests).
    int flushCount() const { return flushCount_; }
    // The local height at local (x, z) (bilinear), 0 outside the grid.
    float LocalHeight(float x, float z) const;

    // Reads a binary PGM ("P5", maxval 1..65535) into heights 0..1, the
    // picture's top row becoming the far edge. False with a reason.
    static bool ParsePgm(std::span<const std::uint8_t> bytes, int& width, int& height, std::vector<float>& out,
                         std::string& error);

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Load();
    void BuildMesh();
    void ReleaseMaterial();
    int resolutionX_ = 2;
    int resolutionZ_ = 2;
    std::vector<float> heights_ = std::vector<float>(4, 0.0f);
    bool pending_ = true;
    int flushCount_ = 0;
    Plat::MeshRef mesh_;
    Plat::MaterialHandle material_;
    Plat::GfxDevice* materialDevice_ = nullptr;
};

}  // namespace Caelix
