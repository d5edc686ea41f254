/*
 * Turns world points into screen pixels and back, and builds orthographic and shifted projections.
 * The forward path runs through view and clip space, the divide by w and the pixel rectangle. Both
 * backward paths start alike: the pixel becomes device x, y, which is unprojected at depths -1 and
 * 1, and the line between those two points gives the answer. Nothing is kept between calls, so the
 * matrices and rectangle passed in must belong to the same camera.
 */
#include "platform/gfx/CameraMath.h"

#include "platform/math/Vector4.h"

#include <cmath>

namespace Plat {

namespace {
// Normalised device x, y of a screen pixel.
Vector2 ScreenToNdc(const ViewRect& r, const Vector2& s)
{
    // In a rectangle with x = 100 and width 800, pixel x 300 gives 200 / 800 * 2 - 1 = -0.5. A
    // width or height of 0 divides by zero.
    return {(s.x - r.x) / r.width * 2.0f - 1.0f, (s.y - r.y) / r.height * 2.0f - 1.0f};
}

Vector3 Unproject(const Matrix4x4& inverseProjection, const Vector2& ndc, float ndcZ)
{
    const Vector4 v = inverseProjection * Vector4{ndc.x, ndc.y, ndcZ, 1.0f};
    // The inverse of a perspective leaves w other than 1, so without this divide the result is no
    // view space point.
    return {v.x / v.w, v.y / v.w, v.z / v.w};
}
}  // namespace

Matrix4x4 CameraMath::Orthographic(float orthographicSize, float aspect, float nearClip, float farClip)
{
    const float h = orthographicSize;
    const float w = orthographicSize * aspect;
    return Matrix4x4::Ortho(-w, w, -h, h, nearClip, farClip);
}

Matrix4x4 CameraMath::WithLensShift(const Matrix4x4& projection, const Vector2& shift)
{
    Matrix4x4 p = projection;
    // Replaces the entry, so an earlier shift is lost rather than added to. In a perspective the
    // entry multiplies z and w is -z, so a shift of 0.5 moves device x by -0.5 at every depth.
    p(0, 2) = shift.x;
    p(1, 2) = shift.y;
    return p;
}

Vector3 CameraMath::WorldToScreen(const Matrix4x4& projection, const Matrix4x4& worldToCamera,
                                  const ViewRect& pixelRect, const Vector3& world)
{
    const Vector3 v = worldToCamera.MultiplyPoint3x4(world);
    const Vector4 clip = projection * Vector4{v.x, v.y, v.z, 1.0f};
    const float nx = clip.x / clip.w;
    const float ny = clip.y / clip.w;
    // The view looks along -z, so the negated z is the distance ahead, not a depth buffer value.
    return {pixelRect.x + (nx + 1.0f) * 0.5f * pixelRect.width, pixelRect.y + (ny + 1.0f) * 0.5f * pixelRect.height,
            -v.z};
}

Vector3 CameraMath::ScreenToWorld(const Matrix4x4& inverseProjection, const Matrix4x4& cameraToWorld,
                                  const ViewRect& pixelRect, const Vector3& screen)
{
    const Vector2 ndc = ScreenToNdc(pixelRect, {screen.x, screen.y});
    const Vector3 nearV = Unproject(inverseProjection, ndc, -1.0f);
    const Vector3 farV = Unproject(inverseProjection, ndc, 1.0f);
    // The point of the near-far line whose distance ahead (-z) is screen.z;
    // for a perspective this line passes through the eye.
    const float t = (-screen.z - nearV.z) / (farV.z - nearV.z);
    // With near 1, far 11 and screen.z 6, t = (-6 + 1) / (-11 + 1) = 0.5. t is not clamped, so
    // distances outside near to far extend the line.
    const Vector3 v = nearV + (farV - nearV) * t;
    return cameraToWorld.MultiplyPoint3x4(v);
}

Ray CameraMath::ScreenPointToRay(const Matrix4x4& inverseProjection, const Matrix4x4& cameraToWorld,
                                 const ViewRect& pixelRect, const Vector2& screen)
{
    const Vector2 ndc = ScreenToNdc(pixelRect, screen);
    const Vector3 nearV = Unproject(inverseProjection, ndc, -1.0f);
    const Vector3 farV = Unproject(inverseProjection, ndc, 1.0f);
    const Vector3 origin = cameraToWorld.MultiplyPoint3x4(nearV);
    Vector3 direction = cameraToWorld.MultiplyVector(farV - nearV);
    // A w of 0 in Unproject shows up here as infinity or NaN.
    if (!std::isfinite(direction.x) || !std::isfinite(direction.y) || !std::isfinite(direction.z))
        direction = Vector3::zero;
    return Ray(origin, direction);
}

}  // namespace Plat
