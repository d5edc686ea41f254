#pragma once
// CubeSphereHeightBuilder: builds face meshes of a cube sphere displaced by
// six height textures, one per face (face order of CubeMeshSides), from the
// store's whole-sphere faces as templates.
//
// Each vertex reads the grey value (0.299 r + 0.587 g + 0.114 b) of the
// pixel at its UV scaled to the texture (x = u (W - 1), y = v (H - 1), both
// rounded half to even). Heights at the 8 cube corners (3 faces each) and on
// the 12 edges (2 faces each) are averaged so the faces meet; all heights
// are then divided by their mean, so they average 1, and each vertex is
// moved along its direction to radius 1 + (h - 1) t, t the ratio clamped to
// 0..1. Normals are recomputed per face and averaged at the shared corners
// and edges, so shading has no seams; tangents follow (face 5 inverted).
//
// The shared positions are found by exact comparison in the work tables
// (`cornerDict`, `edgeDict`) of the builder object, kept between builds;
// counts that do not match a closed cube are logged and averaging covers
// what was found. A build refuses (returns no meshes) when a texture is
// missing or not readable, or when the mean height is 0 or not finite
// (all-black maps): callers keep the undisplaced meshes.
// Main thread only; one build of a builder object at a time.

#include "platform/gfx/Texture2D.h"
#include "platform/math/Vector3.h"
#include "render/base/CubeMeshSides.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

class CubeSphereHeightBuilder {
public:
    struct SideIndex {
        int side = 0;
        int index = 0;
    };
    struct VertexMapping {
        std::vector<SideIndex> sideIndices;
    };
    // Exact position key (-0 and +0 are one key, as they compare equal).
    struct PositionHash {
        std::size_t operator()(const Plat::Vector3& p) const;
    };
    struct PositionEqual {
        bool operator()(const Plat::Vector3& a, const Plat::Vector3& b) const
        {
            return a.x == b.x && a.y == b.y && a.z == b.z;
        }
    };
    using Dict = std::unordered_map<Plat::Vector3, VertexMapping, PositionHash, PositionEqual>;

    Dict cornerDict;
    Dict edgeDict;

    // One set per level of the store's whole-sphere faces, names + "_LOD<i>";
    // empty when refused (logged once for the call).
    std::vector<CubeMeshSides> CreateLODs(std::span<const Plat::Texture2DRef> heightTextures,
                                          float heightTexturesRatio);
    // The same from the given template levels.
    std::vector<CubeMeshSides> CreateLODs(std::span<const Plat::Texture2DRef> heightTextures, float heightTexturesRatio,
                                          const std::vector<CubeMeshSides>& templates);
    // The displaced faces of one level, "CubeSideMeshCustomHeight<i>"; empty
    // when refused.
    std::vector<Plat::MeshRef> CreateMeshSides(std::span<const Plat::Texture2DRef> heightTextures,
                                               float heightTexturesRatio, std::span<const Plat::MeshRef> SidesOrig);
    // Fills the work tables for the six template faces.
    void CreateVertexMappings(std::span<const Plat::MeshRef> sides);

    // Corner vertices of a face grid of gridSize cells per edge: 0, n,
    // n (n + 1), n (n + 2).
    static std::vector<int> CreateCornerIndices(int gridSize);
    // Edge vertices without the corners, 4 n - 4 of them (none below n = 2):
    // (0, b), (n, b), (a, 0), (a, n) for a, b in 1..n-1.
    static std::vector<int> CreateEdgeIndices(int gridSize);

private:
    // Why the last CreateMeshSides refused, for the single log line.
    enum class Refusal { None, Textures, MeanHeight };
    Refusal refusal_ = Refusal::None;
    float refusedMean_ = 0.0f;
};

// The relief builder with its own work tables, for the second front end's
// height-mapped spheres (their six-face level array is the result).
class CubeSphereCreateCustomHeight {
public:
    using SideIndex = CubeSphereHeightBuilder::SideIndex;
    using VertexMapping = CubeSphereHeightBuilder::VertexMapping;

    static std::vector<CubeMeshSides> CreateLODs(std::span<const Plat::Texture2DRef> heightTextures,
                                                 float heightTexturesRatio)
    {
        return Builder().CreateLODs(heightTextures, heightTexturesRatio);
    }
    static std::vector<Plat::MeshRef> CreateMeshSides(std::span<const Plat::Texture2DRef> heightTextures,
                                                      float heightTexturesRatio,
                                                      std::span<const Plat::MeshRef> SidesOrig)
    {
        return Builder().CreateMeshSides(heightTextures, heightTexturesRatio, SidesOrig);
    }
    static CubeSphereHeightBuilder& Builder()
    {
        static CubeSphereHeightBuilder builder;
        return builder;
    }
};
