#pragma once
// Plat::RecalculateNormals: per-vertex normals of mesh data from its
// triangles, as Mesh::RecalculateNormals makes them (each triangle's cross
// product (b - a) x (c - a) added to its three corners, weighted by its
// area, then normalised; a vertex of no triangle, or only of degenerate
// ones, gets the zero vector), for data kept outside a Mesh.

#include "platform/gfx/GfxTypes.h"

namespace Plat {

void RecalculateNormals(MeshData& data);

}  // namespace Plat
