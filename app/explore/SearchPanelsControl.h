#pragma once
// Caelix::SKV3::UI::Screens::Components::Search::Panels::Control: the browse
// columns of the search screen: one column per open panel of the browse
// tree, root first. When the screen opens the columns start from the kind
// of view the user is in (the preset nearest the view) and open the path
// down to the object selected in the scene; a click on a category opens the
// next column, a click on an object hands it to the search action (the
// typed search's one) and ends the path at it. Main thread only.

#include "app/explore/SearchDataRoot.h"
#include "app/explore/SearchPanelsPanel.h"
#include "platform/core/Ref.h"
#include "ui/base/ItemsListInstancer.h"

#include <vector>

namespace Caelix {
class View;
}

namespace Caelix::SKV3 {
class SKV3Engine;
}

namespace Caelix::SKV3::UI::Screens::Components::Search::Panels {

class Control : public Caelix::UI::ItemsListInstancer<Panel> {
public:
    // Width of one column, canvas units.
    static constexpr float ColumnWidth = 280.0f;
    static constexpr float ScrollbarWidth = 12.0f;

    Plat::Ref<SKV3Engine> engine;
    Data::Root data;
    bool enablePending = false;

    View* view() const;
    void UpdateFromView();
    // The root type for the view preset nearest the current view.
    Data::Root::Type RootTypeFromView();
    void DataUpdate(std::vector<Data::Panel*>& opened);
    void DataAction(Data::Cell& cell);

    // A column made in code when the list has no template.
    Panel* InstantiateOrCreate() override;

    static void Describe(Plat::FieldList& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::Search::Panels
