#pragma once
// Caelix::NebraProminence_SKV3: the prominence kind the star templates
// carry. Its per-camera work is kept to the one camera that draws its
// layer: before any camera culls and after any camera rendered, it first
// finds that camera again when it has none or its node changed layer (the
// first enabled camera whose culling mask has the layer's bit; none found
// keeps the last one); then, for that camera only, it runs the toolkit's
// after-render step (the planes back where they rest). The toolkit's
// before-cull step never runs, so the planes rest for every camera.
// After each frame's updates it writes its node's world position into its
// material as "_WorldPosition" (w 0), only when the position moved.
// Main thread only.

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "render/SpaceEffects.h"

namespace Plat {
class Camera;
}

namespace Caelix {

class NebraProminence_SKV3 : public SpaceProminence {
public:
    int layerLast = -1;
    Plat::Ref<Plat::Camera> layerCamera;
    Plat::Vector3 positionLast = Plat::Vector3::zero;

    void CameraPreCull(Plat::Camera& camera) override;
    void CameraPostRender(Plat::Camera& camera) override;
    void UpdateLayerCamera();

    // How often the after-render step ran (for tests).
    int afterRenderSteps() const { return afterRenderSteps_; }

protected:
    void LateUpdate() override;

private:
    void CameraStep(Plat::Camera& camera);
    int afterRenderSteps_ = 0;
};

}  // namespace Caelix
