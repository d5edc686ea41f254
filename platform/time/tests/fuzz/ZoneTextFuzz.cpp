// libFuzzer target: the input as a zone id and as a POSIX TZ rule; whatever
// is found is asked for offsets and conversions at an instant taken from the
// first bytes.
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -DUSE_OS_TZDB=1 -I<repo> \
//     platform/time/tests/fuzz/ZoneTextFuzz.cpp platform/time/*.cpp -ldate-tz

#include "platform/time/TimeZone.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Plat;
    long long ticks = 0;
    if (size >= sizeof ticks) {
        std::memcpy(&ticks, data, sizeof ticks);
        data += sizeof ticks;
        size -= sizeof ticks;
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const DateTime utc(ticks, DateTimeKind::Utc);
    const DateTime wall(ticks, DateTimeKind::Unspecified);
    for (const auto& zone : {TimeZone::FindById(text), TimeZone::FromPosixRule(text)}) {
        if (!zone) continue;
        (void)zone->GetUtcOffset(utc);
        (void)zone->GetUtcOffset(wall);
        (void)zone->IsDaylightSavingTime(utc);
        (void)zone->ToLocal(utc);
        (void)zone->ToUtc(wall);
        (void)zone->DisplayName();
    }
    return 0;
}
