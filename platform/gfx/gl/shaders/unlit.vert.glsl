#version 330 core
// The unlit vertex stage: the main texture's scale (xy) and offset (zw)
// apply to the texture coordinates (unset: (1, 1, 0, 0), untiled).
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
#include "transform.glsl"
uniform vec4 _MainTex_ST;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    v_Uv = a_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = a_Color;
    gl_Position = u_Projection * (u_WorldToView * (u_ObjectToWorld * vec4(a_Position, 1.0)));
}
