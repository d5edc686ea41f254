#pragma once
// Caelix::ViewAddons::ScreenTopics::StarTopics: the star label family. Each
// update it labels the catalogue's primary stars (when it shows all), every
// star of the star systems built as bodies, the hovered and selected star
// (the last selected one stays labelled while nothing else is selected), the
// stars other parts ask for and the focus star; drops stars that are
// displayed as bodies (the body labels name them) and stars within 15 % of
// the screen height of the focus star; then runs the shared pass. Main
// thread only.

#include "platform/core/Ref.h"
#include "view_addons/topics/ElementTopicsGeneric.h"
#include "view_addons/topics/StarTopic.h"

#include <map>
#include <vector>

namespace Plat {
class FieldList;
}

namespace Caelix::ViewAddons::ScreenTopics {

class StarTopics : public ElementTopicsGeneric<StarTopic, int> {
public:
    Plat::Ref<Stars::StarsGroup> starsGroup;
    bool updatePerFrame = false;
    std::vector<int> starIDsMain;
    std::vector<int> starIDsInSystem;
    std::vector<int> starIDsStat;
    std::vector<int> starIDsNext;
    int starIDSelLast = -1;
    std::vector<int> starIDsManual;
    std::map<const void*, std::vector<int>> dictStarIDsManual;
    static constexpr float HideOnScreenSizeDistBetweenStars = 0.15f;

    void UpdateTopics() override;
    StarTopic* CreateTopicID(const int& starID) override;
    // Star names are refreshed by the pass itself, not by language changes.
    void UpdateTexts() override {}

    // The star key of an element target on the view's star group; -1 else.
    int GetStarIDFromTarget(const Element::Target& target) const;
    void AddStarIDManual(const void* caller, int starID);
    void ClearStarIDsManual(const void* caller);
    void ClearStarIDsManual(const void* caller, int starID);

    static void Describe(Plat::FieldList& fields);

private:
    bool AnyCallerHolds(int starID) const;
};

}  // namespace Caelix::ViewAddons::ScreenTopics
