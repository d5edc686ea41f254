#pragma once
// Caelix::ViewAddons::ScreenTopics::StarTopic: the label of one catalogue
// star (id: its star key). Its name is the catalogue's name for the current
// distance; its position the star's camera-space position. Main thread only.

#include "platform/core/Ref.h"
#include "view_addons/topics/ElementTopicGeneric.h"

namespace Caelix::Stars {
class StarsGroup;
}

namespace Caelix::ViewAddons::ScreenTopics {

class StarTopic : public ElementTopicGeneric<StarTopic, int> {
public:
    Plat::Ref<Stars::StarsGroup> starsGroup;

    void UpdateTargetPosition() override;
    void UpdateTargetName() override;
};

}  // namespace Caelix::ViewAddons::ScreenTopics
