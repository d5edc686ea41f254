#pragma once
// Plat::CompactTextureScope: while one is alive on a thread, the 2D textures
// made there with pixels to come (AllocateTexture) or given at once
// (CreateTexture) are opaque colour maps whose look holds when kept
// block-compressed. A device that can keeps such a map (RGBA32, sides
// powers of two of at least 64) in blocks of 4 x 4 texels at an eighth of
// the memory; its pixels are still given as RGBA32, and rows sent in parts
// then go in bands of whole blocks (first row and count multiples of 4, or
// up to the level's last row). Scopes nest.

namespace Plat {

class CompactTextureScope {
public:
    CompactTextureScope();
    ~CompactTextureScope();
    CompactTextureScope(const CompactTextureScope&) = delete;
    CompactTextureScope& operator=(const CompactTextureScope&) = delete;

    // Whether a scope is alive on this thread.
    static bool Active();
};

}  // namespace Plat
