#pragma once
// Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons::
// EncyclopediaBodyParams::Table: the parameter table of a body's
// encyclopedia page: one Row per value the body has, in the order
// diameter, mass, distance, rotation, orbit, galactic orbit, gravity,
// temperatures (summer, winter, day, night). Rows come from the row
// template through a pool ("PoolRow"); without a template a row lays itself
// out. The table's object stacks its rows top down (a vertical layout), so
// the table is as tall as its rows.
//
//   auto* table = Table::Create(page, "ParamsTable");
//   table->SetTarget(body->selfTarget(), view->elementsAll);
//
// Main thread only.

#include "app/explore/EncyclopediaBodyParamsRow.h"
#include "engine/BodyMetricsTable.h"
#include "engine/ElementTarget.h"
#include "engine/View.h"
#include "ui/base/ItemsListInstancer.h"

#include <memory>
#include <string>

namespace Plat {
class FieldList;
class RectTransform;
}  // namespace Plat

namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons::EncyclopediaBodyParams {

class Table : public Caelix::UI::ItemsListInstancer<Row> {
public:
    Element::Target target;

    const std::string& poolItemName() const override;

    // A new table below `parent`: an object `name` with its rectangle (top
    // edge, full width), the vertical layout and the table.
    static Table* Create(Plat::RectTransform& parent, std::string name = "ParamsTable");
    // The vertical layout on the table's object (made when missing).
    void Build();

    // Rebuilds the rows for the target; an equal target (counting a created
    // group member as its group-and-key target) changes nothing.
    void SetTarget(const Element::Target& newTarget, View::ElementsCategorized& elements);
    // A row from the pool with that type and value (shaded when odd).
    Row* AddRow(Row::ValueType type, std::shared_ptr<Metrics> value);
    // The body's first stored value of kind T as a row; null (no row) when
    // it has none.
    template <class T>
    Row* AddRow(Body& body, Row::ValueType type)
    {
        T* stored = BodyMetricsTable::GetBodyParam<T>(body);
        if (!stored) return nullptr;
        return AddRow(type, std::make_shared<T>(*stored));
    }
    void UpdateLanguage();

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override { Build(); }
};

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons::EncyclopediaBodyParams
