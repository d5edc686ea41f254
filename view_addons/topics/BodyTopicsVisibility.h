#pragma once
// Caelix::ViewAddons::BodyTopicsVisibility: after the body labels are placed
// in a view update, hides those outside the camera's own system: the near
// body's own label while the camera is within 5 radii of it, the labels of
// other branches of the tree (unless allowDistant), and a parent's label as
// soon as one of its attached planets, dwarfs or moons shows its own label
// within a quarter of the screen height of it (a star keeps its label among
// its planets). Last, when the body family hides close labels, of two shown
// labels closer than 6 degrees at a 60-degree field of view (the angle
// scales with the field of view) one gives way: the selected or hovered
// body's, then the focus body's, then a star's, then a planet's, a dwarf's
// and a moon's win, and between bodies of one kind the nearer one's. It only
// ever deactivates labels; the selected and the hovered body keep theirs.
// Main thread only; the pass allocates nothing once its list has grown.

#include "engine/Body.h"
#include "view_addons/base/ViewAddon.h"

#include <string>
#include <string_view>
#include <vector>

namespace Plat {
class FieldList;
}

namespace Caelix::ViewAddons {

namespace ScreenTopics {
class BodyTopic;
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
    void ApplyRules(ScreenTopics::BodyTopics& topics, const Element::Target& focus, Body* near, const std::string& selID,
                    const std::string& overID);
    void HideCrowdedLabels(ScreenTopics::BodyTopics& topics, const std::string& selID, const std::string& overID,
                           const Body* focus);

public:
    // -1 when body a's label wins over body b's, 1 when b's wins, 0 when
    // both stay (two marked bodies).
    static int CompareCrowdedLabels(const Body& a, const Body& b, const std::string& selID,
                                    const std::string& overID, const Body* focus);

private:
    std::vector<ScreenTopics::BodyTopic*> shown_;
};

}  // namespace Caelix::ViewAddons
