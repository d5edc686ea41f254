#version 330 core
#include "body_inputs.glsl"
uniform vec4 _Color;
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
