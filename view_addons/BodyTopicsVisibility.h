#pragma once
// Caelix::ViewAddons::BodyTopicsVisibility: after the body labels are placed
// in a view update, hides those outside the camera's own system: the near
// body's own label while the camera is within 5 radii of it, the labels of
// other branches of the tree (unless allowDistant), and a parent's label as
// soon as one of its attached planets, dwarfs or moons shows its own label
// within a quarter of the screen height of it (a star keeps its label among
// its planets). It only ever deactivates labels; the selected and the
// hovered body keep theirs. Main thread only.

#include "engine/Body.h"
#include "view_addons/ViewAddon.h"

#include <string>
#include <string_view>

namespace Plat {
class FieldList;
}

namespace Caelix::ViewAddons {

namespace ScreenTopics {
class BodyTopics;
}

class BodyTopicsVisibility : public ViewAddon {
public:
    bool allowDistant = false;

    void Register() override;
    void Unregister() override;
    std::string_view FullTypeName() const override { return "Caelix.ViewAddons.BodyTopicsVisibility"; }

    void UpdateBodyTopicsVisibility();
    // The first body walking up from the target; null when none.
    static Body* FindFirstBodyUpwards(const Element::Target& target);
    void DisableSameLevelAndUpwards(Body& start, const Element::Target* target, const Element::Target* from,
                                    const std::string& selID, const std::string& overID);

    static void Describe(Plat::FieldList& fields);

private:
    void DisableLevel(Body& start, const Element::Target* target, const Element::Target* from, const std::string& selID,
                      const std::string& overID, int depth);
    void DeactivateLabelsOf(const std::string& bodyID, const std::string& selID, const std::string& overID);
    ScreenTopics::BodyTopics* Topics() const;
};

}  // namespace Caelix::ViewAddons
