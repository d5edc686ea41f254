/*
 * Lays out the search screen in code and names its sub-screen. Build makes a panel of fixed width
 * on the left for the typed search and leaves the rest of the width to the browse columns, then
 * puts a control on each half and hands both the same engine. The controls are kept in searchInput
 * and searchPanels, which GetSubScreenID reads later to tell what the user has open.
 */
#include "app/explore/SKV3UIScreen_Search.h"

#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3UIControl.h"
#include "app/explore/SearchInputControl.h"
#include "app/explore/SearchPanelsControl.h"
#include "engine/Element.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "ui/base/TermText.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"
#include "ui/search/SearchNames.h"

namespace Caelix::SKV3::UI::Screens {

namespace {
namespace Kit = Caelix::UI::Kit;
// Canvas units. It sets the panel's right edge, the hint's width and the left edge of the columns,
// so one change moves both halves together.
constexpr float InputWidth = 700.0f;
}  // namespace

void SKV3UIScreen_Search::Init(SKV3UIControl* manager) { SKV3UIScreen::Init(manager); }

void SKV3UIScreen_Search::Build()
{
    auto* root = sceneObject().GetComponent<Plat::RectTransform>();
    if (!root) root = sceneObject().AddComponent<Plat::RectTransform>();
    Kit::Place(root, Kit::Anchor::Fill, {0.0f, 0.0f}, {});
    backgroundCloser = Kit::BackgroundCloser(*root, "BackgroundCloser");
    // The shade only darkens: with raycastTarget off it takes no presses, which leaves them to the
    // closer made before it.
    Kit::ImageOf(Kit::Panel(*root, "SearchShade", {0.0f, 0.0f, 0.0f, 0.35f}))->raycastTarget(false);
    SKV3Engine* engine = ui ? ui->engine.get() : nullptr;

    // The typed search: the field, then the rows, in one list area.
    Plat::RectTransform* inputPanel = Kit::Panel(*root, "SearchInputPanel");
    // Both halves take the screen's height less the margins, whatever the
    // canvas's size in its units.
    inputPanel->Set({0.0f, 0.0f}, {0.0f, 1.0f}, {Kit::Margin, Kit::Margin}, {Kit::Margin + InputWidth, -Kit::Margin},
                    {0.0f, 0.5f});
    Plat::RectTransform* list = Kit::Rect(*inputPanel, "SearchList");
    Kit::Place(list, Kit::Anchor::Fill, {Kit::Step, 0.0f}, {});
    auto* column = list->sceneObject().AddComponent<Plat::VerticalLayoutGroup>();
    column->spacing(Kit::Step);
    // Without this the spare height would be shared out among the rows, and the field's row would
    // grow when there are few matches.
    column->childForceExpandHeight(false);
    column->padding({0.0f, 0.0f, Kit::Step, Kit::Step});

    Plat::RectTransform* inputRow = Kit::Rect(*list, "InputRow");
    auto* inputCell = inputRow->sceneObject().AddComponent<Plat::LayoutElement>();
    Plat::RectTransform* fieldRect = Kit::Panel(*inputRow, "InputField", Kit::Lighter(Kit::PanelColor, 0.08f));
    Kit::Place(fieldRect, Kit::Anchor::Fill, {Kit::Step, 0.0f}, {});
    auto* field = fieldRect->sceneObject().AddComponent<Plat::InputField>();
    Plat::TextComponent* text = Kit::Label(*fieldRect, "Text", "", Kit::Title);
    text->enableWordWrapping(false);
    text->pivot({0.0f, 0.5f});
    Kit::Place(text->sceneObject().GetComponent<Plat::RectTransform>(), Kit::Anchor::Fill, {Kit::Margin, 0.0f}, {});
    Plat::Localization& loc = Plat::Localization::Instance();
    Plat::TextComponent* placeholder =
        Kit::Label(*fieldRect, "Placeholder", loc.GetTranslation("ui/search/placeholder"), Kit::Title,
                   Plat::TextAlignment::Left, Kit::TextDisabled);
    Kit::Place(placeholder->sceneObject().GetComponent<Plat::RectTransform>(), Kit::Anchor::Fill, {Kit::Margin, 0.0f},
               {});
    Kit::Localize(placeholder, "ui/search/placeholder");
    field->textComponent = text;
    field->placeholder = placeholder;
    field->characterLimit = Caelix::UI::SearchNames::FieldCharacterLimit;

    // A child of the panel and not of the list, so the vertical group does not stack it as a row.
    Plat::TextComponent* hint = Kit::Label(*inputPanel, "SearchHint", loc.GetTranslation("ui/search/hint"), Kit::Body,
                                           Plat::TextAlignment::Center, Kit::TextSecondary);
    Kit::Place(hint->sceneObject().GetComponent<Plat::RectTransform>(), Kit::Anchor::Center, {0.0f, 0.0f},
               {InputWidth - 2.0f * Kit::Margin, 120.0f});
    Kit::Localize(hint, "ui/search/hint");

    auto* input = list->sceneObject().AddComponent<Components::Search::Input::Control>();
    input->engine = engine;
    input->inputField = field;
    input->inputFieldCell = inputCell;
    input->infoHolder = &hint->sceneObject();
    input->poolType = Components::Search::Input::Control::PoolType::Local;
    // Bind comes last, when the engine, the field, its cell and the hint are all assigned.
    input->Bind();
    searchInput = input;

    // The browse columns.
    Plat::RectTransform* columns = Kit::Rect(*root, "SearchPanels");
    // The input panel ends at Margin + 700 and the columns begin at 700 + 2 * Margin, which leaves
    // one margin between them.
    columns->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {InputWidth + 2.0f * Kit::Margin, Kit::Margin},
                 {-Kit::Margin, -Kit::Margin});
    auto* row = columns->sceneObject().AddComponent<Plat::HorizontalLayoutGroup>();
    row->spacing(Kit::Step);
    // Columns take the width their own layout asks for and stay next to each other; forced
    // expansion would spread two of them over the whole area.
    row->childForceExpandWidth(false);
    row->childControlWidth(true);
    auto* panels = columns->sceneObject().AddComponent<Components::Search::Panels::Control>();
    panels->engine = engine;
    panels->poolType = Components::Search::Panels::Control::PoolType::Local;
    searchPanels = panels;
}

// The focused field wins even when columns are open. Otherwise the parent cells of the columns are
// joined in the order of items: an element gives its id, another cell the name of its type. With
// no parent cell at all the result is empty.
std::string SKV3UIScreen_Search::GetSubScreenID() const
{
    using Components::Search::Panels::Data::Cell;
    if (const auto* input = searchInput.get(); input && input->IsInputSelected()) return "Input";
    std::string out;
    const auto* panels = searchPanels.get();
    if (!panels) return out;
    for (const auto& column : panels->items) {
        const auto* data = column ? column->data : nullptr;
        const Cell* parent = data ? data->parent : nullptr;
        if (!parent) continue;
        std::string part;
        if (parent->type == Cell::Type::ElementTarget) {
            if (Element* e = parent->elementTarget.GetElementOrCreatedGroupKeyElement()) part = e->id;
        } else {
            part = std::string(Cell::TypeName(parent->type));
        }
        if (part.empty()) continue;
        // out is tested before anything is appended, so the prefix comes once: parts A and B give
        // "Panels-A" and then "Panels-A-B".
        out += out.empty() ? "Panels-" : "-";
        out += part;
    }
    return out;
}

}  // namespace Caelix::SKV3::UI::Screens
