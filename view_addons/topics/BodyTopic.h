#pragma once
// Caelix::ViewAddons::ScreenTopics::BodyTopic: the label of one body. Its id
// is the body (compared by identity); `body` is a reference that reads null
// once the body is destroyed, so nothing is reached through a stale id.
// Placement: above (marked body) or below the body at the pointer's hit
// radius, snapped to the visible rim of a body drawn as a planet model.
// Main thread only.

#include "engine/Body.h"
#include "engine/base/MSpace.h"
#include "platform/core/Ref.h"
#include "view_addons/topics/ElementTopicGeneric.h"

namespace Plat {
class FieldList;
}

namespace Caelix::ViewAddons::ScreenTopics {

class BodyTopic : public ElementTopicGeneric<BodyTopic, Body*> {
public:
    // Scratch position for bodies that are not attached (shared).
    static inline MSpace viewPosition;
    bool debugActive = false;
    Plat::Ref<Body> body;

    void UpdateTargetPosition() override;
    void UpdateTargetName() override;
    void UpdatePositionAndScaleFromTarget() override;

    static void Describe(Plat::FieldList& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Caelix::ViewAddons::ScreenTopics
