/*
 * Enters the five time and place screens in the component registry, so that a scene file can name
 * them; each entry pairs a class with its full dotted name and the description function of the
 * shared base class.
 */
#include "app/screens/timeplace/TimePlaceScreenComponents.h"

#include "app/screens/timeplace/SKV3UIScreen_BodyDates.h"
#include "app/screens/timeplace/SKV3UIScreen_DateTime.h"
#include "app/screens/timeplace/SKV3UIScreen_GMTSelect.h"
#include "app/screens/timeplace/SKV3UIScreen_Geo.h"
#include "app/screens/timeplace/SKV3UIScreen_TimePlay.h"
#include "platform/core/ComponentRegistry.h"

namespace Caelix {

// The names are plain strings, not derived from the classes, so renaming a class leaves its entry
// name unchanged. A scene file that holds a name goes on finding its screen only while that string
// stays as it is.
void RegisterTimePlaceScreenComponents(Plat::ComponentRegistry& registry)
{
    // The time screens.
    registry.Register<SKV3::UI::Screens::SKV3UIScreen_TimePlay>("Caelix.SKV3.UI.Screens.SKV3UIScreen_TimePlay",
                                                                &SKV3::UI::Screens::SKV3UIScreen::Describe);
    registry.Register<SKV3::UI::Screens::SKV3UIScreen_DateTime>("Caelix.SKV3.UI.Screens.SKV3UIScreen_DateTime",
                                                                &SKV3::UI::Screens::SKV3UIScreen::Describe);
    registry.Register<SKV3::UI::Screens::SKV3UIScreen_GMTSelect>("Caelix.SKV3.UI.Screens.SKV3UIScreen_GMTSelect",
                                                                 &SKV3::UI::Screens::SKV3UIScreen::Describe);
    registry.Register<SKV3::UI::Screens::SKV3UIScreen_BodyDates>("Caelix.SKV3.UI.Screens.SKV3UIScreen_BodyDates",
                                                                 &SKV3::UI::Screens::SKV3UIScreen::Describe);
    // The location screen.
    registry.Register<SKV3::UI::Screens::SKV3UIScreen_Geo>("Caelix.SKV3.UI.Screens.SKV3UIScreen_Geo",
                                                           &SKV3::UI::Screens::SKV3UIScreen::Describe);
}

}  // namespace Caelix
