// The recycled list: only the visible cells are objects, recycled views are
// renamed and reused, cells sit where their sizes put them, jumps with list
// and cell offsets (eased too), reload at a position, loops and snapping.

#include "platform/canvas/RecycledScrollList.h"
#include "platform/canvas/tests/CanvasWidgetFixture.h"

#include <string>

namespace Plat::Tests {
namespace {

class Rows : public IRecycledListDataSource {
public:
    int count = 10000;
    bool varied = false;
    int CellCount(RecycledScrollList&) override { return count; }
    float CellSize(RecycledScrollList&, int i) override
    {
        return varied ? 20.0f + static_cast<float>(i % 3) * 10.0f : 30.0f;
    }
    RectTransform* CellView(RecycledScrollList& list, int i) override
    {
        RectTransform* v = list.DequeueCell();
        if (v) v->sceneObject().name = "Row" + std::to_string(i);
        return v;
    }
};

class RecycledListTest : public CanvasWidgetFixture {
protected:
    Rows rows;
    ScrollRect* scroll = nullptr;
    RecycledScrollList* list = nullptr;

    void SetUp() override
    {
        CanvasWidgetFixture::SetUp();
        SceneObject* view = Panel("View", {0.0f, 0.0f}, {300.0f, 300.0f});
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->inertia = false;
        scroll->content = SceneObject::Create("Content", view)->AddComponent<RectTransform>();
        list = view->AddComponent<RecycledScrollList>();
        list->dataSource = &rows;
        Canvas::ForceUpdateCanvases();
    }
    // Every data index shown, in order, checked against the view.
    void ExpectCoversView()
    {
        const float at = list->ScrollPosition(), view = list->ViewLength();
        float covered = at;
        for (int i = 0; i < rows.count && covered < at + view - 0.01f; ++i) {
            const float start = list->CellStart(i);
            if (start + 30.0f <= covered) continue;
            ASSERT_NE(list->VisibleCell(i), nullptr) << i << " at " << at;
            covered = start + 30.0f;
        }
    }
};

TEST_F(RecycledListTest, TenThousandRowsKeepOnlyTheVisibleCells)
{
    list->ReloadData();
    EXPECT_EQ(list->cellCount(), 10000);
    EXPECT_FLOAT_EQ(list->ContentLength(), 300000.0f);
    EXPECT_EQ(list->activeCellCount(), 10u);
    ASSERT_NE(list->VisibleCell(0), nullptr);
    EXPECT_EQ(list->VisibleCell(0)->name(), "Row0");
    for (float at = 0.0f; at <= 300000.0f; at += 37.0f) {
        list->ScrollPosition(at);
        list->Refresh();
        ASSERT_LE(list->activeCellCount(), 11u);
        ASSERT_LE(list->createdCellCount(), 12u);
    }
    EXPECT_NEAR(list->ScrollPosition(), 299700.0f, 0.5f);  // the end of the list
    ExpectCoversView();
    ASSERT_NE(list->VisibleCell(9999), nullptr);
    // A recycled view is renamed and inactive.
    ASSERT_GT(list->pooledCellCount(), 0u);
    std::size_t empty = 0;
    SceneObject& content = scroll->content->sceneObject();
    for (std::size_t i = 0; i < content.childCount(); ++i) {
        SceneObject* c = content.GetChild(i);
        if (c->name == "EmptyCell") {
            ++empty;
            EXPECT_FALSE(c->activeSelf());
        }
    }
    EXPECT_EQ(empty, list->pooledCellCount());
}

TEST_F(RecycledListTest, CellsOfDifferentSizesJumpsAndReloads)
{
    rows.varied = true;
    list->spacing = 2.0f;
    list->paddingStart = 5.0f;
    list->ReloadData();
    // Sizes 20, 30, 40 repeating, 2 apart, after 5 of padding.
    EXPECT_FLOAT_EQ(list->CellStart(0), 5.0f);
    EXPECT_FLOAT_EQ(list->CellStart(3), 5.0f + 20 + 30 + 40 + 3 * 2);
    // Cell 300 (size 20) centred in the view.
    list->JumpToDataIndex(300, 0.5f, 0.5f);
    EXPECT_NEAR(list->ScrollPosition(), list->CellStart(300) + 10.0f - 150.0f, 0.01f);
    RectTransform* cell = list->VisibleCell(300);
    ASSERT_NE(cell, nullptr);
    Canvas::ForceUpdateCanvases();
    std::array<Vector3, 4> corners;
    cell->GetWorldCorners(corners);
    EXPECT_NEAR((corners[0].y + corners[1].y) * 0.5f, 250.0f, 0.01f);  // the screen's middle row
    // Eased: on the way after 0.1 s, there after 0.2 s.
    list->JumpToDataIndex(0, 0.0f, 0.0f, 0.2f);
    host.StepSeconds(0.1);
    EXPECT_TRUE(list->tweening());
    EXPECT_GT(list->ScrollPosition(), 0.0f);
    host.StepSeconds(0.15);
    EXPECT_FALSE(list->tweening());
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 5.0f);  // the first cell's start, after the padding
    // The end clamps; reload at the end and at the middle.
    list->JumpToDataIndex(rows.count + 5);
    EXPECT_NEAR(list->ScrollPosition(), list->ContentLength() - 300.0f, 0.01f);
    rows.count = 100;
    rows.varied = false;
    list->ReloadData(0.5f);
    EXPECT_NEAR(list->ScrollPosition(), (list->ContentLength() - 300.0f) * 0.5f, 0.01f);
    rows.count = 0;
    list->ReloadData();
    EXPECT_EQ(list->activeCellCount(), 0u);
}

TEST_F(RecycledListTest, ALoopWrapsFromTheLastCellToTheFirst)
{
    rows.count = 20;  // 600 a cycle
    list->loop = true;
    list->ReloadData();
    EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Unrestricted);
    EXPECT_NE(list->VisibleCell(0), nullptr);
    // Scroll on past the end, many cycles: the last row is followed by the first.
    for (int step = 0; step < 200; ++step) {
        list->ScrollPosition(list->ScrollPosition() + 29.0f);
        list->Refresh();
        ASSERT_GE(list->ScrollPosition(), 300.0f);
        ASSERT_LT(list->ScrollPosition(), 900.0f);
        ASSERT_LE(list->activeCellCount(), 11u);
    }
    // 19 at the top: 0 follows it.
    list->JumpToDataIndex(19);
    EXPECT_NE(list->VisibleCell(19), nullptr);
    EXPECT_NE(list->VisibleCell(0), nullptr);
    EXPECT_NE(list->VisibleCell(8), nullptr);
}

TEST_F(RecycledListTest, SnappingSettlesOnTheNearestCell)
{
    list->snapping = true;
    list->ReloadData();
    list->ScrollPosition(100.0f);  // 10 into cell 3
    host.StepSeconds(0.5);
    EXPECT_NEAR(list->ScrollPosition(), 90.0f, 0.01f);
    list->ScrollPosition(110.0f);  // 20 into cell 3: the next is nearer
    host.StepSeconds(0.5);
    EXPECT_NEAR(list->ScrollPosition(), 120.0f, 0.01f);
}

}  // namespace
}  // namespace Plat::Tests
