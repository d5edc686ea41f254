#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/time/DateTime.h"

namespace Caelix {

// A scene table of noteworthy dates per comet (discovery, perihelion, closest
// approach ...), listed by the body-dates screen as jump targets. The first
// table constructed while none is alive becomes `A`; a destroyed table reads
// as absent. The id dictionary (comet id to index in cometDates) is built on
// the first look-up and not rebuilt later; an index that no longer exists
// reads as absent.
class CometDatesTable : public Plat::Component {
public:
    class Date {
    public:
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

        Type type = Type::None;
        double jd = 0.0;  // engine day number

        Date() = default;
        Date(Type t, Plat::DateTime utc);
        Date(Type t, double dayNumber) : type(t), jd(dayNumber) {}

        Plat::DateTime GetDate() const;
        // Localisation path of the type; empty for None or an unknown value.
        std::string_view GetLocalizedTypePath() const;
    };

    struct CometDates {
        std::string cometID;
        std::vector<Date> dates;
    };

    CometDatesTable();
    ~CometDatesTable() override = default;

    static Plat::Ref<CometDatesTable> A;

    std::vector<CometDates> cometDates;
    bool initDone = false;

    const std::unordered_map<std::string, std::size_t>& cometIDDict();
    void Init();

    // The dates of a comet from table A; null when the id or the table is absent.
    static const std::vector<Date>* GetCometDates(std::string_view cometID);

private:
    std::unordered_map<std::string, std::size_t> _cometIDDict;
};

}  // namespace Caelix
