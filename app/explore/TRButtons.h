#pragma once
// Caelix::SKV3::UI::Screens::Components::SceneView::TRButtons: the buttons
// at the top right of the scene view: the main menu, the music player, the
// hide-interface switch, and two banner buttons (the VR edition and the
// shop) that stay hidden. The music button shows only when there is sound
// to play, with the muted or unmuted icon. While the user has hidden the
// interface only the hide-interface button remains. Opened, closed and
// finished with the scene-view screen. Main thread only.

#include "platform/core/Ref.h"
#include "ui/base/UITweenScreen.h"

namespace Plat {
class FieldList;
class SceneObject;
}  // namespace Plat

namespace Caelix::UI {
class UIButton;
}

namespace Caelix::SKV3::UI {
class SKV3UIControl;
}

namespace Caelix::SKV3::UI::Screens {
class SKV3UIScreen_Ads;
}

namespace Caelix::SKV3::UI::Screens::Components::Ads {
class BannerAdBase;
class BannerAdSkyvaneVR;
class BannerAdStarstall;
}  // namespace Caelix::SKV3::UI::Screens::Components::Ads

namespace Caelix::SKV3::UI::Screens::Components::SceneView {

class TRButtons : public Caelix::UI::UITweenScreen {
public:
    Plat::Ref<SKV3::UI::SKV3UIControl> ui;
    Plat::Ref<Caelix::UI::UIButton> buttonLogo;
    Plat::Ref<Caelix::UI::UIButton> buttonAudio;
    Plat::Ref<Caelix::UI::UIButton> buttonVR;
    Plat::Ref<Caelix::UI::UIButton> buttonStarstall;
    Plat::Ref<Caelix::UI::UIButton> buttonHideUI;
    Plat::Ref<Plat::SceneObject> buttonAudioHolder;
    Plat::Ref<Plat::SceneObject> audioIconOn;
    Plat::Ref<Plat::SceneObject> audioIconOff;
    // The banners the VR and shop buttons show (found on the banner screen
    // on first use when not set).
    Plat::Ref<Ads::BannerAdSkyvaneVR> adSkyvaneVR;
    Plat::Ref<Ads::BannerAdStarstall> adStarstall;
    bool initDone = false;

    // Lays the buttons out below the object (once).
    void Build();
    void Init(SKV3::UI::SKV3UIControl* manager);

    void ActionButtonLogo();
    void ActionButtonAudio();
    void ActionButtonVR();
    void ActionButtonStarstall();
    void ActionButtonHideUI();
    // The banner screen shows `banner`, then opens.
    void ShowBanner(Ads::BannerAdBase* banner);
    // The after-update step (public for the tests' frames).
    void Step();

    static void Describe(Plat::FieldList& fields);

protected:
    void LateUpdate() override;

private:
    SKV3UIScreen_Ads* adsScreen() const;
    bool built_ = false;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView
