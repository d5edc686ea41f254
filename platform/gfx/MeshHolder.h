#pragma once
// Plat::MeshHolder: the mesh an object shows, held by reference. A
// MeshRenderer on the same object draws the holder's shared mesh when the
// renderer has no mesh handle of its own. Changing `sharedMesh` swaps a
// reference; the mesh is never copied, so every holder of one mesh shows
// the same object. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/gfx/Mesh.h"

namespace Plat {

class MeshHolder : public Behaviour {
public:
    MeshRef sharedMesh;

protected:
    void Awake() override;
};

}  // namespace Plat
