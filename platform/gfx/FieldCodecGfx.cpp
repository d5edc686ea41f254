/*
 * Reads and writes materials and render textures as JSON values. Each Read first refuses unknown
 * keys, then gathers the members into locals, and only when all of them pass makes the object and
 * assigns it to the field, so a refusal at any point leaves the field as it was. Write gives the
 * same layout back, using the same name tables as Read for the texture enums. Null stands for an
 * empty reference in both directions.
 */
#include "platform/gfx/FieldCodecGfx.h"

#include "platform/core/Log.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/Shader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Plat {

namespace {

// Stops at the first key not in the list, so one message is logged even when several are unknown.
// It sets context.reported along with its own log line.
bool OnlyKeys(const nlohmann::json& j, std::initializer_list<std::string_view> keys, FieldContext& context)
{
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) {
            context.reported = true;
            Log::Warning("field [{}] of [{}] has an unknown member [{}]", context.fieldName, context.typeName,
                         it.key());
            return false;
        }
    }
    return true;
}

template <class E>
struct Named {
    std::string_view name;
    E value;
};

// The names are matched exactly, case included, and are what Write puts in the file, so renaming
// one makes values already saved under it unreadable. The first entry also serves as the fallback
// of NameOf.
constexpr Named<TextureFormat> kFormats[] = {{"RGBA32", TextureFormat::RGBA32},
                                             {"RGB24", TextureFormat::RGB24},
                                             {"Alpha8", TextureFormat::Alpha8},
                                             {"RGBAFloat", TextureFormat::RGBAFloat}};
constexpr Named<FilterMode> kFilters[] = {
    {"Point", FilterMode::Point}, {"Bilinear", FilterMode::Bilinear}, {"Trilinear", FilterMode::Trilinear}};
constexpr Named<TextureWrapMode> kWraps[] = {{"Repeat", TextureWrapMode::Repeat}, {"Clamp", TextureWrapMode::Clamp}};

// Reads the name at `key` (when present) into `out`; false (logged) for a
// value that is no name of the list.
template <class E, std::size_t N>
bool ReadName(const nlohmann::json& j, std::string_view key, const Named<E> (&names)[N], E& out, FieldContext& context)
{
    const auto it = j.find(key);
    // An absent key counts as success and leaves out alone, which is how the caller's defaults
    // survive.
    if (it == j.end()) return true;
    if (it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        for (const Named<E>& n : names) {
            if (n.name == s) {
                out = n.value;
                return true;
            }
        }
    }
    // Reached both by a value that is not a string and by a string that matches no name.
    context.WrongType(key);
    return false;
}

template <class E, std::size_t N>
std::string_view NameOf(const Named<E> (&names)[N], E value)
{
    for (const Named<E>& n : names)
        if (n.value == value) return n.name;
    // A value missing from the table is written as the first name, RGBA32 for formats, so a new
    // enum value needs its table entry to survive a save and load.
    return names[0].name;
}

// Takes an integer from lo to hi that is also in allowed; an empty allowed means the range alone
// decides. An absent key succeeds and leaves out untouched.
bool ReadInt(const nlohmann::json& j, std::string_view key, std::initializer_list<int> allowed, int lo, int hi,
             int& out, FieldContext& context)
{
    const auto it = j.find(key);
    if (it == j.end()) return true;
    std::int64_t x = 0;
    // The range is tested in 64 bits before the cast to int, so a huge number is refused instead
    // of wrapping. A depth of 20 passes the range 0 to 32 but is refused because it is not in the
    // list 0, 16, 24, 32.
    const bool ok = Detail::ReadInt64(*it, x) && x >= lo && x <= hi &&
                    (allowed.size() == 0 || std::find(allowed.begin(), allowed.end(), x) != allowed.end());
    if (!ok) {
        context.WrongType(key);
        return false;
    }
    out = static_cast<int>(x);
    return true;
}

}  // namespace

bool FieldCodec<MaterialRef>::Read(const nlohmann::json& j, MaterialRef& v, FieldContext& context)
{
    if (j.is_null()) {
        v = nullptr;
        return true;
    }
    if (!j.is_object()) return false;
    if (!OnlyKeys(j, {"shader", "colors", "floats"}, context)) return false;
    const auto shaderIt = j.find("shader");
    if (shaderIt == j.end() || !shaderIt->is_string()) {
        context.WrongType("shader");
        return false;
    }
    const std::string& shader = shaderIt->get_ref<const std::string&>();
    // Must come before the maps are read, since their property names are looked up against this
    // shader.
    if (!Material::ShaderIsKnown(shader)) {
        context.reported = true;
        Log::Warning("field [{}] of [{}] names no known shader [{}]", context.fieldName, context.typeName, shader);
        return false;
    }
    // Every value is checked before the material is made.
    std::vector<std::pair<int, Color>> colors;
    std::vector<std::pair<int, float>> floats;
    // Gives the property's id, or 0 after logging when the shader lacks it; both loops below take
    // 0 as refusal and stop.
    const auto property = [&](const std::string& map, const std::string& name) {
        const int id = Shader::PropertyToID(name);
        if (Material::ShaderHasProperty(shader, id)) return id;
        context.reported = true;
        Log::Warning("field [{}.{}] of [{}]: shader [{}] has no property [{}]", context.fieldName, map,
                     context.typeName, shader, name);
        return 0;
    };
    if (const auto it = j.find("colors"); it != j.end()) {
        if (!it->is_object()) {
            context.WrongType("colors");
            return false;
        }
        for (auto c = it->begin(); c != it->end(); ++c) {
            const int id = property("colors", c.key());
            if (id == 0) return false;
            Color color;
            if (!FieldCodec<Color>::Read(c.value(), color, context)) {
                // Names the entry within its map, such as colors.X for a key X, so the log points
                // to the exact member.
                context.WrongType("colors." + c.key());
                return false;
            }
            colors.emplace_back(id, color);
        }
    }
    if (const auto it = j.find("floats"); it != j.end()) {
        if (!it->is_object()) {
            context.WrongType("floats");
            return false;
        }
        for (auto f = it->begin(); f != it->end(); ++f) {
            const int id = property("floats", f.key());
            if (id == 0) return false;
            float x = 0.0f;
            // Infinity and NaN are refused as well as values that are not numbers.
            if (!Detail::ReadFloat(f.value(), x) || !std::isfinite(x)) {
                context.WrongType("floats." + f.key());
                return false;
            }
            floats.emplace_back(id, x);
        }
    }
    MaterialRef m = Material::Create(shader);
    // The ids were checked against this same shader above, so each one names a property it has.
    for (const auto& [id, c] : colors) m->SetColor(id, c);
    for (const auto& [id, x] : floats) m->SetFloat(id, x);
    v = std::move(m);
    return true;
}

nlohmann::json FieldCodec<MaterialRef>::Write(const MaterialRef& v)
{
    if (!v) return nullptr;
    nlohmann::json out = {{"shader", v->shaderName()}};
    nlohmann::json colors = nlohmann::json::object();
    // Keys are property names, not ids, so the file does not depend on how ids were handed out in
    // a run.
    for (const auto& [name, c] : v->Colors()) colors[name] = FieldCodec<Color>::Write(c);
    nlohmann::json floats = nlohmann::json::object();
    for (const auto& [name, x] : v->Floats()) floats[name] = Detail::WriteFloat(x);
    // Empty maps are left out, and Read accepts their absence: a material with no colours or
    // floats becomes just its shader name.
    if (!colors.empty()) out["colors"] = std::move(colors);
    if (!floats.empty()) out["floats"] = std::move(floats);
    return out;
}

bool FieldCodec<RenderTextureRef>::Read(const nlohmann::json& j, RenderTextureRef& v, FieldContext& context)
{
    if (j.is_null()) {
        v = nullptr;
        return true;
    }
    if (!j.is_object()) return false;
    if (!OnlyKeys(j, {"width", "height", "depth", "format", "filterMode", "wrapMode", "antiAliasing", "name"}, context))
        return false;
    // ReadInt accepts an absent key, so without this check a missing width would go through as 0.
    for (const char* key : {"width", "height"}) {
        if (!j.contains(key)) {
            context.WrongType(key);
            return false;
        }
    }
    // These are the values used for absent members; the reads below overwrite only what the file
    // gives.
    int width = 0, height = 0, depth = 24, antiAliasing = 1;
    TextureFormat format = TextureFormat::RGBA32;
    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrap = TextureWrapMode::Clamp;
    std::string name;
    // The chain stops at the first member refused, so later ones are neither read nor reported.
    if (!ReadInt(j, "width", {}, 1, TextureDesc::kMaxSize, width, context) ||
        !ReadInt(j, "height", {}, 1, TextureDesc::kMaxSize, height, context) ||
        !ReadInt(j, "depth", {0, 16, 24, 32}, 0, 32, depth, context) ||
        !ReadInt(j, "antiAliasing", {1, 2, 4, 8}, 1, 8, antiAliasing, context) ||
        !ReadName(j, "format", kFormats, format, context) || !ReadName(j, "filterMode", kFilters, filter, context) ||
        !ReadName(j, "wrapMode", kWraps, wrap, context) || !context.Member(j, "name", name))
        return false;
    RenderTextureRef t = RenderTexture::Make(width, height, depth, format);
    t->antiAliasing = antiAliasing;
    t->filterMode = filter;
    t->wrapMode = wrap;
    t->name = std::move(name);
    v = std::move(t);
    return true;
}

nlohmann::json FieldCodec<RenderTextureRef>::Write(const RenderTextureRef& v)
{
    if (!v) return nullptr;
    // Members are written even when they equal the defaults, so a saved texture does not change if
    // the defaults in Read do.
    nlohmann::json out = {{"width", v->width},
                          {"height", v->height},
                          {"depth", v->depth},
                          {"format", NameOf(kFormats, v->format)},
                          {"filterMode", NameOf(kFilters, v->filterMode)},
                          {"wrapMode", NameOf(kWraps, v->wrapMode)},
                          {"antiAliasing", v->antiAliasing}};
    // Only the name is optional here; its absence reads back as an empty string.
    if (!v->name.empty()) out["name"] = v->name;
    return out;
}

}  // namespace Plat
