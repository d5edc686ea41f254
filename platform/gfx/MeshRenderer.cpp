/*
 * Keeps the list of enabled renderers and picks the mesh each one draws, its own handle first and
 * the holder's mesh second.
 */
#include "platform/gfx/MeshRenderer.h"

#include "platform/core/SceneObject.h"
#include "platform/gfx/MeshHolder.h"

#include <algorithm>

namespace Plat {

std::vector<MeshRenderer*>& MeshRenderer::Registry()
{
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}

void MeshRenderer::Awake()
{
    // Together with MeshHolder::Awake this makes the link whichever of the two wakes first.
    if (!holder_) holder_ = sceneObject().GetComponent<MeshHolder>();
}

MeshHandle MeshRenderer::DrawnMesh()
{
    if (mesh) return mesh;
    MeshHolder* h = holder_.get();
    if (!h || !h->sharedMesh) return {};
    // Asked anew on each call, so a swapped or changed shared mesh shows up without notice to the
    // renderer.
    return h->sharedMesh->handle();
}

void MeshRenderer::OnEnable()
{
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void MeshRenderer::OnDisable()
{
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

}  // namespace Plat
