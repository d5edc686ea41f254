/*
 * Builds the popup as a hidden object tree under the scene's canvas and ties it to the screen
 * state machine. The tree holds a full-screen backdrop and a centred panel with two alternative
 * backs and three contents, each a question with its buttons. Control runs both ways: the popup's
 * show trigger makes the machine open the popup screen, and its close event makes the machine step
 * back. Both handlers check the current screen first, so the back stack gains and loses one entry
 * per popup.
 */
#include "control/frontend/PopupPlace.h"

#include "control/frontend/ControlUI.h"
#include "control/views/ViewNightsky.h"
#include "control/widgets/kit/ControlUI_PopupScreen.h"
#include "control/widgets/kit/TechUI_ButtonHover.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIKit.h"

#include <string>

namespace CaelixControl {

namespace Kit = Caelix::UI::Kit;

namespace {

constexpr const char* kCanvasName = "ControlCanvas";
constexpr Plat::Vector2 kPanelSize{640.0f, 260.0f};
constexpr float kButtonWidth = 220.0f;
// The solid form of the panel (the quit question).
constexpr Plat::Color kSolidPanel{16.0f / 255.0f, 22.0f / 255.0f, 42.0f / 255.0f, 1.0f};

// A text that follows the language.
Plat::TextComponent* Term(Plat::RectTransform& parent, const char* name, std::string term, float size)
{
    Plat::TextComponent* t = Kit::Label(parent, name, "", size, Plat::TextAlignment::Center);
    // The term is captured by value because the handler outlives this call. It also runs once at
    // once, as the event only reports later language changes.
    const auto update = [t, term] { t->text(Plat::Localization::Instance().GetTranslation(term)); };
    update();
    Plat::Localization::Instance().OnLocalizeEvent += {t, update};
    return t;
}

ControlUI_Popup_Button* Button(Plat::RectTransform& parent, const char* name, const char* term, float x)
{
    Plat::RectTransform* rect = Kit::Rect(parent, name);
    // Both anchors are the same point on the bottom edge, so the offsets alone set the size:
    // kButtonWidth across and Kit::Touch high, raised by one margin.
    rect->Set({x, 0.0f}, {x, 0.0f}, {-kButtonWidth * 0.5f, Kit::Margin}, {kButtonWidth * 0.5f, Kit::Margin + Kit::Touch});
    Plat::Image* image = rect->sceneObject().AddComponent<Plat::Image>();
    image->color(Kit::Lighter(Kit::PanelColor, 0.15f));
    auto* hover = rect->sceneObject().AddComponent<TechUI_ButtonHover>();
    hover->HoverColor = {Kit::ButtonOver()};
    hover->SelColor = {Kit::ButtonDown()};
    Term(*rect, "T_Label", term, Kit::Body);
    return rect->sceneObject().AddComponent<ControlUI_Popup_Button>();
}

// One content: the question and two buttons (left, right).
Plat::RectTransform* Content(Plat::RectTransform& panel, const char* name, const char* question)
{
    Plat::RectTransform* rect = Kit::Rect(panel, name);
    Plat::RectTransform* text = Kit::Rect(*rect, "Question");
    // The bottom inset clears the button row, whose top is at Margin + Touch, by one more margin.
    text->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {Kit::Margin, Kit::Margin * 2.0f + Kit::Touch}, {-Kit::Margin, -Kit::Margin});
    Term(*text, "T_Question", question, Kit::Heading);
    // Each content starts hidden, so that the three, which share one panel, don't show on top of
    // each other.
    rect->sceneObject().SetActive(false);
    return rect;
}

// Opened as a screen of its own (the back key at the root), the popup asks
// whether to quit.
class PopupExitQuestion : public Plat::Behaviour {
public:
    Plat::Ref<ControlUI_PopupScreen> popup;

protected:
    // A preset other than None means that a caller has already chosen the content, which must not
    // be replaced by the quit question. The null test also covers an enable that comes before
    // popup is assigned.
    void OnEnable() override
    {
        ControlUI_PopupScreen* p = popup.get();
        if (p && p->preset == ControlUI_PopupScreen::Preset::None) p->ShowPreset(ControlUI_PopupScreen::Preset::ExitApp);
    }
};

}  // namespace

// Needs the canvas in the scene and machine.views already filled, since the night sky view is
// given the popup here. Without a canvas it logs an error, builds nothing and returns null.
ControlUI_PopupScreen* AddControlPopup(Plat::Scene& scene, ControlUI& machine)
{
    Plat::SceneObject* canvasObject = scene.Find(kCanvasName);
    Plat::RectTransform* canvas = canvasObject ? canvasObject->GetComponent<Plat::RectTransform>() : nullptr;
    if (!canvas) {
        Plat::Log::Error("popup: the scene has no interface canvas");
        return nullptr;
    }
    // The backdrop over the whole screen catches the taps beside the panel.
    Plat::RectTransform* root = Kit::Rect(*canvas, "CorePopup");
    Plat::Image* background = root->sceneObject().AddComponent<Plat::Image>();
    background->color({0.0f, 0.0f, 0.0f, 0.0f});
    auto* closer = root->sceneObject().AddComponent<UI_Stats_Element>();

    Plat::RectTransform* panel = Kit::Rect(*root, "Panel");
    Kit::Place(panel, Kit::Anchor::Center, {0.0f, 0.0f}, kPanelSize);
    Plat::SceneObject* trans = &Kit::Panel(*panel, "BGTrans")->sceneObject();
    Plat::SceneObject* solid = &Kit::Panel(*panel, "BGSolid", kSolidPanel)->sceneObject();
    Plat::RectTransform* exitRect = Content(*panel, "CntExitApp", "ui/popup/exit_question");
    auto* exit = exitRect->sceneObject().AddComponent<ControlUI_Popup_CntExitApp>();
    exit->buttonCancel = Button(*exitRect, "ButtonCancel", "ui/popup/cancel", 0.3f);
    exit->buttonYes = Button(*exitRect, "ButtonYes", "ui/popup/quit", 0.7f);

    Plat::RectTransform* deviceRect = Content(*panel, "CntDisableDeviceOrientation", "ui/popup/disable_device_orientation");
    auto* device = deviceRect->sceneObject().AddComponent<ControlUI_Popup_CntDisableDeviceOrientation>();
    device->buttonNo = Button(*deviceRect, "ButtonNo", "ui/popup/no", 0.3f);
    device->buttonYes = Button(*deviceRect, "ButtonYes", "ui/popup/yes", 0.7f);

    Plat::RectTransform* loadingRect = Content(*panel, "CntLoadingWithCancel", "ui/popup/loading");
    auto* loading = loadingRect->sceneObject().AddComponent<ControlUI_Popup_CntLoadingWithCancel>();
    loading->buttonCancel = Button(*loadingRect, "ButtonCancel", "ui/popup/cancel", 0.5f);

    auto* popup = root->sceneObject().AddComponent<ControlUI_PopupScreen>();
    popup->cntExitApp = exit;
    popup->cntDisableDeviceOrientation = device;
    popup->cntLoadingWithCancel = loading;
    popup->backgroundClose = closer;
    popup->background = background;
    popup->bgTrans = trans;
    popup->bgSolid = solid;
    // The handlers hold a Ref and test it on each call, which a captured plain reference would not
    // allow.
    const Plat::Ref<ControlUI> ui = &machine;
    popup->parentShowTrigger += {popup, [ui] {
                                     ControlUI* u = ui.get();
                                     // When the machine itself opened the popup, Screen is already
                                     // Popup, and a second ShowPopup would navigate again to the
                                     // screen that is showing.
                                     if (u && u->Screen.v() != UIScreen::Popup) u->ShowPopup();
                                 }};
    popup->onButtonClose += {popup, [ui] {
                                 ControlUI* u = ui.get();
                                 // Steps back only while the popup is the current screen;
                                 // otherwise closing it would take another screen's entry off the
                                 // back stack.
                                 if (u && u->Screen.v() == UIScreen::Popup) u->LoadLastScreenAndView();
                             }};
    root->sceneObject().AddComponent<PopupExitQuestion>()->popup = popup;
    // Hidden until the machine shows it through the panel slot filled next; activating the root is
    // also what triggers the quit question.
    root->sceneObject().SetActive(false);
    machine.panels[static_cast<std::size_t>(ControlUI::Panel::Popup)] = &root->sceneObject();
    // The cast yields null when the view is unset or of another type, and the popup then works
    // without that link.
    if (auto* sky = dynamic_cast<ViewNightsky*>(machine.views.nightsky.get())) sky->Popup = popup;
    return popup;
}

}  // namespace CaelixControl
