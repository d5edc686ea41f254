#pragma once
// Caelix::ModelParticleQuad: the distant-body quad drawn: a MeshRenderer on
// the quad's own object shows one of the shared quad meshes (QuadAtlas.h)
// with an "Additive" material of its own, tinted (_TintColor) by the body's
// colour (`color`, or the palette's when left transparent black). A `Single`
// quad shows the plain quad with the soft dot texture; a `Grid4x4` quad the
// cell mesh of its brightness step in the 4 x 4 brightness atlas (step 0
// the brightest, 15 dark). The body turns the object towards its group
// camera and the sizing of ModelParticle scales it, so the quad faces the
// viewer at the size chosen. Mesh and tint change only when the step or the
// colour does. Device resources are taken when the quad is first enabled
// and given back when it is destroyed.

#include "engine/ModelParticle.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/math/Color.h"

#include <cstdint>
#include <memory>

namespace Plat {
class FieldList;
class GfxDevice;
class MeshRenderer;
}  // namespace Plat

namespace Caelix {

class QuadAtlas;

class ModelParticleQuad : public ModelParticle {
public:
    Plat::Color color{0.0f, 0.0f, 0.0f, 0.0f};

    // The tint last applied (for tests).
    const Plat::Color& tint() const { return tint_; }
    Plat::MeshRenderer* renderer() const { return renderer_.get(); }
    Plat::MaterialHandle material() const { return material_; }
    // The atlas cell shown (-1: the plain quad).
    int shownCell() const { return shownCell_; }

    static void Describe(Plat::FieldList& fields);

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void OnQuadFinalized() override;

private:
    void Build();
    void ShowMesh();
    void Release();
    Plat::Color BaseColor();

    Plat::Ref<Plat::MeshRenderer> renderer_;
    // Serial of the device the material and dot were made on (0: none).
    std::uint64_t device_ = 0;
    bool OnOwnDevice() const;
    std::shared_ptr<QuadAtlas> atlas_;
    Plat::TextureHandle dot_;
    int shownCell_ = -1;
    Plat::MaterialHandle material_;
    Plat::Color tint_;
};

}  // namespace Caelix
