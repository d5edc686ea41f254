#version 330 core
in vec2 v_Uv;
in vec4 v_Color;
uniform vec4 _TintColor;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_Uv) * _TintColor * v_Color; }
