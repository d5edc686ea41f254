/*
 * Answers permission checks from a table of injected entries, falling back to the desktop rule,
 * which looks at the location service's simulated provider. A request first makes the same check
 * and uses the injected answer only when the permission is not already granted. Callbacks run
 * before the request returns.
 */
#include "platform/sensors/Permissions.h"

#include "platform/sensors/LocationService.h"

#include <map>

namespace Plat {

namespace {

struct Injected {
    bool authorized = false;
    std::optional<PermissionAnswer> answer;
};

// The transparent comparison lets find take a string_view without building a string.
std::map<std::string, Injected, std::less<>>& Table()
{
    static std::map<std::string, Injected, std::less<>> table;
    return table;
}

bool IsLocation(std::string_view name)
{
    return name == Permissions::FineLocation || name == Permissions::CoarseLocation;
}

bool DesktopGrant(std::string_view name) { return IsLocation(name) && LocationService::Main().IsSimulated(); }

void Call(const std::function<void(const std::string&)>& callback, std::string_view name)
{
    if (callback) callback(std::string(name));
}

}  // namespace

bool Permissions::HasUserAuthorizedPermission(std::string_view name)
{
    const auto& table = Table();
    // An entry overrides the desktop rule even when it says not authorized.
    if (auto it = table.find(name); it != table.end()) return it->second.authorized;
    return DesktopGrant(name);
}

void Permissions::RequestUserPermission(std::string_view name, const PermissionCallbacks& callbacks)
{
    if (HasUserAuthorizedPermission(name)) {
        Call(callbacks.granted, name);
        return;
    }
    auto& table = Table();
    auto it = table.find(name);
    // No entry, or an entry without an answer, means Denied.
    const PermissionAnswer answer =
        it != table.end() && it->second.answer ? *it->second.answer : PermissionAnswer::Denied;
    switch (answer) {
    case PermissionAnswer::Granted:
        if (it == table.end()) it = table.emplace(std::string(name), Injected{}).first;
        // Stored before the callback runs, so a check made inside it already sees the grant, which
        // lasts until the entry is replaced or cleared.
        it->second.authorized = true;
        Call(callbacks.granted, name);
        break;
    case PermissionAnswer::Denied: Call(callbacks.denied, name); break;
    case PermissionAnswer::Dismissed: Call(callbacks.dismissed, name); break;
    }
}

void Permissions::Inject(std::string_view name, bool authorized, std::optional<PermissionAnswer> requestAnswer)
{
    Table().insert_or_assign(std::string(name), Injected{authorized, requestAnswer});
}

void Permissions::Reset() { Table().clear(); }

}  // namespace Plat
