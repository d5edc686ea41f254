/*
 * Builds the quit popup into the interface's canvas and joins it to the state machine.
 * AddControlExitQuestion lays out the background, two panel surfaces and the quit content, then
 * puts the popup's root into the machine's Popup panel slot. Control runs both ways: the popup's
 * own close and show requests go to the machine, and a change of the machine's screen reaches
 * ExitQuestionJoin, which fills in the texts and picks the quit content. The popup's root and the
 * quit content both start inactive.
 */
#include "control/frontend/intro/ExitQuestion.h"

#include "control/frontend/ControlUI.h"
#include "control/frontend/search/SearchLook.h"
#include "control/widgets/kit/ControlUI_PopupScreen.h"
#include "control/widgets/kit/TechUI_ButtonHover.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIKit.h"

#include <string>

namespace CaelixControl {

namespace {

namespace Kit = Caelix::UI::Kit;

// The panel's size in canvas units.
constexpr float kPanelWidth = 560.0f;
constexpr float kPanelHeight = 200.0f;

std::string Tr(const char* key) { return Plat::Localization::Instance().GetTranslation(key); }

// A button of the popup: a pressable row with its label.
ControlUI_Popup_Button* PopupButton(Plat::RectTransform& parent, const char* name, Plat::Vector2 anchorMin,
                                    Plat::Vector2 anchorMax)
{
    // The row is inset by one Step on its left and right, so two neighbouring buttons stand two
    // Steps apart. The label starts empty; OnScreen writes it at each opening.
    Plat::RectTransform* rect = Kit::Rect(parent, name);
    rect->Set(anchorMin, anchorMax, {Kit::Step, 0.0f}, {-Kit::Step, 0.0f});
    MakeRowButton(*rect);
    Kit::Label(*rect, "Label", "", Kit::Body, Plat::TextAlignment::Center);
    return rect->sceneObject().AddComponent<ControlUI_Popup_Button>();
}

// Shows the quit content whenever the machine opens its Popup screen with
// no other content set, in the current language.
class ExitQuestionJoin : public Plat::Behaviour {
public:
    // The three references are set before OnScreen is subscribed, and OnScreen still tests each
    // one for null.
    Plat::Ref<ControlUI> ui;
    Plat::Ref<ControlUI_PopupScreen> popup;
    Plat::Ref<Plat::TextComponent> question;

    void OnScreen()
    {
        ControlUI* machine = ui.get();
        ControlUI_PopupScreen* p = popup.get();
        // This runs on every screen change, so other screens leave at once. A preset other than
        // None means that different content was already chosen, and the quit question must not
        // replace it.
        if (!machine || !p || machine->Screen.v() != UIScreen::Popup || p->preset != ControlUI_PopupScreen::Preset::None)
            return;
        // The texts are looked up again at each opening, so a changed language shows the next time
        // the popup opens; no language event is watched here.
        if (Plat::TextComponent* t = question.get()) t->text(Tr("ui/popup/exit_question"));
        if (ControlUI_Popup_CntExitApp* c = p->cntExitApp.get()) {
            if (ControlUI_Popup_Button* b = c->buttonYes.get(); b && b->text()) b->text()->text(Tr("ui/popup/quit"));
            if (ControlUI_Popup_Button* b = c->buttonCancel.get(); b && b->text()) b->text()->text(Tr("ui/popup/cancel"));
        }
        p->ShowPreset(ControlUI_PopupScreen::Preset::ExitApp);
    }

protected:
    void OnDestroy() override
    {
        // Removes the same object and method pair that AddControlExitQuestion added, so the
        // machine does not call a destroyed component.
        if (ControlUI* machine = ui.get()) machine->Screen.change -= {this, &ExitQuestionJoin::OnScreen};
    }
};

}  // namespace

// Needs an object named "ControlCanvas" with a RectTransform; without it nothing is built, `ui`
// stays untouched and null is returned. The layout comes first and the links to the machine last,
// so no event can reach a half-built popup.
ControlUI_PopupScreen* AddControlExitQuestion(Plat::Scene& scene, ControlUI& ui)
{
    Plat::SceneObject* canvasObject = scene.Find("ControlCanvas");
    auto* canvas = canvasObject ? canvasObject->GetComponent<Plat::RectTransform>() : nullptr;
    if (!canvas) return nullptr;

    Plat::RectTransform* root = Kit::Rect(*canvas, "ScreenPopup");
    auto* popup = root->sceneObject().AddComponent<ControlUI_PopupScreen>();
    // The background over the whole screen: a tap on it goes back.
    Plat::RectTransform* bg = Kit::Panel(*root, "Background", {0.0f, 0.0f, 0.0f, 0.0f});
    popup->background = Kit::ImageOf(bg);
    popup->backgroundClose = bg->sceneObject().AddComponent<UI_Stats_Element>();
    // The two panel surfaces, in the middle.
    auto centred = [&](const char* name, Plat::Color color) {
        Plat::RectTransform* panel = Kit::Panel(*root, name, color);
        Kit::Place(panel, Kit::Anchor::Center, {0.0f, 0.0f}, {kPanelWidth, kPanelHeight});
        return panel;
    };
    // The solid surface is made opaque by forcing its alpha to 1, while the other one keeps the
    // alpha of the kit's panel colour.
    Plat::Color solid = Kit::Lighter(Kit::PanelColor, 0.08f);
    solid.a = 1.0f;
    popup->bgSolid = &centred("PanelSolid", solid)->sceneObject();
    popup->bgTrans = &centred("PanelSemiTrans", Kit::PanelColor)->sceneObject();

    // The quit content: the question above its two buttons.
    Plat::RectTransform* content = Kit::Rect(*root, "ExitApp");
    Kit::Place(content, Kit::Anchor::Center, {0.0f, 0.0f}, {kPanelWidth, kPanelHeight});
    auto* exitApp = content->sceneObject().AddComponent<ControlUI_Popup_CntExitApp>();
    Plat::RectTransform* text = Kit::Rect(*content, "Question");
    // The question takes the upper 55 percent of the panel: from 0.45 * 200 = 90 units up to one
    // Step below the top edge.
    text->Set({0.0f, 0.45f}, {1.0f, 1.0f}, {Kit::Margin, 0.0f}, {-Kit::Margin, -Kit::Step});
    Plat::TextComponent* question =
        Kit::Label(*text, "T_Question", Tr("ui/popup/exit_question"), Kit::Heading, Plat::TextAlignment::Center);
    Plat::RectTransform* buttons = Kit::Rect(*content, "Buttons");
    // Anchored to the bottom edge only, so the row keeps the height Touch whatever the panel's
    // height is.
    buttons->Set({0.0f, 0.0f}, {1.0f, 0.0f}, {Kit::Margin, Kit::Margin}, {-Kit::Margin, Kit::Margin + Kit::Touch},
                 {0.5f, 0.0f});
    exitApp->buttonCancel = PopupButton(*buttons, "ButtonCancel", {0.0f, 0.0f}, {0.5f, 1.0f});
    exitApp->buttonYes = PopupButton(*buttons, "ButtonQuit", {0.5f, 0.0f}, {1.0f, 1.0f});
    content->sceneObject().SetActive(false);
    popup->cntExitApp = exitApp;

    // The machine's side: the popup is its Popup panel; closing goes back.
    Plat::Ref<ControlUI> machine(&ui);
    // The popup does not close itself here: it asks the machine to leave the Popup screen. The
    // captured reference is tested on each call, as the interface may be gone by then.
    popup->onButtonClose += {popup, [machine] {
                                 if (ControlUI* u = machine.get()) u->CloseFrom(UIScreen::Popup);
                             }};
    // The screen test stops a request made while the Popup screen is already open from opening it
    // a second time.
    popup->parentShowTrigger += {popup, [machine] {
                                     ControlUI* u = machine.get();
                                     if (u && u->Screen.v() != UIScreen::Popup) u->ShowPopup();
                                 }};
    ui.panels[static_cast<std::size_t>(ControlUI::Panel::Popup)] = &root->sceneObject();
    root->sceneObject().SetActive(false);

    // The join sits on an object that has just been made inactive, so it is subscribed here
    // directly and not in an enable callback, which would come too late for the screen change that
    // opens the popup.
    auto* join = root->sceneObject().AddComponent<ExitQuestionJoin>();
    join->ui = &ui;
    join->popup = popup;
    join->question = question;
    ui.Screen.change += {join, &ExitQuestionJoin::OnScreen};
    return popup;
}

}  // namespace CaelixControl
