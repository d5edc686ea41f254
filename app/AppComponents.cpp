#include "app/AppComponents.h"

#include "app/SKV3Engine.h"
#include "app/SKV3Firebase.h"
#include "app/ViewPresets.h"
#include "app/SKV3Options.h"
#include "app/SKV3UIControl.h"
#include "app/SKV3UIScreen.h"
#include "app/SKV3UIScreen_BodyDates.h"
#include "app/SKV3UIScreen_DateTime.h"
#include "app/SKV3UIScreen_GMTSelect.h"
#include "app/SKV3UIScreen_Geo.h"
#include "app/SKV3UIScreen_TimePlay.h"
#include "platform/core/ComponentRegistry.h"

namespace Caelix {

void RegisterAppComponents(Plat::ComponentRegistry& registry)
{
    registry.Register<SKV3::SKV3Engine>("Caelix.SKV3.SKV3Engine");
    registry.Register<SKV3::ViewPresets>("Caelix.SKV3.ViewPresets");
    registry.Register<SKV3::SKV3Firebase>("Caelix.SKV3.SKV3Firebase");
    registry.Register<SKV3::SKV3Options>("Caelix.SKV3.SKV3Options");
    registry.Register<SKV3::SKV3Options::SerializedOptionsObject>("Caelix.SKV3.SKV3Options.SerializedOptionsObject",
                                                                  nullptr);
    registry.Register<SKV3::UI::SKV3UIControl>("Caelix.SKV3.UI.SKV3UIControl", &SKV3::UI::SKV3UIControl::Describe);
    registry.Register<SKV3::UI::Screens::SKV3UIScreen_Loading>("Caelix.SKV3.UI.Screens.SKV3UIScreen_Loading",
                                                               &SKV3::UI::Screens::SKV3UIScreen::Describe);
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
