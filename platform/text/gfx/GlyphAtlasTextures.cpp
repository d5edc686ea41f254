/*
 * Keeps one texture per atlas page in step with the shared glyph atlas. Upload calls Prepare
 * first, which sizes the page list and notices a new text context, then SendPage for each page
 * index, which compares versions and updates or creates the texture. The page records carry this
 * state from one Upload to the next.
 */
#include "platform/text/gfx/GlyphAtlasTextures.h"

#include "platform/core/Log.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextContext.h"

namespace Plat {

std::size_t GlyphAtlasTextures::Prepare()
{
    const std::uint64_t generation = TextContext::sharedGeneration();
    if (generation_ != generation) {
        // Version numbers from another context could match by chance, so the flag forces a send.
        // The texture handles stay and are reused if the size still fits.
        for (Page& p : pages_) p.uploaded = false;
        generation_ = generation;
    }
    const std::size_t count = TextContext::Shared().atlas().pageCount();
    // The list only grows here; entries past the count keep their textures until Release or
    // Forget.
    if (pages_.size() < count) pages_.resize(count);
    return count;
}

bool GlyphAtlasTextures::SendPage(GfxDevice& device, std::string_view tag, std::size_t i)
{
    GlyphAtlas& atlas = TextContext::Shared().atlas();
    Page& p = pages_[i];
    const std::uint64_t version = atlas.pageVersion(i);
    if (p.uploaded && p.version == version) return false;
    const int size = atlas.pageSize();
    const std::vector<std::uint8_t>& pixels = atlas.pagePixels(i);
    if (p.texture) {
        int w = 0;
        int h = 0;
        if (!device.GetTextureSize(p.texture, w, h) || w != size || h != size) {
            device.DestroyTexture(p.texture);
            p.texture = {};
        } else if (!device.UpdateTexture(p.texture, pixels)) {
            // Version and flag stay untouched on failure, so the next Upload tries this page
            // again.
            Log::Error("{} Atlas page {} could not be updated", tag, i);
            return false;
        }
    }
    // Reached with no handle on a first send, or after a texture of the wrong size was destroyed
    // above.
    if (!p.texture) {
        TextureDesc desc;
        desc.width = size;
        desc.height = size;
        desc.format = TextureFormat::Alpha8;
        desc.filter = FilterMode::Bilinear;
        desc.wrap = TextureWrapMode::Clamp;
        p.texture = device.CreateTexture(desc, pixels);
        if (!p.texture) {
            Log::Error("{} Atlas page {} could not be uploaded", tag, i);
            return false;
        }
    }
    p.version = version;
    p.uploaded = true;
    return true;
}

void GlyphAtlasTextures::Release(GfxDevice& device)
{
    for (const Page& p : pages_) {
        if (p.texture) device.DestroyTexture(p.texture);
    }
    pages_.clear();
}

}  // namespace Plat
