#pragma once
// Plat::TextContext: the fonts, shaper, glyph atlas and layout cache that
// text components share. The GL backend draws the shared atlas's pages.
//
// The shared context is made on first use from the default chain (see
// FontChain.h), searched first in the font folder set by SetFontFolder (the
// fonts of content packages) and then in the system font folder. Setting a
// new folder, or ResetShared, drops the shared context; it is made again on
// next use and `sharedGeneration()` changes, so components lay out again.
// Main thread only.

#include "platform/text/FontChain.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextLayoutCache.h"
#include "platform/text/TextShaper.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace Plat {

class TextContext {
public:
    explicit TextContext(std::unique_ptr<FontChain> chain);
    TextContext(const TextContext&) = delete;
    TextContext& operator=(const TextContext&) = delete;

    static TextContext& Shared();
    static std::uint64_t sharedGeneration();
    static void ResetShared();
    // Empty: only the system folder.
    static void SetFontFolder(const std::filesystem::path& folder);
    static const std::filesystem::path& fontFolder();

    FontChain& chain() { return *chain_; }
    TextShaper& shaper() { return shaper_; }
    GlyphAtlas& atlas() { return atlas_; }
    TextLayoutCache& cache() { return cache_; }

private:
    std::unique_ptr<FontChain> chain_;
    TextShaper shaper_;
    GlyphAtlas atlas_;
    TextLayoutCache cache_;
};

}  // namespace Plat
