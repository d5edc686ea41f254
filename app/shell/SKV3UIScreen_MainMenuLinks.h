#pragma once
// Caelix::SKV3::UI::Screens::MainMenuLinks: the outside links of the shell
// screens (main menu, banners, desktop version) and the one place they are
// opened from. Every address is a page of the configured web site
// (CaelixBundles::HomepageURLBase, https by default), made from a path.
//
// Open hands the address to `opener`, the system-browser call the
// application engine provides; until one is set an address is only logged.
// Only https addresses (and http on the loopback host, for local test
// sites) are handed on; anything else is refused and logged. Main thread
// only.

#include <functional>
#include <string>
#include <string_view>

namespace Caelix::SKV3::UI::Screens {

struct MainMenuLinks {
    // Paths on the web site.
    static constexpr const char* Web = "/";
    static constexpr const char* RateUs = "/rate";
    static constexpr const char* Contact = "/contact";
    static constexpr const char* Social = "/social";
    static constexpr const char* Lab = "/lab";
    static constexpr const char* Newsletter = "/newsletter";
    static constexpr const char* Music = "/credits/music";
    static constexpr const char* ElementSets = "/credits/satellites";
    static constexpr const char* DataSources = "/credits/data";
    static constexpr const char* Shop = "/shop";
    static constexpr const char* VR = "/vr";

    // The address of a path on the configured web site.
    static std::string Address(std::string_view path);
    // Whether Open hands `url` on (see above).
    static bool IsOpenable(std::string_view url);
    // Opens `url` in the system browser through `opener`; false when refused
    // or when there is no opener (logged either way).
    static bool Open(std::string_view url);

    // The system-browser call; empty: addresses are logged only.
    static inline std::function<bool(std::string_view)> opener;
};

}  // namespace Caelix::SKV3::UI::Screens
