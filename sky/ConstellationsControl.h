#pragma once
// Caelix::Stars::ConstellationsData and ConstellationsControl: the
// constellation records of the star field and the pointer's hovered, pressed
// and selected constellation (-1 for none). Main thread only.

#include "sky/Constellation.h"

#include "engine/Element.h"
#include "engine/base/MDist.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <string>
#include <string_view>
#include <vector>

namespace Caelix::Stars {

class ConstellationAsterismLines3D;
class ConstellationAsterismLinesSphere;
class ConstellationBoundaryLines;

// One drawn boundary polyline: its points on the sky sphere (unit vectors in
// the star catalogue's axes) and the two constellations it separates.
struct BoundaryLine {
    std::string name;
    std::vector<Plat::Vector3> points;
    int majorConstellationID = -1;
    int minorConstellationID = -1;
};

// One zone of the constellation boundary table at epoch B1875: right
// ascension from lrAsc to urAsc (hours, upper bound excluded) north of soDec
// (degrees, included).
struct BoundaryPoint {
    int constellationID = -1;
    float lrAsc = 0.0f;
    float urAsc = 0.0f;
    float soDec = 0.0f;
};

class ConstellationsData {
public:
    enum class NameSource : int { Latin = 0, Localized = 1 };

    // Indexed by constellation id. Call Link after filling it.
    std::vector<Constellation> constellations;
    NameSource nameSource = NameSource::Latin;

    // Sets each record's id to its index and its data to this object.
    void Link();
    // The record with that id, or null.
    Constellation* Get(int constellationID);
    int count() const { return static_cast<int>(constellations.size()); }

    // The zones in table order; the first that holds a position wins.
    std::vector<BoundaryPoint> boundaryPoints;
    // Constellation of a J2000 position (ra hours, dec degrees), precessed to
    // B1875; -1 when no zone holds it.
    int FindConstellationIDFromRaDe(Plat::Vector2 raDe) const;
    // The same for a direction in the star catalogue's frame.
    int FindConstellationIDFromPosition(Plat::Vector3 position) const;
    // Zones from the published table text, one per line:
    // "lower-RA upper-RA lower-Dec Abbr" with RA as h:mm:ss and Dec as
    // [-]dd:mm (for example " 8:00:00 14:30:00 86:30 UMi"). False (zones
    // unchanged) when a line does not read or names an unknown constellation;
    // the line is logged.
    bool LoadBoundaryZones(std::string_view text);
    // The converted constellation data: {"zones": [[lrAsc, urAsc, soDec,
    // id], ...], "constellations": [{"id", "lines", "centerM16",
    // "radiusM16", "apparentCenter", "apparentRadius"}, ...]}. Makes the 88
    // records (Latin name, term "objects/list/constellations/array<id>") and
    // links them. False, logged, and nothing changed for text that is no
    // such file. A zone or record that does not read is left out alone,
    // logged as "Constellation data [source] zone|record N left out:
    // <reason>" (N from 1; past the first ten only counted).
    bool LoadConstellationData(std::string_view json, std::string_view source = "constellations.json");

    // The drawn boundary segments, in drawing order.
    std::vector<BoundaryLine> boundaryLines;
};

// The switches of the constellation lines and the constellation under the
// pointer, hovered, pressed and selected in the current frame (-1 for none).
// Held by the star group, which calls FinalizeView from its finalize step
// (with whether its pointer mode is the constellation mode) and
// FinalizeStats from its statistics step; the line sets call FinalizeStats
// too, and it runs once per frame.
class ConstellationsControl {
public:
    enum class EnableType : int { None = 0, All = 1, StatsOnly = 2 };

    // The star group the pointer events report (its element).
    Plat::Ref<Element> starsGroup;
    ConstellationsData data;
    Plat::Ref<ConstellationAsterismLines3D> asterismLines3D;
    Plat::Ref<ConstellationAsterismLinesSphere> asterismLinesSphere;
    Plat::Ref<ConstellationBoundaryLines> boundaryLines;
    bool enableAsterismLines = true;
    bool enableBoundaryLines = true;
    bool enableLinesAsterisSwitch2DTo3D = true;
    MDist linesAsterisSwitch2DTo3DDistance;
    int pointerConstellationID = -1;
    int constellationIDOver = -1;
    int constellationIDDown = -1;
    int constellationIDSel = -1;
    EnableType enableType = EnableType::All;
    long long finalizeStatsFrame = -1;

    // The frame's hovered, pressed and selected constellation from the
    // pointer events; at most once per frame.
    void FinalizeStats();
    // The pointer search: the constellation under the pointer ray, and the
    // star group reported as hit (strength 0.5) even when none is found.
    void FinalizeView(bool pointerModeConstellation);
    // True when the star group is set and `target` is its element.
    bool IsTargetConstellation(const Element::Target& target) const;
    // True when `id` is hovered, pressed or selected (and not -1).
    bool IsHighlighted(int id) const
    {
        return id != -1 && (id == constellationIDOver || id == constellationIDDown || id == constellationIDSel);
    }
};

}  // namespace Caelix::Stars
