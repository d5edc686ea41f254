/*
 * Checks an address against a short list of schemes, then starts the desktop's opener with it as a
 * child process. Open runs Accepted first, so a refused address never reaches the spawn, and a
 * detached thread then waits for the child while the caller goes on. A true result means that the
 * opener was started, not that it showed the page.
 */
#include "platform/services/Browser.h"

#include "platform/core/Log.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

extern char** environ;

namespace Plat {

namespace {

// The scheme must be given in lower case, as only the address is folded.
bool StartsWithScheme(std::string_view url, std::string_view scheme)
{
    if (url.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

}  // namespace

// Returns a reference to the stored name, so assigning to it changes what later calls to Open
// start.
std::string& Browser::Opener()
{
    static std::string opener = "xdg-open";
    return opener;
}

bool Browser::Accepted(std::string_view url)
{
    for (const char c : url) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8
        // text would count as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return false;
    }
    // "https://x" needs something after the scheme's slashes; a mail
    // address something after "mailto:".
    if (StartsWithScheme(url, "https://") || StartsWithScheme(url, "http://")) return true;
    return StartsWithScheme(url, "mailto:");
}

bool Browser::Open(std::string_view url)
{
    if (!Accepted(url)) {
        std::string shown;
        // At most 200 bytes are logged, with control characters shown as "?" so the address cannot
        // break the log line.
        for (const char c : url.substr(0, 200)) {
            const auto u = static_cast<unsigned char>(c);
            shown += (u < 0x20 || u == 0x7f) ? '?' : c;
        }
        Log::Error("Browser: refused address [{}] (only http, https and mailto are opened)", shown);
        return false;
    }
    std::string opener = Opener();
    // argv needs writable, null-terminated strings, and a string_view promises neither.
    std::string address(url);
    char* argv[] = {opener.data(), address.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so the message is made from rc and not from
    // errno.
    const int rc = posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Error("Browser: could not start {}: {}", opener, std::strerror(rc));
        return false;
    }
    Log::Info("Browser: opening [{}]", address);
    // Reaped in the background: the opener may wait for the browser.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, so it is tried again on EINTR; any other failure ends
        // the loop.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace Plat
