#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Plat {

// How a permission request is answered.
enum class PermissionAnswer { Granted, Denied, Dismissed };

// Called with the permission's name.
struct PermissionCallbacks {
    std::function<void(const std::string&)> granted;
    std::function<void(const std::string&)> denied;
    std::function<void(const std::string&)> dismissed;
};

// The user's grants of device permissions, named as on mobile systems
// ("android.permission.ACCESS_FINE_LOCATION").
//
// The desktop asks nobody: the location permissions are granted exactly when
// the simulated location provider is on, every other permission is denied.
// Tests inject a grant state and the answer a request gets, per permission.
// RequestUserPermission answers before it returns (no dialog on the
// desktop): a granted permission calls granted at once. Main thread only.
struct Permissions {
    static constexpr const char* FineLocation = "android.permission.ACCESS_FINE_LOCATION";
    static constexpr const char* CoarseLocation = "android.permission.ACCESS_COARSE_LOCATION";

    static bool HasUserAuthorizedPermission(std::string_view name);
    static void RequestUserPermission(std::string_view name, const PermissionCallbacks& callbacks = {});

    // Injects whether name is granted now and how a request for it is answered
    // (a Granted answer also grants it). Reset restores the desktop rule.
    static void Inject(std::string_view name, bool authorized, std::optional<PermissionAnswer> requestAnswer = {});
    // Drops every injection (test host).
    static void Reset();
};

}  // namespace Plat
