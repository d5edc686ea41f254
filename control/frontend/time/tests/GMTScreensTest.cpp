// The time-zone table, button and screen on a clock of their own: the 25
// whole-hour cells, the automatic and manual buttons, the label, and offsets
// with a part hour.

#include <gtest/gtest.h>

#include "control/frontend/time/GMTScreens.h"
#include "control/scene/DateControl.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextComponent.h"
#include "platform/time/TimeZone.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;

// Checks the time-zone table, its automatic and manual buttons and the offset label against one
// shared clock. The constructor builds the table under an inactive root, so a test can set the
// clock first and then call Open to see what the widgets show. Clicks go in through ClickTrigger
// and are read back from the clock, while offsets set on the clock are read back from the selected
// cell and the label. Cell index and offset differ by 12, so index 12 is offset 0.
class GMTTableTest : public ::testing::Test {
protected:
    GMTTableTest()
    {
        // The table and the button below are both given this clock, so a change made through one
        // must show in the other.
        clock = host.scene().CreateObject("Clock")->AddComponent<DateControl>();
        clock->SetPlayType(DateControl::PlayType::Pause);
        root = host.scene().CreateObject("GMT");
        root->SetActive(false);
        table = root->AddComponent<ControlUI_GMTTable>();
        table->date = clock;
        table->cellsParent = host.scene().CreateObject("Cells", root);
        table->cellsParent->layer(5);
        // The two factories stand in for prefabs: the row factory gets the parent to build under,
        // and the cell factory gets the row it belongs to.
        table->protoformRow = [this](Plat::SceneObject& p) { return host.scene().CreateObject("Row", &p); };
        table->protoformCell = [this](Plat::SceneObject& row) {
            return host.scene().CreateObject("Cell", &row)->AddComponent<ControlUI_GMTTableCell>();
        };
        table->buttonAuto = host.scene().CreateObject("Auto", root)->AddComponent<UI_Stats_Element>();
        table->buttonManual = host.scene().CreateObject("Manual", root)->AddComponent<UI_Stats_Element>();
        // CreateTable comes after the clock, parent, factories and both buttons have been
        // assigned, because it builds from those fields.
        table->CreateTable();
        Plat::SceneObject* b = host.scene().CreateObject("GMTButton", root);
        button = b->AddComponent<ControlUI_GMTButton>();
        button->date = clock;
        button->topic = b->AddComponent<Plat::TextComponent>();
    }
    void Open()
    {
        // Activation alone is not enough for the tests: the host is stepped twice before anything
        // is read or clicked.
        root->SetActive(true);
        host.Step(2);
    }
    // Gives the index of the one selected cell, -1 when none is selected and -2 when several are,
    // so a stale selection left beside the new one fails a comparison with any real index.
    int Selected() const
    {
        int found = -1, count = 0;
        for (int i = 0; i < ControlUI_GMTTable::CellCount; ++i)
            if (table->cells[static_cast<std::size_t>(i)]->stats().sel.v()) found = i, ++count;
        return count > 1 ? -2 : found;
    }

    // Holds the scene that the raw pointers below point into; the fixture never deletes them
    // itself.
    Plat::Testing::TestHost host;
    DateControl* clock = nullptr;
    Plat::SceneObject* root = nullptr;
    ControlUI_GMTTable* table = nullptr;
    ControlUI_GMTButton* button = nullptr;
};

TEST_F(GMTTableTest, TheFiveRowsOfWholeHours)
{
    // The rows hold 6, 6, 1, 6 and 6 cells, 25 in all, with zero alone in the middle row.
    const char* rowNames[] = {"GMTTable_Row_[-12]->[-7]", "GMTTable_Row_[-6]->[-1]", "GMTTable_Row_[0]",
                              "GMTTable_Row_[1]->[6]", "GMTTable_Row_[7]->[12]"};
    for (int r = 0; r < ControlUI_GMTTable::RowCount; ++r) {
        ASSERT_TRUE(table->rows[static_cast<std::size_t>(r)]);
        EXPECT_EQ(table->rows[static_cast<std::size_t>(r)]->name, rowNames[r]);
        // Layer 5 was set only on the cells' parent, so finding it here shows that the rows take
        // their parent's layer.
        EXPECT_EQ(table->rows[static_cast<std::size_t>(r)]->layer(), 5);
    }
    for (int i = 0; i < ControlUI_GMTTable::CellCount; ++i) {
        const ControlUI_GMTTableCell& c = *table->cells[static_cast<std::size_t>(i)];
        EXPECT_FLOAT_EQ(c.value, static_cast<float>(i - 12));
        EXPECT_EQ(c.sceneObject().name, "GMTTable_Cell_[" + std::to_string(i - 12) + "]");
    }
    // Cell 12 has the value 12 - 12 = 0 and so must sit in the third row.
    EXPECT_EQ(table->cells[12]->sceneObject().parent(), table->rows[2].get());
}

TEST_F(GMTTableTest, ManualOffsetsAndCellClicks)
{
    clock->SetGMTManual(-5.0f);
    Open();
    // Offset -5 is cell -5 + 12 = 7.
    EXPECT_EQ(Selected(), 7);
    EXPECT_TRUE(table->buttonManual->stats().sel.v());
    EXPECT_FALSE(table->buttonAuto->stats().sel.v());
    EXPECT_EQ(button->topic->text(), "GMT: MANUAL (-5)");

    // Cell 20 carries 20 - 12 = +8, and the click must reach the clock, the selection and the
    // label.
    table->cells[20]->ClickTrigger();
    EXPECT_FLOAT_EQ(clock->GetGMTOffset(), 8.0f);
    EXPECT_EQ(Selected(), 20);
    EXPECT_EQ(button->topic->text(), "GMT: MANUAL (+8)");

    // Part hours read as hours and minutes and select no cell.
    struct Case {
        float offset;
        const char* label;
    };
    // The sign belongs to the whole offset and the minutes are the part hour without it: -3.5
    // reads -3:30, not -4:30. Zero takes a plus sign and is the only case here that has a cell.
    for (const Case& c : {Case{5.5f, "GMT: MANUAL (+5:30)"}, Case{5.75f, "GMT: MANUAL (+5:45)"},
                          Case{-3.5f, "GMT: MANUAL (-3:30)"}, Case{0.0f, "GMT: MANUAL (+0)"}}) {
        clock->SetGMTManual(c.offset);
        EXPECT_EQ(button->topic->text(), c.label);
        EXPECT_EQ(Selected(), c.offset == 0.0f ? 12 : -1) << c.offset;
    }
}

TEST_F(GMTTableTest, AutomaticFollowsTheDeviceZone)
{
    host.SetTimeZone(Plat::TimeZone::FixedOffset(Plat::TimeSpan::FromHours(2.0)));
    clock->SetGMTAuto();
    Open();
    EXPECT_EQ(button->topic->text(), "GMT: AUTO (+2)");
    EXPECT_EQ(Selected(), 14);
    EXPECT_TRUE(table->buttonAuto->stats().sel.v());

    // Manual keeps the offset in force; automatic returns to the device's.
    host.SetTimeZone(Plat::TimeZone::FixedOffset(Plat::TimeSpan::FromHours(1.0)));
    // Automatic is asked for again after the device zone changes, so that the offset in force is
    // +1 before the manual button is clicked.
    clock->SetGMTAuto();
    table->buttonManual->ClickTrigger();
    EXPECT_EQ(clock->gmtType, DateControl::GMTType::Manual);
    EXPECT_FLOAT_EQ(clock->GetGMTOffset(), 1.0f);
    EXPECT_TRUE(table->buttonManual->stats().sel.v());
    // An offset of -7 differs from the device's +1, so cell 13 can be selected afterwards only if
    // the automatic button really dropped the manual value.
    clock->SetGMTManual(-7.0f);
    table->buttonAuto->ClickTrigger();
    EXPECT_EQ(clock->gmtType, DateControl::GMTType::Auto);
    EXPECT_EQ(Selected(), 13);

    host.SetTimeZone(Plat::TimeZone::FixedOffset(Plat::TimeSpan::FromHours(5.5)));
    clock->SetGMTAuto();
    // Moving the date by a day before reading also checks that the label and the empty selection
    // hold after a date change. The offset 5.5 lies between cells 17 and 18.
    clock->SetDate(clock->Date.AddDays(1.0));
    EXPECT_EQ(Selected(), -1);
    EXPECT_EQ(button->topic->text(), "GMT: AUTO (+5:30)");
}

TEST_F(GMTTableTest, TheBackgroundClosesTheScreen)
{
    Plat::SceneObject* o = host.scene().CreateObject("ScreenGMT");
    auto* screen = o->AddComponent<ControlUI_ScreenGMT>();
    // The background and the callback are both set before the first step, and one click must give
    // exactly one close.
    screen->BackgroundClose = host.scene().CreateObject("Background", o)->AddComponent<UI_Stats_Element>();
    int closes = 0;
    screen->onButtonClose = [&] { ++closes; };
    host.Step(2);
    screen->BackgroundClose->ClickTrigger();
    EXPECT_EQ(closes, 1);
}

}  // namespace
