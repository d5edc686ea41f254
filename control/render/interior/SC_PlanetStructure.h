#pragma once
// The Control front end's cut-away interiors.
//
// SC_PlanetStructure: the interior structure scene, the hub's
// `planetStructure`. It owns one cut-away model per body with an interior
// (`structureBodies`), keeps the shown body in the observable `body`, shows
// that body's model and hangs the reflection probe under it. Assigning
// `body` shows the new body's model and hides the one shown before (a body
// without a model shows none, its probe parked); ClearBody hides every
// model.
//
// SC_PlanetStructure_Body: one cut-away model. The body's surface is two
// half spheres; each layer inside is a nested shell, the core one full
// sphere, every other layer two half shells. Opening turns each layer's
// second half about the up axis to its own angle (a staircase: 90, 60, 30
// degrees for three turning layers) and slides the second surface half
// away; with tweens the outermost layer starts after 0.2 s and each further
// one 0.5 s later, each taking 1 s with a quadratic ease in and out. The
// level of detail follows the model's size on screen.
//
// SC_PlanetStructure_Layer / SC_PlanetStructure_LayerSphere: a layer and
// one of its shells; a shell's faces show the shared cube-sphere store's
// meshes by reference (CubeSphereSource), never copied.
//
// Weights are any unit (only their ratios count); angles are degrees.
// Main thread only.

#include "control/scene/ObjectViewUpdater.h"
#include "control/widgets/observable/ObjectValue.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

#include <string>
#include <string_view>
#include <vector>

namespace Plat {
class SceneObject;
class Transform;
}  // namespace Plat

struct CubeMeshSides;

namespace CaelixControl {

class SolarBody;

class SC_PlanetStructure_LayerSphere : public Plat::Behaviour {
public:
    enum class MeshType : int { FullSphere = 0, HalfSphereA = 1, HalfSphereB = 2 };

    std::vector<Plat::Ref<Plat::SceneObject>> Sides;
    // The store's face sets, one per level of detail (not owned).
    const std::vector<CubeMeshSides>* CubeSideMeshLODs = nullptr;
    MeshType meshType = MeshType::FullSphere;
    int LOD = -1;

    virtual void CreateSphere();
    virtual void ClearSphere();
    virtual void SetLOD(int value);
    virtual void UpdateLOD();

    void CreateMesh();
    // Face materials, one per face (empty where a face is missing).
    std::vector<Plat::MaterialHandle> SaveMaterials() const;
    // Each face below the list's length whose entry exists wears it; an
    // empty list gives every face one material of the interior scene's
    // default shader (made here, released with the faces). Either way the
    // keyword "_NORMALMAP" is turned on.
    void LoadMaterials(const std::vector<Plat::MaterialHandle>& materials);

    // "Side0_Top" ... for a full shell, "SideA0_Top" / "SideB2_Left" ...
    // for the halves.
    static std::string FaceName(MeshType type, int index);

protected:
    void OnDestroy() override;

private:
    void ReleaseOwnMaterial();
    Plat::MaterialHandle ownMaterial_;
};

class SC_PlanetStructure_Layer : public Plat::Behaviour {
public:
    enum class MeshType : int { SingleSphere = 0, MultiSphere = 1 };

    float Weight = 0.0f;
    // The layer's kind in the interior data ("Crust", "OuterCore", ...).
    std::string Kind;
    Plat::Ref<SC_PlanetStructure_LayerSphere> HalfSphereA;
    Plat::Ref<SC_PlanetStructure_LayerSphere> HalfSphereB;
    MeshType meshType = MeshType::SingleSphere;
    std::vector<Plat::MaterialHandle> SavedMaterials;
    int LOD = -2;

    void CreateSpheres();
    void ClearSpheres();
    void SaveMaterials();
    void LoadMaterials();
    void SetLOD(int value);
};

class SC_PlanetStructure_Body : public ObjectViewUpdater {
public:
    static constexpr float kOpenDuration = 1.0f;
    static constexpr float kOpenStartDelay = 0.2f;
    static constexpr float kOpenLayerDelay = 0.5f;
    static constexpr float kLayerGap = 0.01f;

    Plat::Ref<SolarBody> BodySource;
    // The source body's scene-object name (the body itself may join later).
    std::string BodySourceName;
    std::vector<Plat::Ref<SC_PlanetStructure_Layer>> Layers;
    Plat::Ref<SC_PlanetStructure_LayerSphere> BodySphereA;
    Plat::Ref<SC_PlanetStructure_LayerSphere> BodySphereB;
    std::vector<float> layerRotations;
    Plat::MaterialHandle SavedBodyCutMaterial;
    // The outer faces of the surface halves (the body's look); none: the
    // outermost layer's own material.
    Plat::MaterialHandle BodySurfaceMaterial;
    int LOD = -2;
    std::vector<float> layersOpenPercent;
    float bodySphereBOpenPercent = 0.0f;
    std::vector<Plat::TweenHandle> openTweens;

    void CreateLayerModels();
    void ClearLayerModels();
    void CreateBodyModels();
    void SaveMaterials();
    void SetLOD(int value);
    void UpdateLOD();
    void OpenBodyTween(bool open, bool tween);
    void SetLayerOpenPercent(float percent, int layerKey);
    void SetBodySphereBOpenPercent(float percent);

    // The source body's scene-object name.
    std::string SourceName() const;
    // The rotation the model takes its opening direction from (the source
    // body's model rotation when there is one).
    Plat::Vector3 SourceEulerAngles() const;

protected:
    void UpdateOnChange() override;
    void OnDestroy() override;

private:
    Plat::SceneObject* MakeSurfaceHalf(const char* suffix, SC_PlanetStructure_LayerSphere::MeshType type,
                                       Plat::MaterialHandle cut);
};

class SC_PlanetStructure : public Plat::Behaviour {
public:
    SC_PlanetStructure();
    ~SC_PlanetStructure() override;

    SolarBodyValue body;
    Plat::Ref<SC_PlanetStructure_Body> structureBody;
    std::vector<Plat::Ref<SC_PlanetStructure_Body>> structureBodies;
    Plat::Ref<Plat::Transform> reflection;
    std::string defaultShader;

    void ClearBody();
    void OnBodyChange();
    bool HasBody(const SolarBody* value) const;
    bool HasBody(std::string_view name) const;
    SC_PlanetStructure_Body* GetStructureBody(const SolarBody* value) const;
    // The model by the source body's name (case-insensitive), or null.
    SC_PlanetStructure_Body* GetStructureBody(std::string_view name) const;
    void CreateAllBodyLayerModels();
    // Shows a body's interior by the body's scene name, as the views that
    // know their bodies by orbit or name ask for it: the body's SolarBody
    // becomes `body` when the solar system has one under that name, else
    // the model is shown directly (hiding the one shown before). Returns
    // the model's transform, null for a body without one.
    Plat::Transform* SetBodyByName(std::string_view name);

    // The live scene (the last woken), null once it is gone.
    static SC_PlanetStructure* A;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool subscribed_ = false;
};

}  // namespace CaelixControl
