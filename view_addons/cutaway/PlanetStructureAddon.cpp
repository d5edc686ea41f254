/*
 * Shows a body's interior as nested shells and animates them open. SetTarget resolves a body and
 * its layer data, and the model builds or reuses shells and starts their tweens; after each view
 * update OnUpdateViewFinish makes the model follow the planet model and hides the planet's own
 * sphere and effects. ClearTarget undoes that hiding, so it has to run before the body reference
 * is replaced. The reflection cube is rendered only while a dirty flag is set, and a failed render
 * leaves the flag set for the next update.
 */
#include "view_addons/cutaway/PlanetStructureAddon.h"

#include "engine/Body.h"
#include "engine/ModelPlanet.h"
#include "engine/View.h"
#include "engine/ViewGroup.h"
#include "orbits/Calc.h"
#include "platform/gfx/Layers.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/ReflectionProbe.h"
#include "render/ModelPlanetSphere.h"
#include "render/ModelStar.h"
#include "platform/core/FieldList.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Caelix::ViewAddons::PlanetStructure {

namespace {
// The cut face's normal, (1, 0, 1) / sqrt 2.
const Plat::Vector3 kCutNormal{0.70710678f, 0.0f, 0.70710678f};

void SetLayerDeep(Plat::SceneObject& object, int layer)
{
    object.layer(layer);
    Plat::Transform& t = object.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) SetLayerDeep(t.GetChild(i)->sceneObject(), layer);
}
}  // namespace

// ---- PlanetStructureLayer -----------------------------------------------------

void PlanetStructureLayer::SetData(PlanetStructureModel& model, const LayerData& data, float radius, MeshType type,
                                   bool ground)
{
    structureModel = &model;
    // A copy of its own: the face materials are made from it later, and the model clears its list
    // on each rebuild.
    layerData = std::make_unique<LayerData>(data);
    meshType = type;
    groundLayer = ground;
    transform().localScale(Plat::Vector3(radius, radius, radius));
    transform().localPosition(Plat::Vector3::zero);
    openRotationFinal = 0.0f;
    openRotationQueue = 0;
    openTranslationQueue = 0;
    openPercent = 1.0f;
    // Comes last, since the face models read the layer data, structureModel and groundLayer set
    // above.
    CreateLayerModels();
}

void PlanetStructureLayer::CreateLayerModels()
{
    ClearLayerModels();
    using LM = PlanetStructureLayerModel::MeshType;
    auto make = [this](const char* name, LM type) {
        Plat::SceneObject* node = Plat::SceneObject::Create(name, &sceneObject());
        node->layer(sceneObject().layer());
        PlanetStructureLayerModel* m = node->AddComponent<PlanetStructureLayerModel>();
        m->CreateMesh(*this, type);
        return m;
    };
    switch (meshType) {
    case MeshType::SingleFullSphere: sphere = make("SphereModelFull", LM::SingleSphere); break;
    case MeshType::TwoHalfSpheres:
        halfSphereA = make("SphereModelHalfA", LM::HalfSphereA);
        halfSphereB = make("SphereModelHalfB", LM::HalfSphereB);
        break;
    case MeshType::SingleHalfSphere: halfSphereA = make("SphereModelHalfA", LM::HalfSphereA); break;
    case MeshType::None: break;
    }
}

void PlanetStructureLayer::ClearLayerModels()
{
    for (Plat::Ref<PlanetStructureLayerModel>* m : {&sphere, &halfSphereA, &halfSphereB}) {
        if (PlanetStructureLayerModel* model = m->get()) Plat::Object::DestroyImmediate(&model->sceneObject());
        *m = nullptr;
    }
}

void PlanetStructureLayer::SetLayer(int layer)
{
    sceneObject().layer(layer);
    for (PlanetStructureLayerModel* m : {sphere.get(), halfSphereA.get(), halfSphereB.get()})
        if (m) m->SetLayer(layer);
}

void PlanetStructureLayer::SetLOD(int lod)
{
    for (PlanetStructureLayerModel* m : {sphere.get(), halfSphereA.get(), halfSphereB.get()})
        if (m) m->SetLOD(lod);
}

void PlanetStructureLayer::FollowPlanetMaterials(ModelPlanet& planet)
{
    if (!groundLayer) return;
    for (PlanetStructureLayerModel* m : {sphere.get(), halfSphereA.get(), halfSphereB.get()})
        if (m) m->FollowPlanetMaterials(planet);
}

void PlanetStructureLayer::SetReflection(Plat::TextureHandle cube)
{
    for (PlanetStructureLayerModel* m : {sphere.get(), halfSphereA.get(), halfSphereB.get()})
        if (m) m->SetReflection(cube);
}

// Closes the shell and starts its opening anew. The delay grows with the queue number: number 2
// waits 2 x 0.5 + 0.2 = 1.2 seconds and stands open at 2.2. As an opening lasts 1 second,
// neighbours in the queue overlap by half a second.
void PlanetStructureLayer::TweenRestart()
{
    if (openTween.isActive()) openTween.Kill(false);
    SetOpenPercent(0.0f);
    openTween = Plat::Tween::Value(*this, 0.0f, 1.0f, openDuration, [this](float v) { SetOpenPercent(v); });
    openTween.SetDelay(static_cast<float>(openRotationQueue) * openDelayQueue + openQueueStart)
        .SetEase(Plat::Ease::InOutQuad);
}

void PlanetStructureLayer::TweenStop(bool complete)
{
    if (openTween.isActive()) openTween.Kill(false);
    if (complete) SetOpenPercent(1.0f);
}

void PlanetStructureLayer::SetOpenPercent(float value)
{
    openPercent = value;
    if (meshType == MeshType::TwoHalfSpheres) {
        // Both halves draw the same half mesh, so half B closes the sphere at a half turn and
        // opens from there. The sign makes a negative final angle start from -180, the short way:
        // for 60 the turn runs 180, 120, 60 at 0, 0.5 and 1, and for -60 it runs -180, -120, -60.
        const float s = openRotationFinal < 0.0f ? -1.0f : 1.0f;
        halfBRotation = s * 180.0f + (openRotationFinal - s * 180.0f) * openPercent;
        if (PlanetStructureLayerModel* b = halfSphereB.get())
            b->transform().localRotation(Plat::Quaternion::AngleAxis(halfBRotation, Plat::Vector3::up));
    }
    // Not scaled by value, so the offset stands in full from the first step: queue number 4 gives
    // 0.04 along the cut normal, in the model's units. Build sets the queue numbers after SetData,
    // so they take effect with the next call, which comes from TweenRestart.
    transform().localPosition(kCutNormal * (static_cast<float>(openTranslationQueue) * 0.01f));
}

// The tween's callback captures this shell, so the tween has to end with it.
void PlanetStructureLayer::OnDestroy() { openTween.Kill(false); }

// ---- PlanetStructureModel -----------------------------------------------------

void PlanetStructureModel::SetFromBody(Body& body, const BodyLayersData& data)
{
    // The same body keeps its shells and only replays the opening.
    if (bodyFrom.get() != &body) {
        // Set before Build, because the ground shell's faces look up the planet model through
        // bodyFrom while they are created.
        bodyFrom = &body;
        const Calc* calc = body.calc();
        Build(data, calc ? calc->axialTilt : 0.0f);
    }
    TweenRestart();
    // The shells stand closed again: the probe shows them so, and once more
    // when they have opened.
    reflectionDirty_ = true;
    reflectionOpenSeen_ = false;
}

// Stacks the shells from the core outwards. The source list is walked backwards, dropping layers
// without a positive weight, and r adds up the weights: a core of 0.2 and a next layer of 0.3 get
// radii 0.2 and 0.5. The innermost shell is a full sphere, the outermost a single half and the
// ground shell, and those between are two halves. A single layer is both core and ground, and
// stays a full sphere.
void PlanetStructureModel::Build(const BodyLayersData& data, float axialTilt)
{
    layersData.clear();
    for (auto it = data.layers.rbegin(); it != data.layers.rend(); ++it)
        if (it->weight > 0.0f) layersData.push_back(*it);
    ClearLayers();
    const int n = static_cast<int>(layersData.size());
    float r = 0.0f;
    for (int k = 0; k < n; ++k) {
        PlanetStructureLayer* shell = AddLayer();
        shell->sceneObject().name =
            "Layer_" + std::string(::Caelix::PlanetStructure::LayerTypeName(layersData[k].type));
        r += layersData[k].weight;
        using MT = PlanetStructureLayer::MeshType;
        const MT type = k == 0 ? MT::SingleFullSphere : (k < n - 1 ? MT::TwoHalfSpheres : MT::SingleHalfSphere);
        shell->SetData(*this, layersData[k], r, type, k == n - 1);
    }
    if (n < 3) return;
    float from = n >= 4 ? 90.0f : 45.0f;
    float span = n >= 4 ? -90.0f : -45.0f;
    if (std::fabs(axialTilt) > 45.0f) {
        from = -from;
        span = -span;
    }
    // Spreads the final angles over the middle shells, the outermost of them opening first. With n
    // = 5, shells 1, 2 and 3 get queue numbers 2, 1, 0 and angles 90, 60, 30, or -90, -60, -30 for
    // a tilt beyond 45 degrees.
    for (int k = 1; k <= n - 2; ++k) {
        PlanetStructureLayer* shell = layers[static_cast<std::size_t>(k)].get();
        shell->openRotationQueue = n - 2 - k;
        shell->openRotationFinal = from + span * (static_cast<float>(k - 1) / static_cast<float>(n - 2));
    }
    for (int k = 0; k < n; ++k) layers[static_cast<std::size_t>(k)]->openTranslationQueue = n - 1 - k;
}

void PlanetStructureModel::TweenRestart()
{
    for (auto& l : layers)
        if (l) l->TweenRestart();
}

void PlanetStructureModel::TweenStop(bool complete)
{
    for (auto& l : layers)
        if (l) l->TweenStop(complete);
}

void PlanetStructureModel::ClearLayers()
{
    for (auto& l : layers) {
        if (!l) continue;
        // Stopped first, so that the tween does not go on driving a pooled shell.
        l->TweenStop(false);
        l->sceneObject().name = "PoolLayer";
        l->sceneObject().SetActive(false);
        layersPool.push_back(l);
    }
    layers.clear();
}

PlanetStructureLayer* PlanetStructureModel::AddLayer()
{
    PlanetStructureLayer* shell = nullptr;
    // Pool entries are references, so one whose shell has been destroyed reads as null and is
    // passed over.
    while (!shell && !layersPool.empty()) {
        shell = layersPool.back().get();
        layersPool.pop_back();
    }
    if (!shell) {
        Plat::SceneObject* node = Plat::SceneObject::Create("", &sceneObject());
        shell = node->AddComponent<PlanetStructureLayer>();
        ++layersCreated;
    }
    layers.emplace_back(shell);
    shell->sceneObject().SetActive(true);
    // The pool hands shells back last in, first out, so this keeps the children in the order of
    // layers.
    shell->transform().SetAsLastSibling();
    return shell;
}

void PlanetStructureModel::Awake()
{
    for (auto [light, name] : {std::pair{&lightFront, "LightFront"}, std::pair{&lightBack, "LightBack"}}) {
        if (*light) continue;
        Plat::SceneObject* o = Plat::SceneObject::Create(name, &sceneObject());
        Plat::Light* l = o->AddComponent<Plat::Light>();
        l->type = Plat::LightType::Directional;
        l->enabled(false);
        *light = l;
    }
    if (!reflection) {
        Plat::SceneObject* o = Plat::SceneObject::Create("Reflection", &sceneObject());
        Plat::ReflectionProbe* probe = o->AddComponent<Plat::ReflectionProbe>();
        probe->clearFlags = Plat::CameraClearFlags::SolidColor;
        probe->backgroundColor = Plat::Color(0.0f, 0.0f, 0.0f, 1.0f);
        reflection = probe;
    }
}

Plat::TextureHandle PlanetStructureModel::reflectionTexture() const
{
    return reflectionCube_ && reflectionCube_->IsCreated() ? reflectionCube_->handle() : Plat::TextureHandle{};
}

bool PlanetStructureModel::RenderReflection()
{
    Plat::ReflectionProbe* probe = reflection.get();
    if (!probe || !Plat::GfxDevice::Current() || Plat::Graphics::rendering()) return false;
    if (!reflectionCube_ || reflectionCube_->size != reflectionSize) {
        reflectionCube_ = Plat::CubeRenderTexture::Make(std::max(reflectionSize, 1));
        reflectionCube_->name = "PlanetStructureReflection";
    }
    // The probe sits at the model's centre; its clip range spans the body.
    probe->transform().localPosition(Plat::Vector3::zero);
    const Plat::Vector3 scale = transform().lossyScale();
    const float size = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    // Written so that NaN fails too, since both clip planes are multiples of this size: a size of
    // 2 gives 0.002 and 8.
    if (!(size > 0.0f) || !std::isfinite(size)) return false;
    probe->nearClipPlane = size * 1e-3f;
    probe->farClipPlane = size * 4.0f;
    const int id = probe->RenderProbe(reflectionCube_);
    // False keeps reflectionDirty_ set in UpdateFromPlanetModel, which then tries again.
    if (!probe->IsFinishedRendering(id)) return false;
    probe->customBakedTexture = reflectionCube_;
    const Plat::TextureHandle cube = reflectionCube_->handle();
    for (auto& l : layers)
        if (l) l->SetReflection(cube);
    ++reflectionRenders_;
    return true;
}

// Both lights start off and are switched on as needed, so nothing lingers from the last update.
// The front light is aimed first because its direction decides whether the main light reaches the
// cut: at 80 degrees apart the front light takes over, at 60 the main light serves. The back light
// then opposes whichever was chosen. Without a front light neither is used.
void PlanetStructureModel::UpdateLights(ViewGroup& viewGroup, int layer)
{
    Plat::Light* front = lightFront.get();
    Plat::Light* back = lightBack.get();
    if (front) front->enabled(false);
    if (back) back->enabled(false);
    if (!front) return;
    const Plat::Vector3 frontPosition = kCutNormal * 5.0f;
    front->transform().localPosition(frontPosition);
    front->transform().localRotation(Plat::Quaternion::LookRotation(-frontPosition, Plat::Vector3::up));

    Plat::Light* main = viewGroup.lights.empty() ? nullptr : viewGroup.lights.front();
    const auto useFront = [&] {
        front->enabled(true);
        front->sceneObject().layer(layer);
        front->cullingMask = Plat::Layers::Bit(layer);
        main = front;
    };
    if (!main || !main->isActiveAndEnabled() ||
        Plat::Vector3::Angle(main->transform().forward(), front->transform().forward()) > 70.0f)
        useFront();
    if (!back) return;
    back->transform().rotation(Plat::Quaternion::LookRotation(-main->transform().forward(), Plat::Vector3::up));
    // Needs the rotation set just before: placed five units back along its own direction, the
    // light faces the model's centre.
    back->transform().localPosition(back->transform().localRotation() * (-Plat::Vector3::forward * 5.0f));
    back->enabled(true);
    back->sceneObject().layer(layer);
    back->cullingMask = Plat::Layers::Bit(layer);
}

void PlanetStructureModel::UpdateFromPlanetModel(ModelPlanet& model, ViewGroup* viewGroup)
{
    Plat::Transform* parent = model.transform().parent();
    if (parent && transform().parent() != parent) sceneObject().SetParent(&parent->sceneObject(), false);
    sceneObject().SetActive(model.sceneObject().activeSelf() && viewGroup != nullptr);
    for (auto& l : layers)
        if (l) l->FollowPlanetMaterials(model);
    // A null view group has just made the object inactive, so this return also keeps the
    // dereference of viewGroup below from being reached with null.
    if (!sceneObject().activeInHierarchy()) return;
    const Plat::Transform& from = model.transform();
    transform().localPosition(from.localPosition());
    transform().localRotation(from.localRotation());
    transform().localScale(from.localScale());
    // Has to come before the probe renders, which sees this one layer alone.
    SetLayerDeep(sceneObject(), model.sceneObject().layer());
    UpdateLights(*viewGroup, model.sceneObject().layer());
    for (auto& l : layers)
        if (l) l->SetLayer(model.sceneObject().layer());
    for (auto& l : layers)
        if (l) l->SetLOD(model.lod());

    // The probe sees the model's layer alone; it renders again when what it
    // shows has changed (see `reflection`).
    const int layer = model.sceneObject().layer();
    if (reflection) reflection->cullingMask = Plat::Layers::Bit(layer);
    // A model without shells never counts as open. The core and ground shells run tweens too, so
    // the last tween to finish decides.
    bool open = !layers.empty();
    for (auto& l : layers)
        if (l && l->openPercent < 1.0f) open = false;
    if (open && !reflectionOpenSeen_) {
        reflectionOpenSeen_ = true;
        reflectionDirty_ = true;
    }
    // reflectionLayer_ starts at -1 and is noted only after a render succeeds, so a layer change
    // stays pending until then.
    if (layer != reflectionLayer_) reflectionDirty_ = true;
    if (reflectionDirty_ && RenderReflection()) {
        reflectionDirty_ = false;
        reflectionLayer_ = layer;
    }
}

// ---- PlanetStructureAddon -----------------------------------------------------

void PlanetStructureAddon::Init(View& v)
{
    // The base has its own guard, but that returns only from the base's Init; this one keeps a
    // second call from hiding a model already shown.
    if (initDone) return;
    ViewAddon::Init(v);
    if (!modelStructure) {
        // The model is made here when the scene gives none; it moves beside
        // the opened planet model when shown.
        Plat::SceneObject* o = Plat::SceneObject::Create("PlanetStructureModel", &sceneObject());
        modelStructure = o->AddComponent<PlanetStructureModel>();
    }
    if (modelStructure) modelStructure->sceneObject().SetActive(false);
}

namespace {
// Switches the planet's (and a star's) own effects on or off and lets them
// follow at once.
void SetEffects(Body& body, bool on)
{
    auto* sphere = dynamic_cast<ModelPlanetSphere*>(body.modelPlanet.get());
    if (!sphere) return;
    sphere->enableAtmosphere = on;
    sphere->enableCloudsphere = on;
    if (body.type == Body::BodyType::Star)
        if (auto* star = dynamic_cast<ModelStar*>(sphere)) {
            star->enableCorona = on;
            star->enableProminence = on;
        }
    sphere->UpdateEffects(false);
}
}  // namespace

void PlanetStructureAddon::Register()
{
    ViewAddon::Register();
    if (!view) return;
    // Removing the handler first keeps it from being subscribed twice.
    view->onUpdateView_Finish -= {this, &PlanetStructureAddon::OnUpdateViewFinish};
    view->onUpdateView_Finish += {this, &PlanetStructureAddon::OnUpdateViewFinish};
}

void PlanetStructureAddon::Unregister()
{
    ViewAddon::Unregister();
    if (view) view->onUpdateView_Finish -= {this, &PlanetStructureAddon::OnUpdateViewFinish};
    // The handler no longer runs from here on, so the planet's sphere and effects are given back
    // now.
    ClearTarget();
}

void PlanetStructureAddon::SetTarget(const Element::Target& t)
{
    // Called each frame, so an unchanged target has to return here; going on would restart the
    // opening every time.
    if (_target->EqualsCountingWithCreatedGroupChild(&t)) return;
    ClearTarget();
    _target->CopyFrom(t);
    if (t.IsEmpty()) return;
    Element* element = t.GetElementOrCreatedGroupKeyElement();
    Body* b = element ? element->body() : nullptr;
    // From here a target can be stored without a body. OnUpdateViewFinish then clears it, so the
    // next SetTarget looks it up again, for instance once the body's planet model exists.
    if (!b || !b->modelPlanet) return;
    BodyLayersData* data = ::Caelix::PlanetStructure::GetBodyLayers(b->id);
    if (!data) return;
    body = b;
    layers = data;
    if (modelStructure) modelStructure->SetFromBody(*b, *data);
}

void PlanetStructureAddon::ClearTarget()
{
    if (Body* b = body.get()) {
        if (ModelPlanet* m = b->modelPlanet.get()) m->EnableSphereMesh(true);
        SetEffects(*b, true);
    }
    // Emptying the target as well lets SetTarget take the same one again later and replay the
    // opening.
    _target->CopyFrom(nullptr);
    body = nullptr;
    layers = nullptr;
    if (modelStructure) modelStructure->sceneObject().SetActive(false);
}

void PlanetStructureAddon::OnUpdateViewFinish()
{
    Body* b = body.get();
    if (!b) {
        ClearTarget();
        return;
    }
    ModelPlanet* m = b->modelPlanet.get();
    // Without a planet model there is nothing to follow; the target stays, and the next update
    // checks again.
    if (!m) return;
    if (modelStructure) modelStructure->UpdateFromPlanetModel(*m, b->viewGroup.get());
    m->EnableSphereMesh(false);
    SetEffects(*b, false);
}

void PlanetStructureAddon::Describe(Plat::FieldList& fields)
{
    ViewAddon::Describe(fields);
    fields.Add("modelStructure", &PlanetStructureAddon::modelStructure);
}

}  // namespace Caelix::ViewAddons::PlanetStructure
