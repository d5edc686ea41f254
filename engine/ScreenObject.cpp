/*
 * Works out on demand how much of the screen an object covers and whether it is near enough to
 * count as visible. Both setters pass their inputs through TakeInputs, which compares them with
 * the stored ones and raises pending flags. Reading a size runs UpdateScreenSize, which first
 * settles UpdateVisible and through it UpdateDistanceMax. Each step clears its own flag, so a
 * repeated read does no work. Before the first setter call the getters give the defaults.
 */
#include "engine/ScreenObject.h"

#include "engine/base/CameraControlSizes.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <limits>

namespace Caelix {

namespace {

bool Same(float a, float b) { return Plat::Mathf::Approximately(a, b); }

}  // namespace

// On true the setter stores its radius and distance; on false the old ones stay, so small skipped
// steps add up until they count as a change.
bool ScreenObject::TakeInputs(TypeSpace space, float fov, bool radiusSame, bool distanceSame, float minPixels)
{
    const float h = static_cast<float>(Plat::Screen::height());
    const bool baseChanged = !(typeSpace == space && Same(fov, cameraFOV) && radiusSame);
    const bool minChanged = !Same(minPixels, minPX);
    const bool heightChanged = !Same(h, screenHeight);
    // The distance limit depends on field of view, radius, minimum and screen height but not on
    // the distance, so a mere move leaves it valid.
    if (baseChanged || !distanceSame || minChanged || heightChanged) {
        visiblePending = true;
        if (baseChanged || minChanged || heightChanged) {
            minPX = minPixels;
            distanceMaxPending = true;
        }
    }
    if (!baseChanged && !screenSizePending && distanceSame) {
        if (!heightChanged) return false;
        // The share does not depend on the screen height, so only the pixels are rescaled: a share
        // of 0.25 goes from 200 to 250 pixels when the height goes from 800 to 1000.
        screenHeight = h;
        _screenSizePX = _screenSizePer * h;
        return false;
    }
    typeSpace = space;
    cameraFOV = fov;
    screenHeight = h;
    screenSizePending = true;
    return true;
}

void ScreenObject::SetMSpace(float fov, const MDist& radius, const MDist& distance, float minPixels)
{
    if (TakeInputs(TypeSpace::MSpace, fov, radius == mRadius, distance == mDistance, minPixels)) {
        mRadius = radius;
        mDistance = distance;
    }
}

void ScreenObject::SetTransformSpace(const Plat::Camera& camera, float radiusAtScaleOne, float minPixels)
{
    const Plat::Vector3 scale = transform().lossyScale();
    const float r = radiusAtScaleOne * std::max({scale.x, scale.y, scale.z});
    const float d = Plat::Vector3::Distance(transform().position(), camera.transform().position());
    // The distance is clamped as it is when stored, so a camera at the object's own position
    // compares equal on the next call.
    if (TakeInputs(TypeSpace::TransformSpace, camera.fieldOfView(), Same(r, transformRadius),
                   Same(std::max(d, 0.00001f), transformDistance), minPixels)) {
        transformRadius = r;
        // NaN stays NaN; a distance of 0 would give an infinite share.
        transformDistance = d < 0.00001f ? 0.00001f : d;
    }
}

void ScreenObject::UpdateDistanceMax()
{
    if (!distanceMaxPending) return;
    distanceMaxPending = false;
    // 10 pixels on a height of 1000 make a share of 0.01, which is then turned into a distance.
    const float s = minPX / screenHeight;
    switch (typeSpace) {
    case TypeSpace::TransformSpace:
        transformDistanceMax = type == Type::Sphere
                                   ? CameraControlSizes::CameraSphereDistance(cameraFOV, transformRadius, s)
                                   : CameraControlSizes::CameraQuadDistance(cameraFOV, s) * transformRadius;
        break;
    case TypeSpace::MSpace: {
        mRadius.NormalizeSpace();
        mDistanceMax.space(mRadius.space());
        mDistanceMax.size(type == Type::Sphere ? CameraControlSizes::CameraSphereDistance(cameraFOV, mRadius.size(), s)
                                               : CameraControlSizes::CameraQuadDistance(cameraFOV, s) * mRadius.size());
        break;
    }
    case TypeSpace::None: break;
    }
}

void ScreenObject::UpdateVisible()
{
    if (!visiblePending) return;
    visiblePending = false;
    // The limit must be current before the comparison below.
    UpdateDistanceMax();
    switch (typeSpace) {
    case TypeSpace::TransformSpace: _visible = transformDistance <= transformDistanceMax; break;
    case TypeSpace::MSpace: _visible = mDistance <= mDistanceMax; break;
    case TypeSpace::None: break;
    }
}

void ScreenObject::UpdateScreenSize()
{
    if (!screenSizePending) return;
    screenSizePending = false;
    // Visibility comes first because an object beyond its limit gets size 0 without any
    // projection.
    UpdateVisible();
    if (!_visible) {
        _screenSizePer = 0.0f;
        _screenSizePX = 0.0f;
        return;
    }
    float d = 0.0f;
    float r = 0.0f;
    if (typeSpace == TypeSpace::TransformSpace) {
        d = transformDistance;
        r = transformRadius;
    } else if (typeSpace == TypeSpace::MSpace) {
        mDistance.NormalizeSpace();
        d = mDistance.size();
        // Both lengths must share an exponent: a radius of 6 at exponent 6 beside a distance of 3
        // at exponent 8 becomes 0.06.
        r = mRadius.GetSize(mDistance.space());
    } else {
        return;
    }
    if (type == Type::Sphere) {
        // On or inside the ball the share has no real value: it covers
        // everything.
        _screenSizePer =
            d <= r ? std::numeric_limits<float>::infinity() : CameraControlSizes::CameraSphereSizePer(cameraFOV, d, r);
    } else {
        // The side is twice the radius: a share of 0.01 per unit and a radius of 3 give 0.06.
        _screenSizePer = 2.0f * r * CameraControlSizes::CameraQuadSizePer(cameraFOV, d);
    }
    _screenSizePX = _screenSizePer * screenHeight;
}

float ScreenObject::screenSizePer()
{
    UpdateScreenSize();
    return _screenSizePer;
}

float ScreenObject::screenSizePX()
{
    UpdateScreenSize();
    return _screenSizePX;
}

bool ScreenObject::visible()
{
    UpdateVisible();
    return _visible;
}

void ScreenObject::CopyFrom(const ScreenObject& other)
{
    type = other.type;
    typeSpace = other.typeSpace;
    cameraFOV = other.cameraFOV;
    screenHeight = other.screenHeight;
    mRadius = other.mRadius;
    mDistance = other.mDistance;
    mDistanceMax = other.mDistanceMax;
    transformRadius = other.transformRadius;
    transformDistance = other.transformDistance;
    transformDistanceMax = other.transformDistanceMax;
    // The pending flags travel with the cached answers, so the copy still recomputes what the
    // other had not yet settled.
    screenSizePending = other.screenSizePending;
    minPX = other.minPX;
    distanceMaxPending = other.distanceMaxPending;
    visiblePending = other.visiblePending;
    _screenSizePer = other._screenSizePer;
    _screenSizePX = other._screenSizePX;
    _visible = other._visible;
}

}  // namespace Caelix
