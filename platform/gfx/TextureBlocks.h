#pragma once
// Plat::TextureBlocks: opaque colour pictures in blocks of 4 x 4 texels of
// 8 bytes each (two 5:6:5 end colours and a 2-bit choice of four colours on
// the line between them per texel), the form a device keeps compact maps in
// (see CompactTextureScope). Encoding takes milliseconds for a large map, so
// it is done on the loading threads and the device is given the blocks.
// Pixels are RGBA32 rows bottom to top; blocks run in rows of blocks from
// the first pixel row, each block's texels row by row from its first row.
// A side that is not a multiple of 4 repeats its last texel into the block.

#include <cstddef>
#include <cstdint>
#include <span>

namespace Plat::TextureBlocks {

// Bytes of the blocks of a width x height picture (0 for an empty one).
std::size_t Bytes(int width, int height);

// Encodes rgba (width * height * 4 bytes) into out (Bytes(width, height));
// alpha is ignored. False (out untouched) when the sizes do not match.
bool Encode(std::span<const std::uint8_t> rgba, int width, int height, std::span<std::uint8_t> out);

// Decodes blocks (Bytes(width, height)) into rgba (width * height * 4),
// alpha 255. False when the sizes do not match.
bool Decode(std::span<const std::uint8_t> blocks, int width, int height, std::span<std::uint8_t> rgba);

}  // namespace Plat::TextureBlocks
