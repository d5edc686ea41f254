#pragma once
// Plat::FieldCodec<V>: how one field type travels in a scene file and how it
// is copied by Instantiate. Supported: bool, int (and other integers), float,
// double, std::string, enums (as int; FieldList::Enum adds names),
// Vector2/3/4, Quaternion, Color, Ref<T> of scene objects and components,
// std::vector of any of these. Add a specialisation for further types.
//
// JSON forms: vectors as [x, y, z] (or {"x":..,"y":..,"z":..}); Quaternion as
// [x, y, z, w] or Euler degrees [x, y, z]; Color as [r, g, b] / [r, g, b, a]
// (0-1) or "#RRGGBB" / "#RRGGBBAA"; a reference as a path string (see
// FieldContext) or null. Numbers out of an int's range, NaN text and wrong
// kinds are refused (Read returns false and leaves the value unchanged).

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Plat {

class Transform;

// Original object -> its copy, for references inside an instantiated subtree.
using RemapTable = std::unordered_map<const Object*, Object*>;

// Passed to readers while a file or template is loaded. References are
// resolved after the whole file is built, so they may point forwards.
// Path forms: "A/B/C" from the scene roots of the file being loaded (then of
// the whole scene); "./x/y" and "../x" relative to the object that holds the
// field; "." that object itself.
class FieldContext {
public:
    // Object that holds the component being read.
    SceneObject* self = nullptr;
    // Type and field for log lines.
    std::string_view typeName;
    std::string_view fieldName;

    // Queues `apply` to run with the object found at `path` (null when not
    // found: then "Reference not found [path] field [f] of [type]" is logged).
    void DeferReference(std::string path, std::function<void(SceneObject*)> apply);

    // Checked access for readers of composite fields: every part of a field's
    // JSON value is read through these, never with the JSON library's own
    // typed getters (which throw on a wrong type).
    //
    // Member reads `key` of the object `j` into `out` with FieldCodec<V>. A
    // missing key (or `j` not an object) leaves `out` and returns true; a
    // value the codec refuses logs "field [<field>.<key>] of [<type>] has the
    // wrong type", leaves `out` as it was (its default) and returns false.
    template <class V>
    bool Member(const nlohmann::json& j, std::string_view key, V& out);
    // Whether `j` is an object that has `key`.
    static bool Has(const nlohmann::json& j, std::string_view key);
    // Logs "field [<field>] of [<type>] has the wrong type" (with ".<part>"
    // after the field name when a part is given) and marks the read as
    // reported, so the loader adds no second line for it.
    void WrongType(std::string_view part = {});
    bool reported = false;

    struct Pending {
        std::string path;
        SceneObject* self = nullptr;
        std::string typeName;
        std::string fieldName;
        std::function<void(SceneObject*)> apply;
    };
    std::vector<Pending>* pending = nullptr;
};

namespace Detail {
bool ReadFloat(const nlohmann::json& j, float& out);
bool ReadDouble(const nlohmann::json& j, double& out);
bool ReadInt64(const nlohmann::json& j, std::int64_t& out);
bool ReadFloats(const nlohmann::json& j, float* out, int count, const char* const* names);
nlohmann::json WriteFloat(double v);
// The component of dynamic type T on `o` (Transform and SceneObject included).
template <class T>
T* PickTarget(SceneObject* o)
{
    if (!o) return nullptr;
    if constexpr (std::is_same_v<T, SceneObject> || std::is_same_v<T, const SceneObject>) {
        return o;
    } else if constexpr (std::is_base_of_v<Component, T>) {
        return o->GetComponent<T>();
    } else {
        return o->GetComponent<T>();
    }
}
}  // namespace Detail

template <class V, class Enable = void>
struct FieldCodec;  // no codec for this type: add a specialisation

template <>
struct FieldCodec<bool> {
    static bool Read(const nlohmann::json& j, bool& v, FieldContext&)
    {
        if (j.is_boolean()) {
            v = j.get<bool>();
            return true;
        }
        if (j.is_number_integer()) {
            v = j.get<std::int64_t>() != 0;
            return true;
        }
        return false;
    }
    static nlohmann::json Write(const bool& v) { return v; }
    static void Remap(bool&, const RemapTable&) {}
};

template <class I>
struct FieldCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static bool Read(const nlohmann::json& j, I& v, FieldContext&)
    {
        std::int64_t x;
        if (!Detail::ReadInt64(j, x)) return false;
        if constexpr (std::is_signed_v<I>) {
            if (x < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
                x > static_cast<std::int64_t>(std::numeric_limits<I>::max()))
                return false;
        } else {
            if (x < 0 || static_cast<std::uint64_t>(x) > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
                return false;
        }
        v = static_cast<I>(x);
        return true;
    }
    static nlohmann::json Write(const I& v) { return v; }
    static void Remap(I&, const RemapTable&) {}
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    using U = std::underlying_type_t<E>;
    static bool Read(const nlohmann::json& j, E& v, FieldContext& c)
    {
        U u{};
        if (!FieldCodec<U>::Read(j, u, c)) return false;
        v = static_cast<E>(u);
        return true;
    }
    static nlohmann::json Write(const E& v) { return static_cast<U>(v); }
    static void Remap(E&, const RemapTable&) {}
};

template <>
struct FieldCodec<float> {
    static bool Read(const nlohmann::json& j, float& v, FieldContext&) { return Detail::ReadFloat(j, v); }
    static nlohmann::json Write(const float& v) { return Detail::WriteFloat(v); }
    static void Remap(float&, const RemapTable&) {}
};

template <>
struct FieldCodec<double> {
    static bool Read(const nlohmann::json& j, double& v, FieldContext&) { return Detail::ReadDouble(j, v); }
    static nlohmann::json Write(const double& v) { return Detail::WriteFloat(v); }
    static void Remap(double&, const RemapTable&) {}
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const nlohmann::json& j, std::string& v, FieldContext&)
    {
        if (!j.is_string()) return false;
        v = j.get<std::string>();
        return true;
    }
    static nlohmann::json Write(const std::string& v) { return v; }
    static void Remap(std::string&, const RemapTable&) {}
};

template <>
struct FieldCodec<Vector2> {
    static bool Read(const nlohmann::json& j, Vector2& v, FieldContext&);
    static nlohmann::json Write(const Vector2& v);
    static void Remap(Vector2&, const RemapTable&) {}
};
template <>
struct FieldCodec<Vector3> {
    static bool Read(const nlohmann::json& j, Vector3& v, FieldContext&);
    static nlohmann::json Write(const Vector3& v);
    static void Remap(Vector3&, const RemapTable&) {}
};
template <>
struct FieldCodec<Vector4> {
    static bool Read(const nlohmann::json& j, Vector4& v, FieldContext&);
    static nlohmann::json Write(const Vector4& v);
    static void Remap(Vector4&, const RemapTable&) {}
};
template <>
struct FieldCodec<Quaternion> {
    static bool Read(const nlohmann::json& j, Quaternion& v, FieldContext&);
    static nlohmann::json Write(const Quaternion& v);
    static void Remap(Quaternion&, const RemapTable&) {}
};
template <>
struct FieldCodec<Color> {
    static bool Read(const nlohmann::json& j, Color& v, FieldContext&);
    static nlohmann::json Write(const Color& v);
    static void Remap(Color&, const RemapTable&) {}
};

template <class T>
struct FieldCodec<Ref<T>> {
    static bool Read(const nlohmann::json& j, Ref<T>& v, FieldContext& c)
    {
        if (j.is_null()) {
            v = nullptr;
            return true;
        }
        if (!j.is_string()) return false;
        Ref<T>* slot = &v;
        c.DeferReference(j.get<std::string>(), [slot](SceneObject* o) { *slot = Detail::PickTarget<T>(o); });
        return true;
    }
    static nlohmann::json Write(const Ref<T>& v)
    {
        T* t = v.get();
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>) {
            return t->GetPath();
        } else {
            return t->sceneObject().GetPath();
        }
    }
    static void Remap(Ref<T>& v, const RemapTable& table)
    {
        T* t = v.get();
        if (!t) return;
        const Object* key;
        if constexpr (std::is_base_of_v<Object, T>) {
            key = t;
        } else {
            key = dynamic_cast<const Object*>(t);
        }
        auto it = table.find(key);
        if (it != table.end()) v = dynamic_cast<T*>(it->second);
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    // Elements that do not read are logged by the caller as one bad field;
    // the list is only replaced when every element reads.
    static bool Read(const nlohmann::json& j, std::vector<V>& v, FieldContext& c)
    {
        if (!j.is_array()) return false;
        if constexpr (requires { typename V::element_type; }) {
            // References: the slots must not move after DeferReference.
            v.clear();
            v.resize(j.size());
            for (std::size_t i = 0; i < j.size(); ++i)
                if (!FieldCodec<V>::Read(j[i], v[i], c)) return false;
            return true;
        } else {
            std::vector<V> out(j.size());
            for (std::size_t i = 0; i < j.size(); ++i)
                if (!FieldCodec<V>::Read(j[i], out[i], c)) return false;
            v = std::move(out);
            return true;
        }
    }
    static nlohmann::json Write(const std::vector<V>& v)
    {
        nlohmann::json a = nlohmann::json::array();
        for (const V& e : v) a.push_back(FieldCodec<V>::Write(e));
        return a;
    }
    static void Remap(std::vector<V>& v, const RemapTable& table)
    {
        for (V& e : v) FieldCodec<V>::Remap(e, table);
    }
};

template <class V>
bool FieldContext::Member(const nlohmann::json& j, std::string_view key, V& out)
{
    if (!j.is_object()) return true;
    const auto it = j.find(key);
    if (it == j.end()) return true;
    V value = out;
    if (!FieldCodec<V>::Read(*it, value, *this)) {
        WrongType(key);
        return false;
    }
    out = std::move(value);
    return true;
}

}  // namespace Plat
