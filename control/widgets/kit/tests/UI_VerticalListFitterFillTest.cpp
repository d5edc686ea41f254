// A fitted vertical list: few rows fill the area, many keep their minimum
// height and bring up the scroll bar.

#include "control/widgets/kit/UI_VerticalListFitterFill.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/ContentSizeFitter.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Scrollbar.h"
#include "platform/core/SceneObject.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace CaelixControl::Tests {
namespace {

// What a test reads or changes after Make. The pointers own nothing, and rows keeps creation
// order, so hiding from index 2 on leaves the first two rows.
struct FittedList {
    Plat::SceneObject* content;
    Plat::SceneObject* scrollbar;
    UI_VerticalListFitterFill* fitter;
    std::vector<Plat::LayoutElement*> rows;
};

// Builds a 300 x 300 view with a top-anchored content holding the rows. Nothing is measured here:
// heights and scroll state are read only after host.Step().
FittedList Make(int rows, float rowMin)
{
    Plat::SceneObject* canvas = Plat::SceneObject::Create("Canvas");
    canvas->AddComponent<Plat::Canvas>();
    Plat::SceneObject* view = Plat::SceneObject::Create("View", canvas);
    view->AddComponent<Plat::RectTransform>()->sizeDelta({300, 300});
    view->AddComponent<Plat::Image>();
    auto* scroll = view->AddComponent<Plat::ScrollRect>();
    Plat::SceneObject* content = Plat::SceneObject::Create("Content", view);
    auto* rect = content->AddComponent<Plat::RectTransform>();
    rect->Set({0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    auto* group = content->AddComponent<Plat::VerticalLayoutGroup>();
    group->spacing(10);
    group->childControlHeight(true);
    // With forced expansion off the group hands out no spare height, so rows fill the view only
    // through the minimum heights the fitter writes.
    group->childForceExpandHeight(false);
    content->AddComponent<Plat::ContentSizeFitter>()->verticalFit(Plat::ContentSizeFitter::FitMode::PreferredSize);
    scroll->content = rect;
    Plat::SceneObject* bar = Plat::SceneObject::Create("Scrollbar", view);
    bar->AddComponent<Plat::RectTransform>();
    scroll->verticalScrollbar = bar->AddComponent<Plat::Scrollbar>();
    FittedList list{content, bar, nullptr, {}};
    for (int i = 0; i < rows; ++i) {
        Plat::SceneObject* row = Plat::SceneObject::Create("Row" + std::to_string(i), content);
        row->AddComponent<Plat::RectTransform>();
        auto* e = row->AddComponent<Plat::LayoutElement>();
        // Both input and result: the fitter starts from this minimum and writes its chosen height
        // back to the same property, which the tests read.
        e->minHeight(rowMin);
        list.rows.push_back(e);
    }
    list.fitter = content->AddComponent<UI_VerticalListFitterFill>();
    list.fitter->fillRect = view->GetComponent<Plat::RectTransform>();
    return list;
}

TEST(ListFitter, FewRowsFillTheArea)
{
    Plat::Testing::TestHost host;
    FittedList list = Make(3, 40);
    host.Step();
    // Three rows have two gaps of 10, so 300 - 20 = 280 is shared by three, about 93.33 each and
    // above the minimum of 40.
    for (auto* e : list.rows) EXPECT_NEAR(e->minHeight(), 280.0f / 3.0f, 1e-3);
    EXPECT_FALSE(list.fitter->hasScroll);
    EXPECT_FALSE(list.scrollbar->activeSelf());
}

TEST(ListFitter, ALargerFirstRowMinimumWins)
{
    Plat::Testing::TestHost host;
    FittedList list = Make(3, 120);
    host.Step();
    // Three rows of 120 plus two gaps need 380 of the 300 available. The even share of 93.33 is
    // below the minimum, so 120 stays.
    for (auto* e : list.rows) EXPECT_FLOAT_EQ(e->minHeight(), 120.0f);
    EXPECT_TRUE(list.fitter->hasScroll);
}

TEST(ListFitter, ManyRowsKeepTheirMinimumAndScroll)
{
    Plat::Testing::TestHost host;
    FittedList list = Make(20, 40);
    host.Step();
    // 20 x 40 plus 19 gaps of 10 makes 990, far more than 300.
    for (auto* e : list.rows) EXPECT_FLOAT_EQ(e->minHeight(), 40.0f);
    EXPECT_TRUE(list.fitter->hasScroll);
    EXPECT_TRUE(list.scrollbar->activeSelf());
    // Rows hidden down to two: they fill the area again and the bar goes.
    for (std::size_t i = 2; i < list.rows.size(); ++i) list.rows[i]->sceneObject().SetActive(false);
    host.Step();
    // Hidden rows count neither as rows nor as gaps: (300 - 10) / 2 = 145.
    EXPECT_FLOAT_EQ(list.rows[0]->minHeight(), 145.0f);
    EXPECT_FALSE(list.scrollbar->activeSelf());
}

}  // namespace
}  // namespace CaelixControl::Tests
