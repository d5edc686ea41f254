#pragma once
// Caelix::VR::UI::Screens::VRUIScreen: the base of the stereo edition's
// screens on the world-space canvas: a tween screen that knows its manager,
// how far the background dims behind it and whether a click on the
// background goes back. Main thread only.

#include "platform/core/Ref.h"
#include "ui/base/UITweenScreen.h"

namespace Plat {
class FieldList;
}

namespace Caelix::VR::UI {
class VRUIControl;
}

namespace Caelix::VR::UI::Screens {

class VRUIScreen : public Caelix::UI::UITweenScreen {
public:
    Plat::Ref<VRUIControl> ui;
    float backgroundOpacity = 0.0f;
    bool enableBackOnBackgroundClick = false;
    // The frame in which it was last enabled; -1 before.
    int enableFrame = -1;

    // Stores the manager and starts closed.
    virtual void Init(VRUIControl& manager);
    // The manager's SetScreenBack.
    virtual void ActionClose();

    static void Describe(Plat::FieldList& fields);

protected:
    void OnEnable() override;
};

}  // namespace Caelix::VR::UI::Screens
