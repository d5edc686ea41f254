#version 330 core
// A segment's corner: its own end (position), the other end (normal), u
// along the segment and the width in pixels (uv). Both ends are cut at the
// near plane, taken to pixels, and the corner moves sideways by half the
// width; corners 0, 1 sit at the start and 2, 3 at the end of the segment.
#include "mesh_inputs.glsl"
#include "transform.glsl"
uniform vec2 u_ViewportSize;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    mat4 m = u_Projection * u_WorldToView * u_ObjectToWorld;
    vec4 c0 = m * vec4(a_Position, 1.0);
    vec4 c1 = m * vec4(a_Normal, 1.0);
    float d0 = c0.z + c0.w;
    float d1 = c1.z + c1.w;
    int corner = gl_VertexID & 3;
    v_Uv = vec2(a_Uv.x, (corner & 1) == 0 ? 0.0 : 1.0);
    v_Color = a_Color;
    if (d0 < 0.0 && d1 < 0.0) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
        return;
    }
    if (d0 < 0.0) c0 = mix(c0, c1, d0 / (d0 - d1));
    else if (d1 < 0.0) c1 = mix(c1, c0, d1 / (d1 - d0));
    vec2 halfSize = 0.5 * max(u_ViewportSize, vec2(1.0));
    vec2 s0 = c0.xy / max(c0.w, 1e-20) * halfSize;
    vec2 s1 = c1.xy / max(c1.w, 1e-20) * halfSize;
    vec2 dir = s1 - s0;
    float len = length(dir);
    dir = len > 1e-6 ? dir / len : vec2(1.0, 0.0);
    float side = (corner & 1) == 0 ? -1.0 : 1.0;
    if (corner >= 2) side = -side;
    vec2 offset = vec2(-dir.y, dir.x) * (side * 0.5 * a_Uv.y);
    c0.xy += offset / halfSize * c0.w;
    gl_Position = c0;
}
