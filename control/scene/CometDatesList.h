#pragma once
// CaelixControl::CometDatesList: the notable dated events of one comet
// (discovery, perihelia, closest approach to Earth, encounter with Mars,
// meteor shower), kept on the comet's object in insertion order and stored
// with the scene. The comet-dates screen shows one button per event.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/time/DateTime.h"

namespace CaelixControl {

class CometDatesList : public Plat::Behaviour {
public:
    struct Date {
        enum class Type : int {
            None = 0,
            Discovery = 1,
            Perihelion = 2,
            PerihelionLast = 3,
            PerihelionNext = 4,
            ClosestToEarth = 5,
            EncounterWithMars = 6,
            MeteorShower = 7,
        };

        Date() = default;
        Date(Type kind, Plat::DateTime moment);

        Type type = Type::None;
        // The kind's name as written in the enumeration ("Perihelion").
        std::string name = "None";
        Plat::DateTime utc;
        std::int64_t utcTicks = 0;

        // The stored form carries the ticks; these keep both sides in step.
        virtual void OnBeforeSerialize();
        virtual void OnAfterDeserialize();
        virtual ~Date() = default;
        Date(const Date&) = default;
        Date& operator=(const Date&) = default;
        Date(Date&&) = default;
        Date& operator=(Date&&) = default;

        // The translation of the kind's path; empty text for None.
        std::string GetTypeNameLocalized() const;

        static std::string_view TypeName(Type kind);
        static std::string_view TypeLocalizedPath(Type kind);
    };

    std::vector<Date> dates;

    // The first event of that kind in list order, or null.
    const Date* GetDateOfType(Date::Type kind) const;
};

}  // namespace CaelixControl
