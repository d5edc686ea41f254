#version 330 core
// The shadow map's depth pass.
layout(location = 0) in vec3 a_Position;
#include "transform.glsl"
void main() { gl_Position = u_Projection * (u_WorldToView * (u_ObjectToWorld * vec4(a_Position, 1.0))); }
