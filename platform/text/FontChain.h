#pragma once
// Plat::FontChain: the ordered fonts that text is drawn with. Each character
// takes the first font of the chain that has a glyph for it (see TextShaper).
//
// The default chain is Noto Sans, Noto Sans Arabic, Noto Sans Hebrew and
// DejaVu Sans, found by file name under the font folders (searched in order,
// sub-folders included). The Korean and Chinese faces are not among them:
// they come from font packages, loaded when their language is chosen, and
// join the shared chain as fallback fonts (TextContext). A font that is not
// found is logged and skipped; with none at all the chain is empty and text
// lays out with no glyphs. Faces are shared, so a chain can be made again
// from another's faces without reading the files. Main thread only.

#include "platform/text/FontFace.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Plat {

class FontChain {
public:
    // Folders deeper than this under a font folder, and entries beyond the
    // second number, are not searched.
    static constexpr int kMaxSearchDepth = 8;
    static constexpr std::size_t kMaxSearchEntries = 50000;

    FontChain() = default;
    explicit FontChain(std::vector<std::unique_ptr<FontFace>> faces);
    explicit FontChain(std::vector<std::shared_ptr<FontFace>> faces);

    // "NotoSans-Regular.ttf", "NotoSansArabic-Regular.ttf",
    // "NotoSansHebrew-Regular.ttf", "DejaVuSans.ttf",
    // "NotoSansSymbols-Regular.ttf", "NotoSansSymbols2-Regular.ttf".
    static const std::vector<std::string>& DefaultFileNames();
    // The fonts that are optional: their absence is logged as information only.
    static bool IsOptional(const std::string& fileName);
    // "/usr/share/fonts".
    static std::filesystem::path SystemFontFolder();

    // Finds each file name in the folders (the first folder that holds it
    // wins) and loads it. Missing or unreadable fonts are logged and skipped.
    static std::unique_ptr<FontChain> Discover(const std::vector<std::filesystem::path>& folders,
                                               const std::vector<std::string>& fileNames);

    std::size_t size() const { return faces_.size(); }
    bool empty() const { return faces_.empty(); }
    // Null when out of range.
    const FontFace* face(std::size_t index) const { return index < faces_.size() ? faces_[index].get() : nullptr; }
    // Index of the first font with a glyph for `cp`, or -1.
    int FirstWithGlyph(char32_t cp) const;
    // Index of the font whose file name is `fileName`, or -1.
    int IndexOf(const std::string& fileName) const;
    // Index of the face, or -1.
    int IndexOf(const FontFace* face) const;
    // The faces in chain order.
    const std::vector<std::shared_ptr<FontFace>>& faces() const { return faces_; }

    // Metrics of the first font at a size (zeros for an empty chain).
    FontMetrics Metrics(float sizePx) const;
    float Ascender(float sizePx) const { return Metrics(sizePx).ascender; }
    float LineHeight(float sizePx) const { return Metrics(sizePx).LineHeight(); }

private:
    std::vector<std::shared_ptr<FontFace>> faces_;
};

}  // namespace Plat
