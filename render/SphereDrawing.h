#pragma once
// Caelix::SphereDrawing: the drawn part of a sphere model: a material of the
// model's own, given to the renderers that show the model's surface. Cube-
// sphere models give it to their six face renderers (Assign); a model
// without faces (the comet nucleus) gets one child object "Sphere" at
// identity placement on the model's layer, showing the store's merged
// whole-sphere mesh of level 3 (CreateChild). The model's transform (placed
// by its body: position, rotation, radius as scale) makes it the body.
//
// Lit spheres use "Lit/Diffuse" (the body colour as _Color, a little
// _Ambient so the night side is not pure black) and are lit by the lights
// the view places for its groups; emissive ones (stars) use "Unlit/Color".
// CreateMaterial takes the material on the current device (none without a
// device); Clear gives it back and takes it off the renderers it was given
// to. Main thread only.

#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/math/Color.h"

#include <vector>

namespace Plat {
class GfxDevice;
class MeshRenderer;
class SceneObject;
}  // namespace Plat

namespace Caelix {

class SphereDrawing {
public:
    SphereDrawing() = default;
    ~SphereDrawing();
    SphereDrawing(const SphereDrawing&) = delete;
    SphereDrawing& operator=(const SphereDrawing&) = delete;

    // Makes the material when there is none; false without a device.
    bool CreateMaterial(const Plat::Color& color, bool emissive, float ambient);
    // Shows the material on the renderer (kept to be cleared later).
    void Assign(Plat::MeshRenderer* renderer);
    // The "Sphere" child showing the merged sphere, made once; its renderer
    // gets the material.
    void CreateChild(Plat::SceneObject& owner);
    void Clear();
    // Sets the colour when it differs from the one applied (no-op before
    // CreateMaterial).
    void SetColor(const Plat::Color& color);

    bool created() const { return static_cast<bool>(material_); }
    bool emissive() const { return emissive_; }
    const Plat::Color& color() const { return color_; }
    Plat::MaterialHandle material() const { return material_; }
    // The child's renderer (CreateChild), or null.
    Plat::MeshRenderer* childRenderer() const { return child_.get(); }

private:
    std::vector<Plat::Ref<Plat::MeshRenderer>> renderers_;
    Plat::Ref<Plat::MeshRenderer> child_;
    Plat::GfxDevice* device_ = nullptr;
    Plat::MaterialHandle material_;
    Plat::Color color_;
    bool emissive_ = false;
};

}  // namespace Caelix
