#pragma once
// ControlUI_SearchManual: the typed name search at the top of the search
// screen: a text field and below it as many result rows as fit the holder
// (one row's height is defaultCellHeight; the field takes the first row).
// Typing runs the scene's name search at most every 0.5 s (the first change
// after a pause at once, the last text always in the end); inputs shorter
// than minSearchLength letters count as empty and clear the rows. With fewer
// results than room the rows keep one row's height under the field; a full
// column stretches over the holder. A click on a row hands its result to
// onSearch. Rows are pooled ("EmptyCell") and reused in place while the
// count stays.
//
// A holder lower than half a row allows no field row and a holder of one
// row no results: then nothing is searched and no rows are shown.
// Main thread only; the per-frame step allocates nothing while the input
// and the holder stay.

#include "control/frontend/search/SearchSceneLink.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Plat {
class FieldList;
class InputField;
class LayoutElement;
class RectTransform;
class SceneObject;
class TextComponent;
}  // namespace Plat

namespace CaelixControl {

class UI_Stats_Element;

class ControlUI_SearchManualCell : public Plat::Behaviour {
public:
    struct NameDist {
        std::string name;
        int dist = 0;
    };

    Plat::Ref<UI_Stats_Element> button;
    Plat::Ref<Plat::TextComponent> topic;
    Plat::Ref<Plat::TextComponent> textType;
    Plat::Ref<Plat::TextComponent> textAltNames;
    SearchResult result;
    std::function<void(const SearchResult&)> onButton;

    // A row laid out by code below `parent`.
    static ControlUI_SearchManualCell* Create(Plat::SceneObject& parent);

    // What a row shows for a result: its name, its kind and its other
    // names (", " between them).
    struct Texts {
        std::string topic;
        std::string type;
        std::string altNames;
    };
    static Texts TextsOf(const SearchResult& r, const std::string& query);

    void SetResult(const SearchResult& r, const std::string& query);
    void SetBody(int id, const std::string& query);
    void SetConstellation(int id, const std::string& query);
    void SetStar(int key, const std::string& query);
    // The names sorted by their edit distance to the query (stable).
    static std::vector<std::string> GetSortedCopy(const std::vector<std::string>& names, const std::string& query);
    static bool NamesComparer(const NameDist& a, const NameDist& b) { return a.dist < b.dist; }
    void OnClick();

    static void Describe(Plat::FieldList& fields);

protected:
    void Start() override;

private:
    void Show(const Texts& texts, bool altNames);
    static Texts NamesTexts(const std::vector<std::string>& names, const std::string& query, const char* typeTerm);
};

class ControlUI_SearchManual : public Plat::Behaviour {
public:
    using Cell = ControlUI_SearchManualCell;
    // The most characters the field takes (typed or set), as in the main
    // front end's search.
    static constexpr int FieldCharacterLimit = 64;

    Plat::Ref<Plat::LayoutElement> inputFieldHolder;
    Plat::Ref<Plat::InputField> inputField;
    Plat::Ref<Plat::RectTransform> cellsHolder;
    Plat::Ref<Cell> cellProtoform;
    std::vector<Plat::Ref<Cell>> cellsPool;
    std::vector<Plat::Ref<Cell>> cells;
    // The last search's results; none after an empty input.
    std::optional<std::vector<SearchResult>> results;
    float defaultCellHeight = 110.0f;
    int minSearchLength = 2;
    bool searchPending = false;
    std::string searchNamePending;
    std::string searchName;
    float searchTime = -1.0f;
    std::function<void(const SearchResult&)> onSearch;

    // Builds the field row and the column under `holder` (which becomes
    // cellsHolder) and wires the field.
    static ControlUI_SearchManual* Create(Plat::RectTransform& holder);

    void InputChanged(const std::string& text);
    void ClearCells();
    Cell* AddCell(const SearchResult& r, const std::string& query);
    void ButtonClick(const SearchResult& r);

    // Rows the holder has room for (the field row included); 0 when below half a row.
    int RowCount() const;
    // One frame of the search (public for tests and for callers that step it).
    void Step();

    // Ties the field's value changes to InputChanged (once).
    void WireField();

protected:
    void Start() override { WireField(); }
    void Update() override { Step(); }
    void OnDisable() override;

private:
    void ApplyLayout(bool fixed, float height);
    std::vector<SearchResult> buffer_;
    bool wired_ = false;
};

}  // namespace CaelixControl
