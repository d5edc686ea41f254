#pragma once
// Plat::MeshRenderer: draws one mesh with one material at its object's world
// placement, on its object's layer, for every camera whose culling mask has
// that layer. The handles are not owned: whoever created the mesh and the
// material destroys them. Without a mesh handle of its own it draws the
// shared mesh of the MeshHolder on its object. A renderer without a mesh or
// material draws nothing. The shadow and reflection-probe switches are kept
// for the backends; the current ones draw no shadows. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"

#include <cstddef>
#include <vector>

namespace Plat {

class MeshHolder;

class MeshRenderer : public Behaviour {
public:
    MeshRenderer() = default;

    MeshHandle mesh;
    MaterialHandle material;
    bool castShadows = true;
    bool receiveShadows = true;
    bool useReflectionProbes = true;

    // The mesh drawn now: the own handle, else the holder's shared mesh
    // (made on the current device when needed); none when neither.
    MeshHandle DrawnMesh();

    // Enabled renderers on active objects, in the order they were enabled.
    static std::size_t allRenderersCount() { return Registry().size(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Graphics;
    friend class MeshHolder;
    static std::vector<MeshRenderer*>& Registry();
    Ref<MeshHolder> holder_;
};

}  // namespace Plat
