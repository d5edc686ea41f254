#pragma once
// Caelix::SharedGfx: the device resources the distant-body quads share: the
// camera-facing quad mesh and the soft dot texture (spheres show the
// cube-sphere store's meshes). Each is made on the current device by its
// first user and destroyed when its last user gives it back, so nothing
// outlives the models that drew with it. A user keeps the serial of the
// device it acquired on (GfxDevice::serial) and passes it back to Release; a
// release for another device (the resource was remade on a newer one) is
// ignored. Devices are told apart by serial, never by address, so a device
// made where a destroyed one lived never sees the dead one's handles.
// Without a current device Acquire gives no handle. Main thread only.

#include "platform/gfx/GfxHandles.h"
#include "platform/gfx/GfxTypes.h"

#include <cstdint>

namespace Caelix {

class SharedGfx {
public:
    // Quad of side 1 in the xy plane centred on the origin, zero normals, so
    // it shows as placed by its transform under the "Additive" shader.
    static Plat::MeshHandle AcquireQuad();
    static void ReleaseQuad(std::uint64_t deviceSerial);
    // 32 x 32 soft round dot: white, its alpha falling off from 1 at the
    // centre to 0 at the rim (an additive draw adds tint x alpha).
    static Plat::TextureHandle AcquireDot();
    static void ReleaseDot(std::uint64_t deviceSerial);

    // Users of each resource now (for tests).
    static int quadUsers();
    static int dotUsers();

    // The mesh contents (for tests and benchmarks).
    static Plat::MeshData QuadData();
};

}  // namespace Caelix
