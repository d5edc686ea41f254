// libFuzzer target: element-set text split into three lines, parsed, and
// when it parses, built into an orbit and propagated and converted to
// geodetic coordinates at a time taken from the input.
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I<repo> \
//     platform/sgp4/tests/fuzz/TleFuzz.cpp platform/sgp4/*.cpp

#include "platform/sgp4/Geodetic.h"
#include "platform/sgp4/Orbit.h"
#include "platform/sgp4/Tle.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Plat::Sgp4;
    double minutes = 0.0;
    if (size >= sizeof(double)) {
        std::memcpy(&minutes, data, sizeof(double));
        data += sizeof(double);
        size -= sizeof(double);
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t a = text.find('\n');
    const std::size_t b = a == std::string_view::npos ? a : text.find('\n', a + 1);
    if (b == std::string_view::npos) {
        return 0;
    }
    Tle tle;
    if (Tle::Parse(text.substr(0, a), text.substr(a + 1, b - a - 1), text.substr(b + 1), tle) != TleError::None) {
        return 0;
    }
    (void)tle.EpochUtc();
    Orbit orbit;
    orbit.Init(tle);
    TemeState state;
    orbit.Propagate(minutes, state);
    (void)Geodetic::FromTeme(state.position, state.jdUtc);
    return 0;
}
