#pragma once
// Plat::GlyphAtlas: rasterised glyphs packed into single-channel 8-bit
// pages (coverage 0-255, rows top to bottom) for the renderer to upload as
// textures, and the quads that draw a laid-out text with them.
//
// Glyphs are rasterised at whole pixel sizes: the layout size times the
// pixels a layout unit covers where the text is drawn (its canvas's scale),
// rounded, 1 to 256 px; the quads scale them back to the layout size, so a
// text drawn at twice its size is rasterised at twice the pixels and stays
// sharp. Packing is by shelves (rows of glyphs), with one pixel of empty
// border around each glyph; when a page is full a new page is added, up to
// maxPages. With every page full, the page used least recently (and not in
// the current frame) is emptied for the new glyph: its glyphs are dropped
// and generation() changes, so every text builds its quads again (and
// rasterises what it still shows). A glyph that does not fit (too large for
// a page, or every page used in this frame) is logged once and left out of
// the quads, and tried again at the next build. `version()` changes
// whenever a page's pixels change or a page is added; `pageVersion(i)`
// tracks one page. Main thread only.

#include "platform/math/Color32.h"
#include "platform/math/Vector2.h"
#include "platform/text/FontChain.h"
#include "platform/text/TextLayout.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Plat {

// One glyph to draw: a rectangle in layout pixels (y up) and its texture
// coordinates on an atlas page (u right, v down from the page's first row).
struct TextQuad {
    Vector2 min;
    Vector2 max;
    Vector2 uvMin;
    Vector2 uvMax;
    Color32 color;
    std::uint32_t page = 0;
};

class GlyphAtlas {
public:
    struct Entry {
        std::uint32_t page = 0;
        // Pixel rectangle on the page; zero size for glyphs with no ink.
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        // Bitmap offsets from the pen position (see GlyphBitmap), and the
        // whole pixel size it was rasterised at.
        int left = 0;
        int top = 0;
        int rasterSize = 0;
        bool stored = false;
    };

    // The chain must outlive the atlas. Page size clamps to 64-4096.
    explicit GlyphAtlas(const FontChain& chain, int pageSize = 1024, std::size_t maxPages = 8);

    int pageSize() const { return pageSize_; }
    std::size_t pageCount() const { return pages_.size(); }
    std::size_t maxPages() const { return maxPages_; }
    // pageSize x pageSize bytes; empty for an index out of range.
    const std::vector<std::uint8_t>& pagePixels(std::size_t page) const;
    std::uint64_t pageVersion(std::size_t page) const;
    std::uint64_t version() const { return version_; }
    // Changes on Clear() and when a full page is emptied: entries (and quads
    // built from them) stay valid while it is the same.
    std::uint64_t generation() const { return generation_; }
    std::size_t glyphCount() const { return entries_.size(); }

    // The entry of a glyph at a layout size drawn `pixelsPerUnit` pixels to
    // the layout unit, rasterising and packing it on first use. Null when it
    // could not be stored.
    const Entry* Get(std::uint16_t font, std::uint32_t glyph, float size, bool bold, bool italic,
                     float pixelsPerUnit = 1.0f);

    // Appends the quads of every inked glyph of the layout, moved by
    // `offset`, rasterised for `pixelsPerUnit` pixels to the layout unit
    // (the quads stay in layout units).
    void BuildQuads(const TextLayout& layout, std::vector<TextQuad>& out, Vector2 offset = Vector2::zero,
                    float pixelsPerUnit = 1.0f);

    // Rasterises every glyph of the layout now (quads are not built).
    void Prepare(const TextLayout& layout, float pixelsPerUnit = 1.0f);

    // Drops every glyph and page.
    void Clear();

    // The whole pixel size a layout size is rasterised at.
    static int RasterSize(float size);

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;
    };
    struct Page {
        std::vector<std::uint8_t> pixels;
        std::vector<Shelf> shelves;
        int nextY = 0;
        std::uint64_t version = 0;
        // Frame of the last glyph looked up or stored on it.
        std::int64_t lastUse = -1;
    };
    static std::uint64_t Key(std::uint16_t font, std::uint32_t glyph, int rasterSize, bool bold, bool italic);
    bool Place(int w, int h, std::uint32_t& page, int& x, int& y);
    bool PlaceOn(Page& page, int w, int h, int& x, int& y);
    // Empties the page used least recently before this frame; false when
    // every page was used in it.
    bool EvictLeastRecentlyUsed(std::uint32_t& page);

    const FontChain& chain_;
    int pageSize_;
    std::size_t maxPages_;
    std::vector<Page> pages_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::uint64_t version_ = 0;
    std::uint64_t generation_ = 0;
    bool fullLogged_ = false;
    GlyphBitmap scratch_;
};

}  // namespace Plat
