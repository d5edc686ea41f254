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
            // Normal maps hold unit directions, and a map kept in two-channel
            // blocks holds only x and y: z is rebuilt from them either way, so
            // the surface looks the same in both forms.
            vec3 m;
            m.xy = texture(_BumpMap, v_Uv).xy * 2.0 - 1.0;
            m.z = sqrt(max(0.0, 1.0 - dot(m.xy, m.xy)));
            m.xy *= _BumpScale;
            n = normalize(t * m.x + b * m.y + n * max(m.z, 0.001));
        }
    }
    return n;
}
