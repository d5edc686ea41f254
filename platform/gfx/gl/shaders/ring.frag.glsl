#version 330 core
// A flat ring in the object's xz plane: the texture runs along the radius;
// fragments inside the planet's shadow (a sphere between them and the light)
// are darkened.
#include "body_inputs.glsl"
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _InnerRadius;
uniform float _OuterRadius;
uniform vec4 _ShadowSphere;
out vec4 o_Color;
#include "body_lights.glsl"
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
