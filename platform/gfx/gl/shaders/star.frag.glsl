#version 330 core
#include "body_inputs.glsl"
uniform sampler2D _MainTex;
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
