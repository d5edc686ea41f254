/*
 * Keeps a camera's settings and derives from them its pixel rect, its matrices and the conversions
 * between world, viewport and screen points. Setters refuse bad values and mark the projection
 * dirty; the matrix and its inverse are rebuilt when next asked for, which is why const methods
 * write to mutable caches. The view matrices are not cached and follow the transform at each call.
 * Enabled cameras share one static registry, which enabling and disabling maintain. FillPass
 * gathers the results into the description used for drawing.
 */
#include "platform/gfx/Camera.h"

#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/CameraMath.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Screen.h"

#include <algorithm>
#include <cmath>

namespace Plat {

namespace {
// A perspective scale rests on the tangent of half the angle, which is zero at 0 degrees and
// unbounded at 180, so both ends are kept out.
constexpr float kMinFov = 0.00001f;
constexpr float kMaxFov = 179.0f;

// NaN and infinity fail the first test, zero and negatives the second.
bool PositiveFinite(float v) { return std::isfinite(v) && v > 0.0f; }
}  // namespace

// The function-local static is built on first use, so it does not depend on the initialization
// order of other static objects. It holds plain pointers and owns no camera.
std::vector<Camera*>& Camera::Registry()
{
    static std::vector<Camera*> cameras;
    return cameras;
}

void Camera::OnEnable()
{
    auto& r = Registry();
    // The search keeps a camera from being listed twice. Appending keeps the order of enabling, on
    // which main() relies.
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Camera::OnDisable()
{
    auto& r = Registry();
    // Removal keeps the order of the remaining cameras.
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    // Without this, current() could go on returning a camera that has been disabled and perhaps
    // destroyed.
    if (current_ == this) current_ = nullptr;
}

// Hands out a copy of the list, so a caller may enable or disable cameras while looping over it.
// Earlier contents of out are replaced.
void Camera::GetAllCameras(std::vector<Camera*>& out) { out.assign(Registry().begin(), Registry().end()); }

// With several tagged cameras the one enabled first wins, whatever their depth.
Camera* Camera::main()
{
    for (Camera* c : Registry())
        if (c->sceneObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

void Camera::fieldOfView(float degrees)
{
    // This must come before the clamp, which lets NaN through because its comparisons are all
    // false. Infinities do get clamped: +infinity becomes 179.
    if (std::isnan(degrees)) {
        Log::Error("[Camera] Field of view NaN ignored on [{}]", name());
        return;
    }
    fieldOfView_ = std::clamp(degrees, kMinFov, kMaxFov);
    projectionDirty_ = true;
}

// The order against the far plane is not checked here but in UpdateProjection, so the two planes
// can be set in either order.
void Camera::nearClipPlane(float distance)
{
    if (!PositiveFinite(distance)) {
        Log::Error("[Camera] Near clip plane must be positive and finite; ignored on [{}]", name());
        return;
    }
    nearClip_ = distance;
    projectionDirty_ = true;
}

void Camera::farClipPlane(float distance)
{
    if (!PositiveFinite(distance)) {
        Log::Error("[Camera] Far clip plane must be positive and finite; ignored on [{}]", name());
        return;
    }
    farClip_ = distance;
    projectionDirty_ = true;
}

void Camera::depth(float value)
{
    // NaN has no place in an ordering by depth. Infinities are accepted, and the projection stays
    // valid because depth is no part of it.
    if (std::isnan(value)) {
        Log::Error("[Camera] Depth NaN ignored on [{}]", name());
        return;
    }
    depth_ = value;
}

void Camera::orthographic(bool value)
{
    // Field of view and orthographic size are stored separately, so switching back and forth loses
    // neither.
    orthographic_ = value;
    projectionDirty_ = true;
}

void Camera::orthographicSize(float value)
{
    if (!PositiveFinite(value)) {
        Log::Error("[Camera] Orthographic size must be positive and finite; ignored on [{}]", name());
        return;
    }
    orthographicSize_ = value;
    projectionDirty_ = true;
}

float Camera::aspect() const
{
    // Zero stands for "not set", which is why the setter must refuse it. The division below cannot
    // be by zero, as pixelRect keeps both sides at one pixel or more.
    if (customAspect_ > 0.0f) return customAspect_;
    const ViewRect r = pixelRect();
    return r.width / r.height;
}

void Camera::aspect(float value)
{
    if (!PositiveFinite(value)) {
        Log::Error("[Camera] Aspect must be positive and finite; ignored on [{}]", name());
        return;
    }
    customAspect_ = value;
    projectionDirty_ = true;
}

void Camera::ResetAspect()
{
    customAspect_ = 0.0f;
    projectionDirty_ = true;
}

void Camera::rect(const ViewRect& value)
{
    // The position may be negative or beyond 1; it need only be finite.
    if (!std::isfinite(value.x) || !std::isfinite(value.y) || !PositiveFinite(value.width) ||
        !PositiveFinite(value.height)) {
        Log::Error("[Camera] Viewport rect needs a positive width and height; ignored on [{}]", name());
        return;
    }
    rect_ = value;
    projectionDirty_ = true;
}

ViewRect Camera::pixelRect() const
{
    // A texture counts only with both sides positive; otherwise the screen's size is used.
    const bool own = targetTexture && targetTexture->width > 0 && targetTexture->height > 0;
    // With the stereo display on, a screen camera draws one eye: half the
    // screen's width (Graphics::RenderFrame places each eye).
    const int screenWidth = Graphics::stereo().on ? std::max(1, Screen::width() / 2) : Screen::width();
    const float w = static_cast<float>(own ? targetTexture->width : screenWidth);
    const float h = static_cast<float>(own ? targetTexture->height : Screen::height());
    // On a 1920 x 1080 screen in stereo, w is 960, so a rect with x 0.5 and width 0.25 starts at
    // pixel 480 and is 240 wide. The lower bound of one pixel protects the divisions in aspect()
    // and ScreenToViewportPoint.
    return {rect_.x * w, rect_.y * h, std::max(1.0f, rect_.width * w), std::max(1.0f, rect_.height * h)};
}

// The fraction is cut off, not rounded: 100.7 pixels give 100.
int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height); }

void Camera::UpdateProjection() const
{
    // While a custom matrix is set, the dirty flag is left as it is, so changes made meanwhile
    // take effect after the reset.
    if (customProjection_) return;
    const float a = aspect();
    // The aspect is compared as well because a resized screen or another target texture changes it
    // without going through a setter.
    if (!projectionDirty_ && a == projectionAspect_) return;
    float farClip = farClip_;
    if (!(farClip > nearClip_)) {
        // The method can run many times a frame, so the error is logged once per spell of bad
        // order; a good order arms it again.
        if (!reportedClipOrder_) {
            Log::Error("[Camera] Far clip plane {} not beyond near clip plane {} on [{}]", farClip_, nearClip_, name());
            reportedClipOrder_ = true;
        }
        // Gives the matrix a nonzero depth range: a near plane of 0.3 yields 0.3003. The stored
        // farClip_ is untouched, so a later correction of either plane is enough.
        farClip = nearClip_ * 1.001f;
    } else {
        reportedClipOrder_ = false;
    }
    projection_ = orthographic_ ? CameraMath::Orthographic(orthographicSize_, a, nearClip_, farClip)
                                : CameraMath::Perspective(fieldOfView_, a, nearClip_, farClip);
    projectionAspect_ = a;
    projectionDirty_ = false;
    // The inverse is only marked here and computed in inverseProjection() when needed.
    inverseDirty_ = true;
}

const Matrix4x4& Camera::projectionMatrix() const
{
    UpdateProjection();
    return projection_;
}

void Camera::projectionMatrix(const Matrix4x4& value)
{
    projection_ = value;
    customProjection_ = true;
    // UpdateProjection returns early for a custom matrix and would not set this flag, so the old
    // inverse would stay in use.
    inverseDirty_ = true;
}

void Camera::ResetProjectionMatrix()
{
    customProjection_ = false;
    // The cache still holds the custom matrix; with an unchanged aspect, UpdateProjection would
    // otherwise keep it.
    projectionDirty_ = true;
}

const Matrix4x4& Camera::inverseProjection() const
{
    // Must run before the flag is tested, since it may replace the projection and set the flag.
    UpdateProjection();
    if (inverseDirty_) {
        inverseProjection_ = projection_.inverse();
        inverseDirty_ = false;
    }
    return inverseProjection_;
}

// The view follows the camera's world position and rotation only: a scale
// on the camera or a parent (the stereo edition scales a view group's camera
// holder by the eye scale, down to 0) changes the eyes' separation
// (eyeSeparationScale), never the depth or the size of what is seen.
Matrix4x4 Camera::worldToCameraMatrix() const
{
    const Transform& t = transform();
    const Quaternion inverse = Quaternion::Inverse(t.rotation());
    // Applied from right to left: move the camera to the origin, undo its rotation, then negate z
    // because GL looks along -z. For an unrotated camera at (0, 0, -10) the world origin becomes
    // (0, 0, 10), then (0, 0, -10) in view space.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * Matrix4x4::Rotate(inverse) * Matrix4x4::Translate(-t.position());
}

Matrix4x4 Camera::cameraToWorldMatrix() const
{
    const Transform& t = transform();
    // The same steps undone in reverse order; the z flip is its own inverse.
    return Matrix4x4::Translate(t.position()) * Matrix4x4::Rotate(t.rotation()) * Matrix4x4::Scale({1.0f, 1.0f, -1.0f});
}

float Camera::eyeSeparationScale() const
{
    const float s = transform().lossyScale().x;
    // A mirrored camera with scale -2 gives 2, so the eyes do not swap sides. A scale that is not
    // finite gives 0, which puts both eyes in one place.
    return std::isfinite(s) ? std::fabs(s) : 0.0f;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const
{
    return CameraMath::WorldToScreen(projectionMatrix(), worldToCameraMatrix(), pixelRect(), world);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const
{
    // Goes through pixels so that both kinds of point share one projection path, custom matrices
    // included.
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const
{
    return CameraMath::ScreenToWorld(inverseProjection(), cameraToWorldMatrix(), pixelRect(), screen);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const
{
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const
{
    const ViewRect r = pixelRect();
    // With a pixel rect starting at 480 and 240 wide, screen x 600 gives (600 - 480) / 240 = 0.5.
    // The z is a distance, not a position in the rect, and passes through unchanged.
    return {(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const
{
    const ViewRect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const
{
    return CameraMath::ScreenPointToRay(inverseProjection(), cameraToWorldMatrix(), pixelRect(), {screen.x, screen.y});
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const
{
    return ScreenPointToRay(ViewportToScreenPoint(viewport));
}

void Camera::FillPass(CameraPass& out) const
{
    out.cameraId = instanceId();
    out.name.assign(sceneObject().name);
    out.depth = depth_;
    out.cullingMask = cullingMask;
    out.clearFlags = clearFlags;
    out.backgroundColor = backgroundColor;
    out.nearClipPlane = nearClip_;
    out.farClipPlane = farClip_;
    out.fieldOfView = fieldOfView_;
    // Goes through the getter, not the cached field, so pending changes are applied first. With
    // planes in the wrong order the matrix uses the adjusted far plane, while farClipPlane above
    // carries the stored one.
    out.projection = projectionMatrix();
    out.worldToCamera = worldToCameraMatrix();
    out.eyeSeparationScale = eyeSeparationScale();
    out.sortBlendedByDistance = sortBlendedByDistance;
    out.pixelRect = pixelRect();
    // Without a texture the pass gets a default handle, meaning the screen.
    out.targetTexture = targetTexture ? targetTexture->handle() : TextureHandle{};
}

void Camera::Render() { Graphics::RenderCamera(*this); }

void Camera::Describe(FieldList& f)
{
    using C = Camera;
    // Getter and setter share a name, so the casts pick the overload. Registering the setter sends
    // values through its checks and marks the projection dirty, which a direct write to the field
    // would skip.
    f.Property("fieldOfView", static_cast<float (C::*)() const>(&C::fieldOfView),
               static_cast<void (C::*)(float)>(&C::fieldOfView));
    f.Property("nearClipPlane", static_cast<float (C::*)() const>(&C::nearClipPlane),
               static_cast<void (C::*)(float)>(&C::nearClipPlane));
    f.Property("farClipPlane", static_cast<float (C::*)() const>(&C::farClipPlane),
               static_cast<void (C::*)(float)>(&C::farClipPlane));
    f.Property("depth", static_cast<float (C::*)() const>(&C::depth), static_cast<void (C::*)(float)>(&C::depth));
    f.Property("orthographic", static_cast<bool (C::*)() const>(&C::orthographic),
               static_cast<void (C::*)(bool)>(&C::orthographic));
    f.Property("orthographicSize", static_cast<float (C::*)() const>(&C::orthographicSize),
               static_cast<void (C::*)(float)>(&C::orthographicSize));
    // A plain public member with no checks and no cached result depending on it, so it can be
    // bound directly.
    f.Add("cullingMask", &C::cullingMask);
    f.Enum("clearFlags", &C::clearFlags,
           {{"Skybox", CameraClearFlags::Skybox},
            {"SolidColor", CameraClearFlags::SolidColor},
            {"Depth", CameraClearFlags::Depth},
            {"Nothing", CameraClearFlags::Nothing}});
    f.Add("backgroundColor", &C::backgroundColor);
    f.Add("useOcclusionCulling", &C::useOcclusionCulling);
}

}  // namespace Plat
