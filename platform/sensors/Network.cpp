/*
 * Reports an injected reachability if there is one, else the result of scanning the network
 * interfaces. The static functions share one State, whose scan result is reused until it is a
 * second old. Injecting a value leaves that cache alone, so removing it can bring back the earlier
 * scan.
 */
#include "platform/sensors/Network.h"

#include <chrono>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace Plat {

namespace {

struct State {
    std::optional<NetworkReachability> injected;
    NetworkReachability cached = NetworkReachability::NotReachable;
    std::chrono::steady_clock::time_point readAt{};
    bool hasCache = false;
};

State& Current()
{
    static State state;
    return state;
}

}  // namespace

NetworkReachability Network::ReadInterfaces()
{
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (const ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // getifaddrs may list an interface without an address, so the pointer is checked before
        // its family is read.
        if (!a->ifa_addr) continue;
        const int family = a->ifa_addr->sa_family;
        const unsigned flags = a->ifa_flags;
        up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
             !(flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

NetworkReachability Network::internetReachability()
{
    State& s = Current();
    if (s.injected) return *s.injected;
    const auto now = std::chrono::steady_clock::now();
    // hasCache forces the first scan whatever the clock reads; a steady clock keeps wall-clock
    // changes from stretching or cutting the second.
    if (!s.hasCache || now - s.readAt >= std::chrono::seconds(1)) {
        s.cached = ReadInterfaces();
        s.readAt = now;
        s.hasCache = true;
    }
    return s.cached;
}

void Network::Inject(std::optional<NetworkReachability> reachability) { Current().injected = reachability; }

}  // namespace Plat
