/*
 * Fills a component registry with name-to-class entries for the render components.
 * RegisterRenderComponents ends by calling RegisterSpaceEffects, so one call to it brings in both
 * groups. Nothing is created and no state is kept here: the functions only write to the registry
 * they are handed. The strings are what scene data refers to, so a class can be renamed in C++
 * while its string has to stay.
 */
#include "render/RenderComponents.h"

#include "render/base/CubeSphereSource.h"
#include "platform/core/ComponentRegistry.h"
#include "render/BodySnapshot.h"
#include "render/ModelCometNucleus.h"
#include "render/ModelParticleQuad.h"
#include "render/ReflectionProbesControl.h"
#include "render/HeightMapTerrain.h"
#include "render/Terrain.h"
#include "render/ModelPlanetSphere.h"
#include "render/ModelPlanetVariants.h"
#include "render/ModelStar.h"
#include "render/PlanetStructure.h"
#include "render/SchematicAsteroidField.h"
#include "render/SimpleBelt.h"
#include "render/ProceduralLineTexture.h"
#include "render/SpaceEffects.h"
#include "platform/core/FieldList.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshHolder.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/SpaceShaders.h"
#include "render/NebraProminence.h"
#include <algorithm>
#include <cmath>

namespace Caelix {

void RegisterRenderComponents(Plat::ComponentRegistry& registry)
{
    // This key and "NebraSimpleBelt_SKV3" below carry no "Caelix." prefix, unlike the others.
    // Adding one would make a different key, and data that uses the short name would no longer
    // match it.
    registry.Register<CubeSphereSource>("CubeSphereSource");
    registry.Register<ModelPlanetSphere>("Caelix.ModelPlanet");
    registry.Register<ModelStar>("Caelix.ModelStar");
    // The four planet variants pass the field description of ModelPlanetSphere, so they expose the
    // same fields under their own type names. A field added to that Describe reaches these four as
    // well.
    registry.Register<ModelEarth>("Caelix.ModelEarth", &ModelPlanetSphere::Describe);
    registry.Register<ModelSaturn>("Caelix.ModelSaturn", &ModelPlanetSphere::Describe);
    registry.Register<ModelUranus>("Caelix.ModelUranus", &ModelPlanetSphere::Describe);
    registry.Register<ModelVenus>("Caelix.ModelVenus", &ModelPlanetSphere::Describe);
    registry.Register<ModelCometNucleus>("Caelix.ModelComet");
    registry.Register<ModelParticleQuad>("Caelix.ModelParticle");
    registry.Register<ProceduralLineTexture>("Caelix.ProceduralLineTexture");
    registry.Register<Terrain>("Caelix.Terrain");
    registry.Register<TerrainAdvanced>("Caelix.TerrainAdvanced");
    registry.Register<TerrainChild>("Caelix.TerrainChild");
    registry.Register<TerrainAdjust>("Caelix.TerrainAdjust");
    registry.Register<HeightMapTerrain>("Caelix.HeightMapTerrain");
    registry.Register<ReflectionProbesControl>("Caelix.ReflectionProbesControl");
    registry.Register<PlanetStructure>("Caelix.PlanetStructure");
    registry.Register<SchematicAsteroidField>("Caelix.SchematicAsteroidField");
    registry.Register<SimpleBelt>("Caelix.SimpleBelt");
    // Takes its fields from SimpleBelt::Describe, so a change to that list alters what can be set
    // on both belt types.
    registry.Register<NebraSimpleBelt_SKV3>("NebraSimpleBelt_SKV3", &SimpleBelt::Describe);
    registry.Register<UI::RenderBodyStage>("Caelix.UI.RenderBodyStage");
    registry.Register<UI::RenderBodyImage>("Caelix.UI.RenderBodyImage");
    // The effects are part of this registration; a caller does not need to add them separately.
    RegisterSpaceEffects(registry);
}

}  // namespace Caelix

namespace Caelix {

// Can also be called alone, for a registry that needs the effects without the body renderers.
void RegisterSpaceEffects(Plat::ComponentRegistry& registry)
{
    registry.Register<SpaceCorona>("Caelix.SpaceCorona");
    registry.Register<SpaceProminence>("Caelix.SpaceProminence");
    registry.Register<NebraProminence_SKV3>("Caelix.NebraProminence_SKV3");
    registry.Register<SpaceAtmosphere>("Caelix.SpaceAtmosphere");
    registry.Register<SpaceCloudsphere>("Caelix.SpaceCloudsphere");
    registry.Register<SpaceRing>("Caelix.SpaceRing");
    registry.Register<SpaceRingShadow>("Caelix.SpaceRingShadow");
    registry.Register<SpaceSphereShadow>("Caelix.SpaceSphereShadow");
    registry.Register<SpaceShadowLayer>("Caelix.SpaceShadowLayer");
}

}  // namespace Caelix
