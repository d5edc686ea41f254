// The zoom bar's labels: the degree scale of the look interaction, the
// highlighted label nearest the handle, clearing (which forgets the kind, so
// look, none, look builds the degrees again), the distance label's number
// forms and its rebuild when the distance unit changes.

#include "app/explore/Zoombar.h"
#include "engine/base/MDist.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextComponent.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Caelix::SKV3::UI::Screens::Components::SceneView::Tests {
namespace {

using ZoombarAddons::ZoombarTopics;

class ZoombarLabels : public ::testing::Test {
protected:
    void SetUp() override
    {
        Plat::SceneObject* o = Plat::SceneObject::Create("Topics");
        topics = o->AddComponent<ZoombarTopics>();
        topics->poolType = ZoombarTopics::PoolType::Local;
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const auto& c : topics->items) out.push_back(c->text ? c->text->text() : std::string());
        return out;
    }
    Plat::Testing::TestHost host;
    ZoombarTopics* topics = nullptr;
};

TEST_F(ZoombarLabels, DegreesFromTenToSeventyAndTheNearestIsSelected)
{
    topics->SetTypeFOVNumbers(10.0f, 70.0f);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"10\u00B0", "20\u00B0", "30\u00B0", "40\u00B0", "50\u00B0", "60\u00B0",
                                                 "70\u00B0"}));
    EXPECT_EQ(topics->items[0]->sceneObject().name, "Topic_10\u00B0");
    // The slider at 30 degrees: (30 - 10) / 60 of the way, label 2.
    topics->UpdateSliderPercent(20.0f / 60.0f);
    for (std::size_t i = 0; i < topics->items.size(); ++i) EXPECT_EQ(topics->items[i]->sel, i == 2) << i;
    // Halves go to the even neighbour: 0.25 of 6 labels' steps is 1.5 -> 2.
    topics->UpdateSliderPercent(0.25f);
    EXPECT_TRUE(topics->items[2]->sel);
    // Asking again for degrees changes nothing.
    topics->SetTypeFOVNumbers(20.0f, 40.0f);
    EXPECT_EQ(topics->items.size(), 7u);
}

TEST_F(ZoombarLabels, ClearingForgetsTheKindSoLookNoneLookKeepsTheDegrees)
{
    topics->SetTypeFOVNumbers(10.0f, 70.0f);
    topics->ClearItems();  // the look interaction ends
    EXPECT_TRUE(topics->items.empty());
    EXPECT_EQ(topics->type, ZoombarTopics::Type::None);
    topics->ClearItems();  // no interaction, then look again
    topics->SetTypeFOVNumbers(10.0f, 70.0f);
    EXPECT_EQ(topics->items.size(), 7u);
    // Pooled cells come back clean.
    for (const auto& c : topics->items) EXPECT_FALSE(c->sel);
}

TEST_F(ZoombarLabels, DistanceNumbersKeepAFixedForm)
{
    struct Case {
        float value;
        const char* text;
    } cases[] = {{1.23f, "1.23"},  {9.999f, "10.00"}, {12.34f, "12.3"},          {5.0f, "5.00"},
                 {123.4f, " 123"}, {999.0f, " 999"},  {1234567.0f, "1 234 567"}, {1000.0f, "1 000"}};
    for (const Case& c : cases) EXPECT_EQ(ZoombarTopics::NumberText(c.value), c.text) << c.value;
}

TEST_F(ZoombarLabels, DistanceLabelReadsWordNumberAndUnitAndIsBuiltOnce)
{
    MDist d;
    d.SetSizeMetrics(MDist::MType::AU, 1.23f);
    const std::string label = ZoombarTopics::DistanceLabel(d, false, "Distance");
    EXPECT_EQ(label.rfind("Distance <mspace=10>1.23</mspace> ", 0), 0u) << label;

    topics->SetTypeFOVNumbers(10.0f, 70.0f);
    topics->SetTypeDistanceTopic(d);
    ASSERT_EQ(topics->items.size(), 1u);
    EXPECT_EQ(topics->type, ZoombarTopics::Type::DistanceTopic);
    ZoombarAddons::ZoombarTopicCell* cell = topics->items[0].get();
    const std::string first = cell->text->text();
    EXPECT_NE(first.find("1.23"), std::string::npos) << first;
    // The same distance again: the same cell, untouched.
    topics->SetTypeDistanceTopic(d);
    EXPECT_EQ(topics->items[0].get(), cell);
    d.SetSizeMetrics(MDist::MType::AU, 2.5f);
    topics->SetTypeDistanceTopic(d);
    EXPECT_EQ(topics->items[0].get(), cell);
    EXPECT_NE(cell->text->text().find("2.50"), std::string::npos) << cell->text->text();
}

}  // namespace
}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::Tests
