#pragma once
// Caelix::QuadAtlas: what every distant-body quad shows, shared by all of
// them while any exists: the plain quad mesh "QuadMesh", the sixteen cell
// meshes "QuadMeshBrightness0" .. "QuadMeshBrightness15" of the 4 x 4
// brightness atlas, and the atlas texture itself (cell 0 the brightest soft
// dot, each next cell one step of 1/15 fainter, cell 15 dark: white texels
// whose alpha carries the dot and the cell's brightness).
//
// The meshes have the vertices (-0.5, -0.5, 0), (0.5, -0.5, 0),
// (-0.5, 0.5, 0), (0.5, 0.5, 0), triangles (2, 3, 1) and (2, 1, 0), and
// texture coordinates turned a quarter turn (u along the quad's y axis, v
// against its x axis): the plain quad (0, 1), (0, 0), (1, 1), (1, 0); cell
// i, with column i mod 4 and row i div 4, spans u from column / 4 to
// (column + 1) / 4 and v from row / 4 to (row + 1) / 4 the same way.
// Main thread only.

#include "platform/gfx/GfxHandles.h"
#include "platform/gfx/Mesh.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Caelix {

class QuadAtlas {
public:
    // The shared atlas, made when no quad holds it.
    static std::shared_ptr<QuadAtlas> Acquire();
    ~QuadAtlas();
    QuadAtlas(const QuadAtlas&) = delete;
    QuadAtlas& operator=(const QuadAtlas&) = delete;

    const Plat::MeshRef& QuadMesh() const { return quad_; }
    const Plat::MeshRef& CellMesh(int cell) const;
    // The cell of a brightness: floor(clamp01(1 - brightness) x 15).
    const Plat::MeshRef& GetMesh(float brightness) const;
    // The atlas texture on the current device (made on first use).
    Plat::TextureHandle Texture();

    // Atlas cell texels per side and the texture's size.
    static constexpr int kCell = 32;
    static constexpr int kSize = kCell * 4;

private:
    QuadAtlas();
    Plat::MeshRef quad_;
    std::array<Plat::MeshRef, 16> cells_;
    std::uint64_t device_ = 0;  // serial of the texture's device
    Plat::TextureHandle texture_;
};

}  // namespace Caelix
