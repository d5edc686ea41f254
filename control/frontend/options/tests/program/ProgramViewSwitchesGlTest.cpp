// The views' display switches and the exit question in the Control front end
// as the program builds it (BuildControlMain, the start path's assembly):
// each switch of the night sky, the near stars and the heliocentric view
// changes what the scene draws (the constellation figures and names, the
// star names, the names' language, the near stars' position names and lines,
// the planet and dwarf-planet names) and gives it back when turned on again;
// stars and constellations are picked by a click only while their switches
// are on; the back key at the root opens the popup's quit question, and
// Return quits from that question only, never from another message of the
// popup.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/intro/ControlSKV3Intro.h"
#include "control/frontend/intro/ControlStart.h"
#include "control/frontend/intro/tests/ControlProgramRun.h"
#include "control/render/sky/ConstellationLines.h"
#include "control/render/sky/SCStars.h"
#include "control/render/sky/SkyTopicScreenList.h"
#include "control/render/sky/SkyTopics.h"
#include "control/render/sky/StarPositionLines.h"
#include "control/render/sky/StarsList.h"
#include "control/render/sky/StarsSelection.h"
#include "control/scene/CameraControl.h"
#include "control/scene/CameraOrbitMotion.h"
#include "control/scene/Control.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/ScreenTopicList.h"
#include "control/scene/SolarBodyTopicList.h"
#include "control/scene/ViewConstruct.h"
#include "control/viewoptions/Options.h"
#include "control/views/ViewStarsNear.h"
#include "control/widgets/kit/ControlUI_PopupScreen.h"
#include "engine/location/LocationComponents.h"
#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "platform/time/Clock.h"
#include "sky/StarsGroup.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 640, kHeight = 360;

ScreenTopicList* ListOf(SkyTopicList* list)
{
    auto* adapter = dynamic_cast<SkyTopicScreenList*>(list);
    return adapter ? adapter->list.get() : nullptr;
}

// Labels of a list that are drawn (their objects on), and of those the ones
// whose text passes `keep`.
int DrawnLabels(const ScreenTopicList* list, const std::function<bool(const std::string&)>& keep = {})
{
    if (!list) return -1;
    int n = 0;
    for (const Plat::Ref<ScreenTopic>& ref : list->topics) {
        const ScreenTopic* t = ref.get();
        if (!t || !t->gameObject().activeInHierarchy()) continue;
        if (keep && !(t->T && keep(t->T->text()))) continue;
        ++n;
    }
    return n;
}

SCStars* Stars() { return Control::A ? Control::A->stars.get() : nullptr; }

ScreenTopicList* ConstellationNames()
{
    SCStars* s = Stars();
    return s && s->constTopics ? ListOf(s->constTopics->list) : nullptr;
}

ScreenTopicList* StarNames()
{
    SCStars* s = Stars();
    return s && s->starsTopics ? ListOf(s->starsTopics->list) : nullptr;
}

SolarBodyTopicList* BodyNames()
{
    SCSolarSystem* solar = Control::A ? Control::A->solarSystem.get() : nullptr;
    return solar ? solar->Topics.get() : nullptr;
}

StarPositionLines* PositionLines()
{
    return Control::A ? Control::A->gameObject().scene().FindObjectOfType<StarPositionLines>(true) : nullptr;
}

// Pixels that differ clearly between two pictures.
int Changed(const Plat::ImageData& a, const Plat::ImageData& b)
{
    if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return std::numeric_limits<int>::max();
    int n = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        const int d = std::abs(int(a.rgba[i]) - int(b.rgba[i])) + std::abs(int(a.rgba[i + 1]) - int(b.rgba[i + 1])) +
                      std::abs(int(a.rgba[i + 2]) - int(b.rgba[i + 2]));
        n += d > 90 ? 1 : 0;
    }
    return n;
}

Options* SetOf(ViewConstruct* view) { return view ? view->sceneObject().GetComponent<Options>() : nullptr; }

class ProgramViewSwitchesGl : public Plat::Testing::OffscreenGlTest {
protected:
    void SetUp() override
    {
        Plat::Testing::OffscreenGlTest::SetUp();
        Caelix::RegisterLocationTemplates(host.templates());
        RegisterControlTemplates(host.templates());
        ScreenTopicList::ScreenScale() = nullptr;
        Plat::Localization& l10n = Plat::Localization::Instance();
        l10n.Clear();
        ASSERT_TRUE(l10n.LoadFolder(CAELIX_SOURCE_DIR "/content/terms"));
        // The German name of the Great Bear, as the build's object names
        // give it (they may be missing where the build found no catalogue).
        Plat::Localization::Source names;
        names.name = "names";
        names.languages.push_back({"German", "de", {{"objects/list/constellations/array82", "Großer Bär"}}});
        l10n.AddSource(std::move(names));
        l10n.CurrentLanguage("German");
        Caelix::Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
        StarsList::ResetStatics();
        ControlSKV3Intro::AutoStart() = false;
        // The sky of one winter night, whenever the test runs.
        Plat::Clock::SetFakeUtcNow(Plat::DateTime(2026, 12, 31, 22, 0, 0, Plat::DateTimeKind::Utc));
    }
    void TearDown() override
    {
        Plat::Clock::SetFakeUtcNow(std::nullopt);
        ScreenTopicList::ScreenScale() = nullptr;
        Plat::Localization::Instance().Clear();
        Plat::Testing::OffscreenGlTest::TearDown();
    }

    // Runs the program's build of the front end; `step` is called each frame
    // once the front end runs, until it returns false or five minutes of
    // wall time have gone by.
    void Run(const std::function<bool(ControlSKV3&, int)>& step)
    {
        CaelixControl::Testing::ControlProgramRunOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.frameCount = 100000;
        o.limit = std::chrono::minutes(5);
        ASSERT_EQ(CaelixControl::Testing::RunControlProgram(host.scene(), o, controller_, image, timedOut, step), 0);
        ASSERT_NE(controller_, nullptr);
    }

    Plat::ImageData image;
    bool timedOut = false;

private:
    ControlSKV3* controller_ = nullptr;
};

enum class ViewId { Heliocentric, Nightsky, StarsNear };

struct SwitchCase {
    const char* name;
    ViewId view;
    // The switch turned off and back on.
    const char* option;
    // Switches of the view set on before (the names the language switch
    // renames must be shown).
    std::vector<const char*> before;
    // What the scene shows of the switch: above 0 while it is on, 0 while off.
    std::function<int()> shown;
    // Brings the view to where the switch shows (none: as it opens).
    std::function<void(ControlSKV3&)> prepare = {};
};

// The near stars seen from `parsecs` from the Sun, where the nearest stars'
// position lines show.
void NearStarsFrom(ControlSKV3& controller, float parsecs)
{
    auto* view = dynamic_cast<ViewStarsNear*>(controller.view_starsNear.get());
    CameraOrbitMotion* orbit = view ? view->orbitMotion.get() : nullptr;
    if (!orbit) return;
    float zoom = 0.0f;
    while (zoom < 1.0f && ViewStarsNear::DistanceFromZoom(zoom) < parsecs) zoom += 0.005f;
    orbit->ZoomFinal = zoom;
}

// Each case: the view opens, its switch is on; the picture settles; the
// switch goes off, the scene stops showing it and the picture changes; back
// on, the scene shows it again and the picture is as it was.
TEST_F(ProgramViewSwitchesGl, EachDisplaySwitchChangesTheDrawnSceneAndGivesItBack)
{
    const SwitchCase cases[] = {
        {"constellation names",
         ViewId::Nightsky,
         "show_constellation_names",
         {"show_constellation_names"},
         [] { return DrawnLabels(ConstellationNames()); }},
        // In German the figures' own names read "Großer Bär", the Latin ones "Ursa Major".
        {"names in Latin",
         ViewId::Nightsky,
         "constellation_names_latin",
         {"show_constellation_names"},
         [] { return DrawnLabels(ConstellationNames(), [](const std::string& t) { return t == "Ursa Major"; }); }},
        {"star names", ViewId::Nightsky, "show_star_names", {}, [] { return DrawnLabels(StarNames()); }},
        {"constellation figures",
         ViewId::Nightsky,
         "show_constellation_lines",
         {},
         [] {
             SCStars* s = Stars();
             ConstellationLines* l = s ? s->constLines.get() : nullptr;
             return l && l->active ? 1 : 0;
         }},
        {"near stars' names",
         ViewId::StarsNear,
         "show_majorstars_names",
         {},
         [] {
             StarPositionLines* l = PositionLines();
             return l && l->enabledTopics ? 1 : 0;
         }},
        {"near stars' lines",
         ViewId::StarsNear,
         "show_majorstars_lines",
         {},
         [] {
             StarPositionLines* l = PositionLines();
             return l && l->enabledLines ? 1 : 0;
         },
         [](ControlSKV3& controller) { NearStarsFrom(controller, 4.0f); }},
        {"planet names",
         ViewId::Heliocentric,
         "show_planet_names",
         {},
         [] { return DrawnLabels(BodyNames(), [](const std::string& t) { return t == "Jupiter"; }); }},
        {"dwarf-planet names",
         ViewId::Heliocentric,
         "show_dwarfPlanet_names",
         {},
         [] { return DrawnLabels(BodyNames(), [](const std::string& t) { return t == "Ceres" || t == "Pluto"; }); }},
    };
    struct Seen {
        int onShown = -1, offShown = -1, backShown = -1;
        int changedOff = -1, changedBack = -1;
        bool settled = true;
    };
    std::vector<Seen> seen(std::size(cases));

    std::size_t index = 0;
    enum class Stage { Open, On, Off, Back } stage = Stage::Open;
    int stageAt = 0, still = 0;
    Plat::ImageData last, onPicture;
    Run([&](ControlSKV3& controller, int frame) {
        if (index >= std::size(cases)) return false;
        const SwitchCase& c = cases[index];
        Seen& s = seen[index];
        ControlUI& ui = *controller.ui;
        ViewConstruct* view = c.view == ViewId::Nightsky    ? controller.view_nightsky.get()
                              : c.view == ViewId::StarsNear ? controller.view_starsNear.get()
                                                            : controller.view_heliocentric.get();
        Options* set = SetOf(view);
        if (!set) return false;
        auto next = [&](Stage st) {
            stage = st;
            stageAt = frame;
            still = 0;
            last = Plat::ImageData();
        };
        // The picture the same for a few frames in a row, with a generous limit.
        auto settled = [&]() {
            const int ch = Changed(last, image);
            still = ch < 8 ? still + 1 : 0;
            last = image;
            if (still >= 4) return true;
            if (frame - stageAt > 900) {
                s.settled = false;
                return true;
            }
            return false;
        };
        switch (stage) {
        case Stage::Open:
            if (c.view == ViewId::Nightsky)
                ui.SetViewNightsky();
            else if (c.view == ViewId::StarsNear)
                ui.SetViewStarsNear();
            else
                ui.SetViewHeliocentric();
            for (const char* name : c.before)
                if (Options::Value* v = set->Find(name)) v->v(true);
            if (Options::Value* v = set->Find(c.option)) v->v(true);
            if (c.prepare) c.prepare(controller);
            next(Stage::On);
            return true;
        case Stage::On:
            if (ViewConstruct::Current.v().get() != view || !settled()) return true;
            s.onShown = c.shown();
            onPicture = image;
            set->Find(c.option)->v(false);
            next(Stage::Off);
            return true;
        case Stage::Off:
            if (c.shown() != 0 && frame - stageAt < 900) return true;
            if (!settled()) return true;
            s.offShown = c.shown();
            s.changedOff = Changed(onPicture, image);
            set->Find(c.option)->v(true);
            next(Stage::Back);
            return true;
        case Stage::Back:
            if (c.shown() <= 0 && frame - stageAt < 900) return true;
            if (!settled()) return true;
            s.backShown = c.shown();
            s.changedBack = Changed(onPicture, image);
            ++index;
            next(Stage::Open);
            return true;
        }
        return false;
    });
    ASSERT_FALSE(timedOut);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const Seen& s = seen[i];
        EXPECT_TRUE(s.settled) << "the picture never came to rest";
        EXPECT_GT(s.onShown, 0) << "not shown with the switch on";
        EXPECT_EQ(s.offShown, 0) << "still shown with the switch off";
        EXPECT_GT(s.backShown, 0) << "not shown again with the switch back on";
        EXPECT_GT(s.changedOff, 40) << "the picture did not change with the switch off";
        EXPECT_LT(s.changedBack, s.changedOff / 4) << "the picture did not come back with the switch on";
    }
}

// The night sky of the program without a window: stars and constellations
// are picked by a click on the sky only while their switches are on, and
// turning a kind off forgets what it had picked.
class ProgramViewSwitches : public ::testing::Test {
protected:
    ProgramViewSwitches()
    {
        Plat::Localization::Instance().Clear();
        Plat::Localization::Instance().LoadFolder(CAELIX_SOURCE_DIR "/content/terms");
        Plat::Localization::Instance().CurrentLanguage("English");
        Caelix::RegisterLocationTemplates(host.templates());
        RegisterControlTemplates(host.templates());
        Caelix::Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
        StarsList::ResetStatics();
        ControlSKV3Intro::AutoStart() = false;
        Plat::Application::Reset();
    }
    ~ProgramViewSwitches() override
    {
        Plat::Application::Reset();
        ScreenTopicList::ScreenScale() = nullptr;
        Plat::Localization::Instance().Clear();
    }
    void Build(const std::string& view = {})
    {
        controller = BuildControlMain(host.scene(), view);
        ASSERT_NE(controller, nullptr);
        for (int i = 0; i < 600 && controller->status != ControlSKV3::Status::Running; ++i) host.Step();
        ASSERT_EQ(controller->status, ControlSKV3::Status::Running);
        host.Step(5);
    }
    void Tap(Plat::KeyCode key)
    {
        host.input().Press(key);
        host.Step();
        host.input().Release(key);
        host.Step();
    }
    void Click(const Plat::Vector2& at)
    {
        host.input().MoveMouse(at);
        host.Step();
        host.input().PressMouse(0);
        host.Step();
        host.input().ReleaseMouse(0);
        host.Step(2);
    }

    Plat::Testing::TestHost host;
    ControlSKV3* controller = nullptr;
};

TEST_F(ProgramViewSwitches, StarsAndConstellationsArePickedOnlyWhileTheirSwitchesAreOn)
{
    Build("nightsky");
    Options* set = SetOf(controller->view_nightsky.get());
    ASSERT_NE(set, nullptr);
    SCStars* stars = Stars();
    ASSERT_TRUE(stars && stars->selection);
    StarsSelection& pick = *stars->selection;
    // The camera the picking looks through.
    const Plat::Camera* camera = pick.searchCamera    ? pick.searchCamera
                                 : Control::A->camera ? Control::A->camera->Camera_Stars.get()
                                                      : nullptr;
    ASSERT_NE(camera, nullptr);

    // The view's camera comes to rest.
    Plat::Quaternion turn = camera->transform().rotation();
    for (int i = 0, still = 0; i < 1200 && still < 10; ++i) {
        host.Step();
        const Plat::Quaternion now = camera->transform().rotation();
        still = std::fabs(Plat::Quaternion::Dot(now, turn)) > 0.9999999f ? still + 1 : 0;
        turn = now;
    }
    // The brightest star well inside the picture, clear of the buttons.
    const StarInfo* target = nullptr;
    const float w = float(Plat::Screen::width()), h = float(Plat::Screen::height());
    auto screenOf = [&](const StarInfo& s) {
        const Plat::Vector3 p = camera->WorldToScreenPoint(s.Pos3D);
        return Plat::Vector2{p.x, p.y};
    };
    for (const StarInfo& s : StarsList::Stars()) {
        if (s.key <= 0 || (target && s.VMag >= target->VMag)) continue;
        if (Plat::Vector3::Dot((s.Pos3D - camera->transform().position()).normalized(), camera->transform().forward()) <
            0.5f)
            continue;
        const Plat::Vector2 p = screenOf(s);
        if (p.x < w * 0.3f || p.x > w * 0.7f || p.y < h * 0.25f || p.y > h * 0.75f) continue;
        target = &s;
    }
    ASSERT_NE(target, nullptr) << "no bright star in the middle of the night sky";
    const Plat::Vector2 at = screenOf(*target);
    // Empty sky: a point in the middle of the picture far from every star
    // the picking looks at.
    const std::vector<int>& keys = StarsList::StarKeysIndi();
    const std::size_t limit = std::min(keys.size(), std::size_t(std::max(0, StarsList::LimitCount().v())));
    std::vector<Plat::Vector2> points;
    for (std::size_t i = 0; i < limit; ++i) points.push_back(screenOf(StarsList::Stars()[std::size_t(keys[i])]));
    Plat::Vector2 empty;
    float emptiest = 0.0f;
    for (float y = h * 0.3f; y < h * 0.7f; y += 4.0f)
        for (float x = w * 0.3f; x < w * 0.7f; x += 4.0f) {
            float nearest = std::numeric_limits<float>::max();
            for (const Plat::Vector2& p : points) nearest = std::min(nearest, std::hypot(p.x - x, p.y - y));
            if (nearest > emptiest) {
                emptiest = nearest;
                empty = {x, y};
            }
        }
    ASSERT_GT(emptiest, 1.5f * StarsSelection::minDistOver()) << "no empty sky in the middle of the picture";

    Click(at);
    EXPECT_EQ(pick.starSel.v(), nullptr) << "a star was picked with the stars' switch off";

    set->Find("selectable_stars")->v(true);
    host.Step();
    Click(at);
    EXPECT_EQ(pick.starSel.v(), target) << "a click on " << target->Name << " picked another star or none";

    set->Find("selectable_stars")->v(false);
    host.Step();
    EXPECT_EQ(pick.starSel.v(), nullptr) << "the star stayed picked with the switch off";
    Click(at);
    EXPECT_EQ(pick.starSel.v(), nullptr);

    set->Find("selectable_constellations")->v(true);
    host.Step();
    Click(empty);
    EXPECT_NE(pick.constSel.v(), nullptr) << "a click on the sky picked no constellation";
    // The stars' switch on clears the constellation picked.
    set->Find("selectable_stars")->v(true);
    host.Step();
    EXPECT_EQ(pick.constSel.v(), nullptr);
}

// The back key at the root opens the popup with its quit question; Return
// quits from it. While the popup shows another message Return does nothing.
TEST_F(ProgramViewSwitches, TheQuitQuestionIsThePopupsAndReturnQuitsOnlyFromIt)
{
    Build();
    ControlUI& ui = *controller->ui;
    Plat::SceneObject* panel = ui.panels[static_cast<std::size_t>(ControlUI::Panel::Popup)].get();
    ASSERT_NE(panel, nullptr);
    auto* popup = panel->GetComponent<ControlUI_PopupScreen>();
    ASSERT_NE(popup, nullptr);

    Tap(Plat::KeyCode::Escape);
    ASSERT_EQ(ui.Screen.v(), UIScreen::Popup);
    EXPECT_EQ(popup->preset, ControlUI_PopupScreen::Preset::ExitApp);
    ASSERT_TRUE(popup->cntExitApp);
    EXPECT_TRUE(popup->cntExitApp->gameObject().activeInHierarchy()) << "the quit question is not shown";
    Tap(Plat::KeyCode::Escape);  // one step back closes it
    EXPECT_NE(ui.Screen.v(), UIScreen::Popup);
    EXPECT_EQ(popup->preset, ControlUI_PopupScreen::Preset::None);

    // The loading notice in the popup: Return leaves the program running.
    popup->ShowPreset(ControlUI_PopupScreen::Preset::LoadingWithCancel);
    host.Step();
    ASSERT_EQ(ui.Screen.v(), UIScreen::Popup);
    Tap(Plat::KeyCode::Return);
    EXPECT_FALSE(Plat::Application::quitRequested()) << "Return over the loading notice quit the program";
    popup->Close();
    host.Step();
    EXPECT_NE(ui.Screen.v(), UIScreen::Popup);

    Tap(Plat::KeyCode::Escape);
    ASSERT_EQ(ui.Screen.v(), UIScreen::Popup);
    EXPECT_EQ(popup->preset, ControlUI_PopupScreen::Preset::ExitApp);
    Tap(Plat::KeyCode::Return);
    EXPECT_TRUE(Plat::Application::quitRequested());
}

}  // namespace
