// libFuzzer target: arbitrary bytes decoded as an image file (PNG or JPEG;
// other kinds are refused before the decoder). The decoder is compiled from
// its header into the fuzz build, so its code is instrumented too. Checks
// memory safety and that a decoded image has exactly width x height x 4
// bytes.

#include "platform/core/Log.h"
#include "platform/gfx/draw/ImageFile.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        Plat::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    Plat::ImageData image;
    if (Plat::ImageFile::Decode(std::span<const std::uint8_t>(data, size), image)) {
        const auto expected = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4u;
        if (image.width < 1 || image.height < 1 || image.rgba.size() != expected) __builtin_trap();
    }
    return 0;
}
