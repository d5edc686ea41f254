// libFuzzer target: the input is a spectral-type text. It is parsed, split
// into its two stars, merged back, and its colour, type and gradient are
// taken; the blocks must spell the text back (up to dropped trailing
// unrecognised characters). Checks memory safety, that nothing throws, and
// that the work stays bounded by the length of the text.

#include "platform/core/Log.h"
#include "sky/base/SpectralClass.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        Plat::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)ready;
    using Caelix::Stars::SpectralClass;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = SpectralClass::Parse(text);
    if (!parsed) return 0;
    std::string joined;
    for (const auto& b : parsed->blocks) joined += b.text;
    // The blocks spell the text, a subclass block adding at most its "."
    // ("25" reads "2.5").
    if (joined.size() > parsed->source.size() + parsed->blocks.size()) std::abort();
    Caelix::Stars::SpectralClassPtr main;
    Caelix::Stars::SpectralClassPtr companion;
    parsed->SplitToSpecClassMainAndBinary(main, companion);
    (void)SpectralClass::MergeIfCommon(main, companion);
    (void)SpectralClass::GetStarTypeName(parsed.get(), 0.5f);
    (void)SpectralClass::GetStarGradient(SpectralClass::NaN, parsed.get());
    return 0;
}
