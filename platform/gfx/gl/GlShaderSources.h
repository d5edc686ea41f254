#pragma once
// The GLSL sources of the OpenGL backend's built-in shaders (the names in
// BuiltinShaders.h) and how each one blends. Vertex inputs: location 0
// position, 1 normal, 2 uv, 3 colour. GLSL 3.30 core, written in
// shaders/*.glsl and embedded at build time; the distance fog every lit
// stage applies (RenderSettings.h) is shaders/fog.glsl.

#include <span>
#include <string_view>

namespace Plat {

// Premultiplied: the source's colour is already multiplied by its alpha (a
// picture drawn with Alpha and Additive into a target cleared to
// transparent black, shown again over the screen).
enum class GlBlend { Opaque = 0, Alpha = 1, Additive = 2, Premultiplied = 3 };

// How a shader draws: opaque shaders write depth and come first in a camera
// pass; blended shaders come after them, far to near, without depth writes.
struct GlRenderState {
    GlBlend blend = GlBlend::Opaque;
    // Face culling when the material sets no "_Cull": 0 none, 1 front, 2 back.
    int defaultCull = 2;
};

struct GlShaderSource {
    std::string_view name;
    std::string_view vertex;
    std::string_view fragment;
    GlRenderState state;
};

// Every built-in shader; Unlit/Color first (the fallback for unknown names).
std::span<const GlShaderSource> GlBuiltinShaderSources();
// The shader families of the body models (SpaceShaders.h).
std::span<const GlShaderSource> GlSpaceShaderSources();

}  // namespace Plat
