#pragma once
// Caelix::ViewAddons::BodiesEnabler: before each attach, sets every body's
// enableElement from the disabled types and ids, turns the listed ids back
// on, and keeps the selected body (and, with showLastSelBody, the last
// selected one until something else is selected) enabled. Main thread only.

#include "engine/Body.h"
#include "platform/core/Ref.h"
#include "view_addons/base/ViewAddon.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace Plat {
class FieldList;
}

namespace Caelix::ViewAddons {

class BodiesEnabler : public ViewAddon {
public:
    std::vector<Body::BodyType> disableTypes;
    std::vector<std::string> disableIDs;
    std::vector<std::string> reemnableIDs;
    bool showLastSelBody = true;
    Plat::Ref<Body> lastSelBody;

    void Register() override;
    void Unregister() override;
    std::string_view FullTypeName() const override { return "Caelix.ViewAddons.BodiesEnabler"; }

    void ClearOverrides();
    void DisableType(Body::BodyType type, bool disable);
    void DisableID(const std::string& id, bool disable);
    void ReenableIDs(const std::string& id, bool enable);
    void BeforeElementsAttach();

    static void Describe(Plat::FieldList& fields);
};

// Adds or removes one value of a list, keeping each value at most once.
template <class T>
void SetListed(std::vector<T>& list, const T& value, bool listed)
{
    auto it = std::find(list.begin(), list.end(), value);
    if (listed && it == list.end()) list.push_back(value);
    if (!listed && it != list.end()) list.erase(it);
}

}  // namespace Caelix::ViewAddons
