#version 330 core
// A shell around the planet, drawn from its inside faces: from outside, the
// glow rises toward the limb and fades on the night side; from inside (the
// camera under the shell, on or near the ground), the sky: bright by day
// with the Sun high, reddening and fading through the twilight, black by
// night, lightest toward the horizon and around the Sun.
#include "body_inputs.glsl"
uniform vec4 _Color;
uniform float _Intensity;
uniform mat4 u_ObjectToWorld;
out vec4 o_Color;
#include "body_lights.glsl"
uniform float _OuterRatio;

// How far below the horizon (as a sine) the sky runs on behind the ground's
// rim; earth.frag fades its ground out over the same strip.
const float kRimBelowHorizon = 0.03;

vec3 skyFromInside(vec3 centre, vec3 toLight) {
    vec3 up = normalize(v_Camera - centre);
    vec3 dir = normalize(v_World - v_Camera);
    // The Sun's height over the horizon as a sine: 0 at the horizon, 1 overhead.
    float sunSin = dot(up, toLight);
    // Full day from 10 degrees above the horizon; at sunrise about an
    // eighth of it, at 3 degrees below a twentieth, nothing from 10 below.
    float t = clamp((sunSin + 0.18) / 0.35, 0.0, 1.0);
    float day = t * t * t;
    float elevation = clamp(dot(dir, up), 0.0, 1.0);
    vec3 zenith = _Color.rgb * vec3(0.55, 0.75, 1.0);
    vec3 horizon = mix(_Color.rgb, vec3(0.9, 0.93, 1.0), 0.65);
    vec3 sky = mix(horizon, zenith, sqrt(elevation));
    // Toward the Sun: a glow around it and a lighter sky on its side.
    float toSun = max(dot(dir, toLight), 0.0);
    vec3 sunGlow = vec3(1.0, 0.95, 0.85) * (0.5 * pow(toSun, 48.0) + 0.18 * pow(toSun, 6.0));
    // Low Sun: the horizon on its side turns orange.
    float low = 1.0 - smoothstep(0.0, 0.3, abs(sunSin + 0.02));
    vec3 dusk = vec3(1.0, 0.45, 0.15) * low * pow(toSun, 3.0) * (1.0 - elevation);
    // Below the horizon the ground stands in front (its layer may draw
    // before the sky's): nothing is added there, save in the strip down to
    // the globe's visible rim a little below (the ground fades out there,
    // earth.frag), so no dark seam runs between sky and ground.
    float aboveGround = clamp((dot(dir, up) + kRimBelowHorizon) * 40.0 + 1.0, 0.0, 1.0);
    return (sky + sunGlow + dusk) * day * aboveGround;
}

void main() {
    float len = length(v_Normal);
    vec3 n = len > 0.0 ? v_Normal / len : vec3(0.0, 1.0, 0.0);
    vec3 toLight;
    vec3 lightColor;
    lightAt(v_World, n, toLight, lightColor);
    float intensity = _Intensity > 0.0 ? _Intensity : 1.0;
    vec3 centre = u_ObjectToWorld[3].xyz;
    if (length(v_Camera - centre) < length(v_World - centre)) {
        o_Color = vec4(min(skyFromInside(centre, toLight) * min(intensity, 1.0), vec3(1.0)), 1.0);
        return;
    }
    vec3 v = normalize(v_Camera - v_World);
    // |n.v| on the shell's far side: 0 at the shell's edge, fLimb over the
    // planet's limb, 1 at the disc's centre.
    float f = abs(dot(n, v));
    float ratio = max(_OuterRatio, 1.0001);
    float fLimb = sqrt(1.0 - 1.0 / (ratio * ratio));
    float glow = f < fLimb ? pow(f / fLimb, 2.0) : 0.35 * fLimb / f;
    float lit = clamp(dot(n, toLight) * 1.5 + 0.4, 0.0, 1.0);
    o_Color = vec4(_Color.rgb * glow * lit * intensity, 1.0);
}
