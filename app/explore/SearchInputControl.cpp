/*
 * Turns typed text into a list of result rows that fits the available height. Field events only
 * record the wanted name; Step, run on every LateUpdate, carries out the search, decides how many
 * rows to show and refills them. Submit runs Step at once and takes the first row. Clicks and
 * Return both leave through ActionTarget to the engine. OnDisable puts everything back to an empty
 * search.
 */
#include "app/explore/SearchInputControl.h"

#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3UIControl.h"
#include "engine/View.h"
#include "platform/canvas/EventSystem.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/storage/PackageCache.h"
#include "platform/text/TextComponent.h"
#include "platform/text/Utf8.h"
#include "ui/base/UIKit.h"

#include <algorithm>
#include <cmath>

namespace Caelix::SKV3::UI::Screens::Components::Search::Input {

namespace {

// Counts decoded characters, not bytes, so accented or non-Latin letters count once each in the
// length rules.
std::size_t CharCount(const std::string& text) { return Plat::Utf8::Decode(text).size(); }

// Ignores case for ASCII letters but otherwise needs the exact text: "ClearCache" matches, while
// "clear cache" has 11 bytes instead of 10 and fails at the size test.
bool IsClearCacheCommand(const std::string& text)
{
    static constexpr std::string_view command = "clearcache";
    if (text.size() != command.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != command[i]) return false;
    }
    return true;
}

}  // namespace

void Control::Bind()
{
    // Step calls this every time, so a field assigned late is still picked up; the flag keeps the
    // handlers from being added twice.
    if (bound_) return;
    Plat::InputField* field = inputField.get();
    if (!field) return;
    bound_ = true;
    field->onValueChanged.Add([this](const std::string& text) { InputChanged(text); });
    field->onSubmit.Add([this](const std::string& text) { Submit(text); });
}

void Control::InputChanged(const std::string& text)
{
    // Text below MinSearchLength becomes the empty name, which Step treats as a request to clear
    // the results.
    const std::string name = CharCount(text) < static_cast<std::size_t>(MinSearchLength) ? std::string() : text;
    if (name == searchName) return;
    searchNamePending = name;
    searchPending = true;
}

bool Control::IsInputSelected() const
{
    const Plat::InputField* field = inputField.get();
    return field && Plat::EventSystem::selected() == &field->sceneObject();
}

void Control::CellClick(Cell& cell) { ActionTarget(cell.target()); }

void Control::ActionTarget(const Element::TargetIncludingConstellation& target)
{
    if (SKV3Engine* e = engine.get()) {
        e->SearchActionFromUI(target);
    } else {
        Plat::Log::Error("SKV3Engine Missing!");
    }
}

View* Control::view() const { return engine ? engine->view.get() : nullptr; }

void Control::Submit(const std::string& text)
{
    // Return acts on the text as it stands: a search still waiting for its
    // interval runs now, then the best match is taken.
    InputChanged(text);
    if (searchPending) {
        forceSearch_ = true;
        Step();
    }
    // Rows are filled in the order of the targets, so the front row is the first one the search
    // returned.
    if (!items.empty() && items.front()) CellClick(*items.front());
}

void Control::SetRowHeights(Plat::LayoutElement* element, float preferred, float flexible)
{
    if (!element) return;
    element->preferredHeight(preferred);
    element->flexibleHeight(flexible);
}

void Control::LateUpdate() { Step(); }

void Control::Step()
{
    Bind();
    View* v = view();
    if (!v) return;
    Caelix::UI::SearchNames::Init(*v);

    auto* area = itemsParent().sceneObject().GetComponent<Plat::RectTransform>();
    const float height = area ? area->rect().height : 0.0f;
    Plat::SceneObject* inputRow = inputFieldCell ? &inputFieldCell->sceneObject() : nullptr;
    // Without height no row fits, so the list is emptied and the input row hidden. Written as a
    // negated test so that a NaN height also lands here. A pending search is kept, because the
    // return comes before it is consumed.
    if (!(height > 0.0f)) {
        ClearItems();
        if (inputRow && inputRow->activeSelf()) inputRow->SetActive(false);
        return;
    }
    if (inputRow && !inputRow->activeSelf()) inputRow->SetActive(true);
    // Rounds to the nearest whole row: a height of 7.6 default cells gives 8 rows, which are then
    // slightly squeezed.
    const int rows = static_cast<int>(std::nearbyint(height / DefaultCellHeight));

    bool applied = false;
    const float now = Plat::Time::time();
    // Searches are spaced by the time since the last one, so fast typing gives at most one per
    // interval, with the newest text. Submit skips the wait through forceSearch_.
    if (searchPending && (forceSearch_ || now > searchTime + SearchIntervalSeconds)) {
        forceSearch_ = false;
        // InputChanged compares new text with searchName, so this has to hold the applied name
        // from here on.
        searchName = searchNamePending;
        searchNamePending.clear();
        searchPending = false;
        // Clearing leaves searchTime alone, so it does not delay the next real search.
        if (searchName.empty()) {
            targets = nullptr;
        } else {
            // The command acts in addition to the search: its text still goes on to be looked up
            // as a name.
            if (IsClearCacheCommand(searchName)) {
                if (engine && engine->ui) {
                    engine->ui->SetScreenBack();
                } else {
                    Plat::Log::Error("SKV3UIControl Missing!");
                }
                Plat::PackageCache::Clear();
            }
            searchTime = now;
            targets = Caelix::UI::SearchNames::Search(*v, searchName);
        }
        // Tells the code below to refill the rows even when their count stays the same.
        applied = true;
    }

    // One row is taken by the input field: 8 rows leave 7 for results. With no rows this is -1,
    // which the max below turns into 0 results.
    const int limit = rows - 1;
    int n = 0;
    if (targets) {
        n = std::max(0, std::min(static_cast<int>(targets->targets.size()), limit));
        // Allows a distance of half the typed length, rounded up: 5 characters allow 3, 4 allow 2.
        // The list is cut at the first target beyond that, so later targets are not looked at.
        const int bound = static_cast<int>(std::ceil(static_cast<double>(CharCount(searchName)) * 0.5));
        for (int i = 0; i < n; ++i) {
            if (targets->targets[static_cast<std::size_t>(i)]->dist > bound) {
                n = i;
                break;
            }
        }
    }

    // A full list shares the height through the flexible value. A shorter one gets a fixed height
    // so that its rows do not stretch: with 8 rows and 3 results, each row takes an eighth of the
    // area. The rows > 0 test also guards the division.
    float preferred = -1.0f, flexible = 1.0f;
    if (n < limit && rows > 0) {
        preferred = height / static_cast<float>(rows);
        flexible = -1.0f;
    }
    SetRowHeights(inputFieldCell.get(), preferred, flexible);

    // With the same count and no new search the row contents still hold, so idle frames stop here.
    if (n == static_cast<int>(items.size()) && !applied) return;
    if (!targets) {
        ClearItems();
    } else if (n == static_cast<int>(items.size())) {
        // An unchanged count reuses the existing rows and only swaps their targets; a changed
        // count rebuilds the list.
        for (int i = 0; i < n; ++i)
            if (Cell* row = items[static_cast<std::size_t>(i)].get())
                row->SetTarget(*targets->targets[static_cast<std::size_t>(i)]);
    } else {
        ClearItems();
        for (int i = 0; i < n; ++i) {
            Cell* row = AddItem();
            if (!row) break;
            row->onClickSelf = [this](Cell& c) { CellClick(c); };
            row->SetTarget(*targets->targets[static_cast<std::size_t>(i)]);
        }
    }
    for (Plat::Ref<Cell>& row : items)
        if (row) SetRowHeights(row->layoutElement(), preferred, flexible);
    if (Plat::SceneObject* hint = infoHolder.get()) hint->SetActive(n == 0);
}

// Uses the prototype row when there is one, else builds an equivalent row in code.
Cell* Control::InstantiateOrCreate()
{
    if (protoform) return ItemsListInstancer<Cell>::InstantiateOrCreate();
    using namespace Caelix::UI;
    Plat::RectTransform* row = Kit::Panel(itemsParent().sceneObject(), "ResultRow");
    // Step sets row heights through this component; without it SetRowHeights would get null and
    // leave the row unsized.
    row->sceneObject().AddComponent<Plat::LayoutElement>();
    Cell* cell = row->sceneObject().AddComponent<Cell>();
    Caelix::UI::UIButton::StatObject stat;
    stat.statObject = &row->sceneObject();
    stat.statType = Caelix::UI::UIButton::StatType::OverOnly;
    stat.colorBase = Kit::PanelColor;
    stat.colorStat1 = Kit::ButtonOver();
    cell->statObjects.push_back(stat);
    cell->topic = Kit::Label(*row, "Topic", "", Kit::Heading);
    Kit::Place(cell->topic->sceneObject().GetComponent<Plat::RectTransform>(), Kit::Anchor::TopLeft,
               {Kit::Margin, Kit::Step * 1.5f}, {400.0f, 40.0f});
    cell->textType = Kit::Label(*row, "TextType", "", Kit::Caption, Plat::TextAlignment::Left, Kit::TextSecondary);
    Kit::Place(cell->textType->sceneObject().GetComponent<Plat::RectTransform>(), Kit::Anchor::BottomLeft,
               {Kit::Margin, Kit::Step * 1.5f}, {400.0f, 30.0f});
    cell->textAltNames =
        Kit::Label(*row, "TextAltNames", "", Kit::Caption, Plat::TextAlignment::Right, Kit::TextSecondary);
    Kit::Place(cell->textAltNames->sceneObject().GetComponent<Plat::RectTransform>(), Kit::Anchor::Right,
               {Kit::Margin, 0.0f}, {260.0f, 40.0f});
    return cell;
}

void Control::OnDisable()
{
    // Emptied first, so that if the field reports the change to InputChanged, the pending search
    // it records is wiped by the lines below.
    if (Plat::InputField* field = inputField.get()) field->text(std::string());
    searchPending = false;
    targets = nullptr;
    searchNamePending.clear();
    searchName.clear();
    ClearItems();
    // Matches the state Step gives for zero results, so the hint is already there when the screen
    // is shown again.
    if (Plat::SceneObject* hint = infoHolder.get()) hint->SetActive(true);
}

void Control::Describe(Plat::FieldList& f)
{
    ItemsListInstancer<Cell>::Describe(f);
    f.Add("engine", &Control::engine);
    f.Add("inputField", &Control::inputField);
    f.Add("inputFieldCell", &Control::inputFieldCell);
    f.Add("infoHolder", &Control::infoHolder);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::Search::Input
