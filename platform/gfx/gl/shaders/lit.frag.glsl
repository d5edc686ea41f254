#version 330 core
#include "fog.glsl"
in vec3 v_WorldPosition;
in vec3 v_Normal;
in vec2 v_Uv;
in vec4 v_Color;
uniform vec4 _Color;
uniform vec4 _Ambient;
uniform vec3 u_SceneAmbient;
uniform sampler2D _MainTex;
in vec3 v_Camera;
#include "lights.glsl"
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
