#pragma once
// The builders of the unit cube-sphere meshes (radius 1, centred on the
// origin). A face of n cells per edge holds (n + 1)^2 vertices, vertex
// k = a (n + 1) + b for grid indexes a, b in 0..n, with the grid point of
// the face pushed onto the sphere as position and normal. Triangles wind
// clockwise seen from outside (front faces of this engine).
//
// CubeSphereCreateFull: the six whole-sphere faces of a level, with
// tangents unless `normalSame` is set.
// CubeSphereCreateHalf: the two half spheres cut by the vertical plane
// x + z = 0 (first half: x + z <= 0, `inv` false; second: x + z >= 0, `inv`
// true), five meshes each: the half of the top face, the half of the bottom
// face, the two whole faces on the half's side and the flat cut cap. The
// half faces hold their whole face grid; only their triangles differ.
// TangentSolver: per-vertex tangents from triangles, normals and UVs.
//
// Names: "CubeSideMesh<i>" (+ "_NormalsSame"), "CubeSideMeshHalf<A|B><i>"
// (A the second half, B the first), each + "_LOD<level>" in CreateLODs.

#include "platform/core/Behaviour.h"
#include "render/base/CubeMeshSides.h"

#include <vector>

class CubeSphereCreateFull {
public:
    // One set per level 0..maxLOD (maxLOD below 0 gives none).
    static std::vector<CubeMeshSides> CreateLODs(bool normalSame, int maxLOD);
    // Levels 0 to the live store's MaxLOD (none without a store).
    static std::vector<CubeMeshSides> CreateLODs(bool normalSame);
    static std::vector<Plat::MeshRef> CreateMeshSides(int LOD, bool normalSame);
};

class CubeSphereCreateHalf {
public:
    static std::vector<CubeMeshSides> CreateLODs(bool inv, int maxLOD);
    static std::vector<CubeMeshSides> CreateLODs(bool inv);
    static std::vector<Plat::MeshRef> CreateMeshSides(int LOD, bool inv);
};

// A component with no data and no operations (kept for scenes that name it).
class CubeSphereCreatorX : public Plat::Behaviour {};

class TangentSolver {
public:
    // Tangents by Lengyel's method. For each triangle (corners in index
    // order) the u and v directions are added to its corners; each vertex's
    // u direction is then made perpendicular to its normal and normalised
    // (negated when `inv` is set). Sign convention of w, which normal-map
    // shaders must follow: w = +1 when (n x t) . v-direction < 0, else -1
    // (the cross product taken with t before any negation), the reverse of
    // the usual rule. A triangle whose UVs span no area adds nothing.
    static void Solve(Plat::Mesh& theMesh, bool inv);
};
