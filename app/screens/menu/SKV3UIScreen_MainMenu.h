#pragma once
// Caelix::SKV3::UI::Screens::SKV3UIScreen_MainMenu: the information screen:
// a scrolling page area with three pages (news, motivation, credits) chosen
// by the page buttons, a row of outside links (web site, contact, social
// page), the rate button, the shop button that opens the banner screen on
// the shop banner, a desktop-version button (kept hidden) and "v " with the
// app's version. Every opening starts on the news page (on the motivation
// page when the edition switch disables the news), scrolled to the top.
//
// The credits page shows the repository's credits (CREDITS.md, copied into
// the packed data by the build as "Credits/CREDITS.md"): every data source
// and every music track. All outside links are pages of the configured web
// site, opened through MainMenuLinks::Open.
//
// The pages are components without behaviour: ContentNews (the lab and
// newsletter buttons), ContentMotivation, ContentCredits (the music and
// element-set source buttons). Main thread only.

#include "app/shell/SKV3UIScreen.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <array>
#include <string>

namespace Plat {
class FieldList;
class ScrollRect;
class SceneObject;
class TextComponent;
class RectTransform;
}  // namespace Plat

namespace Caelix::SKV3::UI::Screens {

namespace Components::Ads {
class BannerAdStarstall;
}

namespace Components::MainMenu {

// What every page has: its body text, kept as tall as its lines.
class ContentPage : public Plat::Behaviour {
public:
    Plat::Ref<Plat::TextComponent> body;
    Plat::Ref<Plat::RectTransform> buttonsRow;
    // Sets the page's height from its body (when that changed).
    void Fit();

private:
    float fitted_ = -1.0f;
};

class ContentNews : public ContentPage {
public:
    Plat::Ref<Caelix::UI::UIButton> buttonSpaceLab;
    Plat::Ref<Caelix::UI::UIButton> buttonNewsletter;
};

class ContentMotivation : public ContentPage {};

class ContentCredits : public ContentPage {
public:
    // The music's page and the satellite element-set source's page (one
    // composer made all of the app's music).
    Plat::Ref<Caelix::UI::UIButton> buttonMusic;
    Plat::Ref<Caelix::UI::UIButton> buttonElementSets;
};

}  // namespace Components::MainMenu

class SKV3UIScreen_MainMenu : public SKV3UIScreen {
public:
    enum class ContentType { None, News, Motivation, Credits };
    static const char* ContentTypeName(ContentType type);
    // "v " and the version the app was built as.
    static std::string VersionText();
    // The credits page's text from the credits file's text (headings as
    // plain lines, list items kept, wrapped lines joined).
    static std::string CreditsText(std::string_view markdown);

    Plat::Ref<Plat::ScrollRect> scrollRect;
    Plat::Ref<Caelix::UI::UIButton> buttonClose;
    Plat::Ref<Plat::SceneObject> menuPartContacts;
    Plat::Ref<Caelix::UI::UIButton> menuButtonEmain;
    Plat::Ref<Caelix::UI::UIButton> menuButtonWeb;
    Plat::Ref<Caelix::UI::UIButton> menuButtonFB;
    Plat::Ref<Caelix::UI::UIButton> menuButtonHomepage;
    Plat::Ref<Caelix::UI::UIButton> menuButtonNews;
    Plat::Ref<Caelix::UI::UIButton> menuButtonMotivation;
    Plat::Ref<Caelix::UI::UIButton> menuButtonCredits;
    Plat::Ref<Caelix::UI::UIButton> menuButtonUpdate;
    Plat::Ref<Caelix::UI::UIButton> menuButtonMerchandise;
    Plat::Ref<Caelix::UI::UIButton> menuButtonRateUs;
    Plat::Ref<Components::Ads::BannerAdStarstall> adStarstall;
    Plat::Ref<Plat::TextComponent> fieldVersion;
    ContentType contentType = ContentType::None;
    Plat::Ref<Components::MainMenu::ContentNews> contentNews;
    Plat::Ref<Components::MainMenu::ContentMotivation> contentMotivation;
    Plat::Ref<Components::MainMenu::ContentCredits> contentCredits;
    std::array<Plat::Ref<Plat::SceneObject>, 3> contents;
    std::array<Plat::Ref<Caelix::UI::UIButton>, 3> contentMenuButtons;
    bool enablePending = false;

    std::string GetScreenID() const override { return "MainMenu"; }
    std::string GetSubScreenID() const override { return ContentTypeName(contentType); }
    void Init(SKV3UIControl* manager) override;
    void SetContent(ContentType type);

    static void Describe(Plat::FieldList& fields);

protected:
    void Build() override;
    void LateUpdate() override;
    void OnEnable() override;

private:
    void ActionMerchandise();
    void ActionUpdate();
};

}  // namespace Caelix::SKV3::UI::Screens
