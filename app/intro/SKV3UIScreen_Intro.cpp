/*
 * Builds the intro's overlay, welcome lines and prompts, and animates the texts from three timers
 * that share one convention: -1 is idle, 0 or more is the seconds since the start. The show and
 * hide calls mainly set timers; LateUpdate advances them and changes the texts, so an effect first
 * appears at the next LateUpdate. Each welcome line is a pair: a transparent holder supplies the
 * full translated text, and its child shows the part typed so far. Switching a holder off
 * therefore hides the typed part too.
 */
#include "app/intro/SKV3UIScreen_Intro.h"

#include "app/intro/SKV3Intro.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "platform/text/Utf8.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"
#include "ui/base/TermText.h"

#include <algorithm>
#include <cmath>

namespace Caelix::SKV3::UI::Screens {

namespace Kit = Caelix::UI::Kit;

namespace {

// Counts code points instead of bytes, so that an accented or non-Latin letter takes one typing
// step: "Más" is 4 bytes but counts as 3.
std::size_t CodepointCount(std::string_view s)
{
    std::size_t n = 0, pos = 0;
    while (pos < s.size()) {
        Plat::Utf8::Next(s, pos);
        ++n;
    }
    return n;
}

// The first `n` code points of `s`.
std::string_view Prefix(std::string_view s, std::size_t n)
{
    // The cut falls between code points, so a multi-byte character is never split. An n beyond the
    // end gives the whole string. The result points into s and must not outlive it.
    std::size_t pos = 0;
    for (std::size_t i = 0; i < n && pos < s.size(); ++i) Plat::Utf8::Next(s, pos);
    return s.substr(0, pos);
}

// Switches the whole scene object, children included; a missing component is skipped.
void Show(const Plat::Ref<Plat::TextComponent>& t, bool on)
{
    if (Plat::TextComponent* c = t.get()) c->sceneObject().SetActive(on);
}

const std::string& TextOf(const Plat::Ref<Plat::TextComponent>& t)
{
    // The static string lets a missing component be answered by reference, and its length of 0
    // fits the counts in TypeWelcome.
    static const std::string empty;
    return t ? t->text() : empty;
}

}  // namespace

void SKV3UIScreen_Intro::Build()
{
    Plat::RectTransform* root = GetComponent<Plat::RectTransform>();
    if (!root) root = sceneObject().AddComponent<Plat::RectTransform>();
    root->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    Plat::RectTransform* overlay = Kit::Panel(*root, "BlackOverlay", Plat::Color{0.0f, 0.0f, 0.0f, 1.0f});
    blackOverlayImage = Kit::ImageOf(overlay);
    // The overlay covers the whole screen, so it must not take the taps meant for the background
    // closer.
    blackOverlayImage->raycastTarget(false);

    // The welcome lines: the holders carry the full lines (and keep their
    // place); the typed parts are drawn over them.
    Plat::RectTransform* lines = Kit::Rect(*root, "WelcomeLines");
    Kit::Place(lines, Kit::Anchor::Center, {0.0f, 60.0f}, {1400.0f, 160.0f});
    auto line = [&](const char* name, const char* text, const char* term, float y, float size) {
        Plat::RectTransform* holder = Kit::Rect(*lines, std::string(name) + "Holder");
        Kit::Place(holder, Kit::Anchor::Top, {0.0f, y}, {1400.0f, size * 1.6f});
        Plat::TextComponent* full = holder->sceneObject().AddComponent<Plat::TextComponent>();
        full->fontSize(size);
        full->alignment(Plat::TextAlignment::Center);
        full->color(Plat::Color{1.0f, 1.0f, 1.0f, 0.0f});  // the full line only holds the text
        full->text(text);
        Kit::Localize(full, term);
        // The typed label is a child of the holder and starts empty; TypeWelcome fills it from the
        // holder's text.
        Plat::TextComponent* typed = Kit::Label(*holder, name, "", size, Plat::TextAlignment::Center);
        return std::pair{full, typed};
    };
    auto [welcomeFull, welcome] = line("Welcome", "Welcome", "ui/intro/welcome", 0.0f, 64.0f);
    auto [solarFull, solar] =
        line("ToTheSolarSystem", "to the Solar System", "ui/intro/toTheSolarSystem", 100.0f, Kit::Title);
    fieldWelcomeHolder = welcomeFull;
    fieldWelcome = welcome;
    fieldToTheSolarSystemHolder = solarFull;
    fieldToTheSolarSystem = solar;

    Plat::RectTransform* prompt = Kit::Rect(*root, "Prompt");
    Kit::Place(prompt, Kit::Anchor::Bottom, {0.0f, 120.0f}, {900.0f, 60.0f});
    fieldClickToRun =
        Kit::Localize(Kit::Label(*prompt, "ClickToRun", "Click to run", Kit::Heading, Plat::TextAlignment::Center),
                      "ui/intro/clickToRun");
    fieldTapToStart =
        Kit::Localize(Kit::Label(*prompt, "TapToStart", "Tap to start", Kit::Heading, Plat::TextAlignment::Center),
                      "ui/intro/tapToStart");
    // The fields must be assigned before this call, because it writes the translations through
    // them.
    UpdateTexts();

    // A tap anywhere ends the intro.
    backgroundCloser = Kit::BackgroundCloser(*root);
}

void SKV3UIScreen_Intro::Init(SKV3UIControl* manager)
{
    SKV3UIScreen::Init(manager);
    // Clearing first puts the timers back to idle and hides the lines and prompts, so a reused
    // screen starts with nothing showing.
    ClearTexts();
    UpdateTexts();
}

void SKV3UIScreen_Intro::UpdateTexts()
{
    const Plat::Localization& loc = Plat::Localization::Instance();
    // LateUpdate calls this every frame, so the unchanged case has to leave early. textsSet_
    // forces the first pass even if the current language's name equals the initial empty string.
    if (textsSet_ && loc.CurrentLanguage() == textsLanguage_) return;
    textsSet_ = true;
    textsLanguage_ = loc.CurrentLanguage();
    const std::pair<const Plat::Ref<Plat::TextComponent>*, const char*> texts[] = {
        {&fieldWelcomeHolder, TermWelcome},
        {&fieldToTheSolarSystemHolder, TermToTheSolarSystem},
        {&fieldClickToRun, TermClickToRun},
        {&fieldTapToStart, TermTapToStart}};
    // A term the language files lack keeps the text the line has.
    std::string text;
    for (const auto& [field, term] : texts)
        if (Plat::TextComponent* t = field->get(); t && loc.TryGetTranslation(term, text)) t->text(text);
    // Lines being typed start again in the new language.
    if (welcomeTextTimeShow != -1.0f) {
        // TypeWelcome replaces a line only when the new prefix is longer than the text shown, so
        // letters of the old language would stay if they were not emptied here.
        for (const Plat::Ref<Plat::TextComponent>& t : {fieldWelcome, fieldToTheSolarSystem})
            if (Plat::TextComponent* c = t.get()) c->text("");
    }
}

float SKV3UIScreen_Intro::blackOverlayPercent() const
{
    return blackOverlayImage ? blackOverlayImage->color().a : 0.0f;
}

void SKV3UIScreen_Intro::blackOverlayPercent(float value)
{
    // NaN would pass through clamp unchanged, so non-finite values become 0 first; infinity thus
    // gives a clear overlay, not a black one. Finite values are held to 0..1, so 1.4 becomes 1.
    if (Plat::Image* i = blackOverlayImage.get())
        i->color(Plat::Color{0.0f, 0.0f, 0.0f, std::clamp(std::isfinite(value) ? value : 0.0f, 0.0f, 1.0f)});
}

void SKV3UIScreen_Intro::ActionClose()
{
    // The intro is stopped before the base class closes the screen; with no intro set, only the
    // screen closes.
    if (SKV3Intro* i = intro.get()) i->UnsetActiveAndStop();
    SKV3UIScreen::ActionClose();
}

void SKV3UIScreen_Intro::ShowWelcomeText()
{
    // Also cancels a running fade and hides the prompts, since ClearTexts resets all three timers.
    // It has to come before the timer is started, or it would stop it again.
    ClearTexts();
    welcomeTextTimeShow = 0.0f;
}

void SKV3UIScreen_Intro::HideWelcomeText()
{
    // Typing is cancelled, so a line cut short fades out as it stands.
    welcomeTextTimeShow = -1.0f;
    welcomeTextTimeHide = 0.0f;
}

void SKV3UIScreen_Intro::ShowRunText() { runTextTimeShow = 0.0f; }

void SKV3UIScreen_Intro::ClearTexts()
{
    Show(fieldWelcomeHolder, false);
    Show(fieldToTheSolarSystemHolder, false);
    Show(fieldClickToRun, false);
    Show(fieldTapToStart, false);
    for (const Plat::Ref<Plat::TextComponent>& t : {fieldWelcome, fieldToTheSolarSystem}) {
        if (Plat::TextComponent* c = t.get()) {
            c->text("");
            // A finished fade leaves the typed lines at alpha 0; without this they would be typed
            // invisibly the next time.
            c->alpha(1.0f);
        }
    }
    welcomeTextTimeShow = welcomeTextTimeHide = runTextTimeShow = -1.0f;
}

void SKV3UIScreen_Intro::TypeWelcome(float dt)
{
    welcomeTextTimeShow += dt;
    const std::string& a = TextOf(fieldWelcomeHolder);
    const std::string& b = TextOf(fieldToTheSolarSystemHolder);
    const std::size_t lenA = CodepointCount(a), lenB = CodepointCount(b);
    const std::size_t typedA = CodepointCount(TextOf(fieldWelcome));
    const std::size_t typedB = CodepointCount(TextOf(fieldToTheSolarSystem));
    // The count comes from the total time, so the speed does not depend on the frame rate. With
    // lines of 7 and 19 characters, 0.5 s gives n = 14: p = 7 completes the first line and q = 7
    // shows "to the " of the second.
    std::size_t n = static_cast<std::size_t>(std::floor(std::max(0.0f, welcomeTextTimeShow) * CharactersPerSecond));
    // Limits the jump after a long frame. If the first step is 2 s, n is 56 and is cut to 0 + 19,
    // which types 7 and 12 characters; the next call has typedA = 7, cuts n to 26 and completes
    // the second line.
    if (n > typedA + lenB + 1) n = typedA + lenB;
    const std::size_t p = std::min(lenA, n);
    const std::size_t q = std::min(lenB, n > lenA ? n - lenA : 0);
    Show(fieldWelcomeHolder, true);
    Show(fieldToTheSolarSystemHolder, true);
    if (fieldWelcome && typedA < p) fieldWelcome->text(std::string(Prefix(a, p)));
    if (fieldToTheSolarSystem && typedB < q) fieldToTheSolarSystem->text(std::string(Prefix(b, q)));
    // Measured on the texts actually shown, not on n. Going idle leaves the finished lines visible
    // until HideWelcomeText or ClearTexts.
    if (CodepointCount(TextOf(fieldWelcome)) >= lenA && CodepointCount(TextOf(fieldToTheSolarSystem)) >= lenB)
        welcomeTextTimeShow = -1.0f;
}

void SKV3UIScreen_Intro::LateUpdate()
{
    SKV3UIScreen::LateUpdate();
    // Comes before the typing step so that it reads the holders in the current language.
    UpdateTexts();
    const float dt = Plat::Time::deltaTime();
    // The exact comparison with -1 works because running timers start at 0 and grow by the frame
    // time.
    if (welcomeTextTimeShow != -1.0f) TypeWelcome(dt);
    if (welcomeTextTimeHide != -1.0f) {
        welcomeTextTimeHide += dt;
        const float opacity = 1.0f - welcomeTextTimeHide / FadeSeconds;
        // The first line's colour is used for both lines, and only its alpha is replaced: 0.5 s
        // into the fade it is 1 - 0.5 / 2 = 0.75.
        const Plat::Color c = fieldWelcome ? fieldWelcome->settings().color : Plat::Color::white;
        for (const Plat::Ref<Plat::TextComponent>& t : {fieldWelcome, fieldToTheSolarSystem})
            if (Plat::TextComponent* x = t.get()) x->color(Plat::Color{c.r, c.g, c.b, std::max(0.0f, opacity)});
        if (welcomeTextTimeHide / FadeSeconds >= 1.0f) {
            Show(fieldWelcomeHolder, false);
            Show(fieldToTheSolarSystemHolder, false);
            welcomeTextTimeHide = -1.0f;
        }
    }
    if (runTextTimeShow != -1.0f) {
        Show(fieldClickToRun, false);
        Show(fieldTapToStart, true);
        runTextTimeShow += dt;
        const float opacity = std::clamp(runTextTimeShow / FadeSeconds, 0.0f, 1.0f);
        // Set in the same call that shows the prompt, so it does not flash at full opacity before
        // fading in.
        if (fieldTapToStart) fieldTapToStart->alpha(opacity);
        if (opacity >= 1.0f) runTextTimeShow = -1.0f;
    }
}

// Resets the timers as well, so a screen that is enabled again does not resume a half-finished
// effect.
void SKV3UIScreen_Intro::OnDisable() { ClearTexts(); }

void SKV3UIScreen_Intro::Describe(Plat::FieldList& f) { SKV3UIScreen::Describe(f); }

}  // namespace Caelix::SKV3::UI::Screens
