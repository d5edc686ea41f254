#include "platform/gfx/SpaceShaders.h"
#include "platform/gfx/gl/GlShaderSources.h"

#include <initializer_list>
#include <string>

namespace Plat {

namespace {

// World-space surface vertex: normal, tangent with its sign, the object-space
// position and the camera's world position.
constexpr std::string_view kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec4 a_Tangent;
uniform mat4 u_ObjectToWorld;
uniform mat4 u_WorldToView;
uniform mat4 u_Projection;
uniform mat3 u_NormalMatrix;
out vec3 v_World;
out vec3 v_Normal;
out vec4 v_Tangent;
out vec2 v_Uv;
out vec3 v_Object;
out vec3 v_Camera;
void main() {
    vec4 world = u_ObjectToWorld * vec4(a_Position, 1.0);
    v_World = world.xyz;
    v_Normal = u_NormalMatrix * a_Normal;
    v_Tangent = vec4(mat3(u_ObjectToWorld) * a_Tangent.xyz, a_Tangent.w);
    v_Uv = a_Uv;
    v_Object = a_Position;
    mat3 r = mat3(u_WorldToView);
    v_Camera = -(transpose(r) * u_WorldToView[3].xyz);
    gl_Position = u_Projection * (u_WorldToView * world);
}
)";

// What every fragment stage of the family reads from the vertex stage.
constexpr std::string_view kFragmentInputs = R"(#version 330 core
in vec3 v_World;
in vec3 v_Normal;
in vec4 v_Tangent;
in vec2 v_Uv;
in vec3 v_Object;
in vec3 v_Camera;
)";

// Direction to the frame's lights summed by strength (the Sun's point light,
// or directional lights), and their colour.
constexpr std::string_view kLights = R"(
uniform int u_DirCount;
uniform vec3 u_DirToLight[4];
uniform vec3 u_DirColor[4];
uniform int u_PointCount;
uniform vec3 u_PointPosition[8];
uniform vec3 u_PointColor[8];
uniform float u_PointRange[8];
// Lambert light of the lights at p with normal n; `toLight` gets the
// strongest light's direction.
vec3 lightAt(vec3 p, vec3 n, out vec3 toLight, out vec3 color) {
    vec3 sum = vec3(0.0);
    float best = -1.0;
    toLight = vec3(0.0, 1.0, 0.0);
    color = vec3(0.0);
    for (int i = 0; i < u_DirCount; ++i) {
        float s = dot(u_DirColor[i], vec3(1.0));
        if (s > best) { best = s; toLight = u_DirToLight[i]; color = u_DirColor[i]; }
        sum += u_DirColor[i] * max(dot(n, u_DirToLight[i]), 0.0);
    }
    for (int i = 0; i < u_PointCount; ++i) {
        vec3 d = u_PointPosition[i] - p;
        float dist = length(d);
        float range = u_PointRange[i];
        if (dist > 0.0 && dist < range) {
            float k = 1.0 - (dist * dist) / (range * range);
            vec3 c = u_PointColor[i] * k * k;
            float s = dot(c, vec3(1.0));
            if (s > best) { best = s; toLight = d / dist; color = c; }
            sum += c * max(dot(n, d / dist), 0.0);
        }
    }
    return sum;
}
)";

constexpr std::string_view kSurfaceInputs = R"(out vec4 o_Color;
uniform sampler2D _BumpMap;
uniform float _BumpScale;
uniform float _NORMALMAP;
uniform vec4 _Ambient;
// The scene's ambient colour, which scales each material's own ambient term.
uniform vec3 u_SceneAmbient;
// The surface normal, bent by the normal map when it is on.
vec3 surfaceNormal() {
    float len = length(v_Normal);
    vec3 n = len > 0.0 ? v_Normal / len : vec3(0.0, 1.0, 0.0);
    if (_NORMALMAP > 0.5) {
        vec3 t = v_Tangent.xyz - n * dot(n, v_Tangent.xyz);
        float tl = length(t);
        if (tl > 1e-6) {
            t /= tl;
            vec3 b = cross(n, t) * (v_Tangent.w < 0.0 ? -1.0 : 1.0);
            vec3 m = texture(_BumpMap, v_Uv).xyz * 2.0 - 1.0;
            m.xy *= _BumpScale;
            n = normalize(t * m.x + b * m.y + n * max(m.z, 0.001));
        }
    }
    return n;
}
)";

constexpr std::string_view kPlanetBody = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Glossiness;
uniform sampler2D _SpecMap;
uniform float _SPECGLOSSMAP;
uniform vec4 _RingCentre;
uniform vec4 _RingNormal;
uniform vec4 _RingRadii;
uniform sampler2D _RingTex;
// Light let through by a ring between the point and the light (1: none).
float ringShade(vec3 p, vec3 toLight) {
    if (_RingCentre.w < 0.5) return 1.0;
    float across = dot(toLight, _RingNormal.xyz);
    if (abs(across) < 1e-5) return 1.0;
    float t = dot(_RingCentre.xyz - p, _RingNormal.xyz) / across;
    if (t <= 0.0) return 1.0;
    float r = length(p + toLight * t - _RingCentre.xyz);
    float u = (r - _RingRadii.x) / max(_RingRadii.y - _RingRadii.x, 1e-6);
    if (u < 0.0 || u > 1.0) return 1.0;
    return 1.0 - 0.85 * texture(_RingTex, vec2(u, 0.5)).a;
}
void main() {
    vec3 n = surfaceNormal();
    vec3 toLight;
    vec3 lightColor;
    vec3 light = lightAt(v_World, n, toLight, lightColor);
    float shade = ringShade(v_World, toLight);
    vec4 base = texture(_MainTex, v_Uv) * _Color;
    vec3 v = normalize(v_Camera - v_World);
    vec3 h = normalize(toLight + v);
    // Only where a specular map says the surface is glossy: matte bodies
    // (most of them, without a map) have no sheen.
    float gloss = _SPECGLOSSMAP > 0.5 ? texture(_SpecMap, v_Uv).r : 0.0;
    float sheen = gloss * _Glossiness * pow(max(dot(n, h), 0.0), 8.0 + 56.0 * _Glossiness) * 0.25;
    vec3 c = base.rgb * (light * shade + _Ambient.rgb * u_SceneAmbient) + lightColor * sheen * shade * step(0.0, dot(n, toLight));
    o_Color = vec4(applyFog(c, length(v_Camera - v_World)), 1.0);
}
)";

// An interior layer's shell: the main texture (tiled by _MainTex_ST) x
// _Color, lit; a highlight of _SpecColor from each light, sharper with
// _Glossiness; under keyword _REFLECTION the cube map _ReflectionCube seen
// along the mirrored view direction, tinted by _SpecColor and scaled by
// _ReflectionStrength (0 until a probe has rendered; metals reflect
// their surroundings); and _EmissionColor added whatever the light (molten
// and glowing layers shine by themselves). Fogged like every lit surface.
constexpr std::string_view kInteriorBody = R"(
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
uniform vec4 _SpecColor;
uniform vec4 _EmissionColor;
uniform float _Glossiness;
uniform samplerCube _ReflectionCube;
uniform float _ReflectionStrength;
uniform float _REFLECTION;
void main() {
    vec3 n = surfaceNormal();
    vec3 toLight;
    vec3 lightColor;
    vec3 light = lightAt(v_World, n, toLight, lightColor);
    vec4 base = texture(_MainTex, v_Uv * _MainTex_ST.xy + _MainTex_ST.zw) * _Color;
    vec3 v = normalize(v_Camera - v_World);
    // A highlight from every light (the cut-away has a front and a back one).
    float power = 4.0 + 124.0 * clamp(_Glossiness, 0.0, 1.0);
    vec3 spec = vec3(0.0);
    for (int i = 0; i < u_DirCount; ++i) {
        vec3 l = u_DirToLight[i];
        spec += u_DirColor[i] * pow(max(dot(n, normalize(l + v)), 0.0), power) * step(0.0, dot(n, l));
    }
    for (int i = 0; i < u_PointCount; ++i) {
        vec3 d = u_PointPosition[i] - v_World;
        float dist = length(d);
        float range = u_PointRange[i];
        if (dist > 0.0 && dist < range) {
            float k = 1.0 - (dist * dist) / (range * range);
            vec3 l = d / dist;
            spec += u_PointColor[i] * k * k * pow(max(dot(n, normalize(l + v)), 0.0), power) * step(0.0, dot(n, l));
        }
    }
    vec3 c = base.rgb * (light + _Ambient.rgb * u_SceneAmbient) + _SpecColor.rgb * spec;
    if (_REFLECTION > 0.5) c += texture(_ReflectionCube, reflect(-v, n)).rgb * _SpecColor.rgb * _ReflectionStrength;
    c += _EmissionColor.rgb;
    o_Color = vec4(applyFog(c, length(v_Camera - v_World)), 1.0);
}
)";

constexpr std::string_view kEarthBody = R"(
uniform sampler2D _MainTex;
uniform sampler2D _Illum;
uniform sampler2D _SpecMap;
uniform vec4 _Color;
uniform vec4 _SpecColor;
uniform float _Shininess;
uniform float _Divide;
uniform float _Sharpness;
uniform float _EMISSION;
uniform float _SPECGLOSSMAP;
void main() {
    vec3 n = surfaceNormal();
    vec3 toLight;
    vec3 lightColor;
    vec3 light = lightAt(v_World, n, toLight, lightColor);
    float len = length(v_Normal);
    vec3 g = len > 0.0 ? v_Normal / len : n;
    // Day 1 to night 0 across the terminator, from the geometric normal.
    float day = clamp((dot(g, toLight) - _Divide) * max(_Sharpness, 0.01) + 0.5, 0.0, 1.0);
    vec4 base = texture(_MainTex, v_Uv) * _Color * 1.7;
    vec3 c = base.rgb * (light + _Ambient.rgb * u_SceneAmbient);
    if (_SPECGLOSSMAP > 0.5) {
        float mask = texture(_SpecMap, v_Uv).r;
        vec3 v = normalize(v_Camera - v_World);
        vec3 h = normalize(toLight + v);
        float s = pow(max(dot(n, h), 0.0), 4.0 + 124.0 * _Shininess);
        c += _SpecColor.rgb * lightColor * mask * s * day;
    }
    if (_EMISSION > 0.5) c += texture(_Illum, v_Uv).rgb * (1.0 - day);
    o_Color = vec4(c, 1.0);
}
)";

constexpr std::string_view kStarBody = R"(uniform sampler2D _MainTex;
uniform sampler2D _GradientMap;
uniform vec4 _Color;
out vec4 o_Color;
void main() {
    vec3 t = texture(_MainTex, v_Uv).rgb;
    float grey = clamp(dot(t, vec3(0.299, 0.587, 0.114)), 0.0, 1.0);
    // Limb darkening: the edge of the disc shows the darker part of the map.
    float len = length(v_Normal);
    vec3 n = len > 0.0 ? v_Normal / len : vec3(0.0, 1.0, 0.0);
    float mu = clamp(dot(n, normalize(v_Camera - v_World)), 0.0, 1.0);
    grey *= 0.6 + 0.4 * sqrt(mu);
    o_Color = vec4(texture(_GradientMap, vec2(grey * (127.0 / 128.0) + 0.5 / 128.0, 0.5)).rgb * _Color.rgb, 1.0);
}
)";

// A shell around the planet, drawn from its inside faces: the glow rises
// toward the limb and fades on the night side.
constexpr std::string_view kAtmosphereHead = R"(uniform vec4 _Color;
uniform float _Intensity;
out vec4 o_Color;
)";
constexpr std::string_view kAtmosphereBody = R"(
uniform float _OuterRatio;
void main() {
    float len = length(v_Normal);
    vec3 n = len > 0.0 ? v_Normal / len : vec3(0.0, 1.0, 0.0);
    vec3 v = normalize(v_Camera - v_World);
    // |n.v| on the shell's far side: 0 at the shell's edge, fLimb over the
    // planet's limb, 1 at the disc's centre.
    float f = abs(dot(n, v));
    float ratio = max(_OuterRatio, 1.0001);
    float fLimb = sqrt(1.0 - 1.0 / (ratio * ratio));
    float glow = f < fLimb ? pow(f / fLimb, 2.0) : 0.35 * fLimb / f;
    vec3 toLight;
    vec3 lightColor;
    lightAt(v_World, n, toLight, lightColor);
    float lit = clamp(dot(n, toLight) * 1.5 + 0.4, 0.0, 1.0);
    o_Color = vec4(_Color.rgb * glow * lit * (_Intensity > 0.0 ? _Intensity : 1.0), 1.0);
}
)";

constexpr std::string_view kCloudsHead = R"(uniform samplerCube _MainTex;
uniform vec4 _Color;
uniform vec4 _Ambient;
uniform vec3 u_SceneAmbient;
out vec4 o_Color;
)";
constexpr std::string_view kCloudsBody = R"(
void main() {
    // The cube map is looked up along the shell point's own direction.
    vec4 t = texture(_MainTex, v_Object);
    float len = length(v_Normal);
    vec3 n = len > 0.0 ? v_Normal / len : vec3(0.0, 1.0, 0.0);
    vec3 toLight;
    vec3 lightColor;
    vec3 light = lightAt(v_World, n, toLight, lightColor);
    float a = max(t.a < 0.999 ? t.a : dot(t.rgb, vec3(0.333)), 0.0) * _Color.a;
    o_Color = vec4(t.rgb * _Color.rgb * (light + _Ambient.rgb * u_SceneAmbient), a);
}
)";

// A flat ring in the object's xz plane: the texture runs along the radius;
// fragments inside the planet's shadow (a sphere between them and the light)
// are darkened.
constexpr std::string_view kRingHead = R"(uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _InnerRadius;
uniform float _OuterRadius;
uniform vec4 _ShadowSphere;
out vec4 o_Color;
)";
constexpr std::string_view kRingBody = R"(
void main() {
    float r = length(v_Object.xz);
    float span = max(_OuterRadius - _InnerRadius, 1e-6);
    float u = (r - _InnerRadius) / span;
    if (u < 0.0 || u > 1.0) discard;
    vec4 t = texture(_MainTex, vec2(u, 0.5)) * _Color;
    vec3 toLight;
    vec3 lightColor;
    vec3 light = lightAt(v_World, vec3(0.0), toLight, lightColor);
    float shade = 1.0;
    if (_ShadowSphere.w > 0.0) {
        vec3 oc = _ShadowSphere.xyz - v_World;
        float along = dot(oc, toLight);
        float miss = length(oc - toLight * along);
        if (along > 0.0) shade = smoothstep(_ShadowSphere.w * 0.97, _ShadowSphere.w * 1.03, miss);
    }
    vec3 c = t.rgb * (lightColor * (0.85 * shade) + vec3(0.03));
    o_Color = vec4(c, t.a);
}
)";

constexpr std::string_view kCoronaBody = R"(uniform vec4 _Color;
uniform float _Intensity;
uniform float _OuterRatio;
out vec4 o_Color;
void main() {
    float len = length(v_Normal);
    vec3 n = len > 0.0 ? v_Normal / len : vec3(0.0, 1.0, 0.0);
    vec3 v = normalize(v_Camera - v_World);
    float f = abs(dot(n, v));
    float ratio = max(_OuterRatio, 1.0001);
    float fLimb = sqrt(1.0 - 1.0 / (ratio * ratio));
    // Falls off from the star's limb to the shell's edge.
    float glow = pow(clamp(f / fLimb, 0.0, 1.0), 4.0) * (_Intensity > 0.0 ? _Intensity : 1.0);
    o_Color = vec4(_Color.rgb * _Color.a * glow, 1.0);
}
)";

constexpr std::string_view kProminenceBody = R"(uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 o_Color;
void main() {
    vec4 t = texture(_MainTex, v_Uv);
    o_Color = vec4(t.rgb * t.a * _Color.rgb, 1.0);
}
)";

std::string Join(std::initializer_list<std::string_view> parts)
{
    std::string out;
    for (std::string_view p : parts) out += p;
    return out;
}

}  // namespace

std::span<const GlShaderSource> GlSpaceShaderSources()
{
    static const std::string planet = Join({kFragmentInputs, kSurfaceInputs, GlFogSource(), kLights, kPlanetBody});
    static const std::string interior = Join({kFragmentInputs, kSurfaceInputs, GlFogSource(), kLights, kInteriorBody});
    static const std::string earth = Join({kFragmentInputs, kSurfaceInputs, kLights, kEarthBody});
    static const std::string star = Join({kFragmentInputs, kStarBody});
    static const std::string atmosphere = Join({kFragmentInputs, kAtmosphereHead, kLights, kAtmosphereBody});
    static const std::string clouds = Join({kFragmentInputs, kCloudsHead, kLights, kCloudsBody});
    static const std::string ring = Join({kFragmentInputs, kRingHead, kLights, kRingBody});
    static const std::string corona = Join({kFragmentInputs, kCoronaBody});
    static const std::string prominence = Join({kFragmentInputs, kProminenceBody});
    static const GlShaderSource sources[] = {
        {SpaceShaders::kPlanet, kSurfaceVertex, planet, {GlBlend::Opaque, 2}},
        {SpaceShaders::kEarth, kSurfaceVertex, earth, {GlBlend::Opaque, 2}},
        {SpaceShaders::kStar, kSurfaceVertex, star, {GlBlend::Opaque, 2}},
        {SpaceShaders::kAtmosphere, kSurfaceVertex, atmosphere, {GlBlend::Additive, 1}},
        {SpaceShaders::kClouds, kSurfaceVertex, clouds, {GlBlend::Alpha, 2}},
        {SpaceShaders::kRing, kSurfaceVertex, ring, {GlBlend::Alpha, 0}},
        {SpaceShaders::kCorona, kSurfaceVertex, corona, {GlBlend::Additive, 1}},
        {SpaceShaders::kProminence, kSurfaceVertex, prominence, {GlBlend::Additive, 0}},
        {SpaceShaders::kInterior, kSurfaceVertex, interior, {GlBlend::Opaque, 2}},
    };
    return sources;
}

}  // namespace Plat
