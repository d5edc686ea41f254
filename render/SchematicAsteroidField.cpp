/*
 * Drives a schematic asteroid ring through the view's steps. UpdateAt turns the clock's date into
 * an age and blends the radii, UpdateViewNearFar finds from two sampled rims whether the ring is
 * on screen and how deep it reaches, and the two FinalizeView steps pass layer, lights, material
 * values and size to the belt that holds the mesh. CurrentAspect serves both the update and the
 * visibility test, so the belt's inner edge and the tested inner rim agree. It blends aspects
 * worked out in the first UpdateAt, which therefore has to come first. Without a belt, the steps
 * skip its share.
 */
#include "render/SchematicAsteroidField.h"

#include "engine/Engine.h"
#include "engine/FieldCodecs.h"
#include "engine/ViewCamera.h"
#include "engine/ViewGroup.h"
#include "engine/base/Date.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "render/SimpleBelt.h"

#include <algorithm>
#include <limits>

#include <cmath>

namespace Caelix {

// 365 days, 5 h 48 min 46.08 s, or 365.2422 days. Divided by hoursInYear this is almost exactly 1,
// so one update changes the age by about one unit at most.
const Plat::TimeSpan SchematicAsteroidField::dateDeltaMax =
    Plat::TimeSpan(365, 5, 48, 46) + Plat::TimeSpan::FromMilliseconds(80.0);

namespace {
// Converts the inner radius to the outer one's exponent before dividing, since sizes under
// different exponents cannot be compared. For example, 300 x 10^9 inside 0.5 x 10^12 gives 0.3 /
// 0.5 = 0.6. A zero, infinite or NaN outer size gives 0.
float Aspect(const MDist& inner, const MDist& outer)
{
    const float o = outer.size();
    if (!(o != 0.0f) || !std::isfinite(o)) return 0.0f;
    return inner.GetSize(outer.space()) / o;
}
}  // namespace

float SchematicAsteroidField::CurrentAspect() const
{
    return radiusInnerAspectRealistic + (radiusInnerAspectSchematic - radiusInnerAspectRealistic) * schematizeDistances;
}

// Without an engine or its clock the whole step is left out, and radius, age and position keep
// their last values.
void SchematicAsteroidField::UpdatePositionRotationAndRadius(View& /*view*/)
{
    Engine* engine = Engine::Instance();
    if (!engine || !engine->date) return;
    UpdateAt(engine->date->date, engine->date->jd);
}

void SchematicAsteroidField::UpdateAt(const Plat::DateTime& date, double jd)
{
    // The first call only records the date and adds no age. The four radii have to be set before
    // it: the aspects are computed here once, while the blended outer radius is read afresh on
    // each call.
    if (!initDone) {
        initDone = true;
        dateLast = date;
        age = 0.0f;
        radiusInnerAspectRealistic = Aspect(radiusRealisticInner, radiusRealisticOuter);
        radiusInnerAspectSchematic = Aspect(radiusSchematicInner, radiusSchematicOuter);
    } else {
        // dateLast takes the full new date before the step is limited, so the excess of a large
        // jump is dropped and not caught up later. A jump of 730 days adds about 1 to the age, the
        // same jump backwards takes about 1 away.
        Plat::TimeSpan step = date - *dateLast;
        dateLast = date;
        if (step > dateDeltaMax) step = dateDeltaMax;
        if (step < -dateDeltaMax) step = -dateDeltaMax;
        const float add = static_cast<float>(step.TotalHours()) / static_cast<float>(hoursInYear);
        age += add;
        if (NebraSimpleBelt_SKV3* b = nebraBelt.get()) b->age += add;
    }
    MDist::Lerp(_radius, radiusRealisticOuter, radiusSchematicOuter, schematizeDistances);
    const float aspect = CurrentAspect();
    // An exact comparison: the stored aspect starts at 0, so the first aspect other than 0 already
    // counts as a change.
    if (innerAspect != aspect) {
        innerAspect = aspect;
        ++rebuilds;
    }
    if (NebraSimpleBelt_SKV3* b = nebraBelt.get()) {
        // The belt may be bound after the first update, so its age is zeroed when it is first seen
        // here. This also discards whatever was added to it before, including the step just above.
        if (!initAge_) {
            b->age = 0.0f;
            initAge_ = true;
        }
        // Measured in the belt's own units, as a fraction of its outer radius. Each asteroid's
        // orbit distance was drawn between the two radii, so a new inner radius needs a full
        // Rebuild and not just UpdateMesh.
        const float inner = b->outerRadius * aspect;
        if (b->innerRadius != inner) {
            b->innerRadius = inner;
            b->Rebuild();
        }
    }
    Element::UpdatePositionRotationAndRadius(jd);
}

// Built on the first call and kept. 128 steps of 2.8125 degrees make 360, so the points go round
// once without repeating the first; point 32 lies a quarter turn from forward.
const std::array<Plat::Vector3, SchematicAsteroidField::CircPoints::kCount>&
SchematicAsteroidField::CircPoints::points()
{
    static const std::array<Plat::Vector3, kCount> table = [] {
        std::array<Plat::Vector3, kCount> p{};
        for (int i = 0; i < kCount; ++i)
            p[static_cast<std::size_t>(i)] =
                Plat::Quaternion::AngleAxis(static_cast<float>(i) * 2.8125f, Plat::Vector3::up) *
                Plat::Vector3::forward;
        return p;
    }();
    return table;
}

void SchematicAsteroidField::CircPoints::UpdateViewNearFar(View& view, float radius, const Plat::Vector3& v,
                                                           const Plat::Quaternion& q)
{
    // Start values that lose against the first visible point in min and max. With no visible point
    // they remain as they are, so callers must check onScreen before using the depths.
    onScreen = false;
    nearDist = std::numeric_limits<float>::max();
    farDist = 0.0f;
    // The rotation's terms worked out once, as the quaternion's product with
    // a vector works them out, and the camera's screen test on a local copy
    // of its planes: the walk calls nothing.
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    const float r00 = 1.0f - (yy + zz), r01 = xy - wz, r02 = xz + wy;
    const float r10 = xy + wz, r11 = 1.0f - (xx + zz), r12 = yz - wx;
    const float r20 = xz - wy, r21 = yz + wx, r22 = 1.0f - (xx + yy);
    const Plat::Vector3 minusV = -v;
    const std::array<Plat::Plane, 4> planes = view.camera().frustumPlanes;
    for (const Plat::Vector3& point : points()) {
        const Plat::Vector3 p = point * radius;
        const Plat::Vector3 e = minusV + Plat::Vector3{r00 * p.x + r01 * p.y + r02 * p.z,
                                                       r10 * p.x + r11 * p.y + r12 * p.z,
                                                       r20 * p.x + r21 * p.y + r22 * p.z};
        // Drops points behind the camera or almost at it before the plane tests. The negated
        // comparison also rejects a NaN depth. The depth kept below is e.z, along the view axis,
        // not the straight distance to the point.
        if (!(e.z > 0.001f)) continue;
        bool inside = true;
        for (const Plat::Plane& plane : planes) {
            if (!(Plat::Vector3::Dot(plane.normal, e) + plane.distance > 0.0f)) {
                inside = false;
                break;
            }
        }
        if (!inside) continue;
        onScreen = true;
        nearDist = std::min(nearDist, e.z);
        farDist = std::max(farDist, e.z);
    }
}

bool SchematicAsteroidField::UpdateViewNearFar(View& view)
{
    // Both quantities are expressed in the larger exponent so they can be combined as plain
    // floats. A position of 2 x 10^9 and a radius of 5 x 10^11 become 0.02 and 5 at exponent 11.
    const int space = std::max(_viewPosition.space(), _radius.space());
    const Plat::Vector3 v = _viewPosition.GetVector(space);
    const float r = _radius.GetSize(space);
    const float aspect = CurrentAspect();
    innerPoints.UpdateViewNearFar(view, r * aspect, v, _viewRotation);
    outerPoints.UpdateViewNearFar(view, r, v, _viewRotation);
    // Returning here leaves viewNear and viewFar at their earlier values.
    if (!innerPoints.onScreen && !outerPoints.onScreen) return false;
    viewNear.space(space);
    viewFar.space(space);
    // A rim that is off screen contributes a neutral value. If only the outer rim shows, at depths
    // 4 to 9, near becomes 4 and far becomes 9.
    viewNear.size(std::min(innerPoints.onScreen ? innerPoints.nearDist : std::numeric_limits<float>::max(),
                           outerPoints.onScreen ? outerPoints.nearDist : std::numeric_limits<float>::max()));
    viewFar.size(
        std::max(innerPoints.onScreen ? innerPoints.farDist : 0.0f, outerPoints.onScreen ? outerPoints.farDist : 0.0f));
    return true;
}

void SchematicAsteroidField::FinalizeView_Layer()
{
    ViewGroup* group = viewGroup.get();
    if (!group) return;
    sceneObject().layer(group->layer);
    // The belt's models are scene objects of their own, so the layer is set on each as well. The
    // lights are passed by address, not copied, and that address is renewed on each call to follow
    // the current group.
    if (NebraSimpleBelt_SKV3* b = nebraBelt.get()) {
        for (const auto& m : b->models)
            if (Plat::SceneObject* o = m.get()) o->layer(group->layer);
        b->lights = &group->lights;
    }
}

void SchematicAsteroidField::FinalizeView_Transform()
{
    Element::FinalizeView_Transform();
    NebraSimpleBelt_SKV3* b = nebraBelt.get();
    if (!b) return;
    // Rebuild is what creates the material. A belt that has not been enabled yet has none, and the
    // lines below would dereference null.
    if (!b->material) b->Rebuild();
    b->material->SetFloat("_Scale", schematizeSizes * _transformScale);
    // Opacity dims the colour channels while alpha stays 1: an opacity of 0.5 gives a half grey,
    // which is a fade only when the ring is blended additively or seen on black.
    const float o = std::clamp(opacity, 0.0f, 1.0f);
    b->material->SetColor("_Color", Plat::Color(o, o, o, 1.0f));
    // Has to be set before UpdateMesh, which reads it and replaces the vertices when it differs
    // from the scale they were built with.
    b->sizeScale = schematizeSizes;
    b->UpdateMesh();
}

void SchematicAsteroidField::Start()
{
    Element::Start();
    if (!view && parentTarget().IsEmpty()) sceneObject().SetActive(false);
}

void SchematicAsteroidField::Describe(Plat::FieldList& fields)
{
    Element::Describe(fields);
    fields.Add("opacity", &SchematicAsteroidField::opacity);
    fields.Add("nebraBelt", &SchematicAsteroidField::nebraBelt);
    fields.Add("radiusRealisticOuter", &SchematicAsteroidField::radiusRealisticOuter);
    fields.Add("radiusRealisticInner", &SchematicAsteroidField::radiusRealisticInner);
}

}  // namespace Caelix
