// The parameter table's rows per kind of body: which rows, in which order,
// shaded every other one, and rebuilt only for a new target.

#include "app/explore/EncyclopediaBodyParamsTable.h"

#include "engine/Body.h"
#include "engine/BodyMetricsTable.h"
#include "engine/location/MetricSystem.h"
#include "orbits/CalcElliptic.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons::EncyclopediaBodyParams {
namespace {

// A table is filled for a planet, a moon and a star, and the tests check which rows appear, their
// order and their texts. The values come from two places: these records give mass, gravity,
// temperatures and the Sun's period, while the calculation component beside a body gives radius,
// rotation and orbit. The body's id joins them, so it must equal a record's id. In a record,
// serializedData and serializedTypes run in parallel: the nth type says what the nth value is.
constexpr const char* kRecords = R"([
 {"id": "sun", "serializedData": ["{\"_size\":1.9885,\"_space\":30}", "{\"_size\":274.0,\"_space\":0}",
   "{\"_size\":5772.0,\"_space\":0,\"type\":1}", "{\"_size\":2.3,\"_space\":8,\"type\":4}"],
  "serializedTypes": ["Caelix.BodyMetricsTable.Params.Mass", "Caelix.BodyMetricsTable.Params.SurfaceGravity",
   "Caelix.BodyMetricsTable.Params.SurfaceTemperature", "Caelix.BodyMetricsTable.Params.OrbitalPeriod"]},
 {"id": "earth", "serializedData": ["{\"_size\":5.972,\"_space\":24}", "{\"_size\":9.81,\"_space\":0}",
   "{\"_size\":15.0,\"_space\":0,\"type\":0}"],
  "serializedTypes": ["Caelix.BodyMetricsTable.Params.Mass", "Caelix.BodyMetricsTable.Params.SurfaceGravity",
   "Caelix.BodyMetricsTable.Params.SurfaceTemperature"]},
 {"id": "moon", "serializedData": ["{\"_size\":7.346,\"_space\":22}", "{\"_size\":120.0,\"_space\":0,\"type\":0}",
   "{\"_size\":-170.0,\"_space\":0,\"type\":0}"],
  "serializedTypes": ["Caelix.BodyMetricsTable.Params.Mass", "Caelix.BodyMetricsTable.Params.SurfaceTemperatureDay",
   "Caelix.BodyMetricsTable.Params.SurfaceTemperatureNight"]}
])";

class ParamsTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& l10n = Plat::Localization::Instance();
        ASSERT_TRUE(l10n.LoadFolder(std::string(CAELIX_SOURCE_DIR) + "/content/terms"));
        ASSERT_TRUE(l10n.LoadFolder(std::string(CAELIX_SOURCE_DIR) + "/content/terms/encyclopedia"));
        // The metrics are in the scene, with their records loaded, before a table gets a target.
        BodyMetricsTable* metrics = host.CreatePath("Metrics")->AddComponent<BodyMetricsTable>();
        ASSERT_TRUE(metrics->LoadRecords(kRecords));
        Plat::SceneObject* canvas = host.CreatePath("Canvas");
        table = Table::Create(*canvas->AddComponent<Plat::RectTransform>());
    }

    // Puts the calculation and the body on the same object. The period is used only for bodies
    // other than stars.
    Body* MakeBody(const std::string& id, Body::BodyType type, float radiusKm, double rotationDays, float periodYears)
    {
        Plat::SceneObject* o = host.CreatePath(id);
        // A star has no orbit around the Sun: a bare calculation.
        Calc* calc = nullptr;
        if (type == Body::BodyType::Star) {
            calc = o->AddComponent<Calc>();
        } else {
            auto* elliptic = o->AddComponent<CalcElliptic>();
            elliptic->orbitalPeriod = periodYears;
            // The same orbit size serves planets and moons, so the tests check the distance rows
            // by name and not by value.
            elliptic->smAxis = MDist(1.0f, 11);
            elliptic->a0 = 1.0f;
            elliptic->e0 = 0.0167f;
            calc = elliptic;
        }
        // Kilometres are given as a number times 10^3 metres.
        calc->radiusEqatorial = MDist(radiusKm, 3);
        calc->rotationPeriod = rotationDays;
        Body* b = o->AddComponent<Body>();
        b->id = id;
        b->type = type;
        return b;
    }

    // The object names carry the kind of value, so selection and order can be checked without
    // depending on translated titles.
    std::vector<std::string> RowNames() const
    {
        std::vector<std::string> out;
        for (const auto& r : table->items) out.push_back(r->sceneObject().name);
        return out;
    }

    Plat::Testing::TestHost host;
    // Stays empty in these tests; SetTarget takes it along with the target.
    View::ElementsCategorized elements;
    Table* table = nullptr;
};

// The table sets the order, not the record. The earth record has one surface temperature, so a
// single temperature row appears.
TEST_F(ParamsTable, APlanetShowsItsRowsInOrderWithEveryOtherShaded)
{
    Body* earth = MakeBody("earth", Body::BodyType::Planet, 6378.137f, 0.99726968, 1.0000174f);
    table->SetTarget(earth->selfTarget(), elements);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Row_EquatorialDiameter", "Row_Mass", "Row_MeanDistanceFromSun",
                                                    "Row_RotationPeriod", "Row_SolarOrbitPeriod", "Row_SurfaceGravity",
                                                    "Row_SurfaceTemperature"}));
    // Shading starts with the first row: indices 0, 2, 4 and 6.
    for (std::size_t i = 0; i < table->items.size(); ++i) EXPECT_EQ(table->items[i]->bg->activeSelf(), i % 2 == 0) << i;
    // Twice the radius: 2 x 6378.137 = 12 756.27 km.
    EXPECT_EQ(table->items[0]->fieldValue->text(), "12 756 km");
    EXPECT_EQ(table->items[1]->fieldTitle->text(), "Mass");
    // 0.99726968 days are about 86 164 s: 23 h, 56 min and 4 s.
    EXPECT_EQ(table->items[3]->fieldValue->text(), "23h 56min 04s");
    EXPECT_EQ(table->items[4]->fieldValue->text(), "1 year");
    EXPECT_EQ(table->items[6]->fieldValue->text(), "15°C");
}

// The moon record has no gravity, so that row is left out, and its day and night temperatures take
// the place of the single one. Its orbit counts as a period around the planet, not around the Sun.
TEST_F(ParamsTable, AMoonShowsItsDistanceFromThePlanetAndItsOrbitalPeriod)
{
    // The calculation takes years, so the 27.321661 days are divided by 365.25; the row turns them
    // back into "27 days".
    Body* moon = MakeBody("moon", Body::BodyType::Moon, 1738.1f, 27.321661, 27.321661f / 365.25f);
    table->SetTarget(moon->selfTarget(), elements);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Row_EquatorialDiameter", "Row_Mass", "Row_MeanDistanceFromPlanet",
                                                    "Row_RotationPeriod", "Row_OrbitalPeriod",
                                                    "Row_SurfaceTemperatureDay", "Row_SurfaceTemperatureNight"}));
    EXPECT_EQ(table->items[4]->fieldValue->text(), "27 days");
}

TEST_F(ParamsTable, TheSunShowsItsGalacticPeriodAndItsTemperatureInKelvinFirst)
{
    // The period of 0 is not used for a star: the galactic period comes from the record, 2.3 years
    // with _space 8, so 230 million years.
    Body* sun = MakeBody("sun", Body::BodyType::Star, 696342.0f, 25.05, 0.0f);
    table->SetTarget(sun->selfTarget(), elements);
    // No galaxy element in this set: no distance from its centre.
    EXPECT_EQ(RowNames(),
              (std::vector<std::string>{"Row_EquatorialDiameter", "Row_Mass", "Row_RotationPeriod",
                                        "Row_GalacticOrbitPeriod", "Row_SurfaceGravity", "Row_SurfaceTemperature"}));
    EXPECT_EQ(table->items[3]->fieldValue->text(), "230 M years");
    EXPECT_EQ(table->items[5]->fieldValue->text(), "5 772K (5 499°C)");

    // A unit change rewrites the rows after the next frame's updates.
    MetricSystem* metric = host.CreatePath("MetricSystem")->AddComponent<MetricSystem>();
    metric->temperature.SetMetricTypeManual(MetricSystem::TemperatureUnit::DegF);
    // SetTarget is not called again: the frame alone has to bring the new unit into the existing
    // rows.
    host.Step();
    EXPECT_EQ(table->items[5]->fieldValue->text(), "5 772K (9 930°F)");
}

TEST_F(ParamsTable, ASecondSetTargetOfTheSameBodyKeepsTheRowsAndABodylessTargetEmptiesThem)
{
    Body* earth = MakeBody("earth", Body::BodyType::Planet, 6378.137f, 0.99726968, 1.0000174f);
    table->SetTarget(earth->selfTarget(), elements);
    // Kept as a raw pointer to follow this row after the table has let go of it.
    Row* first = table->items[0].get();
    // A marker that a rebuild for the same body would overwrite.
    first->fieldValue->text("marked");
    table->SetTarget(earth->selfTarget(), elements);
    EXPECT_EQ(table->items[0]->fieldValue->text(), "marked");

    Plat::SceneObject* plain = host.CreatePath("Plain");
    // A plain Element without a Body has no values to show, so the old rows must go and not remain
    // for the wrong target.
    Element* element = plain->AddComponent<Element>();
    table->SetTarget(element->selfTarget(), elements);
    EXPECT_TRUE(table->items.empty());
    // The removed row is not destroyed but kept under the pool's name, which is why first can
    // still be read here.
    EXPECT_EQ(first->sceneObject().name, "PoolRow");
}

}  // namespace
}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons::EncyclopediaBodyParams
