#version 330 core
// A shell around the planet, drawn from its inside faces: the glow rises
// toward the limb and fades on the night side.
#include "body_inputs.glsl"
uniform vec4 _Color;
uniform float _Intensity;
out vec4 o_Color;
#include "body_lights.glsl"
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
