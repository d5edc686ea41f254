#pragma once

namespace Plat {
class ComponentRegistry;
}

namespace Caelix {

// Registers the clock and the calculation components with their scene-file
// fields (the field names are the members' names): "Caelix.Date",
// "Caelix.Calc", "Caelix.CalcElliptic", "Caelix.CalcEarth", "Caelix.CalcPluto",
// "Caelix.CalcMars", "Caelix.CalcMoon", "Caelix.CalcParabolic",
// "Caelix.CalcEphemeris", "Caelix.CalcTle", "Caelix.CalcTLEUpdater",
// "Caelix.CalcTLEUpdaterISS", "Caelix.CometDatesTable".
//
// Field forms beyond the platform's own: a distance (MDist) as
// {"_size": s, "_space": n} or as one count of a unit {"m" | "km" | "AU" |
// "pc" | "ly": v}; `axialMatrix` as {"angle": degrees, "axis": [x, y, z]}
// (the rotation EnableAxialMatrix makes); `cometDates` as
// [{"cometID": id, "dates": [{"type": "Perihelion", "jd": day}]}]. Values that
// are not finite numbers are refused and logged by the scene loader.
void RegisterOrbitsComponents(Plat::ComponentRegistry& registry);

}  // namespace Caelix
