// The options screen's location page filled with the place widgets: the
// map with its marker, the arrows and the 29 cities, once; a page that has
// its widgets already is left alone, and the left bar gets its settings
// opener only when it has none. A city on the page sets the place.

#include <gtest/gtest.h>

#include "control/frontend/ControlUI.h"
#include "control/frontend/CorePanels.h"
#include "control/frontend/time/PlacePageBuild.h"
#include "control/scene/GeoControl.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "control/widgets/place/GeoWidgets.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"
#include "ui/base/UIKit.h"

#include <vector>

namespace {

using namespace CaelixControl;
namespace Kit = Caelix::UI::Kit;

class PlacePageTest : public ::testing::Test {
protected:
    PlacePageTest()
    {
        Plat::SceneObject* canvas = host.scene().CreateObject("Canvas");
        Plat::RectTransform* root = canvas->AddComponent<Plat::RectTransform>();
        ui = host.scene().CreateObject("ControlUI")->AddComponent<ControlUI>();
        Plat::RectTransform* options = Kit::Rect(*root, "ScreenOptions");
        Plat::RectTransform* viewport = Kit::Rect(*options, "Viewport");
        page = &Kit::Rect(*viewport, "ContentLocation")->sceneObject();
        ui->panels[static_cast<std::size_t>(ControlUI::Panel::Options)] = &options->sceneObject();
        Plat::RectTransform* bar = Kit::Rect(*root, "CoreLeftPanel");
        left = bar->sceneObject().AddComponent<ControlUI_CoreLeftPanel>();
        ui->CoreLeftPanel = left;
    }

    std::size_t Lists()
    {
        std::vector<UIGeoCityButtonList*> all;
        host.scene().FindObjectsOfType(all, true);
        return all.size();
    }

    Plat::Testing::TestHost host;
    ControlUI* ui = nullptr;
    Plat::SceneObject* page = nullptr;
    ControlUI_CoreLeftPanel* left = nullptr;
};

TEST_F(PlacePageTest, ThePageGetsTheMapTheArrowsAndTheCitiesOnce)
{
    const ControlPlacePage first = AddControlPlacePage(host.scene(), *ui);
    ASSERT_NE(first.widgets.map, nullptr);
    ASSERT_NE(first.widgets.arrows, nullptr);
    ASSERT_NE(first.widgets.cities, nullptr);
    EXPECT_TRUE(first.widgets.map->sceneObject().IsChildOf(*page));
    EXPECT_TRUE(first.widgets.cities->sceneObject().IsChildOf(*page));
    EXPECT_EQ(first.widgets.cities->buttons.size(), 29u);
    ASSERT_TRUE(first.widgets.map->pointer);
    EXPECT_TRUE(first.widgets.map->pointer->sceneObject().IsChildOf(first.widgets.map->sceneObject()));
    // The page is as tall as the map and the ten rows of cities.
    const Plat::RectTransform* rect = page->GetComponent<Plat::RectTransform>();
    EXPECT_GT(rect->sizeDelta().y, 10 * 72.0f + 280.0f);

    // The opener asks for the options.
    ASSERT_NE(first.openOptions, nullptr);
    EXPECT_EQ(left->ButtonOptions.get(), &first.openOptions->sceneObject());
    int asked = 0;
    left->OnButtonOptions = [&] { ++asked; };
    first.openOptions->onClick();
    EXPECT_EQ(asked, 1);

    // Built again (another builder's page, another opener): nothing doubles.
    const ControlPlacePage second = AddControlPlacePage(host.scene(), *ui);
    EXPECT_EQ(second.widgets.cities, nullptr);
    EXPECT_EQ(second.widgets.map, nullptr);
    EXPECT_EQ(second.openOptions, nullptr);
    EXPECT_EQ(Lists(), 1u);
}

TEST_F(PlacePageTest, ACityOnThePageSetsThePlaceExactly)
{
    GeoControl* geo = host.scene().CreateObject("Geo")->AddComponent<GeoControl>();
    const ControlPlacePage built = AddControlPlacePage(host.scene(), *ui);
    ASSERT_NE(built.widgets.cities, nullptr);
    built.widgets.cities->geo = geo;
    host.Step();
    UIGeoCityButton* lima = nullptr;
    for (const auto& b : built.widgets.cities->buttons)
        if (b && b->city.name == "Lima") lima = b.get();
    ASSERT_NE(lima, nullptr);
    lima->ActionClick();
    EXPECT_EQ(geo->lat, -12.05f);
    EXPECT_EQ(geo->lon, -77.05f);
    EXPECT_EQ(geo->type, GeoControl::Type::Manual);
}

TEST_F(PlacePageTest, WithoutAnOptionsScreenNothingIsBuilt)
{
    Plat::Testing::LogCapture logs;
    ui->panels[static_cast<std::size_t>(ControlUI::Panel::Options)] = nullptr;
    const ControlPlacePage built = AddControlPlacePage(host.scene(), *ui);
    EXPECT_EQ(built.widgets.cities, nullptr);
    EXPECT_EQ(Lists(), 0u);
    EXPECT_EQ(logs.CountContaining("no options screen with a location page"), 1u);
}

}  // namespace
