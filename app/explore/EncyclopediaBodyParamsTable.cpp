/*
 * Fills a column of rows with the physical values of one body, taken from its orbit data and its
 * stored metrics. SetTarget drives it: it keeps the new target, empties the list, then calls
 * AddRow for the values it finds, so the order of those calls is the order on screen. A value that
 * is missing gives no row at all. Rows get only a type and a value until UpdateLanguage goes over
 * them, which SetTarget does last.
 */
#include "app/explore/EncyclopediaBodyParamsTable.h"

#include "engine/Body.h"
#include "engine/Element.h"
#include "engine/base/MDist.h"
#include "engine/base/MSpace.h"
#include "orbits/Calc.h"
#include "orbits/CalcElliptic.h"
#include "orbits/Calculations.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Quaternion.h"
#include "sky/DSO.h"

#include <cmath>
#include <limits>

namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons::EncyclopediaBodyParams {

const std::string& Table::poolItemName() const
{
    // Static because the caller gets a reference, which has to outlive this call.
    static const std::string name = "PoolRow";
    return name;
}

Table* Table::Create(Plat::RectTransform& parent, std::string name)
{
    Plat::SceneObject* o = Plat::SceneObject::Create(std::move(name), &parent.sceneObject());
    Plat::RectTransform* rect = o->AddComponent<Plat::RectTransform>();
    // Anchored to the parent's top edge over its full width, and one Row::Height tall to begin
    // with.
    rect->Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -Row::Height}, {0.0f, 0.0f});
    return o->AddComponent<Table>();
}

void Table::Build()
{
    // A layout group of whatever kind already on the object ends the call, so Build can run again
    // without stacking up layouts.
    if (GetComponent<Plat::LayoutGroup>()) return;
    if (!GetComponent<Plat::RectTransform>()) sceneObject().AddComponent<Plat::RectTransform>();
    auto* layout = sceneObject().AddComponent<Plat::VerticalLayoutGroup>();
    layout->childControlHeight(true);
    layout->childForceExpandHeight(false);
    layout->childControlWidth(true);
    layout->childForceExpandWidth(true);
}

Row* Table::AddRow(Row::ValueType type, std::shared_ptr<Metrics> value)
{
    Row* row = AddItem();
    if (!row) return nullptr;
    row->Build();
    // A pooled row may still hold the values of its last use. The target copied next is the
    // table's own, so it must be set before rows are added.
    row->Clear();
    row->target.CopyFrom(target);
    row->valueType = type;
    row->value = std::move(value);
    if (row->bg) row->bg->SetActive(items.size() % 2 == 1);
    return row;
}

void Table::SetTarget(const Element::Target& newTarget, View::ElementsCategorized& elements)
{
    if (target.EqualsCountingWithCreatedGroupChild(&newTarget)) return;
    target.CopyFrom(newTarget);
    target.ConvertElementToElementGroupIfPossible();
    // The old rows go before the body is looked up, so a target without a body leaves an empty
    // table.
    ClearItems();

    Element* element = target.GetElementOrCreateGroupKeyElement(nullptr, this);
    Body* body = element ? element->body() : nullptr;
    if (!body) return;
    using VT = Row::ValueType;
    using BT = Body::BodyType;
    const double now = std::numeric_limits<double>::quiet_NaN();
    Calc* calc = body->calc();
    CalcElliptic* elliptic = calc ? calc->elliptic() : nullptr;

    if (calc && calc->radiusEqatorial.size() > 0.0f) {
        auto diameter = std::make_shared<MDist>();
        diameter->CopyFrom(calc->radiusEqatorial);
        // The doubling works on a copy and leaves the body's radius alone: a radius of 6000
        // becomes a diameter of 12000 in the same unit.
        diameter->size(diameter->size() * 2.0f);
        AddRow(VT::EquatorialDiameter, diameter);
    }
    AddRow<BodyMetricsTable::Params::Mass>(*body, VT::Mass);

    switch (body->type) {
    case BT::Star:
        if (elements.milkyWay) {
            MSpace position;
            Plat::Quaternion rotation;
            Element::Target galaxy(static_cast<Element*>(elements.milkyWay));
            body->FindRelativePositionAndRotationOfElement(galaxy, position, rotation, nullptr, now);
            auto distance = std::make_shared<MDist>();
            distance->CopyFrom(position);
            AddRow(VT::GalacticCenterDistance, distance);
        }
        break;
    case BT::Moon:
    case BT::Planet:
    case BT::Dwarf:
    case BT::Comet:
        if (elliptic) {
            auto distance = std::make_shared<MDist>();
            Calculations::CalculateMeanOrbitalDistance(*calc, *distance, now);
            AddRow(body->type == BT::Moon ? VT::MeanDistanceFromPlanet : VT::MeanDistanceFromSun, distance);
        }
        break;
    default: break;
    }

    // Zero gives no row, while a negative period passes the test and gets one.
    if (calc && calc->rotationPeriod != 0.0)
        AddRow(VT::RotationPeriod, std::make_shared<Metrics::Time>(static_cast<float>(calc->rotationPeriod),
                                                                   Metrics::Time::MType::Days, 0));
    if (elliptic && elliptic->orbitalPeriod != 0.0f) {
        const bool solar = body->type == BT::Planet || body->type == BT::Dwarf || body->type == BT::Comet;
        // The factor turns the period into days: 2.0 becomes 730.5.
        AddRow(solar ? VT::SolarOrbitPeriod : VT::OrbitalPeriod,
               std::make_shared<Metrics::Time>(elliptic->orbitalPeriod * 365.25f, Metrics::Time::MType::Days, 0));
    }
    if (body->type == BT::Star) AddRow<BodyMetricsTable::Params::OrbitalPeriod>(*body, VT::GalacticOrbitPeriod);

    AddRow<BodyMetricsTable::Params::SurfaceGravity>(*body, VT::SurfaceGravity);
    AddRow<BodyMetricsTable::Params::SurfaceTemperature>(*body, VT::SurfaceTemperature);
    AddRow<BodyMetricsTable::Params::SurfaceTemperatureSummer>(*body, VT::SurfaceTemperatureSummer);
    AddRow<BodyMetricsTable::Params::SurfaceTemperatureWinter>(*body, VT::SurfaceTemperatureWinter);
    AddRow<BodyMetricsTable::Params::SurfaceTemperatureDay>(*body, VT::SurfaceTemperatureDay);
    AddRow<BodyMetricsTable::Params::SurfaceTemperatureNight>(*body, VT::SurfaceTemperatureNight);
    // AddRow does not ask a row for its text, so rows added by another caller need this call as
    // well.
    UpdateLanguage();
}

void Table::UpdateLanguage()
{
    for (Plat::Ref<Row>& row : items)
        if (row) row->UpdateLanguage();
}

void Table::Describe(Plat::FieldList& f) { ItemsListInstancer<Row>::Describe(f); }

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons::EncyclopediaBodyParams
