// The surface of a lit body: its output, normal map and ambient terms.
out vec4 o_Color;
uniform sampler2D _BumpMap;
uniform float _BumpScale;
uniform float _NORMALMAP;
uniform vec4 _Ambient;
// The scene's ambient colour, which scales each material's own ambient term.
uniform vec3 u_SceneAmbient;
// The surface normal, bent by the normal map when it is on.
vec3 surfaceNormal() {
    float len = length(v_Normal);
    vec3 n = len > 0.0 ? v_Normal / len : vec3(0.0, 1.0, 0.0);
    if (_NORMALMAP > 0.5) {
        vec3 t = v_Tangent.xyz - n * dot(n, v_Tangent.xyz);
        float tl = length(t);
        if (tl > 1e-6) {
            t /= tl;
            vec3 b = cross(n, t) * (v_Tangent.w < 0.0 ? -1.0 : 1.0);
            vec3 m = texture(_BumpMap, v_Uv).xyz * 2.0 - 1.0;
            m.xy *= _BumpScale;
            n = normalize(t * m.x + b * m.y + n * max(m.z, 0.001));
        }
    }
    return n;
}
