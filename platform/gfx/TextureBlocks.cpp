/*
 * Packs RGBA pictures into blocks of 4 x 4 texels and unpacks them, in the layouts known as BC1
 * (colour, 8 bytes a block), BC3 (colour with alpha, 16) and BC5 (two channels, here the x and y
 * of normals, 16). Encoders gather 16 texels through EdgeTexel and pass them to EncodeBlock for
 * colour or EncodeChannel for a single channel; decoders rebuild the small palettes and write
 * through InsideTexel. Each coder checks both buffer sizes first and returns false with the output
 * untouched when they don't fit, so callers size the buffers with the matching byte count
 * function. Blocks run row by row, starting at the picture's first row.
 */
#include "platform/gfx/TextureBlocks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace Plat::TextureBlocks {

namespace {

using Rgb = std::array<float, 3>;

std::uint16_t To565(const Rgb& c)
{
    const auto q = [](float v, float levels) {
        // Clamped first because the ends computed in EncodeBlock and Refit can lie outside 0..255.
        // Rounds to the nearest step: 128 gives 128 * 31 / 255 + 0.5 = 16.06, so 16, in red and
        // blue, and 32 in green.
        const float s = std::clamp(v, 0.0f, 255.0f) * levels / 255.0f + 0.5f;
        return static_cast<std::uint16_t>(std::min(levels, std::floor(s)));
    };
    return static_cast<std::uint16_t>((q(c[0], 31.0f) << 11) | (q(c[1], 63.0f) << 5) | q(c[2], 31.0f));
}

// The 8-bit colour a 5:6:5 value stands for (bits repeated into the low ones).
Rgb From565(std::uint16_t v)
{
    // Repeating the top bits makes 0 and 31 land exactly on 0 and 255. A red of 16 becomes 128 | 4
    // = 132, and a green of 32 becomes 128 | 2 = 130.
    const unsigned r = (v >> 11) & 31u, g = (v >> 5) & 63u, b = v & 31u;
    return {static_cast<float>((r << 3) | (r >> 2)), static_cast<float>((g << 2) | (g >> 4)),
            static_cast<float>((b << 3) | (b >> 2))};
}

// The four colours of a block whose first end colour is the greater (the
// four-colour form).
void Palette(std::uint16_t c0, std::uint16_t c1, std::array<Rgb, 4>& p)
{
    p[0] = From565(c0);
    p[1] = From565(c1);
    for (int k = 0; k < 3; ++k) {
        // Index 2 lies nearer the first end and index 3 nearer the second: ends of 255 and 0 give
        // 170 and 85. Refit's weights depend on this order.
        p[2][k] = std::floor((2.0f * p[0][k] + p[1][k]) / 3.0f);
        p[3][k] = std::floor((p[0][k] + 2.0f * p[1][k]) / 3.0f);
    }
}

float Distance(const Rgb& a, const Rgb& b)
{
    // Left squared, since the result is only compared and summed.
    const float dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
    return dr * dr + dg * dg + db * db;
}

// Picks each texel's nearest colour; the summed squared error.
float Choose(const std::array<Rgb, 16>& texels, const std::array<Rgb, 4>& p, std::uint32_t& indices)
{
    float error = 0.0f;
    indices = 0;
    for (int i = 0; i < 16; ++i) {
        int best = 0;
        float bestDistance = Distance(texels[static_cast<std::size_t>(i)], p[0]);
        for (int k = 1; k < 4; ++k) {
            const float d = Distance(texels[static_cast<std::size_t>(i)], p[static_cast<std::size_t>(k)]);
            // Strictly less, so a tie goes to the lowest index.
            if (d < bestDistance) {
                bestDistance = d;
                best = k;
            }
        }
        error += bestDistance;
        // Texel i takes bits 2i and 2i + 1: texel 3 choosing colour 2 adds 2 << 6 = 128.
        indices |= static_cast<std::uint32_t>(best) << (2 * i);
    }
    return error;
}

// A block for end colours a and b (in any order): the four-colour form, its
// indices and error.
struct Candidate {
    std::uint16_t c0 = 0;
    std::uint16_t c1 = 0;
    std::uint32_t indices = 0;
    float error = 0.0f;
};

Candidate Fit(const std::array<Rgb, 16>& texels, const Rgb& a, const Rgb& b)
{
    Candidate c;
    c.c0 = To565(a);
    c.c1 = To565(b);
    // The order of the stored ends is what tells Decode which form a block has, the greater first
    // meaning four colours. Swapping is harmless here because the indices are chosen afterwards,
    // against the swapped ends.
    if (c.c0 < c.c1) std::swap(c.c0, c.c1);
    // Different colours can meet here once rounded to 5:6:5. Equal ends make Decode use the
    // three-colour form, whose index 3 is black, so only index 0 may appear in such a block.
    if (c.c0 == c.c1) {
        // One colour: every texel the first (the three-colour form's first
        // colour is the same).
        std::array<Rgb, 4> p;
        p.fill(From565(c.c0));
        c.error = Choose(texels, p, c.indices);
        c.indices = 0;
        return c;
    }
    std::array<Rgb, 4> p;
    Palette(c.c0, c.c1, p);
    c.error = Choose(texels, p, c.indices);
    return c;
}

// Least-squares end colours for the chosen indices (false when the texels
// all chose one end).
bool Refit(const std::array<Rgb, 16>& texels, std::uint32_t indices, Rgb& a, Rgb& b)
{
    // Share of the first end in each palette colour, by index; the second end has the rest. Must
    // match the order in Palette.
    static constexpr float weight[4] = {1.0f, 0.0f, 2.0f / 3.0f, 1.0f / 3.0f};
    float aa = 0.0f, bb = 0.0f, ab = 0.0f;
    Rgb ax{}, bx{};
    for (int i = 0; i < 16; ++i) {
        const float w = weight[(indices >> (2 * i)) & 3u], v = 1.0f - w;
        // Sums for the two normal equations of texel = w * a + v * b. With 8 texels on index 0 and
        // 8 on index 1, aa and bb are 8 and ab is 0, so a and b come out as the plain means of the
        // two groups.
        aa += w * w;
        bb += v * v;
        ab += w * v;
        for (int k = 0; k < 3; ++k) {
            ax[static_cast<std::size_t>(k)] += w * texels[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)];
            bx[static_cast<std::size_t>(k)] += v * texels[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)];
        }
    }
    // Zero whenever all 16 texels share one index, a middle one included, because the two ends
    // then can't be told apart. a and b are left untouched in that case.
    const float det = aa * bb - ab * ab;
    if (std::fabs(det) < 1e-6f) return false;
    for (int k = 0; k < 3; ++k) {
        const auto s = static_cast<std::size_t>(k);
        a[s] = (bb * ax[s] - ab * bx[s]) / det;
        b[s] = (aa * bx[s] - ab * ax[s]) / det;
    }
    return true;
}

void EncodeBlock(const std::array<Rgb, 16>& texels, std::uint8_t* out)
{
    // Finds a line through the block's colours, places two ends on it, fits the indices, then
    // tries once to improve the ends for those indices. Writes 8 bytes to out.
    Rgb mean{};
    for (const Rgb& t : texels)
        for (int k = 0; k < 3; ++k) mean[static_cast<std::size_t>(k)] += t[static_cast<std::size_t>(k)] / 16.0f;
    // The colours' main direction: a few steps of the power method on their
    // covariance, starting from the spread of the widest channel.
    float cov[6] = {};
    // The matrix is symmetric, so six sums hold it: rr, rg, rb, gg, gb, bb.
    for (const Rgb& t : texels) {
        const float r = t[0] - mean[0], g = t[1] - mean[1], b = t[2] - mean[2];
        cov[0] += r * r;
        cov[1] += r * g;
        cov[2] += r * b;
        cov[3] += g * g;
        cov[4] += g * b;
        cov[5] += b * b;
    }
    Rgb axis{1.0f, 1.0f, 1.0f};
    // Takes the matrix row of the channel with the largest variance, divided by that variance. The
    // 1e-6 keeps the division finite for a block of one colour, where the axis becomes (1, 0, 0).
    if (cov[0] >= cov[3] && cov[0] >= cov[5])
        axis = {1.0f, cov[1] / (cov[0] + 1e-6f), cov[2] / (cov[0] + 1e-6f)};
    else if (cov[3] >= cov[5])
        axis = {cov[1] / (cov[3] + 1e-6f), 1.0f, cov[4] / (cov[3] + 1e-6f)};
    else
        axis = {cov[2] / (cov[5] + 1e-6f), cov[4] / (cov[5] + 1e-6f), 1.0f};
    // Each product with the matrix turns the axis further toward the direction of greatest spread;
    // normalising keeps its length at 1, so the projections below are true distances.
    for (int step = 0; step < 4; ++step) {
        const Rgb n{cov[0] * axis[0] + cov[1] * axis[1] + cov[2] * axis[2],
                    cov[1] * axis[0] + cov[3] * axis[1] + cov[4] * axis[2],
                    cov[2] * axis[0] + cov[4] * axis[1] + cov[5] * axis[2]};
        const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // A block of one colour has an all-zero matrix; stopping here keeps the starting axis and
        // avoids dividing by zero.
        if (len < 1e-6f) break;
        axis = {n[0] / len, n[1] / len, n[2] / len};
    }
    // Distances are measured from the mean, which projects to 0, so starting both at 0 is right:
    // lo ends at or below it and hi at or above.
    float lo = 0.0f, hi = 0.0f;
    for (const Rgb& t : texels) {
        const float d = (t[0] - mean[0]) * axis[0] + (t[1] - mean[1]) * axis[1] + (t[2] - mean[2]) * axis[2];
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    // The ends drawn in a little: the line's extremes are rarely met.
    const float inset = (hi - lo) / 16.0f;
    // Projections from -80 to 80 give an inset of 160 / 16 = 10 and ends at -70 and 70.
    lo += inset;
    hi -= inset;
    Rgb a, b;
    for (int k = 0; k < 3; ++k) {
        const auto s = static_cast<std::size_t>(k);
        a[s] = mean[s] + axis[s] * hi;
        b[s] = mean[s] + axis[s] * lo;
    }
    Candidate best = Fit(texels, a, b);
    // A perfect fit can't be improved, so the second pass is skipped for it.
    if (best.error > 0.0f && Refit(texels, best.indices, a, b)) {
        const Candidate refit = Fit(texels, a, b);
        // The solved ends are ideal only before rounding to 5:6:5, which can make them worse than
        // the first pair; the better block is kept.
        if (refit.error < best.error) best = refit;
    }
    // Bytes are written out one by one, low byte first, so the layout doesn't depend on the
    // machine's byte order.
    out[0] = static_cast<std::uint8_t>(best.c0 & 0xff);
    out[1] = static_cast<std::uint8_t>(best.c0 >> 8);
    out[2] = static_cast<std::uint8_t>(best.c1 & 0xff);
    out[3] = static_cast<std::uint8_t>(best.c1 >> 8);
    for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<std::uint8_t>((best.indices >> (8 * i)) & 0xffu);
}

// One channel of 16 texels in 8 bytes: the ends (first the greater: the
// eight-value form) and 3-bit choices, texel i at bits 3i of bytes 2..7.
void EncodeChannel(const std::array<std::uint8_t, 16>& v, std::uint8_t* out)
{
    std::uint8_t lo = 255, hi = 0;
    for (std::uint8_t x : v) {
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    out[0] = hi;
    out[1] = lo;
    std::uint64_t bits = 0;
    // With equal ends span would be 0. The bits then stay 0, each texel choosing the first end,
    // which DecodeChannel reads correctly in either of its forms.
    if (hi > lo) {
        // Values along the line: choice 0 is hi, 1 is lo, 2..7 from hi to lo.
        static constexpr int order[8] = {0, 2, 3, 4, 5, 6, 7, 1};
        const float span = static_cast<float>(hi - lo);
        for (int i = 0; i < 16; ++i) {
            // Counts sevenths of the way from hi down to lo, then order turns that step into the
            // stored choice. With ends 200 and 60, a value of 120 is 80 / 140 * 7 = step 4, stored
            // as 5, and DecodeChannel gives back (3 * 200 + 4 * 60) / 7 = 120.
            const float t = static_cast<float>(hi - v[static_cast<std::size_t>(i)]) / span * 7.0f;
            const int step = std::clamp(static_cast<int>(t + 0.5f), 0, 7);
            bits |= static_cast<std::uint64_t>(order[step]) << (3 * i);
        }
    }
    for (int i = 0; i < 6; ++i) out[2 + i] = static_cast<std::uint8_t>((bits >> (8 * i)) & 0xffu);
}

void DecodeChannel(const std::uint8_t* block, std::array<std::uint8_t, 16>& v)
{
    const float a = block[0], b = block[1];
    float p[8] = {a, b, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    if (block[0] > block[1]) {
        for (int k = 2; k < 8; ++k) p[k] = (static_cast<float>(8 - k) * a + static_cast<float>(k - 1) * b) / 7.0f;
    } else {
        // Ends not in falling order mean four values between them plus fixed 0 and 255: ends 50
        // and 100 give 60, 70, 80 and 90. EncodeChannel reaches this form only with equal ends,
        // but blocks made elsewhere may use it fully.
        for (int k = 2; k < 6; ++k) p[k] = (static_cast<float>(6 - k) * a + static_cast<float>(k - 1) * b) / 5.0f;
        p[6] = 0.0f;
        p[7] = 255.0f;
    }
    std::uint64_t bits = 0;
    for (int i = 0; i < 6; ++i) bits |= static_cast<std::uint64_t>(block[2 + i]) << (8 * i);
    // The added 0.5 rounds to the nearest byte, since the values between the ends are kept as
    // fractions.
    for (int i = 0; i < 16; ++i)
        v[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(std::clamp(p[(bits >> (3 * i)) & 7u] + 0.5f, 0.0f, 255.0f));
}

// A picture of width x height texels, four bytes each, and its blocks.
bool SizesMatch(std::size_t pixels, std::size_t blocks, int width, int height, std::size_t expected)
{
    // Bytes has already answered 0 for a side below 1 when this runs; testing the sides first
    // keeps a bad size from matching empty buffers.
    return width >= 1 && height >= 1 &&
           pixels == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 && blocks == expected;
}

std::size_t TexelOffset(int row, int column, int width)
{
    return (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column)) * 4;
}

// Texel i (row by row) of block (bx, by); encoders repeat the picture's last
// row and column past its edge.
const std::uint8_t* EdgeTexel(std::span<const std::uint8_t> rgba, int width, int height, int bx, int by, int i)
{
    // In a picture 5 wide, block 1 covers columns 4..7 and all four read column 4. Repeating real
    // texels keeps the padding from bringing foreign colours into the block's fit.
    return rgba.data() + TexelOffset(std::min(by * 4 + i / 4, height - 1), std::min(bx * 4 + i % 4, width - 1), width);
}

// Texel i of block (bx, by), or null past the picture's edge: decoders write
// only inside it.
std::uint8_t* InsideTexel(std::span<std::uint8_t> rgba, int width, int height, int bx, int by, int i)
{
    const int row = by * 4 + i / 4, column = bx * 4 + i % 4;
    // Tested before the offset is formed, because a column past the edge would otherwise land in
    // the next row.
    return row < height && column < width ? rgba.data() + TexelOffset(row, column, width) : nullptr;
}

}  // namespace

std::size_t NormalBytes(int width, int height) { return Bytes(width, height) * 2; }

bool EncodeNormals(std::span<const std::uint8_t> rgba, int width, int height, std::span<std::uint8_t> out)
{
    if (!SizesMatch(rgba.size(), out.size(), width, height, NormalBytes(width, height))) return false;
    const int across = (width + 3) / 4, down = (height + 3) / 4;
    std::array<std::uint8_t, 16> x, y;
    std::uint8_t* block = out.data();
    for (int by = 0; by < down; ++by) {
        for (int bx = 0; bx < across; ++bx, block += 16) {
            for (int i = 0; i < 16; ++i) {
                // Only red and green are kept; blue and alpha of the source are ignored, and
                // DecodeNormals rebuilds them.
                const std::uint8_t* p = EdgeTexel(rgba, width, height, bx, by, i);
                x[static_cast<std::size_t>(i)] = p[0];
                y[static_cast<std::size_t>(i)] = p[1];
            }
            EncodeChannel(x, block);
            EncodeChannel(y, block + 8);
        }
    }
    return true;
}

bool DecodeNormals(std::span<const std::uint8_t> blocks, int width, int height, std::span<std::uint8_t> rgba)
{
    // The same check as in the encoder with the buffers' roles exchanged: the pixel buffer still
    // comes first.
    if (!SizesMatch(rgba.size(), blocks.size(), width, height, NormalBytes(width, height))) return false;
    const int across = (width + 3) / 4, down = (height + 3) / 4;
    std::array<std::uint8_t, 16> x, y;
    const std::uint8_t* block = blocks.data();
    for (int by = 0; by < down; ++by) {
        for (int bx = 0; bx < across; ++bx, block += 16) {
            DecodeChannel(block, x);
            DecodeChannel(block + 8, y);
            for (int i = 0; i < 16; ++i) {
                std::uint8_t* o = InsideTexel(rgba, width, height, bx, by, i);
                if (!o) continue;
                const float nx = x[static_cast<std::size_t>(i)] / 127.5f - 1.0f;
                const float ny = y[static_cast<std::size_t>(i)] / 127.5f - 1.0f;
                // Recovers z from the unit length of a normal. Rounding can push x and y past
                // length 1, so the max keeps the root real: x and y both 255 give z 0, stored as
                // 128. The root is never negative, so a normal pointing inward can't be
                // represented.
                const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
                o[0] = x[static_cast<std::size_t>(i)];
                o[1] = y[static_cast<std::size_t>(i)];
                o[2] = static_cast<std::uint8_t>(std::clamp((nz + 1.0f) * 127.5f + 0.5f, 0.0f, 255.0f));
                o[3] = 255;
            }
        }
    }
    return true;
}

std::size_t AlphaBytes(int width, int height) { return Bytes(width, height) * 2; }

bool EncodeWithAlpha(std::span<const std::uint8_t> rgba, int width, int height, std::span<std::uint8_t> out)
{
    if (!SizesMatch(rgba.size(), out.size(), width, height, AlphaBytes(width, height))) return false;
    const int across = (width + 3) / 4, down = (height + 3) / 4;
    std::array<Rgb, 16> texels;
    std::array<std::uint8_t, 16> alpha;
    std::uint8_t* block = out.data();
    for (int by = 0; by < down; ++by) {
        for (int bx = 0; bx < across; ++bx, block += 16) {
            for (int i = 0; i < 16; ++i) {
                const std::uint8_t* p = EdgeTexel(rgba, width, height, bx, by, i);
                texels[static_cast<std::size_t>(i)] = {static_cast<float>(p[0]), static_cast<float>(p[1]),
                                                       static_cast<float>(p[2])};
                alpha[static_cast<std::size_t>(i)] = p[3];
            }
            // The alpha half comes first in the block and the colour half at byte 8, where
            // DecodeWithAlpha looks for it.
            EncodeChannel(alpha, block);
            EncodeBlock(texels, block + 8);
        }
    }
    return true;
}

bool DecodeWithAlpha(std::span<const std::uint8_t> blocks, int width, int height, std::span<std::uint8_t> rgba)
{
    if (!SizesMatch(rgba.size(), blocks.size(), width, height, AlphaBytes(width, height))) return false;
    const int across = (width + 3) / 4, down = (height + 3) / 4;
    std::array<std::uint8_t, 16> alpha;
    const std::uint8_t* block = blocks.data();
    for (int by = 0; by < down; ++by) {
        for (int bx = 0; bx < across; ++bx, block += 16) {
            DecodeChannel(block, alpha);
            const auto c0 = static_cast<std::uint16_t>(block[8] | (block[9] << 8));
            const auto c1 = static_cast<std::uint16_t>(block[10] | (block[11] << 8));
            std::array<Rgb, 4> p;
            // The ends aren't compared here as they are in Decode: in this layout the colour half
            // always has four colours. The equal-ended blocks of EncodeBlock read the same either
            // way, as they use index 0 only.
            Palette(c0, c1, p);
            // Widened before shifting, so a top byte of 128 or more doesn't run into the sign bit
            // of an int.
            const std::uint32_t indices =
                static_cast<std::uint32_t>(block[12]) | (static_cast<std::uint32_t>(block[13]) << 8) |
                (static_cast<std::uint32_t>(block[14]) << 16) | (static_cast<std::uint32_t>(block[15]) << 24);
            for (int i = 0; i < 16; ++i) {
                std::uint8_t* o = InsideTexel(rgba, width, height, bx, by, i);
                if (!o) continue;
                const Rgb& c = p[(indices >> (2 * i)) & 3u];
                // Palette colours are whole numbers within 0..255, so the cast loses nothing.
                for (int k = 0; k < 3; ++k) o[k] = static_cast<std::uint8_t>(c[static_cast<std::size_t>(k)]);
                o[3] = alpha[static_cast<std::size_t>(i)];
            }
        }
    }
    return true;
}

std::size_t Bytes(int width, int height)
{
    if (width < 1 || height < 1) return 0;
    // Part blocks count as whole ones: 5 x 3 needs 2 x 1 blocks, 16 bytes, and even 1 x 1 takes 8.
    return static_cast<std::size_t>((width + 3) / 4) * static_cast<std::size_t>((height + 3) / 4) * 8;
}

bool Encode(std::span<const std::uint8_t> rgba, int width, int height, std::span<std::uint8_t> out)
{
    if (!SizesMatch(rgba.size(), out.size(), width, height, Bytes(width, height))) return false;
    const int across = (width + 3) / 4, down = (height + 3) / 4;
    std::array<Rgb, 16> texels;
    std::uint8_t* block = out.data();
    for (int by = 0; by < down; ++by) {
        for (int bx = 0; bx < across; ++bx, block += 8) {
            for (int i = 0; i < 16; ++i) {
                // Alpha is not read; Decode gives 255 for each texel.
                const std::uint8_t* p = EdgeTexel(rgba, width, height, bx, by, i);
                texels[static_cast<std::size_t>(i)] = {static_cast<float>(p[0]), static_cast<float>(p[1]),
                                                       static_cast<float>(p[2])};
            }
            EncodeBlock(texels, block);
        }
    }
    return true;
}

bool Decode(std::span<const std::uint8_t> blocks, int width, int height, std::span<std::uint8_t> rgba)
{
    if (!SizesMatch(rgba.size(), blocks.size(), width, height, Bytes(width, height))) return false;
    const int across = (width + 3) / 4, down = (height + 3) / 4;
    const std::uint8_t* block = blocks.data();
    for (int by = 0; by < down; ++by) {
        for (int bx = 0; bx < across; ++bx, block += 8) {
            const auto c0 = static_cast<std::uint16_t>(block[0] | (block[1] << 8));
            const auto c1 = static_cast<std::uint16_t>(block[2] | (block[3] << 8));
            std::array<Rgb, 4> p;
            // Compared as plain 16-bit numbers, not by brightness. Fit puts the greater first, so
            // its blocks come to the other branch only when their ends are equal.
            if (c0 > c1) {
                Palette(c0, c1, p);
            } else {
                // The three-colour form: a mean, and black.
                p[0] = From565(c0);
                p[1] = From565(c1);
                for (int k = 0; k < 3; ++k)
                    p[2][static_cast<std::size_t>(k)] =
                        std::floor((p[0][static_cast<std::size_t>(k)] + p[1][static_cast<std::size_t>(k)]) / 2.0f);
                // Index 3 comes out as opaque black, since alpha is set to 255 below whatever the
                // index.
                p[3] = {0.0f, 0.0f, 0.0f};
            }
            const std::uint32_t indices =
                static_cast<std::uint32_t>(block[4]) | (static_cast<std::uint32_t>(block[5]) << 8) |
                (static_cast<std::uint32_t>(block[6]) << 16) | (static_cast<std::uint32_t>(block[7]) << 24);
            for (int i = 0; i < 16; ++i) {
                std::uint8_t* o = InsideTexel(rgba, width, height, bx, by, i);
                if (!o) continue;
                const Rgb& c = p[(indices >> (2 * i)) & 3u];
                for (int k = 0; k < 3; ++k) o[k] = static_cast<std::uint8_t>(c[static_cast<std::size_t>(k)]);
                o[3] = 255;
            }
        }
    }
    return true;
}

std::size_t BytesOf(Form form, int width, int height)
{
    switch (form) {
    case Form::Normals: return NormalBytes(width, height);
    case Form::WithAlpha: return AlphaBytes(width, height);
    // Colour leaves the switch and shares the final return with any value outside the enum;
    // EncodeAs does the same, so size and encoder agree for each form.
    case Form::Colour: break;
    }
    return Bytes(width, height);
}

bool EncodeAs(Form form, std::span<const std::uint8_t> rgba, int width, int height, std::span<std::uint8_t> out)
{
    switch (form) {
    case Form::Normals: return EncodeNormals(rgba, width, height, out);
    case Form::WithAlpha: return EncodeWithAlpha(rgba, width, height, out);
    case Form::Colour: break;
    }
    return Encode(rgba, width, height, out);
}

bool EncodeLevels(Form form, const std::vector<std::uint8_t>& base, const std::vector<std::vector<std::uint8_t>>& mips,
                  int width, int height, std::vector<std::vector<std::uint8_t>>& blocks)
{
    // Level 0 is base and level n is mips[n - 1]. The result is built apart and moved at the end,
    // so a failure at some level leaves the caller's blocks unchanged.
    std::vector<std::vector<std::uint8_t>> out(mips.size() + 1);
    for (std::size_t level = 0; level < out.size(); ++level) {
        // Sides halve rounding down and stop at 1: a 6 x 2 base with two mips expects 6 x 2, 3 x 1
        // and 1 x 1, giving 16, 8 and 8 bytes in the Colour form.
        const int w = std::max(1, width >> level), h = std::max(1, height >> level);
        out[level].resize(BytesOf(form, w, h));
        // Fails when a level's data isn't exactly w * h * 4 bytes, so the mips must be tightly
        // packed RGBA of these very sizes.
        if (!EncodeAs(form, level == 0 ? base : mips[level - 1], w, h, out[level])) return false;
    }
    blocks = std::move(out);
    return true;
}

}  // namespace Plat::TextureBlocks
