#include "sky/StarsControl.h"

#include "engine/ViewCamera.h"
#include "platform/math/Plane.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_set>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace Caelix::Stars {

const MDist StarsControl::ClipDistanceSpaceZ{1.0f, 16};

namespace {

// Four floats, and the masks their comparisons give.
using Lanes = float __attribute__((vector_size(16)));
using LaneMask = int __attribute__((vector_size(16)));

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// The magnitude term: 0 for stars of apparent magnitude 7 and fainter, 1 at -1.
float MagnitudeTerm(float appMag)
{
    return std::max(0.0f, (-appMag - StarsControl::AppMagInvMin) / StarsControl::AppMagInvDel);
}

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
    const float reach = ax.magnitude() + ay.magnitude() + az.magnitude();
    const float centreDistance = c.magnitude();
    const float margin = 1e-5f * (centreDistance + reach);
    const auto extent = [&](const Plat::Vector3& n) {
        return std::fabs(Plat::Vector3::Dot(n, ax)) + std::fabs(Plat::Vector3::Dot(n, ay)) +
               std::fabs(Plat::Vector3::Dot(n, az));
    };
    if (c.z + extent(Plat::Vector3{0.0f, 0.0f, 1.0f}) < -margin) return false;
    const float nearest = centreDistance - reach - margin;
    if (nearest > 0.0f && nearest * nearest > maxDistanceSqr) return false;
    for (const Plat::Plane& p : planes) {
        if (p.GetDistanceToPoint(c) + extent(p.normal) < -margin * (1.0f + std::fabs(p.distance))) return false;
    }
    return true;
}

}  // namespace

int StarsControl::AtlasCell(float u, float k) { return static_cast<int>(15.0f * Clamp01(1.0f - Clamp01(u * k))); }

float StarsControl::CalculateStarDistanceScale(float absMag, float distanceSpace16)
{
    const float m = StarsData::ComputeApparentMagnitudeFromDistanceSpace16(absMag, distanceSpace16);
    return AppMagMinScale + AppMagDelScale * MagnitudeTerm(m);
}

void StarsControl::CalculateViewDistanceMax(float absMag, MDist& maxDistance)
{
    maxDistance = MDist{10.0f * StarsData::ComputeDistanceSpace16FromApparentMagnitude(absMag, 7.0f), 16};
}

void StarsControl::CalculateViewDistanceMax(int key, float& size, int& space)
{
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
    const int cell = size / 4;
    for (int k = 0; k < 16; ++k) {
        const int col = k % 4;
        const int row = k / 4;
        // Brighter cells: a wider core, a stronger glow.
        const float b = 1.0f - static_cast<float>(k) / 16.0f;
        const float core = 0.06f + 0.16f * b;
        const float glow = 0.35f * b * b;
        for (int y = 0; y < cell; ++y) {
            for (int x = 0; x < cell; ++x) {
                const float fx = (static_cast<float>(x) + 0.5f) / static_cast<float>(cell) - 0.5f;
                const float fy = (static_cast<float>(y) + 0.5f) / static_cast<float>(cell) - 0.5f;
                const float r = std::sqrt(fx * fx + fy * fy) * 2.0f;  // 0 centre, 1 cell edge
                float v = std::exp(-(r * r) / (2.0f * core * core)) * (0.35f + 0.65f * b);
                v += glow * std::exp(-r * 5.0f);
                v *= Clamp01((1.0f - r) * 4.0f);
                const auto a = static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
                const std::size_t i = (static_cast<std::size_t>(row * cell + y) * static_cast<std::size_t>(size) +
                                       static_cast<std::size_t>(col * cell + x)) *
                                      4;
                px[i] = px[i + 1] = px[i + 2] = 255;
                px[i + 3] = a;
            }
        }
    }
    return px;
}

void StarsControl::Init()
{
    if (initDone) return;
    initDone = true;
    data.Init();
    for (int k = 0; k < 16; ++k) {
        const float col = static_cast<float>(k % 4);
        const float row = static_cast<float>(k / 4);
        uvsTexture[static_cast<std::size_t>(k * 4 + 0)] = Plat::Vector2{col / 4.0f, (row + 1.0f) / 4.0f};
        uvsTexture[static_cast<std::size_t>(k * 4 + 1)] = Plat::Vector2{col / 4.0f, row / 4.0f};
        uvsTexture[static_cast<std::size_t>(k * 4 + 2)] = Plat::Vector2{(col + 1.0f) / 4.0f, (row + 1.0f) / 4.0f};
        uvsTexture[static_cast<std::size_t>(k * 4 + 3)] = Plat::Vector2{(col + 1.0f) / 4.0f, row / 4.0f};
    }
    const int n = data.starCount();
    maxDistancesSqr.resize(static_cast<std::size_t>(n));
    starColors_.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float absMag = data.starAbsMags[static_cast<std::size_t>(i)];
        const float d = 10.0f * StarsData::ComputeDistanceSpace16FromApparentMagnitude(absMag, 7.0f);
        maxDistancesSqr[static_cast<std::size_t>(i)] = d * d;
        const float bv = static_cast<std::size_t>(i) < data.starColorIndices.size()
                             ? data.starColorIndices[static_cast<std::size_t>(i)]
                             : std::numeric_limits<float>::quiet_NaN();
        starColors_[static_cast<std::size_t>(i)] = ColorFromColorIndex(bv);
    }
    CreateSectors();
    maxQuadCount = std::min(maxQuadCount == -1 ? n : maxQuadCount, MaxQuadCount);
    if (maxQuadCount < 0) maxQuadCount = 0;
    const auto cap = static_cast<std::size_t>(maxQuadCount);
    mesh_.topology = Plat::MeshTopology::Points;
    mesh_.vertices.reserve(cap);
    mesh_.uv.reserve(cap);
    mesh_.colors.reserve(cap);
    drawList_.resize(cap);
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
        std::stable_partition(keys.begin(), keys.end(), [&](int k) { return figure.count(k) != 0; });
    }
    sectors.clear();
    const Plat::Bounds root{(lo + hi) * 0.5f, hi - lo};
    CreateSectors(keys, root, 0, "", data.starPositions);
    if (!sectors.empty()) {
        bounds = sectors[0].bounds;
        for (const Sector& s : sectors) bounds.Encapsulate(s.bounds);
    }
    if (prioritizeConstellationAbbrStars) {
        for (Sector& s : sectors) {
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
    for (std::size_t i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(keys[i]);
        s.positions[i] = data.starPositions[k];
        s.absMags[i] = data.starAbsMags[k];
        s.maxDistancesSqr[i] = maxDistancesSqr[k];
        s.maxDistanceSqr = std::max(s.maxDistanceSqr, s.maxDistancesSqr[i]);
    }
    s.bounds = box;
    s.position.space(16);
    s.position.vector(box.center);
    s.radius = MDist{(box.center - box.min()).magnitude(), 16};
    s.starsCount = static_cast<int>(n);
}

void StarsControl::CreateSectors(std::vector<int>& keys, const Plat::Bounds& box, int level, const std::string& name,
                                 const std::vector<Plat::Vector3>& positions)
{
    if (keys.empty()) return;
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
        parts[static_cast<std::size_t>(ix * 4 + iy * 2 + iz)].push_back(k);
    }
    keys.clear();
    keys.shrink_to_fit();
    for (int o = 0; o < 8; ++o) {
        const int x = (o >> 2) & 1;
        const int y = (o >> 1) & 1;
        const int z = o & 1;
        const Plat::Vector3 c =
            lo + half * 0.5f + Plat::Vector3{x ? half.x : 0.0f, y ? half.y : 0.0f, z ? half.z : 0.0f};
        std::string childName = name;
        if (!childName.empty()) childName += "-";
        childName += static_cast<char>('0' + x);
        childName += static_cast<char>('0' + y);
        childName += static_cast<char>('0' + z);
        CreateSectors(parts[static_cast<std::size_t>(o)], Plat::Bounds{c, half}, level + 1, childName, positions);
    }
}

void StarsControl::AttachToView(const CullInput& in)
{
    Init();
    starIDsClippedNear.clear();
    nearestVisibleStarDistanceZSpace16 = furthestVisibleStarDistanceZSpace16 = std::numeric_limits<float>::quiet_NaN();
    nearestVisibleStarDistanceZID = furthestVisibleStarDistanceZID = -1;
    drawnCount_ = 0;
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
        for (Plat::Plane& p : planes) p.distance = 1.0f;
    }
    for (std::size_t si = 0; si < sectors.size(); ++si) {
        Sector& s = sectors[si];
        // A sector is skipped only when none of its stars could pass.
        s.visible = BoxMayHoldVisibleStars(m, s.bounds, s.maxDistanceSqr, planes);
        s.lastVisibleKey = 0;
        if (!s.visible) continue;
        const int remaining = maxQuadCount - drawn;
        if (remaining <= 0) {
            for (std::size_t r = si; r < sectors.size(); ++r) sectors[r].visible = false;
            break;
        }
        int end = std::min(remaining, s.starsCount);
        // The settings' share: the walk stops at the first index at or past
        // the share that is also past the figure stars.
        if (limitCount != -1 && total > 0) {
            const int share = static_cast<int>(static_cast<float>(s.starsCount) / static_cast<float>(total) *
                                               static_cast<float>(limitCount));
            end = std::min(end, std::max(share, s.minStars + 1));
        }
        const Plat::Vector3* positions = s.positions.data();
        const float* maxSqr = s.maxDistancesSqr.data();
        Plat::Vector3* world = s.positionsWorldSpace16.data();
        std::uint8_t* visibles = s.visibles.data();
        DrawnStar* list = drawList_.data();
        int last = 0;
        // Four stars at a time: the test is worked out in lanes, without
        // branches; only the stars that pass (a few of those walked) are then
        // listed one by one, in walk order. Lanes past the end repeat the
        // sector's last star and are masked off.
        for (int i = 0; i < end; i += 4) {
            const bool whole = i + 4 <= end;
            const auto index = [i, end](int l) { return static_cast<std::size_t>(std::min(i + l, end - 1)); };
            // Lanes filled in registers, star by star.
            const std::array<std::size_t, 4> at{index(0), index(1), index(2), index(3)};
            const Plat::Vector3& p0 = positions[at[0]];
            const Plat::Vector3& p1 = positions[at[1]];
            const Plat::Vector3& p2 = positions[at[2]];
            const Plat::Vector3& p3 = positions[at[3]];
            const Lanes x{p0.x, p1.x, p2.x, p3.x};
            const Lanes y{p0.y, p1.y, p2.y, p3.y};
            const Lanes z{p0.z, p1.z, p2.z, p3.z};
            const Lanes reachSqr{maxSqr[at[0]], maxSqr[at[1]], maxSqr[at[2]], maxSqr[at[3]]};
            const Lanes px = m.m00 * x + m.m01 * y + m.m02 * z + m.m03;
            const Lanes py = m.m10 * x + m.m11 * y + m.m12 * z + m.m13;
            const Lanes pz = m.m20 * x + m.m21 * y + m.m22 * z + m.m23;
            const Lanes d2 = px * px + py * py + pz * pz;
            const auto inside = [&](const Plat::Plane& p) -> LaneMask {
                return (p.normal.x * px + p.normal.y * py + p.normal.z * pz + p.distance) > 0.0f;
            };
            const LaneMask on = (pz >= 0.0f) & (d2 <= reachSqr) & inside(planes[0]) & inside(planes[1]) &
                                inside(planes[2]) & inside(planes[3]);
            const LaneMask draw = on & (pz > ClipDistanceSpace16Z);
            world[at[0]] = Plat::Vector3{px[0], py[0], pz[0]};
            world[at[1]] = Plat::Vector3{px[1], py[1], pz[1]};
            world[at[2]] = Plat::Vector3{px[2], py[2], pz[2]};
            world[at[3]] = Plat::Vector3{px[3], py[3], pz[3]};
            const LaneMask one = draw & 1;
            visibles[at[0]] = static_cast<std::uint8_t>(one[0]);
            visibles[at[1]] = static_cast<std::uint8_t>(one[1]);
            visibles[at[2]] = static_cast<std::uint8_t>(one[2]);
            visibles[at[3]] = static_cast<std::uint8_t>(one[3]);
            int passed = whole ? 0xF : (1 << (end - i)) - 1;
#if defined(__SSE__)
            passed &= _mm_movemask_ps(reinterpret_cast<__m128>(on));
#else
            passed &= (on[0] ? 1 : 0) | (on[1] ? 2 : 0) | (on[2] ? 4 : 0) | (on[3] ? 8 : 0);
#endif
            while (passed != 0) {
                const int l = __builtin_ctz(static_cast<unsigned>(passed));
                passed &= passed - 1;
                const std::size_t k = at[l];
                if (!draw[l]) {
                    starIDsClippedNear.push_back(s.keys[k]);
                    continue;
                }
                list[drawn++] = DrawnStar{static_cast<int>(si), static_cast<int>(k), d2[l]};
                last = static_cast<int>(k);
                if (pz[l] < nearest) {
                    nearest = pz[l];
                    nearestVisibleStarDistanceZID = s.keys[k];
                }
                if (pz[l] > furthest) {
                    furthest = pz[l];
                    furthestVisibleStarDistanceZID = s.keys[k];
                }
            }
        }
        s.lastVisibleKey = last;
    }
    if (nearestVisibleStarDistanceZID != -1) nearestVisibleStarDistanceZSpace16 = nearest;
    if (furthestVisibleStarDistanceZID != -1) furthestVisibleStarDistanceZSpace16 = furthest;
    drawnCount_ = drawn;
}

bool StarsControl::ProjectToScreen(const View::Camera& camera, const Plat::Vector3& p, Plat::Vector2& pixel)
{
    if (!(p.z > 0.0f)) return false;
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
    quadCount_ = 0;
    const bool particles = enableParticles && b > 0.0f;
    const bool pointer = in.pointerListening && in.camera;
    float best = std::numeric_limits<float>::max();
    // The drawn stars are written in place (the mesh arrays hold the whole
    // budget).
    const auto uq = static_cast<std::size_t>(particles ? drawnCount_ : 0);
    mesh_.vertices.resize(uq);
    mesh_.uv.resize(uq);
    mesh_.colors.resize(uq);
    if (particles || pointer) {
        const float t = Clamp01((in.fieldOfView - 10.0f) / -50.0f + 1.0f);
        const float u = std::exp(1.3862944f * t) * b * brightnessScale;
        const float sizeFactor = 2.0f * quadSizeDef * in.particleDPIScale * View::Camera::tan60;
        for (Sector& s : sectors) s.starsVisible = 0;
        // The drawn stars in the order of the cull's walk.
        const int q = drawnCount_;
        Plat::Vector3* vertices = mesh_.vertices.data();
        Plat::Vector2* uvs = mesh_.uv.data();
        Plat::Color* colors = mesh_.colors.data();
        // The apparent magnitude from the squared distance with one log:
        // 5 log10(d / pc) - 5 = 2.5 log10(2) log2(d^2) - (5 log10(pc) + 5)
        // (log2 is the quicker of the two in the C library).
        constexpr float log2Scale = 0.75257498916f;  // 2.5 log10(2)
        const float magnitudeOffset = 5.0f * std::log10(StarsData::ParsecSpace16) + 5.0f;
        const float sizeScale = particleScale * sizeFactor;
        for (int n = 0; n < q; ++n) {
            const DrawnStar& ds = drawList_[static_cast<std::size_t>(n)];
            Sector& s = sectors[static_cast<std::size_t>(ds.sector)];
            const auto uj = static_cast<std::size_t>(ds.index);
            if (particles) {
                const auto un = static_cast<std::size_t>(n);
                // The magnitude term is 0 from apparent magnitude 7 on, that
                // is beyond a tenth of the star's drawing distance: most drawn
                // stars need no log (the 1% margin keeps the ones near
                // magnitude 7 on the exact path).
                const bool fainterThan7 = ds.distanceSqr > s.maxDistancesSqr[uj] * 0.0101f;
                const float k =
                    fainterThan7
                        ? 0.0f
                        : MagnitudeTerm(log2Scale * std::log2(ds.distanceSqr) + s.absMags[uj] - magnitudeOffset);
                const float h = ((1.0f - t) * k * 0.7f + 0.3f) * std::sqrt(ds.distanceSqr) * sizeScale;
                vertices[un] = s.positions[uj];
                uvs[un] = Plat::Vector2{static_cast<float>(AtlasCell(u, k)), h};
                colors[un] = starColors_[static_cast<std::size_t>(s.keys[uj])];
            }
            if (pointer) TestPointer(in, s.positionsWorldSpace16[uj], s.keys[uj], best);
            ++s.starsVisible;
        }
        if (particles) quadCount_ = q;
    }
    if (in.camera) {
        for (int id : manuallyEnableFindingOfStarIDs) {
            if (!data.IsValidStarID(id)) continue;
            TestPointer(in, in.viewSpace16.MultiplyPoint3x4(data.starPositions[static_cast<std::size_t>(id)]), id,
                        best);
        }
    }
    if (pointerStarID != -1) {
        const float ratio = std::sqrt(best) / in.camera->screenHeight;
        if (ratio > in.hitScreenPercent) {
            pointerStarID = -1;
        } else {
            pointerStarHitPercent = 1.0f - ratio / in.hitScreenPercent;
        }
    }
    return quadCount_;
}

}  // namespace Caelix::Stars
