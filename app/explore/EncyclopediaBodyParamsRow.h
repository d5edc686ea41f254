#pragma once
// Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons::
// EncyclopediaBodyParams::Row: one row of a body's parameter table on its
// encyclopedia page: a translated title and the value text with units.
//
// The row keeps the language code and the temperature and distance unit
// choices its texts were made for; after each frame's updates it compares
// them with the current ones and rewrites both texts on a difference.
//
// The number forms shared by every value but distances live in the static
// text operations: ConvertNumber (bands from 1e-12 up, halves rounded to
// even, blank-grouped thousands from 1000 on), the duration, temperature,
// mass and acceleration texts. A row made without a scene template lays
// itself out (background, title on the left, value on the right) on first
// use. Main thread only.

#include "engine/ElementTarget.h"
#include "engine/base/Metrics.h"
#include "engine/location/MetricSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>
#include <string_view>

namespace Plat {
class FieldList;
class SceneObject;
class TextComponent;
}  // namespace Plat

namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons::EncyclopediaBodyParams {

class Row : public Plat::Behaviour {
public:
    enum class ValueType : int {
        None = 0,
        EquatorialDiameter = 1,
        Mass = 2,
        MeanDistanceFromPlanet = 3,
        MeanDistanceFromSun = 4,
        GalacticCenterDistance = 5,
        RotationPeriod = 6,
        OrbitalPeriod = 7,
        SolarOrbitPeriod = 8,
        GalacticOrbitPeriod = 9,
        SurfaceGravity = 10,
        SurfaceTemperature = 11,
        SurfaceTemperatureSummer = 12,
        SurfaceTemperatureWinter = 13,
        SurfaceTemperatureDay = 14,
        SurfaceTemperatureNight = 15,
    };

    // Height of a row in reference pixels.
    static constexpr float Height = 40.0f;

    // ---- Fields, in declaration order ------------------------------------
    Plat::Ref<Plat::SceneObject> bg;
    Plat::Ref<Plat::TextComponent> fieldTitle;
    Plat::Ref<Plat::TextComponent> fieldValue;
    Element::Target target;
    std::shared_ptr<Metrics> value;
    ValueType valueType = ValueType::None;
    std::string valueTypePath;
    std::string localizedLang;
    MetricSystem::TemperatureUnit temperatureType = MetricSystem::TemperatureUnit::DegC;
    MetricSystem::DistanceUnit distanceType = MetricSystem::DistanceUnit::Km;

    // Empties target, texts, title term and language code; no value, type None.
    void Clear();
    // Names the object "Row_" + type name, stores the language and the unit
    // choices, and rewrites title and value.
    void UpdateLanguage();
    // Makes the background, the title and the value below the row's object
    // when the row has none (a row copied from a scene template has them).
    void Build();

    // ---- Texts (static) -----------------------------------------------------
    // The title term of a type; empty for None and unknown values.
    static std::string_view GetLocalizedValueTypeTitlePath(ValueType type);
    // The enumerator's name ("MeanDistanceFromSun"); "None" for unknown values.
    static std::string_view ValueTypeName(ValueType type);
    // The value text by the value's kind (see the .cpp); empty for none.
    static std::string GetLocalizedValueName(const Metrics* value, const Element::Target& target);
    static std::string ConvertNumber(float v, bool abs, bool forcesig);
    static std::string GetLocalizedValue_Acceleration(const Metrics::Acceleration& value);
    // `kelvinFirst`: a star's form, the kelvin value then the unit choice's.
    static std::string GetLocalizedValue_Temperature(const Metrics::Temperature& value, bool kelvinFirst = false);
    static std::string GetLocalizedValue_Time(const Metrics::Time& value);
    static std::string GetLocalizedValue_Weight(const Metrics::Weight& value);
    static std::string CreateSupTaggedText(std::string_view text);

    // The numbers' general form: at most seven significant digits, a point,
    // no grouping ("12.5", "0.12", "5").
    static std::string Plain(double v);
    // Digits in blank-separated groups of three ("1 235 000"); the number is
    // rounded to a whole one first.
    static std::string Grouped(double v);
    // The current unit choices (Celsius and kilometres without a unit system).
    static MetricSystem::TemperatureUnit CurrentTemperatureUnit();
    static MetricSystem::DistanceUnit CurrentDistanceUnit();

    static void Describe(Plat::FieldList& fields);

protected:
    void LateUpdate() override;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons::EncyclopediaBodyParams
