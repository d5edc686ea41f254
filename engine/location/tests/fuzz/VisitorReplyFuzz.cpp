// libFuzzer target: the input is read as a visitor-location reply by the web
// source, and as a locale name by the device region. Checks memory safety,
// that nothing throws, that parsed angles are within their ranges or NaN,
// and that kept texts are plain text of bounded length.
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I<repo> \
//     -DHAS_STRING_VIEW=1 -DONLY_C_LOCALE=1 -DUSE_OS_TZDB=1 \
//     engine/location/tests/fuzz/VisitorReplyFuzz.cpp engine/location/*.cpp \
//     platform/core/*.cpp platform/math/*.cpp platform/format/*.cpp platform/storage/*.cpp \
//     platform/net/*.cpp platform/sensors/*.cpp platform/time/*.cpp \
//     -lfmt -lsqlite3 -lcurl -ldate-tz

#include "engine/location/DeviceRegion.h"
#include "engine/location/GeoFind.h"
#include "engine/location/GeoFindFromPHP.h"
#include "engine/location/PlainText.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool IsPlain(const std::string& s, std::size_t maxBytes)
{
    if (s.size() > maxBytes) return false;
    for (char c : s) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '<' || c == '>') return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = Plat::Log::SetStderrEnabled(false);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Plat::Scene scene;
    Plat::Scene* previous = Plat::Scene::SetCurrent(&scene);
    auto* php = scene.CreateObject("GeoFind")->AddComponent<Caelix::GeoFind::GeoFind_FromPHP>();
    php->ParseReply(text);
    if (!std::isnan(php->lat) && !(php->lat >= -90.0f && php->lat <= 90.0f)) std::abort();
    if (!std::isnan(php->lon) && !(php->lon >= -180.0f && php->lon <= 180.0f)) std::abort();
    for (const std::string* s : {&php->ip, &php->countryCode, &php->country, &php->region, &php->city})
        if (!IsPlain(*s, Caelix::PlainText::DefaultMaxBytes)) std::abort();
    if (!IsPlain(php->result, Caelix::GeoFind::GeoFind_FromPHP::MaxReplyBytes)) std::abort();
    const std::string code = Caelix::DeviceRegion::CodeFromLocaleName(text);
    if (code.size() != 2) std::abort();
    (void)Caelix::GeoFind::GetCountryCodeBase(text);
    Plat::Scene::SetCurrent(previous);
    return 0;
}
