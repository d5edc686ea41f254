#pragma once
// Draws the constellation boundaries from the boundary zone table: every
// edge between two zones of different constellations (meridians of constant
// right ascension and parallels of constant declination of epoch B1875) as
// polylines on the unit sphere in the star catalogue's axes (J2000). Edges
// along one meridian or parallel between the same two constellations are
// joined; parallels get a point at least every degree of arc so that their
// chords stay on the small circle. Main thread only.

#include <vector>

namespace Caelix::Stars {

class ConstellationsData;
struct BoundaryPoint;
struct BoundaryLine;

// The boundary lines of the zones: major = the constellation north of a
// parallel or east of a meridian, minor = the other one; names are the two
// abbreviations joined by "-" (for example "ori-tau"). Zones naming no valid
// constellation count as no constellation.
std::vector<BoundaryLine> BuildBoundaryLines(const std::vector<BoundaryPoint>& zones);

// Fills data.boundaryLines from data.boundaryPoints when it is empty.
void EnsureBoundaryLines(ConstellationsData& data);

}  // namespace Caelix::Stars
