#pragma once
// Caelix::PreloaderAddons::StartErrorPanel: the error panel of a start-up
// scene that cannot go on (its main scene could not be read). It shows the
// reason ("Loading Error: Scene [SceneSKV3] could not be loaded") over the
// start-up scene with Try again and Exit, as the main start-up screen's
// custom error does; Exit and the back key (Escape) end the program, Try
// again hides the panel and runs onRetry. The panel is laid out under the
// rectangle it is built on, hidden until Show. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>
#include <string_view>

namespace Plat {
class RectTransform;
class TextComponent;
}  // namespace Plat

namespace Caelix::UI {
class UIButton;
}

namespace Caelix::PreloaderAddons {

class StartErrorPanel : public Plat::Behaviour {
public:
    // The panel on its own object under `root`, hidden.
    static StartErrorPanel* Build(Plat::RectTransform& root);

    // Shows the panel with `message`, which error() then returns.
    void Show(std::string_view message);
    void Hide();
    bool shown() const;
    // The message last shown; empty before any.
    const std::string& error() const { return error_; }

    // Try again: the panel is hidden first. Empty: the button only hides it.
    std::function<void()> onRetry;

    Plat::Ref<Plat::TextComponent> message;
    Plat::Ref<Caelix::UI::UIButton> buttonRetry;
    Plat::Ref<Caelix::UI::UIButton> buttonExit;

    void ButtonActionRetry();
    void ButtonActionExit();

protected:
    void Update() override;

private:
    std::string error_;
};

}  // namespace Caelix::PreloaderAddons
