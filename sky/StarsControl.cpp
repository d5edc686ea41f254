/*
 * Culls the catalogue's stars for a view and turns the survivors into a point mesh. Init divides
 * the stars once into an octree whose leaves, the sectors, lie one after another in flat arrays in
 * groups of four. AttachToView walks those arrays and fills a draw list; FinalizeView, called
 * after it for the same view, makes the mesh from that list and finds the star under the pointer.
 * The two share the draw list, the index where each sector's run in it begins, and a generation
 * counter. Both remember a key of their inputs, so an unchanged view costs neither a new walk nor
 * a new mesh.
 */
#include "sky/StarsControl.h"

#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "platform/core/Transform.h"
#include "sky/StarsGroup.h"
#include "platform/math/Simd.h"
#include "platform/math/Plane.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <unordered_set>

namespace Caelix::Stars {

const MDist StarsControl::ClipDistanceSpaceZ{1.0f, 16};

namespace {

using Plat::Simd::Bits;
using Plat::Simd::Clamp01;
using Plat::Simd::Keep;
using Plat::Simd::LaneMask;
using Plat::Simd::Lanes;
using Plat::Simd::LoadFour;
using Plat::Simd::Log2;
using Plat::Simd::Sqrt;
using Plat::Simd::ToLanes;
using Plat::Simd::ToMask;

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// The magnitude term: 0 for stars of apparent magnitude 7 and fainter, 1 at -1.
Lanes MagnitudeTerm(Lanes appMag)
{
    // Linear in magnitude, so magnitude 3 gives 0.5. Keep zeroes the lanes that are not above 0;
    // there is no upper cap, so a star brighter than -1 gives more than 1.
    const Lanes k = (-appMag - StarsControl::AppMagInvMin) / StarsControl::AppMagInvDel;
    return Keep(k > 0.0f, k);
}

// Goes through the lane version, with the value in all four lanes, so that single stars and the
// mesh fill share one formula.
float MagnitudeTerm(float appMag) { return MagnitudeTerm(Lanes{} + appMag)[0]; }

// The atlas cells (0 brightest .. 15 faintest) for magnitude terms k.
LaneMask AtlasCells(float u, Lanes k) { return ToMask(15.0f * Clamp01(1.0f - Clamp01(u * k))); }

// False when no point of the box can pass the star test of the cull: the
// whole box behind the camera, beyond maxDistanceSqr or outside one of the
// side planes (with a margin for the rounding of the stars' own test). The
// box's image under the view matrix is bounded exactly along each plane
// normal: the centre's distance plus the sum of the half-axes' projections.
bool BoxMayHoldVisibleStars(const Plat::Matrix4x4& m, const Plat::Bounds& box, float maxDistanceSqr,
                            const std::array<Plat::Plane, 4>& planes)
{
    const Plat::Vector3 c = m.MultiplyPoint3x4(box.center);
    const Plat::Vector3& e = box.extents;
    // The box's half-axes in view space.
    const Plat::Vector3 ax{m.m00 * e.x, m.m10 * e.x, m.m20 * e.x};
    const Plat::Vector3 ay{m.m01 * e.y, m.m11 * e.y, m.m21 * e.y};
    const Plat::Vector3 az{m.m02 * e.z, m.m12 * e.z, m.m22 * e.z};
    // The sum of the half-axis lengths is at least the half-diagonal, so a sphere of this radius
    // round the centre holds the whole box however the matrix turns it.
    const float reach = ax.magnitude() + ay.magnitude() + az.magnitude();
    const float centreDistance = c.magnitude();
    // Relative to the size of the numbers: a centre at 1000 with a reach of 200 gets a margin of
    // 0.012.
    const float margin = 1e-5f * (centreDistance + reach);
    const auto extent = [&](const Plat::Vector3& n) {
        return std::fabs(Plat::Vector3::Dot(n, ax)) + std::fabs(Plat::Vector3::Dot(n, ay)) +
               std::fabs(Plat::Vector3::Dot(n, az));
    };
    // Centre plus extent is the box's furthest point forward; the box is behind the camera only if
    // even that point is.
    if (c.z + extent(Plat::Vector3{0.0f, 0.0f, 1.0f}) < -margin) return false;
    // Zero or less means the camera may be inside the sphere; then the distance can rule nothing
    // out, and squaring a negative value would mislead.
    const float nearest = centreDistance - reach - margin;
    if (nearest > 0.0f && nearest * nearest > maxDistanceSqr) return false;
    for (const Plat::Plane& p : planes) {
        // The same idea for each side plane: the box is out when its point furthest along the
        // normal is still outside. The margin grows with the plane's own distance, which adds to
        // the rounding.
        if (p.GetDistanceToPoint(c) + extent(p.normal) < -margin * (1.0f + std::fabs(p.distance))) return false;
    }
    return true;
}

}  // namespace

// Uses the mesh fill's own arithmetic on one star: k of 0 gives cell 15, and u * k of 1 or more
// gives cell 0.
int StarsControl::AtlasCell(float u, float k) { return AtlasCells(u, Lanes{} + k)[0]; }

float StarsControl::CalculateStarDistanceScale(float absMag, float distanceSpace16)
{
    // Linear in the magnitude term, so every star of apparent magnitude 7 or fainter gets the same
    // AppMagMinScale.
    const float m = StarsData::ComputeApparentMagnitudeFromDistanceSpace16(absMag, distanceSpace16);
    return AppMagMinScale + AppMagDelScale * MagnitudeTerm(m);
}

void StarsControl::CalculateViewDistanceMax(float absMag, MDist& maxDistance)
{
    // Ten times the distance at which the star shines at magnitude 7. A factor of ten in distance
    // is five magnitudes, so a star stays drawable down to apparent magnitude 12. Init uses the
    // same rule for its table.
    maxDistance = MDist{10.0f * StarsData::ComputeDistanceSpace16FromApparentMagnitude(absMag, 7.0f), 16};
}

void StarsControl::CalculateViewDistanceMax(int key, float& size, int& space)
{
    // The table is filled by Init, so that must run first. It holds squares, hence the root; a key
    // outside it gives distance 0 in space 16.
    Init();
    space = 16;
    size = key >= 0 && static_cast<std::size_t>(key) < maxDistancesSqr.size()
               ? std::sqrt(maxDistancesSqr[static_cast<std::size_t>(key)])
               : 0.0f;
}

void StarsControl::CalculateViewDistanceMax(int key, MDist& maxDistance)
{
    float size = 0.0f;
    int space = 16;
    CalculateViewDistanceMax(key, size, space);
    maxDistance = MDist{size, space};
}

Plat::Color StarsControl::ColorFromColorIndex(float bv)
{
    // A star without a colour index is drawn white. NaN would fail every comparison below and end
    // up as the reddest stop.
    if (std::isnan(bv)) return Plat::Color{1.0f, 1.0f, 1.0f};
    // Blackbody colours of stars by B-V, from blue-white O stars to red M stars.
    struct Stop {
        float bv;
        Plat::Color c;
    };
    static constexpr Stop kStops[] = {
        {-0.40f, {0.61f, 0.70f, 1.00f}}, {0.00f, {0.79f, 0.84f, 1.00f}}, {0.30f, {0.97f, 0.97f, 1.00f}},
        {0.60f, {1.00f, 0.96f, 0.90f}},  {0.90f, {1.00f, 0.87f, 0.71f}}, {1.30f, {1.00f, 0.76f, 0.51f}},
        {1.80f, {1.00f, 0.64f, 0.36f}},  {2.40f, {1.00f, 0.55f, 0.25f}},
    };
    // Values outside the stops take the end colours. In between the mix is linear: 0.45 lies
    // halfway between 0.30 and 0.60 and gives red 0.985, green 0.965, blue 0.95.
    if (bv <= kStops[0].bv) return kStops[0].c;
    for (std::size_t i = 1; i < std::size(kStops); ++i) {
        if (bv <= kStops[i].bv) {
            const float f = (bv - kStops[i - 1].bv) / (kStops[i].bv - kStops[i - 1].bv);
            const Plat::Color& a = kStops[i - 1].c;
            const Plat::Color& b = kStops[i].c;
            return Plat::Color{a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f};
        }
    }
    return kStops[std::size(kStops) - 1].c;
}

std::vector<std::uint8_t> StarsControl::MakeAtlasPixels(int size)
{
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
    // A grid of 4 by 4 cells filled row by row: cell 5 is column 1, row 1. `size` should be a
    // multiple of 4; otherwise the last columns and rows stay transparent black.
    const int cell = size / 4;
    for (int k = 0; k < 16; ++k) {
        const int col = k % 4;
        const int row = k / 4;
        // Brighter cells: a wider core, a stronger glow.
        const float b = 1.0f - static_cast<float>(k) / 16.0f;
        // From cell 0 to cell 15 the core width falls from 0.22 to 0.07 and the glow from 0.35 to
        // nearly 0.
        const float core = 0.06f + 0.16f * b;
        const float glow = 0.35f * b * b;
        for (int y = 0; y < cell; ++y) {
            for (int x = 0; x < cell; ++x) {
                const float fx = (static_cast<float>(x) + 0.5f) / static_cast<float>(cell) - 0.5f;
                const float fy = (static_cast<float>(y) + 0.5f) / static_cast<float>(cell) - 0.5f;
                const float r = std::sqrt(fx * fx + fy * fy) * 2.0f;  // 0 centre, 1 cell edge
                float v = std::exp(-(r * r) / (2.0f * core * core)) * (0.35f + 0.65f * b);
                v += glow * std::exp(-r * 5.0f);
                // Fades the outer quarter of the radius: full at r = 0.75, half at 0.875, nothing
                // from 1 on. Without it the glow would end in a visible square and spill into
                // neighbouring cells when filtered.
                v *= Clamp01((1.0f - r) * 4.0f);
                const auto a = static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
                const std::size_t i = (static_cast<std::size_t>(row * cell + y) * static_cast<std::size_t>(size) +
                                       static_cast<std::size_t>(col * cell + x)) *
                                      4;
                // The shape is in the alpha alone. Transparent texels are white too, so that
                // filtering at the rim does not mix in black.
                px[i] = px[i + 1] = px[i + 2] = 255;
                px[i + 3] = a;
            }
        }
    }
    return px;
}

void StarsControl::Init()
{
    // Runs once; sectors and distances are not rebuilt by later calls, even if the star data has
    // changed since.
    if (initDone) return;
    initDone = true;
    data.Init();
    for (int k = 0; k < 16; ++k) {
        const float col = static_cast<float>(k % 4);
        const float row = static_cast<float>(k / 4);
        // Four corners per cell, the larger v first: cell 5 spans 0.25 to 0.5 on both axes and
        // starts with (0.25, 0.5).
        uvsTexture[static_cast<std::size_t>(k * 4 + 0)] = Plat::Vector2{col / 4.0f, (row + 1.0f) / 4.0f};
        uvsTexture[static_cast<std::size_t>(k * 4 + 1)] = Plat::Vector2{col / 4.0f, row / 4.0f};
        uvsTexture[static_cast<std::size_t>(k * 4 + 2)] = Plat::Vector2{(col + 1.0f) / 4.0f, (row + 1.0f) / 4.0f};
        uvsTexture[static_cast<std::size_t>(k * 4 + 3)] = Plat::Vector2{(col + 1.0f) / 4.0f, row / 4.0f};
    }
    const int n = data.starCount();
    maxDistancesSqr.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float absMag = data.starAbsMags[static_cast<std::size_t>(i)];
        const float d = 10.0f * StarsData::ComputeDistanceSpace16FromApparentMagnitude(absMag, 7.0f);
        maxDistancesSqr[static_cast<std::size_t>(i)] = d * d;
    }
    // Needs maxDistancesSqr complete, since every leaf copies its stars' values from it.
    CreateSectors();
    // -1 asks for room for every star, any other negative value for none. The draw list is sized
    // from the result below, so raising maxQuadCount later would let the cull write past its end.
    maxQuadCount = std::min(maxQuadCount == -1 ? n : maxQuadCount, MaxQuadCount);
    if (maxQuadCount < 0) maxQuadCount = 0;
    const auto cap = static_cast<std::size_t>(maxQuadCount);
    mesh_.name = MeshName;
    mesh_.topology = Plat::MeshTopology::Points;
    mesh_.vertices.reserve(cap);
    mesh_.uv.reserve(cap);
    mesh_.colors.reserve(cap);
    // One slot more for the last lane's write of the cull's walk.
    drawList_.resize(cap + 1);
}

void StarsControl::CreateSectors()
{
    const int n = data.starCount();
    std::vector<int> keys;
    keys.reserve(static_cast<std::size_t>(n));
    Plat::Vector3 lo{0.0f, 0.0f, 0.0f};
    Plat::Vector3 hi{0.0f, 0.0f, 0.0f};
    for (int i = 0; i < n; ++i) {
        const Plat::Vector3& p = data.starPositions[static_cast<std::size_t>(i)];
        if (i == 0) {
            lo = hi = p;
        } else {
            lo = Plat::Vector3::Min(lo, p);
            hi = Plat::Vector3::Max(hi, p);
        }
        keys.push_back(i);
    }
    std::unordered_set<int> figure;
    if (prioritizeConstellationAbbrStars) {
        for (int id : figureStarIDs)
            if (id >= 0 && id < n) figure.insert(id);
        // Figure stars move to the front. The split and the leaves keep this order, so in every
        // sector they come first, and a walk cut short by limitCount drops other stars before
        // them.
        std::stable_partition(keys.begin(), keys.end(), [&](int k) { return figure.count(k) != 0; });
    }
    sectors.clear();
    starReaches_.clear();
    starLooks_.clear();
    sectorFirstStar_.clear();
    const Plat::Bounds root{(lo + hi) * 0.5f, hi - lo};
    CreateSectors(keys, root, 0, "", data.starPositions);
    // The sectors' boxes, not the root box: empty octants make no sector and add nothing.
    if (!sectors.empty()) {
        bounds = sectors[0].bounds;
        for (const Sector& s : sectors) bounds.Encapsulate(s.bounds);
    }
    // One entry more than there are sectors, so that the run of sector i is always entry i up to
    // entry i + 1, the last sector included.
    sectorFirstDrawn_.assign(sectors.size() + 1, 0);
    // The stars' places in the flat arrays have changed, so a draw list made before no longer
    // fits.
    Invalidate();
    if (prioritizeConstellationAbbrStars) {
        for (Sector& s : sectors) {
            // The figure stars lead each sector's keys, so their count is also the index of the
            // first star that is not one.
            s.minStars = 0;
            for (int k : s.keys)
                if (figure.count(k)) ++s.minStars;
        }
    }
}

void StarsControl::MakeLeaf(const std::vector<int>& keys, const Plat::Bounds& box, const std::string& name)
{
    Sector& s = sectors.emplace_back();
    s.name = name;
    s.keys = keys;
    const std::size_t n = keys.size();
    s.positions.resize(n);
    s.positionsWorldSpace16.resize(n);
    s.absMags.resize(n);
    s.maxDistancesSqr.resize(n);
    s.visibles.assign(n, 0);
    // Taken before the stars are appended: the index in the flat arrays at which this sector's run
    // begins. The list has one entry per sector, in the same order.
    sectorFirstStar_.push_back(static_cast<int>(starReaches_.size()));
    for (std::size_t i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(keys[i]);
        s.positions[i] = data.starPositions[k];
        s.absMags[i] = data.starAbsMags[k];
        s.maxDistancesSqr[i] = maxDistancesSqr[k];
        // The largest reach in the sector, so the box test cannot drop a sector in which one
        // bright star is still in range.
        s.maxDistanceSqr = std::max(s.maxDistanceSqr, s.maxDistancesSqr[i]);
        const Plat::Vector3& p = s.positions[i];
        starReaches_.push_back(StarReach{p.x, p.y, p.z, s.maxDistancesSqr[i]});
        // The colour index list may be shorter than the star list; a star past its end is drawn
        // white.
        const float bv =
            k < data.starColorIndices.size() ? data.starColorIndices[k] : std::numeric_limits<float>::quiet_NaN();
        starLooks_.push_back(StarLook{ColorFromColorIndex(bv), s.absMags[i], keys[i]});
    }
    // Pads to a multiple of 4 (5 stars take 8 slots), so every sector starts on a group boundary
    // and loading four never runs off the array. starLooks_ needs the same length because the cull
    // reads the keys of all four lanes before looking at their bits. starsCount leaves the padding
    // out.
    starReaches_.resize((starReaches_.size() + 3) / 4 * 4);
    starLooks_.resize(starReaches_.size());
    s.bounds = box;
    s.position.space(16);
    s.position.vector(box.center);
    // Half the box's diagonal: a sphere round the centre that holds the whole box.
    s.radius = MDist{(box.center - box.min()).magnitude(), 16};
    s.starsCount = static_cast<int>(n);
}

void StarsControl::CreateSectors(std::vector<int>& keys, const Plat::Bounds& box, int level, const std::string& name,
                                 const std::vector<Plat::Vector3>& positions)
{
    if (keys.empty()) return;
    // The level limit ends the recursion for stars at one and the same position, which no split
    // can part. With maxSectorLevel 4, levels 0 to 4 may be split and level 5 is always a leaf,
    // however full.
    if (static_cast<int>(keys.size()) <= maxStarsPerSector || level > maxSectorLevel) {
        MakeLeaf(keys, box, name);
        return;
    }
    const Plat::Vector3 half = box.size() * 0.5f;
    const Plat::Vector3 mid = box.center;
    const Plat::Vector3 lo = box.min();
    // Half-open octants: the upper octant on each axis takes the dividing
    // plane, so every star goes to exactly one child.
    std::array<std::vector<int>, 8> parts;
    for (int k : keys) {
        const Plat::Vector3& p = positions[static_cast<std::size_t>(k)];
        const int ix = p.x >= mid.x ? 1 : 0;
        const int iy = p.y >= mid.y ? 1 : 0;
        const int iz = p.z >= mid.z ? 1 : 0;
        // x is the high bit, z the low one: upper x, lower y, upper z gives part 5. The loop below
        // decodes the number in the same way.
        parts[static_cast<std::size_t>(ix * 4 + iy * 2 + iz)].push_back(k);
    }
    // Gives the parent's memory back before going deeper. The caller's list is empty afterwards.
    keys.clear();
    keys.shrink_to_fit();
    for (int o = 0; o < 8; ++o) {
        const int x = (o >> 2) & 1;
        const int y = (o >> 1) & 1;
        const int z = o & 1;
        // For a box from 0 to 8 on an axis, half is 4 and the children's centres are 2 and 6.
        // Bounds takes a full size, so `half` is the whole size of a child.
        const Plat::Vector3 c =
            lo + half * 0.5f + Plat::Vector3{x ? half.x : 0.0f, y ? half.y : 0.0f, z ? half.z : 0.0f};
        std::string childName = name;
        if (!childName.empty()) childName += "-";
        // Three digits per level, x, y, z, joined by dashes: the upper-y child of "101" is
        // "101-010". An undivided root keeps an empty name.
        childName += static_cast<char>('0' + x);
        childName += static_cast<char>('0' + y);
        childName += static_cast<char>('0' + z);
        CreateSectors(parts[static_cast<std::size_t>(o)], Plat::Bounds{c, half}, level + 1, childName, positions);
    }
}

void StarsControl::AttachToView(const CullInput& in)
{
    Init();
    {
        // Starts zeroed, so the planes of two calls without a camera compare equal.
        CullKey key{};
        std::memcpy(key.matrix, &in.viewSpace16.m00, sizeof key.matrix);
        if (in.camera) {
            const std::array<Plat::Plane, 4>& p = in.stereo ? in.camera->frustumPlanesFOV60 : in.camera->frustumPlanes;
            for (std::size_t i = 0; i < 4; ++i) {
                key.planes[i * 4 + 0] = p[i].normal.x;
                key.planes[i * 4 + 1] = p[i].normal.y;
                key.planes[i * 4 + 2] = p[i].normal.z;
                key.planes[i * 4 + 3] = p[i].distance;
            }
        }
        key.flags = (in.camera ? 1 : 0) | (in.skyboxEnabledAndValid ? 2 : 0) | (in.pointerListening ? 4 : 0) |
                    (in.stereo ? 8 : 0) | (enableParticles ? 16 : 0);
        key.maxQuadCount = maxQuadCount;
        key.limitCount = limitCount;
        key.starCount = data.starCount();
        // An exact byte comparison: any changed bit means a new walk. On a match the draw list and
        // all other results of the last walk stay valid. Star data altered in place with the same
        // count does not show in the key.
        if (cullKeyValid_ && std::memcmp(&key, &cullKey_, sizeof key) == 0) return;
        cullKey_ = key;
        cullKeyValid_ = true;
        // Tells FinalizeView that the draw list is new, even if it happens to hold as many stars
        // as before.
        ++cullGeneration_;
    }
    starIDsClippedNear.clear();
    nearestVisibleStarDistanceZSpace16 = furthestVisibleStarDistanceZSpace16 = std::numeric_limits<float>::quiet_NaN();
    nearestVisibleStarDistanceZID = furthestVisibleStarDistanceZID = -1;
    drawnCount_ = 0;
    std::fill(sectorFirstDrawn_.begin(), sectorFirstDrawn_.end(), 0);
    // A skybox stands in for the stars unless the pointer has to find one. The run starts were
    // zeroed above, so every sector has an empty run and FinalizeView draws nothing.
    if (in.skyboxEnabledAndValid && !in.pointerListening && enableParticles) {
        for (Sector& s : sectors) s.visible = false;
        return;
    }
    const View::Camera* cam = in.camera;
    float nearest = std::numeric_limits<float>::max();
    float furthest = 0.0f;
    int drawn = 0;
    // A copy, so that the stores of the walk cannot alias the matrix.
    const Plat::Matrix4x4 m = in.viewSpace16;
    const int total = data.starCount();
    // The camera's side planes, copied so that the stores of the walk cannot
    // alias them; without a camera, planes every point passes.
    std::array<Plat::Plane, 4> planes{};
    if (cam) {
        planes = in.stereo ? cam->frustumPlanesFOV60 : cam->frustumPlanes;
    } else {
        // The normals stay zero, so the plane equation gives 1 for any point, which passes.
        for (Plat::Plane& p : planes) p.distance = 1.0f;
    }
    DrawnStar* list = drawList_.data();
    std::size_t si = 0;
    for (; si < sectors.size(); ++si) {
        Sector& s = sectors[si];
        // Set before the sector can be skipped, so that a skipped sector has an empty run.
        sectorFirstDrawn_[si] = drawn;
        // A sector is skipped only when none of its stars could pass.
        s.visible = BoxMayHoldVisibleStars(m, s.bounds, s.maxDistanceSqr, planes);
        s.lastVisibleKey = 0;
        if (!s.visible) continue;
        const int remaining = maxQuadCount - drawn;
        // The budget is used up. The break leaves si at this sector, and the fill after the loop
        // closes the runs from there on.
        if (remaining <= 0) {
            for (std::size_t r = si; r < sectors.size(); ++r) sectors[r].visible = false;
            break;
        }
        int end = std::min(remaining, s.starsCount);
        // The settings' share: the walk stops at the first index at or past
        // the share that is also past the figure stars.
        if (limitCount != -1 && total > 0) {
            // A sector with 500 of 1000 stars under a limit of 300 may walk 150; with 200 figure
            // stars in it, 201. A sector whose minStars is 0 still offers one star when its share
            // rounds down to 0.
            const int share = static_cast<int>(static_cast<float>(s.starsCount) / static_cast<float>(total) *
                                               static_cast<float>(limitCount));
            end = std::min(end, std::max(share, s.minStars + 1));
        }
        const int first = sectorFirstStar_[si];
        const StarReach* stars = starReaches_.data() + first;
        const int drawnBefore = drawn;
        // Four stars at a time (the sector's run is padded to a multiple of
        // 4), the test worked out in lanes. Each lane is written to the next
        // free slot of the draw list, which only a drawn star takes, so the
        // walk has no branch on the stars' tests; lanes past the end are
        // masked off.
        for (int i = 0; i < end; i += 4) {
            Lanes x, y, z, reachSqr;
            LoadFour(stars + i, x, y, z, reachSqr);
            const Lanes px = m.m00 * x + m.m01 * y + m.m02 * z + m.m03;
            const Lanes py = m.m10 * x + m.m11 * y + m.m12 * z + m.m13;
            const Lanes pz = m.m20 * x + m.m21 * y + m.m22 * z + m.m23;
            const Lanes d2 = px * px + py * py + pz * pz;
            const auto inside = [&](const Plat::Plane& p) -> LaneMask {
                return (p.normal.x * px + p.normal.y * py + p.normal.z * pz + p.distance) > 0.0f;
            };
            // The first term masks the lanes past the end: with end 6 and i 4 only lanes 0 and 1
            // count.
            const LaneMask on = (LaneMask{0, 1, 2, 3} < end - i) & (pz >= 0.0f) & (d2 <= reachSqr) & inside(planes[0]) &
                                inside(planes[1]) & inside(planes[2]) & inside(planes[3]);
            const LaneMask beyondClip = pz > ClipDistanceSpace16Z;
            const LaneMask draw = on & beyondClip;
            const int drawBits = Bits(draw);
            // If only lanes 1 and 3 are drawn, lane 0 writes slot n and lane 1 overwrites it and
            // keeps it; lane 2 writes n + 1, and lane 3 overwrites and keeps that. No more than
            // `remaining` stars are walked, so drawn cannot pass maxQuadCount; a rejected lane may
            // still write at that index, which is the spare slot of the list.
            list[drawn] = DrawnStar{first + i, d2[0]};
            drawn += drawBits & 1;
            list[drawn] = DrawnStar{first + i + 1, d2[1]};
            drawn += (drawBits >> 1) & 1;
            list[drawn] = DrawnStar{first + i + 2, d2[2]};
            drawn += (drawBits >> 2) & 1;
            list[drawn] = DrawnStar{first + i + 3, d2[3]};
            drawn += (drawBits >> 3) & 1;
            // Stars nearer than the clip distance, and new nearest or
            // furthest stars, are rare: taken lane by lane in walk order.
            const int nearBits = Bits(on & ~beyondClip);
            // Compares with the extremes as they stood before this group, so several lanes may
            // qualify; the loop below compares each again with the updated values.
            const int depthBits = Bits(draw & ((pz < nearest) | (pz > furthest)));
            if ((nearBits | depthBits) != 0) {
                for (int l = 0; l < 4; ++l) {
                    const int key = starLooks_[static_cast<std::size_t>(first + i + l)].key;
                    if ((nearBits >> l) & 1) starIDsClippedNear.push_back(key);
                    if (!((drawBits >> l) & 1)) continue;
                    if (pz[l] < nearest) {
                        nearest = pz[l];
                        nearestVisibleStarDistanceZID = key;
                    }
                    if (pz[l] > furthest) {
                        furthest = pz[l];
                        furthestVisibleStarDistanceZID = key;
                    }
                }
            }
        }
        // The sector's per-star results: cleared for every star walked, set
        // for the drawn ones.
        std::fill(s.visibles.begin(), s.visibles.begin() + end, std::uint8_t{0});
        // Only drawn stars get a fresh view-space position. The others keep an old one, so
        // visibles must be checked before it is used. lastVisibleKey ends as the index of the last
        // drawn star within the sector, not as its id.
        for (int n = drawnBefore; n < drawn; ++n) {
            const int k = list[n].star - first;
            const StarReach& r = stars[k];
            s.positionsWorldSpace16[static_cast<std::size_t>(k)] = m.MultiplyPoint3x4(Plat::Vector3{r.x, r.y, r.z});
            s.visibles[static_cast<std::size_t>(k)] = 1;
            s.lastVisibleKey = k;
        }
    }
    std::fill(sectorFirstDrawn_.begin() + static_cast<std::ptrdiff_t>(si), sectorFirstDrawn_.end(), drawn);
    // With no star drawn the distances stay NaN and the ids -1.
    if (nearestVisibleStarDistanceZID != -1) nearestVisibleStarDistanceZSpace16 = nearest;
    if (furthestVisibleStarDistanceZID != -1) furthestVisibleStarDistanceZSpace16 = furthest;
    drawnCount_ = drawn;
}

bool StarsControl::ProjectToScreen(const View::Camera& camera, const Plat::Vector3& p, Plat::Vector2& pixel)
{
    // Written as a negation so that a NaN depth is refused along with points behind the camera.
    if (!(p.z > 0.0f)) return false;
    // x and y run from -1 to 1 across the screen: a point straight ahead lands at its centre, and
    // p.x equal to p.z * camera.tanh at the right edge.
    const float x = p.x / (p.z * camera.tanh);
    const float y = p.y / (p.z * camera.tan);
    pixel = Plat::Vector2{(x + 1.0f) * 0.5f * camera.screenWidth, (y + 1.0f) * 0.5f * camera.screenHeight};
    return true;
}

void StarsControl::TestPointer(const FillInput& in, const Plat::Vector3& p, int starID, float& best)
{
    Plat::Vector2 px;
    if (!ProjectToScreen(*in.camera, p, px)) return;
    const float dx = px.x - in.pointerPosition.x;
    const float dy = px.y - in.pointerPosition.y;
    const float d2 = dx * dx + dy * dy;
    // `best` is the smallest squared pixel distance so far and is carried from call to call. On a
    // tie the star tested first stays.
    if (d2 < best) {
        best = d2;
        pointerStarID = starID;
    }
}

int StarsControl::FinalizeView(float b, const FillInput& in)
{
    Init();
    pointerStarID = -1;
    pointerStarHitPercent = 0.0f;
    const bool particles = enableParticles && b > 0.0f;
    const bool pointer = in.pointerListening && in.camera;
    float best = std::numeric_limits<float>::max();
    // The mesh stays when neither the cull nor what the fill reads changed.
    FillKey key{};
    // The cull's generation stands for matrix, planes and list contents; the other values are the
    // settings the fill uses. The pointer is not part of the key, as it does not affect the mesh.
    key.cullGeneration = cullGeneration_;
    key.values[0] = b;
    key.values[1] = in.fieldOfView;
    key.values[2] = in.particleDPIScale;
    key.values[3] = brightnessScale;
    key.values[4] = particleScale;
    key.values[5] = quadSizeDef;
    key.values[6] = static_cast<float>(drawnCount_);
    key.flags = particles ? 1 : 0;
    meshChanged_ = !(fillKeyValid_ && std::memcmp(&key, &fillKey_, sizeof key) == 0);
    fillKey_ = key;
    fillKeyValid_ = true;
    if (meshChanged_) quadCount_ = 0;
    // The drawn stars are written in place (the mesh arrays hold the whole
    // budget).
    const auto uq = static_cast<std::size_t>(particles ? drawnCount_ : 0);
    // On an unchanged key the arrays and quadCount_ keep what the last fill left, and that count
    // is returned again.
    if (meshChanged_) {
        mesh_.vertices.resize(uq);
        mesh_.uv.resize(uq);
        mesh_.colors.resize(uq);
    }
    if ((meshChanged_ && particles) || pointer) {
        // t is 0 at a field of view of 60 degrees and wider, 1 at 10 and narrower, 0.5 at 35.
        const float t = Clamp01((in.fieldOfView - 10.0f) / -50.0f + 1.0f);
        // 1.3862944 is ln 4, so the factor is 4 to the power t: zooming in from 60 to 35 degrees
        // doubles the brightness, to 10 degrees quadruples it.
        const float u = std::exp(1.3862944f * t) * b * brightnessScale;
        const float sizeFactor = 2.0f * quadSizeDef * in.particleDPIScale * View::Camera::tan60;
        // The drawn stars in the order of the cull's walk.
        const int q = drawnCount_;
        Plat::Vector3* vertices = mesh_.vertices.data();
        Plat::Vector2* uvs = mesh_.uv.data();
        Plat::Color* colors = mesh_.colors.data();
        // The apparent magnitude from the squared distance with one log:
        // 5 log10(d / pc) - 5 = 2.5 log10(2) log2(d^2) - (5 log10(pc) + 5).
        constexpr float log2Scale = 0.75257498916f;  // 2.5 log10(2)
        const float magnitudeOffset = 5.0f * std::log10(StarsData::ParsecSpace16) + 5.0f;
        const float sizeScale = particleScale * sizeFactor;
        for (std::size_t si = 0; si < sectors.size(); ++si) {
            sectors[si].starsVisible = sectorFirstDrawn_[si + 1] - sectorFirstDrawn_[si];
        }
        // Four stars at a time; lanes past the end repeat the last star and
        // are not written.
        for (int n = 0; meshChanged_ && particles && n < q; n += 4) {
            // With 6 drawn stars the second group loads 4, 5, 5, 5 and writes only the first two.
            // The repeats keep the index inside the filled part of the draw list.
            const auto at = [&](int l) -> const DrawnStar& {
                return drawList_[static_cast<std::size_t>(std::min(n + l, q - 1))];
            };
            const DrawnStar* drawnStar[4] = {&at(0), &at(1), &at(2), &at(3)};
            const auto reach = [&](int l) -> const StarReach& {
                return starReaches_[static_cast<std::size_t>(drawnStar[l]->star)];
            };
            const auto look = [&](int l) -> const StarLook& {
                return starLooks_[static_cast<std::size_t>(drawnStar[l]->star)];
            };
            const Lanes dSqr{drawnStar[0]->distanceSqr, drawnStar[1]->distanceSqr, drawnStar[2]->distanceSqr,
                             drawnStar[3]->distanceSqr};
            const Lanes reachSqr{reach(0).maxDistanceSqr, reach(1).maxDistanceSqr, reach(2).maxDistanceSqr,
                                 reach(3).maxDistanceSqr};
            const Lanes absMag{look(0).absMag, look(1).absMag, look(2).absMag, look(3).absMag};
            // The magnitude term is 0 from apparent magnitude 7 on, that is
            // beyond a tenth of the star's drawing distance (the 1% margin
            // keeps the ones near magnitude 7 on the computed term).
            const LaneMask fainterThan7 = dSqr > reachSqr * 0.0101f;
            const Lanes k = Keep(~fainterThan7, MagnitudeTerm(log2Scale * Log2(dSqr) + absMag - magnitudeOffset));
            // Size grows with distance, which cancels the shrinking by perspective, so only
            // brightness sets the size on screen. For k = 1 the factor is 1 at 60 degrees, 0.65 at
            // 35 and 0.3 at 10, where bright and faint stars are equally large.
            const Lanes h = ((1.0f - t) * k * 0.7f + 0.3f) * Sqrt(dSqr) * sizeScale;
            const Lanes cell = ToLanes(AtlasCells(u, k));
            const auto write = [&](int l) {
                const auto un = static_cast<std::size_t>(n + l);
                const StarReach& r = reach(l);
                // One vertex per star, at its catalogue position rather than its view position.
                // The uv holds no texture coordinates: x is the atlas cell, y the size.
                vertices[un] = Plat::Vector3{r.x, r.y, r.z};
                uvs[un] = Plat::Vector2{cell[l], h[l]};
                colors[un] = look(l).color;
            };
            write(0);
            if (n + 1 < q) write(1);
            if (n + 2 < q) write(2);
            if (n + 3 < q) write(3);
        }
        // The pointer star among the drawn ones, in walk order.
        for (std::size_t si = 0; pointer && si < sectors.size(); ++si) {
            const Sector& s = sectors[si];
            for (int n = sectorFirstDrawn_[si]; n < sectorFirstDrawn_[si + 1]; ++n) {
                const int star = drawList_[static_cast<std::size_t>(n)].star;
                // The draw list holds indices into the flat arrays; less the sector's first star
                // they index the sector's own arrays. The view position read there was stored by
                // the cull for exactly these stars.
                const auto k = static_cast<std::size_t>(star - sectorFirstStar_[si]);
                TestPointer(in, s.positionsWorldSpace16[k], starLooks_[static_cast<std::size_t>(star)].key, best);
            }
        }
        if (meshChanged_ && particles) quadCount_ = q;
    }
    if (in.camera) {
        // Tested even when culled or when the pointer is not listening. The cull stores positions
        // for drawn stars only, so theirs are worked out here. They share `best` with the loop
        // above, so the nearest of both groups wins.
        for (int id : manuallyEnableFindingOfStarIDs) {
            if (!data.IsValidStarID(id)) continue;
            TestPointer(in, in.viewSpace16.MultiplyPoint3x4(data.starPositions[static_cast<std::size_t>(id)]), id,
                        best);
        }
    }
    if (pointerStarID != -1) {
        // The camera is not null here, since an id is set only by TestPointer. On a screen 1000
        // pixels high with hitScreenPercent 0.05, a star 20 pixels away gives 0.02 and a hit of
        // 0.6; one 60 pixels away gives 0.06 and is dropped.
        const float ratio = std::sqrt(best) / in.camera->screenHeight;
        if (ratio > in.hitScreenPercent) {
            pointerStarID = -1;
        } else {
            pointerStarHitPercent = 1.0f - ratio / in.hitScreenPercent;
        }
    }
    return quadCount_;
}

float StarsControl::CalculateStarScreenLocalScale(int starID) const
{
    if (!starsGroup || !data.IsValidStarID(starID)) return 0.0f;
    const std::size_t i = static_cast<std::size_t>(starID);
    const float p = starsGroup->transformMatrix.MultiplyPoint3x4(data.starPositions[i]).magnitude();
    // Only x is read, so the scale is taken to be uniform. Zero, negative or NaN gives 0 rather
    // than a division by it.
    const float s = starsGroup->viewTransform().localScale().x;
    if (!(s > 0.0f)) return 0.0f;
    const View* view = starsGroup->view.get();
    const float dpi = view ? view->particleDPIScale : 1.0f;
    // p includes the group's scale, and p / s takes it out again for the magnitude. Without a view
    // the DPI factor is 1. The field of view, which shrinks bright stars in the mesh fill, plays
    // no part here.
    return p * quadSizeDef * dpi * 2.0f * View::Camera::tan60 / s *
           CalculateStarDistanceScale(data.starAbsMags[i], p / s);
}

}  // namespace Caelix::Stars
