/*
 * Shows the result of the desktop version check in a window with a title, a version, description
 * lines and two buttons. Build creates the widgets, Init wires the buttons once, and LateUpdate
 * polls DesktopVersionCheck through UpdateTexts until a pending version has been written out.
 * textsUpdated ends that polling, so a reply that changes later is not picked up by this screen.
 * The description lines go through TextsList::AddText, which starts from the hidden template's
 * settings and overrides only what the item gives in a readable form.
 */
#include "app/screens/menu/SKV3UIScreen_DesktopVersionUpdate.h"

#include "app/screens/menu/SKV3UIScreen_DesktopVersionUpdate_Fitters.h"
#include "app/shell/SKV3UIScreen_MainMenuLinks.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/text/RichText.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"
#include "ui/base/TermText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Caelix::SKV3::UI::Screens {

namespace Components::DesktopVersionUpdate {

namespace {

// Widens byte by byte, which suits colour names and hex digits in ASCII; a multi-byte UTF-8
// character would come out as several unrelated ones. The cast to unsigned char stops sign
// extension where char is signed: byte 0xE9 becomes 233, not 0xFFFFFFE9.
std::u32string Wide(std::string_view ascii)
{
    std::u32string out;
    out.reserve(ascii.size());
    for (const char c : ascii) out.push_back(static_cast<unsigned char>(c));
    return out;
}

}  // namespace

// Returns null when the list hands out no label. A colour, size or alignment that is absent or
// unreadable is skipped without an error, and the line is still added.
Plat::TextComponent* TextsList::AddText(const DesktopVersionCheck::DescItem& desc)
{
    Plat::TextComponent* item = AddItem();
    if (!item) return nullptr;
    // The template's settings have to be copied before the item's own fields are applied; done
    // later, the copy would overwrite them.
    if (Plat::TextComponent* t = protoform.get()) {
        item->settings(t->settings());
        item->SetDirty();
    }
    // The reply's texts are shown as written.
    item->richText(false);
    if (!desc.color.empty()) {
        Plat::Color32 c;
        const std::u32string wide = Wide(desc.color);
        // A leading '#' selects the hex parser, anything else the name parser. When the parser
        // returns false the colour is dropped and the template's stays.
        if (desc.color.front() == '#' ? Plat::RichText::ColorFromHex(wide, c) : Plat::RichText::ColorFromName(wide, c))
            item->color(c);
    }
    if (!desc.size.empty()) {
        float size = 0.0f;
        // from_chars ignores the locale and stops at the first character it cannot use, so the end
        // test rejects "18px". It also accepts "inf" and "nan", hence the isfinite test: clamp
        // would let a NaN through. "18" gives 18, "200" gives 48 and "4" gives 12.
        const auto [end, ec] = std::from_chars(desc.size.data(), desc.size.data() + desc.size.size(), size);
        if (ec == std::errc() && end == desc.size.data() + desc.size.size() && std::isfinite(size))
            item->fontSize(std::clamp(size, MinFontSize, MaxFontSize));
    }
    // The pivot's x follows the alignment (0 left, 0.5 centre, 1 right) and its y stays at the
    // top, so a resized line keeps its aligned edge and grows downwards. Another value leaves the
    // template's alignment.
    if (desc.align == "l" || desc.align == "j") {
        item->alignment(Plat::TextAlignment::Left);
        item->pivot({0.0f, 1.0f});
    } else if (desc.align == "r") {
        item->alignment(Plat::TextAlignment::Right);
        item->pivot({1.0f, 1.0f});
    } else if (desc.align == "c") {
        item->alignment(Plat::TextAlignment::Center);
        item->pivot({0.5f, 1.0f});
    }
    item->text(desc.text);
    return item;
}

}  // namespace Components::DesktopVersionUpdate

using Check = DesktopVersionCheck;

// None reads like Checking because TweenOpen starts a check that has not run yet. The switch has
// no default, which lets a compiler point out an enumerator added later; the return after it
// covers values outside the enumeration.
const char* SKV3UIScreen_DesktopVersionUpdate::StatusText(Check::Status status)
{
    switch (status) {
    case Check::Status::None:
    case Check::Status::Checking: return "Looking for a newer version\u2026";
    case Check::Status::FinishedError: return "The web site could not be reached.";
    case Check::Status::FinishedNothingNew: return "This is the newest version.";
    case Check::Status::FinishedVersionPending: return "";
    }
    return "";
}

const char* SKV3UIScreen_DesktopVersionUpdate::TitleText(Check::Status status)
{
    switch (status) {
    case Check::Status::None:
    case Check::Status::Checking: return "Looking for a newer version of Caelix";
    case Check::Status::FinishedError: return "The version check failed";
    case Check::Status::FinishedNothingNew: return "Caelix is up to date";
    case Check::Status::FinishedVersionPending: return "A newer version of Caelix is out";
    }
    return "";
}

// Without a RectTransform nothing is built and the references stay empty, which is why the other
// methods test them before use.
void SKV3UIScreen_DesktopVersionUpdate::Build()
{
    namespace Kit = Caelix::UI::Kit;
    Plat::RectTransform* root = GetComponent<Plat::RectTransform>();
    if (!root) return;
    Kit::Place(root, Kit::Anchor::Fill, {0.0f, 0.0f}, {0.0f, 0.0f});
    Kit::Panel(*root, "Dim", Plat::Color{0.0f, 0.0f, 0.0f, 0.55f});
    Plat::RectTransform* window = Kit::Panel(*root, "Window");
    Kit::Place(window, Kit::Anchor::Center, {0.0f, 0.0f}, {960.0f, 720.0f});
    // Caps the window at its design size and lets it shrink with the parent: a 1920 x 1080 parent
    // gives 960 x 720, an 800 x 600 parent gives 800 x 600.
    UIMaxSizeControl* cap = window->sceneObject().AddComponent<UIMaxSizeControl>();
    cap->enableControlWidth = cap->enableControlHeight = true;
    cap->maxWidth = 960.0f;
    cap->maxHeight = 720.0f;

    Plat::TextComponent* title =
        Kit::Label(*window, "Title", TitleText(Check::Status::None), Kit::Title, Plat::TextAlignment::Center);
    fieldTitle = title;
    Kit::Place(title->GetComponent<Plat::RectTransform>(), Kit::Anchor::Top, {0.0f, 32.0f}, {900.0f, 48.0f});
    fieldVersion = Kit::Label(*window, "FieldVersion", "", Kit::Heading, Plat::TextAlignment::Center);
    fieldVersion->richText(false);
    fieldVersion->color(Kit::Accent);
    Kit::Place(fieldVersion->GetComponent<Plat::RectTransform>(), Kit::Anchor::Top, {0.0f, 88.0f}, {900.0f, 40.0f});
    fieldStatus = Kit::Label(*window, "FieldStatus", StatusText(Check::Status::None), Kit::Body,
                             Plat::TextAlignment::Center, Kit::TextSecondary);
    Kit::Place(fieldStatus->GetComponent<Plat::RectTransform>(), Kit::Anchor::Center, {0.0f, 0.0f}, {900.0f, 40.0f});

    Plat::RectTransform* lines = Kit::Rect(*window, "Descriptions");
    // Stretched over the window with insets that clear its neighbours: the buttons reach 32 + 64 =
    // 96 from the bottom, below the 120 kept free here, and the version ends 88 + 40 = 128 from
    // the top, within the 150.
    lines->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {48.0f, 120.0f}, {-48.0f, -150.0f});
    auto* column = lines->sceneObject().AddComponent<Plat::VerticalLayoutGroup>();
    column->spacing(Kit::Step);
    column->childForceExpandHeight(false);
    column->childAlignment(Plat::TextAnchor::UpperLeft);
    textsList = lines->sceneObject().AddComponent<Components::DesktopVersionUpdate::TextsList>();
    textsList->poolType = Components::DesktopVersionUpdate::TextsList::PoolType::Local;
    Plat::TextComponent* line = Kit::Label(*lines, "LineTemplate", "", Kit::Body);
    line->pivot({0.0f, 1.0f});
    // The template only lends its settings to the lines; left active it would take a place in the
    // column itself.
    line->sceneObject().SetActive(false);
    textsList->protoform = line;

    buttonLater = Kit::Localize(Kit::Button(*window, "ButtonLater", "Later"), "ui/update/later");
    Kit::Place(buttonLater->GetComponent<Plat::RectTransform>(), Kit::Anchor::BottomLeft, {48.0f, 32.0f},
               {280.0f, 64.0f});
    buttonDownload = Kit::Localize(Kit::Button(*window, "ButtonDownload", "Download"), "ui/update/download");
    Kit::Place(buttonDownload->GetComponent<Plat::RectTransform>(), Kit::Anchor::BottomRight, {48.0f, 32.0f},
               {280.0f, 64.0f});
    if (Plat::TextComponent* label = Kit::LabelOf(buttonDownload.get())) label->color(Kit::Accent);
    // Stays hidden until UpdateTexts has seen a download address.
    buttonDownload->sceneObject().SetActive(false);
}

// initDone() is read before the base call so that it tells whether this is the first run. The
// handlers are added only then; adding them again would make one click act twice.
void SKV3UIScreen_DesktopVersionUpdate::Init(SKV3UIControl* manager)
{
    const bool first = !initDone();
    SKV3UIScreen::Init(manager);
    if (!first) return;
    if (Caelix::UI::UIButton* b = buttonDownload.get()) b->onClick.Add([this] { ActionButtonDownload(); });
    if (Caelix::UI::UIButton* b = buttonLater.get()) b->onClick.Add([this] { ActionClose(); });
}

// UpdateTexts closes an empty announcement through here too, so wasManuallyClosed is set in that
// case as well as after "Later".
void SKV3UIScreen_DesktopVersionUpdate::ActionClose()
{
    wasManuallyClosed = true;
    SKV3UIScreen::ActionClose();
}

// Reads the address again at the click instead of keeping a copy; without a check or an address
// the click does nothing.
void SKV3UIScreen_DesktopVersionUpdate::ActionButtonDownload()
{
    const Check* check = Check::InstanceIfExists();
    if (check && !check->data.url.empty()) MainMenuLinks::Open(check->data.url);
}

// Only a check in state None is started. One that is running or has finished, even with an error,
// is left as it is when the screen opens.
void SKV3UIScreen_DesktopVersionUpdate::TweenOpen()
{
    SKV3UIScreen::TweenOpen();
    // Opened while nothing has asked yet: ask now.
    if (Check* check = Check::Instance(); check && check->status == Check::Status::None) check->LoadVersionFromWeb();
}

void SKV3UIScreen_DesktopVersionUpdate::UpdateTexts()
{
    const Check* check = Check::InstanceIfExists();
    const Check::Status status = check ? check->status : Check::Status::None;
    if (status != shownStatus_) {
        shownStatus_ = status;
        if (Plat::TextComponent* s = fieldStatus.get()) s->text(StatusText(status));
        if (Plat::TextComponent* t = fieldTitle.get()) t->text(TitleText(status));
    }
    if (status != Check::Status::FinishedVersionPending) return;
    // check is not null here: without one the status is None and the function has already
    // returned.
    const Check::DesktopVersionData& data = check->data;
    if (Plat::TextComponent* v = fieldVersion.get()) v->text("v" + data.version2);
    // Set before the possible ActionClose below, so later frames neither refill the list nor close
    // the screen a second time.
    textsUpdated = true;
    bool described = false;
    if (auto* list = textsList.get()) {
        // Emptied first so that another call does not append the lines twice. Items without text
        // are skipped and do not count as a description.
        list->ClearItems();
        for (const Check::DescItem& d : data.descs) {
            if (d.text.empty()) continue;
            list->AddText(d);
            described = true;
        }
    }
    const bool link = !data.url.empty();
    if (Caelix::UI::UIButton* b = buttonDownload.get()) b->sceneObject().SetActive(link);
    // With neither a link nor a line the window would offer nothing to read or do. A link alone,
    // or one line alone, keeps it open.
    if (!link && !described) ActionClose();
}

void SKV3UIScreen_DesktopVersionUpdate::LateUpdate()
{
    if (!textsUpdated) UpdateTexts();
    SKV3UIScreen::LateUpdate();
}

void SKV3UIScreen_DesktopVersionUpdate::Describe(Plat::FieldList& f)
{
    SKV3UIScreen::Describe(f);
    f.Add("wasManuallyClosed", &SKV3UIScreen_DesktopVersionUpdate::wasManuallyClosed);
}

}  // namespace Caelix::SKV3::UI::Screens
