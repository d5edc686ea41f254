#pragma once
// Scene-file text forms shared by the engine's component field lists: whole
// numbers, finite floats, three-number vectors, distances (also as the field
// codec of MDist members), positions and element targets. Readers return false and leave `out` as it was when any
// part is of the wrong form (wrong JSON type, out of range, NaN or infinity);
// they never throw. Main thread only (scene loading).

#include "engine/Element.h"
#include "engine/ElementTarget.h"
#include "engine/base/MDist.h"
#include "engine/base/MSpace.h"
#include "platform/core/FieldCodec.h"
#include "platform/math/Vector3.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Caelix::FieldCodecs {

using Json = nlohmann::json;

// A JSON integer that fits an int.
bool ReadInt(const Json& j, int& out);
// A JSON number that is finite and fits a float.
bool ReadFinite(const Json& j, float& out);
// [x, y, z] of finite floats.
bool ReadVector(const Json& j, Plat::Vector3& out);

// Distance {"_size": s, "_space": e}; a missing part reads as 0.
bool ReadDistance(const Json& j, MDist& out);
Json WriteDistance(const MDist& d);

// The parsed form of a position {"_vector": [x, y, z], "_space": e} or
// {"_sphere": [angle, elevation, radius], "_space": e}: metres x 10^space,
// degrees for the sphere angles. With neither vector nor sphere it is the
// zero vector.
struct PositionText {
    bool sphere = false;
    Plat::Vector3 value;
    int space = 0;
};
bool ParsePosition(const Json& j, PositionText& out);
// Clears `p`, then sets it from the parsed form.
void ApplyPosition(const PositionText& text, MSpace& p);
// Written as its vector form.
Json WritePosition(const MSpace& p);

// The parsed form of an element target {"dataType": "None"|"Element"|"Group"
// or 0|1|2, "element": path, "group": path, "groupKey": k}; a missing
// "dataType" is None. `type` is stored as soon as the kind is known, so a
// reader that fails later still reports which kind was asked for; `path` and
// `groupKey` only on success.
struct TargetText {
    Element::Target::Type type = Element::Target::Type::None;
    std::string path;
    int groupKey = -1;
};
bool ParseTarget(const Json& j, TargetText& out);
// Paths of the target's element or group as they are in the scene.
Json WriteTarget(const Element::Target& target);

}  // namespace Caelix::FieldCodecs

namespace Plat {

// Distance fields of components ({"_size": s, "_space": e}), so that a field
// list adds an MDist member like any other.
template <>
struct FieldCodec<Caelix::MDist> {
    static bool Read(const nlohmann::json& j, Caelix::MDist& v, FieldContext&)
    {
        return Caelix::FieldCodecs::ReadDistance(j, v);
    }
    static nlohmann::json Write(const Caelix::MDist& v) { return Caelix::FieldCodecs::WriteDistance(v); }
    static void Remap(Caelix::MDist&, const RemapTable&) {}
};

}  // namespace Plat
