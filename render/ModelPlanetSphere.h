#pragma once
// Caelix::ModelPlanetSphere: the planet model drawn (the textured sphere of
// planets, dwarf planets and moons, and the base of the Earth, Saturn,
// Uranus, Venus and star models). On top of the cube sphere it owns six
// materials, one per face, of the model's `shader` (the Protoforms holder's
// planet shader when unset). While enabled it claims the body's texture
// package through the body texture queue and writes the face colour maps
// ("_MainTex") and normal maps ("_BumpMap", "_BumpScale", keyword
// "_NORMALMAP") into the materials whenever the loaded package changes; a
// body without colour maps shows its palette colour. Disabled, it gives the
// textures back and releases its materials (made again at the next enable).
//
// It drives the space effects found on its object (SpaceEffects.h): the
// atmosphere only at levels of detail 4 and 5, the clouds at every level
// above 0, and hands them, the ring and the shadows the view group's lights.
// The texture id is `id`, or the body's id when unset; "puck" and "proteus"
// show the maps of "phobos". Main thread only.

#include "engine/ModelPlanet.h"
#include "platform/core/Ref.h"
#include "platform/gfx/Material.h"
#include "platform/math/Color.h"
#include "startup/base/BodyBundleLoader.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Plat {
class FieldList;
class Light;
}  // namespace Plat

namespace Caelix {

class Body;
class ShellFeed;
class SpaceAtmosphere;
class SpaceCloudsphere;
class SpaceRing;
class SpaceRingShadow;
class SpaceSphereShadow;
class SpaceShadowLayer;
class ModelPlanetSphere : public ModelPlanet {
public:
    using Tex6Type = BodyBundleLoader::Tex6::Type;

    std::string id;
    float normalStrength = 1.0f;
    std::string shader;
    bool enableAtmosphere = true;
    bool enableCloudsphere = true;
    // Colour shown without a colour map (transparent black: the palette's).
    Plat::Color color{0.0f, 0.0f, 0.0f, 0.0f};
    // Light on the night side, 0..1.
    float ambient = 0.03f;

    std::array<Plat::MaterialRef, 6> materials;
    bool materialsCreated = false;
    bool componentsChecked = false;

    ~ModelPlanetSphere() override;

    virtual std::string loadID();
    virtual void CheckComponents();
    // A stand-alone copy of the model's object for the body snapshots, with
    // the scene values but no run-time state, materials and texture claim of
    // its own (ModelPlanetClone.cpp). Null when the object cannot be copied.
    virtual ModelPlanetSphere* ClonePlanet();
    virtual void CreateMaterials();
    virtual void LoadTextures();
    virtual void LoadTexturesFinished();
    virtual void UnloadTextures();
    virtual void UpdateEffects(bool forceUpdate);
    virtual bool atmosphereShouldBeEnabled();
    virtual bool cloudsphereShouldBeEnabled();
    virtual void UpdateAtmosphere();
    virtual void UpdateCloudsphere();
    virtual void UpdateLights(const std::vector<Plat::Light*>& lights);

    void Create() override;
    void Clear() override;
    void CreateMesh() override;
    void UpdateLODMesh() override;
    void FinalizeOnViewGroupsReady(ViewGroup& viewGroup) override;

    SpaceAtmosphere* GetSpaceAtmosphere();
    SpaceCloudsphere* GetCloudsphere();
    SpaceRing* GetSpaceRing();
    SpaceRingShadow* GetRingShadowOnSphere();
    SpaceSphereShadow* GetSphereShadowOnRing();
    SpaceShadowLayer* GetShadowLayer();
    BodyBundleLoader::BodyBundleQueueAuto* GetLoadQueue() { return loadQueue_.get(); }

    // The shader of the materials: `shader`, else the default one.
    std::string ResolvedShader() const;
    // The colour drawn without a colour map.
    Plat::Color ResolvedColor();
    Body* body();
    // The six-face set of the loaded package, or null.
    const std::array<Caelix::ContentTexturePtr, 6>* Tex6(Tex6Type type);
    // A single texture of the loaded package, or none.
    Plat::TextureHandle Tex1(std::string_view name);

    static void Describe(Plat::FieldList& fields);

protected:
    void OnDestroy() override;
    // Gives face i's renderer material i of `set` (existing faces only).
    void AssignMaterials(const std::array<Plat::MaterialRef, 6>& set);
    // Writes the colour and normal sets into `set` (planet-model settings).
    void ApplySurface(const std::array<Plat::MaterialRef, 6>& set, Tex6Type colour, Tex6Type normal);
    // Clears the textures and the normal-map keyword of `set`.
    static void ClearSurface(const std::array<Plat::MaterialRef, 6>& set);
    static void ReleaseSet(std::array<Plat::MaterialRef, 6>& set);
    // Gives a shell effect the merged mesh of the current level (named
    // `shellName`) and the face renderers; true when the renderers were
    // given anew.
    bool FeedShell(ShellFeed& effect, const char* shellName);
    // Gives the face materials the ring's plane, radii and texture for the
    // ring's shadow on the sphere (off without the ring-shadow component or
    // its light).
    void UpdateRingShadowOnSphere(SpaceRing& ring);
    // Whether the materials were made without a device that exists now.
    bool MaterialsNeedDevice() const;

    Plat::Ref<SpaceAtmosphere> atmosphere_;
    Plat::Ref<SpaceCloudsphere> cloudsphere_;
    Plat::Ref<SpaceRing> ring_;
    Plat::Ref<SpaceRingShadow> ringShadowOnSphere_;
    Plat::Ref<SpaceSphereShadow> sphereShadowOnRing_;
    Plat::Ref<SpaceShadowLayer> shadowLayer_;

private:
    std::unique_ptr<BodyBundleLoader::BodyBundleQueueAuto> loadQueue_;
    Plat::Ref<Body> body_;
};

}  // namespace Caelix
