#pragma once
// CubeMeshSides: the face meshes of one level of detail of a cube sphere,
// indexed by face: six for a whole sphere (0 top y = +1, 1 left x = +1,
// 2 front z = +1, 3 right x = -1, 4 bottom y = -1, 5 back z = -1), five for
// a half sphere (top half, bottom half, two whole faces, cut cap) and seven
// for a half laid out in whole-sphere order (slot 6 the cap, empty slots
// null). The entries are references to meshes shared by every user.

#include "platform/gfx/Mesh.h"

#include <cstddef>
#include <vector>

struct CubeMeshSides {
    std::vector<Plat::MeshRef> sides;

    CubeMeshSides() = default;
    explicit CubeMeshSides(std::size_t count) : sides(count) {}
};

// Cells per face edge of a level: 4, 12, 16, 24, 32 for levels 1 to 5, and
// 1 for level 0 and any other.
int CubeSphereCellsPerEdge(int lod);

// Face name suffixes in face order: "_Top", "_Left", "_Front", "_Right",
// "_Bottom", "_Back".
extern const char* const kCubeFaceSuffix[6];
