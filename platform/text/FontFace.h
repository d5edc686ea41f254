#pragma once
// Plat::FontFace: one font file, loaded for shaping (HarfBuzz, in font units)
// and for rasterising glyphs (FreeType, at a pixel size). Sizes are pixels
// per em. Main thread only. A face that failed to load reports !valid() and
// has no glyphs; nothing here throws.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct hb_font_t;
struct hb_blob_t;
struct FT_FaceRec_;

namespace Plat {

// A rasterised glyph: 8-bit coverage, rows top to bottom.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    // Pixels from the pen position to the bitmap's left edge, and from the
    // baseline up to its top edge.
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> pixels;
};

// Vertical metrics of a face at a size, pixels; descender is negative.
struct FontMetrics {
    float ascender = 0.0f;
    float descender = 0.0f;
    float lineGap = 0.0f;
    float LineHeight() const { return ascender - descender + lineGap; }
};

class FontFace {
public:
    // Loads face `index` of the file; logs and returns an invalid face on error.
    static std::unique_ptr<FontFace> Load(const std::filesystem::path& path, unsigned index = 0);
    // Loads face `index` of font file bytes (a font asset of a content
    // package); the face keeps the bytes. `name` stands for the file name in
    // path() and in logs. Logs and returns an invalid face on error.
    static std::unique_ptr<FontFace> LoadMemory(std::vector<std::uint8_t> bytes, const std::string& name,
                                                unsigned index = 0);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool valid() const { return hbFont_ != nullptr && ftFace_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }
    // The family name the file declares ("Noto Sans"), or the file name.
    const std::string& familyName() const { return family_; }
    unsigned unitsPerEm() const { return upem_; }

    // The glyph for a code point, 0 when the face has none.
    std::uint32_t GlyphIndex(char32_t cp) const;
    bool HasGlyph(char32_t cp) const { return GlyphIndex(cp) != 0; }

    FontMetrics Metrics(float sizePx) const;

    // The HarfBuzz font, scaled to font units (unitsPerEm per em).
    hb_font_t* hbFont() const { return hbFont_; }

    // Renders a glyph at a whole pixel size (1 to 1024). Bold thickens the
    // outline by about 1/24 em, italic slants it by 12 degrees. False when
    // the glyph cannot be rendered (the bitmap is then empty).
    bool Render(std::uint32_t glyph, int sizePx, bool bold, bool italic, GlyphBitmap& out) const;

    // The extra advance that synthetic bold adds at a size, pixels.
    static float BoldExtraAdvance(float sizePx) { return sizePx / 24.0f; }

private:
    FontFace() = default;
    // Makes the HarfBuzz font over a blob (taken) once FreeType has the face.
    bool Finish(FT_FaceRec_* ft, hb_blob_t* blob, const std::string& label);
    std::filesystem::path path_;
    std::vector<std::uint8_t> memory_;
    std::string family_;
    unsigned upem_ = 1000;
    hb_font_t* hbFont_ = nullptr;
    FT_FaceRec_* ftFace_ = nullptr;
    mutable int ftSize_ = 0;
};

}  // namespace Plat
