#include "render/SchematicAsteroidField.h"

#include "engine/Engine.h"
#include "engine/base/Date.h"
#include "platform/core/FieldList.h"

#include <cmath>

namespace Caelix {

const Plat::TimeSpan SchematicAsteroidField::dateDeltaMax =
    Plat::TimeSpan(365, 5, 48, 46) + Plat::TimeSpan::FromMilliseconds(80.0);

namespace {
float Aspect(const MDist& inner, const MDist& outer)
{
    const float o = outer.size();
    if (!(o != 0.0f) || !std::isfinite(o)) return 0.0f;
    return inner.GetSize(outer.space()) / o;
}
}  // namespace

float SchematicAsteroidField::CurrentAspect() const
{
    return radiusInnerAspectRealistic + (radiusInnerAspectSchematic - radiusInnerAspectRealistic) * schematizeDistances;
}

void SchematicAsteroidField::UpdatePositionRotationAndRadius(View& /*view*/)
{
    Engine* engine = Engine::Instance();
    if (!engine || !engine->date) return;
    UpdateAt(engine->date->date, engine->date->jd);
}

void SchematicAsteroidField::UpdateAt(const Plat::DateTime& date, double jd)
{
    if (!initDone) {
        initDone = true;
        dateLast = date;
        age = 0.0f;
        radiusInnerAspectRealistic = Aspect(radiusRealisticInner, radiusRealisticOuter);
        radiusInnerAspectSchematic = Aspect(radiusSchematicInner, radiusSchematicOuter);
    } else {
        Plat::TimeSpan step = date - *dateLast;
        dateLast = date;
        if (step > dateDeltaMax) step = dateDeltaMax;
        if (step < -dateDeltaMax) step = -dateDeltaMax;
        age += static_cast<float>(step.TotalHours()) / static_cast<float>(hoursInYear);
    }
    MDist::Lerp(_radius, radiusRealisticOuter, radiusSchematicOuter, schematizeDistances);
    const float aspect = CurrentAspect();
    if (innerAspect != aspect) {
        innerAspect = aspect;
        ++rebuilds;
    }
    Element::UpdatePositionRotationAndRadius(jd);
}

void SchematicAsteroidField::Describe(Plat::FieldList& fields)
{
    Element::Describe(fields);
    fields.Add("opacity", &SchematicAsteroidField::opacity);
}

}  // namespace Caelix
