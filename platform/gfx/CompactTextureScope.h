#pragma once
// Plat::CompactTextureScope: while one is alive on a thread, the 2D textures
// made there with pixels to come (AllocateTexture) or given at once
// (CreateTexture) are opaque colour maps whose look holds when kept
// block-compressed. A device that can keeps such a map (RGBA32, sides
// powers of two of at least 64) in blocks of 4 x 4 texels at an eighth of
// the memory; its pixels are still given as RGBA32, and rows sent in parts
// then go in bands of whole blocks (first row and count multiples of 4, or
// up to the level's last row). Scopes nest.
// A scope for normal maps (Kind::Normals) asks for two-channel blocks of x
// and y (16 bytes a block; see TextureBlocks::EncodeNormals): the shaders
// that read normal maps rebuild z. A scope for pictures with transparency
// (Kind::WithAlpha) asks for colour blocks with an alpha block each (16
// bytes; TextureBlocks::EncodeWithAlpha). The innermost scope holds.

namespace Plat {

class CompactTextureScope {
public:
    enum class Kind { Colour, Normals, WithAlpha };
    explicit CompactTextureScope(Kind kind = Kind::Colour);
    ~CompactTextureScope();
    CompactTextureScope(const CompactTextureScope&) = delete;
    CompactTextureScope& operator=(const CompactTextureScope&) = delete;

    // Whether a scope is alive on this thread.
    static bool Active();
    // Whether the innermost scope alive on this thread is for normal maps.
    static bool Normals();
    // Whether it is for pictures with transparency.
    static bool WithAlpha();

private:
    Kind outer_ = Kind::Colour;
};

}  // namespace Plat
