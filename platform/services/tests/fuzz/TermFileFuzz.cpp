// libFuzzer target: arbitrary bytes read as a term file. Checks memory
// safety, that reading ends, and that every term kept is valid UTF-8.

#include "platform/core/Log.h"
#include "platform/services/TermFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        Plat::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    Plat::Localization::TermTable terms;
    Plat::TermFile::Read(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", terms);
    for (const auto& [path, text] : terms) {
        if (!Plat::TermFile::IsValidUtf8(path) || !Plat::TermFile::IsValidUtf8(text)) __builtin_trap();
    }
    return 0;
}
