#pragma once
// Caelix::SKV3::UI::Screens::Components::Search::Input::Control: the typed
// search of the search screen. The input field's row and the result rows
// share one list area; after each frame's updates the list asks the name
// search (at most once every 0.5 s, however fast the user types, and only
// for two characters or more) for its ranked list, cuts it at the first
// poor match (a distance above half the typed length, rounded up), fits as
// many rows as the area holds, and rebuilds the rows only when their number
// changes or a search was applied. A click on a row, or Return in the
// field (after running a search still pending for the typed text), hands
// the row's object to the engine's search action. The typed command
// "clearcache" (any case) goes back one screen and clears the platform's
// package cache (its own folder only); it takes nothing else from the
// input. Closing the screen empties the field and the rows. Main thread
// only.

#include "app/explore/SearchInputCell.h"
#include "platform/core/Ref.h"
#include "ui/base/ItemsListInstancer.h"
#include "ui/search/SearchNames.h"

#include <string>

namespace Plat {
class InputField;
class LayoutElement;
class RectTransform;
class SceneObject;
}  // namespace Plat

namespace Caelix {
class View;
}

namespace Caelix::SKV3 {
class SKV3Engine;
}

namespace Caelix::SKV3::UI::Screens::Components::Search::Input {

class Control : public Caelix::UI::ItemsListInstancer<Cell> {
public:
    static constexpr float DefaultCellHeight = 110.0f;
    static constexpr int MinSearchLength = 2;
    static constexpr float SearchIntervalSeconds = 0.5f;

    Plat::Ref<SKV3Engine> engine;
    Plat::Ref<Plat::InputField> inputField;
    Plat::Ref<Plat::LayoutElement> inputFieldCell;
    Plat::Ref<Plat::SceneObject> infoHolder;
    bool searchPending = false;
    std::string searchNamePending;
    std::string searchName;
    float searchTime = -1.0f;
    const Caelix::UI::SearchNames::SortedList* targets = nullptr;

    // Subscribes to the input field (once; done on the first step when not called).
    void Bind();
    void InputChanged(const std::string& text);
    bool IsInputSelected() const;
    void CellClick(Cell& cell);
    void ActionTarget(const Element::TargetIncludingConstellation& target);
    View* view() const;
    // The typed-search step (run after each frame's updates while enabled).
    void Step();

    // A row made in code when the list has no template.
    Cell* InstantiateOrCreate() override;

    static void Describe(Plat::FieldList& fields);

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Submit(const std::string& text);
    void SetRowHeights(Plat::LayoutElement* element, float preferred, float flexible);
    bool bound_ = false;
    // Return asked for the pending search now.
    bool forceSearch_ = false;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::Search::Input
