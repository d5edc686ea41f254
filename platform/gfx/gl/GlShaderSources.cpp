/*
 * Pairs each built-in shader name with its vertex and fragment text and its draw state, in one
 * constant table handed out as a span. Stages are shared freely between entries, so editing one
 * GLSL file can change several shaders.
 */
#include "platform/gfx/gl/GlShaderSources.h"

#include "platform/gfx/draw/BuiltinShaders.h"
#include "platform/gfx/gl/GlStarSpriteShader.h"

// The stages' text, made at build time from shaders/*.glsl.
#include "shaders/additive_picture.frag.glsl.h"
#include "shaders/line.vert.glsl.h"
#include "shaders/lit.frag.glsl.h"
#include "shaders/lit.vert.glsl.h"
#include "shaders/particle.vert.glsl.h"
#include "shaders/premultiplied.frag.glsl.h"
#include "shaders/quad.vert.glsl.h"
#include "shaders/tint.frag.glsl.h"
#include "shaders/unlit.vert.glsl.h"
#include "shaders/unlit_color.frag.glsl.h"
#include "shaders/unlit_texture.frag.glsl.h"

namespace Plat {

namespace {

// Unlit/Color must stay first, as it is the fallback for unknown names. The last number is the
// default culling: the opaque entries cull back faces (2), the blended ones draw both sides (0).
// The same stages can serve twice: kUnlitTexture and kUnlitTransparent differ only in {Opaque, 2}
// against {Alpha, 0}.
const GlShaderSource kSources[] = {
    {BuiltinShaders::kUnlitColor, Glsl::kUnlitVert, Glsl::kUnlitColorFrag, {GlBlend::Opaque, 2}},
    {BuiltinShaders::kUnlitTexture, Glsl::kUnlitVert, Glsl::kUnlitTextureFrag, {GlBlend::Opaque, 2}},
    {BuiltinShaders::kUnlitTransparent, Glsl::kUnlitVert, Glsl::kUnlitTextureFrag, {GlBlend::Alpha, 0}},
    {BuiltinShaders::kUnlitTransparentColor, Glsl::kUnlitVert, Glsl::kUnlitColorFrag, {GlBlend::Alpha, 0}},
    {BuiltinShaders::kUnlitPremultiplied, Glsl::kUnlitVert, Glsl::kPremultipliedFrag, {GlBlend::Premultiplied, 0}},
    {BuiltinShaders::kLitDiffuse, Glsl::kLitVert, Glsl::kLitFrag, {GlBlend::Opaque, 2}},
    {BuiltinShaders::kAdditive, Glsl::kQuadVert, Glsl::kTintFrag, {GlBlend::Additive, 0}},
    {BuiltinShaders::kLine, Glsl::kLineVert, Glsl::kTintFrag, {GlBlend::Alpha, 0}},
    {BuiltinShaders::kParticlesAdditive, Glsl::kParticleVert, Glsl::kTintFrag, {GlBlend::Additive, 0}},
    {BuiltinShaders::kUnlitTint, Glsl::kUnlitVert, Glsl::kTintFrag, {GlBlend::Alpha, 0}},
    {BuiltinShaders::kAdditiveTiled, Glsl::kUnlitVert, Glsl::kTintFrag, {GlBlend::Additive, 0}},
    {BuiltinShaders::kAdditivePicture, Glsl::kUnlitVert, Glsl::kAdditivePictureFrag, {GlBlend::Additive, 0}},
    GlStarSpriteShaderSource(),
};

}  // namespace

// The span points into the static table and owns nothing. One entry comes from a function call, so
// the table may be filled only during static initialisation; don't read it from another file's
// static initialiser.
std::span<const GlShaderSource> GlBuiltinShaderSources() { return kSources; }

}  // namespace Plat
