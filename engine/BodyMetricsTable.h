#pragma once
// Caelix::BodyMetricsTable: physical values of bodies that their orbit
// components do not carry (mass, a star's period around the galactic
// centre, surface gravity, surface temperatures), one record per body id.
// One table in the scene; `A` is the first made. The id map is built on the
// first look-up. A table placed without records and with a `recordsFile`
// (relative to the content root, else the packed data) reads it when it
// wakes.
//
// Stored form of a record: two parallel text arrays, the JSON of each value
// ({"_size": s, "_space": e} plus "type" for durations and temperatures)
// and its kind's name. Kinds are found again in a fixed registry of the
// eight kinds below; an unknown name or text that does not parse gives an
// empty entry at that position (nothing is made by name from outside data).
// Main thread only.

#include "engine/base/Metrics.h"
#include "engine/base/MetricsAcceleration.h"
#include "engine/base/MetricsTemperature.h"
#include "engine/base/MetricsTime.h"
#include "engine/base/MetricsWeight.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Plat {
class FieldList;
}

namespace Caelix {

class Body;

class BodyMetricsTable : public Plat::Behaviour {
public:
    // The kinds of values.
    struct Params {
        class Mass : public Metrics::Weight {
        public:
            Mass() = default;
            Mass(float weight, int space) : Metrics::Weight(weight, space) {}
        };
        class OrbitalPeriod : public Metrics::Time {
        public:
            OrbitalPeriod() = default;
            OrbitalPeriod(float duration, MType unit, int space) : Metrics::Time(duration, unit, space) {}
        };
        class SurfaceGravity : public Metrics::Acceleration {
        public:
            SurfaceGravity() = default;
            explicit SurfaceGravity(float metresPerSecond2) : Metrics::Acceleration(metresPerSecond2) {}
        };
#define CAELIX_TEMPERATURE_KIND(Name)                                                    \
    class Name : public Metrics::Temperature {                                           \
    public:                                                                              \
        Name() = default;                                                                \
        Name(float temperature, MType unit) : Metrics::Temperature(temperature, unit) {} \
    };
        CAELIX_TEMPERATURE_KIND(SurfaceTemperature)
        CAELIX_TEMPERATURE_KIND(SurfaceTemperatureDay)
        CAELIX_TEMPERATURE_KIND(SurfaceTemperatureNight)
        CAELIX_TEMPERATURE_KIND(SurfaceTemperatureSummer)
        CAELIX_TEMPERATURE_KIND(SurfaceTemperatureWinter)
#undef CAELIX_TEMPERATURE_KIND
    };

    class BodyParams {
    public:
        BodyParams() = default;
        BodyParams(std::string id_, std::vector<std::shared_ptr<Metrics>> data_)
            : id(std::move(id_)), data(std::move(data_))
        {
        }
        virtual ~BodyParams() = default;

        std::string id;
        // Null entries are values whose stored kind was not found.
        std::vector<std::shared_ptr<Metrics>> data;
        std::vector<std::string> serializedData;
        std::vector<std::string> serializedTypes;

        // The first value of kind T, or null.
        template <class T>
        T* GetMetricsType() const
        {
            for (const auto& v : data)
                if (T* t = dynamic_cast<T*>(v.get())) return t;
            return nullptr;
        }
        virtual void OnBeforeSerialize();
        virtual void OnAfterDeserialize();
    };

    static inline Plat::Ref<BodyMetricsTable> A;

    std::vector<BodyParams> bodyParams;
    std::unordered_map<std::string, BodyParams*> _bodyIDDict;
    bool initDone = false;
    // Where the records come from when the scene gives none (empty: none).
    std::string recordsFile;

    void Init();
    std::unordered_map<std::string, BodyParams*>& bodyIDDict();

    static BodyParams* GetBodyParams(std::string_view id);
    template <class T>
    static T* GetBodyParam(std::string_view id)
    {
        BodyParams* p = GetBodyParams(id);
        return p ? p->GetMetricsType<T>() : nullptr;
    }
    template <class T>
    static T* GetBodyParam(Body& body);

    // The stored name of a value's kind; empty for a value of no known kind.
    static std::string KindName(const Metrics& value);
    // A value from its kind name and JSON text; null for an unknown kind or
    // text that does not parse.
    static std::shared_ptr<Metrics> MakeKind(std::string_view kindName, std::string_view json);

    // Records from the scene data: [{"id": ..., "serializedData": [...],
    // "serializedTypes": [...]}]. False (records unchanged) for text that
    // is not such a list; the message names the table.
    bool LoadRecords(std::string_view json);

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override;
};

}  // namespace Caelix

#include "engine/Body.h"

template <class T>
T* Caelix::BodyMetricsTable::GetBodyParam(Body& body)
{
    return GetBodyParam<T>(body.id);
}
