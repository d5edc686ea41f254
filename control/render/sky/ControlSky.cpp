#include "control/render/sky/ControlSky.h"

#include "control/render/sky/ConstellationLines.h"
#include "control/render/sky/SCStars.h"
#include "control/render/sky/SkyTopics.h"
#include "control/render/sky/StarPositionLines.h"
#include "control/render/sky/StarsCatalogueList.h"
#include "control/render/sky/StarsList.h"
#include "control/render/sky/StarsParticles.h"
#include "control/render/sky/StarsSelection.h"
#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Layers.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "sky/StarsGroup.h"

#include <algorithm>

namespace CaelixControl {

namespace {

// The look of the sky that comes with the scene, in one place:
// - the star layer: the last free one below the UI's top layers;
constexpr int kStarsLayer = 21;
constexpr const char* kStarsLayerName = "ControlStars";
// - the star camera draws first and clears to the night colour of the view;
constexpr float kStarCameraDepth = -10.0f;
const Plat::Color kNight{0.01f, 0.01f, 0.03f, 1.0f};
// - it sees the figures on the unit sphere (near clip well inside it) and the
//   farthest catalogue stars (about 15,000 parsecs);
constexpr float kStarCameraNear = 0.01f;
constexpr float kStarCameraFar = 100000.0f;
// - the figures are 1.5 pixels wide.
constexpr float kFigureWidthPx = 1.5f;

}  // namespace

int ControlStarsLayer()
{
    if (Plat::Layers::LayerToName(kStarsLayer).empty()) Plat::Layers::SetName(kStarsLayer, kStarsLayerName);
    return kStarsLayer;
}

void StarsCameraFollow::Update()
{
    Plat::Camera* t = target.get();
    if (!t) return;
    Plat::Transform& own = transform();
    const Plat::Quaternion r = t->transform().rotation();
    if (!(own.rotation() == r)) own.rotation(r);
    if (Plat::Camera* cam = sceneObject().GetComponent<Plat::Camera>(); cam && cam->fieldOfView() != t->fieldOfView())
        cam->fieldOfView(t->fieldOfView());
}

SCStars* AddControlSky(Plat::Scene& scene, Plat::Camera& viewCamera, const std::string& cataloguePath)
{
    Control* hub = Control::A;
    if (!hub) {
        Plat::Log::Error("Control sky not built: no hub");
        return nullptr;
    }
    const int layer = ControlStarsLayer();
    Plat::SceneObject* root = scene.CreateObject("Stars", &hub->sceneObject());
    root->layer(layer);
    auto* list = root->AddComponent<StarsList>();
    LoadStarsList(cataloguePath.empty() ? Caelix::Stars::StarsGroup::CatalogueFile() : cataloguePath, *list);
    StarsList::UpdateConstellationNames(false);
    SCStars* holder = root->AddComponent<SCStars>();
    hub->stars = holder;

    // The star camera at the Sun, under the hub so the camera set lists it.
    Plat::SceneObject* camObject = scene.CreateObject("StarsCamera", &hub->sceneObject());
    camObject->transform().position(Plat::Vector3::zero);
    camObject->transform().rotation(viewCamera.transform().rotation());
    Plat::Camera* starCamera = camObject->AddComponent<Plat::Camera>();
    starCamera->clearFlags = Plat::CameraClearFlags::SolidColor;
    starCamera->backgroundColor = kNight;
    starCamera->cullingMask = Plat::Layers::Bit(layer);
    starCamera->depth(std::min(kStarCameraDepth, viewCamera.depth() - 1.0f));
    starCamera->fieldOfView(viewCamera.fieldOfView());
    starCamera->nearClipPlane(kStarCameraNear);
    starCamera->farClipPlane(kStarCameraFar);
    camObject->AddComponent<StarsCameraFollow>()->target = &viewCamera;
    viewCamera.clearFlags = Plat::CameraClearFlags::Depth;
    viewCamera.cullingMask &= ~Plat::Layers::Bit(layer);
    if (CameraControl* set = hub->camera.get()) {
        set->Camera_Stars = starCamera;
        set->CamerasBase.emplace_back(starCamera);
    }

    // The star field.
    Plat::SceneObject* field = scene.CreateObject("StarsParticles", root);
    field->layer(layer);
    holder->particles = field->AddComponent<StarsParticles>();
    holder->particles->camera(starCamera);

    // The constellation figures (their base material is the tinted line shader).
    Plat::SceneObject* lines = scene.CreateObject("ConstellationLines", root);
    lines->layer(layer);
    Plat::SceneObject* simple = scene.CreateObject("ConstellationLinesSimple", lines);
    simple->layer(layer);
    // Set up while inactive: the figures are built on enable, with their material.
    lines->SetActive(false);
    auto* figures = simple->AddComponent<ConstellationLinesSimple>();
    figures->lineWidth = kFigureWidthPx;
    if (Plat::GfxDevice* device = Plat::GfxDevice::Current()) {
        figures->material = device->CreateMaterial(Plat::BuiltinShaders::kUnlitTint);
        figures->ownsMaterial = true;
    }
    Plat::SceneObject* object3D = scene.CreateObject("ConstellationLines3D", lines);
    object3D->layer(layer);
    auto* figures3D = object3D->AddComponent<ConstellationLines3D>();
    if (Plat::GfxDevice* device = Plat::GfxDevice::Current()) {
        figures3D->material = device->CreateMaterial(Plat::BuiltinShaders::kLine);
        figures3D->ownsMaterial = true;
        figures3D->colorDef = figures->colorDef;
    }
    // Off until the star camera leaves the Sun.
    figures3D->enabled(false);
    auto* constLines = lines->AddComponent<ConstellationLines>();
    constLines->linesSimple = figures;
    constLines->lines3D = figures3D;
    holder->constLines = constLines;
    lines->SetActive(true);

    // The star and constellation picking; the figures follow the
    // constellation hovered and selected.
    StarsSelection* selection = root->AddComponent<StarsSelection>();
    holder->selection = selection;
    Plat::Ref<ConstellationLines> figuresRef = constLines;
    auto index = [](const ConstellationInfo* c) { return c ? c->id : -1; };
    selection->constSel.change += {selection, [selection, figuresRef, index]() {
                                       if (ConstellationLines* f = figuresRef.get()) f->SetConstSel(index(selection->constSel.v()));
                                   }};
    selection->constOver.change += {figures, [selection, figuresRef, index]() {
                                        if (ConstellationLines* f = figuresRef.get()) f->SetConstOver(index(selection->constOver.v()));
                                    }};

    // The star and constellation labels: their label list (the scene's
    // ScreenTopicList behind a SkyTopicList) is given to `list` when joined.
    StarsTopics* starTopics = root->AddComponent<StarsTopics>();
    starTopics->selection = selection;
    holder->starsTopics = starTopics;
    ConstellationTopics* constTopics = root->AddComponent<ConstellationTopics>();
    constTopics->selection = selection;
    holder->constTopics = constTopics;

    // The near stars' position lines: built here with their star lists, off
    // until the near-stars view enables them.
    Plat::SceneObject* near = scene.CreateObject("StarPositionLines", root);
    near->layer(layer);
    near->SetActive(false);
    auto* positionLines = near->AddComponent<StarPositionLines>();
    positionLines->camera(starCamera);
    positionLines->starKeys = StarPositionLines::UpdateStarsList();
    positionLines->starKeysTopic = StarsList::StarKeysMain();
    for (int key : positionLines->starKeys)
        if (std::find(positionLines->starKeysTopic.begin(), positionLines->starKeysTopic.end(), key) ==
            positionLines->starKeysTopic.end())
            positionLines->starKeysTopic.push_back(key);
    if (Plat::GfxDevice* device = Plat::GfxDevice::Current()) {
        positionLines->material = device->CreateMaterial(Plat::BuiltinShaders::kLine);
        positionLines->ownsMaterial = true;
    }
    Plat::Ref<StarsTopics> topicsRef = starTopics;
    positionLines->setTopicColor = [topicsRef](int key, const Plat::Color& c) {
        if (StarsTopics* t = topicsRef.get()) t->SetTopicColor(key, c);
    };
    positionLines->resetTopics = [topicsRef]() {
        if (StarsTopics* t = topicsRef.get()) t->SetDegKeysBase();
    };
    positionLines->enabled(false);
    near->SetActive(true);
    return holder;
}

}  // namespace CaelixControl
