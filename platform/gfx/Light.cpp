/*
 * Keeps one shared list of light pointers, filled and emptied by the enable and disable hooks, and
 * turns a light's fields plus its object's transform into a LightState. The list owns nothing, so
 * a light has to leave it through OnDisable before it is destroyed. Describe ties field names and
 * enum spellings to the members.
 */
#include "platform/gfx/Light.h"

#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace Plat {

namespace {
// Infinity and NaN fail the finite test and become 0 like negatives do: -2 gives 0, 2.5 stays 2.5.
float NonNegative(float v) { return (std::isfinite(v) && v > 0.0f) ? v : 0.0f; }
}  // namespace

std::vector<Light*>& Light::Registry()
{
    static std::vector<Light*> lights;
    return lights;
}

void Light::OnEnable()
{
    auto& r = Registry();
    // The search keeps a light that is enabled twice from being listed twice.
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Light::OnDisable()
{
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

// Hands out a copy, so lights can be enabled or disabled while the caller walks it.
void Light::GetAllLights(std::vector<Light*>& out) { out.assign(Registry().begin(), Registry().end()); }

void Light::FillState(LightState& out) const
{
    out.lightId = instanceId();
    out.name.assign(sceneObject().name);
    out.type = type;
    out.color = color;
    out.intensity = NonNegative(intensity);
    out.range = NonNegative(range);
    out.spotAngle = NonNegative(spotAngle);
    out.shadows = shadows;
    out.shadowResolution = shadowResolution;
    out.cullingMask = cullingMask;
    out.position = transform().position();
    out.direction = transform().forward();
}

void Light::Describe(FieldList& f)
{
    f.Enum("type", &Light::type,
           {{"Spot", LightType::Spot}, {"Directional", LightType::Directional}, {"Point", LightType::Point}});
    f.Add("color", &Light::color);
    f.Add("intensity", &Light::intensity);
    f.Add("range", &Light::range);
    f.Add("spotAngle", &Light::spotAngle);
    f.Enum("shadows", &Light::shadows,
           {{"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}});
    f.Enum("shadowResolution", &Light::shadowResolution,
           {{"FromQualitySettings", LightShadowResolution::FromQualitySettings},
            {"Low", LightShadowResolution::Low},
            {"Medium", LightShadowResolution::Medium},
            {"High", LightShadowResolution::High},
            {"VeryHigh", LightShadowResolution::VeryHigh}});
    f.Add("cullingMask", &Light::cullingMask);
}

}  // namespace Plat
