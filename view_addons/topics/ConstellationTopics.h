#pragma once
// Caelix::ViewAddons::ScreenTopics::ConstellationTopic and
// ConstellationTopics: constellation labels, centred on the apparent centre
// of each figure in the star group's local frame. The family container
// follows the star sphere (the star group itself, or its place under the
// sky box), so each label's position is computed once at creation and only
// the container moves. Names are Latin or localised by the data's name
// source; a change of source or language renames every label in the same
// update. Main thread only.

#include "engine/base/MSpace.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "sky/ConstellationsControl.h"
#include "view_addons/topics/ElementTopicGeneric.h"
#include "view_addons/topics/ElementTopicsGeneric.h"

#include <vector>

namespace Plat {
class FieldList;
}

namespace Caelix::Stars {
class StarsGroup;
}

namespace Caelix::ViewAddons::ScreenTopics {

class ConstellationTopic : public ElementTopicGeneric<ConstellationTopic, int> {
public:
    Plat::Ref<Stars::StarsGroup> starsGroup;

    // The record of this id, or null.
    Stars::Constellation* constellation() const;
    void UpdateTargetPosition() override;
    void UpdateTargetName() override;
};

class ConstellationTopics : public ElementTopicsGeneric<ConstellationTopic, int> {
public:
    Plat::Ref<Stars::StarsGroup> starsGroup;
    std::vector<int> constellationIDsMain;
    std::vector<int> constellationIDsStat;
    std::vector<int> constellationIDsNext;
    Stars::ConstellationsData::NameSource nameSource = Stars::ConstellationsData::NameSource::Latin;
    MSpace viewPosition;
    Plat::Quaternion viewRotation = Plat::Quaternion::identity;

    void UpdateTopics() override;
    ConstellationTopic* CreateTopicID(const int& constellationID) override;

    // The hovered, pressed or selected constellation of an element target
    // on the family's star group; -1 else.
    int GetConstellationIDOverFromTarget(const Element::Target& target) const;
    int GetConstellationIDDownFromTarget(const Element::Target& target) const;
    int GetConstellationIDSelFromTarget(const Element::Target& target) const;

    static void Describe(Plat::FieldList& fields);

private:
    bool OnGroup(const Element::Target& target) const;
};

}  // namespace Caelix::ViewAddons::ScreenTopics
