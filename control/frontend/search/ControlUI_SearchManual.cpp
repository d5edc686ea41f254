/*
 * Runs the typed name search and keeps its result rows in step with it. A change in the field only
 * records the text in InputChanged; Step, called each frame, takes it up once the pause since the
 * last search is over, asks SearchSceneLink for results and fits the rows to them. Each row works
 * out its own texts from its result and the query, and a click travels from the row's onButton
 * through ButtonClick to onSearch. Rows move between cells and cellsPool, so the count in cells
 * tells Step whether it can refill in place or must rebuild.
 */
#include "control/frontend/search/ControlUI_SearchManual.h"

#include "control/widgets/encyclopedia/UIReadingDirection.h"

#include "control/frontend/search/SearchLook.h"
#include "control/widgets/kit/TechUI_ButtonHover.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/FieldList.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "platform/text/Utf8.h"
#include "ui/base/UIKit.h"
#include "ui/base/TermText.h"

#include <algorithm>
#include <cmath>

namespace CaelixControl {

namespace Kit = Caelix::UI::Kit;

namespace {

const std::string& Tr(std::string_view term) { return Plat::Localization::Instance().GetTranslation(term); }

// Counts decoded characters, not bytes, so that minSearchLength means the same in every script:
// "Mü" is three bytes long but counts as 2. The loop ends because Next moves pos forward.
std::size_t Letters(std::string_view text)
{
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < text.size(); ++n) Plat::Utf8::Next(text, pos);
    return n;
}

}  // namespace

// ---- One row ------------------------------------------------------------------

ControlUI_SearchManualCell* ControlUI_SearchManualCell::Create(Plat::SceneObject& parent)
{
    // The LayoutElement is added here because ApplyLayout looks it up on each row to set the
    // height. The upper half is split at 62% of the width between name and kind; the lower half
    // holds the other names.
    Plat::RectTransform* rect = Kit::Rect(parent, "Cell");
    rect->sceneObject().AddComponent<Plat::LayoutElement>();
    auto* cell = rect->sceneObject().AddComponent<ControlUI_SearchManualCell>();
    cell->button = MakeRowButton(*rect);
    Plat::RectTransform* top = Kit::Rect(*rect, "Topic");
    top->Set({0.0f, 0.5f}, {0.62f, 1.0f}, {Kit::Margin, 0.0f}, {0.0f, -Kit::Step});
    cell->topic = Kit::Label(*top, "T_Topic", "", Kit::Heading);
    Plat::RectTransform* type = Kit::Rect(*rect, "Type");
    type->Set({0.62f, 0.5f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-Kit::Margin, -Kit::Step});
    cell->textType = Kit::Label(*type, "T_Type", "", Kit::Caption, Plat::TextAlignment::Right, Kit::TextSecondary);
    Plat::RectTransform* alt = Kit::Rect(*rect, "AltNames");
    alt->Set({0.0f, 0.0f}, {1.0f, 0.5f}, {Kit::Margin, Kit::Step}, {-Kit::Margin, 0.0f});
    cell->textAltNames = Kit::Label(*alt, "T_AltNames", "", Kit::Caption, Plat::TextAlignment::Left,
                                    Kit::TextSecondary);
    return cell;
}

void ControlUI_SearchManualCell::Start()
{
    if (UI_Stats_Element* b = button.get()) {
        // Removing the handler before adding it leaves one subscription even if Start runs again
        // on the same button, so a click reports once.
        b->onClick -= {this, &ControlUI_SearchManualCell::OnClick};
        b->onClick += {this, &ControlUI_SearchManualCell::OnClick};
    }
}

void ControlUI_SearchManualCell::OnClick()
{
    if (onButton) onButton(result);
}

// Stores the result for OnClick and fills the texts by its type. A result of type None leaves the
// old texts standing. The object is named last, from the topic just written, which also replaces
// the "EmptyCell" name of a pooled row.
void ControlUI_SearchManualCell::SetResult(const SearchResult& r, const std::string& query)
{
    result = r;
    switch (r.type) {
        case SearchResult::Type::Constellation: SetConstellation(r.id, query); break;
        case SearchResult::Type::Star: SetStar(r.id, query); break;
        case SearchResult::Type::Body: SetBody(r.id, query); break;
        case SearchResult::Type::None: break;
    }
    sceneObject().name = "Cell_" + (topic ? topic->text() : std::string());
}

// Needs no row, only the current scene link. Stars and constellations choose their topic by
// closeness to the query; a body has one localized name, so the query plays no part and altNames
// stays empty.
ControlUI_SearchManualCell::Texts ControlUI_SearchManualCell::TextsOf(const SearchResult& r, const std::string& query)
{
    SearchSceneLink& link = SearchSceneLink::Current();
    switch (r.type) {
        case SearchResult::Type::Constellation:
            return NamesTexts(link.ConstellationSearchNames(r.id), query, "objects/types/constellation");
        case SearchResult::Type::Star: return NamesTexts(link.StarSearchNames(r.id), query, "objects/types/star");
        case SearchResult::Type::Body: {
            Texts t;
            t.topic = link.BodyLocalizedName(r.id);
            const SearchSceneLink::BodyKind k = link.Kind(r.id);
            // Only stars and planets have a fixed term here; every other kind takes the wording
            // the scene link gives for that body.
            t.type = k == SearchSceneLink::BodyKind::Star     ? Tr("objects/types/star")
                     : k == SearchSceneLink::BodyKind::Planet ? Tr("objects/types/planet")
                                                              : link.BodyLocalizedKind(r.id);
            return t;
        }
        case SearchResult::Type::None: break;
    }
    return {};
}

// The name closest to the query becomes the topic and the rest follow in order of distance. With
// distances 5, 0 and 2 for names A, B and C, the topic is B and altNames is "C, A". An empty list
// gives an empty topic, but the kind is still set.
ControlUI_SearchManualCell::Texts ControlUI_SearchManualCell::NamesTexts(const std::vector<std::string>& names,
                                                                         const std::string& query, const char* typeTerm)
{
    Texts t;
    const std::vector<std::string> sorted = GetSortedCopy(names, query);
    if (!sorted.empty()) t.topic = sorted.front();
    t.type = Tr(typeTerm);
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        if (!t.altNames.empty()) t.altNames += ", ";
        t.altNames += sorted[i];
    }
    return t;
}

void ControlUI_SearchManualCell::Show(const Texts& texts, bool altNames)
{
    if (topic) topic->text(texts.topic);
    if (textType) textType->text(texts.type);
    if (textAltNames) {
        textAltNames->text(texts.altNames);
        // The line of other names is switched off when it is unwanted or empty, and on again when
        // a reused row needs it.
        textAltNames->sceneObject().SetActive(altNames && !texts.altNames.empty());
    }
}

// TextsOf reads only the type and id, so the 0 in this temporary result has no effect; the row's
// stored result is not changed by it.
void ControlUI_SearchManualCell::SetBody(int id, const std::string& query)
{
    Show(TextsOf({SearchResult::Type::Body, id, 0}, query), false);
}

void ControlUI_SearchManualCell::SetConstellation(int id, const std::string& query)
{
    Show(TextsOf({SearchResult::Type::Constellation, id, 0}, query), true);
}

void ControlUI_SearchManualCell::SetStar(int key, const std::string& query)
{
    Show(TextsOf({SearchResult::Type::Star, key, 0}, query), true);
}

// Each name is scored once before sorting, so the comparer only compares numbers. The stable sort
// keeps names of equal distance in the order the scene link listed them.
std::vector<std::string> ControlUI_SearchManualCell::GetSortedCopy(const std::vector<std::string>& names,
                                                                   const std::string& query)
{
    SearchSceneLink& link = SearchSceneLink::Current();
    std::vector<NameDist> scored;
    scored.reserve(names.size());
    for (const std::string& n : names) scored.push_back({n, link.DistAdv(query, n)});
    std::stable_sort(scored.begin(), scored.end(), &NamesComparer);
    std::vector<std::string> out;
    out.reserve(scored.size());
    for (NameDist& s : scored) out.push_back(std::move(s.name));
    return out;
}

// Lists the widget references only. The result and onButton are left out; AddCell sets both on
// every row it hands out.
void ControlUI_SearchManualCell::Describe(Plat::FieldList& f)
{
    f.Add("button", &ControlUI_SearchManualCell::button)
        .Add("topic", &ControlUI_SearchManualCell::topic)
        .Add("textType", &ControlUI_SearchManualCell::textType)
        .Add("textAltNames", &ControlUI_SearchManualCell::textAltNames);
}

// ---- The search ---------------------------------------------------------------

ControlUI_SearchManual* ControlUI_SearchManual::Create(Plat::RectTransform& holder)
{
    // The column controls the heights without forcing the children to expand, which leaves the
    // division of the height to the values ApplyLayout writes.
    auto* column = holder.sceneObject().AddComponent<Plat::VerticalLayoutGroup>();
    column->childControlWidth(true);
    column->childForceExpandWidth(true);
    column->childControlHeight(true);
    column->childForceExpandHeight(false);
    column->spacing(0.0f);
    auto* search = holder.sceneObject().AddComponent<ControlUI_SearchManual>();
    search->cellsHolder = &holder;

    Plat::RectTransform* fieldRow = Kit::Rect(holder, "InputFieldHolder");
    search->inputFieldHolder = fieldRow->sceneObject().AddComponent<Plat::LayoutElement>();
    Plat::RectTransform* fieldRect = Kit::Panel(*fieldRow, "InputField", Kit::Lighter(Kit::PanelColor, 0.08f));
    fieldRect->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {Kit::Step, Kit::Step}, {-Kit::Step, -Kit::Step});
    auto* field = fieldRect->sceneObject().AddComponent<Plat::InputField>();
    // As long a name as the main front end's search field takes.
    field->characterLimit = FieldCharacterLimit;
    Plat::RectTransform* textRect = Kit::Rect(*fieldRect, "TextArea");
    textRect->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {Kit::Margin, 0.0f}, {-Kit::Margin, 0.0f});
    field->textComponent = Kit::Label(*textRect, "Text", "", Kit::Heading);
    field->placeholder = Kit::Localize(
        Kit::Label(*textRect, "Placeholder", "Search", Kit::Heading, Plat::TextAlignment::Left, Kit::TextDisabled),
        "ui/search/placeholder");
    search->inputField = field;
    search->WireField();
    return search;
}

// wired_ is set only once a field is there, so a call before inputField is assigned does no harm
// and a later one can still connect it. Create and Start both call this, and the flag keeps the
// handler from being added twice.
void ControlUI_SearchManual::WireField()
{
    if (Plat::InputField* field = inputField.get(); field && !wired_) {
        wired_ = true;
        field->onValueChanged += {this, [this](const std::string& t) { InputChanged(t); }};
    }
}

// The field is emptied first: should that report a change, InputChanged may mark a search as
// pending, and the lines after it drop that again. searchTime is kept, so the pause between
// searches also holds across a quick close and reopen.
void ControlUI_SearchManual::OnDisable()
{
    if (Plat::InputField* field = inputField.get()) field->text(std::string());
    searchPending = false;
    results.reset();
    searchNamePending.clear();
    searchName.clear();
    ClearCells();
}

void ControlUI_SearchManual::InputChanged(const std::string& text)
{
    const bool tooShort = static_cast<int>(Letters(text)) < minSearchLength;
    // The conditional yields a temporary string, which lives as long as the reference t, to the
    // end of the function.
    const std::string& t = tooShort ? std::string() : text;
    if (t == searchName) return;
    searchNamePending = t;
    searchPending = true;
}

// Rounds to the nearest whole row, with exact halves going to the even number in the default
// rounding mode. A holder 600 high at 110 per row gives 5.45, so 5 rows: the field and four
// results. A missing holder or a row height of zero or less gives 0, which also avoids the
// division.
int ControlUI_SearchManual::RowCount() const
{
    const Plat::RectTransform* holder = cellsHolder.get();
    if (!holder || defaultCellHeight <= 0.0f) return 0;
    return static_cast<int>(std::nearbyint(holder->rect().height / defaultCellHeight));
}

void ControlUI_SearchManual::Step()
{
    const int rows = RowCount();
    // One row belongs to the field, so this is the most results that fit; it is -1 when there is
    // no room at all.
    const int size = rows - 1;
    bool applied = false;
    // No row for results: nothing is searched (the search waits for room).
    if (size >= 1 && searchPending && Plat::Time::time() > searchTime + 0.5f) {
        // searchTime starts at -1, so the first search need not wait. An empty text waits for the
        // same pause but does not renew searchTime, so clearing the field does not hold up the
        // next search.
        searchPending = false;
        searchName.swap(searchNamePending);
        searchNamePending.clear();
        if (searchName.empty()) {
            results.reset();
        } else {
            searchTime = Plat::Time::time();
            // The search writes into buffer_, which then trades contents with results, so both
            // vectors keep their storage from one search to the next.
            SearchSceneLink::Current().Search(searchName, size, buffer_);
            if (!results) results.emplace();
            results->swap(buffer_);
        }
        applied = true;
    }
    // The rows below take entries 0 to n - 1 directly, so this count relies on entries of type
    // None coming only after the real ones. It is capped at size, so a holder that shrinks shows
    // fewer rows without a new search.
    int n = 0;
    if (results && size >= 1)
        for (const SearchResult& r : *results)
            if (r.type != SearchResult::Type::None && n < size) ++n;
    const float holderHeight = cellsHolder ? cellsHolder->rect().height : 0.0f;
    // With 5 rows in a holder of 600, two results are each held at 600 / 5 = 120; four results
    // fill the column and share its height instead.
    const bool fixed = n < size;
    const float rowHeight = rows > 0 ? holderHeight / static_cast<float>(rows) : 0.0f;
    // Nothing new to show, but the heights are still set, because the holder may have been resized
    // since the last frame.
    if (n == static_cast<int>(cells.size()) && !applied) {
        ApplyLayout(fixed, rowHeight);
        return;
    }
    if (n == 0) {
        ClearCells();
    } else if (n == static_cast<int>(cells.size())) {
        // The same number of rows is refilled where it stands, which avoids switching objects off
        // and on while the user types.
        for (int i = 0; i < n; ++i)
            if (Cell* c = cells[static_cast<std::size_t>(i)].get()) c->SetResult((*results)[static_cast<std::size_t>(i)], searchName);
    } else {
        ClearCells();
        for (int i = 0; i < n; ++i) AddCell((*results)[static_cast<std::size_t>(i)], searchName);
    }
    ApplyLayout(fixed, rowHeight);
}

// Gives the field row and the result rows the same rule: either a preferred height, or a flexible
// weight of 1 each for an even share, with -1 in the value not used.
void ControlUI_SearchManual::ApplyLayout(bool fixed, float height)
{
    const auto set = [&](Plat::LayoutElement* e) {
        if (!e) return;
        e->preferredHeight(fixed ? height : -1.0f);
        e->flexibleHeight(fixed ? -1.0f : 1.0f);
    };
    set(inputFieldHolder.get());
    for (const Plat::Ref<Cell>& c : cells)
        if (c) set(c->GetComponent<Plat::LayoutElement>());
}

// Rows are switched off and kept for AddCell. References whose row is gone are dropped rather than
// pooled.
void ControlUI_SearchManual::ClearCells()
{
    for (const Plat::Ref<Cell>& c : cells) {
        if (!c) continue;
        c->sceneObject().SetActive(false);
        c->sceneObject().name = "EmptyCell";
        cellsPool.push_back(c);
    }
    cells.clear();
}

ControlUI_SearchManualCell* ControlUI_SearchManual::AddCell(const SearchResult& r, const std::string& query)
{
    Cell* cell = nullptr;
    // Takes the row that has waited longest and skips pool entries whose object no longer exists;
    // a null result means a new row is needed.
    while (!cell && !cellsPool.empty()) {
        cell = cellsPool.front().get();
        cellsPool.erase(cellsPool.begin());
    }
    Plat::SceneObject* parent = cellsHolder ? &cellsHolder->sceneObject() : &sceneObject();
    if (!cell) {
        // A prototype row is copied if one is set; only a row laid out by code is handed to Adopt,
        // once, when it is made.
        if (const Cell* proto = cellProtoform.get())
            cell = Plat::Instantiate(*proto, parent);
        else if ((cell = Cell::Create(*parent)))
            UIReadingDirection::Adopt(cell->sceneObject());
        if (!cell) {
            Plat::Log::Error("ControlUI_SearchManual: no row could be made on [{}]", sceneObject().name);
            return nullptr;
        }
    }
    cell->onButton = [this](const SearchResult& res) { ButtonClick(res); };
    cells.emplace_back(cell);
    cell->SetResult(r, query);
    FollowReadingDirectionBelow(cell->sceneObject());
    // A pooled row still has its old place among the children. Moving it to the end keeps the rows
    // in result order below the field; it is shown only after its texts are in.
    cell->sceneObject().SetAsLastSibling();
    cell->sceneObject().SetActive(true);
    return cell;
}

void ControlUI_SearchManual::ButtonClick(const SearchResult& r)
{
    if (onSearch) onSearch(r);
}

}  // namespace CaelixControl
