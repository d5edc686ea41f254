#version 330 core
#include "body_inputs.glsl"
#include "body_surface.glsl"
#include "fog.glsl"
#include "body_lights.glsl"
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
