/*
 * Builds a hidden popup with a message and two buttons, and turns button presses or the Escape key
 * into a retry callback or the end of the program. The component sits on the popup's own object,
 * so switching that object on or off shows or hides the text and buttons with it. The text given
 * to Show is kept after hiding, for error() and for the log line written on exit.
 */
#include "startup/StartErrorPanel.h"

#include "platform/canvas/RectTransform.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/text/TextComponent.h"
#include "ui/base/TermText.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"

namespace Caelix::PreloaderAddons {

StartErrorPanel* StartErrorPanel::Build(Plat::RectTransform& root)
{
    namespace Kit = Caelix::UI::Kit;
    Plat::RectTransform* popup = Kit::Panel(root, "StartErrorPopup");
    Kit::Place(popup, Kit::Anchor::Center, {0.0f, 0.0f}, {880.0f, 360.0f});
    auto* panel = popup->sceneObject().AddComponent<StartErrorPanel>();
    Plat::RectTransform* text = Kit::Rect(*popup, "Message");
    text->Set({0.0f, 0.4f}, {1.0f, 1.0f}, {Kit::Margin, 0.0f}, {-Kit::Margin, -Kit::Margin});
    panel->message = Kit::Label(*text, "FieldMessage", "", Kit::Body, Plat::TextAlignment::Center);
    Plat::RectTransform* buttons = Kit::Rect(*popup, "Buttons");
    buttons->Set({0.0f, 0.0f}, {1.0f, 0.35f}, {Kit::Margin, Kit::Margin}, {-Kit::Margin, 0.0f});
    // x0 and x1 are shares of the row's width: 0 to 0.5 is the left half, 0.5 to 1 the right. Each
    // button is inset by one step at both sides, which leaves two steps between them.
    auto button = [&](const char* name, const char* label, const char* term, float x0, float x1) {
        Caelix::UI::UIButton* b = Kit::Localize(Kit::Button(*buttons, name, label), term);
        if (auto* rt = b->GetComponent<Plat::RectTransform>())
            rt->Set({x0, 0.0f}, {x1, 1.0f}, {Kit::Step, 0.0f}, {-Kit::Step, 0.0f});
        return b;
    };
    panel->buttonRetry = button("ButtonTryAgain", "Try again", "ui/preloader/tryAgain", 0.0f, 0.5f);
    panel->buttonRetry->onClick += {panel, [panel] { panel->ButtonActionRetry(); }};
    panel->buttonExit = button("ButtonExit", "Exit", "ui/preloader/exit", 0.5f, 1.0f);
    panel->buttonExit->onClick += {panel, [panel] { panel->ButtonActionExit(); }};
    popup->sceneObject().SetActive(false);
    return panel;
}

void StartErrorPanel::Show(std::string_view text)
{
    error_ = std::string(text);
    if (Plat::TextComponent* m = message.get()) m->text(error_);
    sceneObject().SetActive(true);
}

void StartErrorPanel::Hide() { sceneObject().SetActive(false); }

bool StartErrorPanel::shown() const { return sceneObject().activeSelf(); }

void StartErrorPanel::ButtonActionRetry()
{
    // Hiding comes before the callback: if the retry fails at once and calls Show again, the new
    // message stays up. The other order would hide it.
    Hide();
    if (onRetry) onRetry();
}

void StartErrorPanel::ButtonActionExit()
{
    Plat::Log::Info("StartErrorPanel: quitting after [{}]", error_);
    Plat::Application::Quit();
}

void StartErrorPanel::Update()
{
    // Nothing behind the panel answers the back key: it leaves.
    if (Plat::Input::GetKeyDown(Plat::KeyCode::Escape)) ButtonActionExit();
}

}  // namespace Caelix::PreloaderAddons
