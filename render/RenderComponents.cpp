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

namespace Caelix {

void RegisterRenderComponents(Plat::ComponentRegistry& registry)
{
    registry.Register<CubeSphereSource>("CubeSphereSource");
    registry.Register<ModelPlanetSphere>("Caelix.ModelPlanet");
    registry.Register<ModelStar>("Caelix.ModelStar");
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
    registry.Register<NebraSimpleBelt_SKV3>("NebraSimpleBelt_SKV3", &SimpleBelt::Describe);
    registry.Register<UI::RenderBodyStage>("Caelix.UI.RenderBodyStage");
    registry.Register<UI::RenderBodyImage>("Caelix.UI.RenderBodyImage");
    RegisterSpaceEffects(registry);
}

}  // namespace Caelix
