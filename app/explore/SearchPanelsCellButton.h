#pragma once
// Caelix::SKV3::UI::Screens::Components::Search::Panels::CellButton: the
// view of an interactive cell of the browse columns: a button whose
// selected state follows the cell's place on the open path; a click passes
// the cell into the tree. Views are recycled, so showing a new cell clears
// the hover and pressed state the view carried. Main thread only.

#include "app/explore/SearchPanelsCellText.h"

namespace Caelix::UI {
class UIButton;
}

namespace Caelix::SKV3::UI::Screens::Components::Search::Panels {

class CellButton : public CellText {
public:
    // The button on the same object (looked up there when not set).
    Plat::Ref<Caelix::UI::UIButton> button;

    void Set(Data::Cell* cell) override;
    void UpdateData() override;
    void OnClick();

    static void Describe(Plat::FieldList& fields);

protected:
    void Start() override;

private:
    Caelix::UI::UIButton* Button();
    bool bound_ = false;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::Search::Panels
