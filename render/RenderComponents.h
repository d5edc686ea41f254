#pragma once
// Registration of the body renderers under the body-model type names the
// scene files use, replacing the engine's plain models of the same names:
// "Caelix.ModelPlanet" (cube sphere), "Caelix.ModelStar" (emissive cube
// sphere), "Caelix.ModelComet" (lit nucleus) and "Caelix.ModelParticle"
// (camera-facing quad), the store of cube-sphere meshes "CubeSphereSource"
// and the grid-line textures "Caelix.ProceduralLineTexture". Call after the engine's body registration
// (RegisterBodyComponents), which it overrides.

namespace Plat {
class ComponentRegistry;
}

namespace Caelix {

void RegisterRenderComponents(Plat::ComponentRegistry& registry);

}  // namespace Caelix

namespace Caelix {

void RegisterSpaceEffects(Plat::ComponentRegistry& registry);

}  // namespace Caelix
