#pragma once
// CaelixControl::CubeSphere and SphereBody: the sphere models of the Control
// scene's bodies. A CubeSphere is six face child objects ("Side0_Top" ..
// "Side5_Back", "Side6_Cut" for a half sphere's cap), each showing the
// shared face mesh of the current level of detail from the program's one
// cube-sphere store (CubeSphereSource). The level follows the sphere's size
// on screen, measured when its body redraws (below 8 px: 1, 16: 2, 32: 3,
// 256: 4, else 5, capped at the store's MaxLOD: the same thresholds as the
// main front end's models, from one function).
//
// SphereBody adds six face materials of the solar-system root's planet
// shader and the body's maps: while enabled it holds the body texture
// package named by its body's object name in lower case ("hyperion" when no
// package has that name), through one queue made on first load and reused.
//
// SphereBodyCustomHeight shows an irregular body: its faces are displaced
// by six height textures (grey = height, averaged to the unit radius and
// scaled by textureMeshHeightRatio), built once when the sphere is built
// and shared with its copies. The scene gives it the outline of the body's
// shape file ("Bodies/Shapes/<body>.shape", made by the build from the
// data's shape models) through ShapeHeightTextures.
//
// Swapping the level changes six mesh references and allocates nothing;
// measuring allocates nothing. Main thread only.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "control/scene/SolarBodyParts.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/Texture2D.h"
#include "render/base/CubeMeshSides.h"
#include "startup/base/BodyBundleLoader.h"

namespace Plat {
class Light;
class MeshRenderer;
class SceneObject;
}  // namespace Plat

namespace CaelixControl {

class SolarBody;

class CubeSphere : public SolarBodySphere {
public:
    static constexpr int kFaces = 6;
    static constexpr int kLevelAfterBuild = 3;

    ~CubeSphere() override = default;

    std::vector<Plat::Ref<Plat::SceneObject>> Sides;
    std::vector<CubeMeshSides> CubeSideMeshLODs;
    std::vector<Plat::MeshRef> CubeSingleMeshLODs;
    int LOD = -1;
    bool isHalf = false;
    bool isHalfInv = false;

    // (Re)builds the faces: clears them, takes the mesh sets, adds a sphere
    // collider of radius 1 when there is none, makes one face object per
    // mesh of the first level and sets level 3.
    virtual void CreateSphere();
    // Destroys every face object at once and asks for level 0.
    virtual void ClearSphere();
    // Clamps to 0..MaxLOD; a different level is stored and shown.
    virtual void SetLOD(int level);
    // Gives every face the mesh of its index at the current level.
    virtual void UpdateLOD();
    // Measures the sphere for the camera and picks the level.
    void UpdateScreenSize(const Plat::Camera& camera) override;
    // Picks the mesh sets from the store (whole or half).
    virtual void CreateMesh();
    // Marks the sphere as one half of a cut sphere and rebuilds it.
    virtual void SetTypeHalf(bool inv, CubeSphere* halfA);

    // The level for an on-screen size in pixels.
    static int GetLODFromScreenSizePX(float screenSizePX);
    // The store's MaxLOD (0 without a store).
    static int MaxLOD();

    Plat::MeshRenderer* SideRenderer(int face) const;
    // The merged mesh of the current level (null when none).
    const Plat::MeshRef* CurrentSingleMesh() const;

protected:
    void OnDestroy() override;
};

class SphereBody : public CubeSphere {
public:
    using Tex6Type = BodyBundleLoader::Tex6::Type;

    ~SphereBody() override;

    float NormalStrength = 1.0f;
    // Base name of the texture package; empty: the body's object name.
    std::string bundleName;
    Plat::Ref<SolarBody> originalBody;
    std::array<Plat::MaterialRef, kFaces> materials;
    std::unique_ptr<BodyBundleLoader::BodyBundleQueueAuto> loadQueue;

    void CreateSphere() override;
    virtual void CreateMaterials();
    // Starts (or repeats) the package load; LoadTexturesFinished runs when
    // the package is ready.
    void LoadTextures();
    virtual void LoadTexturesFinished();
    virtual void UnloadTextures();

    // The first SolarBody among the parents (inactive ones too), or null.
    SolarBody* GetBody();
    // A copy of the model on a new inactive object (no parent, same layer)
    // with fresh materials, its own package hold and the bare sphere of its
    // kind (rings kept; atmosphere, clouds, corona and prominence left out).
    SphereBody* Clone();
    // The shader of the face materials: the solar-system root's planet
    // shader.
    static std::string PlanetShader();
    // Lights whose culling mask holds the sphere's layer (fills `out`).
    void FindLights(std::vector<Plat::Light*>& out) const;

    // The loaded package's six-face set, or null; a single texture, or none.
    const std::array<Caelix::ContentTexturePtr, 6>* Tex6(Tex6Type type) const;
    Plat::TextureHandle Tex1(std::string_view name) const;

    // Gives face i's renderer material i of `set` (existing faces only).
    void AssignMaterials(const std::array<Plat::MaterialRef, kFaces>& set);
    // Writes diffuse "_MainTex" and normal "_BumpMap"/"_BumpScale"/
    // "_NORMALMAP" of the two sets into `set`.
    void ApplyDiffuseNormal(const std::array<Plat::MaterialRef, kFaces>& set, Tex6Type diffuse, Tex6Type normal);
    static void ClearDiffuseNormal(const std::array<Plat::MaterialRef, kFaces>& set);

protected:
    // The component of the copy's kind on `object` (Clone).
    virtual SphereBody* AddCopy(Plat::SceneObject& object) const;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

class SphereBodyCustomHeight : public SphereBody {
public:
    // The six face height textures (in face order); any other count, or a
    // missing one, leaves the unit-sphere faces.
    std::vector<Plat::Texture2DRef> textureMeshHeight;
    float textureMeshHeightRatio = 0.25f;

    // A whole sphere with six height textures takes the displaced face sets
    // (made on the first build, then reused while the textures and the ratio
    // stay); a half sphere, or a refused build (logged), the store's.
    void CreateMesh() override;

    // The six height textures of a body's shape file, sized to the store's
    // finest faces (one texel per vertex): the grey of a texel is the
    // body's radius along that vertex's direction over its largest radius.
    // Empty when the body has no shape file or without a store; a file that
    // is not a valid shape is logged as an error.
    static std::vector<Plat::Texture2DRef> ShapeHeightTextures(std::string_view body);
    // The path of a body's shape file ("Bodies/Shapes/<lower-case name>.shape").
    static std::string ShapePath(std::string_view body);

protected:
    SphereBody* AddCopy(Plat::SceneObject& object) const override;

private:
    struct Built {
        std::vector<const Plat::Texture2D*> from;
        float ratio = 0.0f;
        std::vector<CubeMeshSides> lods;
    };
    std::shared_ptr<const Built> built_;
};

}  // namespace CaelixControl
