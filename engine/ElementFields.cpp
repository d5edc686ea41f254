// Caelix::Element and Caelix::ElementGroup: the fields that scene files set.

#include "engine/CaelixBundleExternal.h"
#include "engine/Element.h"
#include "engine/ElementGroup.h"
#include "platform/core/FieldList.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>

namespace Caelix {

namespace {

using Json = nlohmann::json;

bool ReadInt(const Json& j, int& out)
{
    if (!j.is_number_integer()) return false;
    const auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

bool ReadFinite(const Json& j, float& out)
{
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(v);
    return true;
}

bool ReadVector(const Json& j, Plat::Vector3& out)
{
    if (!j.is_array() || j.size() != 3) return false;
    Plat::Vector3 v;
    if (!ReadFinite(j[0], v.x) || !ReadFinite(j[1], v.y) || !ReadFinite(j[2], v.z)) return false;
    out = v;
    return true;
}

// {"_size": s, "_space": e}
bool ReadDistance(const Json& j, MDist& out)
{
    if (!j.is_object()) return false;
    float size = 0.0f;
    int space = 0;
    if (j.contains("_size") && !ReadFinite(j["_size"], size)) return false;
    if (j.contains("_space") && !ReadInt(j["_space"], space)) return false;
    out.space(space);
    out.size(size);
    return true;
}

Json WriteDistance(const MDist& d) { return Json{{"_size", d.size()}, {"_space", d.space()}}; }

// {"_vector": [x, y, z], "_space": e} or {"_sphere": [angle, elevation, radius], "_space": e}
bool ReadPosition(const Json& j, MSpace& out)
{
    if (!j.is_object()) return false;
    int space = 0;
    if (j.contains("_space") && !ReadInt(j["_space"], space)) return false;
    Plat::Vector3 v;
    if (j.contains("_vector")) {
        if (!ReadVector(j["_vector"], v)) return false;
        out.Clear();
        out.SetVector(v.x, v.y, v.z);
    } else if (j.contains("_sphere")) {
        if (!ReadVector(j["_sphere"], v)) return false;
        out.Clear();
        out.SetSphere(v.x, v.y, v.z);
    } else {
        out.Clear();
    }
    out.space(space);
    return true;
}

Json WritePosition(const MSpace& p)
{
    const Plat::Vector3& v = p.vector();
    return Json{{"_vector", {v.x, v.y, v.z}}, {"_space", p.space()}};
}

template <class Getter>
Plat::FieldInfo DistanceField(std::string name, Getter member)
{
    Plat::FieldInfo f;
    f.name = std::move(name);
    f.read = [member](Plat::Component& c, const Json& j, Plat::FieldContext&) {
        auto* e = dynamic_cast<Element*>(&c);
        return e && ReadDistance(j, e->*member);
    };
    f.write = [member](const Plat::Component& c) {
        auto* e = dynamic_cast<const Element*>(&c);
        return e ? WriteDistance(e->*member) : Json();
    };
    f.copy = [member](Plat::Component& dst, const Plat::Component& src, const Plat::RemapTable&) {
        auto* d = dynamic_cast<Element*>(&dst);
        auto* s = dynamic_cast<const Element*>(&src);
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
        return e && ReadPosition(j, e->_position);
    };
    f.write = [](const Plat::Component& c) {
        auto* e = dynamic_cast<const Element*>(&c);
        return e ? WritePosition(e->_position) : Json();
    };
    f.copy = [](Plat::Component& dst, const Plat::Component& src, const Plat::RemapTable&) {
        auto* d = dynamic_cast<Element*>(&dst);
        auto* s = dynamic_cast<const Element*>(&src);
        if (d && s) d->_position.CopyFrom(s->_position);
    };
    return f;
}

Plat::FieldInfo ParentTargetField()
{
    Plat::FieldInfo f;
    f.name = "_parentTarget";
    f.read = [](Plat::Component& c, const Json& j, Plat::FieldContext& ctx) {
        auto* e = dynamic_cast<Element*>(&c);
        if (!e || !j.is_object()) return false;
        Element::Target& parent = e->parentTarget();
        parent.ClearElement();
        std::string kind = "None";
        if (j.contains("dataType")) {
            const Json& t = j["dataType"];
            int value = 0;
            if (t.is_string()) {
                kind = t.get<std::string>();
            } else if (ReadInt(t, value)) {
                kind = value == 1 ? "Element" : value == 2 ? "Group" : value == 0 ? "None" : "";
            } else {
                return false;
            }
        }
        if (kind == "None") return true;
        if (kind == "Element") {
            parent.dataType = Element::Target::Type::Element;
            if (!j.contains("element") || !j["element"].is_string()) return false;
            ctx.DeferReference(j["element"].get<std::string>(), [e](Plat::SceneObject* o) {
                e->parentTarget().element = o ? o->GetComponent<Element>() : nullptr;
            });
            return true;
        }
        if (kind == "Group") {
            parent.dataType = Element::Target::Type::Group;
            int key = -1;
            if (!j.contains("group") || !j["group"].is_string()) return false;
            if (j.contains("groupKey") && !ReadInt(j["groupKey"], key)) return false;
            parent.groupKey = key;
            ctx.DeferReference(j["group"].get<std::string>(), [e](Plat::SceneObject* o) {
                e->parentTarget().group = o ? o->GetComponent<ElementGroup>() : nullptr;
            });
            return true;
        }
        return false;
    };
    f.write = [](const Plat::Component& c) {
        auto* e = dynamic_cast<const Element*>(&c);
        if (!e) return Json();
        const Element::Target& p = e->parentTarget();
        Json out{{"dataType", std::string(Element::Target::TypeName(p.dataType))}};
        if (p.dataType == Element::Target::Type::Element && p.element) {
            out["element"] = p.element->sceneObject().GetPath();
        } else if (p.dataType == Element::Target::Type::Group && p.group) {
            out["group"] = p.group->sceneObject().GetPath();
            out["groupKey"] = p.groupKey;
        }
        return out;
    };
    return f;
}

}  // namespace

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
    f.Enum("_lightShadows", &Element::_lightShadows,
           {{"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}});
    f.Add("_zIndex", &Element::_zIndex);
    f.Add("originalTransformRadius", &Element::originalTransformRadius);
}

void ElementGroup::Describe(Plat::FieldList& f) { Element::Describe(f); }

}  // namespace Caelix
