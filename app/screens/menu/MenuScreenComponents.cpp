/*
 * Ties the type names of the menu screens, their layout helpers and the banners to C++ classes, so
 * that the registry can find a class by its string. Each entry also passes a Describe function,
 * which takes a FieldList for that type. Nothing is created here; the function just fills the
 * registry it is given, so it has to run before that registry is asked for one of these names.
 */
#include "app/screens/menu/MenuScreenComponents.h"

#include "app/screens/menu/SKV3UIScreen_Ads.h"
#include "app/screens/menu/SKV3UIScreen_Ads_Banners.h"
#include "app/screens/menu/SKV3UIScreen_Ads_Carousel.h"
#include "app/screens/menu/SKV3UIScreen_DesktopVersionUpdate.h"
#include "app/screens/menu/SKV3UIScreen_DesktopVersionUpdate_Fitters.h"
#include "app/screens/menu/SKV3UIScreen_MainMenu.h"
#include "platform/core/ComponentRegistry.h"

namespace Caelix {

// The aliases S and A shorten the C++ side only. The strings are written out in full and do not
// follow a renamed class or namespace, so a rename leaves the registered name as it was unless the
// string is edited too.
void RegisterMenuScreenComponents(Plat::ComponentRegistry& registry)
{
    {
        namespace S = SKV3::UI::Screens;
        namespace A = S::Components::Ads;
        registry.Register<S::SKV3UIScreen_MainMenu>("Caelix.SKV3.UI.Screens.SKV3UIScreen_MainMenu",
                                                    &S::SKV3UIScreen_MainMenu::Describe);
        registry.Register<S::SKV3UIScreen_Ads>("Caelix.SKV3.UI.Screens.SKV3UIScreen_Ads",
                                               &S::SKV3UIScreen_Ads::Describe);
        registry.Register<S::SKV3UIScreen_DesktopVersionUpdate>(
            "Caelix.SKV3.UI.Screens.SKV3UIScreen_DesktopVersionUpdate",
            &S::SKV3UIScreen_DesktopVersionUpdate::Describe);
        registry.Register<S::UIAspectRatioFitterAdvanced>("Caelix.SKV3.UI.Screens.UIAspectRatioFitterAdvanced",
                                                          &S::UIAspectRatioFitterAdvanced::Describe);
        registry.Register<S::UIMaxSizeControl>("Caelix.SKV3.UI.Screens.UIMaxSizeControl",
                                               &S::UIMaxSizeControl::Describe);
        registry.Register<A::BannerAdCustom>("Caelix.SKV3.UI.Screens.Components.Ads.BannerAdCustom",
                                             &A::BannerAdCustom::Describe);
        // This type and the next are registered under their own names but share the Describe of
        // BannerAdCustom, so a change to that function affects all three entries.
        registry.Register<A::BannerAdTelvik>("Caelix.SKV3.UI.Screens.Components.Ads.BannerAdTelvik",
                                             &A::BannerAdCustom::Describe);
        registry.Register<A::BannerAdSkyvaneVR>("Caelix.SKV3.UI.Screens.Components.Ads.BannerAdSkyvaneVR",
                                                &A::BannerAdCustom::Describe);
        registry.Register<A::BannerAdStarstall>("Caelix.SKV3.UI.Screens.Components.Ads.BannerAdStarstall",
                                                &A::BannerAdStarstall::Describe);
        // The carousel and its cell are separate components on separate objects, so each needs its
        // own entry.
        registry.Register<A::Starstall::Carousel>("Caelix.SKV3.UI.Screens.Components.Ads.Starstall.Carousel",
                                                  &A::Starstall::Carousel::Describe);
        registry.Register<A::Starstall::CarouselCell>("Caelix.SKV3.UI.Screens.Components.Ads.Starstall.CarouselCell",
                                                      &A::Starstall::CarouselCell::Describe);
    }
}

}  // namespace Caelix
