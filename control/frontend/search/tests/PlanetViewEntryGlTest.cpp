// The Control front end's planet views entered through the interface,
// rendered offscreen with the shell, its screens and the views: the first
// frame drawn after the switch already shows the view as it goes on (no
// frame of the Sun's glow or flare measured from cameras not yet placed),
// whether the planet menu opens over the planet-system view, the search
// opens a planet's system or the menu's buttons open the system or the
// interior, or the program starts in a planet view.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "control/frontend/ControlFrontEnd.h"
#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/search/ControlSearchScreens.h"
#include "control/frontend/search/PlanetMenuWidthJoin.h"
#include "control/frontend/search/ControlUI_PlanetViewMenu.h"
#include "control/render/ControlMainScene.h"
#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/ScreenTopicList.h"
#include "control/scene/ViewConstruct.h"
#include "control/views/ControlViewsBuild.h"
#include "control/views/ViewPlanetStructure.h"
#include "control/views/ViewPlanetSystem.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "engine/location/LocationComponents.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Camera.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/host/testing/RenderProbes.h"
#include "platform/services/Localization.h"
#include "platform/storage/PackedData.h"

namespace {

using namespace CaelixControl;

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// The share of pixels whose red is above 200 (the Sun's glow and flare are
// white to orange; the views' own pictures are mostly dark).
float BrightShare(const Plat::ImageData& image)
{
    const std::size_t n = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    if (n == 0) return 0.0f;
    std::size_t bright = 0;
    for (std::size_t i = 0; i < n; ++i) bright += image.rgba[i * 4] > 200 ? 1 : 0;
    return static_cast<float>(bright) / static_cast<float>(n);
}

// The mean difference of two pictures over their colour channels.
float MeanDifference(const Plat::ImageData& a, const Plat::ImageData& b)
{
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size() || a.rgba.empty()) return 255.0f;
    double sum = 0.0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) {
        if (i % 4 == 3) continue;
        sum += std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i]));
    }
    return static_cast<float>(sum / (static_cast<double>(a.rgba.size()) * 0.75));
}

struct Entry {
    const char* name;
    // The start view asked for at the start (none: the shell's first view).
    const char* startView;
    // Brings the interface to where the switch starts (none: the first view).
    std::function<void(ControlUI&)> before;
    // The user's action that enters the planet view.
    std::function<void(ControlUI&, ControlUI_PlanetViewMenu*)> enter;
    // The view expected after it.
    bool structure;
};

void PrintTo(const Entry& entry, std::ostream* os) { *os << entry.name; }

class PlanetViewEntryGl : public Plat::Testing::OffscreenGlTest,
                          public ::testing::WithParamInterface<Entry> {};

TEST_P(PlanetViewEntryGl, TheFirstFrameAfterTheSwitchShowsTheViewAsItGoesOn)
{
    const Entry& entry = GetParam();
    Caelix::RegisterLocationTemplates(host.templates());
    RegisterControlTemplates(host.templates());
    Plat::Localization::Instance().LoadFolder(CAELIX_SOURCE_DIR "/content/terms");
    Plat::Localization::Instance().CurrentLanguage("English");
    Plat::PackedData::SetRoots({std::string(CAELIX_SOURCE_DIR) + "/content"});

    enum class Stage { Start, Before, Switch, First, Second, Done };
    Stage stage = Stage::Start;
    ControlSKV3* controller = nullptr;
    Plat::ImageData image, first, second;
    int switchFrame = -1;
    int still = 0;
    Plat::Matrix4x4 lastView = Plat::Matrix4x4::zero;
    bool systemShown = false, structureShown = false;
    // The planet-system camera at rest for a few drawn frames.
    const auto settled = [&]() {
        CameraControl* cameras = Control::A ? Control::A->camera.get() : nullptr;
        Plat::Camera* camera = cameras ? cameras->Camera_PlanetSystem.get() : nullptr;
        if (!camera) return false;
        const Plat::Matrix4x4 m = camera->worldToCameraMatrix();
        still = m == lastView ? still + 1 : 0;
        lastView = m;
        return still >= 3;
    };
    const auto menu = [&]() -> ControlUI_PlanetViewMenu* {
        Plat::SceneObject* panel = controller->ui->panels[static_cast<std::size_t>(ControlUI::Panel::PlanetMenu)].get();
        return panel ? panel->GetComponent<ControlUI_PlanetViewMenu>() : nullptr;
    };

    Plat::HostOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.mode = Plat::HostMode::Offscreen;
    o.frameCount = 3000;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene& s) {
        ASSERT_NE(BuildControlMainScene(s), nullptr);
        BuildControlViews(s, entry.startView ? entry.startView : "");
        controller = BuildControlShell(s);
        ASSERT_NE(controller, nullptr);
        AddControlSearchScreens(*controller);
        JoinPlanetMenuWidth(*controller);
    };
    o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
        image = pixels;
        // The start view is switched to by the scene itself.
        if (entry.startView && switchFrame < 0 && dynamic_cast<ViewPlanetSystem*>(ViewConstruct::Current.v().get()))
            switchFrame = frame;
        if (frame == switchFrame) first = pixels;
        if (frame == switchFrame + 1) second = pixels;
    };
    // onFrame runs before the frame's updates: an action taken in it is
    // seen by the updates of the frame drawn next, as a click is.
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!controller || !controller->ui) return false;
        ControlUI& ui = *controller->ui;
        switch (stage) {
            case Stage::Start:
                if (entry.startView) {
                    stage = Stage::First;
                    return true;
                }
                if (!ViewConstruct::Current.v().get() || image.width == 0) return true;
                if (entry.before) entry.before(ui);
                stage = Stage::Before;
                return true;
            case Stage::Before:
                if (!settled()) return true;
                stage = Stage::Switch;
                return true;
            case Stage::Switch:
                entry.enter(ui, menu());
                switchFrame = frame;
                stage = Stage::First;
                return true;
            case Stage::First:
            case Stage::Second:
                if (second.width == 0) return true;
                systemShown = dynamic_cast<ViewPlanetSystem*>(ViewConstruct::Current.v().get()) != nullptr;
                structureShown = dynamic_cast<ViewPlanetStructure*>(ViewConstruct::Current.v().get()) != nullptr;
                stage = Stage::Done;
                return false;
            case Stage::Done: return false;
        }
        return false;
    };
    o.onStop = [](Plat::Scene& s) { s.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    Plat::PackedData::SetRoots({});
    ScreenTopicList::ScreenScale() = nullptr;

    ASSERT_EQ(stage, Stage::Done) << entry.name << ": the switch was never drawn";
    EXPECT_TRUE(systemShown) << entry.name;
    EXPECT_EQ(structureShown, entry.structure) << entry.name;
    // The first frame is the view's own dark picture, and the next one
    // follows it closely (a flash differs from it everywhere).
    EXPECT_LT(BrightShare(first), 0.2f) << entry.name;
    EXPECT_LT(MeanDifference(first, second), 20.0f) << entry.name;
}

INSTANTIATE_TEST_SUITE_P(
    Entries, PlanetViewEntryGl,
    ::testing::Values(
        Entry{"MarsSystemAsTheStartView", "planetSystem:Mars", nullptr, nullptr, false},
        Entry{"JupiterInteriorAsTheStartView", "planetStructure:Jupiter", nullptr, nullptr, true},
        Entry{"MarsMenuFromTheHeliocentricView", nullptr, nullptr,
              [](ControlUI& ui, ControlUI_PlanetViewMenu*) { ui.SetViewPlanetMenu("Mars"); }, false},
        Entry{"JupiterSystemFromTheHeliocentricView", nullptr, nullptr,
              [](ControlUI& ui, ControlUI_PlanetViewMenu*) { ui.SetViewPlanetSystem("Jupiter"); }, false},
        Entry{"MoonSystemFromItsMenu", nullptr, [](ControlUI& ui) { ui.SetViewPlanetMenu("Moon"); },
              [](ControlUI&, ControlUI_PlanetViewMenu* menu) {
                  ASSERT_TRUE(menu && menu->ButtonViewPlanetSystem);
                  menu->ButtonViewPlanetSystem->ClickTrigger();
              },
              false},
        Entry{"EarthInteriorFromItsMenu", nullptr, [](ControlUI& ui) { ui.SetViewPlanetMenu("Earth"); },
              [](ControlUI&, ControlUI_PlanetViewMenu* menu) {
                  ASSERT_TRUE(menu && menu->ButtonViewStructure);
                  menu->ButtonViewStructure->ClickTrigger();
              },
              true},
        Entry{"JupiterInteriorFromTheHeliocentricView", nullptr, nullptr,
              [](ControlUI& ui, ControlUI_PlanetViewMenu*) { ui.SetViewPlanetStructure("Jupiter"); }, true}),
    [](const ::testing::TestParamInfo<Entry>& info) { return std::string(info.param.name); });

}  // namespace
