/*
 * Turns a comet's dated events between their time, tick, name and translated-text forms, and finds
 * an event by its kind.
 */
#include "control/scene/CometDatesList.h"

#include "platform/services/Localization.h"

namespace CaelixControl {

// The ticks are taken as given and labelled UTC with no conversion here, so the caller must pass a
// moment that is already in UTC.
CometDatesList::Date::Date(Type kind, Plat::DateTime moment)
    : type(kind), name(TypeName(kind)), utc(Plat::DateTime::SpecifyKind(moment, Plat::DateTimeKind::Utc)),
      utcTicks(moment.Ticks())
{
}

void CometDatesList::Date::OnBeforeSerialize() { utcTicks = utc.Ticks(); }

// Rebuilds utc alone; type and name keep whatever they hold at that point.
void CometDatesList::Date::OnAfterDeserialize() { utc = Plat::DateTime(utcTicks, Plat::DateTimeKind::Utc); }

std::string_view CometDatesList::Date::TypeName(Type kind)
{
    switch (kind) {
    case Type::None: return "None";
    case Type::Discovery: return "Discovery";
    case Type::Perihelion: return "Perihelion";
    case Type::PerihelionLast: return "PerihelionLast";
    case Type::PerihelionNext: return "PerihelionNext";
    case Type::ClosestToEarth: return "ClosestToEarth";
    case Type::EncounterWithMars: return "EncounterWithMars";
    case Type::MeteorShower: return "MeteorShower";
    }
    // Reached only by a number outside the enumeration, such as one cast from an int.
    return "None";
}

std::string_view CometDatesList::Date::TypeLocalizedPath(Type kind)
{
    switch (kind) {
    case Type::None: return {};
    case Type::Discovery: return "ui/bodyMenu/discoveryDate";
    case Type::Perihelion: return "ui/bodyMenu/perihelion";
    case Type::PerihelionLast: return "ui/bodyMenu/perihelion_last";
    case Type::PerihelionNext: return "ui/bodyMenu/perihelion_next";
    case Type::ClosestToEarth: return "ui/bodyMenu/closestToEarth";
    case Type::EncounterWithMars: return "ui/bodyMenu/marsEncounter";
    case Type::MeteorShower: return "ui/bodyMenu/meteorShower";
    }
    return {};
}

// Empty text also results when the lookup of the path fails, so a caller cannot tell that case
// from None.
std::string CometDatesList::Date::GetTypeNameLocalized() const
{
    const std::string_view path = TypeLocalizedPath(type);
    if (path.empty()) return {};
    std::string out;
    if (!Plat::Localization::Instance().TryGetTranslation(path, out)) return {};
    return out;
}

// The pointer leads into the vector itself, so adding or clearing dates can leave it dangling.
const CometDatesList::Date* CometDatesList::GetDateOfType(Date::Type kind) const
{
    for (const Date& d : dates) {
        if (d.type == kind) return &d;
    }
    return nullptr;
}

}  // namespace CaelixControl
