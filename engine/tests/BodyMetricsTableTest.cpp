/*
 * Checks that the metrics table finds a value by body id and kind, and that a record survives its
 * way through the stored form. The static look-ups reach the fixture's table through the shared
 * pointer A, so the component must exist before they are called. The second test changes the
 * stored lists between the two serialization hooks to see what becomes of bad entries.
 */
#include "engine/BodyMetricsTable.h"

#include "engine/tests/ElementTestKit.h"

namespace Caelix::Tests {
namespace {

using P = BodyMetricsTable::Params;

class BodyMetricsTableTest : public ElementTest {
protected:
    void SetUp() override
    {
        ElementTest::SetUp();
        table = scene_.CreateObject("Metrics")->AddComponent<BodyMetricsTable>();
    }
    BodyMetricsTable* table = nullptr;
};

TEST_F(BodyMetricsTableTest, LookUpByKindFirstOfEqualsAndMissing)
{
    ASSERT_EQ(BodyMetricsTable::A.get(), table);
    // Two surface gravities are stored on purpose: the look-up must return the first, 9.81, and
    // not the 1.0 after it.
    table->bodyParams.emplace_back("earth",
                                   std::vector<std::shared_ptr<Metrics>>{std::make_shared<P::Mass>(5.972f, 24),
                                                                         std::make_shared<P::SurfaceGravity>(9.81f),
                                                                         std::make_shared<P::SurfaceGravity>(1.0f)});
    EXPECT_FALSE(table->initDone);  // the map waits for the first look-up
    P::SurfaceGravity* g = BodyMetricsTable::GetBodyParam<P::SurfaceGravity>("earth");
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(g->size(), 9.81f);
    EXPECT_TRUE(table->initDone);
    // A known body without that kind of value and an unknown body both give null, so callers need
    // one check.
    EXPECT_EQ(BodyMetricsTable::GetBodyParam<P::SurfaceTemperature>("earth"), nullptr);
    EXPECT_EQ(BodyMetricsTable::GetBodyParam<P::Mass>("vulcan"), nullptr);
}

TEST_F(BodyMetricsTableTest, StoredFormKeepsKindsAndEmptiesUnknownEntries)
{
    BodyMetricsTable::BodyParams p(
        "mars", {std::make_shared<P::SurfaceTemperatureDay>(20.0f, Metrics::Temperature::MType::Celsius),
                 std::make_shared<P::OrbitalPeriod>(1.88f, Metrics::Time::MType::Years, 0)});
    // Fills two parallel lists, the kind names and the JSON texts, which are matched by index. The
    // entries inserted below therefore go to the same place in both.
    p.OnBeforeSerialize();
    ASSERT_EQ(p.serializedTypes.size(), 2u);
    EXPECT_EQ(p.serializedTypes[0], "Caelix.BodyMetricsTable.Params.SurfaceTemperatureDay");
    p.serializedTypes.insert(p.serializedTypes.begin() + 1, "System.IO.File");
    p.serializedData.insert(p.serializedData.begin() + 1, R"({"_size":1,"_space":0})");
    p.serializedTypes.push_back("Caelix.BodyMetricsTable.Params.Mass");
    p.serializedData.push_back("not json");
    p.OnAfterDeserialize();
    // Bad entries keep their slot as null instead of being dropped. The period thus moves from
    // index 1 to 2 behind the unknown kind, and the known kind with broken text is null at index
    // 3.
    ASSERT_EQ(p.data.size(), 4u);
    EXPECT_NE(dynamic_cast<P::SurfaceTemperatureDay*>(p.data[0].get()), nullptr);
    EXPECT_EQ(p.data[1], nullptr);
    auto* period = dynamic_cast<P::OrbitalPeriod*>(p.data[2].get());
    ASSERT_NE(period, nullptr);
    EXPECT_EQ(period->type, Metrics::Time::MType::Years);
    EXPECT_EQ(p.data[3], nullptr);
    // Valid JSON that is not a list is refused with false and a log entry.
    EXPECT_FALSE(table->LoadRecords("{\"not\": \"a list\"}"));
    EXPECT_TRUE(Logged("BodyMetricsTable Deserialization Error"));
}

}  // namespace
}  // namespace Caelix::Tests
