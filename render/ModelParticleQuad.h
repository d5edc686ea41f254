#pragma once
// Caelix::ModelParticleQuad: the distant-body quad drawn: a MeshRenderer on
// the quad's own object shows the shared unit quad with an "Additive"
// material of its own (the soft dot texture as _MainTex, the tint as
// _TintColor). The body turns the object towards its group camera and the
// sizing of ModelParticle scales it, so the quad faces the viewer at the
// size chosen. The tint is the body's colour (`color`, or the palette's when
// left transparent black) times the brightness of the step chosen by the
// magnitude (step 0 is full colour, 15 is dark); it is set on the material
// only when it changes. Device resources are taken when the quad is first
// enabled and given back when it is destroyed.

#include "engine/ModelParticle.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/math/Color.h"

namespace Plat {
class FieldList;
class GfxDevice;
class MeshRenderer;
}  // namespace Plat

namespace Caelix {

class ModelParticleQuad : public ModelParticle {
public:
    Plat::Color color{0.0f, 0.0f, 0.0f, 0.0f};

    // The tint last applied (for tests).
    const Plat::Color& tint() const { return tint_; }
    Plat::MeshRenderer* renderer() const { return renderer_.get(); }
    Plat::MaterialHandle material() const { return material_; }

    static void Describe(Plat::FieldList& fields);

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void OnQuadFinalized() override;

private:
    void Build();
    void Release();
    Plat::Color BaseColor();

    Plat::Ref<Plat::MeshRenderer> renderer_;
    Plat::GfxDevice* device_ = nullptr;
    Plat::MeshHandle mesh_;
    Plat::TextureHandle dot_;
    Plat::MaterialHandle material_;
    Plat::Color tint_;
};

}  // namespace Caelix
