#pragma once
// The star-sprite shader of the OpenGL backend: a points mesh drawn as
// screen-facing sprites, each sampling one cell of a 4 x 4 atlas (see
// BuiltinShaders.h), added to what is behind.

#include "platform/gfx/gl/GlShaderSources.h"
#include "platform/gfx/draw/BuiltinShaders.h"

namespace Plat {

GlShaderSource GlStarSpriteShaderSource();

}  // namespace Plat
