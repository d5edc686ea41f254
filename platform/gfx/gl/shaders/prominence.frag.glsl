#version 330 core
#include "body_inputs.glsl"
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 o_Color;
void main() {
    vec4 t = texture(_MainTex, v_Uv);
    o_Color = vec4(t.rgb * t.a * _Color.rgb, 1.0);
}
