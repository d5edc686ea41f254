/*
 * Converts between scene-file JSON and the engine's distances, positions and targets. The
 * composite readers are built on ReadInt and ReadFinite, which carry the type and range checks.
 * Positions and targets are read in two stages: parsing fills a plain text struct without touching
 * the scene, and a position is then put in place by ApplyPosition.
 */
#include "engine/FieldCodecs.h"

#include "engine/ElementGroup.h"
#include "platform/core/SceneObject.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Caelix::FieldCodecs {

bool ReadInt(const Json& j, int& out)
{
    if (!j.is_number_integer()) return false;
    const auto v = j.get<std::int64_t>();
    // The range test runs on the 64-bit value, before narrowing: 2147483648 is refused here
    // instead of turning into a negative int.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

bool ReadFinite(const Json& j, float& out)
{
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    // Tested as a double, since 1e39 is finite there but too large for a float.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(v);
    return true;
}

bool ReadVector(const Json& j, Plat::Vector3& out)
{
    if (!j.is_array() || j.size() != 3) return false;
    // Filled through a local, so [1, 2, "x"] fails without leaving 1 and 2 in `out`.
    Plat::Vector3 v;
    if (!ReadFinite(j[0], v.x) || !ReadFinite(j[1], v.y) || !ReadFinite(j[2], v.z)) return false;
    out = v;
    return true;
}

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

bool ParsePosition(const Json& j, PositionText& out)
{
    if (!j.is_object()) return false;
    PositionText text;
    if (j.contains("_space") && !ReadInt(j["_space"], text.space)) return false;
    // "_vector" wins when both keys are present; "_sphere" is then not even checked.
    if (j.contains("_vector")) {
        if (!ReadVector(j["_vector"], text.value)) return false;
    } else if (j.contains("_sphere")) {
        if (!ReadVector(j["_sphere"], text.value)) return false;
        text.sphere = true;
    }
    out = text;
    return true;
}

void ApplyPosition(const PositionText& text, MSpace& p)
{
    p.Clear();
    if (text.sphere) {
        p.SetSphere(text.value.x, text.value.y, text.value.z);
    } else {
        p.SetVector(text.value.x, text.value.y, text.value.z);
    }
    p.space(text.space);
}

Json WritePosition(const MSpace& p)
{
    const Plat::Vector3& v = p.vector();
    return Json{{"_vector", {v.x, v.y, v.z}}, {"_space", p.space()}};
}

bool ParseTarget(const Json& j, TargetText& out)
{
    using Type = Element::Target::Type;
    if (!j.is_object()) return false;
    std::string kind = "None";
    if (j.contains("dataType")) {
        const Json& t = j["dataType"];
        int value = 0;
        if (t.is_string()) {
            kind = t.get<std::string>();
        } else if (ReadInt(t, value)) {
            // Numbers map to the same names as the string form. Another number, such as 7, gives
            // an empty kind, which finds no path key below and fails.
            kind = value == 1 ? "Element" : value == 2 ? "Group" : value == 0 ? "None" : "";
        } else {
            return false;
        }
    }
    // `path` and `groupKey` keep their earlier values here, so callers must look at `type` first.
    if (kind == "None") {
        out.type = Type::None;
        return true;
    }
    const char* pathKey = kind == "Element" ? "element" : kind == "Group" ? "group" : nullptr;
    if (!pathKey) return false;
    out.type = kind == "Element" ? Type::Element : Type::Group;
    if (!j.contains(pathKey) || !j[pathKey].is_string()) return false;
    // Stays -1 for an Element target, where a "groupKey" in the file is ignored, and for a Group
    // without one.
    int key = -1;
    if (out.type == Type::Group && j.contains("groupKey") && !ReadInt(j["groupKey"], key)) return false;
    out.path = j[pathKey].get<std::string>();
    out.groupKey = key;
    return true;
}

Json WriteTarget(const Element::Target& target)
{
    Json out{{"dataType", std::string(Element::Target::TypeName(target.dataType))}};
    // A target whose element or group is null is written as its dataType alone, with no path
    // looked up.
    if (target.dataType == Element::Target::Type::Element && target.element) {
        out["element"] = target.element->sceneObject().GetPath();
    } else if (target.dataType == Element::Target::Type::Group && target.group) {
        out["group"] = target.group->sceneObject().GetPath();
        out["groupKey"] = target.groupKey;
    }
    return out;
}

}  // namespace Caelix::FieldCodecs
