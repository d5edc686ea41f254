/*
 * Carries a click from an element to its button's action, from there to the content panel, and
 * through ClosePopupAction to Close, which raises onButtonClose. Showing a preset goes the other
 * way: parts are wired, everything is reset to one baseline, the chosen content is switched on and
 * parentShowTrigger fires. Wiring is repeated on each show, so parts assigned late or replaced are
 * picked up. Custom content recycles its buttons through a pool instead of destroying them.
 */
#include "control/widgets/kit/ControlUI_PopupScreen.h"

#include "control/widgets/kit/UI_Stats_Element.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/core/Application.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextComponent.h"

namespace CaelixControl {

namespace {

// Calling an empty std::function throws, so callbacks that nobody set are skipped here.
void Run(const std::function<void()>& f)
{
    if (f) f();
}

void ShowObject(Plat::Component* c, bool on)
{
    if (c) c->sceneObject().SetActive(on);
}

}  // namespace

// ---- button ----

UI_Stats_Element* ControlUI_Popup_Button::statsElement()
{
    // The lookup is cached, and tried again on later calls as long as nothing was found.
    if (!_statsElement) _statsElement = GetComponent<UI_Stats_Element>();
    return _statsElement.get();
}

Plat::TextComponent* ControlUI_Popup_Button::text()
{
    if (!_text) _text = GetComponentInChildren<Plat::TextComponent>(true);
    return _text.get();
}

// The action is stored even when there is no text component to take the label.
void ControlUI_Popup_Button::Set(const std::string& label, std::function<void()> action)
{
    if (Plat::TextComponent* t = text()) t->text(label);
    onClick = std::move(action);
}

void ControlUI_Popup_Button::Start()
{
    if (UI_Stats_Element* e = statsElement()) {
        // Removing first keeps it to one subscription, so that one click does not run the action
        // twice.
        e->onClick -= {this, &ControlUI_Popup_Button::OnElementClick};
        e->onClick += {this, &ControlUI_Popup_Button::OnElementClick};
        // Remembers the element actually subscribed to, so OnDestroy can leave it without a new
        // component lookup.
        wired_ = e;
    }
}

void ControlUI_Popup_Button::OnDestroy()
{
    if (UI_Stats_Element* e = wired_.get()) e->onClick -= {this, &ControlUI_Popup_Button::OnElementClick};
}

// The action is read at the moment of the click, so Set can replace it without touching the
// subscription.
void ControlUI_Popup_Button::OnElementClick() { Run(onClick); }

// ---- custom content ----

void ControlUI_Popup_CntCustom::OnDisable() { Clear(); }

void ControlUI_Popup_CntCustom::Clear()
{
    if (Plat::TextComponent* t = text.get()) t->text("");
    ClearButtons();
}

// Moves the live buttons to the pool and hides both groups until AddButtonH or AddButtonV shows
// one again. References to destroyed buttons are dropped on the way.
void ControlUI_Popup_CntCustom::ClearButtons()
{
    ShowObject(buttonsHGroup.get(), false);
    ShowObject(buttonsVGroup.get(), false);
    for (auto& r : buttons) {
        ControlUI_Popup_Button* b = r.get();
        if (!b) continue;
        b->sceneObject().SetActive(false);
        // A reused button must not run the action of its previous message.
        b->onClick = nullptr;
        buttonsPool.push_back(r);
    }
    buttons.clear();
}

// Takes the button longest in the pool, or clones the template when none is left. A reused button
// still bears its old label, so the caller has to call Set. Returns null without a template or
// when cloning fails twice.
ControlUI_Popup_Button* ControlUI_Popup_CntCustom::AddButton()
{
    ControlUI_Popup_Button* b = nullptr;
    // Each front entry is removed whether alive or not: with a dead entry followed by a live one,
    // the second pass yields the button.
    while (!buttonsPool.empty() && !b) {
        b = buttonsPool.front().get();
        buttonsPool.erase(buttonsPool.begin());
    }
    if (!b) {
        const ControlUI_Popup_Button* proto = buttonProtoform.get();
        if (!proto) {
            Plat::Log::Error("ControlUI_Popup_CntCustom: no button template on \"{}\"", name());
            return nullptr;
        }
        for (int attempt = 0; attempt < 2 && !b; ++attempt) b = Plat::Instantiate(*proto, &sceneObject());
        if (!b) return nullptr;
    }
    b->sceneObject().SetActive(true);
    buttons.emplace_back(b);
    return b;
}

// The pool is shared by both groups, so a reused button may still hang under the vertical one and
// has to be moved here.
ControlUI_Popup_Button* ControlUI_Popup_CntCustom::AddButtonH()
{
    ShowObject(buttonsHGroup.get(), true);
    ControlUI_Popup_Button* b = AddButton();
    if (b && buttonsHGroup) b->sceneObject().SetParent(&buttonsHGroup->sceneObject(), false);
    return b;
}

ControlUI_Popup_Button* ControlUI_Popup_CntCustom::AddButtonV()
{
    ShowObject(buttonsVGroup.get(), true);
    ControlUI_Popup_Button* b = AddButton();
    if (b && buttonsVGroup) b->sceneObject().SetParent(&buttonsVGroup->sceneObject(), false);
    return b;
}

// ---- fixed contents ----

void ControlUI_Popup_CntDisableDeviceOrientation::Start()
{
    // The lambdas hold a plain `this`, and Yes and No read the caller's callbacks when clicked, so
    // those may be set after Start.
    if (ControlUI_Popup_Button* b = buttonYes.get()) b->onClick = [this] { Yes(); };
    if (ControlUI_Popup_Button* b = buttonNo.get()) b->onClick = [this] { No(); };
}

// The caller's action runs before the close, so a preset it shows itself would be reset by the
// close that follows.
void ControlUI_Popup_CntDisableDeviceOrientation::Yes()
{
    Run(onButtonYes);
    Run(ClosePopupAction);
}

void ControlUI_Popup_CntDisableDeviceOrientation::No()
{
    Run(onButtonNo);
    Run(ClosePopupAction);
}

void ControlUI_Popup_CntExitApp::Start()
{
    if (ControlUI_Popup_Button* b = buttonYes.get()) b->onClick = [this] { Yes(); };
    if (ControlUI_Popup_Button* b = buttonCancel.get()) b->onClick = [this] { Cancel(); };
}

// Closes first, so the onButtonClose handlers have run before the application is asked to quit.
void ControlUI_Popup_CntExitApp::Yes()
{
    Run(ClosePopupAction);
    Plat::Log::Info("ControlUI_PopupScreen: quitting at the user's request");
    Plat::Application::Quit();
}

void ControlUI_Popup_CntExitApp::Cancel() { Run(ClosePopupAction); }

void ControlUI_Popup_CntLoadingWithCancel::Start()
{
    if (ControlUI_Popup_Button* b = buttonCancel.get()) b->onClick = [this] { Cancel(); };
}

void ControlUI_Popup_CntLoadingWithCancel::Cancel()
{
    Run(ButtonCancelAction);
    Run(ClosePopupAction);
}

// ---- popup ----

ControlUI_PopupScreen::~ControlUI_PopupScreen()
{
    // Uses the remembered element because the public backgroundClose may have been reassigned
    // since the wiring.
    if (UI_Stats_Element* e = wiredBackground_.get()) e->onClick -= {this, &ControlUI_PopupScreen::OnBackground};
}

void ControlUI_PopupScreen::Awake() { WireContents(); }

// Repeats the wiring for parts assigned after Awake.
void ControlUI_PopupScreen::Start() { WireContents(); }

// May be called any number of times: the background subscription is taken off the old element
// before it goes onto the current one, and the close actions are simply overwritten.
void ControlUI_PopupScreen::WireContents()
{
    if (UI_Stats_Element* old = wiredBackground_.get()) old->onClick -= {this, &ControlUI_PopupScreen::OnBackground};
    wiredBackground_ = backgroundClose;
    if (UI_Stats_Element* e = backgroundClose.get()) e->onClick += {this, &ControlUI_PopupScreen::OnBackground};
    auto close = [this] { Close(); };
    if (auto* c = cntDisableDeviceOrientation.get()) c->ClosePopupAction = close;
    if (auto* c = cntExitApp.get()) c->ClosePopupAction = close;
    if (auto* c = cntLoadingWithCancel.get()) c->ClosePopupAction = close;
}

// Raises no onButtonClose, since here the popup is already being hidden.
void ControlUI_PopupScreen::OnDisable() { ClearPreset(); }

void ControlUI_PopupScreen::OnBackground()
{
    if (!backgroundCloseEnabled) return;
    // Reset before the event, because ShowPreset ignores a request for the preset that is still
    // recorded as current.
    preset = Preset::None;
    onButtonClose();
}

void ControlUI_PopupScreen::Close()
{
    preset = Preset::None;
    onButtonClose();
}

void ControlUI_PopupScreen::SetBackground(BGType t)
{
    if (Plat::Image* image = background.get())
        image->color(t == BGType::Black ? Plat::Color{0, 0, 0, 1} : Plat::Color{0, 0, 0, 0});
}

void ControlUI_PopupScreen::SetPanel(PanelType t)
{
    if (Plat::SceneObject* o = bgTrans.get()) o->SetActive(t == PanelType::SemiTrans);
    if (Plat::SceneObject* o = bgSolid.get()) o->SetActive(t == PanelType::Solid);
}

// The common baseline every show starts from: no content, semi-transparent panel, clear
// background, background click enabled. It raises no event.
void ControlUI_PopupScreen::ClearPreset()
{
    preset = Preset::None;
    SetBackground(BGType::Transparent);
    SetPanel(PanelType::SemiTrans);
    backgroundCloseEnabled = true;
    ShowObject(cntCustom.get(), false);
    ShowObject(cntDisableDeviceOrientation.get(), false);
    ShowObject(cntExitApp.get(), false);
    ShowObject(cntLoadingWithCancel.get(), false);
}

void ControlUI_PopupScreen::ShowPreset(Preset p)
{
    // Asking for the current preset again does nothing and does not fire parentShowTrigger either.
    if (p == preset) return;
    WireContents();
    ClearPreset();
    // Has to follow ClearPreset, which sets the preset to None.
    preset = p;
    switch (p) {
    case Preset::None: break;
    case Preset::Custom:
        ShowObject(cntCustom.get(), true);
        SetPanel(PanelType::SemiTrans);
        SetBackground(BGType::Transparent);
        break;
    case Preset::DisableDeviceOrientation:
        ShowObject(cntDisableDeviceOrientation.get(), true);
        SetPanel(PanelType::SemiTrans);
        SetBackground(BGType::Transparent);
        break;
    case Preset::LoadingWithCancel:
        ShowObject(cntLoadingWithCancel.get(), true);
        SetPanel(PanelType::SemiTrans);
        SetBackground(BGType::Black);
        break;
    case Preset::ExitApp:
        ShowObject(cntExitApp.get(), true);
        SetPanel(PanelType::Solid);
        SetBackground(BGType::Transparent);
        break;
    }
    parentShowTrigger();
}

// Unlike ShowPreset it has no check for the current preset, so one custom message can replace
// another. The result is null when there is no custom content, though the trigger has fired by
// then.
ControlUI_Popup_CntCustom* ControlUI_PopupScreen::ShowCustomPreset(PanelType panel, BGType bg, bool closeOnBackground)
{
    WireContents();
    ClearPreset();
    preset = Preset::Custom;
    SetPanel(panel);
    SetBackground(bg);
    backgroundCloseEnabled = closeOnBackground;
    parentShowTrigger();
    ControlUI_Popup_CntCustom* c = cntCustom.get();
    if (c) {
        // The content is handed back without buttons; the caller adds its own text and buttons
        // after this returns.
        c->ClearButtons();
        c->sceneObject().SetActive(true);
    }
    return c;
}

}  // namespace CaelixControl
