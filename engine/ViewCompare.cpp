// Caelix::View::CompareViewDistance and Caelix::View::ElementsCategorized.

#include "engine/Body.h"
#include "engine/ElementGroup.h"
#include "engine/ElementKinds.h"
#include "engine/StarsGroupHooks.h"
#include "engine/ElementTarget.h"
#include "engine/PathLine.h"
#include "engine/View.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace Caelix {

namespace {

// The point of a disc's plane nearest the camera, pulled onto the rim when
// it lies outside the disc; in the element's viewPlaneSpace units.
Plat::Vector3 NearestDiscPoint(Element& e)
{
    // The view position is negated because the camera is the origin and the element's centre lies
    // at minus that vector.
    const Plat::Vector3 centre = -e.viewPosition().GetVector(e.viewPlaneSpace);
    const float radius = e.radius().GetSize(e.viewPlaneSpace);
    Plat::Vector3 p = e.viewPlane.ClosestPointOnPlane(Plat::Vector3::zero);
    const Plat::Vector3 offset = p - centre;
    // Only the length is cut and the direction from the centre stays: with a radius of 2 and a
    // plane point 5 from the centre, the result lies 2 from the centre the same way.
    if (offset.magnitude() > radius) p = centre + offset.normalized() * radius;
    return p;
}

// Does not answer 0: two equal near distances give 1 in both argument orders, so a caller that
// looks for a negative result puts neither in front.
int CompareNear(Element& e1, Element& e2) { return e1.viewNear < e2.viewNear ? -1 : 1; }

template <class T>
void EraseValue(std::vector<T>& list, const T& value)
{
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}

}  // namespace

// A negative result puts e1 first, null pointers go last, and 0 comes back only for the same
// pointer given twice. The first rule that decides ends the comparison.
int View::CompareViewDistance::Compare(Element* e1, Element* e2) const
{
    if (e1 == e2) return 0;
    if (!e1) return 1;
    if (!e2) return -1;
    // 1. zIndex: greater first.
    if (e1->zIndex() != e2->zIndex()) return e1->zIndex() > e2->zIndex() ? -1 : 1;
    // 2. Orbit paths follow their bodies.
    PathLine* p1 = dynamic_cast<PathLine*>(e1);
    PathLine* p2 = dynamic_cast<PathLine*>(e2);
    // A path whose body is not set gets null here and is then compared like an element that is no
    // path.
    Element* b1 = p1 && p1->pathBody ? static_cast<Element*>(p1->pathBody.get()) : nullptr;
    Element* b2 = p2 && p2->pathBody ? static_cast<Element*>(p2->pathBody.get()) : nullptr;
    if (b1 && b2) {
        // Two paths stand in the order of their bodies. The result is 0 only when both belong to
        // one body, and then their own near distances settle it.
        const int c = Compare(b1, b2);
        return c != 0 ? c : CompareNear(*e1, *e2);
    }
    if (b1) {
        if (b1 == e2) return 1;
        // The body stands in for its path, so the path falls on the same side of e2 as the body
        // does.
        const int c = Compare(b1, e2);
        return c != 0 ? c : 1;
    }
    // Mirror of the case above with the signs turned, so a path still comes after its own body
    // when it arrives as e2.
    if (b2) {
        if (b2 == e1) return -1;
        const int c = Compare(e1, b2);
        return c != 0 ? c : -1;
    }
    return CompareWithoutPathLines(e1, e2);
}

int View::CompareViewDistance::CompareWithoutPathLines(Element* e1, Element* e2) const
{
    if (e1 == e2) return 0;
    if (!e1) return 1;
    if (!e2) return -1;
    if (e1->zIndex() != e2->zIndex()) return e1->zIndex() > e2->zIndex() ? -1 : 1;
    // 3. Discs.
    const bool plane1 = e1->shape() == Element::Shape::Plane;
    const bool plane2 = e2->shape() == Element::Shape::Plane;
    if (plane1 && plane2) {
        const Plat::Vector3 n1 = NearestDiscPoint(*e1);
        const Plat::Vector3 n2 = NearestDiscPoint(*e2);
        // Both points must be in one unit before their lengths are compared. The larger exponent
        // is taken: with spaces 3 and 6 both become vectors of space 6. Squared lengths keep the
        // order without a square root.
        const int s = std::max(e1->viewPlaneSpace, e2->viewPlaneSpace);
        const float d1 = MSpace::ConvertVector(n1, e1->viewPlaneSpace, s).sqrMagnitude();
        const float d2 = MSpace::ConvertVector(n2, e2->viewPlaneSpace, s).sqrMagnitude();
        return d1 < d2 ? -1 : 1;
    }
    if (plane1 != plane2) {
        Element& plane = plane1 ? *e1 : *e2;
        Element& other = plane1 ? *e2 : *e1;
        // A disc and another element at the same position skip this rule and are left to the body
        // and near-distance rules below.
        if (!(plane.viewPosition() == other.viewPosition())) {
            const int s = std::max({plane.viewPosition().space(), other.viewPosition().space(), plane.radius().space(),
                                    other.radius().space()});
            const Plat::Vector3 a = plane.viewPosition().GetVector(s);
            const Plat::Vector3 b = other.viewPosition().GetVector(s);
            const float dist = (a - b).magnitude();
            const float d = plane.radius().GetSize(s);
            const float e = other.radius().GetSize(s);
            // Holds when the two extents overlap and the disc is not wholly inside the other
            // radius. With d = 2 and e = 5 that means distances from 3 to 7; at 1 the disc is
            // inside, at 8 the two are apart, and the later rules decide.
            if (e - d <= dist && dist <= d + e) {
                bool planeAfter = false;
                if (d + a.magnitude() > (e + b.magnitude()) * 10000.0f) {
                    planeAfter = true;
                } else {
                    // The camera is the origin in view space; the other centre is at -b.
                    const Plat::Vector3 normal = plane.viewPlane.normal;
                    // Seen from the disc's centre, the camera is at a and the other centre at a -
                    // b. With normal (0, 1, 0), a = (0, 5, 0) and b = (0, 3, 0) the sides are 5
                    // and 2, both positive, so the other element is on the camera's side and the
                    // disc goes after it. With b = (0, 8, 0) the second side is -3 and the disc
                    // goes first.
                    const float camSide = Plat::Vector3::Dot(normal, a);
                    const float otherSide = Plat::Vector3::Dot(normal, a - b);
                    planeAfter = (camSide > 0.0f) == (otherSide > 0.0f);
                }
                const int planeResult = planeAfter ? 1 : -1;
                return plane1 ? planeResult : -planeResult;
            }
        }
    }
    // 4. Bodies that hide what is behind them.
    Body* body1 = e1->body();
    Body* body2 = e2->body();
    if (body1 && body2 && (body1->IsOccludingType() || body2->IsOccludingType())) {
        Body* reference = nullptr;
        if (body1->IsOccludingType() && body2->IsOccludingType()) {
            // Of two occluding bodies the larger one is the reference; equal radii pick body2.
            reference = body1->radius() > body2->radius() ? body1 : body2;
        } else {
            reference = body1->IsOccludingType() ? body1 : body2;
        }
        Element* other = reference == body1 ? e2 : e1;
        const bool otherNearer =
            reference->IsPointNearer(reference->viewPosition(), reference->viewRotation(), other->viewPosition());
        // The reference goes after an element that counts as nearer and before it otherwise; the
        // sign is turned below when the reference is body2.
        const int referenceResult = otherNearer ? 1 : -1;
        return reference == body1 ? referenceResult : -referenceResult;
    }
    // 5. Near distances; equal ones put e1 after.
    return CompareNear(*e1, *e2);
}

// ---- Catalogue --------------------------------------------------------------------------

void View::ElementsCategorized::CreateFromView(View& view)
{
    // AddElement appends without looking for duplicates and fills starsGroup and milkyWay only
    // while they are null, so all of these are emptied before the view's elements are added again.
    elements.clear();
    bodies.clear();
    planets.clear();
    moons.clear();
    dwarfs.clear();
    comets.clear();
    spacecrafts.clear();
    dso.clear();
    messier.clear();
    bodyIDDict.clear();
    moonsDict.clear();
    dsoIDDict.clear();
    starsGroup = nullptr;
    milkyWay = nullptr;
    terrains.clear();
    std::vector<Element*> all;
    view.GetElements(true, &all);
    for (Element* e : all) AddElement(e);
    if (starsGroup) {
        if (ElementGroup* group = StarsGroupHooks::Current().groupElement
                                      ? StarsGroupHooks::Current().groupElement(starsGroup)
                                      : nullptr) {
            // Key 0 is the one IsTargetSun tests for. Without a hook or a group, targetSun keeps
            // what it had.
            targetSun.SetElement(group, 0);
        }
    }
}

namespace {

// The parent body of a moon, or null after logging why not.
Body* MoonParent(Body& moon)
{
    const Element::Target& parent = moon.parentTarget();
    if (parent.dataType != Element::Target::Type::Element || !parent.element) {
        Plat::Log::Error("moon must have parent target of type element");
        return nullptr;
    }
    Body* parentBody = parent.element->body();
    if (!parentBody) {
        Plat::Log::Error("moon must have parent element type body");
        return nullptr;
    }
    return parentBody;
}

}  // namespace

void View::ElementsCategorized::AddElement(Element* element)
{
    if (!element) return;
    elements.emplace_back(element);
    if (Body* b = element->body()) {
        bodies.push_back(b);
        // A second body with the same id takes over the dictionary entry, while both stay in
        // bodies.
        bodyIDDict[b->id] = b;
        switch (b->type) {
        case Body::BodyType::Planet: planets.push_back(b); break;
        case Body::BodyType::Dwarf: dwarfs.push_back(b); break;
        case Body::BodyType::Comet: comets.push_back(b); break;
        case Body::BodyType::Spacecraft: spacecrafts.push_back(b); break;
        case Body::BodyType::Moon:
            // A moon without a usable parent body is still listed in bodies and bodyIDDict, but in
            // neither moons nor moonsDict.
            if (Body* parent = MoonParent(*b)) {
                moons.push_back(b);
                moonsDict[parent].push_back(b);
            }
            break;
        default: break;
        }
        return;
    }
    if (DeepSpace::DSO* d = element->dso()) {
        dso.push_back(d);
        dsoIDDict[element->id] = d;
        if (DeepSpace::MessierObject* m = ElementKinds::MessierOf(d)) {
            messier.push_back(m);
            return;
        }
        if (!milkyWay && element->id == "milkyWay") milkyWay = ElementKinds::GalaxyOf(element);
        return;
    }
    if (ElementKinds::IsTerrain(element)) {
        terrains.push_back(element);
    } else if (!starsGroup) {
        starsGroup = ElementKinds::StarsGroupOf(element);
    }
}

void View::ElementsCategorized::RemoveElement(Element* element)
{
    if (!element) return;
    if (Body* b = element->body()) {
        EraseValue(bodies, b);
        auto it = bodyIDDict.find(b->id);
        // The entry may belong to another body added later under the same id; erasing it unchecked
        // would make that body unreachable by id.
        if (it != bodyIDDict.end() && it->second == b) bodyIDDict.erase(it);
        switch (b->type) {
        case Body::BodyType::Planet: EraseValue(planets, b); break;
        case Body::BodyType::Dwarf: EraseValue(dwarfs, b); break;
        case Body::BodyType::Comet: EraseValue(comets, b); break;
        case Body::BodyType::Spacecraft: EraseValue(spacecrafts, b); break;
        case Body::BodyType::Moon:
            if (Body* parent = MoonParent(*b)) {
                EraseValue(moons, b);
                auto list = moonsDict.find(parent);
                if (list != moonsDict.end()) EraseValue(list->second, b);
            }
            break;
        default: break;
        }
        return;
    }
    if (DeepSpace::DSO* d = element->dso()) {
        EraseValue(dso, d);
        auto it = dsoIDDict.find(element->id);
        if (it != dsoIDDict.end() && it->second == d) dsoIDDict.erase(it);
        DeepSpace::MessierObject* m = ElementKinds::MessierOf(d);
        if (m && std::find(messier.begin(), messier.end(), m) != messier.end()) {
            EraseValue(messier, m);
            return;
        }
        if (element->id == "milkyWay") milkyWay = nullptr;
        return;
    }
    if (ElementKinds::IsTerrain(element)) {
        EraseValue(terrains, element);
    } else if (starsGroup && ElementKinds::StarsGroupOf(element) == starsGroup) {
        starsGroup = nullptr;
    }
}

bool View::ElementsCategorized::IsTargetSun(const Element::Target& target) const
{
    if (!starsGroup || !StarsGroupHooks::Current().groupElement) return false;
    ElementGroup* group = StarsGroupHooks::Current().groupElement(starsGroup);
    if (!group) return false;
    // Two forms of target count: the group itself with key 0, or an element that carries this
    // group and key 0. Other keys of the group answer false.
    if (target.dataType == Element::Target::Type::Group) return target.group.get() == group && target.groupKey == 0;
    if (target.dataType == Element::Target::Type::Element && target.element) {
        return target.element->keyElementGroup.get() == group && target.element->keyElementKey == 0;
    }
    return false;
}

}  // namespace Caelix
