#include "platform/gfx/gl/GlShaderSources.h"

#include "platform/gfx/draw/BuiltinShaders.h"
#include "platform/gfx/gl/GlStarSpriteShader.h"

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

constexpr std::string_view kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_ObjectToWorld;
uniform mat4 u_WorldToView;
uniform mat4 u_Projection;
uniform mat3 u_NormalMatrix;
out vec3 v_WorldPosition;
out vec3 v_Normal;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    vec4 world = u_ObjectToWorld * vec4(a_Position, 1.0);
    v_WorldPosition = world.xyz;
    v_Normal = u_NormalMatrix * a_Normal;
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = u_Projection * (u_WorldToView * world);
}
)";

constexpr std::string_view kLitFragment = R"(#version 330 core
in vec3 v_WorldPosition;
in vec3 v_Normal;
in vec2 v_Uv;
in vec4 v_Color;
uniform vec4 _Color;
uniform vec4 _Ambient;
uniform vec3 u_SceneAmbient;
uniform sampler2D _MainTex;
uniform int u_DirCount;
uniform vec3 u_DirToLight[4];
uniform vec3 u_DirColor[4];
uniform int u_PointCount;
uniform vec3 u_PointPosition[8];
uniform vec3 u_PointColor[8];
uniform float u_PointRange[8];
out vec4 o_Color;
void main() {
    float len = length(v_Normal);
    vec3 n = len > 0.0 ? v_Normal / len : vec3(0.0);
    vec3 light = _Ambient.rgb * u_SceneAmbient;
    for (int i = 0; i < u_DirCount; ++i) light += u_DirColor[i] * max(dot(n, u_DirToLight[i]), 0.0);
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
    o_Color = vec4(base.rgb * light, base.a);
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

const GlShaderSource kSources[] = {
    {BuiltinShaders::kUnlitColor, kUnlitVertex, kUnlitColorFragment, {GlBlend::Opaque, 2}},
    {BuiltinShaders::kUnlitTexture, kUnlitVertex, kUnlitTextureFragment, {GlBlend::Opaque, 2}},
    {BuiltinShaders::kUnlitTransparent, kUnlitVertex, kUnlitTextureFragment, {GlBlend::Alpha, 0}},
    {BuiltinShaders::kUnlitTransparentColor, kUnlitVertex, kUnlitColorFragment, {GlBlend::Alpha, 0}},
    {BuiltinShaders::kLitDiffuse, kLitVertex, kLitFragment, {GlBlend::Opaque, 2}},
    {BuiltinShaders::kAdditive, kQuadVertex, kTintFragment, {GlBlend::Additive, 0}},
    {BuiltinShaders::kLine, kLineVertex, kTintFragment, {GlBlend::Alpha, 0}},
    {BuiltinShaders::kParticlesAdditive, kParticleVertex, kTintFragment, {GlBlend::Additive, 0}},
    {BuiltinShaders::kUnlitTint, kUnlitVertex, kTintFragment, {GlBlend::Alpha, 0}},
    {BuiltinShaders::kAdditiveTiled, kUnlitVertex, kTintFragment, {GlBlend::Additive, 0}},
    GlStarSpriteShaderSource(),
};

}  // namespace

std::span<const GlShaderSource> GlBuiltinShaderSources() { return kSources; }

}  // namespace Plat
