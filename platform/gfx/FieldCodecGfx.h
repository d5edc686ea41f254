#pragma once
// Scene-file forms of the graphics values a component can hold:
//
// Plat::FieldCodec<MaterialRef>: {"shader": "<known shader name>",
// "colors": {"<property>": colour, ...}, "floats": {"<property>": number,
// ...}} (the maps optional), made with Material::Create; null reads as no
// material. A shader that is not known (Material::ShaderIsKnown: the
// built-in shaders of BuiltinShaders.h and the space shaders), a property
// the shader does not read, a value of the wrong kind or an unknown key
// refuses the whole value.
//
// Plat::FieldCodec<RenderTextureRef>: {"width": w, "height": h, "depth": 24,
// "format": "RGBA32", "filterMode": "Bilinear", "wrapMode": "Clamp",
// "antiAliasing": 1, "name": "..."}, each member but width and height
// optional (the defaults shown). Sizes run from 1 to TextureDesc::kMaxSize;
// depth is 0, 16, 24 or 32; antiAliasing 1, 2, 4 or 8; the names are those
// of TextureFormat, FilterMode and TextureWrapMode. Anything else refuses
// the whole value; null reads as no texture. The device copy is made when
// the texture is first used.
//
// Refused values are logged (the part at fault named) and leave the field
// as it was. Instantiate copies share the material and the texture with
// the original (a material is shared by its users anyway, and a template
// texture is only read); a copy that needs its own makes it with
// Material::Copy or a new RenderTexture. Include this header where a
// component describes such a field.

#include "platform/core/FieldCodec.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/RenderTexture.h"

namespace Plat {

template <>
struct FieldCodec<MaterialRef> {
    static bool Read(const nlohmann::json& j, MaterialRef& v, FieldContext& context);
    static nlohmann::json Write(const MaterialRef& v);
    static void Remap(MaterialRef&, const RemapTable&) {}
};

template <>
struct FieldCodec<RenderTextureRef> {
    static bool Read(const nlohmann::json& j, RenderTextureRef& v, FieldContext& context);
    static nlohmann::json Write(const RenderTextureRef& v);
    static void Remap(RenderTextureRef&, const RemapTable&) {}
};

}  // namespace Plat
