#pragma once
// Plat::Browser: opens an address in the user's browser or mail program
// through the desktop's opener, xdg-open (Debian xdg-utils), which follows
// $BROWSER and the desktop's choice. The program is started directly with
// posix_spawnp and an argument vector ("xdg-open", address), never through
// a shell, and is reaped by a worker thread. Only http:, https: and mailto:
// addresses are opened; any other (file:, javascript:, an address without a
// scheme) and any address holding a control character is refused with the
// log line "Browser: refused address [...]" and nothing is started. A
// failed start logs "Browser: could not start xdg-open: ...".

#include <string>
#include <string_view>

namespace Plat {

class Browser {
public:
    // Opens `url`; false when refused or when the opener could not start.
    static bool Open(std::string_view url);
    // Whether Open would accept `url` (scheme and characters).
    static bool Accepted(std::string_view url);
    // The opener started (default "xdg-open", looked up on PATH).
    static std::string& Opener();
};

}  // namespace Plat
