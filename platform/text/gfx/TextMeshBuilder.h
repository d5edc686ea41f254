#pragma once
// Plat::TextMeshBuilder: turns the glyph quads of a text (TextComponent::
// quads(), layout pixels, y up, relative to the pivot) into mesh data for one
// atlas page: four vertices a glyph (bottom-left, top-left, top-right,
// bottom-right, z = 0), two triangles turning clockwise seen from -z (the
// front as the camera sees it), the page's texture coordinates (v counts
// rows down from the page's first row, which is how the page is uploaded)
// and the glyph's colour per vertex. Quads with a NaN or infinite corner are
// left out.

#include "platform/gfx/GfxTypes.h"
#include "platform/text/GlyphAtlas.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace Plat {

class TextMeshBuilder {
public:
    // Fills `out` (its storage reused) with the quads on `page`; returns the
    // number of glyphs written.
    static std::size_t Build(std::span<const TextQuad> quads, std::uint32_t page, MeshData& out);
};

}  // namespace Plat
