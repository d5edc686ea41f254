#pragma once
// The Control scene's bodies that need more than textured faces, each a
// SphereBody driving the space effects found on its own object or its
// children (render/SpaceEffects.h, the main front end's components):
// - SphereEarth: the atmosphere shell (at levels above 2, fading in between
//   16 and 64 px), the cloud sphere (the package's "cld" map) and the night
//   lights, specular and normal maps of the "Space/Earth" shader.
// - SphereSaturn: the ring ("ring" map) with the planet's shadow on it and
//   the ring's shadow on the planet; SphereUranus: the ring.
// - SphereVenus: a second face material set, the surface under the clouds.
// - SphereSun: the "Space/Star" faces, the corona shell and the
//   prominence ("prominence" map), its plane turned to face each camera.
// - SphereStructure: a stand-alone half sphere (no body, no package) with a
//   cut face: day, night and specular maps given per cube face, the cut
//   face's own picture, the shaded-planet settings.
// Earth, Saturn and Uranus collect the lights of their render layer again
// whenever that layer changes. Main thread only.

#include <vector>

#include "control/render/solar/CubeSphere.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace Caelix {
class SpaceAtmosphere;
class SpaceCloudsphere;
class SpaceCorona;
class SpaceProminence;
class SpaceRing;
class SpaceRingShadow;
class SpaceShadowLayer;
class SpaceSphereShadow;
}  // namespace Caelix

namespace CaelixControl {

// The shaded-planet settings of the Earth's materials.
struct ShadedPlanetSettings {
    static void Apply(Plat::Material& material);
};

// Layer watch and light list shared by the ringed and the Earth spheres.
class SphereWithLights : public SphereBody {
public:
    int LastLayer = -1;
    virtual void UpdateLights() = 0;

protected:
    void LateUpdate() override;
    std::vector<Plat::Light*> lights_;
};

class SphereEarth : public SphereWithLights {
public:
    Plat::Ref<Caelix::SpaceAtmosphere> atmosphere;
    Plat::Ref<Caelix::SpaceCloudsphere> cloudsphere;
    bool enableAtmosphere = true;
    bool enableCloudsphere = true;
    std::string shaderEarth = "Space/Earth";

    void EnableEffects(bool flag);
    void EnableAtmosphere(bool flag);
    void UpdateLights() override;

    void CreateSphere() override;
    void CreateMaterials() override;
    void LoadTexturesFinished() override;
    void UnloadTextures() override;
    void UpdateScreenSize(const Plat::Camera& camera) override;
    void UpdateLOD() override;
    void SetTypeHalf(bool inv, CubeSphere* halfA) override;

    // The atmosphere's opacity for an on-screen size: 0 at 16 px, 1 at 64.
    static float AtmosphereOpacity(float screenSizePX);

protected:
    SphereBody* AddCopy(Plat::SceneObject& object) const override;
};

class SphereRinged : public SphereWithLights {
public:
    Plat::Ref<Caelix::SpaceRing> ring;
    void LoadTexturesFinished() override;
    void UnloadTextures() override;
    void UpdateLights() override;

protected:
    void FindRing();
    // Takes the ring away (its own object, or the component alone when it
    // sits on the sphere's object).
    void DestroyRing();
    // The ring of the copy, as this one's.
    void CopyRing(Plat::SceneObject& object) const;
};

class SphereSaturn : public SphereRinged {
public:
    Plat::Ref<Caelix::SpaceShadowLayer> shadowLayer;
    Plat::Ref<Caelix::SpaceSphereShadow> sphereShadow;
    Plat::Ref<Caelix::SpaceRingShadow> ringShadow;
    bool enableShadowFromRing = true;
    bool enableShadowOnRing = true;

    void CreateSphere() override;
    void UpdateLights() override;
    void SetTypeHalf(bool inv, CubeSphere* halfA) override;
    // The other half whose ring shadows this one (inverted half only).
    const SphereSaturn* ringHalf() const { return ringHalf_.get(); }

protected:
    SphereBody* AddCopy(Plat::SceneObject& object) const override;
    void LateUpdate() override;

private:
    void ApplyShadowEnables();
    // The ring's shadow on the faces (the materials' ring plane, radii and
    // texture), off without its light; on the inverted cut-away half, the
    // other half's ring and ring shadow.
    void UpdateRingShadowOnSphere();
    // Both shadows placed where the planet and the ring stand now.
    void PlaceShadows();
    // The ring whose shadow falls on the faces: its own, or the other
    // half's on the inverted cut-away half; null without.
    const Plat::Transform* ShadowRing() const;
    Plat::Ref<SphereSaturn> ringHalf_;
    Plat::Vector4 placedAt_{0.0f, 0.0f, 0.0f, -1.0f};
    Plat::Vector3 placedRingAt_, placedRingUp_;
};

class SphereUranus : public SphereRinged {
public:
    void CreateSphere() override;
    void SetTypeHalf(bool inv, CubeSphere* halfA) override;

protected:
    SphereBody* AddCopy(Plat::SceneObject& object) const override;
};

class SphereVenus : public SphereBody {
public:
    std::array<Plat::MaterialRef, kFaces> materialsSurface;
    bool isSurface = false;

    void CreateMaterials() override;
    void LoadTexturesFinished() override;
    void UnloadTextures() override;
    void SetTextureSurface(bool v, bool force);

protected:
    SphereBody* AddCopy(Plat::SceneObject& object) const override;
};

class SphereSun : public SphereBody {
public:
    Plat::Ref<Caelix::SpaceCorona> corona;
    Plat::Ref<Caelix::SpaceProminence> prominence;
    bool enableCorona = true;
    bool enableProminence = true;
    std::string shaderSun = "Space/Star";

    ~SphereSun() override;

    void EnableEffects(bool flag);
    void EnableProminence(bool flag);

    void CreateSphere() override;
    void CreateMaterials() override;
    void LoadTexturesFinished() override;
    void UnloadTextures() override;
    void UpdateLOD() override;
    void SetTypeHalf(bool inv, CubeSphere* halfA) override;

protected:
    SphereBody* AddCopy(Plat::SceneObject& object) const override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ReleaseGradient();
    // Before each camera culls: the prominence's plane turned to face it
    // (upright to the camera), so the loops stand on the limb from every
    // side; a plane left in the Sun's own frame showed, seen obliquely,
    // its inner edge as a line across the disc.
    void FaceProminence(Plat::SceneObject& cameraObject);
    Plat::Scene* hooked_ = nullptr;
    Plat::TextureHandle gradient_;
    std::uint64_t gradientDevice_ = 0;
};

// A half sphere shown on its own, its maps given by the scene: faces 0 to 3
// are the half's top, bottom and two whole cube faces with the day, night
// and specular maps of the cube faces they cover, face 4 the flat cut with
// texturePlanetCutTest. Nothing in the program makes one yet; a scene may.
class SphereStructure : public CubeSphere {
public:
    static constexpr int kStructureFaces = 5;
    using FaceTextures = std::array<Plat::TextureHandle, kFaces>;

    // Empty: the store's DefaultSphereShader.
    std::string shader;
    FaceTextures textureDay{}, textureNight{}, textureSpecular{}, textureBump{};
    Plat::TextureHandle texturePlanetCutTest;
    Plat::Ref<Caelix::SpaceAtmosphere> atmosphere;
    Plat::Ref<Caelix::SpaceCloudsphere> cloudsphere;
    bool effectsEnabled = true;
    // Which half: off the first (x + z <= 0), on the second.
    bool inv = false;
    int Layer = -1;
    std::array<Plat::MaterialRef, kStructureFaces> materials;

    // The half's face and merged sets of the store.
    void CreateMesh() override;
    // Five faces ("Side0_Top", "Side1_Bottom", "Side2_Left" or "_Right",
    // "Side3_Front" or "_Back", "Side4_Cut"), level 3, the materials; no
    // collider.
    void CreateSphere() override;
    // Faces 0 to 4 take the level's meshes 0 to 4; the atmosphere and the
    // clouds, where there are, follow effectsEnabled.
    void UpdateLOD() override;
    // New materials for the five faces from the maps.
    void UpdateTextures();
    void EnableEffects(bool flag);
    void UpdateLights() {}

    // The cube face whose maps face i (0..3) shows.
    static int CubeFaceOf(int face, bool inv);

protected:
    void LateUpdate() override;
};

}  // namespace CaelixControl
