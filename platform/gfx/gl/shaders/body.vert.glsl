#version 330 core
// World-space surface vertex of the body models: normal, tangent with its
// sign, the object-space position and the camera's world position.
#include "mesh_inputs.glsl"
layout(location = 4) in vec4 a_Tangent;
#include "transform.glsl"
uniform mat3 u_NormalMatrix;
out vec3 v_World;
out vec3 v_Normal;
out vec4 v_Tangent;
out vec2 v_Uv;
out vec3 v_Object;
out vec3 v_Camera;
void main() {
    vec4 world = u_ObjectToWorld * vec4(a_Position, 1.0);
    v_World = world.xyz;
    v_Normal = u_NormalMatrix * a_Normal;
    v_Tangent = vec4(mat3(u_ObjectToWorld) * a_Tangent.xyz, a_Tangent.w);
    v_Uv = a_Uv;
    v_Object = a_Position;
    mat3 r = mat3(u_WorldToView);
    v_Camera = -(transpose(r) * u_WorldToView[3].xyz);
    gl_Position = u_Projection * (u_WorldToView * world);
}
