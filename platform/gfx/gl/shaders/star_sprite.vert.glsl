#version 330 core
// One point per star: uv.x = atlas cell (0..15, column = cell mod 4, row =
// cell div 4 from v = 0 up), uv.y = the sprite's half-size in object units
// at the star's place. The point covers the quad of that size facing the
// screen; its texture coordinates are those of the atlas cell.
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
#include "transform.glsl"
uniform vec2 u_ViewportSize;
flat out vec2 v_Cell;
flat out vec4 v_Color;
void main() {
    vec4 view = u_WorldToView * (u_ObjectToWorld * vec4(a_Position, 1.0));
    float scale = length(u_ObjectToWorld[0].xyz);
    float depth = max(-view.z, 1e-30);
    float size = 2.0 * a_Uv.y * scale / depth * u_Projection[1][1] * 0.5 * max(u_ViewportSize.y, 1.0);
    gl_PointSize = clamp(size, 1.0, 64.0);
    float cell = floor(a_Uv.x + 0.5);
    v_Cell = vec2(mod(cell, 4.0), floor(cell / 4.0));
    // Sprites smaller than a pixel fade instead of vanishing.
    v_Color = vec4(a_Color.rgb, a_Color.a * min(size, 1.0));
    gl_Position = u_Projection * view;
}
