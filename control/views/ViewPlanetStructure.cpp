#include "control/views/ViewPlanetStructure.h"

#include "control/scene/CameraOrbitMotion.h"
#include "control/scene/SolarBody.h"
#include "control/scene/SolarBodyParts.h"
#include "control/views/ViewScene.h"
#include "platform/core/SceneObject.h"

namespace CaelixControl {

namespace {
void SetLayerRecursive(Plat::SceneObject& object, int layer)
{
    object.layer(layer);
    for (std::size_t i = 0; i < object.childCount(); ++i)
        if (Plat::SceneObject* child = object.GetChild(i)) SetLayerRecursive(*child, layer);
}
}  // namespace

ViewPlanetStructure::InteriorHooks& ViewPlanetStructure::Interior()
{
    static InteriorHooks hooks;
    return hooks;
}

void ViewPlanetStructure::OnEnable()
{
    if (!EnablePlanetSystem()) return;
    CalcOrbital* b = body.v().get();
    // The view has no switches for the other bodies' names (the reset
    // showed the Sun's, the planets' and the dwarf planets').
    ViewSceneParts::Call(ViewSceneParts::Get().hideBodyLabels);
    if (Plat::Light* back = lightBack.get()) back->gameObject().SetActive(true);
    InteriorHooks& interior = Interior();
    structureBody = interior.setBody ? interior.setBody(*b) : nullptr;
    if (interior.openBodyTween) {
        interior.openBodyTween(false, false);
        interior.openBodyTween(true, true);
    }
    if (SolarBody* solar = ViewBodies::Solar(*b)) solar->hideBody.Set(true, this);
    UpdateStructureBodyTransforms();
    // With the interior in place, so that the near preset looks into it.
    PlaceCamerasAtSwitch();
}

void ViewPlanetStructure::OnDisable()
{
    ViewPlanetSystem::OnDisable();
    if (Interior().clearBody) Interior().clearBody();
    structureBody = nullptr;
    if (Plat::Light* back = lightBack.get()) back->gameObject().SetActive(false);
}

float ViewPlanetStructure::FrameWidthShare() const
{
    const float free = FreeShare();
    return free >= kMinFrameShare ? free : widthPercent;
}

float ViewPlanetStructure::FrameCentreShift() const
{
    const float free = FreeShare();
    if (free < kMinFrameShare) return 0.0f;
    // From the projection's centre (the middle of the scene's share) to
    // the middle of the free share, both starting where the menu ends, in
    // x units of the whole screen (twice the difference of the halves).
    return free - widthPercent;
}

void ViewPlanetStructure::UpdateView()
{
    // A new share (the menu opened, closed or resized) places the cameras
    // again.
    if (const float shift = FrameCentreShift(); shift != shiftPlaced_) {
        shiftPlaced_ = shift;
        updatePending = true;
    }
    // The planet-system step checks the sizes every frame (a field-of-view
    // change alone reframes); the interior follows whenever it ran.
    const bool pending = updatePending || cameraActionZoom != CameraActionZoom::None || cameraActionRotate;
    UpdatePlanetSystem();
    if (pending || updatePending) UpdateStructureBodyTransforms();
}

void ViewPlanetStructure::UpdateStructureBodyTransforms()
{
    CalcOrbital* b = body.v().get();
    Plat::Transform* model = structureBody.get();
    SolarBody* solar = b ? ViewBodies::Solar(*b) : nullptr;
    SolarBodySphere* sphere = solar ? solar->ModelSphere.get() : nullptr;
    if (!b || !model || !sphere) return;
    if (Plat::Light* front = light.get()) {
        if (lookRotationDirect) front->transform().rotation(*lookRotationDirect);
        front->transform().position(model->position() - front->transform().forward() * 5.0f);
        if (Plat::Light* back = lightBack.get()) {
            back->transform().rotation(Plat::Quaternion::LookRotation(-front->transform().forward(), Plat::Vector3::up));
            back->transform().position(model->position() - back->transform().forward() * 5.0f);
        }
    }
    const Plat::Transform& sphereTransform = sphere->transform();
    model->position(b->transform().position());
    model->localScale(sphereTransform.localScale());
    model->rotation(sphereTransform.rotation());
    const int layer = b->gameObject().layer();
    if (model->gameObject().layer() != layer) SetLayerRecursive(model->gameObject(), layer);
}

void ViewPlanetStructure::SetOrbitMotionRotatePreset(CameraActionZoom preset, bool tween)
{
    Plat::Transform* model = structureBody.get();
    CameraOrbitMotion* orbit = orbitMotion.get();
    if (preset != CameraActionZoom::Near || !model || !orbit) {
        ViewPlanetSystem::SetOrbitMotionRotatePreset(preset, tween);
        return;
    }
    const Plat::Vector3 up = model->up();
    const float s = Plat::Vector3::Dot(up, Plat::Vector3::up) < 0.0f ? -1.0f : 1.0f;
    const Plat::Quaternion q =
        Plat::Quaternion::LookRotation(-model->forward(), up) * Plat::Quaternion::AngleAxis(45.0f, Plat::Vector3::up);
    lookRotationDirect = q;
    orbit->SetLookRotation(q * Plat::Quaternion::AngleAxis(s * 50.0f, Plat::Vector3::up) *
                               Plat::Quaternion::AngleAxis(s * 20.0f, Plat::Vector3::right),
                           !tween);
}

}  // namespace CaelixControl
