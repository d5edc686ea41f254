#pragma once

#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Plat {
class TextComponent;
}

namespace CaelixControl {

// The two-line caption that tells where the camera is: a main line (the
// view's name) and a sub line (a distance, a city). Each line is a plain
// text or a localisation term (a term wins), re-translated on language
// changes while a term is shown. A changed caption slides in through its
// hide-on-time control, which hides it again after a while; setting the same
// caption every frame does not restart that timer. A line showing a term
// reads right to left while the language does (TextDirection). The views
// feed it and empty it when they are disabled. Main thread only.
class ControlUI_ScreenTopics : public Plat::Behaviour {
public:
    Plat::Ref<Plat::TextComponent> T_Main;
    Plat::Ref<Plat::TextComponent> T_Sub;
    // Tells the hide-on-time control to show the caption with its tween
    // (restarting its hide timer); set with the scene.
    std::function<void()> control;

    std::string main;
    std::string mainLocalized;
    std::string sub;
    std::string subLocalized;

    void Set(const std::string& mainText, const std::string& mainTerm, const std::string& subText,
             const std::string& subTerm);
    void Clear();
    // Writes both lines from the stored values (also the language handler).
    void UpdateText();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Follow(bool on);
};

}  // namespace CaelixControl
