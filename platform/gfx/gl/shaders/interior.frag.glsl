#version 330 core
// An interior layer's shell: the main texture (tiled by _MainTex_ST) x
// _Color, lit; a highlight of _SpecColor from each light, sharper with
// _Glossiness; under keyword _REFLECTION the cube map _ReflectionCube seen
// along the mirrored view direction, tinted by _SpecColor and scaled by
// _ReflectionStrength (0 until a probe has rendered; metals reflect
// their surroundings); and _EmissionColor added whatever the light (molten
// and glowing layers shine by themselves). Fogged like every lit surface.
#include "body_inputs.glsl"
#include "body_surface.glsl"
#include "fog.glsl"
#include "body_lights.glsl"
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
