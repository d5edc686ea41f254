// The engine's preference-backed services: the allowed network and the
// per-permission request status.

#include "engine/Engine.h"
#include "platform/sensors/Network.h"
#include "platform/sensors/Permissions.h"
#include "platform/storage/PlayerPrefs.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

namespace Caelix {
namespace {

using Net = Engine::NetworkReachability;
using Status = Engine::RequestedPermissionStatus;
using Plat::PlayerPrefs;

constexpr const char* kLocation = "android.permission.ACCESS_FINE_LOCATION";

// Reading has a side effect: with no stored key the default is written back as 2, the stored form
// of Wifi. The -1 passed to GetInt stands for a missing key, so it cannot be mistaken for a stored
// 0, 1 or 2.
TEST(EngineNetwork, FirstReadStoresWifiWhenNothingIsStored)
{
    Plat::Testing::TestHost host;
    ASSERT_FALSE(PlayerPrefs::HasKey("AllowedNetworkReachability"));
    EXPECT_EQ(Engine::allowedNetwork(), Net::Wifi);
    EXPECT_EQ(PlayerPrefs::GetInt("AllowedNetworkReachability", -1), 2);
}

// The engine keeps the value after its first read, so this test also relies on a new TestHost
// forgetting what an earlier test in the same process left there.
TEST(EngineNetwork, StoredValueIsReadOnceAndWritesAreStoredAtOnce)
{
    Plat::Testing::TestHost host;
    PlayerPrefs::SetInt("AllowedNetworkReachability", 1);
    EXPECT_EQ(Engine::allowedNetwork(), Net::Data);
    // Written past the engine on purpose: the store now says 0 and the kept value is still 1, so
    // the next read shows which one is used.
    PlayerPrefs::SetInt("AllowedNetworkReachability", 0);
    EXPECT_EQ(Engine::allowedNetwork(), Net::Data);  // kept from the first read
    Engine::allowedNetwork(Net::None);
    EXPECT_EQ(PlayerPrefs::GetInt("AllowedNetworkReachability", -1), 0);
    EXPECT_EQ(Engine::allowedNetwork(), Net::None);
}

TEST(EngineNetwork, StoredValueOutOfRangeFallsBackToWifi)
{
    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture log;
    // The kinds are stored as 0, 1 and 2, so 7 names none of them. It is refused with one log
    // entry and overwritten by 2, not merely ignored.
    PlayerPrefs::SetInt("AllowedNetworkReachability", 7);
    EXPECT_EQ(Engine::allowedNetwork(), Net::Wifi);
    EXPECT_EQ(PlayerPrefs::GetInt("AllowedNetworkReachability", -1), 2);
    EXPECT_EQ(log.CountContaining("Allowed Network Preference Refused"), 1u);
}

// The kinds are ordered None 0, Data 1, Wifi 2, and the check is reachability >= allowed. Carrier
// data under Wifi is 1 >= 2 and fails; no connection under None is 0 >= 0 and passes.
TEST(EngineNetwork, AllowedWhenReachabilityIsAtLeastTheAllowedKind)
{
    struct Case {
        Plat::NetworkReachability reach;
        Net allowed;
        bool ok;
    } cases[] = {
        {Plat::NetworkReachability::ReachableViaLocalAreaNetwork, Net::Wifi, true},
        {Plat::NetworkReachability::ReachableViaCarrierDataNetwork, Net::Wifi, false},
        {Plat::NetworkReachability::ReachableViaCarrierDataNetwork, Net::Data, true},
        {Plat::NetworkReachability::NotReachable, Net::Data, false},
        {Plat::NetworkReachability::NotReachable, Net::None, true},
    };
    Plat::Testing::TestHost host;
    for (const Case& c : cases) {
        Plat::Network::Inject(c.reach);
        Engine::allowedNetwork(c.allowed);
        EXPECT_EQ(Engine::CheckNetworkAllowed(), c.ok)
            << static_cast<int>(c.reach) << " " << static_cast<int>(c.allowed);
    }
    Plat::Network::Inject(Plat::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Engine::internetReachability(), Net::Data);
    // The reading is injected through a static call and not through the host object, so it is
    // withdrawn by hand here.
    Plat::Network::Inject(std::nullopt);
}

TEST(EnginePermissions, KeyIsThePrefixAndThePermissionName)
{
    EXPECT_EQ(Engine::GetRequestedPermissionKey(kLocation),
              "RequestedPermissionStatus_android.permission.ACCESS_FINE_LOCATION");
}

TEST(EnginePermissions, StatusReadsTheGrantFirstThenTheStoredValue)
{
    Plat::Testing::TestHost host;
    const std::string key = Engine::GetRequestedPermissionKey(kLocation);
    EXPECT_EQ(Engine::GetRequestedPermissionStatus(kLocation), Status::Denied);  // missing
    PlayerPrefs::SetInt(key, 0);
    EXPECT_EQ(Engine::GetRequestedPermissionStatus(kLocation), Status::Denied);  // 0 without a grant
    Engine::SetRequestedPermissionStatus(kLocation, Status::DeniedAndRequestSent);
    EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 3);
    EXPECT_EQ(Engine::GetRequestedPermissionStatus(kLocation), Status::DeniedAndRequestSent);

    // The stored status is still 3 at this point, so Allowed can only come from the grant, which
    // outranks the store.
    Plat::Permissions::Inject(kLocation, true);
    EXPECT_EQ(Engine::GetRequestedPermissionStatus(kLocation), Status::Allowed);
    // The grant has to go before the next block, because while it is held the stored 99 would not
    // decide the result.
    Plat::Permissions::Inject(kLocation, false);

    {
        Plat::Testing::LogCapture log;
        PlayerPrefs::SetInt(key, 99);
        EXPECT_EQ(Engine::GetRequestedPermissionStatus(kLocation), Status::Denied);
        EXPECT_EQ(log.CountContaining("Requested Permission Status Refused"), 1u);
    }
    Engine::ClearRequestedPermissionStatus(kLocation);
    EXPECT_FALSE(PlayerPrefs::HasKey(key));
    // Clearing twice must be harmless: the second call finds no key and must not create one.
    Engine::ClearRequestedPermissionStatus(kLocation);  // no key: nothing
    EXPECT_FALSE(PlayerPrefs::HasKey(key));
}

}  // namespace
}  // namespace Caelix
