/*
 * Turns six height textures and a set of template faces into new, displaced face meshes.
 * CreateLODs calls CreateMeshSides once per level; that samples the heights, has
 * CreateVertexMappings rebuild the position tables, and uses those tables twice, first to even out
 * heights and later normals. The tables are keyed by template positions but store side and vertex
 * index, which stay valid because the new meshes keep the template's vertex order. A refused level
 * leaves its cause in the refusal fields, which CreateLODs reads straight after to choose its log
 * line.
 */
#include "render/base/CubeSphereHeightBuilder.h"

#include "platform/core/Log.h"
#include "render/base/CubeSphereBuilders.h"
#include "render/base/CubeSphereSource.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

namespace {

// Zero and minus zero compare equal but differ in their bits, and an unordered map needs equal
// keys to hash alike, so both are hashed as plus zero.
std::size_t Bits(float f) { return std::bit_cast<std::uint32_t>(f == 0.0f ? 0.0f : f); }

int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

// The pixel index of a texture coordinate along a side of `size` pixels.
int PixelAt(float coordinate, int size)
{
    const float scaled = coordinate * static_cast<float>(size - 1);
    // NaN would pass through the clamp and has no defined conversion to int, so it reads pixel 0.
    if (!std::isfinite(scaled)) return 0;
    // Clamping before the conversion keeps huge coordinates within int range; finite coordinates
    // outside 0..1 read the border pixel. With size 4, a coordinate of 0.5 scales to 1.5 and gives
    // pixel 2.
    return std::clamp(RoundHalfEven(std::clamp(scaled, 0.0f, static_cast<float>(size - 1))), 0, size - 1);
}

}  // namespace

std::size_t CubeSphereHeightBuilder::PositionHash::operator()(const Plat::Vector3& p) const
{
    std::size_t h = Bits(p.x);
    h = h * 0x9E3779B1u ^ Bits(p.y);
    h = h * 0x9E3779B1u ^ Bits(p.z);
    return h;
}

std::vector<int> CubeSphereHeightBuilder::CreateCornerIndices(int gridSize)
{
    const int n = gridSize;
    return {0, n, n * (n + 1), n * (n + 2)};
}

std::vector<int> CubeSphereHeightBuilder::CreateEdgeIndices(int gridSize)
{
    const int n = gridSize;
    std::vector<int> out;
    // A single cell has corners only; for n = 0 the count below would be -4 and turn into a huge
    // size.
    if (n < 2) return out;
    out.reserve(static_cast<std::size_t>(4 * n - 4));
    for (int b = 1; b < n; ++b) out.push_back(b);
    for (int b = 1; b < n; ++b) out.push_back(n * (n + 1) + b);
    for (int a = 1; a < n; ++a) out.push_back(a * (n + 1));
    for (int a = 1; a < n; ++a) out.push_back(a * (n + 1) + n);
    return out;
}

void CubeSphereHeightBuilder::CreateVertexMappings(std::span<const Plat::MeshRef> sides)
{
    // The tables outlive a build, so old entries would mix indices of another level into this one.
    cornerDict.clear();
    edgeDict.clear();
    if (sides.size() < 6 || !sides[0]) return;
    // Face 0 sets the grid for all six: 25 vertices give d = 5 points and n = 4 cells per edge.
    const int d = RoundHalfEven(std::sqrt(static_cast<float>(sides[0]->vertexCount())));
    const int n = d - 1;
    const std::vector<int> corners = CreateCornerIndices(n);
    const std::vector<int> edges = CreateEdgeIndices(n);
    for (int f = 0; f < 6; ++f) {
        if (!sides[static_cast<std::size_t>(f)]) continue;
        const std::vector<Plat::Vector3>& v = sides[static_cast<std::size_t>(f)]->vertices();
        for (int i : corners)
            if (i >= 0 && static_cast<std::size_t>(i) < v.size())
                cornerDict[v[static_cast<std::size_t>(i)]].sideIndices.push_back({f, i});
        for (int i : edges)
            if (i >= 0 && static_cast<std::size_t>(i) < v.size())
                edgeDict[v[static_cast<std::size_t>(i)]].sideIndices.push_back({f, i});
    }
    if (cornerDict.size() != 8)
        Plat::Log::Error("Mapping corners FAILED (1) ...  cornerDict.Keys.Count:{}", cornerDict.size());
    // Each of the 12 edges has d - 2 points between its corners: d = 5 gives 36, and d = 2 gives
    // 0, so an empty table is right there.
    if (static_cast<long>(edgeDict.size()) != 12L * d - 24)
        Plat::Log::Error("Mapping edges FAILED (1) ...  edgeDict.Keys.Count:{}", edgeDict.size());
    for (const auto& [key, m] : cornerDict) {
        if (m.sideIndices.size() != 3) {
            Plat::Log::Error("Mapping corners FAILED (2) ...  m.sideIndices.Count:{}", m.sideIndices.size());
            break;
        }
    }
    for (const auto& [key, m] : edgeDict) {
        if (m.sideIndices.size() != 2) {
            Plat::Log::Error("Mapping edges FAILED (2) ...  m.sideIndices.Count:{}", m.sideIndices.size());
            break;
        }
    }
}

std::vector<Plat::MeshRef> CubeSphereHeightBuilder::CreateMeshSides(std::span<const Plat::Texture2DRef> heightTextures,
                                                                    float heightTexturesRatio,
                                                                    std::span<const Plat::MeshRef> SidesOrig)
{
    refusal_ = Refusal::None;
    // The loop stops at the first unusable face, and the null tests come before the calls they
    // guard. UV and vertex counts must agree because heights are sized by UV but indexed by vertex
    // below.
    bool usable = heightTextures.size() == 6 && SidesOrig.size() == 6;
    for (std::size_t i = 0; usable && i < 6; ++i) {
        usable = heightTextures[i] && heightTextures[i]->isReadable() && SidesOrig[i] &&
                 SidesOrig[i]->uv().size() == SidesOrig[i]->vertexCount();
    }
    if (!usable) {
        refusal_ = Refusal::Textures;
        return {};
    }

    // Raw heights: the grey value of the pixel under each vertex's UV.
    std::vector<std::vector<float>> h(6);
    for (std::size_t i = 0; i < 6; ++i) {
        const Plat::Texture2D& tex = *heightTextures[i];
        const std::vector<Plat::Vector2>& uv = SidesOrig[i]->uv();
        h[i].resize(uv.size());
        for (std::size_t j = 0; j < uv.size(); ++j) {
            const Plat::Color c = tex.GetPixel(PixelAt(uv[j].x, tex.width()), PixelAt(uv[j].y, tex.height()));
            h[i][j] = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        }
    }

    CreateVertexMappings(SidesOrig);
    // The sum is complete before the first write, and each copy gets the same float, so the faces
    // still meet exactly after displacement. Edge heights 0.2 and 0.6 both become 0.4.
    auto average = [&h](const Dict& dict, float factor) {
        for (const auto& [key, m] : dict) {
            float sum = 0.0f;
            for (const SideIndex& p : m.sideIndices)
                sum += h[static_cast<std::size_t>(p.side)][static_cast<std::size_t>(p.index)];
            for (const SideIndex& p : m.sideIndices)
                h[static_cast<std::size_t>(p.side)][static_cast<std::size_t>(p.index)] = sum * factor;
        }
    };
    average(cornerDict, 1.0f / 3.0f);
    average(edgeDict, 0.5f);

    double total = 0.0;
    for (const auto& face : h)
        for (float v : face) total += v;
    const float mean = static_cast<float>(total / 6.0 / static_cast<double>(SidesOrig[0]->vertexCount()));
    // Checked before the division: a zero mean would make the scale infinite. NaN differs from 0,
    // so the finite test is what catches it.
    if (!(mean != 0.0f) || !std::isfinite(mean)) {
        refusal_ = Refusal::MeanHeight;
        refusedMean_ = mean;
        return {};
    }
    const float scale = 1.0f / mean;
    // std::clamp would hand NaN on, so it is turned into 0, which leaves the template shape.
    const float t = std::isnan(heightTexturesRatio) ? 0.0f : std::clamp(heightTexturesRatio, 0.0f, 1.0f);

    std::vector<Plat::MeshRef> out(6);
    for (std::size_t i = 0; i < 6; ++i) {
        const Plat::Mesh& tpl = *SidesOrig[i];
        std::vector<Plat::Vector3> pos(tpl.vertices());
        // With mean 0.4, a height of 0.6 is 1.5 after scaling; t = 0.5 then moves the vertex to
        // 1.25 times its template position.
        for (std::size_t j = 0; j < pos.size(); ++j) pos[j] *= 1.0f + (h[i][j] * scale - 1.0f) * t;
        Plat::MeshRef m = Plat::Mesh::Make();
        m->vertices(std::move(pos));
        m->uv(tpl.uv());
        m->triangles(tpl.triangles());
        m->RecalculateBounds();
        m->RecalculateNormals();
        out[i] = std::move(m);
    }

    // One normal at every shared corner and edge position.
    std::vector<std::vector<Plat::Vector3>> normals(6);
    // Each face's normals were computed from its own triangles, so the copies at a seam can
    // disagree until they are replaced here.
    for (std::size_t i = 0; i < 6; ++i) normals[i] = out[i]->normals();
    for (const Dict* dict : {&cornerDict, &edgeDict}) {
        for (const auto& [key, m] : *dict) {
            Plat::Vector3 sum = Plat::Vector3::zero;
            for (const SideIndex& p : m.sideIndices)
                sum += normals[static_cast<std::size_t>(p.side)][static_cast<std::size_t>(p.index)];
            // Normalising the sum gives the direction of the average, so no division by the count
            // is needed.
            const Plat::Vector3 n = sum.normalized();
            for (const SideIndex& p : m.sideIndices)
                normals[static_cast<std::size_t>(p.side)][static_cast<std::size_t>(p.index)] = n;
        }
    }
    for (std::size_t i = 0; i < 6; ++i) {
        Plat::Mesh& m = *out[i];
        m.normals(std::move(normals[i]));
        TangentSolver::Solve(m, i == 5);
        m.RecalculateBounds();
        m.name = "CubeSideMeshCustomHeight" + std::to_string(i);
    }
    return out;
}

std::vector<CubeMeshSides> CubeSphereHeightBuilder::CreateLODs(std::span<const Plat::Texture2DRef> heightTextures,
                                                               float heightTexturesRatio,
                                                               const std::vector<CubeMeshSides>& templates)
{
    std::vector<CubeMeshSides> out;
    out.reserve(templates.size());
    for (std::size_t lod = 0; lod < templates.size(); ++lod) {
        CubeMeshSides set;
        set.sides = CreateMeshSides(heightTextures, heightTexturesRatio, templates[lod].sides);
        // A finished build has six sides, so empty means refused. Returning here drops the levels
        // already built and keeps the log to one line per call.
        if (set.sides.empty()) {
            if (refusal_ == Refusal::MeanHeight) {
                Plat::Log::Error("[CubeSphere] Height maps of mean height {} give no relief; the shared meshes stay",
                                 refusedMean_);
            } else {
                Plat::Log::Error("[CubeSphere] Relief needs six readable height maps; the shared meshes stay");
            }
            return {};
        }
        for (const Plat::MeshRef& m : set.sides) m->name += "_LOD" + std::to_string(lod);
        out.push_back(std::move(set));
    }
    return out;
}

std::vector<CubeMeshSides> CubeSphereHeightBuilder::CreateLODs(std::span<const Plat::Texture2DRef> heightTextures,
                                                               float heightTexturesRatio)
{
    const CubeSphereSource* store = CubeSphereSource::A.get();
    // Without a live store the result is empty too, but nothing is logged.
    if (!store) return {};
    return CreateLODs(heightTextures, heightTexturesRatio, store->CubeSideMeshLODs);
}
