#pragma once

#include <optional>

namespace Plat {

// How the internet can be reached; values as stored in preferences.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// The device's network reachability. The desktop has no carrier network: it
// reports ReachableViaLocalAreaNetwork while any interface other than
// loopback is up and running with an IPv4 or IPv6 address, else
// NotReachable; the answer is re-read at most once a second. Tests inject a
// value. Main thread only.
struct Network {
    static NetworkReachability internetReachability();
    // A value to report instead of the desktop's; nullopt restores it.
    static void Inject(std::optional<NetworkReachability> reachability);
    // The desktop's answer, read now.
    static NetworkReachability ReadInterfaces();
};

}  // namespace Plat
