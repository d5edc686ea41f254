/*
 * Turns a right ascension and declination into a position and keeps the marker's height on screen
 * constant. The two jobs are independent: FinalizeView reads only how far from the camera the
 * object already stands. Describe exposes the fields to scene files, with the distance handled by
 * its own read, write and copy functions.
 */
#include "engine/TestRaDeElement.h"

#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/ViewGroup.h"
#include "engine/base/CameraControlSizes.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/math/Quaternion.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace Caelix {

void TestRaDeElement::SetPositionFromRaDe(MSpace& position, float ra, float de)
{
    // Hours become degrees, less a quarter turn: 6 h gives 90 - 90 = 0, and 0 h gives -90.
    position.SetLatLonMetrics(MDist::MType::PC, de, ra / 24.0f * 360.0f - 90.0f, 1.0f);
    const Plat::Vector3 v = Plat::Quaternion::AngleAxis(kObliquity, Plat::Vector3::right) * position.vector();
    position.vector(v);
}

void TestRaDeElement::UpdatePositionFromRaDe()
{
    // The direction is built anew each time, so a distance of 0 does not lose it for the next
    // call.
    SetPositionFromRaDe(_position, ra, de);
    _position.space(distance.space());
    _position.size(distance.size());
}

void TestRaDeElement::FinalizeView()
{
    const ViewGroup* group = viewGroup.get();
    const View* v = view.get();
    if (!group || !v) return;
    const Plat::Camera* cam = group->camera.get();
    const float fov = cam ? cam->fieldOfView() : v->camera().fov;
    Plat::Transform& t = viewTransform();
    const float d = t.position().magnitude();
    const float share = CameraControlSizes::CameraQuadSizePer(fov, d);
    // With a share of 0.001 on a height of 1000 one unit covers 1 pixel, so a pxSize of 10 gives a
    // scale of 10.
    const float scale = pxSize / (share * v->camera().screenHeight);
    // An infinite share would give a scale of 0, which is finite, so the distance is tested too.
    if (!std::isfinite(scale) || !(d > 0.0f)) return;
    _transformScale = scale;
    t.localScale(Plat::Vector3(scale, scale, scale));
}

namespace {

using Json = nlohmann::json;

Plat::FieldInfo DistanceField()
{
    Plat::FieldInfo f;
    f.name = "distance";
    f.read = [](Plat::Component& c, const Json& j, Plat::FieldContext&) {
        auto* e = dynamic_cast<TestRaDeElement*>(&c);
        if (!e || !j.is_object()) return false;
        float size = 0.0f;
        int space = 0;
        // A missing member counts as 0. The test must precede the lookup, since a const Json may
        // not be indexed by an absent key.
        if (j.contains("_size")) {
            if (!j["_size"].is_number()) return false;
            const double s = j["_size"].get<double>();
            if (!std::isfinite(s) || std::fabs(s) > std::numeric_limits<float>::max()) return false;
            size = static_cast<float>(s);
        }
        if (j.contains("_space")) {
            if (!j["_space"].is_number_integer()) return false;
            const auto s = j["_space"].get<std::int64_t>();
            if (s < -1000 || s > 1000) return false;
            space = static_cast<int>(s);
        }
        // Both members are checked before either is stored, so a rejected value leaves the
        // distance as it was.
        e->distance.space(space);
        e->distance.size(size);
        return true;
    };
    f.write = [](const Plat::Component& c) {
        auto* e = dynamic_cast<const TestRaDeElement*>(&c);
        return e ? Json{{"_size", e->distance.size()}, {"_space", e->distance.space()}} : Json();
    };
    f.copy = [](Plat::Component& dst, const Plat::Component& src, const Plat::RemapTable&) {
        auto* d = dynamic_cast<TestRaDeElement*>(&dst);
        auto* s = dynamic_cast<const TestRaDeElement*>(&src);
        if (d && s) d->distance.CopyFrom(s->distance);
    };
    return f;
}

}  // namespace

void TestRaDeElement::Describe(Plat::FieldList& f)
{
    Element::Describe(f);
    f.Add("ra", &TestRaDeElement::ra);
    f.Add("de", &TestRaDeElement::de);
    f.Add("pxSize", &TestRaDeElement::pxSize);
    f.Custom(DistanceField());
}

}  // namespace Caelix
