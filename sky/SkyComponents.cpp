/*
 * Binds the component types of the star field, the sky box and the deep-sky objects to the names
 * scene files use for them. One function enters the types in the registry it is given, passes the
 * same registry on for the sky's line types and finally installs the sky hooks.
 */
#include "sky/SkyComponents.h"
#include "sky/StarsGroup.h"
#include "engine/ElementKinds.h"
#include "engine/ElementTarget.h"
#include "engine/FieldCodecs.h"
#include "engine/PointerEvents.h"
#include "engine/StarsGroupHooks.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "render/BodySnapshot.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/ViewGroup.h"
#include "sky/DSOField.h"
#include "sky/DSOMaker.h"
#include "sky/DSOPictures.h"
#include "sky/Skybox.h"
#include "sky/SkyboxModel.h"
#include "sky/StarsCatalogueFile.h"
#include "sky/DSO.h"
#include "sky/SkyLineComponents.h"
#include "sky/base/StarGradientMapIcon.h"
#include "sky/base/StarGradientMapTexture.h"
#include "sky/StarSpectralClassHelperTable.h"
#include <algorithm>
#include <cstddef>

namespace Caelix::Stars {

void RegisterSkyComponents(Plat::ComponentRegistry& registry)
{
    // The text is the key a scene file holds, so it must stay as it is even when the C++ class is
    // renamed or moved; otherwise existing scenes no longer match. No field function is passed
    // along here, unlike for the line types: Skybox and SkyboxModel, for instance, have a static
    // Describe of their own.
    registry.Register<StarsGroup>("Caelix.Stars.StarsGroup");
    registry.Register<Skybox>("Caelix.Stars.Skybox");
    registry.Register<StarGradientMapIcon>("Caelix.Stars.StarGradientMapIcon");
    registry.Register<StarGradientMapTexture>("Caelix.Stars.StarGradientMapTexture");
    registry.Register<StarGradientMapImage>("Caelix.Stars.StarGradientMapImage");
    registry.Register<DeepSpace::DSO>("Caelix.DeepSpace.DSO");
    registry.Register<DeepSpace::Galaxy>("Caelix.DeepSpace.Galaxy");
    registry.Register<DeepSpace::MessierObject>("Caelix.DeepSpace.MessierObject");
    registry.Register<DeepSpace::GlobularCluster>("Caelix.DeepSpace.GlobularCluster");
    registry.Register<DeepSpace::OpenCluster>("Caelix.DeepSpace.OpenCluster");
    registry.Register<DeepSpace::SupernovaRemnant>("Caelix.DeepSpace.SupernovaRemnant");
    registry.Register<DeepSpace::DiffuseNebula>("Caelix.DeepSpace.DiffuseNebula");
    registry.Register<DeepSpace::PlanetaryNebula>("Caelix.DeepSpace.PlanetaryNebula");
    registry.Register<DeepSpace::MessierData>("Caelix.DeepSpace.MessierData");
    registry.Register<DeepSpace::DSOMaker>("Caelix.DeepSpace.DSOMaker");
    // Separate from Skybox: that one is the element that decides on visibility and planes, this
    // one makes the textured faces.
    registry.Register<SkyboxModel>("Caelix.Stars.SkyboxModel");
    registry.Register<DeepSpace::DSOPictures>("Caelix.DeepSpace.DSOPictures");
    registry.Register<DeepSpace::DSOField>("Caelix.DeepSpace.DSOField");
    registry.Register<DeepSpace::GalaxyPicture>("Caelix.DeepSpace.GalaxyPicture");
    registry.Register<StarSpectralClassHelperTable>("Caelix.Stars.StarSpectralClassHelperTable");
    RegisterSkyLineComponents(registry);
    // The hooks are not tied to the registry passed in, so filling a second registry installs them
    // again.
    InstallSkyHooks();
}

}  // namespace Caelix::Stars
