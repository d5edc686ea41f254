/*
 * Gathers the cameras below the hub's object, finds which base cameras changed in a frame, and
 * answers visibility, picking and occlusion questions from those lists. Init builds the lists on
 * first use, and the instance queries run it before they read them. LateUpdate and
 * CameraChangedThisFrame both go through FrameUpdate, so whichever comes first in a frame does the
 * comparison and the other reuses its result. Object queries choose a camera by culling mask, then
 * hand a screen point to the interface or physics raycast. The size functions at the end are
 * static and touch none of this state.
 */
#include "control/scene/CameraControl.h"

#include <algorithm>
#include <cmath>

#include "control/scene/Control.h"
#include "platform/canvas/EventSystem.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Screen.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace CaelixControl {

namespace {

bool ActiveAndEnabled(const Plat::Camera* camera) { return camera != nullptr && camera->isActiveAndEnabled(); }

// The hit buffer of the interface tests that only ask "is it over".
std::vector<Plat::CanvasHit>& OverBuffer()
{
    static std::vector<Plat::CanvasHit> hits;
    return hits;
}

}  // namespace

Plat::SceneObject& CameraControl::hubObject() const
{
    // Without a hub the search starts at this component's own object, so Init has a root either
    // way.
    if (Control* hub = Control::A) return hub->sceneObject();
    return sceneObject();
}

void CameraControl::Init()
{
    if (initDone) return;
    // The lists are a snapshot: cameras added below the hub after this point do not join them.
    initDone = true;
    std::vector<Plat::Camera*> found;
    hubObject().GetComponentsInChildren<Plat::Camera>(true, found);
    camerasAll_.assign(found.begin(), found.end());
    camerasSec_.clear();
    for (Plat::Camera* camera : found) {
        // The split is made against CamerasBase as it stands now and is not repeated when that
        // list is set again.
        const bool base = std::any_of(CamerasBase.begin(), CamerasBase.end(),
                                      [camera](const Plat::Ref<Plat::Camera>& b) { return b.get() == camera; });
        if (!base) camerasSec_.emplace_back(camera);
    }
    CamerasBaseMatrix1.assign(CamerasBase.size(), Plat::Matrix4x4::zero);
    CamerasBaseMatrix2.assign(CamerasBase.size(), Plat::Matrix4x4::zero);
    // A frame lists at most one entry per base slot, so this capacity spares FrameUpdate from
    // reallocating while the base list does not grow.
    CamerasBaseUpdate.reserve(CamerasBase.size());
}

const std::vector<Plat::Ref<Plat::Camera>>& CameraControl::CamerasAll()
{
    Init();
    return camerasAll_;
}

const std::vector<Plat::Ref<Plat::Camera>>& CameraControl::CamerasSec()
{
    Init();
    return camerasSec_;
}

// Rebuilds the list even in a frame where no reader asks for it.
void CameraControl::LateUpdate() { FrameUpdate(); }

void CameraControl::FrameUpdate()
{
    const std::int64_t frame = Plat::Time::frameCount();
    if (updatedFrame_ == frame) return;
    // A camera moved after the first call of a frame is therefore noticed in the next frame.
    updatedFrame_ = frame;
    Init();
    CamerasBaseUpdate.clear();
    // The base list may have been set again after Init: the stores follow it.
    if (CamerasBaseMatrix1.size() != CamerasBase.size()) {
        // Slots that remain keep their stored matrices; added slots start at zero, which differs
        // from a real placement, so their cameras are reported once active.
        CamerasBaseMatrix1.resize(CamerasBase.size(), Plat::Matrix4x4::zero);
        CamerasBaseMatrix2.resize(CamerasBase.size(), Plat::Matrix4x4::zero);
    }
    for (std::size_t i = 0; i < CamerasBase.size(); ++i) {
        Plat::Camera* camera = CamerasBase[i].get();
        // The stored matrices stay untouched while a camera is inactive, so a move made in that
        // time is reported when it is active again.
        if (!ActiveAndEnabled(camera)) continue;
        const Plat::Matrix4x4& placement = camera->transform().localToWorldMatrix();
        const Plat::Matrix4x4& projection = camera->projectionMatrix();
        // The comparison is with the last reported matrices, not with those of the previous frame,
        // so slow drift adds up. At 0.000004 units a frame the squared difference is 1.6e-11, then
        // 6.4e-11, both below the limit; the third frame gives 1.44e-10 and is reported.
        if (!Plat::Matrix4x4::ColumnsDiffer(placement, CamerasBaseMatrix1[i], kMatrixChangeSquared) &&
            !Plat::Matrix4x4::ColumnsDiffer(projection, CamerasBaseMatrix2[i], kMatrixChangeSquared)) {
            continue;
        }
        CamerasBaseUpdate.push_back(camera);
        CamerasBaseMatrix1[i] = placement;
        CamerasBaseMatrix2[i] = projection;
    }
}

bool CameraControl::CameraChangedThisFrame(const Plat::Camera* camera)
{
    FrameUpdate();
    if (camera == nullptr) return false;
    return std::find(CamerasBaseUpdate.begin(), CamerasBaseUpdate.end(), camera) != CamerasBaseUpdate.end();
}

void CameraControl::SetSkybox(const Plat::MaterialRef& material)
{
    if (material == skybox) return;
    skybox = material;
    Plat::Camera* camera = Camera_Skybox.get();
    if (camera == nullptr) return;
    CameraSkybox* box = camera->GetComponent<CameraSkybox>();
    if (box == nullptr) box = camera->sceneObject().AddComponent<CameraSkybox>();
    box->material = material;
}

bool CameraControl::CameraSees(const Plat::Camera& camera, const Plat::SceneObject& object)
{
    const int layer = object.layer();
    // The mask holds one bit per layer, and a shift outside 0 to 31 would be undefined for a
    // 32-bit value. With mask 32, layer 5 gives 32 >> 5 = 1 and is seen; layer 4 gives 2, whose
    // lowest bit is 0, and is not.
    if (layer < 0 || layer > 31) return false;
    return (camera.cullingMask >> static_cast<unsigned>(layer) & 1u) != 0;
}

Plat::Camera* CameraControl::GetObjectCamera(const Plat::SceneObject& object)
{
    Init();
    for (const Plat::Ref<Plat::Camera>& c : CamerasBase)
        if (Plat::Camera* camera = c.get(); camera != nullptr && CameraSees(*camera, object)) return camera;
    for (const Plat::Ref<Plat::Camera>& c : camerasSec_)
        if (Plat::Camera* camera = c.get(); camera != nullptr && CameraSees(*camera, object)) return camera;
    return nullptr;
}

void CameraControl::GetObjectCameras(const Plat::SceneObject& object, std::vector<Plat::Camera*>& out)
{
    Init();
    out.clear();
    for (const Plat::Ref<Plat::Camera>& c : CamerasBase)
        if (Plat::Camera* camera = c.get(); camera != nullptr && CameraSees(*camera, object)) out.push_back(camera);
    for (const Plat::Ref<Plat::Camera>& c : camerasSec_)
        if (Plat::Camera* camera = c.get(); camera != nullptr && CameraSees(*camera, object)) out.push_back(camera);
}

std::vector<Plat::Camera*> CameraControl::GetObjectCameras(const Plat::SceneObject& object)
{
    std::vector<Plat::Camera*> out;
    GetObjectCameras(object, out);
    return out;
}

std::vector<Plat::CanvasHit> CameraControl::ScreenRaycastUI(const Plat::Vector2& screen)
{
    std::vector<Plat::CanvasHit> hits;
    Plat::EventSystem::RaycastAll(screen, hits);
    return hits;
}

bool CameraControl::ScreenOverUI(const Plat::Vector2& screen)
{
    std::vector<Plat::CanvasHit>& hits = OverBuffer();
    // Nothing here empties the shared buffer, so the answer relies on RaycastAll replacing what
    // the previous call left.
    Plat::EventSystem::RaycastAll(screen, hits);
    return !hits.empty();
}

Plat::Collider* CameraControl::ScreenRaycast3D(const Plat::Vector2& screen, const Plat::Camera& camera)
{
    const Plat::ViewRect rect = camera.pixelRect();
    // Points on the border count as outside: for x = 0 and width 1920, 0 and 1920 fail while 1
    // passes. Because the whole test is negated, a coordinate that is not a number also gives
    // null.
    if (!(screen.x > rect.x && screen.x < rect.x + rect.width && screen.y > rect.y && screen.y < rect.y + rect.height))
        return nullptr;
    Plat::RaycastHit hit;
    if (!Plat::Physics::Raycast(camera.ScreenPointToRay(screen), hit, Plat::Physics::Infinity, camera.cullingMask))
        return nullptr;
    return hit.collider;
}

Plat::Collider* CameraControl::ScreenRaycast3D(const Plat::Vector2& screen)
{
    Init();
    for (const Plat::Ref<Plat::Camera>& c : camerasAll_) {
        if (Plat::Camera* camera = c.get()) {
            if (Plat::Collider* hit = ScreenRaycast3D(screen, *camera)) return hit;
        }
    }
    return nullptr;
}

std::vector<Plat::CanvasHit> CameraControl::ObjectOccludedByUI(const Plat::SceneObject& object)
{
    Plat::Camera* camera = GetObjectCamera(object);
    if (camera == nullptr) return {};
    const Plat::Vector3 p = camera->WorldToScreenPoint(object.transform().position());
    return ScreenRaycastUI({p.x, p.y});
}

std::vector<Plat::CanvasHit> CameraControl::ObjectOccludedByUI(const Plat::Transform& transform)
{
    return ObjectOccludedByUI(transform.sceneObject());
}

Plat::Collider* CameraControl::ObjectOccludedBy3D(const Plat::SceneObject& object)
{
    // This call also runs Init, which the loop over camerasAll_ below depends on.
    Plat::Camera* objectCamera = GetObjectCamera(object);
    if (objectCamera == nullptr) return nullptr;
    const Plat::Vector3 target = object.transform().position();
    const Plat::Vector3 screen = objectCamera->WorldToScreenPoint(target);
    const Plat::Vector2 point{screen.x, screen.y};
    const float objectDepth = objectCamera->depth();
    for (const Plat::Ref<Plat::Camera>& c : camerasAll_) {
        Plat::Camera* camera = c.get();
        if (!ActiveAndEnabled(camera)) continue;
        // A camera of greater depth draws over the object's camera, so whatever collider it shows
        // at this point hides the object, at any distance. Cameras of lower depth match neither
        // branch and are skipped.
        if (camera->depth() > objectDepth) {
            if (Plat::Collider* hit = ScreenRaycast3D(point, *camera)) return hit;
        } else if (camera->depth() == objectDepth) {
            const Plat::Vector3 from = camera->transform().position();
            const Plat::Vector3 toward = target - from;
            const float distance = toward.magnitude();
            Plat::RaycastHit hit;
            // The ray ends at the object's position: from z = 0 to a target at z = 8, a collider
            // at 5 can hide it and one at 10 cannot. The distance test comes first to avoid
            // dividing by zero when the camera stands exactly on the target.
            if (distance > 0.0f && Plat::Physics::Raycast(from, toward / distance, hit, distance, camera->cullingMask)) {
                const Plat::Transform& hitTransform = hit.collider->transform();
                // The object's own collider, or one on a child, does not hide it, so the search
                // goes on with the next camera.
                if (&hitTransform != &object.transform() && !hitTransform.IsChildOf(object.transform()))
                    return hit.collider;
            }
        }
    }
    return nullptr;
}

Plat::Collider* CameraControl::ObjectOccludedBy3D(const Plat::Transform& transform)
{
    return ObjectOccludedBy3D(transform.sceneObject());
}

// ---- Static screen-size mathematics ------------------------------------------

float CameraControl::CameraQuadSizePer(const Plat::Camera& camera, float d)
{
    return CameraQuadSizePer(camera.fieldOfView(), d);
}

float CameraControl::CameraQuadSizePX(const Plat::Camera& camera, float d)
{
    // A viewport of half the height on a 1080-pixel screen turns a share of 0.2 into 0.5 x 1080 x
    // 0.2 = 108 pixels.
    return camera.rect().height * static_cast<float>(Plat::Screen::height()) * CameraQuadSizePer(camera, d);
}

float CameraControl::CameraQuadSizePX(float fov, float d)
{
    return CameraQuadSizePer(fov, d) * static_cast<float>(Plat::Screen::height());
}

float CameraControl::CameraSphereSizePer(const Plat::Camera& camera, float d, float r)
{
    // Distance plays no part without perspective: radius 2 at orthographic size 10 gives 0.2 for
    // every d.
    if (camera.orthographic()) return r / camera.orthographicSize();
    return CameraSphereSizePer(camera.fieldOfView(), d, r);
}

float CameraControl::CameraSphereSizePX(const Plat::Camera& camera, float d, float r)
{
    return camera.rect().height * static_cast<float>(Plat::Screen::height()) * CameraSphereSizePer(camera, d, r);
}

float CameraControl::CameraSphereSizePX(float fov, float d, float r)
{
    return CameraSphereSizePer(fov, d, r) * static_cast<float>(Plat::Screen::height());
}

// For d = 5 and r = 3 the tangent length is 4, and 4 x 3 / 5 = 2.4.
float CameraControl::CameraSphereTangentHeight(float d, float r) { return std::sqrt(d * d - r * r) * r / d; }

float CameraControl::CameraSphereTangentOffsetFromCenter(float d, float r)
{
    // Needs d > r, since at d = r the division by s = 0 spoils the product. For d = 5 and r = 3: 3
    // / 4 x 2.4 = 1.8, and 1.8 and 2.4 are the legs of a right triangle with the radius 3 as
    // hypotenuse.
    const float s = std::sqrt(d * d - r * r);
    return (r / s) * (s * r / d);
}

float CameraControl::CameraHorizontalFOV(const Plat::Camera& camera)
{
    // The aspect scales the tangent of the half angle, not the angle itself: 90 degrees at 16:9
    // gives about 121.3 degrees, not 160. The two factors convert degrees to radians and back.
    return 2.0f * std::atan(std::tan(camera.fieldOfView() * 0.5f * 0.017453292f) * camera.aspect()) * 57.29578f;
}

}  // namespace CaelixControl
