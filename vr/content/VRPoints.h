#pragma once
// Caelix::VR::VRPoints: the stereo edition's fixed viewpoints. SetPointParams
// puts the view, the clock, the body filters, the labels and the interaction
// mode into a viewpoint's state, always starting from the VR baseline
// (VROptions), so nothing of the previous viewpoint stays behind:
//   ISS            20 m from the space station, walking at up to 2 m/s
//   SolarSystem    the orrery 3 AU from the Sun: orbit lines, labels,
//                  schematic sizes, the two belts
//   Nightsky       standing on the Earth under the sky, asterism lines and
//                  labels, the compass aligning the head
//   MarsCuriosity  the rover's landing site, the clock held at the landing
//   MoonApollo11   the Apollo 11 site, the clock held at the first step
//   RingfallEarth, RingfallMoon, RingfallMars  orbiting those bodies
// pointType is the viewpoint in force, pointTypePending the one that the
// running fade will set at black. OnRecenter (the head rotation's recentre)
// turns the view back to the viewpoint's home direction.
//
// The landing moments are one value each for everything that shows them
// (the clock and the labels): LandingMoments below. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/time/DateTime.h"
#include "engine/base/MSpace.h"

#include <string>
#include <vector>

namespace Plat {
class FieldList;
}

namespace Caelix {
class View;
class LatLonElement;
class Terrain;
class Geo;
class Date;
}  // namespace Caelix

namespace Caelix::VR {

class VREngine;
class VROptions;

// The landing moments, UTC.
struct LandingMoments {
    // Curiosity touched down in Gale crater at 05:17 UTC on 6 August 2012
    // (the time of landing on Mars, not the signal's arrival on Earth).
    static Plat::DateTime MarsCuriosityLanding();
    // The Eagle touched down in the Sea of Tranquility at 20:17:40 UTC on 20
    // July 1969; written to the minute as 20:17, the same in the clock and
    // in the label.
    static Plat::DateTime MoonApollo11Landing();
    // Armstrong's first step, 02:56:15 UTC on 21 July 1969: the moment the
    // Moon viewpoint shows.
    static Plat::DateTime MoonApollo11FirstStep();
};

class VRPoints : public Plat::Behaviour {
public:
    enum class VRPointType : int {
        None = 0,
        ISS = 1,
        SolarSystem = 2,
        Nightsky = 3,
        MarsCuriosity = 4,
        MoonApollo11 = 5,
        RingfallEarth = 6,
        RingfallMoon = 7,
        RingfallMars = 8,
    };

    // The orbit viewpoints' distance from the body's centre, in radii.
    static constexpr float kOrbitRadii = 3.0f;

    // ---- Fields, in declaration order ------------------------------------
    Plat::Ref<VREngine> engine;
    Plat::Ref<LatLonElement> latlon;
    Plat::Ref<Terrain> terrainEarth;
    std::vector<Plat::Ref<Terrain>> terrainMars;
    std::vector<Plat::Ref<Terrain>> terrainMoon;
    VRPointType pointType = VRPointType::None;
    VRPointType pointTypePending = VRPointType::None;
    MSpace recenterCenter;

    View* view() const;
    VROptions* options() const;
    bool compassView() const { return pointType == VRPointType::Nightsky; }
    bool compassViewSwitching() const { return pointTypePending == VRPointType::Nightsky; }

    void SetPoint(VRPointType type);
    void ClearPoint(VRPointType type);
    void SetPointParams(VRPointType type);

    // The viewpoint's name as the logs and tests write it.
    static const char* Name(VRPointType type);

    // ---- Texts --------------------------------------------------------------
    // "408.2km above Earth": the altitude rounded to one decimal, halves to
    // even.
    static std::string ISSAltitudeText(double km);
    // "Lat .5<sup>o</sup> N, Lon 12.0<sup>o</sup> W".
    static std::string ISSLatLonText(double latitude, double longitude);
    // One decimal, halves to even, no leading zero below 1 ("###.0").
    static std::string OneDecimalNoLeadingZero(double value);
    // "1969 jul 20, 20:17 UTC".
    static std::string DateTextUTC(Plat::DateTime utc);
    // "2019 apr 01, 05:00:00, UTC: +2" (the local time and its offset).
    static std::string DateTextAct(Plat::DateTime local, double offsetHours);

    static void Describe(Plat::FieldList& fields);

private:
    void OnRecenter();
    // An ISS whose element set does not cover the clock's date would not be
    // drawn: the clock moves into the set's window.
    void ShowISSWithinItsElementSet();
};

}  // namespace Caelix::VR
