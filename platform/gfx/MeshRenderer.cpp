#include "platform/gfx/MeshRenderer.h"

#include <algorithm>

namespace Plat {

std::vector<MeshRenderer*>& MeshRenderer::Registry()
{
    static std::vector<MeshRenderer*> renderers;
    return renderers;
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
