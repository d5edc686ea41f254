// The distance fog of the render settings: `applyFog(colour, distance)`,
// reading u_FogColor and u_FogParams (mode 0 off / 1 linear / 2 exponential /
// 3 exponential squared, density, start, end) that the device sets per draw.
uniform vec4 u_FogColor;
uniform vec4 u_FogParams;
vec3 applyFog(vec3 c, float dist) {
    if (u_FogParams.x < 0.5) return c;
    float f;
    if (u_FogParams.x < 1.5) {
        f = clamp((u_FogParams.w - dist) / max(u_FogParams.w - u_FogParams.z, 1e-6), 0.0, 1.0);
    } else if (u_FogParams.x < 2.5) {
        f = exp(-u_FogParams.y * dist);
    } else {
        float d = u_FogParams.y * dist;
        f = exp(-d * d);
    }
    return mix(u_FogColor.rgb, c, f);
}
