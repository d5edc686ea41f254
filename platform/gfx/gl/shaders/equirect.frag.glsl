#version 330 core
// The face a texel of a cube map draw lands on looks along the direction of
// CubemapFaces::FaceDirection; the map is read as CubemapFaces::EquirectUv
// does, at its full size (a face of a quarter of the map's width keeps its
// detail).
in vec2 v_St;
uniform sampler2D u_Source;
uniform int u_Face;
out vec4 o_Color;
vec3 FaceDirection(int face, vec2 c) {
    if (face == 0) return vec3(1.0, -c.y, -c.x);
    if (face == 1) return vec3(-1.0, -c.y, c.x);
    if (face == 2) return vec3(c.x, 1.0, c.y);
    if (face == 3) return vec3(c.x, -1.0, -c.y);
    if (face == 4) return vec3(c.x, -c.y, 1.0);
    return vec3(-c.x, -c.y, -1.0);
}
void main() {
    vec3 d = normalize(FaceDirection(u_Face, v_St * 2.0 - 1.0));
    float lon = atan(d.z, d.x);
    float lat = asin(clamp(d.y, -1.0, 1.0));
    o_Color = textureLod(u_Source, vec2(0.5 - lon / 6.2831853, 0.5 + lat / 3.1415927), 0.0);
}
