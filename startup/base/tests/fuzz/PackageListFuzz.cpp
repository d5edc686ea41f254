// libFuzzer target: the input is the package list (Bodies/index.json). The
// reader must refuse or accept without throwing, and every entry it keeps
// has a safe relative path.

#include "platform/core/Log.h"
#include "startup/base/BodyBundleLoader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        Plat::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)ready;
    std::vector<::BodyBundleLoader::BodyBundleSource> list;
    if (::BodyBundleLoader::ParseIndex(std::string_view(reinterpret_cast<const char*>(data), size), list)) {
        for (const auto& e : list)
            if (!::BodyBundleLoader::IsSafeRelativePath(e.path)) std::abort();
    }
    return 0;
}
