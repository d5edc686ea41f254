#version 330 core
// The quad vertex stage with the fade of particles that cover much of the
// view (same for the four corners of a particle).
#include "mesh_inputs.glsl"
#include "transform.glsl"
uniform float _MaxCover;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    vec4 view = u_WorldToView * (u_ObjectToWorld * vec4(a_Position, 1.0));
    float fade = 1.0;
    if (_MaxCover > 0.0) {
        float size = length(a_Normal.xy);
        float depth = -view.z;
        fade = depth > 0.0 ? clamp(_MaxCover * depth / max(size, 1e-30), 0.0, 1.0) : 0.0;
    }
    view.xy += a_Normal.xy;
    v_Uv = a_Uv;
    v_Color = a_Color * fade;
    gl_Position = u_Projection * view;
}
