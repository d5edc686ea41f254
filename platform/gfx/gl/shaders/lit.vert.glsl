#version 330 core
#include "mesh_inputs.glsl"
#include "transform.glsl"
uniform mat3 u_NormalMatrix;
uniform vec4 _MainTex_ST;
out vec3 v_WorldPosition;
out vec3 v_Normal;
out vec2 v_Uv;
out vec4 v_Color;
out vec3 v_Camera;
void main() {
    vec4 world = u_ObjectToWorld * vec4(a_Position, 1.0);
    v_WorldPosition = world.xyz;
    v_Normal = u_NormalMatrix * a_Normal;
    v_Uv = a_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    mat3 r = mat3(u_WorldToView);
    v_Camera = -(transpose(r) * u_WorldToView[3].xyz);
    v_Color = a_Color;
    gl_Position = u_Projection * (u_WorldToView * world);
}
