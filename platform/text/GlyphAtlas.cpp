/*
 * Turns the glyphs of a laid-out text into textured quads, keeping their rasterised pixels in
 * shared pages. Prepare and BuildQuads both go through Get, which looks in entries_, renders into
 * scratch_ on a miss, asks Place for a spot and copies the pixels there. Place tries the existing
 * pages, then adds one, and at maxPages_ empties an old one. The lastUse stamps written by Get tie
 * this together: a page touched in the current frame is not emptied to make room, so quads already
 * built in that frame keep their texture coordinates.
 */
#include "platform/text/GlyphAtlas.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Plat {

namespace {
// Empty pixels on each side of a glyph, so that sampling just past its edge reads zero coverage
// and not a neighbour.
constexpr int kPadding = 1;
// Gives pagePixels() something to refer to when the index is out of range.
const std::vector<std::uint8_t> kNoPixels;
}  // namespace

GlyphAtlas::GlyphAtlas(const FontChain& chain, int pageSize, std::size_t maxPages)
    : chain_(chain), pageSize_(std::clamp(pageSize, 64, 4096)), maxPages_(std::max<std::size_t>(maxPages, 1))
{
}

const std::vector<std::uint8_t>& GlyphAtlas::pagePixels(std::size_t page) const
{
    return page < pages_.size() ? pages_[page].pixels : kNoPixels;
}

std::uint64_t GlyphAtlas::pageVersion(std::size_t page) const
{
    return page < pages_.size() ? pages_[page].version : 0;
}

int GlyphAtlas::RasterSize(float size)
{
    // NaN, infinite, zero and negative sizes become 1, and with the limits below the cast only
    // sees 1 to 256. 17.6 gives 18, 0.3 gives 1.
    if (!std::isfinite(size) || !(size > 0.0f)) return 1;
    const float r = std::round(size);
    if (r < 1.0f) return 1;
    if (r > 256.0f) return 256;
    return static_cast<int>(r);
}

std::uint64_t GlyphAtlas::Key(std::uint16_t font, std::uint32_t glyph, int rasterSize, bool bold, bool italic)
{
    // Glyph in bits 32-63, font in 16-31, raster size in 2-15, italic in bit 1, bold in bit 0.
    // Bold glyph 5 of font 1 at 36 px has low 16 bits 36 * 4 + 1 = 145.
    return (static_cast<std::uint64_t>(glyph) << 32) | (static_cast<std::uint64_t>(font) << 16) |
           (static_cast<std::uint64_t>(rasterSize & 0x3FFF) << 2) | (bold ? 1u : 0u) | (italic ? 2u : 0u);
}

bool GlyphAtlas::PlaceOn(Page& page, int w, int h, int& x, int& y)
{
    // The shelf that wastes least height among those that fit.
    Shelf* best = nullptr;
    for (Shelf& s : page.shelves) {
        if (s.height >= h && s.x + w <= pageSize_ && (!best || s.height < best->height)) best = &s;
    }
    // A shelf much taller than the glyph is only used when no new one fits.
    if (best && best->height > h * 2 && page.nextY + h <= pageSize_) best = nullptr;
    // A request 12 high passes over a shelf 30 high (30 > 24) while the page has room below nextY,
    // and opens a shelf of exactly its own height.
    if (!best) {
        if (page.nextY + h > pageSize_) return false;
        page.shelves.push_back({page.nextY, h, 0});
        page.nextY += h;
        best = &page.shelves.back();
    }
    x = best->x;
    y = best->y;
    best->x += w;
    return true;
}

bool GlyphAtlas::Place(int w, int h, std::uint32_t& page, int& x, int& y)
{
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (PlaceOn(pages_[i], w, h, x, y)) {
            page = static_cast<std::uint32_t>(i);
            return true;
        }
    }
    if (pages_.size() >= maxPages_) {
        std::uint32_t emptied = 0;
        // The emptied page has no shelves, so a request no larger than the page fits on it.
        if (!EvictLeastRecentlyUsed(emptied) || !PlaceOn(pages_[emptied], w, h, x, y)) return false;
        page = emptied;
        return true;
    }
    Page p;
    p.pixels.assign(static_cast<std::size_t>(pageSize_) * static_cast<std::size_t>(pageSize_), 0);
    pages_.push_back(std::move(p));
    ++version_;
    if (!PlaceOn(pages_.back(), w, h, x, y)) return false;
    page = static_cast<std::uint32_t>(pages_.size() - 1);
    return true;
}

bool GlyphAtlas::EvictLeastRecentlyUsed(std::uint32_t& page)
{
    const std::int64_t now = Time::frameCount();
    std::size_t oldest = pages_.size();
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i].lastUse >= now) continue;
        if (oldest == pages_.size() || pages_[i].lastUse < pages_[oldest].lastUse) oldest = i;
    }
    if (oldest == pages_.size()) return false;
    for (auto it = entries_.begin(); it != entries_.end();) {
        const Entry& e = it->second;
        // Entries without pixels still carry the default page 0 but own nothing there, so they
        // must outlive the emptying of page 0.
        if (e.stored && e.width > 0 && e.height > 0 && e.page == oldest)
            it = entries_.erase(it);
        else
            ++it;
    }
    Page& p = pages_[oldest];
    // Get writes only a glyph's own rectangle, so old pixels left here would show up in the
    // borders of new glyphs.
    std::fill(p.pixels.begin(), p.pixels.end(), std::uint8_t{0});
    p.shelves.clear();
    p.nextY = 0;
    ++p.version;
    ++version_;
    ++generation_;
    page = static_cast<std::uint32_t>(oldest);
    return true;
}

const GlyphAtlas::Entry* GlyphAtlas::Get(std::uint16_t font, std::uint32_t glyph, float size, bool bold, bool italic,
                                         float pixelsPerUnit)
{
    const float scale = std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    const int raster = RasterSize(size * scale);
    const std::uint64_t key = Key(font, glyph, raster, bold, italic);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        // A remembered refusal: the render failed or the glyph is larger than a page. Keeping it
        // avoids rendering again on each lookup.
        if (!it->second.stored) return nullptr;
        if (it->second.width > 0) pages_[it->second.page].lastUse = Time::frameCount();
        return &it->second;
    }

    Entry e;
    e.rasterSize = raster;
    const FontFace* face = chain_.face(font);
    if (face && face->Render(glyph, raster, bold, italic, scratch_)) {
        e.left = scratch_.left;
        e.top = scratch_.top;
        e.width = scratch_.width;
        e.height = scratch_.height;
        e.stored = true;
        // A glyph without ink, such as a space, is stored with zero size and takes no room on a
        // page.
        if (e.width > 0 && e.height > 0) {
            const int w = e.width + 2 * kPadding;
            const int h = e.height + 2 * kPadding;
            std::uint32_t page = 0;
            int x = 0;
            int y = 0;
            // The size test comes first so that a glyph too large for a page never causes one to
            // be emptied.
            if (w > pageSize_ || h > pageSize_ || !Place(w, h, page, x, y)) {
                if (!fullLogged_) {
                    Log::Warning("Glyph atlas full: glyph {} of font {} at {} px not drawn", glyph, font, raster);
                    fullLogged_ = true;
                }
                // Only a glyph larger than a page is refused for good; with
                // every page in use it is tried again at the next build.
                if (w <= pageSize_ && h <= pageSize_) return nullptr;
                e.stored = false;
            } else {
                e.page = page;
                e.x = x + kPadding;
                e.y = y + kPadding;
                Page& p = pages_[page];
                // Bitmap rows are e.width bytes apart but page rows are pageSize_ apart, hence one
                // copy per row.
                for (int row = 0; row < e.height; ++row) {
                    std::memcpy(
                        p.pixels.data() + static_cast<std::size_t>(e.y + row) * static_cast<std::size_t>(pageSize_) +
                            static_cast<std::size_t>(e.x),
                        scratch_.pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(e.width),
                        static_cast<std::size_t>(e.width));
                }
                ++p.version;
                p.lastUse = Time::frameCount();
                ++version_;
            }
        }
    }
    // Inserted only after Place, which may erase entries. Map elements do not move on rehash, so
    // the returned pointer lasts until its entry is erased.
    auto [pos, inserted] = entries_.emplace(key, e);
    (void)inserted;
    return pos->second.stored ? &pos->second : nullptr;
}

void GlyphAtlas::Prepare(const TextLayout& layout, float pixelsPerUnit)
{
    // Only the cached entries matter here. They serve a later BuildQuads if its scale leads to the
    // same raster size.
    for (const LayoutGlyph& g : layout.glyphs) Get(g.font, g.glyph, g.size, g.bold, g.italic, pixelsPerUnit);
}

void GlyphAtlas::BuildQuads(const TextLayout& layout, std::vector<TextQuad>& out, Vector2 offset, float pixelsPerUnit)
{
    const float inv = 1.0f / static_cast<float>(pageSize_);
    for (const LayoutGlyph& g : layout.glyphs) {
        const Entry* e = Get(g.font, g.glyph, g.size, g.bold, g.italic, pixelsPerUnit);
        if (!e || e->width <= 0 || e->height <= 0) continue;
        // Brings raster pixels back to layout units: size 18 at 2 pixels per unit is rasterised at
        // 36, so k is 0.5.
        const float k = g.size / static_cast<float>(e->rasterSize);
        TextQuad q;
        q.min = {offset.x + g.x + static_cast<float>(e->left) * k,
                 offset.y + g.y + static_cast<float>(e->top - e->height) * k};
        q.max = {q.min.x + static_cast<float>(e->width) * k, offset.y + g.y + static_cast<float>(e->top) * k};
        // Page rows run downwards while layout y runs up, so uvMin.y belongs to the quad's top
        // edge, max.y.
        q.uvMin = {static_cast<float>(e->x) * inv, static_cast<float>(e->y) * inv};
        q.uvMax = {static_cast<float>(e->x + e->width) * inv, static_cast<float>(e->y + e->height) * inv};
        q.color = g.color;
        q.page = e->page;
        out.push_back(q);
    }
}

void GlyphAtlas::Clear()
{
    pages_.clear();
    entries_.clear();
    // Lets a full atlas be logged once more after the reset.
    fullLogged_ = false;
    ++version_;
    ++generation_;
}

}  // namespace Plat
