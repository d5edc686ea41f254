/*
 * Fades the global ambient light according to what the camera sees. Register hooks
 * UpdateAutoAmbient to the view; each run starts from a share of 1, subtracts for near, lit and
 * visible bodies, then mixes the schematic size factor back in. The resulting share drives the
 * ambient colour and, inversely, the boost of the group lights. An override colour is only stored
 * by its setter and takes effect at the next update.
 */
#include "view_addons/interact/AutoAmbient.h"

#include "engine/Body.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/ViewGroup.h"
#include "platform/core/FieldList.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Light.h"
#include "platform/math/Mathf.h"
#include "ui/base/CanvasUtils_Scaler.h"
#include "view_addons/interact/DeviceOrientationSteering.h"
#include "view_addons/interact/ViewAddonsList.h"

#include <algorithm>
#include <cmath>

namespace Caelix::ViewAddons {

Plat::Color& AutoAmbient::ambientLight() { return Plat::Graphics::ambientLight(); }

void AutoAmbient::Register()
{
    ViewAddon::Register();
    if (View* v = view.get()) {
        // Removing the handler before adding it keeps a single subscription when Register runs
        // twice; a second one would multiply the light intensities twice per update.
        v->onUpdateView_AfterLightsReady -= {this, &AutoAmbient::UpdateAutoAmbient};
        v->onUpdateView_AfterLightsReady += {this, &AutoAmbient::UpdateAutoAmbient};
    }
}

void AutoAmbient::Unregister()
{
    ViewAddon::Unregister();
    if (View* v = view.get()) v->onUpdateView_AfterLightsReady -= {this, &AutoAmbient::UpdateAutoAmbient};
}

void AutoAmbient::OverrideAmbientColor(const Plat::Color& color, float percent)
{
    overrideAmbientColor = color;
    overrideAmbientPercent = percent;
}

void AutoAmbient::UpdateAutoAmbient()
{
    View* v = view.get();
    if (!v) return;
    float s = 0.0f;
    if (const ViewAddonsList* list = ViewAddonsList::ForView(v)) {
        if (const auto* source = dynamic_cast<const SchematicSizeSource*>(list->schematizer.get())) {
            s = Plat::Mathf::Clamp01(source->schematizeSizes());
        }
    }
    const float width = UI::CanvasUtils_Scaler::ScreenWidth();
    const float height = UI::CanvasUtils_Scaler::ScreenHeight();
    const float aspect = height > 0.0f ? width / height : 1.0f;

    float k = 1.0f;
    // At s = 1 the final share is 1 whatever k is, so the scan can be skipped.
    if (s < 1.0f) {
        for (Element* e : v->elements) {
            if (!e || !e->view || !e->viewGroup) continue;
            Body* b = e->body();
            if (!b || !(b->type == Body::BodyType::Planet || b->type == Body::BodyType::Moon ||
                        b->type == Body::BodyType::Dwarf)) {
                continue;
            }
            const Plat::Vector3 p = e->transformPosition();
            if (!(p.z >= 0.0f)) continue;
            const ViewGroup* group = e->viewGroup.get();
            const float distance = p.magnitude();
            const float radius = e->radius().GetSize(group->space);
            // Written as a negated test so that a NaN distance or radius also skips the body.
            if (!(distance <= 100.0f * radius)) continue;
            const bool saturn = e->id == "saturn";
            float lit = 1.0f;
            if (!saturn) {
                float best = -1.0f;
                const Plat::Vector3 n = p.normalized();
                for (const Plat::Light* light : group->lights) {
                    if (!light) continue;
                    Plat::Vector3 dir = light->type == Plat::LightType::Directional
                                            ? light->transform().forward()
                                            : (p - light->transform().position()).normalized();
                    best = std::max(best, Plat::Vector3::Dot(dir, n));
                }
                // The dot product is 1 when light travels along the line of sight, which shows a
                // full disc. A half-lit disc (0) still counts as 1, -0.45 gives 0.5, and -0.9 or
                // less gives 0, as does a group without lights.
                lit = Plat::Mathf::Clamp01((best + 0.9f) / 0.9f);
            }
            if (!(lit > 0.0f)) continue;
            const float on = saturn ? 1.0f : v->camera().PercentInsideScreen(p, radius);
            if (!(on > 0.0f)) continue;
            const float r = v->camera().SphereScreenSizePer(distance, radius) * 0.5f;
            // Disc area as a share of the screen, with r as a fraction of screen height. For r =
            // 0.05 and aspect 16:9, x is about 0.0044, so f is about 0.44 and a fully lit, fully
            // visible planet lowers k to 0.56.
            const float x = Plat::Mathf::PI * r * r / aspect;
            const float lo = saturn ? 0.00001f : 0.0001f;
            const float hi = saturn ? 0.001f : 0.01f;
            const float f = Plat::Mathf::Clamp01((x - lo) / (hi - lo));
            if (f > 0.0f) {
                k -= on * lit * f;
                if (k <= 0.0f) break;
            }
        }
    }
    k = Plat::Mathf::Clamp01(k);
    // With s = 0.5 and k = 0.2 the share is 0.6.
    const float d = s + k * (1.0f - s);
    lastAmbientShare = d;
    const Plat::Color full = Plat::Color::Lerp(colorMaxRealistic, colorMaxSchematic, s);
    Plat::Color ambient = Plat::Color::Lerp(Plat::Color::black, full, d);
    // Mixed in after d is fixed, so an override changes neither lastAmbientShare nor the light
    // boost below.
    if (overrideAmbientPercent > 0.0f)
        ambient = Plat::Color::Lerp(ambient, overrideAmbientColor, overrideAmbientPercent);
    ambientLight() = ambient;

    const float factor = 1.0f + (multiplyLightWithoutAmbient - 1.0f) * (1.0f - d);
    for (ViewGroup* group : v->groups) {
        if (!group) continue;
        for (Plat::Light* light : group->lights) {
            // Scales in place, so the intensities must be set afresh before each update or the
            // boost compounds. A share of 0.6 with a multiplier of 1.25 gives a factor of 1.1.
            if (light) light->intensity *= factor;
        }
    }
}

void AutoAmbient::Describe(Plat::FieldList& f)
{
    ViewAddon::Describe(f);
    f.Add("colorMaxSchematic", &AutoAmbient::colorMaxSchematic);
    f.Add("colorMaxRealistic", &AutoAmbient::colorMaxRealistic);
    f.Add("multiplyLightWithoutAmbient", &AutoAmbient::multiplyLightWithoutAmbient);
    f.Add("overrideAmbientColor", &AutoAmbient::overrideAmbientColor);
    f.Add("overrideAmbientPercent", &AutoAmbient::overrideAmbientPercent);
}

}  // namespace Caelix::ViewAddons
