// Direction to the frame's lights summed by strength (the Sun's point light,
// or directional lights), and their colour.
#include "lights.glsl"
// Lambert light of the lights at p with normal n; `toLight` gets the
// strongest light's direction.
vec3 lightAt(vec3 p, vec3 n, out vec3 toLight, out vec3 color) {
    vec3 sum = vec3(0.0);
    float best = -1.0;
    toLight = vec3(0.0, 1.0, 0.0);
    color = vec3(0.0);
    for (int i = 0; i < u_DirCount; ++i) {
        float s = dot(u_DirColor[i], vec3(1.0));
        if (s > best) { best = s; toLight = u_DirToLight[i]; color = u_DirColor[i]; }
        sum += u_DirColor[i] * max(dot(n, u_DirToLight[i]), 0.0);
    }
    for (int i = 0; i < u_PointCount; ++i) {
        vec3 d = u_PointPosition[i] - p;
        float dist = length(d);
        float range = u_PointRange[i];
        if (dist > 0.0 && dist < range) {
            float k = 1.0 - (dist * dist) / (range * range);
            vec3 c = u_PointColor[i] * k * k;
            float s = dot(c, vec3(1.0));
            if (s > best) { best = s; toLight = d / dist; color = c; }
            sum += c * max(dot(n, d / dist), 0.0);
        }
    }
    return sum;
}
