#pragma once
// Caelix::SKV3::UI::Screens::SKV3UIScreen_Intro: the screen over the scene
// while the intro runs: the full-screen black overlay the intro fades
// through, the two welcome lines typed at 28 characters a second on the
// intro's first pass and faded out over 2 s, and the tap-to-start prompt
// faded in over 2 s. A tap anywhere ends the intro and goes back one screen.
// Main thread only.

#include "app/shell/SKV3UIScreen.h"

namespace Plat {
class Image;
class TextComponent;
}  // namespace Plat

namespace Caelix::SKV3 {
class SKV3Intro;
}

namespace Caelix::SKV3::UI::Screens {

class SKV3UIScreen_Intro : public SKV3UIScreen {
public:
    static constexpr float CharactersPerSecond = 28.0f;
    static constexpr float FadeSeconds = 2.0f;
    // The terms of the welcome lines and the two prompts.
    static constexpr const char* TermWelcome = "ui/intro/welcome";
    static constexpr const char* TermToTheSolarSystem = "ui/intro/toTheSolarSystem";
    static constexpr const char* TermClickToRun = "ui/intro/clickToRun";
    static constexpr const char* TermTapToStart = "ui/intro/tapToStart";

    Plat::Ref<SKV3Intro> intro;
    Plat::Ref<Plat::TextComponent> fieldWelcomeHolder, fieldToTheSolarSystemHolder;
    Plat::Ref<Plat::TextComponent> fieldWelcome, fieldToTheSolarSystem;
    Plat::Ref<Plat::TextComponent> fieldClickToRun, fieldTapToStart;
    Plat::Ref<Plat::Image> blackOverlayImage;
    float welcomeTextTimeShow = -1.0f;
    float welcomeTextTimeHide = -1.0f;
    float runTextTimeShow = -1.0f;

    float blackOverlayPercent() const;
    void blackOverlayPercent(float value);

    std::string GetScreenID() const override { return "Intro"; }
    void Init(SKV3UIControl* manager) override;
    void ActionClose() override;
    void ShowWelcomeText();
    void HideWelcomeText();
    void ShowRunText();
    void ClearTexts();
    // The lines and prompts in the current language (again only after a
    // switch).
    void UpdateTexts();

    static void Describe(Plat::FieldList& fields);

protected:
    void Build() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void TypeWelcome(float dt);

    std::string textsLanguage_;
    bool textsSet_ = false;
};

}  // namespace Caelix::SKV3::UI::Screens
