/*
 * Holds a body's shape as a grid of radii over longitude and latitude, reads it between nodes,
 * stores it as bytes and builds it from a triangle mesh. Obj text goes through ParseObj to
 * positions and triangles; FromMesh casts a ray from the origin through each node and keeps the
 * hit distances. AlignLongestAxisToX may turn the positions, and has to do so before FromMesh, as
 * the radii don't follow a later turn. NodeDirection and RadiusAlong must agree on the grid: nodes
 * sit at cell centres, z is the polar axis and row 0 is the southernmost.
 */
#include "control/render/solar/shapes/BodyShape.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numbers>

namespace CaelixControl::Shapes {

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// Lowest byte first by shifting, so the stored bytes don't depend on the machine's byte order;
// GetU32 is the exact inverse.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xffu));
}

std::uint32_t GetU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

struct Vec {
    double x = 0.0, y = 0.0, z = 0.0;
};
Vec Sub(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec Cross(const Vec& a, const Vec& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length(const Vec& a) { return std::sqrt(Dot(a, a)); }
// A zero vector stays zero instead of dividing by zero; FromMesh tests for that result when a
// triangle's corner directions cancel out.
Vec Unit(const Vec& a)
{
    const double l = Length(a);
    return l > 0.0 ? Vec{a.x / l, a.y / l, a.z / l} : Vec{};
}

// The node's direction.
Vec NodeDirection(std::uint32_t i, std::uint32_t j, std::uint32_t lonCount, std::uint32_t latCount)
{
    // The half step puts nodes at cell centres: with 4 columns the longitudes are -135, -45, 45
    // and 135 degrees, and no node falls on a pole or on the 180 degree seam.
    const double lon = (-180.0 + 360.0 * (i + 0.5) / lonCount) * kDeg;
    const double lat = (-90.0 + 180.0 * (j + 0.5) / latCount) * kDeg;
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

// Distance along the unit direction d from the origin to the triangle, or -1.
double Crossing(const Vec& d, const Vec& a, const Vec& b, const Vec& c)
{
    const Vec e1 = Sub(b, a), e2 = Sub(c, a);
    const Vec p = Cross(d, e2);
    const double det = Dot(e1, p);
    // The ray runs along the triangle's plane, or the triangle has no area; dividing by det would
    // give a meaningless point.
    if (std::fabs(det) < 1e-14) return -1.0;
    const Vec s{-a.x, -a.y, -a.z};
    const double u = Dot(s, p) / det;
    // The small tolerance lets a ray through a shared edge count for both triangles, rather than
    // slip between them by rounding.
    if (u < -1e-9 || u > 1.0 + 1e-9) return -1.0;
    const Vec q = Cross(s, e1);
    const double v = Dot(d, q) / det;
    if (v < -1e-9 || u + v > 1.0 + 1e-9) return -1.0;
    const double t = Dot(e2, q) / det;
    return t > 0.0 ? t : -1.0;
}

// Moves s past the number on success, so calls can be chained along a line. from_chars skips no
// blanks itself, and it accepts "inf" and "nan", hence the finite test.
bool ReadFloat(std::string_view& s, float& out)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec != std::errc() || !std::isfinite(out)) return false;
    s.remove_prefix(static_cast<std::size_t>(end - s.data()));
    return true;
}

}  // namespace

// Columns wrap round the globe while rows stop at the first and last, so callers may ask for a
// neighbour one step outside the grid.
float BodyShape::Node(long i, long j) const
{
    if (radii.empty()) return 0.0f;
    const long n = static_cast<long>(lonCount);
    i %= n;
    // The remainder keeps the sign of i: with 4 columns, -1 % 4 is -1, which becomes column 3.
    if (i < 0) i += n;
    j = std::clamp(j, 0L, static_cast<long>(latCount) - 1);
    return radii[static_cast<std::size_t>(j) * lonCount + static_cast<std::size_t>(i)];
}

// Bilinear mix of the four nodes around the direction; the vector's length has no effect. Without
// radii, or for a zero vector, the result is 0.
float BodyShape::RadiusAlong(float x, float y, float z) const
{
    const double len = std::sqrt(double(x) * x + double(y) * y + double(z) * z);
    if (radii.empty() || !(len > 0.0)) return 0.0f;
    const double lon = std::atan2(double(y), double(x)) / kDeg;
    // Rounding can push z / len just past 1, where asin would give NaN.
    const double lat = std::asin(std::clamp(double(z) / len, -1.0, 1.0)) / kDeg;
    // Inverse of NodeDirection's half step. With 4 columns, longitude 0 gives 1.5: halfway between
    // column 1 at -45 and column 2 at 45 degrees. Near -180 it drops below 0, and Node wraps the
    // column.
    const double fi = (lon + 180.0) / 360.0 * lonCount - 0.5;
    const double fj = (lat + 90.0) / 180.0 * latCount - 0.5;
    const double i0 = std::floor(fi), j0 = std::floor(fj);
    const double tx = fi - i0, ty = fj - j0;
    const long i = static_cast<long>(i0), j = static_cast<long>(j0);
    const double bottom = Node(i, j) * (1.0 - tx) + Node(i + 1, j) * tx;
    const double top = Node(i, j + 1) * (1.0 - tx) + Node(i + 1, j + 1) * tx;
    return static_cast<float>(bottom * (1.0 - ty) + top * ty);
}

// Plain mean over the nodes, not weighted by area: a row near a pole counts as much as one at the
// equator.
float BodyShape::MeanRadius() const
{
    if (radii.empty()) return 0.0f;
    double sum = 0.0;
    for (const float r : radii) sum += r;
    return static_cast<float>(sum / static_cast<double>(radii.size()));
}

// Layout: 8 magic bytes, the two counts at offsets 8 and 12, then the radii from 16 on as raw
// float bits, row by row. Parse reads the same offsets, so change both together.
std::vector<std::uint8_t> BodyShape::Serialize() const
{
    std::vector<std::uint8_t> out(kMagic, kMagic + 8);
    PutU32(out, lonCount);
    PutU32(out, latCount);
    for (const float r : radii) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &r, sizeof bits);
        PutU32(out, bits);
    }
    return out;
}

bool BodyShape::Parse(std::span<const std::uint8_t> bytes, BodyShape& out, std::string& error)
{
    // Cleared first and filled after the last check, so a failed parse leaves an empty shape, not
    // half of one.
    out = BodyShape{};
    if (bytes.size() < 16 || std::memcmp(bytes.data(), kMagic, 8) != 0) {
        error = "not a shape file";
        return false;
    }
    const std::uint32_t lon = GetU32(bytes.data() + 8);
    const std::uint32_t lat = GetU32(bytes.data() + 12);
    if (lon < 4 || lat < 2 || lon > kMaxCount || lat > kMaxCount) {
        error = "grid of " + std::to_string(lon) + " x " + std::to_string(lat) + " nodes";
        return false;
    }
    const std::size_t count = static_cast<std::size_t>(lon) * lat;
    // The size must match exactly; a 4 x 2 grid takes 16 + 8 * 4 = 48 bytes. Checking before the
    // allocation also means a bad count can't reserve memory the data doesn't back.
    if (bytes.size() != 16 + count * 4) {
        error = std::to_string(bytes.size()) + " bytes for " + std::to_string(count) + " radii";
        return false;
    }
    std::vector<float> radii(count);
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint32_t bits = GetU32(bytes.data() + 16 + 4 * k);
        float r = 0.0f;
        std::memcpy(&r, &bits, sizeof r);
        if (!std::isfinite(r) || !(r > 0.0f)) {
            error = "radius " + std::to_string(k) + " is not a positive number";
            return false;
        }
        radii[k] = r;
    }
    out.lonCount = lon;
    out.latCount = lat;
    out.radii = std::move(radii);
    return true;
}

// Returns false with an empty shape for a grid out of limits, a triangle index out of range, or a
// mesh no ray meets. The origin should lie inside the mesh, since radii are measured from it.
bool BodyShape::FromMesh(std::span<const float> positions, std::span<const Triangle> triangles,
                         std::uint32_t lonCount, std::uint32_t latCount, BodyShape& out)
{
    out = BodyShape{};
    if (lonCount < 4 || latCount < 2 || lonCount > kMaxCount || latCount > kMaxCount) return false;
    const std::size_t vertexCount = positions.size() / 3;
    auto vertex = [&](int k) {
        const std::size_t o = static_cast<std::size_t>(k) * 3;
        return Vec{positions[o], positions[o + 1], positions[o + 2]};
    };
    // Each triangle's cone of directions seen from the origin: a ray outside
    // it cannot cross the triangle (saves nearly every crossing test).
    struct Cone {
        Vec axis;
        // A cosine of -1 rejects no ray, so a triangle whose cone is never set still gets the full
        // test.
        double cosine = -1.0;
    };
    std::vector<Cone> cones(triangles.size());
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        const Triangle& tri = triangles[t];
        // Negative indices are ruled out before the cast to unsigned; the vertex lambda does no
        // checking of its own and relies on this.
        if (tri.a < 0 || tri.b < 0 || tri.c < 0 || static_cast<std::size_t>(std::max({tri.a, tri.b, tri.c})) >= vertexCount)
            return false;
        const Vec ua = Unit(vertex(tri.a)), ub = Unit(vertex(tri.b)), uc = Unit(vertex(tri.c));
        const Vec axis = Unit(Vec{ua.x + ub.x + uc.x, ua.y + ub.y + uc.y, ua.z + ub.z + uc.z});
        if (Length(axis) == 0.0) continue;  // tested against every ray
        // Angle from the axis to the farthest corner, plus a thousandth of a radian so that
        // rounding can't cull a ray that grazes the edge.
        const double widest =
            std::acos(std::clamp(std::min({Dot(axis, ua), Dot(axis, ub), Dot(axis, uc)}), -1.0, 1.0)) + 1e-3;
        cones[t] = {axis, widest >= std::numbers::pi ? -1.0 : std::cos(widest)};
    }
    std::vector<float> radii(static_cast<std::size_t>(lonCount) * latCount, 0.0f);
    bool any = false;
    for (std::uint32_t j = 0; j < latCount; ++j)
        for (std::uint32_t i = 0; i < lonCount; ++i) {
            const Vec d = NodeDirection(i, j, lonCount, latCount);
            double best = -1.0;
            for (std::size_t t = 0; t < triangles.size(); ++t) {
                if (Dot(d, cones[t].axis) < cones[t].cosine) continue;
                const Triangle& tri = triangles[t];
                // The farthest crossing wins: where a ray passes several layers, the outermost
                // surface gives the radius. A miss is -1 and never replaces a hit.
                best = std::max(best, Crossing(d, vertex(tri.a), vertex(tri.b), vertex(tri.c)));
            }
            if (best > 0.0) {
                radii[static_cast<std::size_t>(j) * lonCount + i] = static_cast<float>(best);
                any = true;
            }
        }
    if (!any) return false;
    // Holes: the mean of the crossed nodes of the row, else of the whole.
    double all = 0.0;
    // Summed before any hole is filled, so filled values don't feed back into the mean.
    std::size_t allCount = 0;
    for (const float r : radii)
        if (r > 0.0f) all += r, ++allCount;
    for (std::uint32_t j = 0; j < latCount; ++j) {
        double sum = 0.0;
        std::size_t n = 0;
        float* row = &radii[static_cast<std::size_t>(j) * lonCount];
        for (std::uint32_t i = 0; i < lonCount; ++i)
            if (row[i] > 0.0f) sum += row[i], ++n;
        // A row of 2, 0, 4, 0 is filled with 3. A row without hits takes the overall mean, whose
        // count is above zero thanks to the early return.
        const float fill = static_cast<float>(n > 0 ? sum / static_cast<double>(n) : all / static_cast<double>(allCount));
        for (std::uint32_t i = 0; i < lonCount; ++i)
            if (!(row[i] > 0.0f)) row[i] = fill;
    }
    out.lonCount = lonCount;
    out.latCount = latCount;
    out.radii = std::move(radii);
    return true;
}

// Reorders the axes by the extent of the bounding box, longest to x and shortest to z, the polar
// axis of the grid. The origin stays where it is.
void AlignLongestAxisToX(std::span<float> positions)
{
    const std::size_t n = positions.size() / 3;
    if (n == 0) return;
    float lo[3], hi[3];
    for (int a = 0; a < 3; ++a) lo[a] = hi[a] = positions[static_cast<std::size_t>(a)];
    for (std::size_t k = 0; k < n; ++k)
        for (std::size_t a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], positions[3 * k + a]);
            hi[a] = std::max(hi[a], positions[3 * k + a]);
        }
    int order[3] = {0, 1, 2};
    // Stable, so axes of equal extent keep their order and an already sorted mesh is left
    // unchanged.
    std::stable_sort(order, order + 3, [&](int a, int b) { return hi[a] - lo[a] > hi[b] - lo[b]; });
    // An odd permutation mirrors the mesh; turning one axis round undoes it.
    const bool odd = (order[0] > order[1]) != ((order[1] > order[2]) != (order[0] > order[2]));
    // Extents 2, 5, 1 give the order y, x, z, a single swap and thus odd: (x, y, z) becomes (y,
    // -x, z). The copy in p is needed because the vertex is overwritten in place.
    for (std::size_t k = 0; k < n; ++k) {
        const float p[3] = {positions[3 * k], positions[3 * k + 1], positions[3 * k + 2]};
        positions[3 * k] = p[order[0]];
        positions[3 * k + 1] = odd ? -p[order[1]] : p[order[1]];
        positions[3 * k + 2] = p[order[2]];
    }
}

// Reads vertex positions and faces, and skips other lines. On failure the two vectors may hold
// what was read up to the bad line.
bool ParseObj(std::string_view text, std::vector<float>& positions, std::vector<Triangle>& triangles,
              std::string& error)
{
    positions.clear();
    triangles.clear();
    std::size_t lineNumber = 0;
    std::vector<int> polygon;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The blank required in second place is what keeps "vt" and "vn" lines from being read as
        // positions.
        if (line.size() < 2 || line[1] != ' ' || (line[0] != 'v' && line[0] != 'f')) continue;
        const char kind = line[0];
        line.remove_prefix(2);
        if (kind == 'v') {
            float p[3];
            for (float& c : p)
                if (!ReadFloat(line, c)) {
                    error = "line " + std::to_string(lineNumber) + ": bad vertex";
                    return false;
                }
            positions.insert(positions.end(), p, p + 3);
            continue;
        }
        polygon.clear();
        // Counted at each face, because negative indices are relative to the vertices read so far;
        // a face can't refer to a later vertex.
        const long vertexCount = static_cast<long>(positions.size() / 3);
        while (true) {
            while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
            if (line.empty()) break;
            long index = 0;
            const auto [next, ec] = std::from_chars(line.data(), line.data() + line.size(), index);
            if (ec != std::errc()) {
                error = "line " + std::to_string(lineNumber) + ": bad face";
                return false;
            }
            line.remove_prefix(static_cast<std::size_t>(next - line.data()));
            while (!line.empty() && line.front() != ' ' && line.front() != '\t') line.remove_prefix(1);  // "/vt/vn"
            // Positive indices start at 1 and negative ones count back from the newest: with 8
            // vertices, 1 resolves to 0 and -1 to 7.
            const long resolved = index < 0 ? vertexCount + index : index - 1;
            if (index == 0 || resolved < 0 || resolved >= vertexCount) {
                error = "line " + std::to_string(lineNumber) + ": vertex " + std::to_string(index) + " out of range";
                return false;
            }
            polygon.push_back(static_cast<int>(resolved));
        }
        if (polygon.size() < 3) {
            error = "line " + std::to_string(lineNumber) + ": face of fewer than 3 vertices";
            return false;
        }
        // Fan from the first corner: 0, 1, 2, 3 becomes (0, 1, 2) and (0, 2, 3), which keeps the
        // winding and suits convex faces.
        for (std::size_t k = 1; k + 1 < polygon.size(); ++k) triangles.push_back({polygon[0], polygon[k], polygon[k + 1]});
    }
    if (triangles.empty()) {
        error = "no faces";
        return false;
    }
    return true;
}

}  // namespace CaelixControl::Shapes
