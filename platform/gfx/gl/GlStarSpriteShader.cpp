#include "platform/gfx/gl/GlStarSpriteShader.h"

// The stages' text, made at build time from shaders/star_sprite.*.glsl.
#include "shaders/star_sprite.frag.glsl.h"
#include "shaders/star_sprite.vert.glsl.h"

namespace Plat {

GlShaderSource GlStarSpriteShaderSource()
{
    return {BuiltinShaders::kStarSprite, Glsl::kStarSpriteVert, Glsl::kStarSpriteFrag, {GlBlend::Additive, 0}};
}

}  // namespace Plat
