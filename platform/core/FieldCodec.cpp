/*
 * Converts field values between JSON and the core's number, vector, quaternion and colour types.
 * The codecs copy the current value into a float array, let ReadFloats overwrite it, and assign
 * the result only on success, so a refused value leaves the field as it was. Writers produce
 * arrays whose numbers pass through WriteFloat, in forms the readers accept. References to scene
 * objects are not resolved here but queued on the context's pending list.
 */
#include "platform/core/FieldCodec.h"

#include "platform/core/Log.h"

#include <cmath>
#include <limits>

namespace Plat {

// Queues the reference with its own copies of the type and field names, so the entry does not
// depend on this context's names staying alive. With no pending list, apply is dropped without
// being called.
void FieldContext::DeferReference(std::string path, std::function<void(SceneObject*)> apply)
{
    if (!pending) {
        Log::Warning("Reference outside a scene load ignored [{}] field [{}] of [{}]", path, fieldName, typeName);
        return;
    }
    Pending p;
    p.path = std::move(path);
    p.self = self;
    p.typeName = std::string(typeName);
    p.fieldName = std::string(fieldName);
    p.apply = std::move(apply);
    pending->push_back(std::move(p));
}

bool FieldContext::Has(const nlohmann::json& j, std::string_view key)
{
    return j.is_object() && j.find(key) != j.end();
}

// Sets reported along with the warning, so the context records that this field's problem has been
// logged. A part names one member within the field.
void FieldContext::WrongType(std::string_view part)
{
    reported = true;
    if (part.empty())
        Log::Warning("field [{}] of [{}] has the wrong type", fieldName, typeName);
    else
        Log::Warning("field [{}.{}] of [{}] has the wrong type", fieldName, part, typeName);
}

namespace Detail {

bool ReadDouble(const nlohmann::json& j, double& out)
{
    if (j.is_number()) {
        out = j.get<double>();
        return true;
    }
    // JSON has no NaN or infinity; accept their usual names.
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s == "NaN") {
            out = std::numeric_limits<double>::quiet_NaN();
            return true;
        }
        if (s == "Infinity") {
            out = std::numeric_limits<double>::infinity();
            return true;
        }
        if (s == "-Infinity") {
            out = -std::numeric_limits<double>::infinity();
            return true;
        }
    }
    return false;
}

bool ReadFloat(const nlohmann::json& j, float& out)
{
    double d;
    if (!ReadDouble(j, d)) return false;
    out = static_cast<float>(d);
    return true;
}

// Refuses anything that is not a whole number within range, and leaves out untouched on failure.
bool ReadInt64(const nlohmann::json& j, std::int64_t& out)
{
    // Tested first because the library also counts unsigned values as integers; a value above the
    // signed maximum would otherwise wrap to a negative one.
    if (j.is_number_unsigned()) {
        const std::uint64_t u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        out = static_cast<std::int64_t>(u);
        return true;
    }
    if (j.is_number_integer()) {
        out = j.get<std::int64_t>();
        return true;
    }
    if (j.is_number_float()) {
        // The limits lie just inside the signed 64-bit range of about 9.22e18, which keeps the
        // cast below defined. 3.0 gives 3, while 3.5 is refused.
        const double d = j.get<double>();
        // Whole numbers written as 3.0 are accepted; the range check also refuses NaN.
        if (!(d >= -9.2e18 && d <= 9.2e18) || std::trunc(d) != d) return false;
        out = static_cast<std::int64_t>(d);
        return true;
    }
    return false;
}

// Reads up to four floats from an array of exactly count numbers, or from an object keyed by
// names. For an object, out must hold valid values on entry, as they fill in for absent keys;
// unknown keys are ignored.
bool ReadFloats(const nlohmann::json& j, float* out, int count, const char* const* names)
{
    float tmp[4] = {0, 0, 0, 0};
    if (count > 4) return false;
    if (j.is_array()) {
        if (j.size() != static_cast<std::size_t>(count)) return false;
        for (int i = 0; i < count; ++i)
            if (!ReadFloat(j[static_cast<std::size_t>(i)], tmp[i])) return false;
    } else if (j.is_object()) {
        for (int i = 0; i < count; ++i) {
            auto it = j.find(names[i]);
            if (it == j.end()) {
                tmp[i] = out[i];  // missing components keep their value
                continue;
            }
            if (!ReadFloat(*it, tmp[i])) return false;
        }
    } else {
        return false;
    }
    // Copied only after every component has parsed, so [1, 2, "x"] does not leave out half
    // changed.
    for (int i = 0; i < count; ++i) out[i] = tmp[i];
    return true;
}

// JSON numbers cannot express NaN or infinity, so they are written as the strings ReadDouble
// recognises.
nlohmann::json WriteFloat(double v)
{
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return v;
}

}  // namespace Detail

namespace {
const char* const kXYZW[] = {"x", "y", "z", "w"};
const char* const kRGBA[] = {"r", "g", "b", "a"};

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool FieldCodec<Vector2>::Read(const nlohmann::json& j, Vector2& v, FieldContext&)
{
    float f[2] = {v.x, v.y};
    if (!Detail::ReadFloats(j, f, 2, kXYZW)) return false;
    v = Vector2(f[0], f[1]);
    return true;
}
nlohmann::json FieldCodec<Vector2>::Write(const Vector2& v)
{
    return nlohmann::json::array({Detail::WriteFloat(v.x), Detail::WriteFloat(v.y)});
}

bool FieldCodec<Vector3>::Read(const nlohmann::json& j, Vector3& v, FieldContext&)
{
    float f[3] = {v.x, v.y, v.z};
    if (!Detail::ReadFloats(j, f, 3, kXYZW)) return false;
    v = Vector3(f[0], f[1], f[2]);
    return true;
}
nlohmann::json FieldCodec<Vector3>::Write(const Vector3& v)
{
    return nlohmann::json::array({Detail::WriteFloat(v.x), Detail::WriteFloat(v.y), Detail::WriteFloat(v.z)});
}

bool FieldCodec<Vector4>::Read(const nlohmann::json& j, Vector4& v, FieldContext&)
{
    float f[4] = {v.x, v.y, v.z, v.w};
    if (!Detail::ReadFloats(j, f, 4, kXYZW)) return false;
    v = Vector4(f[0], f[1], f[2], f[3]);
    return true;
}
nlohmann::json FieldCodec<Vector4>::Write(const Vector4& v)
{
    return nlohmann::json::array(
        {Detail::WriteFloat(v.x), Detail::WriteFloat(v.y), Detail::WriteFloat(v.z), Detail::WriteFloat(v.w)});
}

// Accepts either three Euler angles or four quaternion components, told apart by the array length
// or by the presence of "w".
bool FieldCodec<Quaternion>::Read(const nlohmann::json& j, Quaternion& v, FieldContext&)
{
    const bool euler = (j.is_array() && j.size() == 3) || (j.is_object() && !j.contains("w"));
    if (euler) {
        // Starts from zero rather than from v, whose x, y and z are not angles. {"y": 90}
        // therefore means angles 0, 90, 0.
        float f[3] = {0, 0, 0};
        if (!Detail::ReadFloats(j, f, 3, kXYZW)) return false;
        v = Quaternion::Euler(f[0], f[1], f[2]);
        return true;
    }
    // An object with "w" keeps the current value of any other component it omits.
    float f[4] = {v.x, v.y, v.z, v.w};
    if (!Detail::ReadFloats(j, f, 4, kXYZW)) return false;
    v = Quaternion(f[0], f[1], f[2], f[3]);
    return true;
}
// Always four elements, since three would be read back as angles.
nlohmann::json FieldCodec<Quaternion>::Write(const Quaternion& v)
{
    return nlohmann::json::array(
        {Detail::WriteFloat(v.x), Detail::WriteFloat(v.y), Detail::WriteFloat(v.z), Detail::WriteFloat(v.w)});
}

// Accepts "#RRGGBB" or "#RRGGBBAA", an array of three or four numbers, or an object with r, g, b
// and a.
bool FieldCodec<Color>::Read(const nlohmann::json& j, Color& v, FieldContext&)
{
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        float c[4] = {0, 0, 0, 1};
        // Each step takes the two digits after position i, skipping the '#', and fills channel i /
        // 2. "#FF8000" gives 255, 128 and 0 over 255, about 1, 0.502 and 0; alpha keeps its
        // initial 1 when only six digits are given.
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            const int hi = HexDigit(s[i + 1]);
            const int lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
            if (hi < 0 || lo < 0) return false;
            c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        v = Color(c[0], c[1], c[2], c[3]);
        return true;
    }
    // Three numbers make the colour opaque, whereas an object without "a" goes through the code
    // below and keeps the current alpha.
    if (j.is_array() && j.size() == 3) {
        float f[3] = {0, 0, 0};
        if (!Detail::ReadFloats(j, f, 3, kRGBA)) return false;
        v = Color(f[0], f[1], f[2], 1.0f);
        return true;
    }
    float f[4] = {v.r, v.g, v.b, v.a};
    if (!Detail::ReadFloats(j, f, 4, kRGBA)) return false;
    v = Color(f[0], f[1], f[2], f[3]);
    return true;
}
// Written as four numbers, not as a hex string, so values outside 0 to 1 and steps finer than
// 1/255 are kept.
nlohmann::json FieldCodec<Color>::Write(const Color& v)
{
    return nlohmann::json::array(
        {Detail::WriteFloat(v.r), Detail::WriteFloat(v.g), Detail::WriteFloat(v.b), Detail::WriteFloat(v.a)});
}

}  // namespace Plat
