#version 330 core
flat in vec2 v_Cell;
flat in vec4 v_Color;
uniform vec4 _TintColor;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() {
    vec2 uv = (v_Cell + vec2(gl_PointCoord.x, 1.0 - gl_PointCoord.y)) * 0.25;
    o_Color = texture(_MainTex, uv) * _TintColor * v_Color;
}
