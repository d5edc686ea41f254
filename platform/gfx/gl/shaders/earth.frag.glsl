#version 330 core
#include "body_inputs.glsl"
#include "body_surface.glsl"
#include "body_lights.glsl"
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
