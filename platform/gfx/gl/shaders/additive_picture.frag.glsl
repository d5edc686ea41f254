#version 330 core
// Pictures added to what is behind: the texture's colour only (its alpha
// says nothing where light was added onto a transparent background).
in vec2 v_Uv;
in vec4 v_Color;
uniform vec4 _TintColor;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() {
    vec4 tint = _TintColor * v_Color;
    o_Color = vec4(texture(_MainTex, v_Uv).rgb * tint.rgb, tint.a);
}
