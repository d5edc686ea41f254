#pragma once
// Caelix::Stars::SkyboxModel: the sky sphere's model, made by the sky box's
// content package (its node tree) below the sky box element: the six faces
// of a cube with corners at distance 1 from its centre (so the sky box
// element's scale is its radius), each face one quad with its texture
// (`faces`: the package's texture names in face order, sky/base/
// SkyboxFaces.h), seen from inside, unlit and opaque. The textures are read
// from the package through the content loader when the model is first
// enabled; a missing face is logged once and left out. Device resources
// go back when the model is destroyed. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"

#include <array>
#include <string>
#include <vector>

namespace Plat {
class FieldList;
class MeshRenderer;
}  // namespace Plat

namespace Caelix::Stars {

class SkyboxModel : public Plat::Behaviour {
public:
    std::vector<std::string> faces;

    // The faces made so far (for tests).
    int facesMade() const { return facesMade_; }

    static void Describe(Plat::FieldList& fields);

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Build();

    bool built_ = false;
    int facesMade_ = 0;
    std::array<Plat::MeshHandle, 6> meshes_{};
    std::array<Plat::MaterialHandle, 6> materials_{};
    std::array<Plat::TextureHandle, 6> textures_{};
};

}  // namespace Caelix::Stars
