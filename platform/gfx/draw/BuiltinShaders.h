#pragma once
// Names of the shaders every graphics device understands, for
// GfxDevice::CreateMaterial, and the material properties they read.
//
//   Unlit/Color        _Color x vertex colour; opaque.
//   Unlit/Texture      _MainTex x _Color x vertex colour; opaque.
//   Unlit/Transparent  _MainTex x _Color x vertex colour; alpha blended.
//   Unlit/TransparentColor  _Color x vertex colour; alpha blended (no
//                      texture read: plain interface quads).
//   Unlit/Premultiplied  _MainTex as it is, its colour already multiplied
//                      by its alpha: over what is behind, colour + behind x
//                      (1 - alpha) (a picture drawn with the alpha blended
//                      and additive shaders into a target cleared to
//                      transparent black shows again as it was drawn).
//   Lit/Diffuse        _MainTex x _Color x vertex colour, lit by the frame's
//                      directional and point lights (Lambert) plus _Ambient,
//                      its texture tiled by _MainTex_ST, fogged by the render
//                      settings' fog when it is on; opaque.
//   Additive           camera-facing quads (see CameraQuads.h): _MainTex x
//                      _TintColor x vertex colour, added to what is behind;
//                      no depth write.
//   Unlit/Tint         _MainTex x _TintColor x vertex colour; alpha blended;
//                      no depth write; meshes drawn as placed (sphere lines).
//   Unlit/AdditiveTiled  _MainTex (its coordinates scaled by _MainTex_ST.xy
//                      and offset by _MainTex_ST.zw) x _TintColor x vertex
//                      colour, added to what is behind; no depth write;
//                      both faces (tiled grids).
//   Unlit/AdditivePicture  _MainTex's colour x _TintColor x vertex colour,
//                      added to what is behind (times the alpha of
//                      _TintColor x vertex colour); the texture's own alpha
//                      is not read, so a picture rendered with additive
//                      glows on a transparent background (colour added,
//                      alpha left 0) shows its glows; no depth write.
//   Particles/Additive camera-facing quads as Additive, each faded by how
//                      much of the view it covers: a quad whose corner
//                      offset exceeds _MaxCover times its distance fades in
//                      proportion (0 or unset: no fading), so a cloud of
//                      large overlapping particles around the camera never
//                      adds up to a white picture.
//   Line               3D lines of a pixel width (see Line3D.h): _MainTex x
//                      _TintColor x segment colour; alpha blended; no depth
//                      write.
//   Caelix/StarSprite  a points mesh as screen-facing sprites: per point uv.x
//                      = cell of the 4 x 4 _MainTex atlas (column cell mod 4,
//                      row cell div 4 from the bottom), uv.y = half-size in
//                      object units; _MainTex x _TintColor x vertex colour,
//                      added to what is behind; no depth write.
//
// Colours are gamma space. _Cull (float) selects face culling for the opaque
// shaders: 0 none, 1 front, 2 back (the default). Faces are front when their
// corners turn clockwise on screen (left-handed convention). An unknown
// shader name is logged by the device and drawn as Unlit/Color.

#include <string_view>

namespace Plat::BuiltinShaders {

inline constexpr std::string_view kUnlitColor = "Unlit/Color";
inline constexpr std::string_view kUnlitTexture = "Unlit/Texture";
inline constexpr std::string_view kUnlitTransparent = "Unlit/Transparent";
inline constexpr std::string_view kUnlitTransparentColor = "Unlit/TransparentColor";
inline constexpr std::string_view kUnlitPremultiplied = "Unlit/Premultiplied";
inline constexpr std::string_view kLitDiffuse = "Lit/Diffuse";
inline constexpr std::string_view kAdditive = "Additive";
inline constexpr std::string_view kLine = "Line";
inline constexpr std::string_view kParticlesAdditive = "Particles/Additive";
inline constexpr std::string_view kUnlitTint = "Unlit/Tint";
inline constexpr std::string_view kAdditiveTiled = "Unlit/AdditiveTiled";
inline constexpr std::string_view kAdditivePicture = "Unlit/AdditivePicture";
inline constexpr std::string_view kStarSprite = "Caelix/StarSprite";

}  // namespace Plat::BuiltinShaders
