/*
 * Ties a stereo screen to its manager: Init hands it over, and closing then goes back through it.
 */
#include "vr/ui/VRUIScreen.h"

#include "platform/core/FieldList.h"
#include "platform/core/Time.h"
#include "vr/ui/VRUIControl.h"

namespace Caelix::VR::UI::Screens {

void VRUIScreen::Init(VRUIControl& manager)
{
    ui = &manager;
    InitTweenScreen();
}

void VRUIScreen::ActionClose()
{
    // Before Init there is no manager, and a close then does nothing.
    if (VRUIControl* m = ui.get()) m->SetScreenBack();
}

void VRUIScreen::OnEnable() { enableFrame = static_cast<int>(Plat::Time::frameCount()); }

void VRUIScreen::Describe(Plat::FieldList& f)
{
    f.Add("backgroundOpacity", &VRUIScreen::backgroundOpacity);
    f.Add("enableBackOnBackgroundClick", &VRUIScreen::enableBackOnBackgroundClick);
}

}  // namespace Caelix::VR::UI::Screens
