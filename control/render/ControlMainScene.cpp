#include "control/render/ControlMainScene.h"

#include "control/render/interior/InteriorScene.h"
#include "control/render/overlays/ControlOverlays.h"
#include "control/render/overlays/GroundGrid.h"
#include "control/render/sky/ControlSky.h"
#include "control/render/solar/SCSolarSystemSelection.h"
#include "control/render/solar/SolarSystemModels.h"
#include "control/render/solar/SolarSystemStatus.h"
#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SolarBody.h"
#include "control/scene/SolarBodyTopicList.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"

namespace CaelixControl {

Plat::SceneObject* BuildControlMainScene(Plat::Scene& scene)
{
    Plat::SceneObject* hub = BuildControlScene(scene);
    // Under the hub, so that the camera set finds it; the bodies' redraws
    // follow it.
    Plat::SceneObject* cameraObject = scene.CreateObject("SolarSystemCamera", hub);
    cameraObject->transform().position({0.0f, 4.5f, -6.5f});
    cameraObject->transform().LookAt(Plat::Vector3::zero);
    Plat::Camera* camera = cameraObject->AddComponent<Plat::Camera>();
    camera->clearFlags = Plat::CameraClearFlags::SolidColor;
    camera->backgroundColor = Plat::Color{0.01f, 0.01f, 0.03f, 1.0f};
    camera->fieldOfView(50.0f);
    camera->nearClipPlane(0.01f);
    camera->farClipPlane(200.0f);
    AddControlSky(scene, *camera);
    if (CameraControl* set = Control::A->camera.get()) {
        set->Camera_SolarSystem = camera;
        set->CamerasBase.push_back(camera);
    }
    if (AddSolarBodyModels(scene)) {
        SCSolarSystem& root = *Control::A->solarSystem.get();
        // The heliocentric picture: planets, dwarf planets and comets at
        // their schematic sizes, the moons hidden with them.
        ApplySchematicSizes(root, true);
        for (const Plat::Ref<SolarBody>& moon : root.Moons)
            if (SolarBody* m = moon.get()) m->SetActive(false);
        // A click selects a body; a drag along its orbit moves the date
        // (not the Sun's: it has no orbit to follow).
        if (SCSolarSystemSelection* selection = root.Selection.get()) {
            selection->selectable = true;
            selection->sceneDrag = true;
            selection->notDraggable.push_back(root.Sun);
        }
    }
    AddControlSceneModel(*hub, camera);
    AddPlanetStructure(scene);
    // The ground grid waits for a view's switch to show it.
    if (GroundGrid* grid = AddControlOverlays(scene, camera).groundGrid) grid->gameObject().SetActive(false);
    hub->AddComponent<SolarSystemStatus>();
    return hub;
}

}  // namespace CaelixControl
