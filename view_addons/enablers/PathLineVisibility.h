#pragma once
// Caelix::ViewAddons::PathLineVisibility: decides around each attach which
// orbit paths stay attached: none when paths are not allowed, none while the
// camera stands on a surface (below a thousandth of the radius) or is far
// from every system; otherwise only the orbits of the children of the
// nearest proximity level (the first body up from the focus whose camera
// distance is under 30 times its extent: its radius or the largest orbit or
// distance among its children), without the orbit of a body the camera is
// within 2.5 % of its orbit radius from, with limited points for the orbits
// of many Earth satellites, and without large orbits the camera is deep
// inside. Distances compare in one unit exponent. Main thread only.

#include "engine/Body.h"
#include "view_addons/base/ViewAddon.h"

#include <string>
#include <string_view>
#include <vector>

namespace Plat {
class FieldList;
}

namespace Caelix::ViewAddons {

class PathLineVisibility : public ViewAddon {
public:
    bool allow = true;
    bool allowDistant = false;
    std::vector<std::string> disabledNearIDs;
    std::vector<std::string> enabledIDs;
    static constexpr float ProximityDistanceRatio = 30.0f;

    void Register() override;
    void Unregister() override;
    std::string_view FullTypeName() const override { return "Caelix.ViewAddons.PathLineVisibility"; }

    void BeforeElementsAttach();
    void AfterElementsAttach();
    void DetachNearPathLinesUpwards(const Element::Target& target, std::vector<std::string>& ids);
    static Body* FindFirstSphereBodyUpwards(const Element::Target& target);
    void DetachAllBasedOnDistance();
    // Null when no body up from the target qualifies.
    static Body* FindNearestProximityLevelUpwards(const Element::Target& target);

    // Calls f(body) for each body walking up from the target (element or made
    // group member), at most the tree depth limit of steps; f returns false
    // to stop.
    template <class F>
    static void ForEachBodyUpwards(const Element::Target& target, F f)
    {
        const Element::Target* t = &target;
        for (int step = 0; t && t->IsNonEmpty() && step < Element::kMaxTreeDepth; ++step) {
            Element* e = t->GetElementOrCreatedGroupKeyElement();
            if (Body* b = e ? e->body() : nullptr) {
                if (!f(*b)) return;
            }
            t = t->GetParent();
        }
    }

    static void Describe(Plat::FieldList& fields);
};

}  // namespace Caelix::ViewAddons
