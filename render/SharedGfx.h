#pragma once
// Caelix::SharedGfx: the device resources every body model shares: the unit
// sphere mesh, the camera-facing quad mesh and the soft dot texture of the
// quads. Each is made on the current device by its first user and destroyed
// when its last user gives it back, so nothing outlives the models that drew
// with it. A user keeps the device it acquired on and passes it back to
// Release; a release for another device (the resource was remade on a newer
// one) is ignored. Without a current device Acquire gives no handle.
// Main thread only.

#include "platform/gfx/GfxHandles.h"
#include "platform/gfx/GfxTypes.h"

namespace Plat {
class GfxDevice;
}

namespace Caelix {

class SharedGfx {
public:
    // Unit sphere (radius 1), UV-mapped (u east from +x, v north), with
    // normals; triangles turn clockwise seen from outside.
    static Plat::MeshHandle AcquireSphere();
    static void ReleaseSphere(Plat::GfxDevice* device);
    // Quad of side 1 in the xy plane centred on the origin, zero normals, so
    // it shows as placed by its transform under the "Additive" shader.
    static Plat::MeshHandle AcquireQuad();
    static void ReleaseQuad(Plat::GfxDevice* device);
    // 32 x 32 soft round dot: white, alpha and colour falling off to 0 at
    // the rim.
    static Plat::TextureHandle AcquireDot();
    static void ReleaseDot(Plat::GfxDevice* device);

    // Users of each resource now (for tests).
    static int sphereUsers();
    static int quadUsers();
    static int dotUsers();

    // The mesh contents (for tests and benchmarks).
    static Plat::MeshData SphereData(int rings, int sectors);
    static Plat::MeshData QuadData();

    static constexpr int kSphereRings = 32;
    static constexpr int kSphereSectors = 64;
};

}  // namespace Caelix
