#pragma once
// The Control scene with its bodies drawn, for the solar-system tests: the
// hub, the 46 bodies, their models and the belts, with the body texture
// packages the build converted.

#include <string>

#include "control/render/solar/SolarSystemModels.h"
#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SolarBody.h"
#include "engine/location/LocationComponents.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateRegistry.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/storage/PackedData.h"
#include "startup/base/StartupBaseComponents.h"

namespace CaelixControl::SolarTests {

inline void UseBuildContent()
{
    Plat::PackedData::SetRoots({std::string(CAELIX_SOURCE_DIR) + "/content",
                                std::string(CAELIX_BUILD_DIR) + "/generated/content"});
}

// Builds the scene and a camera under the hub; returns the camera.
inline Plat::Camera* BuildSolarScene(Plat::Scene& scene)
{
    Caelix::RegisterLocationTemplates(Plat::TemplateRegistry::Global());
    RegisterControlTemplates(Plat::TemplateRegistry::Global());
    Caelix::RegisterStartupBaseTemplates(Plat::TemplateRegistry::Global());
    Plat::SceneObject* hub = BuildControlScene(scene);
    Plat::SceneObject* cameraObject = scene.CreateObject("TestCamera", hub);
    Plat::Camera* camera = cameraObject->AddComponent<Plat::Camera>();
    camera->clearFlags = Plat::CameraClearFlags::SolidColor;
    camera->backgroundColor = Plat::Color{0.0f, 0.0f, 0.0f, 1.0f};
    camera->fieldOfView(40.0f);
    camera->nearClipPlane(0.001f);
    camera->farClipPlane(500.0f);
    Control::A->camera->Camera_SolarSystem = camera;
    Control::A->camera->CamerasBase.push_back(camera);
    AddSolarBodyModels(scene);
    return camera;
}

}  // namespace CaelixControl::SolarTests
