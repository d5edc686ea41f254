#pragma once
// Plat::MeshRenderer: draws one mesh with one material at its object's world
// placement, on its object's layer, for every camera whose culling mask has
// that layer. The handles are not owned: whoever created the mesh and the
// material destroys them. A renderer without a mesh or material draws
// nothing. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/gfx/GfxHandles.h"

#include <cstddef>
#include <vector>

namespace Plat {

class MeshRenderer : public Behaviour {
public:
    MeshRenderer() = default;

    MeshHandle mesh;
    MaterialHandle material;

    // Enabled renderers on active objects, in the order they were enabled.
    static std::size_t allRenderersCount() { return Registry().size(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Graphics;
    static std::vector<MeshRenderer*>& Registry();
};

}  // namespace Plat
