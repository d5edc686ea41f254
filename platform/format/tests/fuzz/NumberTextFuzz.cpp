// libFuzzer target: the input is read by every number parser; a double taken
// from its first bytes is written with the general, fixed and custom forms,
// the pattern being the rest of the input. Checks memory safety and that the
// general text of a float reads back to the same text.
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I<repo> \
//     platform/format/tests/fuzz/NumberTextFuzz.cpp platform/format/*.cpp

#include "platform/format/Format.h"

#include <cmath>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Plat::Format;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int i;
    long long l;
    float f;
    double d;
    (void)Format::TryParse(text, i);
    (void)Format::TryParse(text, l);
    (void)Format::TryParse(text, f);
    (void)Format::TryParse(text, d);

    double v = 0;
    if (size >= sizeof v) {
        std::memcpy(&v, data, sizeof v);
        data += sizeof v;
        size -= sizeof v;
    }
    // Doubles beyond the float range become infinities, not a cast out of range.
    const float g = std::fabs(v) <= FLT_MAX || !std::isfinite(v)
                        ? static_cast<float>(v)
                        : std::copysign(HUGE_VALF, static_cast<float>(v > 0 ? 1 : -1));
    const std::string_view pattern(reinterpret_cast<const char*>(data), size < 64 ? size : 64);
    (void)Format::Custom(v, pattern);
    (void)Format::Custom(g, pattern);
    (void)Format::Custom(static_cast<long long>(size) - 32, pattern);
    (void)Format::Fixed(v, static_cast<int>(size % 120));
    (void)Format::General(v, static_cast<int>(size % 120));

    float back = 0;
    if (!Format::TryParse(Format::General(g), back) || Format::General(back) != Format::General(g)) std::abort();
    return 0;
}
