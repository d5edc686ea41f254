#version 330 core
// A camera-facing quad: each corner moves by its normal's xy in view space.
#include "mesh_inputs.glsl"
#include "transform.glsl"
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    vec4 view = u_WorldToView * (u_ObjectToWorld * vec4(a_Position, 1.0));
    view.xy += a_Normal.xy;
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = u_Projection * view;
}
