/*
 * Turns a measured value into a translated title and a value text with its unit, and shows both in
 * one table row. GetLocalizedValueName picks the text form from the value's runtime type, and a
 * static table supplies the title term for the value type. UpdateLanguage writes both texts and
 * records the language and unit choices they were made with. LateUpdate compares only those three
 * records, so code that changes the value or its type must also call UpdateLanguage or empty the
 * stored language code.
 */
#include "app/explore/EncyclopediaBodyParamsRow.h"
#include "ui/base/ParameterNumbers.h"

#include "engine/Body.h"
#include "engine/Element.h"
#include "engine/base/MDist.h"
#include "engine/base/MetricsAcceleration.h"
#include "engine/base/MetricsTemperature.h"
#include "engine/base/MetricsTime.h"
#include "engine/base/MetricsWeight.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIKit.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons::EncyclopediaBodyParams {

namespace {

const std::string& Tr(std::string_view term) { return Plat::Localization::Instance().GetTranslation(term); }

// Halves to the even neighbour (the default rounding mode).
float R(float x) { return std::nearbyint(x); }
double R(double x) { return std::nearbyint(x); }


struct TypeInfo {
    std::string_view name;
    std::string_view path;
};
// Indexed by the number of the ValueType, so the order must match the enum: SurfaceGravity is 10
// and its entry is kTypes[10]. A new enumerator needs an entry at the same position and a larger
// array size.
constexpr std::array<TypeInfo, 16> kTypes{{
    {"None", ""},
    {"EquatorialDiameter", "enc_planet_params/equatorialDiameter"},
    {"Mass", "enc_planet_params/mass"},
    {"MeanDistanceFromPlanet", "enc_planet_params/distanceFromPlanet"},
    {"MeanDistanceFromSun", "enc_planet_params/distanceFromSun"},
    {"GalacticCenterDistance", "enc_planet_params/distanceFromGalacticCenter"},
    {"RotationPeriod", "enc_planet_params/rotationPeriod"},
    {"OrbitalPeriod", "enc_planet_params/orbitalPeriod"},
    {"SolarOrbitPeriod", "enc_planet_params/solarOrbitPeriod"},
    {"GalacticOrbitPeriod", "enc_planet_params/galacticOrbitPeriod"},
    {"SurfaceGravity", "enc_planet_params/surfaceGravity"},
    {"SurfaceTemperature", "enc_planet_params/surfaceTemperature"},
    {"SurfaceTemperatureSummer", "enc_planet_params/surfaceTemperatureSummer"},
    {"SurfaceTemperatureWinter", "enc_planet_params/surfaceTemperatureWinter"},
    {"SurfaceTemperatureDay", "enc_planet_params/surfaceTemperatureDay"},
    {"SurfaceTemperatureNight", "enc_planet_params/surfaceTemperatureNight"},
}};

// Null for a number outside the table. None is inside it, with an empty path, so callers have to
// handle both a null entry and an empty path.
const TypeInfo* Info(Row::ValueType type)
{
    const int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(kTypes.size()) ? &kTypes[static_cast<std::size_t>(i)] : nullptr;
}

// Pads to at least two digits: 5 becomes "05".
std::string TwoDigits(int v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

}  // namespace

// ---- Numbers ------------------------------------------------------------------

std::string Row::Plain(double v) { return Caelix::UI::ParameterNumbers::Plain(v); }

std::string Row::Grouped(double v) { return Caelix::UI::ParameterNumbers::Grouped(v); }

std::string Row::ConvertNumber(float v, bool abs, bool forcesig)
{
    return Caelix::UI::ParameterNumbers::Convert(v, abs, forcesig);
}

std::string Row::CreateSupTaggedText(std::string_view text)
{
    // Our text engine raises and shrinks <sup> itself.
    return "<sup><b>" + std::string(text) + "</b></sup>";
}

// ---- Values by kind ---------------------------------------------------------------

std::string Row::GetLocalizedValue_Acceleration(const Metrics::Acceleration& value)
{
    // The unit is metres per second squared whatever distance unit is chosen.
    return ConvertNumber(value.GetSize(0), true, false) + " m/s" + CreateSupTaggedText("2");
}

// The chosen unit's text is built first. It is either the whole result or, for kelvinFirst, the
// part in parentheses after the kelvin value.
std::string Row::GetLocalizedValue_Temperature(const Metrics::Temperature& value, bool kelvinFirst)
{
    using T = Metrics::Temperature::MType;
    const bool f = CurrentTemperatureUnit() == MetricSystem::TemperatureUnit::DegF;
    std::string text = ConvertNumber(value.GetSize(f ? T::Fahrenheit : T::Celsius), false, false) + (f ? "°F" : "°C");
    if (!kelvinFirst) return text;
    return ConvertNumber(value.GetSize(T::Kelvin), false, false) + "K (" + text + ")";
}

std::string Row::GetLocalizedValue_Time(const Metrics::Time& value)
{
    using T = Metrics::Time::MType;
    const double y = std::fabs(static_cast<double>(value.GetSize(T::Years)));
    const double d = std::fabs(static_cast<double>(value.GetSize(T::Days)));
    const auto unit = [](std::string_view term) { return " " + Tr(term); };
    if (y >= 1000000.0)
        return ConvertNumber(static_cast<float>(y / 1000000.0), true, false) + unit("basics/num/million_abbr") +
               unit("basics/time/year_plural");
    if (y >= 1000.0) return ConvertNumber(static_cast<float>(y), true, false) + unit("basics/time/year_plural");
    if (y >= 20.0) return Plain(R(y)) + unit("basics/time/year_plural");
    if (y >= 2.0) return Plain(R(10.0 * y) / 10.0) + unit("basics/time/year_plural");
    if (y >= 1.0) return Plain(R(100.0 * y) / 100.0) + unit("basics/time/year");
    if (d >= 20.0) return Plain(R(d)) + unit("basics/time/day_plural");
    if (d >= 2.0) return Plain(R(10.0 * d) / 10.0) + unit("basics/time/day_plural");
    if (d >= 1.0) return Plain(R(100.0 * d) / 100.0) + unit("basics/time/day");

    // Each part is cut down, not rounded, and the next one is taken from what is left. For 0.41354
    // days h is 9.92496, so hh is 9, mm is 55 (from 55.4976) and ss is 29 (from 29.856).
    const double h = d * 24.0;
    const double hh = std::floor(h);
    const double mm = std::floor((h - hh) * 60.0);
    const double ss = std::floor((h - hh - mm / 60.0) * 3600.0);
    std::string text;
    // Parts that are zero are left out, so half a day shows only 12 hours. The hours carry no
    // leading zero, while minutes and seconds do, even when they come first.
    if (hh > 0.0) text = std::to_string(static_cast<int>(hh)) + Tr("basics/time/hour_abbr2");
    if (mm > 0.0) {
        if (!text.empty()) text += ' ';
        text += TwoDigits(static_cast<int>(mm)) + Tr("basics/time/minute_abbr2");
    }
    if (ss > 0.0) {
        if (!text.empty()) text += ' ';
        text += TwoDigits(static_cast<int>(ss)) + Tr("basics/time/second_abbr2");
    }
    return text;
}

std::string Row::GetLocalizedValue_Weight(const Metrics::Weight& value)
{
    // Normalizing changes the object it is called on, so it works on a copy and the caller's value
    // keeps its own power of ten.
    Metrics::Weight w;
    w.CopyFrom(value);
    w.NormalizeSpace();
    // The mantissa with two decimals (the Earth: 5.97 x 10^24 kg); one that
    // rounds up to 10 moves to the next power.
    float mantissa = R(w.size() * 100.0f) / 100.0f;
    int exponent = w.space();
    // A mantissa of 9.996 with exponent 24 rounds to 10 and is written as 1 with exponent 25.
    if (mantissa >= 10.0f) {
        mantissa = 1.0f;
        ++exponent;
    }
    return Plain(mantissa) + " x 10" + CreateSupTaggedText(std::to_string(exponent)) + " " +
           Tr("basics/weight/kg_abbr");
}

// The kinds are tried one after another with dynamic_cast. Distances format themselves and skip
// ConvertNumber; the other kinds use the functions above. A null value or a kind not listed here
// gives an empty text.
std::string Row::GetLocalizedValueName(const Metrics* value, const Element::Target& target)
{
    if (!value) return {};
    if (const auto* dist = dynamic_cast<const MDist*>(value)) {
        const bool imperial = CurrentDistanceUnit() == MetricSystem::DistanceUnit::Mi;
        return dist->ToStringLabel(MDist::NameType::Shortest, imperial, false);
    }
    if (const auto* a = dynamic_cast<const Metrics::Acceleration*>(value)) return GetLocalizedValue_Acceleration(*a);
    if (const auto* t = dynamic_cast<const Metrics::Temperature*>(value)) {
        const Body* body = target.GetBody();
        // Only a star gets the kelvin form; a target without a body is treated like any other
        // body.
        return GetLocalizedValue_Temperature(*t, body && body->type == Body::BodyType::Star);
    }
    if (const auto* t = dynamic_cast<const Metrics::Time*>(value)) return GetLocalizedValue_Time(*t);
    if (const auto* w = dynamic_cast<const Metrics::Weight*>(value)) return GetLocalizedValue_Weight(*w);
    return {};
}

// ---- Types ------------------------------------------------------------------------

std::string_view Row::GetLocalizedValueTypeTitlePath(ValueType type)
{
    const TypeInfo* info = Info(type);
    return info ? info->path : std::string_view{};
}

std::string_view Row::ValueTypeName(ValueType type)
{
    const TypeInfo* info = Info(type);
    // An unknown number falls back to the first entry, so the name is never empty.
    return info ? info->name : kTypes[0].name;
}

MetricSystem::TemperatureUnit Row::CurrentTemperatureUnit()
{
    // The fallback equals the initial value of the row's temperatureType field; the distance unit
    // below works the same way.
    const MetricSystem* m = MetricSystem::InstanceIfExists();
    return m ? m->temperature.metricType() : MetricSystem::TemperatureUnit::DegC;
}

MetricSystem::DistanceUnit Row::CurrentDistanceUnit()
{
    const MetricSystem* m = MetricSystem::InstanceIfExists();
    return m ? m->distance.metricType() : MetricSystem::DistanceUnit::Km;
}

// ---- Row state --------------------------------------------------------------------

void Row::Clear()
{
    target.ClearElement();
    if (fieldTitle) fieldTitle->text(std::string());
    if (fieldValue) fieldValue->text(std::string());
    // UpdateLanguage looks the term up only while this is empty, so a reused row would otherwise
    // keep its old title.
    valueTypePath.clear();
    // An empty code differs from a real language code, so the next LateUpdate rewrites the texts.
    // Set the new type and value before that, because type None has no title term and logs an
    // error.
    localizedLang.clear();
    value.reset();
    valueType = ValueType::None;
}

void Row::UpdateLanguage()
{
    sceneObject().name = "Row_" + std::string(ValueTypeName(valueType));
    // The three records are stored before the term is looked up, so a missing term is logged once
    // and not again after every frame.
    localizedLang = Plat::Localization::Instance().CurrentLanguageCode();
    temperatureType = CurrentTemperatureUnit();
    distanceType = CurrentDistanceUnit();
    if (valueTypePath.empty()) {
        valueTypePath = GetLocalizedValueTypeTitlePath(valueType);
        if (valueTypePath.empty())
            Plat::Log::Error("could not find localized path for value type in EncyclopediaBodyParams");
    }
    if (fieldTitle) fieldTitle->text(Tr(valueTypePath));
    // This runs on a language change too, since duration and mass texts contain translated unit
    // names.
    if (fieldValue) fieldValue->text(GetLocalizedValueName(value.get(), target));
}

void Row::LateUpdate()
{
    if (localizedLang != Plat::Localization::Instance().CurrentLanguageCode() ||
        temperatureType != CurrentTemperatureUnit() || distanceType != CurrentDistanceUnit())
        UpdateLanguage();
}

void Row::Build()
{
    // A row that already has both texts is left as it is, even without a background. Otherwise
    // only the missing pieces are made, and existing components are reused.
    if (fieldTitle && fieldValue) return;
    using namespace Caelix::UI;
    Plat::RectTransform* rect = GetComponent<Plat::RectTransform>();
    if (!rect) rect = sceneObject().AddComponent<Plat::RectTransform>();
    Plat::LayoutElement* layout = GetComponent<Plat::LayoutElement>();
    if (!layout) layout = sceneObject().AddComponent<Plat::LayoutElement>();
    // Minimum and preferred height are the same, so the layout is asked for one fixed row height.
    layout->minHeight(Height);
    layout->preferredHeight(Height);
    if (!bg) {
        Plat::RectTransform* shade = Kit::Panel(*rect, "Bg", Kit::Lighter(Kit::PanelColor, 0.08f));
        bg = &shade->sceneObject();
    }
    if (!fieldTitle) {
        Plat::RectTransform* title = Kit::Rect(*rect, "Title");
        // The title gets the left half of the row and the value the right half, each set in by two
        // steps at its outer edge.
        title->Set({0.0f, 0.0f}, {0.5f, 1.0f}, {Kit::Step * 2.0f, 0.0f}, {0.0f, 0.0f});
        fieldTitle = Kit::Label(*title, "Text", "", Kit::Caption, Plat::TextAlignment::Left, Kit::TextSecondary);
    }
    if (!fieldValue) {
        Plat::RectTransform* valueRect = Kit::Rect(*rect, "Value");
        valueRect->Set({0.5f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-Kit::Step * 2.0f, 0.0f});
        fieldValue = Kit::Label(*valueRect, "Text", "", Kit::Body, Plat::TextAlignment::Right);
        // Acceleration and mass texts contain sup and b tags, which need rich text to be read as
        // markup.
        fieldValue->richText(true);
    }
}

void Row::Describe(Plat::FieldList& f)
{
    // Only the object and text references are listed; the value, its type and the recorded choices
    // are not.
    f.Add("bg", &Row::bg);
    f.Add("fieldTitle", &Row::fieldTitle);
    f.Add("fieldValue", &Row::fieldValue);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons::EncyclopediaBodyParams
