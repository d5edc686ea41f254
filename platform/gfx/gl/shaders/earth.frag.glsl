#version 330 core
#include "body_inputs.glsl"
#include "body_surface.glsl"
#include "body_lights.glsl"
uniform sampler2D _MainTex;
uniform sampler2D _Illum;
uniform sampler2D _SpecMap;
uniform vec4 _Color;
uniform vec4 _SpecColor;
uniform float _Shininess;
uniform float _Divide;
uniform float _Sharpness;
uniform float _EMISSION;
uniform float _SPECGLOSSMAP;
uniform mat4 u_ObjectToWorld;

float hash21(vec2 p) {
    p = fract(p * vec2(127.31, 311.73));
    p += dot(p, p + 34.53);
    return fract(p.x * p.y);
}
float valueNoise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = hash21(i), b = hash21(i + vec2(1.0, 0.0));
    float c = hash21(i + vec2(0.0, 1.0)), d = hash21(i + vec2(1.0, 1.0));
    return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}

// The ground under a camera standing on the globe (the night-sky view): the
// map's colour at the place, broken up by a fine pattern laid on the ground
// plane so that it reads as land and not as one magnified texel, lit by the
// Sun's height over the place, hazier toward the horizon, and dark at night
// (the map's city lights are the view from orbit, not the ground's own).
vec3 groundFromSurface(vec3 centre, vec3 albedo, vec3 toLight, vec3 lightColor) {
    vec3 up = normalize(v_Camera - centre);
    vec3 dir = normalize(v_World - v_Camera);
    float down = max(-dot(dir, up), 0.002);
    // A frame on the ground plane that does not turn with the camera.
    vec3 ref = abs(up.y) < 0.9 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
    vec3 east = normalize(cross(ref, up));
    vec3 north = cross(up, east);
    // Where the ray meets a plane one unit below the eye.
    vec2 p = vec2(dot(dir, east), dot(dir, north)) / down;
    // Fine detail fades out where it would only flicker (far off).
    float near = clamp(down * 3.0, 0.0, 1.0);
    float detail = 0.5 * valueNoise(p * 3.0) + 0.3 * valueNoise(p * 11.0) + 0.2 * valueNoise(p * 37.0 + 7.0);
    float coarse = valueNoise(p * 0.4 + 3.0);
    float pattern = mix(1.0, 0.6 + 0.8 * mix(coarse, detail, 0.6), near);
    float sunSin = dot(up, toLight);
    // Full day from about 10 degrees up, a glimmer at sunrise, black from
    // about 10 degrees below.
    float t = clamp((sunSin + 0.18) / 0.35, 0.0, 1.0);
    float day = t * t * t;
    float peak = max(max(lightColor.r, lightColor.g), max(lightColor.b, 1e-4));
    vec3 sunTint = lightColor / peak;
    vec3 lit = sunTint * (0.6 + 1.6 * max(sunSin, 0.0)) * day + vec3(0.55, 0.65, 0.8) * 0.45 * day;
    vec3 c = albedo * pattern * lit + albedo * _Ambient.rgb * u_SceneAmbient * 0.1;
    // Haze: the ground toward the horizon takes the sky's light colour.
    float haze = pow(1.0 - min(down, 1.0), 12.0);
    c = mix(c, vec3(0.62, 0.7, 0.82) * day, haze * 0.6);
    return min(c, vec3(0.9));
}

void main() {
    vec3 n = surfaceNormal();
    vec3 toLight;
    vec3 lightColor;
    vec3 light = lightAt(v_World, n, toLight, lightColor);
    float len = length(v_Normal);
    vec3 g = len > 0.0 ? v_Normal / len : n;
    vec4 tex = texture(_MainTex, v_Uv) * _Color;
    vec3 centre = u_ObjectToWorld[3].xyz;
    float surface = length(v_World - centre);
    // The camera stands on the ground (within a few kilometres of it).
    if (surface > 0.0 && length(v_Camera - centre) < surface * 1.0005) {
        o_Color = vec4(groundFromSurface(centre, tex.rgb, toLight, lightColor), 1.0);
        return;
    }
    // Day 1 to night 0 across the terminator, from the geometric normal.
    float day = clamp((dot(g, toLight) - _Divide) * max(_Sharpness, 0.01) + 0.5, 0.0, 1.0);
    vec4 base = tex * 1.7;
    vec3 c = base.rgb * (light + _Ambient.rgb * u_SceneAmbient);
    if (_SPECGLOSSMAP > 0.5) {
        float mask = texture(_SpecMap, v_Uv).r;
        vec3 v = normalize(v_Camera - v_World);
        vec3 h = normalize(toLight + v);
        float s = pow(max(dot(n, h), 0.0), 4.0 + 124.0 * _Shininess);
        c += _SpecColor.rgb * lightColor * mask * s * day;
    }
    if (_EMISSION > 0.5) c += texture(_Illum, v_Uv).rgb * (1.0 - day);
    o_Color = vec4(c, 1.0);
}
