/*
 * Turns the zone table into border polylines. The zone edges cut the sky into a grid, and each
 * grid edge is probed just to either side: where the constellations differ, the edge is part of a
 * border, and neighbouring edges with the same pair join into one line. The search runs in 1875
 * coordinates, where the borders follow meridians and parallels; points become unit directions for
 * 2000 only as they are stored.
 */
#include "sky/ConstellationBoundaryBuilder.h"

#include "sky/Constellation.h"
#include "sky/ConstellationsControl.h"
#include "sky/StarsData.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Caelix::Stars {

namespace {

// Probe offsets: well above float rounding near 24 and 90, so the probe does leave the edge, yet
// they must stay smaller than the grid cells.
constexpr float kRaEps = 1e-4f;   // hours
constexpr float kDecEps = 1e-4f;  // degrees

// Needs the same first-match order as FindConstellationIDFromRaDe. The wrap serves probes across 0
// h: -0.0001 becomes about 23.9999.
int ZoneAt(const std::vector<BoundaryPoint>& zones, float ra, float de)
{
    if (ra < 0.0f) ra += 24.0f;
    if (ra >= 24.0f) ra -= 24.0f;
    for (const BoundaryPoint& z : zones)
        if (de >= z.soDec && ra >= z.lrAsc && ra < z.urAsc) return z.constellationID;
    return -1;
}

std::vector<float> Breakpoints(std::vector<float> values)
{
    std::sort(values.begin(), values.end());
    // Repeated edges would give intervals of no width.
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

Plat::Vector3 SkyPoint(float raB1875, float deB1875)
{
    const Plat::Vector2 j2000 = StarsData::PrecessHrDeg(Plat::Vector2(raB1875, deB1875), 1875.0f, 2000.0f);
    return StarsData::ConvertRaDeToPosition3D(j2000.x, j2000.y).normalized();
}

std::string_view Abbr(int id)
{
    return id >= 0 && id < Constellation::Count ? Constellation::Abrs[static_cast<std::size_t>(id)]
                                                : std::string_view("none");
}

BoundaryLine MakeLine(int major, int minor)
{
    BoundaryLine line;
    line.majorConstellationID = major;
    line.minorConstellationID = minor;
    line.name = std::string(Abbr(major)) + "-" + std::string(Abbr(minor));
    return line;
}

}  // namespace

std::vector<BoundaryLine> BuildBoundaryLines(const std::vector<BoundaryPoint>& zones)
{
    std::vector<float> ras{0.0f, 24.0f};
    std::vector<float> des{-90.0f, 90.0f};
    for (const BoundaryPoint& z : zones) {
        // A NaN would break the ordering that sort requires.
        if (!std::isfinite(z.lrAsc) || !std::isfinite(z.urAsc) || !std::isfinite(z.soDec)) continue;
        ras.push_back(std::clamp(z.lrAsc, 0.0f, 24.0f));
        ras.push_back(std::clamp(z.urAsc, 0.0f, 24.0f));
        des.push_back(std::clamp(z.soDec, -90.0f, 90.0f));
    }
    ras = Breakpoints(std::move(ras));
    des = Breakpoints(std::move(des));
    std::vector<BoundaryLine> out;

    // Meridians: runs of declination intervals with the same pair either side.
    for (std::size_t i = 0; i + 1 < ras.size(); ++i) {
        // The loop stops before 24 h, which is the same meridian as 0 h.
        const float r = ras[i];
        BoundaryLine* open = nullptr;
        for (std::size_t k = 0; k + 1 < des.size(); ++k) {
            // The middle of the interval keeps the probes clear of the parallels at its ends.
            const float mid = 0.5f * (des[k] + des[k + 1]);
            const int east = ZoneAt(zones, r + kRaEps, mid);
            const int west = ZoneAt(zones, r - kRaEps, mid);
            if (east == west) {
                open = nullptr;
                continue;
            }
            if (!open || open->majorConstellationID != east || open->minorConstellationID != west) {
                out.push_back(MakeLine(east, west));
                // A later push_back may move the elements, so the pointer is taken afresh after
                // each one.
                open = &out.back();
                open->points.push_back(SkyPoint(r, des[k]));
            }
            // Only the end is added, as the start is already the line's last point. A meridian is
            // a great circle, so it needs no points between.
            open->points.push_back(SkyPoint(r, des[k + 1]));
        }
    }
    // Parallels: runs of right ascension intervals with the same pair above
    // and below, a point at least every degree of arc.
    for (std::size_t k = 1; k + 1 < des.size(); ++k) {
        // The first and last declinations are the poles, where no border can run.
        const float d = des[k];
        // An hour is 15 degrees of arc at the equator and shrinks with the cosine of the
        // declination.
        const float arcPerHour = 15.0f * std::cos(d * 3.14159265f / 180.0f);
        BoundaryLine* open = nullptr;
        for (std::size_t i = 0; i + 1 < ras.size(); ++i) {
            const float r0 = ras[i];
            const float r1 = ras[i + 1];
            const float mid = 0.5f * (r0 + r1);
            const int north = ZoneAt(zones, mid, d + kDecEps);
            const int south = ZoneAt(zones, mid, d - kDecEps);
            if (north == south) {
                open = nullptr;
                continue;
            }
            if (!open || open->majorConstellationID != north || open->minorConstellationID != south) {
                out.push_back(MakeLine(north, south));
                open = &out.back();
                open->points.push_back(SkyPoint(r0, d));
            }
            // A parallel is not a great circle, so long steps would cut the curve. At declination
            // 0, 1.5 hours is 22.5 degrees and gives 23 steps; the minimum of 1 still adds the end
            // point near a pole.
            const int steps = std::clamp(static_cast<int>(std::ceil((r1 - r0) * arcPerHour)), 1, 360);
            for (int s = 1; s <= steps; ++s)
                open->points.push_back(SkyPoint(r0 + (r1 - r0) * static_cast<float>(s) / static_cast<float>(steps), d));
        }
    }
    return out;
}

void EnsureBoundaryLines(ConstellationsData& data)
{
    // Lines already built are kept, so after a change of zones boundaryLines must be emptied to
    // have them built again.
    if (data.boundaryLines.empty() && !data.boundaryPoints.empty())
        data.boundaryLines = BuildBoundaryLines(data.boundaryPoints);
}

}  // namespace Caelix::Stars
