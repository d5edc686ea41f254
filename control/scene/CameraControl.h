#pragma once
// CaelixControl::CameraControl: the camera set of the Control scene, the
// hub's `camera`. It names the scene's cameras, lists every camera on and
// below the hub's object, and once per frame, after the updates, lists the
// base cameras that moved or changed their projection in that frame
// (CamerasBaseUpdate); the change-driven scene objects (ObjectViewUpdater)
// read that list instead of watching the cameras themselves.
//
// The after-updates step runs at most once per frame, and before any
// change-driven object reads the list: every reader calls FrameUpdate
// first, which runs the step when it has not run in this frame yet. So the
// order holds whatever the scene order of the objects is.
//
// The static screen-size mathematics is the one shared with the main front
// end (CameraControlSizes): the field-of-view forms are those functions; the
// forms that take a camera scale by that camera's viewport height. They do
// not guard: a sphere seen from its surface (D = R) is infinitely large and
// one seen from inside (D < R) not a number, so callers that may stand
// inside a sphere test D > R first and nothing infinite reaches a transform.
//
// Main thread only.

#include "engine/base/CameraControlSizes.h"
#include "platform/canvas/Canvas.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Material.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace Plat {
class Collider;
class SceneObject;
class Transform;
}  // namespace Plat

namespace CaelixControl {

// The sky-box component of the sky-box camera: the material its camera
// clears with.
class CameraSkybox : public Plat::Behaviour {
public:
    Plat::MaterialRef material;
};

class CameraControl : public Plat::Behaviour, public Caelix::CameraControlSizes {
public:
    // Two matrix columns differ when the squared length of their difference
    // is not below this.
    static constexpr float kMatrixChangeSquared = 1e-10f;

    CameraControl() = default;
    ~CameraControl() override = default;

    Plat::Ref<Plat::Camera> Camera_Skybox;
    Plat::Ref<Plat::Camera> Camera_Stars;
    Plat::Ref<Plat::Camera> Camera_SolarSystem;
    Plat::Ref<Plat::Camera> Camera_PlanetSystem;
    Plat::Ref<Plat::Camera> Camera_Body;
    // Held for the scene; nothing reads it.
    Plat::Ref<Plat::Camera> Camera_Body_Near;
    Plat::Ref<Plat::Camera> Camera_Observer;
    Plat::Ref<Plat::Camera> Camera_UI;
    // The cameras whose changes are tracked (set by the scene).
    std::vector<Plat::Ref<Plat::Camera>> CamerasBase;
    // The base cameras changed in the current frame (rebuilt by FrameUpdate).
    std::vector<Plat::Camera*> CamerasBaseUpdate;
    // Each base camera's local-to-world and projection matrices as last
    // recorded, at the index of the camera in CamerasBase.
    std::vector<Plat::Matrix4x4> CamerasBaseMatrix1;
    std::vector<Plat::Matrix4x4> CamerasBaseMatrix2;
    bool initDone = false;
    Plat::MaterialRef skybox;

    // Once (on first use, so that the scene has placed its cameras and the
    // base list): gathers every camera on and below the hub's object (inactive ones
    // too, in hierarchy order), the secondary cameras (those not in the base
    // list) and one zero matrix pair per base camera.
    void Init();
    const std::vector<Plat::Ref<Plat::Camera>>& CamerasAll();
    const std::vector<Plat::Ref<Plat::Camera>>& CamerasSec();

    // The after-updates step of this frame, run once per frame (the first
    // call of a frame runs it, later ones return at once).
    void FrameUpdate();
    // Whether the camera is in this frame's change list (runs FrameUpdate).
    bool CameraChangedThisFrame(const Plat::Camera* camera);

    // The same material again does nothing; otherwise it is stored and put on
    // the sky-box camera's sky-box component (added when missing).
    void SetSkybox(const Plat::MaterialRef& material);

    // A camera sees an object when its culling mask includes the object's
    // layer.
    static bool CameraSees(const Plat::Camera& camera, const Plat::SceneObject& object);
    // The first base camera that sees the object, else the first secondary
    // camera that does, else null.
    Plat::Camera* GetObjectCamera(const Plat::SceneObject& object);
    // Every base camera that sees the object, in base order, then every
    // secondary camera that does. The second form fills `out` (cleared first).
    std::vector<Plat::Camera*> GetObjectCameras(const Plat::SceneObject& object);
    void GetObjectCameras(const Plat::SceneObject& object, std::vector<Plat::Camera*>& out);

    // Interface hits at a screen point (pixels, origin bottom-left), in the
    // event system's order; empty when the point is not over the interface.
    static std::vector<Plat::CanvasHit> ScreenRaycastUI(const Plat::Vector2& screen);
    // Whether the point is over the interface, without allocating once the
    // shared hit buffer has grown.
    static bool ScreenOverUI(const Plat::Vector2& screen);
    // The first collider hit through the cameras of CamerasAll, in order
    // (inactive cameras are tried too).
    Plat::Collider* ScreenRaycast3D(const Plat::Vector2& screen);
    // Null unless the point lies strictly inside the camera's pixel rect;
    // else the first collider on the camera's culling mask along its ray.
    static Plat::Collider* ScreenRaycast3D(const Plat::Vector2& screen, const Plat::Camera& camera);
    // The interface hits over the object's screen point through its camera;
    // empty without a camera.
    std::vector<Plat::CanvasHit> ObjectOccludedByUI(const Plat::SceneObject& object);
    std::vector<Plat::CanvasHit> ObjectOccludedByUI(const Plat::Transform& transform);
    // The first collider that hides the object from its camera, or null.
    Plat::Collider* ObjectOccludedBy3D(const Plat::SceneObject& object);
    Plat::Collider* ObjectOccludedBy3D(const Plat::Transform& transform);

    // ---- Static screen-size mathematics ------------------------------------
    // f: vertical field of view (degrees), D: distance to the centre, R:
    // radius, p: a share of the screen height.
    using Caelix::CameraControlSizes::CameraQuadSizePer;
    using Caelix::CameraControlSizes::CameraQuadSizePX;
    using Caelix::CameraControlSizes::CameraSphereSizePer;
    using Caelix::CameraControlSizes::CameraSphereSizePX;
    static float CameraQuadSizePer(const Plat::Camera& camera, float d);
    // h x H x CameraQuadSizePer(camera, D): h the viewport's height share.
    static float CameraQuadSizePX(const Plat::Camera& camera, float d);
    // CameraQuadSizePer(f, D) x the screen height.
    static float CameraQuadSizePX(float fov, float d);
    // An orthographic camera: R / its orthographic size.
    static float CameraSphereSizePer(const Plat::Camera& camera, float d, float r);
    static float CameraSphereSizePX(const Plat::Camera& camera, float d, float r);
    static float CameraSphereSizePX(float fov, float d, float r);
    // sqrt(D^2 - R^2) R / D: the radius of the circle along which the sight
    // lines touch the sphere.
    static float CameraSphereTangentHeight(float d, float r);
    // R^2 / D: how far that circle's plane lies from the centre toward the
    // camera.
    static float CameraSphereTangentOffsetFromCenter(float d, float r);
    // 2 atan(tan(f / 2) x aspect), degrees.
    static float CameraHorizontalFOV(const Plat::Camera& camera);

protected:
    void LateUpdate() override;

private:
    Plat::SceneObject& hubObject() const;

    std::vector<Plat::Ref<Plat::Camera>> camerasAll_;
    std::vector<Plat::Ref<Plat::Camera>> camerasSec_;
    std::int64_t updatedFrame_ = -1;
};

}  // namespace CaelixControl
