/*
 * Builds a row of buttons in the top right corner and keeps their visibility and captions in step
 * with the app. Init builds the row and binds each click to an action that opens a managed screen,
 * shows a banner or toggles the scene view's manually closed state. LateUpdate runs Step every
 * frame, which reads the audio and scene-view state afresh instead of being notified, so the
 * effect of a click on the row appears at the next Step.
 */
#include "app/explore/TRButtons.h"

#include "app/shell/SKV3UIControl.h"
#include "app/screens/menu/SKV3UIScreen_Ads.h"
#include "app/screens/menu/SKV3UIScreen_Ads_Banners.h"
#include "app/explore/SceneView.h"
#include "app/explore/SceneViewKit.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/text/TextComponent.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "startup/audio/AudioManager.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"
#include "platform/services/Localization.h"
#include "ui/base/TermText.h"

namespace Caelix::SKV3::UI::Screens::Components::SceneView {

namespace UIKit = Caelix::UI::Kit;
using Managed = SKV3::UI::SKV3UIControl::Managed;

namespace {
constexpr float kButton = 120.0f;
}

void TRButtons::Build()
{
    if (built_) return;
    built_ = true;
    Plat::RectTransform* root = GetComponent<Plat::RectTransform>();
    if (!root) root = sceneObject().AddComponent<Plat::RectTransform>();
    // Room for five buttons in a row: 5 x 120 = 600, plus six steps for the four gaps and the two
    // ends.
    UIKit::Place(root, UIKit::Anchor::TopRight, {UIKit::Margin, UIKit::Margin},
                 {5 * kButton + 6 * UIKit::Step, UIKit::Touch + 2 * UIKit::Step});
    Plat::RectTransform* row = Kit::Stack(*root, "Buttons", false, UIKit::Step, UIKit::Step);
    // Keeps the buttons that are still shown against the right edge when others are hidden.
    if (auto* g = row->GetComponent<Plat::HorizontalLayoutGroup>()) g->childAlignment(Plat::TextAnchor::MiddleRight);
    buttonVR = Kit::StackButton(*row, "ButtonVR", "VR", kButton, UIKit::Body);
    buttonStarstall =
        UIKit::Localize(Kit::StackButton(*row, "ButtonShop", "Shop", kButton, UIKit::Body), "ui/sceneView/shop");
    {
        // The audio button sits in a holder of its own, so Step can hide the button when there is
        // no audio while the holder keeps its place in the row.
        Plat::RectTransform* h = Kit::StackItem(*row, "ButtonAudioHolder", kButton);
        buttonAudioHolder = &h->sceneObject();
        buttonAudio = UIKit::Button(*h, "ButtonAudio", "");
        Plat::RectTransform* face = buttonAudio->GetComponent<Plat::RectTransform>();
        audioIconOn = &UIKit::Localize(UIKit::Label(*face, "IconOn", "Music", UIKit::Body, Plat::TextAlignment::Center),
                                       "ui/sceneView/music")
                           ->sceneObject();
        audioIconOff = &UIKit::Localize(UIKit::Label(*face, "IconOff", "Muted", UIKit::Body,
                                                     Plat::TextAlignment::Center, UIKit::TextSecondary),
                                        "ui/sceneView/muted")
                            ->sceneObject();
        // The two icons share one button face, so just one may be active; Step picks it from the
        // mute state once there is audio.
        audioIconOff->SetActive(false);
    }
    buttonLogo =
        UIKit::Localize(Kit::StackButton(*row, "ButtonLogo", "Menu", kButton, UIKit::Body), "ui/sceneView/menu");
    buttonHideUI = Kit::StackButton(*row, "ButtonHideUI", "Hide", kButton, UIKit::Body);
    Kit::Opener(root, 0.0f, UIKit::Touch + 2 * UIKit::Margin);
}

void TRButtons::Init(SKV3::UI::SKV3UIControl* manager)
{
    if (initDone) return;
    initDone = true;
    // Has to come before the bindings below, which read the button fields and skip any that are
    // null.
    Build();
    ui = manager;
    InitTweenScreen();
    auto bind = [this](Caelix::UI::UIButton* b, void (TRButtons::*action)()) {
        if (!b) return;
        // Removing the handler before adding it keeps a single binding, so one click cannot run
        // the action twice.
        b->onClick -= {this, action};
        b->onClick += {this, action};
    };
    bind(buttonLogo.get(), &TRButtons::ActionButtonLogo);
    bind(buttonAudio.get(), &TRButtons::ActionButtonAudio);
    bind(buttonVR.get(), &TRButtons::ActionButtonVR);
    bind(buttonStarstall.get(), &TRButtons::ActionButtonStarstall);
    bind(buttonHideUI.get(), &TRButtons::ActionButtonHideUI);
}

void TRButtons::ActionButtonLogo()
{
    if (ui) ui->SetScreen(Managed::MainMenu);
}

void TRButtons::ActionButtonAudio()
{
    if (ui) ui->SetScreen(Managed::AudioPlayer);
}

void TRButtons::ShowBanner(Ads::BannerAdBase* banner)
{
    SKV3UIScreen_Ads* ads = adsScreen();
    if (!ads) return;
    ads->ShowAd(banner);
    // ui needs no check here: adsScreen() returns a screen only when ui is set.
    ui->SetScreen(ads);
}

SKV3UIScreen_Ads* TRButtons::adsScreen() const
{
    SKV3::UI::SKV3UIControl* m = ui.get();
    // Null when there is no manager, no banner screen, or the managed screen is of another type;
    // callers have to check.
    return m ? dynamic_cast<SKV3UIScreen_Ads*>(m->Get(Managed::Ads)) : nullptr;
}

// The buttons stay hidden (Step); their actions show their banners, found on
// the banner screen on first use (it is set up after this screen).
void TRButtons::ActionButtonVR()
{
    // The first banner of the matching type is kept for later clicks. If none is found the field
    // stays null, and the next click searches again.
    if (!adSkyvaneVR)
        if (SKV3UIScreen_Ads* ads = adsScreen())
            for (const auto& banner : ads->ads)
                if (auto* vr = dynamic_cast<Ads::BannerAdSkyvaneVR*>(banner.get())) {
                    adSkyvaneVR = vr;
                    break;
                }
    ShowBanner(adSkyvaneVR.get());
}

void TRButtons::ActionButtonStarstall()
{
    if (!adStarstall)
        if (SKV3UIScreen_Ads* ads = adsScreen()) adStarstall = ads->shopBanner;
    ShowBanner(adStarstall.get());
}

void TRButtons::ActionButtonHideUI()
{
    // Does nothing until the manager has a scene view of this type. The toggle changes only the
    // scene view's state; Step reads it back for the buttons and the caption.
    if (auto* sv = ui ? dynamic_cast<SKV3UIScreen_SceneView*>(ui->sceneView.get()) : nullptr)
        sv->SwitchUIManuallyClosed();
}

void TRButtons::Step()
{
    Kit::Show(buttonLogo.get(), true);
    Kit::Show(buttonStarstall.get(), false);
    AudioManager* audio = AudioManager::InstanceIfExists();
    // Without an audio manager, or with one that has no content, the button is hidden and the
    // icons keep their last state.
    const bool hasAudio = audio && audio->hasContent();
    Kit::Show(buttonAudio.get(), hasAudio);
    if (hasAudio) {
        Kit::Show(audioIconOff.get(), audio->mute());
        Kit::Show(audioIconOn.get(), !audio->mute());
    }
    Kit::Show(buttonVR.get(), false);
    Kit::Show(buttonAudioHolder.get(), true);
    auto* sv = ui ? dynamic_cast<SKV3UIScreen_SceneView*>(ui->sceneView.get()) : nullptr;
    // This must follow the calls above, since the last Show wins. The hide button itself is left
    // out, because it is the way to bring the interface back.
    if (sv && sv->IsUIManuallyClosed()) {
        Kit::Show(buttonLogo.get(), false);
        Kit::Show(buttonAudioHolder.get(), false);
        Kit::Show(buttonVR.get(), false);
        Kit::Show(buttonStarstall.get(), false);
    }
    if (buttonHideUI)
        if (Plat::TextComponent* t = UIKit::LabelOf(buttonHideUI.get())) {
            // The label follows the language (a lookup, no copy, until it changes).
            const bool closed = sv && sv->IsUIManuallyClosed();
            const std::string& term =
                Plat::Localization::Instance().GetTranslation(closed ? "ui/sceneView/show" : "ui/sceneView/hide");
            // A view avoids copying the translation every frame. When the term has no translation
            // the English word is used, so the button never goes blank.
            const std::string_view label = !term.empty() ? std::string_view(term) : closed ? "Show" : "Hide";
            // Writing the text only when it differs spares the label needless updates, as this
            // runs every frame.
            if (t->text() != label) t->text(std::string(label));
        }
}

void TRButtons::LateUpdate()
{
    // Step goes first, so the base class's late update runs with this frame's visibility already
    // set.
    Step();
    UITweenScreen::LateUpdate();
}

void TRButtons::Describe(Plat::FieldList& f)
{
    f.Add("buttonLogo", &TRButtons::buttonLogo);
    f.Add("buttonAudio", &TRButtons::buttonAudio);
    f.Add("buttonHideUI", &TRButtons::buttonHideUI);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView
