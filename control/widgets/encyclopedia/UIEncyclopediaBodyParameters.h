#pragma once
// UIEncyclopediaBodyParameters: the physical parameters of the encyclopedia's
// parameter table. BodyParameter is one value of one kind (diameter, mass,
// distances, periods, gravity, temperatures) in the kind's fixed unit, with
// the label term of the kind and the value text in the current language;
// BodyParameters is the list of one body, completed from the body's orbit
// data and put into the display order (TypeQueue); CreateParamsList holds
// the fixed values of the 37 bodies.
//
// Value texts: numbers use the main front end's number form (one
// significant digit below 0.1, two decimals below 2, one below 20, whole
// numbers below 1000, then blank-grouped thousands rounded to thousands from
// 200 000 and to millions from 2 x 10^8; halves to even); distances switch
// to millions from 10^6 km, periods walk from years down to hours, minutes
// and seconds, masses carry a bold superscript power of ten. Unit words come
// from the localisation terms under "basics/". Main thread only.

#include "platform/core/Ref.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace CaelixControl {

class SolarBody;

class UIEncyclopediaBodyParameters {
public:
    // Masses of m x 10^N kg (N below 24) are written m x DEC_N_TO_24.
    static constexpr float DEC_23_TO_24 = 0.1f;
    static constexpr float DEC_22_TO_24 = 0.01f;
    static constexpr float DEC_21_TO_24 = 0.001f;
    static constexpr float DEC_20_TO_24 = 0.0001f;
    static constexpr float DEC_19_TO_24 = 0.00001f;
    static constexpr float DEC_18_TO_24 = 0.000001f;
    static constexpr float DEC_17_TO_24 = 0.0000001f;
    static constexpr float DEC_16_TO_24 = 0.00000001f;
    static constexpr float DEC_15_TO_24 = 0.000000001f;

    class BodyParameter {
    public:
        enum class Type : int {
            None = 0,
            EquatorialDiameter_Km = 1,
            SurfaceGravity_MS2 = 2,
            SurfaceTemperature_Mean_Cel = 3,
            SurfaceTemperature_Day_Cel = 4,
            SurfaceTemperature_Night_Cel = 5,
            SurfaceTemperature_Summer_Cel = 6,
            SurfaceTemperature_Winter_Cel = 7,
            RotationPeriod_Days = 8,
            OrbitalPeriod_Years = 9,
            DistanceFromGalaxyCenter_Mean_Km = 10,
            DistanceFromSun_Mean_Km = 11,
            DistanceFromPlanet_Mean_Km = 12,
            Mass_10_24_Kg = 13,
        };
        enum class UnitTypeDistance : int { Km = 0, Mil = 1 };
        enum class UnitTypeTemperature : int { C = 0, F = 1 };

        // The display order of the kinds.
        static const std::array<Type, 13> TypeQueue;

        Type type = Type::None;
        float value = 0.0f;
        Plat::Ref<SolarBody> body;

        // The unit choices of every value text.
        static UnitTypeDistance unitTypeDistance;
        static UnitTypeTemperature unitTypeTemperature;

        BodyParameter() = default;
        BodyParameter(Type t, float v) : type(t), value(v) {}

        // The label term; empty for a kind without one (None, or an orbital
        // period without a body).
        std::string_view GetLocalizedTypePath() const;
        // The label: the term's translation with its first character
        // upper-cased; empty without a term (an empty translation stays empty).
        std::string GetLocalizedType() const;
        // The value text by the kind's formatter; empty for None.
        std::string GetLocalizedValue() const;

        // The enumerator's name ("Mass_10_24_Kg"); "None" for unknown values.
        static std::string_view TypeName(Type t);

        static std::string GetLocalizedValue_Distance(float km);
        static std::string GetLocalizedValue_Acceleration(float ms2);
        static std::string GetLocalizedValue_Temperature(float c);
        static std::string GetLocalizedValue_Days(float days);
        static std::string GetLocalizedValue_Mass(float kg_10_24);
        static std::string GetLocalizedValue_Number(float v, bool abs, bool forcesig);

        static constexpr float km_to_miles(float km) { return km * 0.6213712f; }
        static constexpr float km_to_au(float km) { return km / 149597870.0f; }
        static constexpr float au_to_km(float au) { return au * 149597870.0f; }
        static constexpr float degc_to_degf(float c) { return c * 1.8f + 32.0f; }

        friend bool operator==(const BodyParameter& a, const BodyParameter& b)
        {
            return a.type == b.type && a.value == b.value && a.body == b.body;
        }
    };

    class BodyParameters {
    public:
        Plat::Ref<SolarBody> body;
        std::vector<BodyParameter> parameters;

        BodyParameters() = default;
        // Completes `given` from the body's orbit data (diameter, rotation
        // and orbital period, each only when missing; nothing for a body
        // without an orbit calculation) and orders it: the first record of
        // each kind of TypeQueue in turn, then the rest in their order.
        // `given` is used up.
        BodyParameters(SolarBody* b, std::vector<BodyParameter>& given);
        BodyParameters(SolarBody* b, std::vector<BodyParameter>&& given) : BodyParameters(b, given) {}

        // Appends a record of `type` with `value` when `list` has none of it.
        void AddParameterIfNotExisting(std::vector<BodyParameter>& list, BodyParameter::Type type, float value) const;
    };

    // How a body of the table is found by its object name ("Mercury"). The
    // default looks the name up below the hub's solar-system root and takes
    // the body component of that object.
    using BodyFinder = std::function<SolarBody*(std::string_view name)>;
    static BodyFinder& Finder();
    static SolarBody* FindBody(std::string_view name);

    // The 37 bodies' lists, the Sun first. Bodies the finder does not know
    // are left out (logged). Each call builds new records.
    static std::vector<BodyParameters> CreateParamsList();
    // The same with bodies from `finder`.
    static std::vector<BodyParameters> CreateParamsList(const BodyFinder& finder);

    // The object names of the table's bodies, in its order.
    static const std::array<const char*, 37>& BodyNames();
};

using BodyParameter = UIEncyclopediaBodyParameters::BodyParameter;

// `text` with its first letter upper-cased (Latin, Greek and Cyrillic
// letters; other scripts have no case); an empty text stays empty.
std::string UpperFirst(std::string_view text);

}  // namespace CaelixControl
