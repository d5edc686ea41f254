#pragma once
// Plat::IsPngOrJpeg: whether bytes are a PNG or a JPEG file that the image
// decoder may be given. The decoders take these two kinds only (every
// picture the app ships is one of them), so that outside bytes never reach
// the decoder's readers of the other formats it knows. A JPEG whose Huffman
// table lists more than 256 codes is refused too: the decoder's table
// builder writes past its tables on one (found by the fuzz target).

#include <cstddef>
#include <cstdint>
#include <span>

namespace Plat {

namespace Detail {

// Every DHT segment of a JPEG (before and between scans) lists at most 256
// codes per table. Bytes that end early are left to the decoder, which
// reads them as zeros.
inline bool JpegHuffmanTablesFit(std::span<const std::uint8_t> b)
{
    std::size_t i = 2;  // after the start-of-image marker
    while (i + 1 < b.size()) {
        if (b[i] != 0xff) {
            ++i;  // entropy-coded data of a scan: look for the next marker
            continue;
        }
        const std::uint8_t marker = b[i + 1];
        if (marker == 0xff) {
            ++i;  // fill byte
            continue;
        }
        i += 2;
        // Stuffed zero, restart markers and standalone markers carry no length.
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;
        if (marker == 0xd9) return true;  // end of image
        if (i + 1 >= b.size()) return true;
        const std::size_t length = (std::size_t{b[i]} << 8) | b[i + 1];
        const std::size_t end = i + length;
        if (marker == 0xc4) {
            std::size_t p = i + 2;
            while (p < end && p < b.size()) {
                std::size_t codes = 0;
                for (std::size_t k = 1; k <= 16 && p + k < b.size(); ++k) codes += b[p + k];
                if (codes > 256) return false;
                p += 17 + codes;
            }
        }
        if (length < 2) return true;  // the decoder refuses it
        i = end;
    }
    return true;
}

}  // namespace Detail

inline bool IsPngOrJpeg(std::span<const std::uint8_t> bytes)
{
    static constexpr std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static constexpr std::uint8_t jpeg[] = {0xff, 0xd8, 0xff};
    const auto starts = [&bytes](std::span<const std::uint8_t> magic) {
        if (bytes.size() < magic.size()) return false;
        for (std::size_t i = 0; i < magic.size(); ++i)
            if (bytes[i] != magic[i]) return false;
        return true;
    };
    if (starts(png)) return true;
    return starts(jpeg) && Detail::JpegHuffmanTablesFit(bytes);
}

}  // namespace Plat
