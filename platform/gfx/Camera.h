#pragma once
// Plat::Camera: a component that renders the scene objects on the layers of
// its culling mask, from its object's placement, looking along the object's
// +z (left-handed, y up). Enabled cameras render every frame in ascending
// depth, so a camera with a greater depth draws on top (Graphics::RenderFrame).
//
// Projection: perspective from fieldOfView (vertical, degrees), aspect (the
// screen's width / height times the viewport's, unless set), nearClipPlane
// and farClipPlane (world units), or orthographic from orthographicSize.
// Setting projectionMatrix replaces the computed one until
// ResetProjectionMatrix; while it is set, the field of view and clip planes
// are kept but do not change the projection. The matrices follow the GL
// convention (see CameraMath.h), so a custom projection with entries (0, 2)
// and (1, 2) set is a lens shift.
//
// Screen points are pixels, origin bottom-left, inside the camera's pixel
// rect (the viewport rect times the screen size); their z is the distance
// ahead along the view axis in the camera's units (world units unless the
// camera's hierarchy is scaled).
//
// Bad values (NaN, infinities, a non-positive clip distance or size) are
// logged and ignored; a field of view is clamped to [0.00001, 179]. A far
// plane not beyond the near plane is logged once and drawn as just beyond it.
// Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/Layers.h"
#include "platform/gfx/RenderTexture.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Plat {

class FieldList;

class Camera : public Behaviour {
public:
    Camera() = default;

    // What is cleared before drawing; Depth keeps the image of the cameras
    // drawn before and clears only depth.
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    // Layers drawn (bit i: layer i).
    std::uint32_t cullingMask = Layers::kEverything;
    // A hint to the backend; the null backend records it.
    bool useOcclusionCulling = true;
    // False: the blended draws keep the order they were issued in instead of
    // far to near (a world-space interface, whose batches lie in one plane
    // and must stack as the canvas orders them at any angle of view).
    bool sortBlendedByDistance = true;
    // Where the camera draws: this texture (its size is then the "screen"
    // of the pixel rect), or the screen when none.
    RenderTextureRef targetTexture;

    // Renders this camera once now, into its target texture or the screen,
    // whether or not the component is enabled (a camera that renders only on
    // request stays disabled). Refused (logged) while a frame is rendering.
    void Render();

    float fieldOfView() const { return fieldOfView_; }
    void fieldOfView(float degrees);
    float nearClipPlane() const { return nearClip_; }
    void nearClipPlane(float distance);
    float farClipPlane() const { return farClip_; }
    void farClipPlane(float distance);
    // Render order; NaN is refused.
    float depth() const { return depth_; }
    void depth(float value);
    bool orthographic() const { return orthographic_; }
    void orthographic(bool value);
    float orthographicSize() const { return orthographicSize_; }
    void orthographicSize(float value);

    // width / height of the pixel rect unless set; ResetAspect goes back to it.
    float aspect() const;
    void aspect(float value);
    void ResetAspect();

    // Viewport as fractions of the screen (of one eye's half while
    // Graphics::stereo() is on), origin bottom-left; (0, 0, 1, 1) by
    // default. Width and height must be positive.
    const ViewRect& rect() const { return rect_; }
    void rect(const ViewRect& value);
    ViewRect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // The projection in use (custom or computed).
    const Matrix4x4& projectionMatrix() const;
    void projectionMatrix(const Matrix4x4& value);
    void ResetProjectionMatrix();
    bool hasCustomProjection() const { return customProjection_; }

    // World to GL view space: the inverse of the object's world position and
    // rotation (its scale left out) with z negated. cameraToWorldMatrix is
    // its inverse.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    // The factor on the stereo eye separation: the camera's world scale
    // along its x axis (1 unscaled, 0 under a holder scaled to 0).
    float eyeSeparationScale() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // x, y in [0, 1] across the pixel rect; z as for screen points.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // Ray from the near plane through the pixel (z of the point is ignored).
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ScreenPointToRay(const Vector2& screen) const { return ScreenPointToRay(Vector3{screen.x, screen.y, 0.0f}); }
    Ray ViewportPointToRay(const Vector3& viewport) const;

    // The pass description a backend gets for this camera (fills `out`,
    // reusing its storage).
    void FillPass(CameraPass& out) const;

    // Enabled cameras on active objects, in the order they were enabled.
    static std::size_t allCamerasCount() { return Registry().size(); }
    static void GetAllCameras(std::vector<Camera*>& out);
    // The first enabled camera whose object is tagged "MainCamera", or null.
    static Camera* main();
    // The camera rendering right now (inside its before-cull / after-render
    // calls and its draws), else null.
    static Camera* current() { return current_; }

    static void Describe(FieldList& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Graphics;
    static std::vector<Camera*>& Registry();
    static inline Camera* current_ = nullptr;

    void UpdateProjection() const;
    const Matrix4x4& inverseProjection() const;

    float fieldOfView_ = 60.0f;
    float nearClip_ = 0.3f;
    float farClip_ = 1000.0f;
    float depth_ = 0.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float customAspect_ = 0.0f;  // 0: from the pixel rect
    ViewRect rect_{0.0f, 0.0f, 1.0f, 1.0f};

    bool customProjection_ = false;
    mutable bool projectionDirty_ = true;
    mutable bool inverseDirty_ = true;
    mutable bool reportedClipOrder_ = false;
    mutable float projectionAspect_ = 0.0f;
    mutable Matrix4x4 projection_ = Matrix4x4::identity;
    mutable Matrix4x4 inverseProjection_ = Matrix4x4::identity;
};

}  // namespace Plat
