/*
 * Turns the browse tree's list of open panels into a row of columns and sends object clicks to the
 * engine. Enabling only sets a flag; the next LateUpdate picks a root type from the view and gives
 * the tree its callbacks and starting point. The tree reports back through DataUpdate, which sizes
 * and fills the columns, and DataAction, which handles clicked cells. Disabling clears the columns
 * but does not touch the tree's data.
 */
#include "app/explore/SearchPanelsControl.h"

#include "app/shell/SKV3Engine.h"
#include "app/shell/ViewPresets.h"
#include "app/explore/SearchPanelsCellButton.h"
#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/RectMask.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Log.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Scrollbar.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextComponent.h"
#include "sky/StarsGroup.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"

namespace Caelix::SKV3::UI::Screens::Components::Search::Panels {

View* Control::view() const { return engine ? engine->view.get() : nullptr; }

// The work waits for LateUpdate, so the view is read after this frame's updates.
void Control::OnEnable() { enablePending = true; }

void Control::OnDisable() { ClearItems(); }

void Control::LateUpdate()
{
    if (!enablePending) return;
    enablePending = false;
    UpdateFromView();
}

Data::Root::Type Control::RootTypeFromView()
{
    using P = ViewPresets::Type;
    using R = Data::Root::Type;
    ViewPresets* presets = engine ? engine->viewPresets.get() : nullptr;
    // Without an engine or presets the preset is Other, which ends as SolarSystem below.
    const P preset = presets ? presets->GetNearestPresetFromView() : P::Other;
    switch (preset) {
    case P::Nightsky: return R::Nightsky;
    case P::PlanetOrbit:
    case P::PlanetSystem: {
        View* v = view();
        // Star 0 gives SolarSystem and any other id gives StarSystem. With no view the id is -1,
        // which also gives StarSystem.
        const int star = v ? Stars::StarsGroup::FindStarIDFromTargetHierarchy(&v->_target.focus(), true) : -1;
        return star == 0 ? R::SolarSystem : R::StarSystem;
    }
    case P::StarSystem: return R::StarSystem;
    case P::NearStars: return R::NearStars;
    case P::Galaxy: return R::Galaxy;
    case P::Other:
    case P::ObjectOnOrbit:
    case P::SolarSystem: return R::SolarSystem;
    }
    return R::SolarSystem;
}

void Control::UpdateFromView()
{
    View* v = view();
    if (!v) return;
    // Init comes first so that both callbacks are in place when the starting point is set. They
    // capture this, so the tree may call them only while the control exists.
    data.Init(
        *v, [this](std::vector<Data::Panel*>& opened) { DataUpdate(opened); },
        [this](Data::Cell& cell) { DataAction(cell); });
    const Data::Root::Type type = RootTypeFromView();
    if (PointerEvents* pointer = v->pointerEvents.get()) {
        data.SetStartingPoint(type, pointer->GetElementSel());
    } else {
        data.SetStartingPoint(type, nullptr);
    }
}

void Control::DataUpdate(std::vector<Data::Panel*>& opened)
{
    AllocItemsCount(static_cast<int>(opened.size()));
    // The slot count runs from left to right, so the columns must be filled in order. With new
    // panels of 4, 9 and 3 cells and no larger cellsMax, they get 6, 9 and 9 slots: a later column
    // lines up with the one before it, but never changes it.
    int shared = 0;
    for (std::size_t i = 0; i < opened.size() && i < items.size(); ++i)
        if (Panel* column = items[i].get()) column->SetData(opened[i], shared);
}

void Control::DataAction(Data::Cell& cell)
{
    // Cells of other types end here, with no search and no change of path by this method.
    if (cell.type != Data::Cell::Type::ElementTarget) return;
    // Copied: the navigation below may refill the panel that holds the cell.
    const Element::TargetIncludingConstellation target(cell.elementTarget);
    if (SKV3Engine* e = engine.get()) {
        e->SearchActionFromUI(target);
    } else {
        Plat::Log::Error("SKV3Engine Missing!");
    }
    // Runs even when the engine is missing, so the path still follows the click.
    data.UpdateNavigation(cell);
}

Panel* Control::InstantiateOrCreate()
{
    // A template takes precedence. The rest builds by hand the parts that Panel and its cell views
    // look up.
    if (protoform) return ItemsListInstancer<Panel>::InstantiateOrCreate();
    using namespace Caelix::UI;
    // The column: a scroll view over the column's height, masked.
    Plat::RectTransform* column =
        Kit::Panel(itemsParent().sceneObject(), "SearchPanel", Kit::Lighter(Kit::PanelColor, 0.04f));
    auto* layout = column->sceneObject().AddComponent<Plat::LayoutElement>();
    layout->preferredWidth(ColumnWidth);
    layout->flexibleHeight(1.0f);
    auto* scroll = column->sceneObject().AddComponent<Plat::ScrollRect>();
    scroll->horizontal = false;
    // The rows in a viewport over the column (narrowed by the scroll bar's
    // width while the bar shows), the bar along the right edge.
    Plat::RectTransform* viewport = Kit::Rect(*column, "Viewport");
    viewport->sceneObject().AddComponent<Plat::RectMask>();
    Plat::SceneObject* content = Plat::SceneObject::Create("Content", &viewport->sceneObject());
    scroll->content = content->AddComponent<Plat::RectTransform>();
    Plat::RectTransform* bar = Kit::Panel(*column, "Scrollbar", Kit::Lighter(Kit::PanelColor, 0.1f));
    bar->Set({1.0f, 0.0f}, {1.0f, 1.0f}, {-ScrollbarWidth, 0.0f}, {0.0f, 0.0f}, {1.0f, 0.5f});
    auto* scrollbar = bar->sceneObject().AddComponent<Plat::Scrollbar>();
    scrollbar->handleRect = Kit::Panel(*bar, "Handle", Kit::Accent);
    scroll->verticalScrollbar = scrollbar;
    // Hidden to match scrollbarVisibile, which starts false. FinalizeData switches the bar only
    // when that flag changes, so a bar left showing here would stay on a short list.
    bar->sceneObject().SetActive(false);
    auto* list = column->sceneObject().AddComponent<Plat::RecycledScrollList>();
    list->scrollRect = scroll;
    // The cell template: a button view and a heading view.
    Plat::SceneObject* cell = Plat::SceneObject::Create("CellTemplate", &column->sceneObject());
    auto* cellRect = cell->AddComponent<Plat::RectTransform>();
    cellRect->sizeDelta({ColumnWidth, 60.0f});
    UIButton* button = Kit::Button(*cellRect, "Button", "", Kit::Body);
    Kit::Place(button->sceneObject().GetComponent<Plat::RectTransform>(), Kit::Anchor::Fill, {Kit::Step, 0.0f}, {});
    Plat::TextComponent* label = Kit::Label(*button->sceneObject().GetComponent<Plat::RectTransform>(), "Label", "",
                                            Kit::Body, Plat::TextAlignment::Left);
    Kit::Place(label->sceneObject().GetComponent<Plat::RectTransform>(), Kit::Anchor::Fill, {Kit::Margin * 0.5f, 0.0f},
               {});
    // The view sits on the button's own object because CellButton looks there for its UIButton.
    // The label lies below it, where the text lookup searches.
    button->sceneObject().AddComponent<CellButton>();
    Plat::RectTransform* title = Kit::Rect(*cellRect, "Title");
    Plat::TextComponent* heading =
        Kit::Label(*title, "Label", "", Kit::Caption, Plat::TextAlignment::Left, Kit::TextSecondary);
    Kit::Place(heading->sceneObject().GetComponent<Plat::RectTransform>(), Kit::Anchor::Fill, {Kit::Margin, 0.0f}, {});
    // Both views are on direct children of the template, as GetCellView looks no deeper.
    title->sceneObject().AddComponent<CellText>();
    cell->SetActive(false);
    list->cellTemplate = cell;
    Panel* panel = column->sceneObject().AddComponent<Panel>();
    // FinalizeData returns at once while scrollList is empty, so without this link the column
    // would never load its rows.
    panel->scrollList = list;
    return panel;
}

void Control::Describe(Plat::FieldList& f)
{
    ItemsListInstancer<Panel>::Describe(f);
    f.Add("engine", &Control::engine);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::Search::Panels
