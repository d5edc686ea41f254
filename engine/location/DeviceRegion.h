#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Caelix {

// The device's region settings: the region's English name and its two-letter
// code. On the desktop the code comes from the locale environment (LC_ALL,
// then LC_MESSAGES, then LANG: "en_GB.UTF-8" gives "GB"); "C", "POSIX", an
// empty or unreadable setting give the invariant region "IV" with an empty
// name. The English name is looked up in the country table
// <content root>/countries/names.json (empty when the table or the code is
// missing). Tests inject a region. Only read here, never used for number or
// text formatting. Main thread only.
struct DeviceRegion {
    static constexpr const char* InvariantCode = "IV";

    std::string englishName;
    std::string twoLetterCode;

    // The injected region, else the one read from the environment.
    static DeviceRegion Current();
    // A region to report instead of the environment's; nullopt restores it.
    static void Inject(std::optional<DeviceRegion> region);

    // The region part of a locale name ("de_AT.UTF-8@euro" -> "AT"), upper
    // case; "IV" when the name has no two-letter region.
    static std::string CodeFromLocaleName(std::string_view localeName);
    // English name of a two-letter code (any letter case) from the country
    // table; empty when unknown.
    static std::string EnglishNameOf(std::string_view code);
};

}  // namespace Caelix
