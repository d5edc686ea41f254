// Caelix::Element and Caelix::ElementGroup: the fields that scene files set.

#include "engine/CaelixBundleExternal.h"
#include "engine/Element.h"
#include "engine/ElementGroup.h"
#include "engine/FieldCodecs.h"
#include "platform/core/FieldList.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

namespace Caelix {

namespace {

using Json = nlohmann::json;
using FieldCodecs::ReadDistance;
using FieldCodecs::WriteDistance;

// Builds the entry for one distance member. The member pointer is captured by value in all three
// lambdas, so one builder serves both _radius and _viewDistanceMax and the lambdas stay valid
// after this function returns.
template <class Getter>
Plat::FieldInfo DistanceField(std::string name, Getter member)
{
    Plat::FieldInfo f;
    f.name = std::move(name);
    f.read = [member](Plat::Component& c, const Json& j, Plat::FieldContext&) {
        auto* e = dynamic_cast<Element*>(&c);
        // False means either that the component is not an Element or that ReadDistance refused the
        // JSON; the two cases are not told apart.
        return e && ReadDistance(j, e->*member);
    };
    f.write = [member](const Plat::Component& c) {
        auto* e = dynamic_cast<const Element*>(&c);
        return e ? WriteDistance(e->*member) : Json();
    };
    f.copy = [member](Plat::Component& dst, const Plat::Component& src, const Plat::RemapTable&) {
        auto* d = dynamic_cast<Element*>(&dst);
        auto* s = dynamic_cast<const Element*>(&src);
        // Copying does nothing when either side is not an Element, because there is no result
        // through which to report it.
        if (d && s) (d->*member).CopyFrom(s->*member);
    };
    return f;
}

Plat::FieldInfo IdField()
{
    Plat::FieldInfo f;
    f.name = "id";
    f.read = [](Plat::Component& c, const Json& j, Plat::FieldContext&) {
        auto* e = dynamic_cast<Element*>(&c);
        if (!e || !j.is_string()) return false;
        e->id = j.get<std::string>();
        // The check needs the new id in place, so it comes after the assignment. The copy function
        // below takes the id as it stands and does not run this check.
        e->CheckID();
        return true;
    };
    f.write = [](const Plat::Component& c) {
        auto* e = dynamic_cast<const Element*>(&c);
        return e ? Json(e->id) : Json();
    };
    f.copy = [](Plat::Component& dst, const Plat::Component& src, const Plat::RemapTable&) {
        auto* d = dynamic_cast<Element*>(&dst);
        auto* s = dynamic_cast<const Element*>(&src);
        if (d && s) d->id = s->id;
    };
    return f;
}

Plat::FieldInfo PositionField()
{
    Plat::FieldInfo f;
    f.name = "_position";
    f.read = [](Plat::Component& c, const Json& j, Plat::FieldContext&) {
        auto* e = dynamic_cast<Element*>(&c);
        FieldCodecs::PositionText text;
        // Parsing goes into a temporary first, so a value that fails to parse leaves the element's
        // old _position untouched.
        if (!e || !FieldCodecs::ParsePosition(j, text)) return false;
        FieldCodecs::ApplyPosition(text, e->_position);
        return true;
    };
    f.write = [](const Plat::Component& c) {
        auto* e = dynamic_cast<const Element*>(&c);
        return e ? FieldCodecs::WritePosition(e->_position) : Json();
    };
    f.copy = [](Plat::Component& dst, const Plat::Component& src, const Plat::RemapTable&) {
        auto* d = dynamic_cast<Element*>(&dst);
        auto* s = dynamic_cast<const Element*>(&src);
        if (d && s) d->_position.CopyFrom(s->_position);
    };
    return f;
}

// Reads the parent in two stages: the kind and the group key are stored at once, while the pointer
// waits for a deferred lookup by path. Until that callback runs, dataType can already say Element
// or Group with no object behind it.
Plat::FieldInfo ParentTargetField()
{
    Plat::FieldInfo f;
    f.name = "_parentTarget";
    f.read = [](Plat::Component& c, const Json& j, Plat::FieldContext& ctx) {
        auto* e = dynamic_cast<Element*>(&c);
        if (!e || !j.is_object()) return false;
        Element::Target& parent = e->parentTarget();
        // Cleared before parsing, so the link from an earlier read cannot survive a value that is
        // refused or that names no parent.
        parent.ClearElement();
        // A target of the wrong form is left cleared, keeping the kind it asked for.
        FieldCodecs::TargetText text;
        const bool ok = FieldCodecs::ParseTarget(j, text);
        parent.dataType = text.type;
        // A well-formed target of type None returns true with no parent set, while a malformed one
        // returns false; neither defers a lookup.
        if (!ok || text.type == Element::Target::Type::None) return ok;
        if (text.type == Element::Target::Type::Element) {
            // The callback holds the raw element pointer, so the element must still exist when
            // deferred references are resolved. It asks for parentTarget() again instead of
            // keeping the reference taken above.
            ctx.DeferReference(std::move(text.path), [e](Plat::SceneObject* o) {
                e->parentTarget().element = o ? o->GetComponent<Element>() : nullptr;
            });
            return true;
        }
        // The key is a plain number and needs no lookup, so it is stored now; only the group
        // pointer has to wait for the path.
        parent.groupKey = text.groupKey;
        ctx.DeferReference(std::move(text.path), [e](Plat::SceneObject* o) {
            e->parentTarget().group = o ? o->GetComponent<ElementGroup>() : nullptr;
        });
        return true;
    };
    f.write = [](const Plat::Component& c) {
        auto* e = dynamic_cast<const Element*>(&c);
        return e ? FieldCodecs::WriteTarget(e->parentTarget()) : Json();
    };
    return f;
}

}  // namespace

// Add takes members that need no special handling here, and Custom takes those with their own
// read, write and copy functions. The strings are the names used in scene data, so renaming one
// stops existing data from matching its field.
void Element::Describe(Plat::FieldList& f)
{
    f.Custom(IdField());
    f.Add("enableElement", &Element::enableElement);
    f.Custom(ParentTargetField());
    f.Add("keyElementKey", &Element::keyElementKey);
    f.Add("externalBundles", &Element::externalBundles);
    f.Custom(PositionField());
    f.Custom(DistanceField("_radius", &Element::_radius));
    f.Add("_rotation", &Element::_rotation);
    f.Add("includeParentRotation", &Element::includeParentRotation);
    f.Custom(DistanceField("_viewDistanceMax", &Element::_viewDistanceMax));
    f.Add("_useLight", &Element::_useLight);
    // The enum is matched by name: "Soft" gives LightShadows::Soft. A new enumerator needs its own
    // pair here.
    f.Enum("_lightShadows", &Element::_lightShadows,
           {{"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}});
    f.Add("_zIndex", &Element::_zIndex);
    f.Add("originalTransformRadius", &Element::originalTransformRadius);
}

// A group adds no fields of its own. Selection keys, key children, parked members and callers are
// run-time state and are not described.
void ElementGroup::Describe(Plat::FieldList& f) { Element::Describe(f); }

}  // namespace Caelix
