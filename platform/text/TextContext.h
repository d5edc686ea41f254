#pragma once
// Plat::TextContext: the fonts, shaper, glyph atlas and layout cache that
// text components share. The GL backend draws the shared atlas's pages.
//
// The shared context is made on first use from the default chain (see
// FontChain.h), searched first in the font folder set by SetFontFolder (the
// fonts of content packages) and then in the system font folder. Setting a
// new folder, or ResetShared, drops the shared context; it is made again on
// next use and `sharedGeneration()` changes, so components lay out again.
//
// The fallback fonts (the fonts of loaded font packages) follow the default
// chain in the order added. Adding or removing one remakes the shared
// context from the faces already loaded (no file is read again) with a new
// generation, so every text lays out again with the new chain.
// Main thread only.

#include "platform/text/FontChain.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextLayoutCache.h"
#include "platform/text/TextShaper.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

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

    // Appends a face to the fallback fonts; false (nothing changes) when it
    // is null, not valid or listed already.
    static bool AddFallbackFont(std::shared_ptr<FontFace> face);
    // Removes it; false when it is not listed.
    static bool RemoveFallbackFont(const FontFace* face);
    static bool HasFallbackFont(const FontFace* face);
    static const std::vector<std::shared_ptr<FontFace>>& fallbackFonts();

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
