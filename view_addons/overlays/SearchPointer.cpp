/*
 * Places an arrow on the border of a screen area when the selected target lies outside it. Before
 * the attach step, the add-on copies the pointer's selection into the arrow element, fits the
 * area's corners to the current camera and rebuilds the element's four planes from them. The
 * element's own attach step then tests the target against those planes and computes a place, size
 * and angle, or disables itself. The planes must therefore be set before the element attaches;
 * with no target or no active area the element leaves the view's children.
 */
#include "view_addons/overlays/SearchPointer.h"

#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/ViewGroup.h"
#include "platform/canvas/ScreenRect.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "view_addons/base/TargetChilds.h"

#include <cmath>
#include <limits>

namespace Caelix::ViewAddons::SearchPointer {

using Plat::Plane;
using Plat::Vector3;

namespace {

// Where the ray from m through q meets the plane; false when it does not.
bool MeetPlane(const Plane& plane, const Vector3& m, const Vector3& q, Vector3& hit)
{
    const Vector3 d = q - m;
    const float dn = Vector3::Dot(plane.normal, d);
    if (dn == 0.0f) return false;
    // t counts in m-to-q distances, so t = 1 is q itself: with m 2 units inside the plane and dn =
    // -4, t is 0.5, halfway to q. The negated test also rejects NaN.
    const float t = -plane.GetDistanceToPoint(m) / dn;
    if (!(t > 0.0f) || !std::isfinite(t)) return false;
    hit = m + d * t;
    return true;
}

}  // namespace

// ---- SearchPointerElement --------------------------------------------------------

SearchPointerElement::SearchPointerElement() = default;

void SearchPointerElement::UpdateFrustumPlanes(const std::array<Vector3, 4>& corners)
{
    for (std::size_t i = 0; i < 4; ++i) {
        // Corners in front of the camera have a positive z and view positions a negative one,
        // hence the negation. Through the origin, only a corner's direction counts, not its
        // length.
        frustumPlanes[i].Set3Points(Vector3::zero, -corners[i], -corners[(i + 1) % 4]);
    }
}

bool SearchPointerElement::InFrustup(const Vector3& v) const
{
    if (!(v.z < 0.0f)) return false;
    for (const Plane& p : frustumPlanes) {
        if (!p.GetSide(v)) return false;
    }
    return true;
}

bool SearchPointerElement::InFrustup(const Vector3& center, float radius) const
{
    // A camera inside the sphere always passes. Otherwise the centre moves one radius along each
    // inward normal, so a plane rejects only spheres wholly outside it; near the area's corners
    // this can pass a sphere that misses the area.
    if (radius > center.magnitude()) return true;
    if (center.z - radius >= 0.0f) return false;
    for (const Plane& p : frustumPlanes) {
        if (!p.GetSide(center + p.normal * radius)) return false;
    }
    return true;
}

bool SearchPointerElement::UpdatePointerElement(View& v)
{
    if (target.IsEmpty()) return false;
    const View::Camera& cam = v.camera();
    v.target().FindElementViewPositonAndRotation(target, _position, std::numeric_limits<double>::quiet_NaN());
    const Vector3 vec = _position.vector();
    const int space = _position.space();
    const float d = vec.magnitude();
    float R = target.IsConstellation() ? 0.0f : target.GetRadius(space);
    if (!std::isfinite(d) || !std::isfinite(vec.x + vec.y + vec.z)) return false;
    // With R = 0 the target is handled as a point, which also covers a camera inside the target's
    // radius.
    if (!std::isfinite(R) || d < R || target.IsConstellation() || R * cam.QuadScreenSizePer(d) < 1.0f) R = 0.0f;

    if (InFrustup(vec)) return false;

    // A target behind the camera is mirrored to the same depth in front, so the same planes serve
    // both cases. m is the view axis at that depth, q the arrow's place.
    const float zd = -std::fabs(vec.z);
    const Vector3 m(0.0f, 0.0f, zd);
    Vector3 q(vec.x, vec.y, zd);
    bool inside = true;
    for (const Plane& plane : frustumPlanes) {
        if (plane.GetSide(q)) continue;
        inside = false;
        Vector3 hit;
        if (MeetPlane(plane, m, q, hit)) q = hit;
    }
    // Behind the camera yet mirrored into the area: q is pushed outward from m to the first plane
    // on its ray, so the arrow still sits on the border. Exactly on the axis no plane is met and q
    // stays at the centre.
    if (vec.z > 0.0f && inside) {
        float best = std::numeric_limits<float>::infinity();
        Vector3 nearest = q;
        for (const Plane& plane : frustumPlanes) {
            Vector3 hit;
            if (!MeetPlane(plane, m, q, hit)) continue;
            const float sq = (hit - q).sqrMagnitude();
            if (sq < best) {
                best = sq;
                nearest = hit;
            }
        }
        q = nearest;
    }

    // Proportional to depth, so the arrow covers the same share of the screen at any target
    // distance.
    const float size = cam.tan * 2.0f * std::fabs(vec.z) * scaleMutiply * (v.textDPIScreenScale * 10.0f);
    _radius.size(size);
    _radius.space(space);

    if (vec.z < 0.0f) {
        Vector3 p;
        if (!View::Camera::SphereEdge(vec, R, Vector3::back, p)) return false;
        if (!(p.z != 0.0f)) return false;
        // The target's edge is projected to q's depth, pulled in by arrowOffset arrow sizes and
        // compared with q by distance from m. An edge at 5 with offset 0.1 and size 2 counts as
        // 4.8; if q is at 4.9, no arrow is shown.
        p = p * (zd / p.z);
        Vector3 a = p - m;
        const float am = a.magnitude();
        if (am > 0.0f) a = a * ((am - arrowOffset * size) / am);
        const Vector3 b = q - m;
        if (a.magnitude() < b.magnitude()) return false;
    }

    _position.vector(q);
    // A border point along +x from m gives 90 degrees, one along +y gives 180.
    const float alpha = std::atan2(-(q.y - m.y), q.x - m.x) * -57.29578f + 90.0f;
    _rotation = Plat::Quaternion::AngleAxis(alpha, Vector3::forward);
    return true;
}

void SearchPointerElement::AttachAsViewChild(ElementList& elements, ElementList& lightSources, View& v)
{
    enableElement = UpdatePointerElement(v);
    Element::AttachAsViewChild(elements, lightSources, v);
}

void SearchPointerElement::FinalizeView_Layer()
{
    ViewGroup* group = viewGroup.get();
    if (!group) return;
    sceneObject().layer(group->layer);
    if (Plat::SceneObject* mesh = arrowMesh.get()) mesh->layer(group->layer);
}

void SearchPointerElement::Describe(Plat::FieldList& f)
{
    Element::Describe(f);
    f.Add("arrowMesh", &SearchPointerElement::arrowMesh);
    f.Add("scaleMutiply", &SearchPointerElement::scaleMutiply);
    f.Add("arrowOffset", &SearchPointerElement::arrowOffset);
}

// ---- SearchPointerAddon ----------------------------------------------------------

SearchPointerAddon::SearchPointerAddon() = default;

void SearchPointerAddon::Register()
{
    ViewAddon::Register();
    if (View* v = view.get()) {
        // Removing before adding keeps a repeated Register from subscribing the handler twice.
        v->onUpdateView_BeforeElementsAttach -= {this, &SearchPointerAddon::BeforeElementsAttach};
        v->onUpdateView_BeforeElementsAttach += {this, &SearchPointerAddon::BeforeElementsAttach};
    }
}

void SearchPointerAddon::Unregister()
{
    ViewAddon::Unregister();
    View* v = view.get();
    if (v) v->onUpdateView_BeforeElementsAttach -= {this, &SearchPointerAddon::BeforeElementsAttach};
    if (SearchPointerElement* e = pointerElement.get()) {
        if (v) RemoveTargetChild(*v, e);
        if (e->sceneObject().activeSelf()) e->sceneObject().SetActive(false);
    }
}

void SearchPointerAddon::BeforeElementsAttach()
{
    View* v = view.get();
    SearchPointerElement* e = pointerElement.get();
    PointerEvents* pointer = v ? v->pointerEvents.get() : nullptr;
    if (!v || !e || !pointer) return;
    pointer->GetSelElementIncludingConstellation(e->target);
    Plat::ScreenRect* area = pointerArea.get();
    if (!area || !area->sceneObject().activeInHierarchy() || e->target.IsEmpty()) {
        RemoveTargetChild(*v, e);
        if (e->sceneObject().activeSelf()) e->sceneObject().SetActive(false);
        return;
    }
    AddTargetChild(*v, e);
    area->GetWorldCorners(pointerAreaWorldCorners);
    const View::Camera& cam = v->camera();
    if (!View::IsStereoOn() && cam.fov != 60.0f) {
        const float k = cam.tan / View::Camera::tan60;
        for (Vector3& c : pointerAreaWorldCorners) {
            c.x *= k;
            c.y *= k;
        }
    }
    if (cam.centerPoint.x != 0.0f || cam.centerPoint.y != 0.0f) {
        for (Vector3& c : pointerAreaWorldCorners) {
            // The centre shift applies at depth 1, so the corner is brought there first: (2, 1, 4)
            // becomes (0.5, 0.25, 1), and with tanh 0.8 and centerPoint.x 0.1 its x ends at 0.58.
            if (c.z != 0.0f) c = Vector3(c.x / c.z, c.y / c.z, 1.0f);
            if (cam.centerPoint.x != 0.0f) c.x += cam.tanh * cam.centerPoint.x;
            if (cam.centerPoint.y != 0.0f) c.y += cam.tan * cam.centerPoint.y;
        }
    }
    e->UpdateFrustumPlanes(pointerAreaWorldCorners);
}

void SearchPointerAddon::Describe(Plat::FieldList& f)
{
    ViewAddon::Describe(f);
    f.Add("pointerArea", &SearchPointerAddon::pointerArea);
    f.Add("canvasArea", &SearchPointerAddon::canvasArea);
    f.Add("pointerElement", &SearchPointerAddon::pointerElement);
}

}  // namespace Caelix::ViewAddons::SearchPointer
