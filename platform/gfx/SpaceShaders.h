#pragma once
// Names of the shader families of the body models, understood by every
// graphics device (the GL backend draws them; the null backend records
// them), and the material properties and keywords each one reads. A keyword
// is a float property of the same name, 1 when on and 0 when off
// (Material::EnableKeyword).
//
//   Space/Planet      lit surface: _MainTex x _Color, _Glossiness (sheen
//                     toward the light, only under keyword _SPECGLOSSMAP
//                     where the red of _SpecMap is glossy), _BumpMap with _BumpScale under
//                     keyword _NORMALMAP (tangent space, tangent.w the sign of
//                     the bitangent), _Ambient; a ring's shadow where
//                     _RingCentre.w is 1: the ring plane through the world
//                     centre _RingCentre.xyz with normal _RingNormal.xyz,
//                     between world radii _RingRadii.x and .y, its opacity
//                     the alpha of _RingTex along the radius; opaque.
//   Space/Earth       as Space/Planet plus _Illum (night lights, keyword
//                     _EMISSION, shown where the day light fades), _SpecMap
//                     (keyword _SPECGLOSSMAP) tinted by _SpecColor with
//                     _Shininess, _Divide and _Sharpness (the day-night edge).
//   Space/Star        unlit: the grey of _MainTex looked up in _GradientMap
//                     (a 128 x 1 map, dark to bright), x _Color; opaque.
//   Space/Atmosphere  shell drawn from its inside faces: _Color glow rising
//                     toward the limb, lit side only, _Intensity; additive.
//   Space/Clouds      shell of the cloud map: _MainTex, a cube map, sampled
//                     along the object-space position, lit like a surface;
//                     alpha blended.
//   Space/Ring        ring disc: _MainTex along the radius between
//                     _InnerRadius and _OuterRadius (object units), lit from
//                     both sides, darkened inside the planet's shadow
//                     (_ShadowSphere: world centre xyz, radius w; w 0: none).
//   Space/Corona      shell glow of _Color fading outward; additive.
//   Space/Prominence  camera-facing glow of _MainTex x _Color; additive.
//   Space/Interior    an interior layer's shell: _MainTex (tiled by
//                     _MainTex_ST) x _Color, lit, plus _Ambient; a highlight
//                     of _SpecColor (sharper with _Glossiness 0..1); under
//                     keyword _REFLECTION the cube map _ReflectionCube along
//                     the mirrored view direction x _SpecColor x
//                     _ReflectionStrength (unset: 0, nothing); plus
//                     _EmissionColor whatever the light; opaque.
//
// The lit surfaces (Space/Planet, Space/Interior and Lit/Diffuse) are fogged
// by the render settings' distance fog (RenderSettings.h) when it is on.

#include <span>
#include <string_view>

namespace Plat::SpaceShaders {

inline constexpr std::string_view kPlanet = "Space/Planet";
inline constexpr std::string_view kEarth = "Space/Earth";
inline constexpr std::string_view kStar = "Space/Star";
inline constexpr std::string_view kAtmosphere = "Space/Atmosphere";
inline constexpr std::string_view kClouds = "Space/Clouds";
inline constexpr std::string_view kRing = "Space/Ring";
inline constexpr std::string_view kCorona = "Space/Corona";
inline constexpr std::string_view kProminence = "Space/Prominence";
inline constexpr std::string_view kInterior = "Space/Interior";

}  // namespace Plat::SpaceShaders
