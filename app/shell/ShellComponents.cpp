/*
 * Ties the shell's component classes to the names under which the registry knows them, and
 * installs the start-up analytics hook. It has to run before anything looks these names up in the
 * registry.
 */
#include "app/shell/ShellComponents.h"

#include "app/shell/SKV3Elements.h"
#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3Firebase.h"
#include "app/shell/SKV3Options.h"
#include "app/shell/SKV3UIControl.h"
#include "app/shell/SKV3UIScreen.h"
#include "app/shell/SKV3UIScreenTween.h"
#include "app/shell/SKV3UIScreen_Popup.h"
#include "app/shell/ViewPresets.h"
#include "platform/core/ComponentRegistry.h"
#include "startup/Preloader.h"

namespace Caelix {

// Each string is the lookup key for its class, so renaming a C++ class must not change the string
// by accident. The optional second argument is the function that lists the class's fields.
void RegisterShellComponents(Plat::ComponentRegistry& registry)
{
    registry.Register<SKV3::SKV3Engine>("Caelix.SKV3.SKV3Engine");
    registry.Register<SKV3::ViewPresets>("Caelix.SKV3.ViewPresets");
    registry.Register<SKV3::SKV3Firebase>("Caelix.SKV3.SKV3Firebase");
    registry.Register<SKV3::SKV3Elements>("Caelix.SKV3.SKV3Elements");
    // The start-up scene names itself "Preloader" to the screen analytics.
    Preloader::OnApplicationStartUp() = [] {
        // Runs when the start-up hook is called, not during registration, so the analytics
        // instance is looked up late and may be absent.
        if (SKV3::SKV3Firebase* analytics = SKV3::SKV3Firebase::Instance()) analytics->UpdateAsPreloader();
    };
    registry.Register<SKV3::SKV3Options>("Caelix.SKV3.SKV3Options");
    // Registered with a null description function, so no field list is supplied for it.
    registry.Register<SKV3::SKV3Options::SerializedOptionsObject>("Caelix.SKV3.SKV3Options.SerializedOptionsObject",
                                                                  nullptr);
    registry.Register<SKV3::UI::SKV3UIControl>("Caelix.SKV3.UI.SKV3UIControl", &SKV3::UI::SKV3UIControl::Describe);
    // Uses the base screen's field list, whereas the popup and the tween screen below bring their
    // own.
    registry.Register<SKV3::UI::Screens::SKV3UIScreen_Loading>("Caelix.SKV3.UI.Screens.SKV3UIScreen_Loading",
                                                               &SKV3::UI::Screens::SKV3UIScreen::Describe);
    registry.Register<SKV3::UI::Screens::SKV3UIScreen_Popup>("Caelix.SKV3.UI.Screens.SKV3UIScreen_Popup",
                                                             &SKV3::UI::Screens::SKV3UIScreen_Popup::Describe);
    registry.Register<SKV3::UI::Screens::SKV3UIScreenTween>("Caelix.SKV3.UI.Screens.SKV3UIScreenTween",
                                                            &SKV3::UI::Screens::SKV3UIScreenTween::Describe);
}

}  // namespace Caelix
