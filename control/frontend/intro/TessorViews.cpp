/*
 * Turns one zoom value into the whole picture of the orbit view, and keeps the cube in its place
 * in the night sky. In the orbit view, enabling clears a flag, and the next complete UpdateView
 * sets up the Earth once. Each update then derives visibility, rotation and camera positions from
 * the zoom, in that order, since the positions need the rotation's forward direction. Both views
 * share the cube object, so each sets the cube's mesh and orbit line for itself.
 */
#include "control/frontend/intro/TessorViews.h"

#include "control/render/cubesat/TessorCalc.h"
#include "control/render/cubesat/TessorMarks.h"
#include "control/render/cubesat/TessorObject.h"
#include "control/scene/CameraControl.h"
#include "control/scene/CameraOrbitMotion.h"
#include "control/scene/Control.h"
#include "control/views/ViewConfig.h"
#include "control/views/ViewScene.h"
#include "orbits/control/CalcOrbital.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/math/Quaternion.h"

namespace CaelixControl {

namespace {

// Acts only on a change of state, so UpdateView can call it on each update; a null component is
// ignored.
void ShowObject(Plat::Component* c, bool on)
{
    if (c && c->sceneObject().activeSelf() != on) c->sceneObject().SetActive(on);
}

CameraControl* HubCameras() { return Control::A ? Control::A->camera.get() : nullptr; }

}  // namespace

// ---- the orbit view ----

void ViewTessor_Orbit::Awake()
{
    ViewPlanetSystem::Awake();
    if (CameraOrbitMotion* orbit = orbitMotion.get()) {
        orbit->Zoom = 0.0f;
        orbit->ZoomStep = ZoomStep;
        orbit->Stop(false);
    }
    // UpdateView reads this scale back as the cube's size when it asks for the rig; the scale is
    // uniform, so x alone is enough there.
    if (TessorObject* cube = Tessor.get()) cube->transform().localScale(Plat::Vector3::one * CubeScale);
    SetBodyByName("Earth");
}

void ViewTessor_Orbit::OnEnable()
{
    ViewPlanetSystem::OnEnable();
    ViewSceneParts& parts = ViewSceneParts::Get();
    ViewSceneParts::Call(parts.constellationLinesActive, true);
    if (CalcOrbital* moon = ViewBodies::Find("Moon")) ViewSceneParts::Call(parts.orbitLineOpacity, *moon, 0.0f);
    // Makes the next UpdateView set the Earth's layer and scale again, each time the view is
    // enabled.
    earthPlaced_ = false;
    if (TessorObject* cube = Tessor.get()) cube->UpdateDate();
}

void ViewTessor_Orbit::OnDisable()
{
    ShowObject(Marker.get(), false);
    ViewPlanetSystem::OnDisable();
}

void ViewTessor_Orbit::UpdateView()
{
    TessorObject* cube = Tessor.get();
    CameraOrbitMotion* orbit = orbitMotion.get();
    CalcOrbital* earth = body.v().get();
    CameraControl* cameras = HubCameras();
    // Leaves before anything is changed: earthPlaced_ stays false, so the Earth's set-up is tried
    // again on the next call.
    if (!cube || !orbit || !earth || !cameras) return;
    UpdateSizes();
    // The Earth on the planet-system layer at its planet-system size.
    if (!earthPlaced_) {
        ViewBodies::SetLayer(*earth, ControlLayers::PlanetSystem());
        earth->SetScale(bodyScale);
        earthPlaced_ = true;
        // Comes before the Earth's and the cube's positions are read below, so this update already
        // works with the refreshed ones.
        cube->UpdateDate();
    }
    const Plat::Vector3 earthPosition = earth->transform().position();
    if (Plat::Light* l = light.get()) {
        const CalcOrbital* sun = ViewBodies::Sun();
        const Plat::Vector3 sunPosition = sun ? sun->transform().position() : Plat::Vector3::zero;
        l->transform().position(sunPosition);
        // With equal positions there is no direction to look in, for example with no Sun and the
        // Earth at the origin; the light then keeps its rotation.
        if (sunPosition != earthPosition) l->transform().LookAt(earthPosition, Plat::Vector3::up);
    }

    const float z = orbit->Zoom;
    const Tessor::OrbitViewRig rig = Tessor::OrbitRigAt(z, cube->transform().localScale().x);
    cube->SetActiveMesh(rig.showMesh);
    if (Plat::SceneObject* line = cube->orbit.get(); line && line->activeSelf() != rig.showOrbit)
        line->SetActive(rig.showOrbit);
    ShowObject(Marker.get(), rig.showOrbit);

    // The view's turn: from the Earth-facing one towards the cube's own.
    const Plat::Quaternion motion = orbit->transform().rotation();
    // Only the yaw of the Earth's model is taken, so its tilt does not tip the cameras.
    const float earthYaw = ViewBodies::ModelTransform(*earth).rotation().eulerAngles().y;
    const Plat::Quaternion E = Plat::Quaternion::AngleAxis(earthYaw, Plat::Vector3::up) * motion;
    const Plat::Quaternion K = cube->transform().rotation() * motion;
    // The same orbit motion is applied in the Earth's frame (E) and in the cube's (K); a weight of
    // 0 gives E, 1 gives K.
    const Plat::Quaternion Q = Plat::Quaternion::Slerp(E, K, rig.rotationToCube);
    const Plat::Vector3 forward = Q * Plat::Vector3::forward;
    for (const Plat::Ref<Plat::Camera>& ref : cameras->CamerasBase)
        if (Plat::Camera* c = ref.get()) c->transform().rotation(Q);
    if (Plat::Light* fill = cubeFill.get()) fill->transform().rotation(Q);

    const Plat::Vector3 cubePosition = cube->transform().position();
    // A weight of 0 centres on the cube, 1 on the Earth. The camera then backs off against its
    // viewing direction: centre (0,0,0), forward (0,0,1) and distance 3 give (0,0,-3) before
    // KeepOutsideEarth.
    const Plat::Vector3 centre = Plat::Vector3::Lerp(cubePosition, earthPosition, rig.centreToEarth);
    if (Plat::Camera* ps = cameras->Camera_PlanetSystem.get())
        ps->transform().position(
            Tessor::KeepOutsideEarth(centre - forward * rig.planetSystemDistance, earthPosition));
    if (Plat::Camera* observer = cameras->Camera_Observer.get()) {
        if (!observer->sceneObject().activeSelf()) observer->sceneObject().SetActive(true);
        // This camera stays centred on the cube at any zoom; only its distance follows the rig.
        observer->transform().position(cubePosition - forward * rig.observerDistance);
    }
    if (Plat::Camera* solar = cameras->Camera_SolarSystem.get()) solar->transform().position(earthPosition);
    if (Plat::Camera* sky = cameras->Camera_Skybox.get())
        sky->transform().rotation(ViewConfig::Galactic2SolarSkyboxRotation() * sky->transform().rotation());
}

// ---- the night-sky view ----

void ViewTessor_Nightsky::OnEnable()
{
    ViewNightsky::OnEnable();
    ViewSceneParts& parts = ViewSceneParts::Get();
    ViewSceneParts::Call(parts.constellationLabelsActive, true);
    ViewSceneParts::Call(parts.constellationLinesActive, true);
    if (TessorObject* cube = Tessor.get()) {
        cube->SetActiveMesh(false);
        // The orbit line belongs to the orbit view's cameras.
        if (Plat::SceneObject* line = cube->orbit.get()) line->SetActive(false);
    }
    ShowObject(Marker.get(), true);
    ShowObject(Pointer.get(), true);
}

void ViewTessor_Nightsky::LateUpdate()
{
    ViewNightsky::LateUpdate();
    TessorObject* cube = Tessor.get();
    TessorCalc* calc = cube ? cube->calc.get() : nullptr;
    const Plat::Transform* centre = observerGeo.get();
    const Plat::Transform* eye = observerTopoRotationAndOffset.get();
    if (!calc || !centre || !eye) return;
    const float radius = (eye->position() - centre->position()).magnitude();
    // The calculated position counts in Earth radii: with the eye 2 units from the centre,
    // (0,1.1,0) lands 2.2 units above it. At radius 0 the cube keeps its last position instead of
    // falling onto the centre.
    if (radius > 0.0f) cube->transform().position(centre->position() + calc->position * radius);
}

// The mesh and orbit line stay off here; the orbit view's UpdateView sets them again from its
// zoom.
void ViewTessor_Nightsky::OnDisable()
{
    ViewNightsky::OnDisable();
    ShowObject(Marker.get(), false);
    ShowObject(Pointer.get(), false);
}

}  // namespace CaelixControl
