/*
 * Ties the component types for bodies, orbit paths and models to the names that scene files use
 * for them, and lists the fields that can be set by name. RegisterBodyComponents hands each type
 * and its name to the registry, for some types together with a describer. The describers pair a
 * field name with a member pointer; those for Body and PathLine first call Element::Describe for
 * the inherited fields. Renaming a C++ type or field leaves the strings untouched, while changing
 * a string breaks the match with scene files that use it.
 */
#include "engine/BodyComponents.h"

#include "engine/Body.h"
#include "engine/LatLonElement.h"
#include "engine/ModelComet.h"
#include "engine/ModelParticle.h"
#include "engine/ModelPlanet.h"
#include "engine/Orbit2.h"
#include "engine/PathLine.h"
#include "engine/ProxyElement.h"
#include "engine/Protoforms.h"
#include "engine/ScreenObject.h"
#include "engine/TestRaDeElement.h"
#include "orbits/Calc.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldList.h"

namespace Caelix {

void Body::Describe(Plat::FieldList& f)
{
    Element::Describe(f);
    // A new BodyType enumerator needs a pair here too, or it has no name in this list.
    f.Enum("type", &Body::type,
           {{"Planet", BodyType::Planet},
            {"Moon", BodyType::Moon},
            {"Dwarf", BodyType::Dwarf},
            {"Star", BodyType::Star},
            {"Comet", BodyType::Comet},
            {"Spacecraft", BodyType::Spacecraft},
            {"Other", BodyType::Other}});
    f.Add("enableDisplay", &Body::enableDisplay);
    f.Add("enableModel", &Body::enableModel);
    f.Add("enableParticle", &Body::enableParticle);
    f.Add("enableLightOcclusion", &Body::enableLightOcclusion);
    f.Add("absMag", &Body::absMag);
    f.Add("model", &Body::model);
    f.Add("modelPlanet", &Body::modelPlanet);
    f.Add("modelComet", &Body::modelComet);
    // The display type, orbit component, particle and path are left out because the body works
    // them out or makes them at run time.
    f.Add("enablePathLine", &Body::enablePathLine);
}

void Protoforms::Describe(Plat::FieldList& f)
{
    f.Add("pathLine", &Protoforms::pathLine);
    f.Add("particle", &Protoforms::particle);
    f.Add("particleComet", &Protoforms::particleComet);
    f.Add("planetShader", &Protoforms::planetShader);
}

void PlanetRing::Describe(Plat::FieldList& f) { f.Add("outerRadius", &PlanetRing::outerRadius); }

void PlanetAtmosphere::Describe(Plat::FieldList& f)
{
    f.Add("outerRadius", &PlanetAtmosphere::outerRadius);
    // Body::CalculateLightOcclusionIntensity reads this flag to widen the fade near the ground.
    f.Add("groundScattering", &PlanetAtmosphere::groundScattering);
}

namespace {

// A free function rather than a member of PathLine, so the registration below has to pass it
// explicitly.
void DescribePathLine(Plat::FieldList& f)
{
    Element::Describe(f);
    f.Add("opacity", &PathLine::opacity);
    f.Add("width", &PathLine::width);
    f.Add("limitLinePointsRatio", &PathLine::limitLinePointsRatio);
}

}  // namespace

void RegisterBodyComponents(Plat::ComponentRegistry& registry)
{
    registry.Register<Body>("Caelix.Body");
    registry.Register<PathLine>("Caelix.PathLine", &DescribePathLine);
    registry.Register<ScreenObject>("Caelix.ScreenObject");
    registry.Register<Model>("Caelix.Model");
    registry.Register<ModelPlanet>("Caelix.ModelPlanet", &ModelCubeSphere::Describe);
    registry.Register<ModelComet>("Caelix.ModelComet");
    registry.Register<ModelParticle>("Caelix.ModelParticle");
    registry.Register<PlanetRing>("Caelix.PlanetRing");
    registry.Register<PlanetAtmosphere>("Caelix.PlanetAtmosphere");
    registry.Register<Protoforms>("Caelix.Protoforms");
    registry.Register<LatLonElement>("Caelix.LatLonElement", &LatLonElement::Describe);
    registry.Register<TestRaDeElement>("Caelix.TestRaDeElement", &TestRaDeElement::Describe);
    registry.Register<Orbit2>("Orbit2", &Orbit2::Describe);
    registry.Register<Builder::Calc>("Caelix.Builder.Calc");
    registry.Register<Builder::Elements>("Caelix.Builder.Elements");
    registry.Register<Builder::ElementsHierarchy>("Caelix.Builder.ElementsHierarchy");
    registry.Register<Builder::GetUnicodeCharacters>("Caelix.Builder.GetUnicodeCharacters");
    registry.Register<ProxyElement>("Caelix.ProxyElement", &ProxyElement::Describe);
}

}  // namespace Caelix
