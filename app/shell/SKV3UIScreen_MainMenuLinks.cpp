/*
 * Builds the shell's web addresses and passes those that meet the link rules to the system browser
 * callback.
 */
#include "app/shell/SKV3UIScreen_MainMenuLinks.h"

#include "platform/core/Log.h"
#include "platform/net/ByteDownload.h"
#include "startup/content/CaelixBundles.h"

namespace Caelix::SKV3::UI::Screens {

std::string MainMenuLinks::Address(std::string_view path)
{
    // Joined without a separator, so the path has to bring its own leading slash.
    return CaelixBundles::HomepageURLBase() + std::string(path);
}

bool MainMenuLinks::IsOpenable(std::string_view url)
{
    if (!Plat::ByteDownload::IsAllowed(url)) return false;
    const std::string_view https = "https://";
    // The prefix compare is case-sensitive; a url shorter than 8 characters simply compares
    // unequal.
    return url.substr(0, https.size()) == https || Plat::ByteDownload::IsLoopback(url);
}

bool MainMenuLinks::Open(std::string_view url)
{
    if (!IsOpenable(url)) {
        // Cut to 200 characters, so a refused link of any length cannot flood the log.
        Plat::Log::Warning("MainMenuLinks : link refused [{}]", std::string(url.substr(0, 200)));
        return false;
    }
    if (!opener) {
        Plat::Log::Info("MainMenuLinks : no browser to open [{}]", std::string(url));
        return false;
    }
    Plat::Log::Info("MainMenuLinks : open [{}]", std::string(url));
    return opener(url);
}

}  // namespace Caelix::SKV3::UI::Screens
