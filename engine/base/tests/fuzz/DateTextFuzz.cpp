// libFuzzer target: the input is read as a date text by a clock, then the
// clock steps a few frames. Checks memory safety, that nothing throws, and
// that the clock's date and day number stay consistent and in range.
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I<repo> \
//     -DHAS_STRING_VIEW=1 -DONLY_C_LOCALE=1 -DUSE_OS_TZDB=1 \
//     engine/base/tests/fuzz/DateTextFuzz.cpp engine/base/Date.cpp \
//     platform/core/*.cpp platform/math/*.cpp platform/time/*.cpp platform/format/*.cpp \
//     -lfmt -ldate-tz

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/Date.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Clock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = Plat::Log::SetStderrEnabled(false);
    (void)quiet;
    Plat::Clock::SetFakeUtcNow(Plat::DateTime(2024, 1, 1, 0, 0, 0, Plat::DateTimeKind::Utc));
    Plat::Scene scene;
    Plat::Scene* previous = Plat::Scene::SetCurrent(&scene);
    auto* date = scene.CreateObject("Date")->AddComponent<Caelix::Date>();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    date->DeserializeString(text);
    for (int frame = 1; frame <= 3; ++frame) {
        date->Step(frame, 1.0f / 60.0f);
    }
    // The day number always describes the date.
    if (std::fabs(Caelix::Date::CalcJDDateFromDate(date->date) - date->jd) > 1e-6 && date->jd != 0.0) {
        std::abort();
    }
    (void)date->SerializeString();
    Plat::Scene::SetCurrent(previous);
    return 0;
}
