#pragma once
// Caelix::SKV3::UI::Screens::SKV3UIScreen_Ads: the banner screen, a full
// screen of the screen manager showing one banner at a time (the banners of
// SKV3UIScreen_Ads_Banners.h, components on objects below it). A caller
// picks the banner with ShowAd, then opens the screen; opened without a
// pick it shows the banner shown longest ago. While it is open the banner
// in view is reported once per showing ("AdShow" with its id, or its
// object's name when the id is empty); closing reports "AdHide".
//
// Its own banner is the shop banner: one of two main pictures and a
// carousel of five shop items (pictures drawn by tools/banners), every link
// a page of the configured web site. Main thread only.

#include "app/shell/SKV3UIScreen.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace Plat {
class FieldList;
class SceneObject;
}  // namespace Plat

namespace Caelix::SKV3::UI::Screens {

namespace Components::Ads {
class BannerAdBase;
class BannerAdStarstall;
}  // namespace Components::Ads

class SKV3UIScreen_Ads : public SKV3UIScreen {
public:
    // Seconds between the shop carousel's own steps.
    static constexpr float CarouselPeriodSeconds = 4.0f;

    std::vector<Plat::Ref<Components::Ads::BannerAdBase>> ads;
    Plat::Ref<Plat::SceneObject> customBannerAdsHolder;
    std::vector<Plat::Ref<Caelix::UI::UIButton>> buttonsClose;
    // The shop banner this screen builds (also in `ads`).
    Plat::Ref<Components::Ads::BannerAdStarstall> shopBanner;

    std::string GetScreenID() const override { return "Ads"; }
    std::string GetSubScreenID() const override;
    void Init(SKV3UIControl* manager) override;
    void TweenOpen() override;

    // Shows the banner (nothing when it is not in `ads`).
    void ShowAd(Components::Ads::BannerAdBase* banner);
    // Shows the banner at `adKey` of `ads` and moves it to the end of the
    // list; an index outside the list does nothing.
    void ShowAd(int adKey);
    // The first active banner of `ads`, or null.
    Components::Ads::BannerAdBase* ActiveBanner() const;

    static void Describe(Plat::FieldList& fields);

protected:
    void Build() override;
    void LateUpdate() override;
    void OnDisable() override;
};

}  // namespace Caelix::SKV3::UI::Screens
