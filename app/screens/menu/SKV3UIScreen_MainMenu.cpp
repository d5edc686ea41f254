/*
 * Builds and runs the main menu: a column of buttons on the left and a scrolling area that shows
 * one of three text pages. Build creates the pages hidden, and Init binds the clicks once and
 * fills contents and contentMenuButtons, two parallel lists that SetContent walks with one index.
 * OnEnable only raises a flag; the next LateUpdate picks the starting page, since the edition's
 * news switch is read there. LateUpdate also keeps button visibility and the shown page's height
 * up to date. Links to the web go through MainMenuLinks.
 */
#include "app/screens/menu/SKV3UIScreen_MainMenu.h"

#include "app/shell/SKV3UIControl.h"
#include "app/screens/menu/SKV3UIScreen_Ads.h"
#include "app/screens/menu/SKV3UIScreen_Ads_Banners.h"
#include "app/shell/SKV3UIScreen_MainMenuLinks.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectMask.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/PackedData.h"
#include "platform/text/TextComponent.h"
#include "startup/base/ProjectSwitcher.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"
#include "ui/base/TermText.h"

#include <cmath>

#ifndef CAELIX_VERSION
// Fallback for a build that does not define the version; the menu then shows "v 0.0".
#define CAELIX_VERSION "0.0"
#endif

namespace Caelix::SKV3::UI::Screens {

namespace Kit = Caelix::UI::Kit;
using Components::MainMenu::ContentCredits;
using Components::MainMenu::ContentMotivation;
using Components::MainMenu::ContentNews;
using Components::MainMenu::ContentPage;

namespace {

// Used by MakePage to place the title and by ContentPage::Fit to start the body below it, so both
// follow one value.
constexpr float kTitleHeight = 64.0f;
// The button height plus a margin below and above. MakePage puts the row one margin above the
// page's bottom edge, and Fit reserves this whole height for it.
constexpr float kRowHeight = Kit::Touch + 2.0f * Kit::Margin;

constexpr const char* kNewsText =
    "Caelix shows the solar system as it is now: the Sun, the eight planets, the dwarf planets and the major "
    "moons, each where its orbit puts it at the displayed date, with their orbit paths, over the stars of the "
    "Hipparcos catalogue with the constellation figures.\n\n"
    "Drag to turn around the body in focus, scroll to zoom, and double-click a planet, moon or star to fly "
    "there. The view settings switch the comets, spacecraft, Earth satellites, the Messier objects with their "
    "pictures and four sky grids on and off.\n\n"
    "The lab page tells what we are working on next; the newsletter brings it to your inbox.";

constexpr const char* kMotivationText =
    "The sky above us is the oldest picture book there is, and everyone owns it. We made Caelix so that anyone "
    "can open it: see where the planets are tonight, how far the nearest stars lie, and how the Moon, the "
    "planets and the spacecraft move against them.\n\n"
    "Everything shown is computed from published orbital elements and catalogues, on your own machine; the "
    "sources are named on the credits page. Caelix collects nothing about you: the screens you look at are "
    "counted in a log that never leaves your computer.\n\n"
    "If Caelix helps you learn or teach, tell us: it keeps us going.";

// Serves both as the log warning and as the body of the credits page, so the page is not left
// blank.
constexpr const char* kCreditsMissing = "The credits could not be read (Credits/CREDITS.md is missing).";

// Slots count from 0 at the left and each is one width plus one step wide, so the buttons of a row
// need the same width: with 120, slot 2 starts at 240 plus two steps. A row mixing widths would
// overlap or leave gaps.
Caelix::UI::UIButton* RowButton(Plat::RectTransform& row, const char* name, const char* label, int slot,
                                float width = 300.0f)
{
    Caelix::UI::UIButton* b = Kit::Button(row, name, label);
    // On the page's surface: a step lighter, so that it reads as a button.
    const Plat::Color surface = Kit::Lighter(Kit::PanelColor, 0.08f);
    // The colour goes into the button's first stat object as well as onto the image, so that the
    // two agree. The list may be empty, and front() on an empty list is undefined.
    if (!b->statObjects.empty()) b->statObjects.front().colorBase = surface;
    if (Plat::Image* image = Kit::ImageOf(b->GetComponent<Plat::RectTransform>())) image->color(surface);
    Kit::Place(b->GetComponent<Plat::RectTransform>(), Kit::Anchor::Left, {slot * (width + Kit::Step), 0.0f},
               {width, Kit::Touch});
    return b;
}

// A page below the viewport: anchored at the top, as wide as the view.
template <class Page>
Page* MakePage(Plat::RectTransform& viewport, const char* name, const char* title, const char* titleTerm,
               std::string_view body, const char* bodyTerm = nullptr)
{
    Plat::RectTransform* rt = Kit::Rect(viewport, name);
    // The height of 400 is only a start value; ContentPage::Fit replaces it once the text has been
    // measured. With the anchors and the pivot at the top, the page grows downwards.
    rt->Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -400.0f}, {0.0f, 0.0f}, {0.5f, 1.0f});
    Page* page = rt->sceneObject().AddComponent<Page>();
    Plat::TextComponent* t =
        Kit::Localize(Kit::Label(*rt, "Title", title, Kit::Title, Plat::TextAlignment::Left), titleTerm);
    t->GetComponent<Plat::RectTransform>()->Set({0.0f, 1.0f}, {1.0f, 1.0f}, {Kit::Margin, -kTitleHeight},
                                                {-Kit::Margin, 0.0f}, {0.0f, 1.0f});
    Plat::TextComponent* text = Kit::Label(*rt, "Body", body, Kit::Body, Plat::TextAlignment::Left);
    // With tags off, characters such as '<' in a page's text appear as written.
    text->richText(false);
    text->pivot({0.0f, 1.0f});
    // The page's text in the language (the built-in one until the terms load).
    if (bodyTerm) Kit::Localize(text, bodyTerm);
    // Fit works through this reference, and the body gets its rectangle there, not here.
    page->body = text;
    Plat::RectTransform* row = Kit::Rect(*rt, "Links");
    row->Set({0.0f, 0.0f}, {1.0f, 0.0f}, {Kit::Margin, Kit::Margin}, {-Kit::Margin, Kit::Margin + Kit::Touch},
             {0.5f, 0.0f});
    page->buttonsRow = row;
    return page;
}

void Open(const char* path) { MainMenuLinks::Open(MainMenuLinks::Address(path)); }

}  // namespace

namespace Components::MainMenu {

// Sizes the page to its text so that the scroll range matches the content. SetContent calls it
// when a page is shown and LateUpdate each frame after that, which catches text that changes its
// height later.
void ContentPage::Fit()
{
    Plat::TextComponent* t = body.get();
    Plat::RectTransform* rt = GetComponent<Plat::RectTransform>();
    if (!t || !rt) return;
    const float text = std::ceil(t->preferredHeight());
    // Ends the call early while the height is unchanged, so the calls made each frame do not
    // rewrite the layout. The exact comparison works because both values come from ceil.
    if (text == fitted_) return;
    fitted_ = text;
    t->GetComponent<Plat::RectTransform>()->Set({0.0f, 1.0f}, {1.0f, 1.0f}, {Kit::Margin, -kTitleHeight - text},
                                                {-Kit::Margin, -kTitleHeight}, {0.0f, 1.0f});
    // A text 500 high makes the page 64 + 500 plus the row's height, or plus a single margin when
    // there is no row.
    const float height = kTitleHeight + text + (buttonsRow ? kRowHeight : Kit::Margin);
    rt->offsetMin({0.0f, -height});
    // A top offset of 0 puts the page back at the top of the view, so a change in text height also
    // undoes the scrolling.
    rt->offsetMax({0.0f, 0.0f});
}

}  // namespace Components::MainMenu

const char* SKV3UIScreen_MainMenu::ContentTypeName(ContentType type)
{
    switch (type) {
    case ContentType::None: return "None";
    case ContentType::News: return "News";
    case ContentType::Motivation: return "Motivation";
    case ContentType::Credits: return "Credits";
    }
    return "None";
}

std::string SKV3UIScreen_MainMenu::VersionText() { return std::string("v ") + CAELIX_VERSION; }

std::string SKV3UIScreen_MainMenu::CreditsText(std::string_view md)
{
    std::string out;
    bool paragraph = false;  // the last line written continues a paragraph
    std::size_t start = 0;
    // The bound is inclusive: at start == size() the substring is empty but valid, and start then
    // moves past the end, which stops the loop. Empty input takes one round and returns an empty
    // string.
    while (start <= md.size()) {
        // find returns npos on a last line without a newline; min turns that into the end of the
        // text.
        const std::size_t end = std::min(md.find('\n', start), md.size());
        std::string_view line = md.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.remove_suffix(1);
        // Leading spaces are dropped, so an indented continuation joins its bullet, and nested
        // bullets end up on the same level as the others.
        std::size_t lead = 0;
        while (lead < line.size() && line[lead] == ' ') ++lead;
        line.remove_prefix(lead);
        std::string text;
        // Backticks go before the prefix tests below, so a line holding nothing else counts as
        // blank.
        for (const char c : line)
            if (c != '`') text.push_back(c);
        // A blank line ends the paragraph but writes nothing itself. The next text line starts
        // after one newline, so paragraphs follow each other without a gap; only "## " headings
        // get an empty line before them.
        if (text.empty()) {
            paragraph = false;
            continue;
        }
        if (text.rfind("# ", 0) == 0) continue;  // the file's own title
        if (text.rfind("## ", 0) == 0) {
            if (!out.empty()) out += "\n\n";
            out += text.substr(3);
            paragraph = false;
            continue;
        }
        if (text.rfind("- ", 0) == 0) {
            // Setting paragraph afterwards lets the following wrapped line continue this bullet.
            out += "\n\u2022 " + text.substr(2);
            paragraph = true;
            continue;
        }
        // Three cases: a space continues a paragraph, a newline starts one, and nothing is written
        // ahead of the very first text.
        out += paragraph ? " " : (out.empty() ? "" : "\n");
        out += text;
        paragraph = true;
    }
    return out;
}

// Without a RectTransform nothing is created and the references stay empty. Handlers are not
// attached here but in Init.
void SKV3UIScreen_MainMenu::Build()
{
    Plat::RectTransform* root = GetComponent<Plat::RectTransform>();
    if (!root) return;
    Kit::Place(root, Kit::Anchor::Fill, {0.0f, 0.0f}, {0.0f, 0.0f});
    Kit::Panel(*root, "Background", Plat::Color{Kit::PanelColor.r, Kit::PanelColor.g, Kit::PanelColor.b, 0.92f});

    // The menu column.
    Plat::RectTransform* menu = Kit::Panel(*root, "Menu", Kit::Lighter(Kit::PanelColor, 0.08f));
    menu->Set({0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {460.0f, 0.0f}, {0.0f, 0.5f});
    Plat::TextComponent* name = Kit::Label(*menu, "AppName", "Caelix", 48.0f, Plat::TextAlignment::Left);
    Kit::Place(name->GetComponent<Plat::RectTransform>(), Kit::Anchor::TopLeft, {40.0f, 48.0f}, {380.0f, 64.0f});
    fieldVersion =
        Kit::Label(*menu, "FieldVersion", VersionText(), Kit::Caption, Plat::TextAlignment::Left, Kit::TextSecondary);
    Kit::Place(fieldVersion->GetComponent<Plat::RectTransform>(), Kit::Anchor::TopLeft, {40.0f, 112.0f},
               {380.0f, 28.0f});
    float y = 176.0f;
    // Places each button at y and moves y on, so the order of the calls is the order on screen.
    // The first one, at 176, sits below the version line, which ends at 112 + 28 = 140.
    auto column = [&](const char* objectName, const char* label, const char* term) {
        Caelix::UI::UIButton* b = Kit::Localize(Kit::Button(*menu, objectName, label), term);
        Kit::Place(b->GetComponent<Plat::RectTransform>(), Kit::Anchor::TopLeft, {40.0f, y}, {380.0f, Kit::Touch});
        y += Kit::Touch + Kit::Step;
        return b;
    };
    menuButtonNews = column("ButtonNews", "News", "ui/mainMenu/news");
    menuButtonMotivation = column("ButtonMotivation", "Why Caelix", "ui/mainMenu/motivation");
    menuButtonCredits = column("ButtonCredits", "Credits", "ui/mainMenu/credits");
    // The extra margin sets the buttons that switch pages apart from those that lead elsewhere.
    y += Kit::Margin;
    menuButtonMerchandise = column("ButtonMerchandise", "Shop", "ui/mainMenu/shop");
    menuButtonRateUs = column("ButtonRateUs", "Rate Caelix", "ui/mainMenu/rate");
    // LateUpdate hides this button and the next. As they hold the last two slots, hiding them
    // leaves no hole between the others.
    menuButtonUpdate = column("ButtonUpdate", "Desktop version", "ui/mainMenu/desktopVersion");
    menuButtonHomepage = column("ButtonHomepage", "Home page", "ui/mainMenu/homepage");

    Plat::RectTransform* contacts = Kit::Rect(*menu, "Contacts");
    Kit::Place(contacts, Kit::Anchor::BottomLeft, {40.0f, 40.0f}, {380.0f, Kit::Touch});
    // Kept so that LateUpdate can hide the whole row when none of its buttons is active.
    menuPartContacts = &contacts->sceneObject();
    menuButtonWeb = Kit::Localize(RowButton(*contacts, "ButtonWeb", "Web", 0, 120.0f), "ui/mainMenu/web");
    menuButtonEmain = Kit::Localize(RowButton(*contacts, "ButtonEmail", "Contact", 1, 120.0f), "ui/mainMenu/contact");
    menuButtonFB = Kit::Localize(RowButton(*contacts, "ButtonSocial", "Social", 2, 120.0f), "ui/mainMenu/social");

    buttonClose = Kit::Localize(Kit::Button(*root, "ButtonClose", "Close"), "ui/common/close");
    Kit::Place(buttonClose->GetComponent<Plat::RectTransform>(), Kit::Anchor::TopRight, {Kit::Margin, Kit::Margin},
               {160.0f, Kit::Touch});

    // The page area.
    Plat::RectTransform* viewport = Kit::Rect(*root, "Pages");
    // The left inset is the menu's width of 460 plus a margin; the right one leaves room for the
    // close button, 160 wide with a margin on either side. A change to either width has to be
    // repeated here.
    viewport->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {460.0f + Kit::Margin, Kit::Margin},
                  {-(160.0f + 2.0f * Kit::Margin), -Kit::Margin});
    // Clips the pages, which can be taller than the view, to the area. Scrolling is vertical only
    // and stops at the page's ends.
    viewport->sceneObject().AddComponent<Plat::RectMask>();
    Plat::ScrollRect* scroll = viewport->sceneObject().AddComponent<Plat::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = Plat::ScrollRect::MovementType::Clamped;
    scrollRect = scroll;

    ContentNews* news =
        MakePage<ContentNews>(*viewport, "ContentNews", "News", "ui/mainMenu/news", kNewsText, "ui/mainMenu/newsBody");
    news->buttonSpaceLab = Kit::Localize(RowButton(*news->buttonsRow, "ButtonLab", "Our lab", 0), "ui/mainMenu/lab");
    news->buttonNewsletter =
        Kit::Localize(RowButton(*news->buttonsRow, "ButtonNewsletter", "Newsletter", 1), "ui/mainMenu/newsletter");
    contentNews = news;
    ContentMotivation* motivation =
        MakePage<ContentMotivation>(*viewport, "ContentMotivation", "Why Caelix", "ui/mainMenu/motivation",
                                    kMotivationText, "ui/mainMenu/motivationBody");
    // This page has no links. With the reference cleared, Fit reserves one margin instead of a
    // button row; the empty row object itself remains.
    motivation->buttonsRow = nullptr;
    contentMotivation = motivation;

    const std::optional<std::string> credits = Plat::PackedData::ReadText("Credits/CREDITS.md");
    if (!credits) Plat::Log::Warning("MainMenu : {}", kCreditsMissing);
    // No body term is passed, so the credits text is not translated, unlike the other two pages;
    // its title is.
    ContentCredits* page = MakePage<ContentCredits>(*viewport, "ContentCredits", "Credits", "ui/mainMenu/credits",
                                                    credits ? CreditsText(*credits) : std::string(kCreditsMissing));
    page->buttonMusic = Kit::Localize(RowButton(*page->buttonsRow, "ButtonMusic", "The music", 0), "ui/mainMenu/music");
    page->buttonElementSets = Kit::Localize(RowButton(*page->buttonsRow, "ButtonElementSets", "Satellite data", 1),
                                            "ui/mainMenu/satelliteData");
    contentCredits = page;
    // The pages share one viewport and would lie on top of each other, so they all start hidden
    // and SetContent turns one on.
    for (ContentPage* p :
         {static_cast<ContentPage*>(news), static_cast<ContentPage*>(motivation), static_cast<ContentPage*>(page)})
        p->sceneObject().SetActive(false);
}

void SKV3UIScreen_MainMenu::Init(SKV3UIControl* manager)
{
    // Read before the base call to tell the first run. A second pass would add the handlers again,
    // and one click would then open a link twice.
    const bool first = !initDone();
    SKV3UIScreen::Init(manager);
    if (!first) return;
    // The order has to be that of ContentType after None, because SetContent and LateUpdate use
    // the type's value minus one as index. contentMenuButtons follows the same order.
    contents = {contentNews ? &contentNews->sceneObject() : nullptr,
                contentMotivation ? &contentMotivation->sceneObject() : nullptr,
                contentCredits ? &contentCredits->sceneObject() : nullptr};
    contentMenuButtons = {menuButtonNews, menuButtonMotivation, menuButtonCredits};
    // Looks the banner up only if none is set yet. If the managed screen is of another type the
    // cast gives null and adStarstall stays empty.
    if (!adStarstall && manager) {
        if (auto* ads = dynamic_cast<SKV3UIScreen_Ads*>(manager->Get(SKV3UIControl::Managed::Ads)))
            adStarstall = ads->shopBanner;
    }
    // Skips a button that was not built, so a menu that is only partly there can still be
    // initialised.
    auto bind = [](const Plat::Ref<Caelix::UI::UIButton>& b, auto&& f) {
        if (Caelix::UI::UIButton* button = b.get()) button->onClick.Add(std::forward<decltype(f)>(f));
    };
    bind(buttonClose, [this] { ActionClose(); });
    bind(menuButtonHomepage, [] { Open(MainMenuLinks::Web); });
    bind(menuButtonWeb, [] { Open(MainMenuLinks::Web); });
    bind(menuButtonNews, [this] { SetContent(ContentType::News); });
    bind(menuButtonMotivation, [this] { SetContent(ContentType::Motivation); });
    bind(menuButtonCredits, [this] { SetContent(ContentType::Credits); });
    bind(menuButtonUpdate, [this] { ActionUpdate(); });
    bind(menuButtonMerchandise, [this] { ActionMerchandise(); });
    bind(menuButtonRateUs, [] { Open(MainMenuLinks::RateUs); });
    bind(menuButtonEmain, [] { Open(MainMenuLinks::Contact); });
    bind(menuButtonFB, [] { Open(MainMenuLinks::Social); });
    // These buttons belong to the pages, so they are bound only where the page exists.
    if (ContentNews* n = contentNews.get()) {
        bind(n->buttonSpaceLab, [] { Open(MainMenuLinks::Lab); });
        bind(n->buttonNewsletter, [] { Open(MainMenuLinks::Newsletter); });
    }
    if (ContentCredits* c = contentCredits.get()) {
        bind(c->buttonMusic, [] { Open(MainMenuLinks::Music); });
        bind(c->buttonElementSets, [] { Open(MainMenuLinks::ElementSets); });
    }
    if (Plat::TextComponent* v = fieldVersion.get()) v->text(VersionText());
}

void SKV3UIScreen_MainMenu::ActionMerchandise()
{
    SKV3UIControl* manager = ui.get();
    if (!manager) return;
    if (auto* ads = dynamic_cast<SKV3UIScreen_Ads*>(manager->Get(SKV3UIControl::Managed::Ads))) {
        // The banner is chosen before the switch, so the ads screen already has it when it becomes
        // the current one.
        ads->ShowAd(adStarstall.get());
        manager->SetScreen(ads);
    }
}

void SKV3UIScreen_MainMenu::ActionUpdate()
{
    if (SKV3UIControl* manager = ui.get()) manager->SetScreen(SKV3UIControl::Managed::DesktopVersionUpdate);
}

// Only notes that the menu was opened. The flag is consumed once, in the next LateUpdate.
void SKV3UIScreen_MainMenu::OnEnable()
{
    SKV3UIScreen::OnEnable();
    enablePending = true;
}

void SKV3UIScreen_MainMenu::SetContent(ContentType type)
{
    // Choosing the page already shown changes nothing, its scroll position included; LateUpdate
    // therefore resets the position itself when the menu opens again.
    if (type == contentType) return;
    contentType = type;
    for (std::size_t i = 0; i < contents.size(); ++i) {
        // News maps to index 0, Motivation to 1 and Credits to 2. None matches no index, so it
        // hides all the pages and deselects all their buttons.
        const bool on = type != ContentType::None && static_cast<std::size_t>(type) - 1 == i;
        if (Plat::SceneObject* page = contents[i].get()) {
            page->SetActive(on);
            if (on && scrollRect) {
                // The page is measured before it becomes the scroll content, because a normalised
                // position refers to the content's height; y = 1 is the top.
                if (ContentPage* p = page->GetComponent<ContentPage>()) p->Fit();
                scrollRect->content = page->GetComponent<Plat::RectTransform>();
                scrollRect->normalizedPosition({1.0f, 1.0f});
            }
        }
        if (Caelix::UI::UIButton* b = contentMenuButtons[i].get()) {
            // Runs for each button, not just the new one, so the one selected before loses its
            // mark and its accent colour.
            b->sel().v(on);
            if (Plat::TextComponent* label = Kit::LabelOf(b)) label->color(on ? Kit::Accent : Kit::TextColor());
        }
    }
}

void SKV3UIScreen_MainMenu::LateUpdate()
{
    SKV3UIScreen::LateUpdate();
    const ProjectSwitcher* edition = ProjectSwitcher::InstanceIfExists();
    // Without a ProjectSwitcher instance the news stay available.
    const bool noNews = edition && edition->disableNewsScreen;
    // Calls SetActive only on a real change, as this runs each frame.
    auto show = [](const Plat::Ref<Caelix::UI::UIButton>& b, bool on) {
        if (Caelix::UI::UIButton* button = b.get(); button && button->sceneObject().activeSelf() != on)
            button->sceneObject().SetActive(on);
    };
    for (const auto* b : {&menuButtonRateUs, &menuButtonEmain, &menuButtonWeb, &menuButtonFB, &menuButtonMerchandise})
        show(*b, true);
    // Applied each frame, so activating one of these two from elsewhere lasts only until the next
    // update; a change has to be made here.
    show(menuButtonHomepage, false);
    show(menuButtonUpdate, false);
    show(menuButtonNews, !noNews);
    if (Plat::SceneObject* contacts = menuPartContacts.get()) {
        // Asks for each button's own flag, not whether it is visible: once the row is hidden its
        // buttons are invisible too, and the row could not come back.
        auto active = [](const Plat::Ref<Caelix::UI::UIButton>& b) { return b && b->sceneObject().activeSelf(); };
        const bool any = active(menuButtonEmain) || active(menuButtonWeb) || active(menuButtonFB);
        if (contacts->activeSelf() != any) contacts->SetActive(any);
    }
    if (enablePending) {
        enablePending = false;
        // Each opening starts on News, or on Motivation where the edition has no news, even if the
        // credits were showing when the menu was closed.
        SetContent(noNews ? ContentType::Motivation : ContentType::News);
        // Opened again on the page it showed: back to its top.
        if (scrollRect) scrollRect->normalizedPosition({1.0f, 1.0f});
    }
    // The test for None also protects the index: 0 - 1 as std::size_t would wrap to a huge number.
    // Fitting again each frame picks up a translated text that arrives after the page was shown.
    if (contentType != ContentType::None) {
        if (Plat::SceneObject* page = contents[static_cast<std::size_t>(contentType) - 1].get())
            if (ContentPage* p = page->GetComponent<ContentPage>()) p->Fit();
    }
}

void SKV3UIScreen_MainMenu::Describe(Plat::FieldList& f) { SKV3UIScreen::Describe(f); }

}  // namespace Caelix::SKV3::UI::Screens
