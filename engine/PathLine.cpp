// Caelix::PathLine: binding to a body, attach, visibility with near and far,
// drawn segments and their opacity. Segments are drawn by the "Line" shader
// at `width` pixels, whatever their distance.

#include "engine/PathLine.h"

#include "engine/Body.h"
#include "engine/Engine.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/ViewGroup.h"
#include "engine/base/Date.h"
#include "orbits/Calc.h"
#include "orbits/CalcElliptic.h"
#include "orbits/CalcEphemeris.h"
#include "orbits/CalcParabolic.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/draw/Line3D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace Caelix {

// These tints go to the material in FinalizeView. The mesh's own colours stay white and carry only
// the fade in their alpha.
Plat::Color PathLine::colorPlanet{65.0f / 255.0f, 100.0f / 255.0f, 1.0f, 0.45f};
Plat::Color PathLine::colorDwarf{1.0f, 80.0f / 255.0f, 0.0f, 0.15f};
Plat::Color PathLine::colorComet{80.0f / 255.0f, 1.0f, 140.0f / 255.0f, 0.35f};
Plat::Color PathLine::colorStar{0.0f, 75.0f / 255.0f, 75.0f / 255.0f, 0.65f};

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// NaN would pass through Clamp01 unchanged and has no defined rounding, so non-finite values
// become 0, fully transparent. 0.5 gives 127.5, rounded to 128.
std::uint8_t ToByte(float v)
{
    if (!std::isfinite(v)) return 0;
    return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

}  // namespace

PathLine::~PathLine() = default;

// Binds the path once; further calls do nothing until Clear. The flag is set before the orbit type
// is known, so a body whose calc fits no branch is logged once and not tried again on each call.
void PathLine::Init(Body& body, View* view)
{
    (void)view;
    if (InitDone) return;
    InitDone = true;
    pathBody = &body;
    Calc* c = body.calc();
    datePoints = DatePoints::CreateFromCalc(c);
    includeParentRotation = body.includeParentRotation;
    MDist z;
    // z becomes the size of the orbit: the ellipse's axis, the farther of the positions at the two
    // ends of the parabolic date range, or the ephemeris's furthest distance.
    if (CalcElliptic* e = c ? c->elliptic() : nullptr) {
        z = e->smAxis;
    } else if (CalcParabolic* p = c ? c->parabolic() : nullptr) {
        MSpace a;
        MSpace b;
        p->CalcJDPosition(p->jd_available_min, a);
        p->CalcJDPosition(p->jd_available_max, b);
        z = a > b ? MDist(a.size(), a.space()) : MDist(b.size(), b.space());
    } else if (CalcEphemeris* eph = c ? c->ephemeris() : nullptr) {
        z = eph->furthestDist;
    } else {
        Plat::Log::Error("PathLine : wrong Calc Type");
        return;
    }
    // The radius is brought to the exponent of the path's points so that both can be used
    // together; without points it keeps its own. For example 5 at exponent 11 becomes 6 with the
    // 1.2 margin, or 600 at exponent 9.
    const int space = datePoints ? datePoints->space() : z.space();
    _radius = MDist(1.2f * z.size(), z.space());
    _radius.ConvertSpace(space);
    originalTransformRadius = _radius.size();
    // Zero or a non-finite value would be useless as a scale, so 1 stands in for it.
    if (!std::isfinite(originalTransformRadius) || originalTransformRadius == 0.0f) originalTransformRadius = 1.0f;
    const bool planetOrMoon = body.type == Body::BodyType::Planet || body.type == Body::BodyType::Moon;
    // c cannot be null here, since the branch without a calc has returned. The choice decides the
    // fade in UpdateSegmentColors: Continuous fades by the viewing angle, Directional by date.
    graphicsType = (c->elliptic() && planetOrMoon) ? GraphicsType::Continuous : GraphicsType::Directional;
    switch (body.type) {
    case Body::BodyType::Comet:
    case Body::BodyType::Spacecraft: color = colorComet; break;
    case Body::BodyType::Dwarf: color = colorDwarf; break;
    case Body::BodyType::Star: color = colorStar; break;
    default: color = colorPlanet; break;
    }
}

// Drops the points, which makes FinalizeView return early and UpdateViewNearFar fall back to the
// plain element, and lets Init bind again. The mesh is left alone; DestroyLine releases it.
void PathLine::Clear()
{
    if (!InitDone) return;
    InitDone = false;
    datePoints.reset();
}

// Compares y in the path's own axes, without the view rotation. Among equal points the first wins,
// and `position` is untouched when false is returned.
bool PathLine::GetLowestPoint(MSpace& position) const
{
    if (!datePoints || datePoints->points.empty()) return false;
    const auto& pts = datePoints->points;
    std::size_t best = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        if (pts[i].y < pts[best].y) best = i;
    }
    position.space(datePoints->space());
    position.vector(pts[best]);
    return true;
}

MDist PathLine::viewDistanceMax()
{
    Body* b = pathBody.get();
    return b ? b->viewDistanceMax() : MDist();
}

// Narrows the caller's permission by the body's own switch and date range, then calls the base in
// either case, so a refused path still goes through it with the flag false. Without a body only
// attachAllowed counts.
void PathLine::AttachToView(ElementList& elements, ElementList& lightSources, View& view, const Target* from,
                            const MSpace& fromViewPosition, const Plat::Quaternion& fromViewRotation,
                            const MSpace& fromPosition, Plat::Quaternion addRotation, bool attachAllowed,
                            const ViewReadyCallback* callOnViewPositionAndRotationReady)
{
    Body* b = pathBody.get();
    Engine* engine = view.engine.get();
    Date* date = engine ? engine->date.get() : nullptr;
    // Without an engine or date the body is asked about NaN.
    const double jd = date ? date->jd : std::numeric_limits<double>::quiet_NaN();
    const bool allowed = attachAllowed && (!b || (b->enableElement && b->IsJDAllowed(jd)));
    Element::AttachToView(elements, lightSources, view, from, fromViewPosition, fromViewRotation, fromPosition,
                          addRotation, allowed, callOnViewPositionAndRotationReady);
}

namespace {

// Compares bytes rather than values: a NaN equals the same NaN, so it does not force new work each
// frame, while 0 and -0 differ, which costs no more than one needless recomputation. T must be
// plain data without pointers to its contents.
template <class T>
bool SameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Vectors need their own overload, since the bytes of the vector object are not those of its
// elements. The empty case is settled first because data() may then be null.
template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

// True when each input of the last measure is unchanged. The visibility flags are an output, so
// only their count is compared; the caller restores their values.
bool PathLine::NearFarStands(const DatePoints& dp, const Plat::Vector3& origin,
                             const std::array<Plat::Plane, 4>& planes) const
{
    const NearFarMemo& m = nearFar_;
    return m.valid && m.space == dp.space() && SameBits(m.origin, origin) && SameBits(m.rotation, _viewRotation) &&
           SameBits(m.planes, planes) && m.visible.size() == dp.pointsVisible.size() && SameBits(m.points, dp.points) &&
           SameBits(m.dateOff, dp.pointsDateOff);
}

// Returns the remembered measure when its inputs are unchanged and measures again otherwise. Each
// new measure raises nearFarStamp_, by which SegmentsStand knows that segments made earlier are
// out of date; a reused measure leaves the stamp alone.
bool PathLine::UpdateViewNearFar(View& view)
{
    DatePoints* dp = datePoints.get();
    // A path never bound to an orbit is measured as a plain element.
    if (!dp) {
        nearFar_.valid = false;
        ++nearFarStamp_;
        return Element::UpdateViewNearFar(view);
    }
    // The points must be current before they are compared with the remembered ones.
    dp->UpdatePoints();
    const Plat::Vector3 origin = -_viewPosition.GetVector(dp->space());
    const std::array<Plat::Plane, 4>& planes = view.camera().frustumPlanes;
    if (NearFarStands(*dp, origin, planes)) {
        // The same measure as last time: its answers are put back as they
        // were (whoever changed them since).
        const NearFarMemo& m = nearFar_;
        dp->pointsVisible = m.visible;
        viewPlaneSpace = m.space;
        viewPlane = m.plane;
        // A failed measure sets no near and far, so none are put back.
        if (m.result) {
            viewNear = m.nearDist;
            viewFar = m.farDist;
        }
        return m.result;
    }
    ++nearFarStamp_;
    const bool result = MeasureNearFar(view, *dp);
    NearFarMemo& m = nearFar_;
    // With fewer than two points MeasureNearFar returns before it writes the plane or the flags,
    // so there is nothing worth keeping.
    m.valid = static_cast<int>(dp->points.size()) >= 2;
    if (m.valid) {
        m.points.assign(dp->points.begin(), dp->points.end());
        m.dateOff.assign(dp->pointsDateOff.begin(), dp->pointsDateOff.end());
        m.visible = dp->pointsVisible;
        m.origin = origin;
        m.rotation = _viewRotation;
        m.planes = planes;
        m.space = dp->space();
        m.plane = viewPlane;
        m.nearDist = viewNear;
        m.farDist = viewFar;
        m.result = result;
    }
    return result;
}

// Finds the depth range of the on-screen points, their visibility flags and the orbit's plane, all
// in camera space at the points' exponent. Returns false with viewNear and viewFar untouched when
// no point is on screen.
bool PathLine::MeasureNearFar(View& view, DatePoints& dp_)
{
    DatePoints* dp = &dp_;
    const int n = static_cast<int>(dp->points.size());
    if (n < 2) return false;
    const int space = dp->space();
    // The camera is at zero in this space, so the negated view position is where the path's own
    // origin lies.
    const Plat::Vector3 origin = -_viewPosition.GetVector(space);
    // The rotation's terms worked out once, as the quaternion's product with
    // a vector works them out, and the screen test of the camera on local
    // copies: the walk over the points calls nothing.
    const Plat::Quaternion q = _viewRotation;
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    // A quarter turn about y (y and w both 0.7071) gives r02 = 1, r20 = -1 and r00 = r22 = 0, so
    // the point (0, 0, 1) turns to (1, 0, 0).
    const float r00 = 1.0f - (yy + zz), r01 = xy - wz, r02 = xz + wy;
    const float r10 = xy + wz, r11 = 1.0f - (xx + zz), r12 = yz - wx;
    const float r20 = xz - wy, r21 = yz + wx, r22 = 1.0f - (xx + yy);
    const Plat::Vector3* points = dp->points.data();
    auto cameraSpace = [&](int i) {
        const Plat::Vector3& p = points[i];
        return origin + Plat::Vector3{r00 * p.x + r01 * p.y + r02 * p.z, r10 * p.x + r11 * p.y + r12 * p.z,
                                      r20 * p.x + r21 * p.y + r22 * p.z};
    };
    const std::array<Plat::Plane, 4> planes = view.camera().frustumPlanes;
    // A point counts when it is in front of the camera and on the positive side of all four
    // planes. The tests are negated so that NaN coordinates count as off screen.
    auto onScreen = [&](const Plat::Vector3& c) {
        if (!(c.z > 0.001f)) return false;
        for (const Plat::Plane& plane : planes) {
            if (!(Plat::Vector3::Dot(plane.normal, c) + plane.distance > 0.0f)) return false;
        }
        return true;
    };
    viewPlaneSpace = space;
    // Three points about a third of the path apart fix the plane; 100 points use indices 0, 33 and
    // 66. It is set before the early return below, so it is fresh even when nothing is on screen.
    viewPlane.Set3Points(cameraSpace(0), cameraSpace(n / 3), cameraSpace(2 * (n / 3)));
    float zMax = 0.0f;
    float zMin = std::numeric_limits<float>::infinity();
    bool any = false;
    for (int i = 0; i < n; ++i) {
        const Plat::Vector3 c = cameraSpace(i);
        const bool on = onScreen(c);
        dp->pointsVisible[static_cast<std::size_t>(i)] = on;
        // Only points really on screen shape the depth range; those added by the widening below do
        // not.
        if (on) {
            any = true;
            zMax = std::max(zMax, c.z);
            zMin = std::min(zMin, c.z);
        }
    }
    if (!any) return false;
    // Widen each visible run by one point at both ends, wrapping around.
    // Each step reads the visibility from before the walk: the only flag
    // changed ahead of its reading is the last point's (by the first step),
    // so the walk keeps its first value.
    const bool lastWas = dp->pointsVisible[static_cast<std::size_t>(n - 1)];
    // Starting from the last point's flag makes the path a ring. Flags 0 0 1 1 0 0 become 0 1 1 1
    // 1 0, and 1 0 0 0 becomes 1 1 0 1.
    bool prevWas = lastWas;
    for (int i = 0; i < n; ++i) {
        const bool was = i == n - 1 ? lastWas : static_cast<bool>(dp->pointsVisible[static_cast<std::size_t>(i)]);
        if (was != prevWas) {
            if (prevWas) {
                dp->pointsVisible[static_cast<std::size_t>(i)] = true;
            } else {
                const int p = i == 0 ? n - 1 : i - 1;
                dp->pointsVisible[static_cast<std::size_t>(p)] = true;
            }
        }
        prevWas = was;
    }
    viewFar.space(space);
    viewFar.size(zMax);
    viewNear.space(space);
    viewNear.size(zMin);
    return true;
}

// Gives each segment, a pair of entries in linePoints, a white colour whose alpha is its fade. It
// needs the segments from AttachPointsToLine and, for Continuous paths, the viewPlane left by the
// last near/far measure.
void PathLine::UpdateSegmentColors()
{
    DatePoints* dp = datePoints.get();
    if (!dp) return;
    const std::size_t segs = dp->linePoints.size() / 2;
    if (colors.size() != segs) colors.assign(segs, Plat::Color32(255, 255, 255, 255));
    if (graphicsType == GraphicsType::Directional) {
        for (std::size_t i = 0; i < segs; ++i) {
            const float d = dp->linePointsDateOff[i];
            // An offset of 0 keeps the full opacity, 0.5 leaves about 0.54 of it, and from about
            // 0.83 on the segment is transparent.
            const float a = opacity * (1.0f - std::pow(Clamp01(1.2f * d), 1.5f));
            colors[i] = Plat::Color32(255, 255, 255, ToByte(a));
        }
    } else if (graphicsType == GraphicsType::Continuous) {
        const Plat::Vector3 n = viewPlane.normal;
        const Plat::Vector3 v = Plat::Vector3::Normalize(_viewPosition.vector());
        // 1 when the orbit's plane is seen face on, 0 when it is seen edge on.
        const float facing = std::fabs(Plat::Vector3::Dot(n, -v));
        const Plat::Vector3 origin = -_viewPosition.GetVector(dp->space());
        const Plat::Vector3 closest = viewPlane.ClosestPointOnPlane(Plat::Vector3::zero);
        // The direction from the path's origin to the plane's point nearest the camera, turned
        // back into the path's own axes. The points can then be tested against it without rotating
        // each one.
        const Plat::Vector3 c = Plat::Quaternion::Inverse(_viewRotation) * Plat::Vector3::Normalize(closest - origin);
        for (std::size_t i = 0; i < segs; ++i) {
            const Plat::Vector3 p = Plat::Vector3::Normalize(dp->linePoints[2 * i]);
            // f is 1 on the side towards the camera and 0 on the far side; t rises from 0 to 1
            // while f goes from 0.4 to 0.6.
            const float f = Clamp01(0.5f + 0.5f * Plat::Vector3::Dot(p, c));
            const float t = Clamp01((f - 0.4f) / 0.2f);
            // Seen face on, every segment gets 0.48 of the opacity. Seen edge on, the near side
            // gets 0.8 and the far side 0.16, so the far half recedes.
            const float a = 0.8f * opacity * Clamp01(0.6f * facing + (1.0f - facing) * (0.2f + 0.8f * f * t));
            colors[i] = Plat::Color32(255, 255, 255, ToByte(a));
        }
    }
}

// Turns the measured path into what the renderer shows. Segments, then colours, then mesh: each
// step works from the one before and is skipped when its inputs are unchanged. UpdateViewNearFar
// must have run for this view first, as it supplies the visibility, the plane and the stamp.
void PathLine::FinalizeView()
{
    ViewGroup* group = viewGroup.get();
    DatePoints* dp = datePoints.get();
    if (!group || !dp) return;
    FinalizeView_Transform();
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    static const int tintId = Plat::Shader::PropertyToID("_TintColor");
    static const int mainTexId = Plat::Shader::PropertyToID("_MainTex");
    // A material set from outside is used as it is; ownMaterial_ records only one made here, which
    // is the one OnDestroy may destroy.
    if (device && !material) {
        material = materialSource ? device->CopyMaterial(materialSource) : device->CreateMaterial("Line");
        ownMaterial_ = material;
    }
    // The segments and their colours stand while the near/far measure and
    // what they are made from do; else they are made again.
    const bool segmentsStand = SegmentsStand(*dp);
    if (!segmentsStand) {
        dp->AttachPointsToLine(limitLinePointsRatio);
        UpdateSegmentColors();
        SegmentsMemo& m = segments_;
        m.stamp = nearFarStamp_;
        m.ratio = limitLinePointsRatio;
        m.opacity = opacity;
        m.type = graphicsType;
        m.viewVector = _viewPosition.vector();
        m.viewSpace = _viewPosition.space();
        m.viewRotation = _viewRotation;
        // Kept only once the mesh has been compared with them below.
        m.valid = false;
    }
    if (!device) return;
    if (material) {
        // The tint is set on each call and is not part of the mesh, so a new `color` needs no
        // rebuild.
        device->SetColor(material, tintId, color);
        if (texture) device->SetTexture(material, mainTexId, texture);
    }
    // The mesh is built again only when the segments, their colours or the
    // width changed since it was last uploaded; one scratch buffer serves
    // every path.
    const View* v = group->view.get();
    const float pixels = width * (v ? v->lineDPIScreenScale : 1.0f);
    const std::size_t segments = dp->linePoints.size() / 2;
    // Segments that stand were compared with the mesh when they were made;
    // only the width can have changed since.
    if (segments > 0 && (!line || (segmentsStand ? pixels != drawnWidth_ : MeshChanged(pixels)))) {
        static Plat::MeshData data;
        Plat::Line3D::BuildMesh(dp->linePoints, Plat::Line3D::LineType::Discrete, colors, pixels, data);
        if (!line) {
            line = device->CreateMesh(data);
        } else if (!device->UpdateMesh(line, data)) {
            // Leaving here keeps segments_ invalid and the drawn copies old, so the next call
            // makes the segments and compares them with the mesh again.
            return;
        }
        drawnPoints_.assign(dp->linePoints.begin(), dp->linePoints.end());
        drawnColors_.assign(colors.begin(), colors.end());
        drawnWidth_ = pixels;
    }
    // From here the mesh matches the segments, so later calls may skip both steps, provided the
    // measure behind them was itself kept.
    segments_.valid = nearFar_.valid;
    if (sceneObject().layer() != group->layer) sceneObject().layer(group->layer);
    // The line stays on screen as this view update placed it until the next
    // one: frames in which the engine does not recompute the scene show it
    // too.
    Plat::MeshRenderer* r = renderer_.get();
    if (!r) {
        r = sceneObject().GetComponent<Plat::MeshRenderer>();
        if (!r) r = sceneObject().AddComponent<Plat::MeshRenderer>();
        renderer_ = r;
    }
    if (!r) return;
    const bool drawn = line && material && segments > 0;
    r->mesh = drawn ? line : Plat::MeshHandle{};
    r->material = drawn ? material : Plat::MaterialHandle{};
}

// The stamp shows that no new measure was made since. The points and flags are still compared with
// the measure's copies, because they can be changed from outside without raising it.
bool PathLine::SegmentsStand(const DatePoints& dp) const
{
    const SegmentsMemo& m = segments_;
    return m.valid && nearFar_.valid && m.stamp == nearFarStamp_ && m.ratio == limitLinePointsRatio &&
           SameBits(m.opacity, opacity) && m.type == graphicsType && m.viewSpace == _viewPosition.space() &&
           SameBits(m.viewVector, _viewPosition.vector()) && SameBits(m.viewRotation, _viewRotation) &&
           SameBits(nearFar_.points, dp.points) && dp.pointsVisible == nearFar_.visible;
}

// Compares the new segments with the copies taken at the last upload, cheapest tests first.
// datePoints must not be null, which FinalizeView has checked. A NaN coordinate differs from
// itself and so always counts as a change.
bool PathLine::MeshChanged(float pixels) const
{
    const std::vector<Plat::Vector3>& pts = datePoints->linePoints;
    if (pixels != drawnWidth_ || pts.size() != drawnPoints_.size() || colors.size() != drawnColors_.size()) return true;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Plat::Vector3& a = pts[i];
        const Plat::Vector3& b = drawnPoints_[i];
        if (a.x != b.x || a.y != b.y || a.z != b.z) return true;
    }
    for (std::size_t i = 0; i < colors.size(); ++i) {
        if (colors[i] != drawnColors_[i]) return true;
    }
    return false;
}

// Empties the renderer before the mesh is destroyed, so that it does not keep a handle to a dead
// mesh. With `line` empty the next FinalizeView that has segments builds a new mesh, even if the
// segments themselves still stand.
void PathLine::DestroyLine()
{
    if (Plat::MeshRenderer* r = renderer_.get()) r->mesh = {};
    if (Plat::GfxDevice* device = Plat::GfxDevice::Current()) {
        if (line) device->DestroyMesh(line);
    }
    line = {};
    drawnPoints_.clear();
    drawnColors_.clear();
}

void PathLine::OnDisable() { DestroyLine(); }

void PathLine::OnDestroy()
{
    // Calling this again after OnDisable does no harm: `line` is already empty.
    DestroyLine();
    if (Plat::GfxDevice* device = Plat::GfxDevice::Current(); device && ownMaterial_) {
        device->DestroyMaterial(ownMaterial_);
    }
    ownMaterial_ = {};
    // Cleared too, since it may be the same handle as the material just destroyed.
    material = {};
}

}  // namespace Caelix
