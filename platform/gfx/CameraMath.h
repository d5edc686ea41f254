#pragma once
// Plat::CameraMath: the projection arithmetic of cameras, free of any scene
// object, so that it can be checked on its own and shared by every backend.
//
// Frames: world space is left-handed, y up; a camera looks along its +z.
// The view matrix (worldToCamera) maps the world to GL view space, which
// looks along -z; the projection maps GL view space to GL clip space
// ([-1, 1] on all axes after the divide by w). Screen points are pixels with
// the origin at the bottom-left corner, y up; the z of a screen point is the
// distance in front of the camera along its view axis (negative behind it).
//
// Lens shift: entries (0, 2) and (1, 2) of a perspective projection move the
// image centre. With shift (sx, sy) the visible x / z runs from
// -tanH * (1 - sx) to tanH * (1 + sx), and likewise for y with sy.

#include "platform/gfx/GfxTypes.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Plat {

struct CameraMath {
    // Perspective projection: vertical field of view in degrees, aspect
    // width / height, near and far distances (> 0, far > near).
    static Matrix4x4 Perspective(float fieldOfView, float aspect, float nearClip, float farClip)
    {
        return Matrix4x4::Perspective(fieldOfView, aspect, nearClip, farClip);
    }
    // Orthographic projection: half the view height in world units.
    static Matrix4x4 Orthographic(float orthographicSize, float aspect, float nearClip, float farClip);
    // The projection with its centre moved by shift (sets entries (0,2), (1,2)).
    static Matrix4x4 WithLensShift(const Matrix4x4& projection, const Vector2& shift);

    // World point -> screen pixels inside pixelRect, z = distance ahead of
    // the camera. A point behind the camera projects mirrored (its z < 0); a
    // point in the camera's own plane gives infinite or NaN x and y.
    static Vector3 WorldToScreen(const Matrix4x4& projection, const Matrix4x4& worldToCamera, const ViewRect& pixelRect,
                                 const Vector3& world);
    // Screen pixel (z = distance ahead) -> world point.
    // inverseProjection is projection.inverse(); cameraToWorld the inverse of
    // worldToCamera.
    static Vector3 ScreenToWorld(const Matrix4x4& inverseProjection, const Matrix4x4& cameraToWorld,
                                 const ViewRect& pixelRect, const Vector3& screen);
    // The ray from the near plane through a screen pixel, direction unit
    // length in world space. A singular projection gives a zero direction.
    static Ray ScreenPointToRay(const Matrix4x4& inverseProjection, const Matrix4x4& cameraToWorld,
                                const ViewRect& pixelRect, const Vector2& screen);
};

}  // namespace Plat
