#pragma once
// Registers the sky line types with the scene-file registry, with the
// values scenes set on them (widths, colours, opacity, grid kinds and the
// elements they follow): "Caelix.SphereLines", "Caelix.TestSphereLines",
// "Caelix.SphereLinesElement", "Caelix.ViewAddons.SphereGrid.SphereGridLines",
// "Caelix.ViewAddons.SphereGrid.SphereGridElement",
// "Caelix.Stars.ConstellationAsterismLinesSphere",
// "Caelix.Stars.ConstellationAsterismLines3D" and
// "Caelix.Stars.ConstellationBoundaryLines".

namespace Plat {
class ComponentRegistry;
}

namespace Caelix::Stars {

void RegisterSkyLineComponents(Plat::ComponentRegistry& registry);

}  // namespace Caelix::Stars
