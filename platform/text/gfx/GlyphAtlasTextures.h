#pragma once
// Plat::GlyphAtlasTextures: the shared glyph atlas's pages as textures of one
// device (single-channel, bilinear, clamped), each sent again only when its
// page changed since it was last sent, and all of them again when the text
// context was made anew. Used by every drawer of texts (world texts, the
// interface canvas). Handles belong to the device they were made on: the
// owner forgets them (Forget) when the device changes and destroys them
// (Release) while it is current. Main thread only.

#include "platform/gfx/GfxHandles.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Plat {

class GfxDevice;

class GlyphAtlasTextures {
public:
    // Sends every page that changed; `sent(i)` runs after page i's texture
    // was made or updated. `tag` names the caller in the log lines.
    template <class F>
    void Upload(GfxDevice& device, std::string_view tag, F&& sent)
    {
        const std::size_t count = Prepare();
        for (std::size_t i = 0; i < count; ++i) {
            if (SendPage(device, tag, i)) sent(i);
        }
    }
    void Upload(GfxDevice& device, std::string_view tag)
    {
        Upload(device, tag, [](std::size_t) {});
    }

    // Page i's texture, none when it was never sent.
    TextureHandle texture(std::size_t page) const
    {
        return page < pages_.size() ? pages_[page].texture : TextureHandle{};
    }
    std::size_t size() const { return pages_.size(); }

    void Release(GfxDevice& device);
    void Forget() { pages_.clear(); }

private:
    struct Page {
        TextureHandle texture;
        std::uint64_t version = 0;
        bool uploaded = false;
    };
    // Marks every page for sending after a new text context; the page count.
    std::size_t Prepare();
    bool SendPage(GfxDevice& device, std::string_view tag, std::size_t i);

    std::vector<Page> pages_;
    std::uint64_t generation_ = 0;
};

}  // namespace Plat
