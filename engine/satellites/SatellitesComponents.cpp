/*
 * Makes SatellitesMaker known to the scene-file registry under its type name and hands CalcTle a
 * function that finds an object's element id.
 */
#include "engine/satellites/SatellitesComponents.h"
#include "engine/satellites/SatellitesMaker.h"
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include "engine/Body.h"
#include "engine/ElementGroup.h"
#include "engine/ElementTarget.h"
#include "engine/FieldCodecs.h"
#include "orbits/CalcTle.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/sgp4/Orbit.h"
#include "platform/sgp4/Tle.h"

namespace Caelix {

namespace {

// The id of the first element on the object, or empty.
std::string ElementIdOf(const Plat::SceneObject& object)
{
    const Element* element = object.GetComponent<Element>();
    return element != nullptr ? element->id : std::string();
}

}  // namespace

void RegisterSatellitesComponents(Plat::ComponentRegistry& registry)
{
    // Scene files refer to the type by this string, so changing it breaks files that use it.
    registry.Register<SatellitesMaker>("Caelix.SatellitesMaker", &SatellitesMaker::Describe);
    // Set through a static call, so it applies to CalcTle as a whole and not to this registry.
    CalcTle::SetElementIdLookup(&ElementIdOf);
}

}  // namespace Caelix
