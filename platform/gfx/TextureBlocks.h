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
#include <vector>

namespace Plat::TextureBlocks {

// Bytes of the blocks of a width x height picture (0 for an empty one).
std::size_t Bytes(int width, int height);

// Encodes rgba (width * height * 4 bytes) into out (Bytes(width, height));
// alpha is ignored. False (out untouched) when the sizes do not match.
bool Encode(std::span<const std::uint8_t> rgba, int width, int height, std::span<std::uint8_t> out);

// Decodes blocks (Bytes(width, height)) into rgba (width * height * 4),
// alpha 255. False when the sizes do not match.
bool Decode(std::span<const std::uint8_t> blocks, int width, int height, std::span<std::uint8_t> rgba);

// Normal maps keep two channels, x (red) and y (green), in blocks of 4 x 4
// texels of 16 bytes: for each channel two 8-bit ends and a 3-bit choice of
// eight values between them per texel; z is rebuilt as sqrt(1 - x^2 - y^2)
// (the map's directions are of unit length). Same order of blocks as above.
std::size_t NormalBytes(int width, int height);

// Encodes the red and green of rgba into out (NormalBytes(width, height)).
// False (out untouched) when the sizes do not match.
bool EncodeNormals(std::span<const std::uint8_t> rgba, int width, int height, std::span<std::uint8_t> out);

// Pictures with transparency keep their alpha in blocks of 4 x 4 texels of
// 16 bytes: the alpha as one channel above (8 bytes), then the colour block
// as for opaque pictures (always its four-colour form).
std::size_t AlphaBytes(int width, int height);
bool EncodeWithAlpha(std::span<const std::uint8_t> rgba, int width, int height, std::span<std::uint8_t> out);
bool DecodeWithAlpha(std::span<const std::uint8_t> blocks, int width, int height, std::span<std::uint8_t> rgba);

// Decodes normal blocks into rgba: x and y as encoded, z rebuilt into blue,
// alpha 255. False when the sizes do not match.
bool DecodeNormals(std::span<const std::uint8_t> blocks, int width, int height, std::span<std::uint8_t> rgba);

// The three forms by kind of picture.
enum class Form { Colour, Normals, WithAlpha };
std::size_t BytesOf(Form form, int width, int height);
bool EncodeAs(Form form, std::span<const std::uint8_t> rgba, int width, int height, std::span<std::uint8_t> out);

// Encodes a picture's levels, base (width x height) then each of mips
// (halved each time), into blocks of one form, a list per level. False
// (blocks untouched) when a level's size does not match.
bool EncodeLevels(Form form, const std::vector<std::uint8_t>& base, const std::vector<std::vector<std::uint8_t>>& mips,
                  int width, int height, std::vector<std::vector<std::uint8_t>>& blocks);

}  // namespace Plat::TextureBlocks
