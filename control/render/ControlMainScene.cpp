#include "control/render/ControlMainScene.h"

#include "control/render/SolarSystemSketch.h"
#include "control/render/sky/ControlSky.h"
#include "control/render/interior/InteriorScene.h"
#include "control/render/overlays/ControlOverlays.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/SolarBodyTopicList.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"

namespace CaelixControl {

Plat::SceneObject* BuildControlMainScene(Plat::Scene& scene)
{
    Plat::SceneObject* hub = BuildControlScene(scene);
    Plat::SceneObject* cameraObject = scene.CreateObject("SolarSystemCamera");
    cameraObject->transform().position({0.0f, 34.0f, -24.0f});
    cameraObject->transform().LookAt(Plat::Vector3::zero);
    Plat::Camera* camera = cameraObject->AddComponent<Plat::Camera>();
    camera->clearFlags = Plat::CameraClearFlags::SolidColor;
    camera->backgroundColor = Plat::Color{0.01f, 0.01f, 0.03f, 1.0f};
    camera->fieldOfView(50.0f);
    camera->nearClipPlane(0.1f);
    camera->farClipPlane(200.0f);
    AddControlSky(scene, *camera);
    scene.CreateObject("SolarSystemSketch")->AddComponent<SolarSystemSketch>();
    AddControlSceneModel(*hub, camera);
    AddPlanetStructure(scene);
    AddControlOverlays(scene, camera);
    return hub;
}

}  // namespace CaelixControl
