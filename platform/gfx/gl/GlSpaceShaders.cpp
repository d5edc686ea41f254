/*
 * Lists the body models' shaders in a constant table and hands it out as a span. Every entry uses
 * the same vertex stage, so a change to that stage's inputs or outputs has to suit all the
 * fragment stages here.
 */
#include "platform/gfx/SpaceShaders.h"
#include "platform/gfx/gl/GlShaderSources.h"

// The body models' stages, made at build time from shaders/*.glsl: one
// vertex stage for all, and fragment stages sharing the pieces body_*.glsl.
#include "shaders/atmosphere.frag.glsl.h"
#include "shaders/body.vert.glsl.h"
#include "shaders/clouds.frag.glsl.h"
#include "shaders/corona.frag.glsl.h"
#include "shaders/earth.frag.glsl.h"
#include "shaders/interior.frag.glsl.h"
#include "shaders/planet.frag.glsl.h"
#include "shaders/prominence.frag.glsl.h"
#include "shaders/ring.frag.glsl.h"
#include "shaders/star.frag.glsl.h"

namespace Plat {

namespace {

// Culling 1 drops front faces, so the atmosphere and corona show only the far side of their shell:
// on a closed mesh, drawing both sides would add the glow twice. The ring and prominence use 0 and
// are visible from either side.
const GlShaderSource kSources[] = {
    {SpaceShaders::kPlanet, Glsl::kBodyVert, Glsl::kPlanetFrag, {GlBlend::Opaque, 2}},
    {SpaceShaders::kEarth, Glsl::kBodyVert, Glsl::kEarthFrag, {GlBlend::Opaque, 2}},
    {SpaceShaders::kStar, Glsl::kBodyVert, Glsl::kStarFrag, {GlBlend::Opaque, 2}},
    {SpaceShaders::kAtmosphere, Glsl::kBodyVert, Glsl::kAtmosphereFrag, {GlBlend::Additive, 1}},
    {SpaceShaders::kClouds, Glsl::kBodyVert, Glsl::kCloudsFrag, {GlBlend::Alpha, 2}},
    {SpaceShaders::kRing, Glsl::kBodyVert, Glsl::kRingFrag, {GlBlend::Alpha, 0}},
    {SpaceShaders::kCorona, Glsl::kBodyVert, Glsl::kCoronaFrag, {GlBlend::Additive, 1}},
    {SpaceShaders::kProminence, Glsl::kBodyVert, Glsl::kProminenceFrag, {GlBlend::Additive, 0}},
    {SpaceShaders::kInterior, Glsl::kBodyVert, Glsl::kInteriorFrag, {GlBlend::Opaque, 2}},
};

}  // namespace

// Views static storage, so the caller may keep the span.
std::span<const GlShaderSource> GlSpaceShaderSources() { return kSources; }

}  // namespace Plat
