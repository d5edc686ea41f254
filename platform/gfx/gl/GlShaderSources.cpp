#include "platform/gfx/gl/GlShaderSources.h"

#include "platform/gfx/draw/BuiltinShaders.h"
#include "platform/gfx/gl/GlStarSpriteShader.h"

#include <string>

namespace Plat {

namespace {

// The unlit vertex stage: the main texture's scale (xy) and offset (zw)
// apply to the texture coordinates (unset: (1, 1, 0, 0), untiled).
constexpr std::string_view kUnlitVertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_ObjectToWorld;
uniform mat4 u_WorldToView;
uniform mat4 u_Projection;
uniform vec4 _MainTex_ST;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    v_Uv = a_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = a_Color;
    gl_Position = u_Projection * (u_WorldToView * (u_ObjectToWorld * vec4(a_Position, 1.0)));
}
)";

constexpr std::string_view kUnlitColorFragment = R"(#version 330 core
in vec2 v_Uv;
in vec4 v_Color;
uniform vec4 _Color;
out vec4 o_Color;
void main() { o_Color = _Color * v_Color; }
)";

constexpr std::string_view kUnlitTextureFragment = R"(#version 330 core
in vec2 v_Uv;
in vec4 v_Color;
uniform vec4 _Color;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_Uv) * _Color * v_Color; }
)";

// A picture whose colour is already multiplied by its alpha, as it is.
constexpr std::string_view kPremultipliedFragment = R"(#version 330 core
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_Uv); }
)";

constexpr std::string_view kFog = R"(
uniform vec4 u_FogColor;
uniform vec4 u_FogParams;
vec3 applyFog(vec3 c, float dist) {
    if (u_FogParams.x < 0.5) return c;
    float f;
    if (u_FogParams.x < 1.5) {
        f = clamp((u_FogParams.w - dist) / max(u_FogParams.w - u_FogParams.z, 1e-6), 0.0, 1.0);
    } else if (u_FogParams.x < 2.5) {
        f = exp(-u_FogParams.y * dist);
    } else {
        float d = u_FogParams.y * dist;
        f = exp(-d * d);
    }
    return mix(u_FogColor.rgb, c, f);
}
)";

constexpr std::string_view kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_ObjectToWorld;
uniform mat4 u_WorldToView;
uniform mat4 u_Projection;
uniform mat3 u_NormalMatrix;
uniform vec4 _MainTex_ST;
out vec3 v_WorldPosition;
out vec3 v_Normal;
out vec2 v_Uv;
out vec4 v_Color;
out vec3 v_Camera;
void main() {
    vec4 world = u_ObjectToWorld * vec4(a_Position, 1.0);
    v_WorldPosition = world.xyz;
    v_Normal = u_NormalMatrix * a_Normal;
    v_Uv = a_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    mat3 r = mat3(u_WorldToView);
    v_Camera = -(transpose(r) * u_WorldToView[3].xyz);
    v_Color = a_Color;
    gl_Position = u_Projection * (u_WorldToView * world);
}
)";

constexpr std::string_view kLitFragmentHead = "#version 330 core\n";
constexpr std::string_view kLitFragment = R"(
in vec3 v_WorldPosition;
in vec3 v_Normal;
in vec2 v_Uv;
in vec4 v_Color;
uniform vec4 _Color;
uniform vec4 _Ambient;
uniform vec3 u_SceneAmbient;
uniform sampler2D _MainTex;
in vec3 v_Camera;
uniform int u_DirCount;
uniform vec3 u_DirToLight[4];
uniform vec3 u_DirColor[4];
uniform int u_PointCount;
uniform vec3 u_PointPosition[8];
uniform vec3 u_PointColor[8];
uniform float u_PointRange[8];
// The shadow map of one directional light (u_ShadowLight, -1: none), drawn
// up to u_ShadowDistance from the camera and fading out over its last tenth.
uniform int u_ShadowLight;
uniform mat4 u_ShadowMatrix;
uniform float u_ShadowDistance;
uniform sampler2DShadow u_ShadowMap;
out vec4 o_Color;
float shadowAt(vec3 p, float dist) {
    if (u_ShadowLight < 0 || dist > u_ShadowDistance) return 1.0;
    vec4 s = u_ShadowMatrix * vec4(p, 1.0);
    vec3 c = s.xyz / s.w;
    if (any(lessThan(c, vec3(0.0))) || any(greaterThan(c, vec3(1.0)))) return 1.0;
    float lit = texture(u_ShadowMap, c);
    return mix(lit, 1.0, smoothstep(0.9 * u_ShadowDistance, u_ShadowDistance, dist));
}
void main() {
    float len = length(v_Normal);
    vec3 n = len > 0.0 ? v_Normal / len : vec3(0.0);
    vec3 light = _Ambient.rgb * u_SceneAmbient;
    float dist = length(v_WorldPosition - v_Camera);
    for (int i = 0; i < u_DirCount; ++i) {
        float shade = i == u_ShadowLight ? shadowAt(v_WorldPosition, dist) : 1.0;
        light += u_DirColor[i] * max(dot(n, u_DirToLight[i]), 0.0) * shade;
    }
    for (int i = 0; i < u_PointCount; ++i) {
        vec3 d = u_PointPosition[i] - v_WorldPosition;
        float dist = length(d);
        float range = u_PointRange[i];
        if (dist > 0.0 && dist < range) {
            float k = 1.0 - (dist * dist) / (range * range);
            light += u_PointColor[i] * max(dot(n, d / dist), 0.0) * k * k;
        }
    }
    vec4 base = texture(_MainTex, v_Uv) * _Color * v_Color;
    o_Color = vec4(applyFog(base.rgb * light, dist), base.a);
}
)";

constexpr std::string_view kQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_ObjectToWorld;
uniform mat4 u_WorldToView;
uniform mat4 u_Projection;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    vec4 view = u_WorldToView * (u_ObjectToWorld * vec4(a_Position, 1.0));
    view.xy += a_Normal.xy;
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = u_Projection * view;
}
)";

constexpr std::string_view kTintFragment = R"(#version 330 core
in vec2 v_Uv;
in vec4 v_Color;
uniform vec4 _TintColor;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_Uv) * _TintColor * v_Color; }
)";

// Pictures added to what is behind: the texture's colour only (its alpha
// says nothing where light was added onto a transparent background).
constexpr std::string_view kAdditivePictureFragment = R"(#version 330 core
in vec2 v_Uv;
in vec4 v_Color;
uniform vec4 _TintColor;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() {
    vec4 tint = _TintColor * v_Color;
    o_Color = vec4(texture(_MainTex, v_Uv).rgb * tint.rgb, tint.a);
}
)";

// The quad vertex stage with the fade of particles that cover much of the
// view (same for the four corners of a particle).
constexpr std::string_view kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_ObjectToWorld;
uniform mat4 u_WorldToView;
uniform mat4 u_Projection;
uniform float _MaxCover;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    vec4 view = u_WorldToView * (u_ObjectToWorld * vec4(a_Position, 1.0));
    float fade = 1.0;
    if (_MaxCover > 0.0) {
        float size = length(a_Normal.xy);
        float depth = -view.z;
        fade = depth > 0.0 ? clamp(_MaxCover * depth / max(size, 1e-30), 0.0, 1.0) : 0.0;
    }
    view.xy += a_Normal.xy;
    v_Uv = a_Uv;
    v_Color = a_Color * fade;
    gl_Position = u_Projection * view;
}
)";

// A segment's corner: its own end (position), the other end (normal), u
// along the segment and the width in pixels (uv). Both ends are cut at the
// near plane, taken to pixels, and the corner moves sideways by half the
// width; corners 0, 1 sit at the start and 2, 3 at the end of the segment.
constexpr std::string_view kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_ObjectToWorld;
uniform mat4 u_WorldToView;
uniform mat4 u_Projection;
uniform vec2 u_ViewportSize;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    mat4 m = u_Projection * u_WorldToView * u_ObjectToWorld;
    vec4 c0 = m * vec4(a_Position, 1.0);
    vec4 c1 = m * vec4(a_Normal, 1.0);
    float d0 = c0.z + c0.w;
    float d1 = c1.z + c1.w;
    int corner = gl_VertexID & 3;
    v_Uv = vec2(a_Uv.x, (corner & 1) == 0 ? 0.0 : 1.0);
    v_Color = a_Color;
    if (d0 < 0.0 && d1 < 0.0) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
        return;
    }
    if (d0 < 0.0) c0 = mix(c0, c1, d0 / (d0 - d1));
    else if (d1 < 0.0) c1 = mix(c1, c0, d1 / (d1 - d0));
    vec2 halfSize = 0.5 * max(u_ViewportSize, vec2(1.0));
    vec2 s0 = c0.xy / max(c0.w, 1e-20) * halfSize;
    vec2 s1 = c1.xy / max(c1.w, 1e-20) * halfSize;
    vec2 dir = s1 - s0;
    float len = length(dir);
    dir = len > 1e-6 ? dir / len : vec2(1.0, 0.0);
    float side = (corner & 1) == 0 ? -1.0 : 1.0;
    if (corner >= 2) side = -side;
    vec2 offset = vec2(-dir.y, dir.x) * (side * 0.5 * a_Uv.y);
    c0.xy += offset / halfSize * c0.w;
    gl_Position = c0;
}
)";

}  // namespace

std::string_view GlFogSource() { return kFog; }

namespace {

const std::string& LitFragment()
{
    static const std::string joined = std::string(kLitFragmentHead) + std::string(kFog) + std::string(kLitFragment);
    return joined;
}

const GlShaderSource kSources[] = {
    {BuiltinShaders::kUnlitColor, kUnlitVertex, kUnlitColorFragment, {GlBlend::Opaque, 2}},
    {BuiltinShaders::kUnlitTexture, kUnlitVertex, kUnlitTextureFragment, {GlBlend::Opaque, 2}},
    {BuiltinShaders::kUnlitTransparent, kUnlitVertex, kUnlitTextureFragment, {GlBlend::Alpha, 0}},
    {BuiltinShaders::kUnlitTransparentColor, kUnlitVertex, kUnlitColorFragment, {GlBlend::Alpha, 0}},
    {BuiltinShaders::kUnlitPremultiplied, kUnlitVertex, kPremultipliedFragment, {GlBlend::Premultiplied, 0}},
    {BuiltinShaders::kLitDiffuse, kLitVertex, LitFragment(), {GlBlend::Opaque, 2}},
    {BuiltinShaders::kAdditive, kQuadVertex, kTintFragment, {GlBlend::Additive, 0}},
    {BuiltinShaders::kLine, kLineVertex, kTintFragment, {GlBlend::Alpha, 0}},
    {BuiltinShaders::kParticlesAdditive, kParticleVertex, kTintFragment, {GlBlend::Additive, 0}},
    {BuiltinShaders::kUnlitTint, kUnlitVertex, kTintFragment, {GlBlend::Alpha, 0}},
    {BuiltinShaders::kAdditiveTiled, kUnlitVertex, kTintFragment, {GlBlend::Additive, 0}},
    {BuiltinShaders::kAdditivePicture, kUnlitVertex, kAdditivePictureFragment, {GlBlend::Additive, 0}},
    GlStarSpriteShaderSource(),
};

}  // namespace

std::span<const GlShaderSource> GlBuiltinShaderSources() { return kSources; }

}  // namespace Plat
