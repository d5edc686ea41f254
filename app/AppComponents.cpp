#include "app/AppComponents.h"

#include "app/SKV3Elements.h"
#include "app/SKV3Engine.h"
#include "app/SKV3Firebase.h"
#include "app/ViewPresets.h"
#include "app/SKV3Options.h"
#include "app/SKV3UIControl.h"
#include "app/SKV3Intro.h"
#include "app/SKV3UIScreen.h"
#include "app/SKV3UIScreen_Intro.h"
#include "app/SKV3UIScreen_Ads.h"
#include "app/SKV3UIScreen_Ads_Banners.h"
#include "app/SKV3UIScreen_Ads_Carousel.h"
#include "app/SKV3UIScreen_DesktopVersionUpdate.h"
#include "app/SKV3UIScreen_DesktopVersionUpdate_Fitters.h"
#include "app/SKV3UIScreen_MainMenu.h"
#include "app/SKV3UIScreen_BodyDates.h"
#include "app/SKV3UIScreen_DateTime.h"
#include "app/SKV3UIScreen_GMTSelect.h"
#include "app/SKV3UIScreen_Geo.h"
#include "app/SKV3UIScreen_TimePlay.h"
#include "app/SKV3UIScreen_AudioPlayer.h"
#include "app/SKV3UIScreen_Options.h"
#include "app/SKV3UIScreen_OptionsVList.h"
#include "app/SKV3UIScreen_Popup.h"
#include "app/SKV3UIScreenTween.h"
#include "platform/core/ComponentRegistry.h"
#include "startup/Preloader.h"

namespace Caelix {

void RegisterAppComponents(Plat::ComponentRegistry& registry)
{
    registry.Register<SKV3::SKV3Engine>("Caelix.SKV3.SKV3Engine");
    registry.Register<SKV3::ViewPresets>("Caelix.SKV3.ViewPresets");
    registry.Register<SKV3::SKV3Firebase>("Caelix.SKV3.SKV3Firebase");
    registry.Register<SKV3::SKV3Elements>("Caelix.SKV3.SKV3Elements");
    // The start-up scene names itself "Preloader" to the screen analytics.
    Preloader::OnApplicationStartUp() = [] {
        if (SKV3::SKV3Firebase* analytics = SKV3::SKV3Firebase::Instance()) analytics->UpdateAsPreloader();
    };
    registry.Register<SKV3::SKV3Options>("Caelix.SKV3.SKV3Options");
    registry.Register<SKV3::SKV3Options::SerializedOptionsObject>("Caelix.SKV3.SKV3Options.SerializedOptionsObject",
                                                                  nullptr);
    registry.Register<SKV3::UI::SKV3UIControl>("Caelix.SKV3.UI.SKV3UIControl", &SKV3::UI::SKV3UIControl::Describe);
    registry.Register<SKV3::UI::Screens::SKV3UIScreen_Loading>("Caelix.SKV3.UI.Screens.SKV3UIScreen_Loading",
                                                               &SKV3::UI::Screens::SKV3UIScreen::Describe);
    registry.Register<SKV3::SKV3Intro>("Caelix.SKV3.SKV3Intro", &SKV3::SKV3Intro::Describe);
    registry.Register<SKV3::UI::Screens::SKV3UIScreen_Intro>("Caelix.SKV3.UI.Screens.SKV3UIScreen_Intro",
                                                             &SKV3::UI::Screens::SKV3UIScreen_Intro::Describe);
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
        registry.Register<A::BannerAdTelvik>("Caelix.SKV3.UI.Screens.Components.Ads.BannerAdTelvik",
                                             &A::BannerAdCustom::Describe);
        registry.Register<A::BannerAdSkyvaneVR>("Caelix.SKV3.UI.Screens.Components.Ads.BannerAdSkyvaneVR",
                                                &A::BannerAdCustom::Describe);
        registry.Register<A::BannerAdStarstall>("Caelix.SKV3.UI.Screens.Components.Ads.BannerAdStarstall",
                                                &A::BannerAdStarstall::Describe);
        registry.Register<A::Starstall::Carousel>("Caelix.SKV3.UI.Screens.Components.Ads.Starstall.Carousel",
                                                  &A::Starstall::Carousel::Describe);
        registry.Register<A::Starstall::CarouselCell>("Caelix.SKV3.UI.Screens.Components.Ads.Starstall.CarouselCell",
                                                      &A::Starstall::CarouselCell::Describe);
    }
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
    registry.Register<SKV3::UI::Screens::SKV3UIScreen_Options>("Caelix.SKV3.UI.Screens.SKV3UIScreen_Options",
                                                               &SKV3::UI::Screens::SKV3UIScreen::Describe);
    registry.Register<SKV3::UI::Screens::SKV3UIScreen_OptionsVList>("Caelix.SKV3.UI.Screens.SKV3UIScreen_OptionsVList",
                                                                    &SKV3::UI::Screens::SKV3UIScreen::Describe);
    registry.Register<SKV3::UI::Screens::SKV3UIScreen_AudioPlayer>("Caelix.SKV3.UI.Screens.SKV3UIScreen_AudioPlayer",
                                                                   &SKV3::UI::Screens::SKV3UIScreen::Describe);
    registry.Register<SKV3::UI::Screens::SKV3UIScreen_Popup>("Caelix.SKV3.UI.Screens.SKV3UIScreen_Popup",
                                                             &SKV3::UI::Screens::SKV3UIScreen_Popup::Describe);
    registry.Register<SKV3::UI::Screens::SKV3UIScreenTween>("Caelix.SKV3.UI.Screens.SKV3UIScreenTween",
                                                            &SKV3::UI::Screens::SKV3UIScreenTween::Describe);
}

}  // namespace Caelix
