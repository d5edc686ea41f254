/*
 * Finds a comet's dates through one shared table and converts dates between UTC and day numbers.
 * The static look-up goes to table A, whose dictionary is built on demand and maps an id to a
 * position in the list.
 */
#include "orbits/CometDatesTable.h"

#include "engine/base/Date.h"

namespace Caelix {

Plat::Ref<CometDatesTable> CometDatesTable::A;

// The qualified name is needed because plain Date means the nested class here.
CometDatesTable::Date::Date(Type t, Plat::DateTime utc) : type(t), jd(Caelix::Date::CalcJDDateFromDate(utc)) {}

Plat::DateTime CometDatesTable::Date::GetDate() const { return Caelix::Date::CalcDateFromJDDate(jd); }

std::string_view CometDatesTable::Date::GetLocalizedTypePath() const
{
    switch (type) {
    case Type::Discovery: return "ui/bodyMenu/discoveryDate";
    case Type::Perihelion: return "ui/bodyMenu/perihelion";
    case Type::PerihelionLast: return "ui/bodyMenu/perihelion_last";
    case Type::PerihelionNext: return "ui/bodyMenu/perihelion_next";
    case Type::ClosestToEarth: return "ui/bodyMenu/closestToEarth";
    case Type::EncounterWithMars: return "ui/bodyMenu/marsEncounter";
    case Type::MeteorShower: return "ui/bodyMenu/meteorShower";
    case Type::None: break;
    }
    return {};
}

CometDatesTable::CometDatesTable()
{
    if (!A) {
        A = this;
    }
}

void CometDatesTable::Init()
{
    if (initDone) {
        return;
    }
    initDone = true;
    // emplace does not overwrite, so without this clear old positions would survive a rebuild.
    _cometIDDict.clear();
    for (std::size_t index = 0; index < cometDates.size(); ++index) {
        // The first entry of an id wins, as in list order.
        _cometIDDict.emplace(cometDates[index].cometID, index);
    }
}

const std::unordered_map<std::string, std::size_t>& CometDatesTable::cometIDDict()
{
    Init();
    return _cometIDDict;
}

const std::vector<CometDatesTable::Date>* CometDatesTable::GetCometDates(std::string_view cometID)
{
    CometDatesTable* table = A.get();
    if (table == nullptr) {
        return nullptr;
    }
    const auto& dict = table->cometIDDict();
    const auto found = dict.find(std::string(cometID));
    // The list may have shrunk since the dictionary was built.
    if (found == dict.end() || found->second >= table->cometDates.size()) {
        return nullptr;
    }
    // Points into the table: valid until cometDates changes or the table is destroyed.
    return &table->cometDates[found->second].dates;
}

}  // namespace Caelix
