// The settings of the sky and the bodies' sizes: the schematic sizes, the star
// count within its limits, the star highlight and the daylight that fades the
// stars and the sky lines.
#include "app/shell/SKV3Options.h"

#include "app/shell/SKV3Engine.h"
#include "engine/ElementTarget.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/base/Date.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"
#include "platform/sensors/Accelerometer.h"
#include "platform/sensors/Gyroscope.h"
#include "platform/services/Localization.h"
#include "platform/storage/PlayerPrefs.h"
#include "render/ModelPlanetSphere.h"
#include "render/SphereLines.h"
#include "sky/ConstellationsControl.h"
#include "sky/SphereGrid.h"
#include "sky/StarsGroup.h"
#include "startup/CameraDeviceOrientation.h"
#include "view_addons/enablers/BodiesEnabler.h"
#include "view_addons/interact/BodyDrag.h"
#include "view_addons/topics/BodyTopics.h"
#include "view_addons/topics/BodyTopicsVisibility.h"
#include "view_addons/topics/ConstellationTopics.h"
#include "view_addons/enablers/DSOEnabler.h"
#include "view_addons/topics/DSOTopics.h"
#include "view_addons/enablers/PathLineVisibility.h"
#include "view_addons/enablers/Schematizer.h"
#include "view_addons/topics/ScreenTopicsAddon.h"
#include "view_addons/overlays/SphereGridAddon.h"
#include "view_addons/topics/StarTopics.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/interact/ViewInteractLook.h"
#include "view_addons/interact/ViewInteractMove.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

namespace Caelix::SKV3 {

namespace {

using Type = ViewPresets::Type;

}  // namespace

// ---- Schematic sizes -----------------------------------------------------------------------

SKV3Options::OptionsFloat& SKV3Options::schematizeSizes()
{
    // Nightsky has a setting of its own and every other preset shares the solar-system one. The
    // result is a reference, so a write through it changes the setting of the current preset;
    // fetch it again after the preset changes.
    return preset == Type::Nightsky ? schematizeSizesNightsky : schematizeSizesSolarSystem;
}

// Picks by the same test as schematizeSizes(), so under one preset the two results belong
// together.
SKV3Options::OptionsFloat& SKV3Options::schematizeSizesArchive()
{
    return preset == Type::Nightsky ? schematizeSizesNightskyArchive : schematizeSizesSolarSystemArchive;
}

// Stores the value first, then brings the schematizer to it in one step. With no view add-ons or
// no schematizer, just the setting changes.
void SKV3Options::SchematizeNow(OptionsFloat& setting, float value)
{
    setting.v(value);
    ViewAddons::ViewAddonsList* l = addons();
    auto* schematizer = l ? dynamic_cast<ViewAddons::Schematizer*>(l->schematizer.get()) : nullptr;
    if (!schematizer) return;
    // Nothing is applied when the schematizer already holds this value or has not finished an
    // earlier change; the setting keeps the new value either way.
    if (schematizer->schematizeSizes() != value && schematizer->schematizeSizesFinished()) {
        schematizer->SchematizeSizes(value, false);
        schematizer->UpdateSizesImmediately();
        setting.SaveValueLast();
    }
}

void SKV3Options::DisableSchematizeSizesSolarSystem() { SchematizeNow(schematizeSizesSolarSystem, 0.0f); }

void SKV3Options::LoadSchematizeSizesSolarSystemArchived()
{
    SchematizeNow(schematizeSizesSolarSystem, schematizeSizesSolarSystemArchive.v());
}

void SKV3Options::LoadSchematizeSizesNightskyArchived()
{
    SchematizeNow(schematizeSizesNightsky, schematizeSizesNightskyArchive.v());
}

// ---- Star count and highlight ----------------------------------------------------------------

int SKV3Options::GetStarsCount() const
{
    View* v = view();
    return v && v->elementsAll.starsGroup ? v->elementsAll.starsGroup->stars.limitCount : 0;
}

int SKV3Options::GetStarsCountMin() const
{
    // The minimum never exceeds the stars there are: with 600 loaded both limits are 600, with
    // 5000 they are 1000 and 5000. Without a star group both are 0.
    View* v = view();
    const int n = v && v->elementsAll.starsGroup ? v->elementsAll.starsGroup->stars.data.starCount() : 0;
    return std::min(n, 1000);
}

int SKV3Options::GetStarsCountMax() const
{
    View* v = view();
    const int n = v && v->elementsAll.starsGroup ? v->elementsAll.starsGroup->stars.data.starCount() : 0;
    return std::min(n, 20000);
}

void SKV3Options::CheckAvailableAndSetStarsCount(int count)
{
    View* v = view();
    if (!v || !v->elementsAll.starsGroup) return;
    v->elementsAll.starsGroup->stars.limitCount = count;
    // Any count but the maximum ends the automatic mode. Choosing the maximum leaves the flag as
    // it was, so it does not turn the mode on.
    if (count != GetStarsCountMax()) starsCountAuto.v(false);
}

void SKV3Options::UpdateStarsCountFromAutoAndLimits()
{
    View* v = view();
    if (!v || !v->elementsAll.starsGroup) return;
    int& count = v->elementsAll.starsGroup->stars.limitCount;
    const int max = GetStarsCountMax();
    if (starsCountAuto.v()) {
        if (count != max) count = max;
    } else if (std::max(count, GetStarsCountMin()) > max) {
        // The minimum is at most the maximum, so this branch runs exactly when the count is above
        // the maximum: with 5000 stars, 8000 becomes 5000 and 300 stays.
        count = max;
    }
}

float SKV3Options::GetStarsHighlightPercent()
{
    if (preset == Type::Nightsky) return 0.5f;
    View* v = view();
    Element* e = v ? v->target().focus().GetElement() : nullptr;
    if (!e || !e->body()) return 0.5f;
    // The radius goes into the member tempDist, whose space is then the common unit: the camera
    // distance is converted to it below, before the two are compared.
    tempDist = e->radius();
    const float d0 = View::Camera::SphereDistance(tempDist.size(), 0.02f, 60.0f);
    // Written as a negated test so that NaN is refused along with zero and negatives; d0 is a
    // divisor below.
    if (!(d0 > 0.0f)) return 0.5f;
    const float d = e->viewPosition().vector().magnitude();
    const float dSame = Metrics::ConvertSize(d, e->viewPosition().space(), tempDist.space());
    // Grows linearly from 0 at d0 to 0.5 at 21 times d0: at 11 times d0 it is 10 / 20 * 0.5 =
    // 0.25.
    return Plat::Mathf::Clamp01((dSame - d0) / (20.0f * d0)) * 0.5f;
}

// The distance and the radius must share one unit. The two vectors count by direction alone, so
// each may have its own.
float SKV3Options::DaylightShare(const Plat::Vector3& planetFromCamera, float planetDistance, float planetRadius,
                                 const Plat::Vector3& sunFromCamera)
{
    // There is daylight only within 1.1 radii of the centre: for a radius of 6000, up to 6600. The
    // negated tests also turn NaN into 0.
    if (!(planetRadius > 0.0f) || !(planetDistance <= planetRadius * 1.1f)) return 0.0f;
    const float up = planetFromCamera.magnitude();
    const float sun = sunFromCamera.magnitude();
    if (!(up > 0.0f) || !(sun > 0.0f)) return 0.0f;
    // The camera's up is away from the planet's centre.
    const float sine = -Plat::Vector3::Dot(planetFromCamera, sunFromCamera) / (up * sun);
    // Rounding can push the sine just past 1, where asin gives NaN, hence the clamp. The factor
    // turns radians into degrees.
    const float altitude = std::asin(std::clamp(sine, -1.0f, 1.0f)) * 57.29578f;
    // The share runs from 0 with the sun 18 degrees below the horizon to 1 at 6 degrees above. At
    // -6 degrees t is 0.5 and the smoothed result 0.5; at 0 degrees t is 0.75 and the result about
    // 0.84.
    const float t = std::clamp((altitude + 18.0f) / 24.0f, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float SKV3Options::StarsDaylightScale(float share)
{
    // Full daylight dims the stars by seven magnitudes, a factor of about 0.0016; a share of 0
    // leaves them at 1.
    return std::pow(10.0f, -0.4f * 7.0f * std::clamp(share, 0.0f, 1.0f));
}

// The lines keep 0.15 of their strength in full daylight, so they never fade out wholly.
float SKV3Options::LinesDaylightFade(float share) { return 1.0f - 0.85f * std::clamp(share, 0.0f, 1.0f); }

}  // namespace Caelix::SKV3
