/*
 * Both camera callbacks lead to one shared step that acts for a single remembered camera, while
 * LateUpdate separately hands the node's position to the material.
 */
#include "render/NebraProminence.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Layers.h"

#include <vector>

namespace Caelix {

void NebraProminence_SKV3::CameraPreCull(Plat::Camera& camera) { CameraStep(camera); }

void NebraProminence_SKV3::CameraPostRender(Plat::Camera& camera) { CameraStep(camera); }

void NebraProminence_SKV3::CameraStep(Plat::Camera& camera)
{
    if (!layerCamera || sceneObject().layer() != layerLast) UpdateLayerCamera();
    if (layerCamera.get() != &camera) return;
    ++afterRenderSteps_;
    SpaceProminence::CameraPostRender(camera);
}

void NebraProminence_SKV3::UpdateLayerCamera()
{
    // Stored before the search: with an older camera kept, a fruitless search is not repeated
    // until the layer changes again.
    layerLast = sceneObject().layer();
    static std::vector<Plat::Camera*> cameras;
    Plat::Camera::GetAllCameras(cameras);
    for (Plat::Camera* c : cameras) {
        if (c && Plat::Layers::Contains(c->cullingMask, layerLast)) {
            layerCamera = c;
            return;
        }
    }
}

void NebraProminence_SKV3::LateUpdate()
{
    const Plat::Vector3 p = transform().position();
    // The comparison is exact, so even the smallest move is written.
    if (p.x == positionLast.x && p.y == positionLast.y && p.z == positionLast.z) return;
    positionLast = p;
    material()->SetVector("_WorldPosition", Plat::Vector4{p.x, p.y, p.z, 0.0f});
}

}  // namespace Caelix
