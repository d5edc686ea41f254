/*
 * Pairs a device material with a record of the values set on it. Every setter first writes the
 * value into a slot found by property id, then forwards it to the device if there is a handle, so
 * the getters read the slots and never ask the device. Which properties a shader has comes from
 * fixed tables here, independent of what was set. Create and Copy bind the current device once,
 * and the destructor gives the handle back only to that same device.
 */
#include "platform/gfx/Material.h"

#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/SpaceShaders.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace Plat {

namespace {

// One table row. The name lists are views on arrays that live as long as the table, so rows belong
// in the table's own initializer.
struct ShaderProperties {
    std::string_view shader;
    std::initializer_list<std::string_view> names;
};

// The properties (and keywords) each known shader reads; the built-in
// names are those of BuiltinShaders.h.
const ShaderProperties kShaderProperties[] = {
    {"Unlit/Color", {"_Color", "_Cull"}},
    {"Unlit/Texture", {"_MainTex", "_MainTex_ST", "_Color", "_Cull"}},
    {"Unlit/Transparent", {"_MainTex", "_MainTex_ST", "_Color", "_Cull"}},
    {"Lit/Diffuse", {"_MainTex", "_MainTex_ST", "_Color", "_Ambient", "_Cull"}},
    {"Additive", {"_MainTex", "_MainTex_ST", "_TintColor"}},
    {"Line", {"_MainTex", "_TintColor"}},
    {"Particles/Additive", {"_MainTex", "_TintColor", "_MaxCover"}},
    {"Unlit/AdditiveTiled", {"_MainTex", "_MainTex_ST", "_TintColor"}},
    {"Unlit/AdditivePicture", {"_MainTex", "_MainTex_ST", "_TintColor"}},
    {SpaceShaders::kPlanet,
     {"_MainTex", "_MainTex_ST", "_Color", "_BumpMap", "_BumpScale", "_Glossiness", "_SpecMap", "_SPECGLOSSMAP",
      "_Ambient", "_NORMALMAP", "_RingCentre", "_RingNormal", "_RingRadii", "_RingTex", "_Cull"}},
    {SpaceShaders::kEarth,
     {"_MainTex", "_MainTex_ST", "_Color", "_Illum", "_SpecMap", "_SpecColor", "_Shininess", "_BumpMap", "_BumpScale",
      "_Divide", "_Sharpness", "_Ambient", "_EMISSION", "_SPECGLOSSMAP", "_NORMALMAP", "_Cull"}},
    {SpaceShaders::kStar, {"_MainTex", "_MainTex_ST", "_GradientMap", "_Color", "_Cull"}},
    {SpaceShaders::kAtmosphere, {"_Color", "_Intensity", "_OuterRatio", "_Cull"}},
    {SpaceShaders::kClouds, {"_MainTex", "_Color", "_Ambient", "_Cull"}},
    {SpaceShaders::kRing, {"_MainTex", "_Color", "_InnerRadius", "_OuterRadius", "_ShadowSphere", "_Cull"}},
    {SpaceShaders::kCorona, {"_Color", "_Intensity", "_OuterRatio", "_Cull"}},
    {SpaceShaders::kProminence, {"_MainTex", "_Color", "_WorldPosition"}},
    {SpaceShaders::kInterior,
     {"_MainTex", "_MainTex_ST", "_Color", "_SpecColor", "_EmissionColor", "_Glossiness", "_ReflectionCube",
      "_ReflectionStrength", "_REFLECTION", "_Ambient", "_BumpMap", "_BumpScale", "_NORMALMAP", "_Cull"}},
};

// The known shaders that add their colour to what is behind.
constexpr std::string_view kAdditiveShaders[] = {"Additive", "Particles/Additive", "Unlit/AdditiveTiled",
                                                 "Unlit/AdditivePicture", "Caelix/StarSprite"};

int MainTexSt() { return Shader::PropertyToID("_MainTex_ST"); }

}  // namespace

// Turns the id back into its name and searches the row of the shader, so the tables can be written
// as plain strings. Id 0 stands for no property and is refused before the name look-up.
bool Material::ShaderHasProperty(std::string_view shaderName, int propertyId)
{
    if (propertyId == 0) return false;
    const std::string& name = Shader::PropertyName(propertyId);
    for (const ShaderProperties& s : kShaderProperties) {
        if (s.shader != shaderName) continue;
        return std::find(s.names.begin(), s.names.end(), name) != s.names.end();
    }
    return false;
}

// Tells a shader without a given property apart from one the table does not list at all;
// ShaderHasProperty answers false for both.
bool Material::ShaderIsKnown(std::string_view shaderName)
{
    for (const ShaderProperties& s : kShaderProperties)
        if (s.shader == shaderName) return true;
    return false;
}

// Searches a list separate from the property table, so an additive shader has to be entered in
// both.
bool Material::ShaderIsAdditive(std::string_view shaderName)
{
    return std::find(std::begin(kAdditiveShaders), std::end(kAdditiveShaders), shaderName) !=
           std::end(kAdditiveShaders);
}

MaterialRef Material::Create(std::string_view shaderName)
{
    // The constructor is private, which std::make_shared could not reach.
    MaterialRef m(new Material());
    m->shader_ = std::string(shaderName);
    m->Bind();
    // Without a device the handle stays empty, and the setters then only record values.
    if (m->device_) m->handle_ = m->device_->CreateMaterial(shaderName);
    // Scale 1 and offset 0 leave texture coordinates unchanged. Without this start value a later
    // change of the offset alone would read back zeros and store a scale of 0. It runs after the
    // handle is made so that the device gets it too.
    if (m->HasProperty(MainTexSt())) m->SetVector(MainTexSt(), Vector4{1.0f, 1.0f, 0.0f, 0.0f});
    return m;
}

MaterialRef Material::Copy(const Material& source)
{
    MaterialRef m(new Material());
    m->shader_ = source.shader_;
    m->values_ = source.values_;
    m->keywords_ = source.keywords_;
    m->Bind();
    if (m->device_) {
        // A handle means something only on the device that made it, so the device copy is taken
        // only when both materials share one.
        m->handle_ = source.handle_ && source.device_ == m->device_ ? m->device_->CopyMaterial(source.handle_)
                                                                    : MaterialHandle{};
        if (!m->handle_) m->handle_ = m->device_->CreateMaterial(m->shader_);
    }
    return m;
}

void Material::Bind() { device_ = GfxDevice::Current(); }

Material::~Material()
{
    // The stored pointer is compared before it is used: once another device is current, the old
    // one may be gone and the handle is simply dropped.
    if (handle_ && device_ && device_ == GfxDevice::Current()) device_->DestroyMaterial(handle_);
}

bool Material::HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }
// Looks at the shader's list, not at the slots, so a value can be set and read back although this
// answers false.
bool Material::HasProperty(int propertyId) const { return ShaderHasProperty(shader_, propertyId); }

// Finds the slot of an id or appends an empty one. The reference lasts only until the next append,
// which may move the vector, so callers write through it at once.
Material::Value& Material::Slot(int id)
{
    for (Value& v : values_)
        if (v.id == id) return v;
    values_.push_back(Value{id, {}, {}, Kind::None});
    return values_.back();
}

// Unlike Slot this adds nothing, so reading an unset property leaves the record as it was.
const Material::Value* Material::Find(int id) const
{
    for (const Value& v : values_)
        if (v.id == id) return &v;
    return nullptr;
}

void Material::SetTexture(int id, TextureHandle texture)
{
    if (id == 0) return;
    // The texture has its own field and leaves v and kind alone. A slot that only ever got a
    // texture keeps Kind::None, so Floats and Colors pass over it.
    Slot(id).texture = texture;
    if (handle_) device_->SetTexture(handle_, id, texture);
}

void Material::SetFloat(int id, float value)
{
    if (id == 0) return;
    Value& slot = Slot(id);
    // A float lives in x with the rest cleared. Setting 2 over a colour leaves (2, 0, 0, 0), and
    // the kind below moves the property from Colors to Floats.
    slot.v = Vector4{value, 0.0f, 0.0f, 0.0f};
    slot.kind = Kind::Float;
    if (handle_) device_->SetFloat(handle_, id, value);
}

void Material::SetColor(int id, const Color& value)
{
    if (id == 0) return;
    Value& slot = Slot(id);
    slot.v = Vector4{value.r, value.g, value.b, value.a};
    // The kind is what separates a colour from a vector of the same four numbers; only the colour
    // shows up in Colors.
    slot.kind = Kind::Color;
    if (handle_) device_->SetColor(handle_, id, value);
}

void Material::SetVector(int id, const Vector4& value)
{
    if (id == 0) return;
    Value& slot = Slot(id);
    slot.v = value;
    slot.kind = Kind::Vector;
    if (handle_) device_->SetVector(handle_, id, value);
}

void Material::SetTexture(std::string_view name, TextureHandle texture)
{
    SetTexture(Shader::PropertyToID(name), texture);
}
void Material::SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
void Material::SetColor(std::string_view name, const Color& value) { SetColor(Shader::PropertyToID(name), value); }
void Material::SetVector(std::string_view name, const Vector4& value) { SetVector(Shader::PropertyToID(name), value); }

TextureHandle Material::GetTexture(std::string_view name) const
{
    const Value* v = Find(Shader::PropertyToID(name));
    return v ? v->texture : TextureHandle{};
}

float Material::GetFloat(std::string_view name) const
{
    const Value* v = Find(Shader::PropertyToID(name));
    // The kind is not checked: asked for a property set as a colour, this returns its red.
    return v ? v->v.x : 0.0f;
}

Color Material::GetColor(std::string_view name) const
{
    const Value* v = Find(Shader::PropertyToID(name));
    return v ? Color(v->v.x, v->v.y, v->v.z, v->v.w) : Color(0.0f, 0.0f, 0.0f, 0.0f);
}

Vector4 Material::GetVector(std::string_view name) const
{
    const Value* v = Find(Shader::PropertyToID(name));
    return v ? v->v : Vector4{0.0f, 0.0f, 0.0f, 0.0f};
}

std::vector<std::pair<std::string, float>> Material::Floats() const
{
    std::vector<std::pair<std::string, float>> out;
    for (const Value& v : values_)
        if (v.kind == Kind::Float) out.emplace_back(Shader::PropertyName(v.id), v.v.x);
    return out;
}

std::vector<std::pair<std::string, Color>> Material::Colors() const
{
    std::vector<std::pair<std::string, Color>> out;
    for (const Value& v : values_)
        if (v.kind == Kind::Color) out.emplace_back(Shader::PropertyName(v.id), Color(v.v.x, v.v.y, v.v.z, v.v.w));
    return out;
}

// Keeps a keyword in two places, the keyword list and a float of the same name, which is how the
// device learns of it.
void Material::SetKeyword(std::string_view keyword, bool on)
{
    if (keyword.empty()) return;
    const auto it = std::find(keywords_.begin(), keywords_.end(), keyword);
    if (on && it == keywords_.end()) keywords_.emplace_back(keyword);
    // An append above leaves the iterator invalid, but it happens only when `on` is true, which
    // rules this branch out.
    if (!on && it != keywords_.end()) keywords_.erase(it);
    // Switching off stores 0 rather than removing the slot, so Floats still lists the keyword
    // afterwards.
    SetFloat(keyword, on ? 1.0f : 0.0f);
}

void Material::EnableKeyword(std::string_view keyword) { SetKeyword(keyword, true); }
void Material::DisableKeyword(std::string_view keyword) { SetKeyword(keyword, false); }

bool Material::IsKeywordEnabled(std::string_view keyword) const
{
    // Asks the list alone; a SetFloat on the keyword's name does not switch it.
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

// Scale and offset share one vector, so the offset is read first and written back: (1, 1, 0.5, 0)
// with scale (2, 3) becomes (2, 3, 0.5, 0).
void Material::mainTextureScale(const Vector2& scale)
{
    Vector4 st = GetVector("_MainTex_ST");
    SetVector(MainTexSt(), Vector4{scale.x, scale.y, st.z, st.w});
}

// The counterpart for zw, with the scale in xy carried over.
void Material::mainTextureOffset(const Vector2& offset)
{
    Vector4 st = GetVector("_MainTex_ST");
    SetVector(MainTexSt(), Vector4{st.x, st.y, offset.x, offset.y});
}

Vector2 Material::mainTextureScale() const
{
    const Vector4 st = GetVector("_MainTex_ST");
    return Vector2{st.x, st.y};
}

Vector2 Material::mainTextureOffset() const
{
    const Vector4 st = GetVector("_MainTex_ST");
    return Vector2{st.z, st.w};
}

}  // namespace Plat
