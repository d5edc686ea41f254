#pragma once
// Caelix::PreloaderAddons::UIPreloaderPlanet: the start-up scene's turning
// planet, six cube-sphere faces textured from the smallest texture package
// of one body (`id`). Without side renderers given, it makes its six faces
// at wake from the shared cube-sphere meshes (level `lod`). It loads that
// package itself (released when it goes; the start-up preload keeps the
// same package resident anyway) and attaches the materials (once) when the
// package is in; after each frame's updates it turns about its own up axis
// by 30 degrees a second. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/gfx/Material.h"
#include "startup/base/BodyBundleLoader.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Plat {
class FieldList;
class MeshRenderer;
}  // namespace Plat

namespace Caelix::PreloaderAddons {

class UIPreloaderPlanet : public Plat::Behaviour {
public:
    static constexpr float DegreesPerSecond = 30.0f;

    std::vector<Plat::Ref<Plat::MeshRenderer>> sides;
    std::string shader = "Lit/Diffuse";
    std::string id = "earth";
    // Level of detail of the faces it makes itself.
    int lod = 3;
    std::array<Plat::MaterialRef, 6> materials;
    bool materialsAttached = false;

    // Once: six materials of `shader` with the body's six-face sets.
    void AttachMaterials();
    // That set's six textures of a package entry, or null.
    static const std::array<Caelix::ContentTexturePtr, 6>* GetTex6(const BodyBundleLoader::BodyBundleSource* bundle,
                                                                   BodyBundleLoader::Tex6::Type type);
    // That single texture of a package entry, or null.
    static Caelix::ContentTexturePtr GetTex1(const BodyBundleLoader::BodyBundleSource* bundle, std::string_view name);

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void MakeSides();
    std::unique_ptr<BodyBundleLoader::BodyBundleQueueManual> queue_;
};

}  // namespace Caelix::PreloaderAddons
