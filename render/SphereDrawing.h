#pragma once
// Caelix::SphereDrawing: the drawn part of a sphere model: one child object
// "Sphere" of the model's object, at identity placement and on the model's
// layer, whose MeshRenderer shows the shared unit sphere with a material of
// the model's own. The model's transform (placed by its body: position,
// rotation, radius as scale) makes it the body.
//
// Lit spheres use "Lit/Diffuse" (the body colour as _Color, a little
// _Ambient so the night side is not pure black) and are lit by the lights
// the view places for its groups; emissive ones (stars) use "Unlit/Color".
// Create builds the child once and takes the device resources; Clear gives
// them back (the child stays, drawing nothing). Without a device nothing is
// taken. Main thread only.

#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/math/Color.h"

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

    void Create(Plat::SceneObject& owner, const Plat::Color& color, bool emissive, float ambient);
    void Clear();
    // Sets the colour when it differs from the one applied (no-op before
    // Create).
    void SetColor(const Plat::Color& color);

    bool created() const { return static_cast<bool>(material_); }
    bool emissive() const { return emissive_; }
    const Plat::Color& color() const { return color_; }
    Plat::MeshRenderer* renderer() const { return renderer_.get(); }
    Plat::MaterialHandle material() const { return material_; }
    Plat::MeshHandle mesh() const { return mesh_; }

private:
    Plat::Ref<Plat::MeshRenderer> renderer_;
    Plat::GfxDevice* device_ = nullptr;
    Plat::MeshHandle mesh_;
    Plat::MaterialHandle material_;
    Plat::Color color_;
    bool emissive_ = false;
};

}  // namespace Caelix
