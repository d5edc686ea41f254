#pragma once
// The interior cut-away: a body's interior layers shown in place of its
// sphere, as concentric shells (radius = the cumulative layer weight, a
// fraction of the body's radius) of which the middle ones open a wedge one
// after another on tweens.
//
// PlanetStructureAddon: the view add-on the explore screens hand a target
// (SetTarget each frame while the interior is shown, ClearTarget when not).
// At the end of each view update it hides the body's sphere faces and lets
// the model follow the planet model's place, size, layer and level of
// detail. PlanetStructureModel: the shell stack with a pool of shells.
// PlanetStructureLayer: one shell and its opening (openPercent 0 closed, 1
// open). Main thread only.

#include "engine/ElementTarget.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/tween/Tween.h"
#include "render/PlanetStructure.h"
#include "view_addons/cutaway/PlanetStructureLayerModel.h"
#include "view_addons/base/ViewAddon.h"

#include <memory>
#include <vector>

namespace Plat {
class Light;
class ReflectionProbe;
class CubeRenderTexture;
using CubeRenderTextureRef = std::shared_ptr<CubeRenderTexture>;
}  // namespace Plat

namespace Caelix {
class Body;
class ModelPlanet;
class ViewGroup;
}  // namespace Caelix

namespace Caelix::ViewAddons::PlanetStructure {

using LayerData = ::Caelix::PlanetStructure::Layer;
using BodyLayersData = ::Caelix::PlanetStructure::BodyLayers;

class PlanetStructureModel;

class PlanetStructureLayer : public Plat::Behaviour {
public:
    enum class MeshType { None = 0, SingleFullSphere = 1, SingleHalfSphere = 2, TwoHalfSpheres = 3 };
    static constexpr float openQueueStart = 0.2f;
    static constexpr float openDelayQueue = 0.5f;
    static constexpr float openDuration = 1.0f;

    Plat::Ref<PlanetStructureModel> structureModel;
    std::unique_ptr<LayerData> layerData;
    MeshType meshType = MeshType::None;
    bool groundLayer = false;
    float openRotationFinal = 0.0f;
    int openRotationQueue = 0;
    int openTranslationQueue = 0;
    float openPercent = 1.0f;
    // The turn of the second half about the up axis (degrees), and the
    // shell's local offset along the cut face's normal.
    float halfBRotation = 0.0f;
    Plat::Ref<PlanetStructureLayerModel> sphere;
    Plat::Ref<PlanetStructureLayerModel> halfSphereA;
    Plat::Ref<PlanetStructureLayerModel> halfSphereB;
    Plat::TweenHandle openTween;

    void SetData(PlanetStructureModel& model, const LayerData& data, float radius, MeshType type, bool ground);
    void CreateLayerModels();
    void ClearLayerModels();
    void SetLayer(int layer);
    void SetLOD(int lod);
    // The ground shell's faces follow the planet's current face materials.
    void FollowPlanetMaterials(ModelPlanet& planet);
    // Gives the face models' layer materials the cut-away's reflections.
    void SetReflection(Plat::TextureHandle cube);
    void TweenRestart();
    void TweenStop(bool complete);
    void SetOpenPercent(float value);

protected:
    void OnDestroy() override;
};

class PlanetStructureModel : public Plat::Behaviour {
public:
    // The front light (on the cut faces' side, used when the view's main
    // light is missing, off or more than 70 degrees away from it) and the
    // back light (opposite the main light); directional lights on the
    // model's layer only. Made as children of the model when the scene
    // gives none.
    Plat::Ref<Plat::Light> lightFront;
    Plat::Ref<Plat::Light> lightBack;
    // The reflections of the layer materials: a cube map rendered from the
    // model's centre with the model's render layer alone (a child of the
    // model when the scene gives none). It renders when the shells were
    // built or reopened, when the model's layer changed, and once more when
    // every wedge has opened: the picture only changes then, so an open
    // cut-away costs no probe passes in its still frames.
    Plat::Ref<Plat::ReflectionProbe> reflection;
    // Side in pixels of the probe's cube faces.
    int reflectionSize = 32;
    Plat::Ref<Body> bodyFrom;
    std::vector<LayerData> layersData;
    std::vector<Plat::Ref<PlanetStructureLayer>> layers;
    std::vector<Plat::Ref<PlanetStructureLayer>> layersPool;
    // Shells made so far (pooled ones are reused).
    int layersCreated = 0;

    void SetFromBody(Body& body, const BodyLayersData& data);
    void TweenRestart();
    void TweenStop(bool complete);
    void ClearLayers();
    PlanetStructureLayer* AddLayer();
    // Follows the planet model: shown exactly while that model's object is
    // active and the body has a view group; hangs beside it (under the same
    // parent), copies its local placement and render layer; places and
    // switches the two lights; every shell takes the layer and the level.
    void UpdateFromPlanetModel(ModelPlanet& model, ViewGroup* viewGroup);
    // Renders the probe now and hands its cube to every shell; false when
    // it cannot render (no probe, no device, a frame rendering).
    bool RenderReflection();
    // The probe's cube map; none before its first render.
    Plat::TextureHandle reflectionTexture() const;
    // Probe renders so far.
    int reflectionRenders() const { return reflectionRenders_; }

protected:
    void Awake() override;

private:
    Plat::CubeRenderTextureRef reflectionCube_;
    bool reflectionDirty_ = true;
    bool reflectionOpenSeen_ = false;
    int reflectionLayer_ = -1;
    int reflectionRenders_ = 0;

    void UpdateLights(ViewGroup& viewGroup, int layer);
    void Build(const BodyLayersData& data, float axialTilt);
};

class PlanetStructureAddon : public ViewAddon {
public:
    Plat::Ref<PlanetStructureModel> modelStructure;
    std::unique_ptr<Element::Target> _target = std::make_unique<Element::Target>();
    Plat::Ref<Body> body;
    BodyLayersData* layers = nullptr;

    const Element::Target& target() const { return *_target; }
    void Init(View& view) override;
    void Register() override;
    void Unregister() override;
    void SetTarget(const Element::Target& target);
    void ClearTarget();
    Body* GetCurrentBody() const { return body.get(); }
    void OnUpdateViewFinish();

    static void Describe(Plat::FieldList& fields);
};

}  // namespace Caelix::ViewAddons::PlanetStructure
