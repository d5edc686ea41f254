#pragma once
// Caelix::SKV3::UI::Screens::Components::StarSelectList::StarList: the grid
// of the major stars in the view selection screen, a recycled scroll list of
// rows of `colCount` buttons (this component is its data source). The
// entries are the catalogue's first 100 principal stars and, in a slot of
// its own after them, the selected star when it is not one of them (empty
// otherwise). Tapping a star places the planet-orbit preset around it and
// goes back one screen. The list scrolls to the selected star when it opens
// and marks the selected star; two buttons scroll it while held.
// Main thread only.

#include "engine/Element.h"
#include "platform/canvas/RecycledScrollList.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <vector>

namespace Plat {
class FieldList;
}

namespace Caelix {
class View;
}

namespace Caelix::UI {
class UIButton;
}

namespace Caelix::SKV3 {
class SKV3Engine;
}

namespace Caelix::SKV3::UI::Screens::Components::StarSelectList {

class StarListRow;
class StarListButton;

class StarList : public Plat::Behaviour, public Plat::IRecycledListDataSource {
public:
    struct StarIDsRow {
        std::vector<int> starIDs;
    };
    // Principal stars listed before the custom slot.
    static constexpr int MaxListedStars = 100;
    static constexpr float ScrollButtonSpeed = 50.0f;

    Plat::Ref<SKV3Engine> engine;
    std::vector<int> starIDsMain;
    std::vector<StarIDsRow> starIDsRow;
    Plat::Ref<Plat::RecycledScrollList> scrollList;
    Plat::Ref<Caelix::UI::UIButton> scrollButtonUp;
    Plat::Ref<Caelix::UI::UIButton> scrollButtonDown;
    int colCount = 3;
    float rowHeight = 80.0f;
    int pendingJumpToStarID = -1;
    int starIDSel = -1;
    bool initDone = false;

    // The data source.
    int CellCount(Plat::RecycledScrollList& list) override;
    float CellSize(Plat::RecycledScrollList& list, int dataIndex) override;
    Plat::RectTransform* CellView(Plat::RecycledScrollList& list, int dataIndex) override;

    // The entries (once) and the first load of the list.
    void Init();
    // A target naming a star (or below one) becomes the pending jump.
    void SelectStarFromTarget(const Element::Target* target);
    // The selected star, else the focused one (the Sun counting as none); -1.
    int GetSelectedStarID() const;
    void ButtonAction(StarListButton& button);
    // The star the custom slot shows (-1: empty).
    int customStarID() const;

    static void Describe(Plat::FieldList& fields);

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    View* view() const;
    // The star a target names, through its parents (the scene's Sun as
    // star 0); -1 for none.
    int StarIDOf(const Element::Target* target) const;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::StarSelectList
