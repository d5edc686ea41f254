#pragma once
// Caelix::SharedGfx: the device resources the distant-body quads share: the
// camera-facing quad mesh and the soft dot texture (spheres show the
// cube-sphere store's meshes). Each is made on the current device by its
// first user and destroyed when its last user gives it back, so nothing
// outlives the models that drew with it. A user keeps the device it acquired on and passes it back to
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
    // Quad of side 1 in the xy plane centred on the origin, zero normals, so
    // it shows as placed by its transform under the "Additive" shader.
    static Plat::MeshHandle AcquireQuad();
    static void ReleaseQuad(Plat::GfxDevice* device);
    // 32 x 32 soft round dot: white, alpha and colour falling off to 0 at
    // the rim.
    static Plat::TextureHandle AcquireDot();
    static void ReleaseDot(Plat::GfxDevice* device);

    // Users of each resource now (for tests).
    static int quadUsers();
    static int dotUsers();

    // The mesh contents (for tests and benchmarks).
    static Plat::MeshData QuadData();
};

}  // namespace Caelix
