/*
 * Opens a font twice over the same data: with HarfBuzz for glyph lookup and metrics, and with
 * FreeType for drawing glyphs. Load and LoadMemory do the FreeType checks and make a blob, then
 * Finish takes over both handles and completes the face. A failed load still returns an object,
 * without the handles, and its lookups and Render then give empty results. Render changes the
 * FreeType face's size and glyph slot although it is const, so calls on one face must not overlap.
 */
#include "platform/text/FontFace.h"

#include "platform/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#include <cstring>
#include <limits>

namespace Plat {

namespace {

// The process-wide FreeType library, made on first use.
FT_Library Library()
{
    // The initialiser runs once, so a failure is remembered: later calls return null without
    // trying or logging again.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            Log::Error("FreeType could not be initialised: no text will be drawn");
            return static_cast<FT_Library>(nullptr);
        }
        return lib;
    }();
    return library;
}

}  // namespace

std::unique_ptr<FontFace> FontFace::Load(const std::filesystem::path& path, unsigned index)
{
    std::unique_ptr<FontFace> face(new FontFace());
    face->path_ = path;
    // The file name stands in as the family until Finish finds a name inside the font.
    face->family_ = path.filename().string();
    FT_Library lib = Library();
    if (!lib) return face;
    FT_Face ft = nullptr;
    if (FT_New_Face(lib, path.c_str(), static_cast<FT_Long>(index), &ft) != 0 || !ft) {
        Log::Error("Font could not be loaded [{}]", path.string());
        return face;
    }
    // Metrics divides by the em size and Render needs outlines, so bitmap-only fonts are refused.
    if (!FT_IS_SCALABLE(ft) || ft->units_per_EM == 0) {
        Log::Error("Font is not scalable [{}]", path.string());
        FT_Done_Face(ft);
        return face;
    }
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (!blob) {
        Log::Error("Font could not be read [{}]", path.string());
        FT_Done_Face(ft);
        return face;
    }
    face->Finish(ft, blob, path.string());
    return face;
}

std::unique_ptr<FontFace> FontFace::LoadMemory(std::vector<std::uint8_t> bytes, const std::string& name, unsigned index)
{
    std::unique_ptr<FontFace> face(new FontFace());
    face->path_ = name;
    face->family_ = name;
    // Stored in the face before opening, because FreeType also reads the bytes in place and
    // doesn't copy them.
    face->memory_ = std::move(bytes);
    FT_Library lib = Library();
    if (!lib) return face;
    const std::vector<std::uint8_t>& data = face->memory_;
    FT_Face ft = nullptr;
    // The upper limit keeps the size within the unsigned length that HarfBuzz takes below.
    if (data.empty() || data.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        FT_New_Memory_Face(lib, data.data(), static_cast<FT_Long>(data.size()), static_cast<FT_Long>(index), &ft) !=
            0 ||
        !ft) {
        Log::Error("Font could not be loaded [{}]", name);
        return face;
    }
    if (!FT_IS_SCALABLE(ft) || ft->units_per_EM == 0) {
        Log::Error("Font is not scalable [{}]", name);
        FT_Done_Face(ft);
        return face;
    }
    // The bytes live as long as the face: HarfBuzz reads them in place.
    hb_blob_t* blob =
        hb_blob_create_or_fail(reinterpret_cast<const char*>(data.data()), static_cast<unsigned>(data.size()),
                               HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    if (!blob) {
        Log::Error("Font could not be read [{}]", name);
        FT_Done_Face(ft);
        return face;
    }
    face->Finish(ft, blob, name);
    return face;
}

// Owns `ft` and `blob` from the call on: both are released here on failure, or by the destructor
// after success.
bool FontFace::Finish(FT_FaceRec_* ft, hb_blob_t* blob, const std::string& label)
{
    // The low 16 bits of FreeType's index are the face's place in a collection; the bits above
    // them select a named instance.
    const unsigned index = static_cast<unsigned>(ft->face_index & 0xFFFF);
    hb_face_t* hbFace = hb_face_create(blob, index);
    // HarfBuzz objects are reference counted: the face keeps the blob and the font keeps the face,
    // so destroying the font later frees all three.
    hb_blob_destroy(blob);
    hb_font_t* hbFont = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    const unsigned upem = hb_face_get_upem(hb_font_get_face(hbFont));
    if (upem == 0) {
        Log::Error("Font has no em size [{}]", label);
        hb_font_destroy(hbFont);
        FT_Done_Face(ft);
        return false;
    }
    // With the scale equal to the em size, HarfBuzz answers in font units, which Metrics turns
    // into pixels.
    hb_font_set_scale(hbFont, static_cast<int>(upem), static_cast<int>(upem));
    upem_ = upem;
    hbFont_ = hbFont;
    ftFace_ = ft;
    if (ft->family_name && ft->family_name[0]) family_ = ft->family_name;
    return true;
}

FontFace::~FontFace()
{
    // This body runs before the members are destroyed, so both libraries let go of memory_ while
    // it still exists.
    if (hbFont_) hb_font_destroy(hbFont_);
    if (ftFace_) FT_Done_Face(ftFace_);
}

std::uint32_t FontFace::GlyphIndex(char32_t cp) const
{
    if (!hbFont_) return 0;
    hb_codepoint_t g = 0;
    if (!hb_font_get_nominal_glyph(hbFont_, static_cast<hb_codepoint_t>(cp), &g)) return 0;
    return g;
}

FontMetrics FontFace::Metrics(float sizePx) const
{
    FontMetrics m;
    // Written as a negated comparison so that NaN is refused as well as zero and negative sizes.
    if (!hbFont_ || !(sizePx > 0.0f)) return m;
    hb_font_extents_t e{};
    if (!hb_font_get_h_extents(hbFont_, &e)) return m;
    // With 1000 units per em at 20 px, k is 0.02, so an ascender of 1050 units becomes 21 px.
    const float k = sizePx / static_cast<float>(upem_);
    m.ascender = static_cast<float>(e.ascender) * k;
    m.descender = static_cast<float>(e.descender) * k;
    m.lineGap = static_cast<float>(e.line_gap) * k;
    return m;
}

bool FontFace::Render(std::uint32_t glyph, int sizePx, bool bold, bool italic, GlyphBitmap& out) const
{
    out = GlyphBitmap{};
    if (!ftFace_ || sizePx < 1 || sizePx > 1024) return false;
    // The size is kept on the FreeType face, so setting it again is skipped while glyphs of one
    // size are drawn.
    if (ftSize_ != sizePx) {
        if (FT_Set_Pixel_Sizes(ftFace_, 0, static_cast<FT_UInt>(sizePx)) != 0) return false;
        ftSize_ = sizePx;
    }
    if (FT_Load_Glyph(ftFace_, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return false;
    FT_GlyphSlot slot = ftFace_->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (bold) {
            // Outline units are 1/64 pixel, so the strokes grow by a 24th of the size: 64 units (1
            // px) at 24 px, 32 units (half a pixel) at 12 px.
            const FT_Pos strength = static_cast<FT_Pos>(sizePx * 64 / 24);
            FT_Outline_EmboldenXY(&slot->outline, strength, strength);
        }
        if (italic) {
            FT_Matrix shear;
            shear.xx = 0x10000;
            // In 16.16 fixed point, where 0x10000 is 1. A point 10 px above the baseline moves
            // about 2.1 px to the right; the baseline itself stays put.
            shear.xy = static_cast<FT_Fixed>(0.2126 * 0x10000);  // tan(12 degrees)
            shear.yx = 0;
            shear.yy = 0x10000;
            FT_Outline_Transform(&slot->outline, &shear);
        }
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        // FreeType's rows may be padded to a pitch wider than the glyph, so they are copied one by
        // one into tightly packed pixels. A glyph without ink, such as a space, gives no pixels
        // and still succeeds.
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        if (out.width > 0)
            std::memcpy(out.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width), row,
                        static_cast<std::size_t>(out.width));
    }
    return true;
}

}  // namespace Plat
