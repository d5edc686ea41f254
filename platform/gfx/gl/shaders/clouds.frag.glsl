#version 330 core
#include "body_inputs.glsl"
uniform samplerCube _MainTex;
uniform vec4 _Color;
uniform vec4 _Ambient;
uniform vec3 u_SceneAmbient;
out vec4 o_Color;
#include "body_lights.glsl"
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
