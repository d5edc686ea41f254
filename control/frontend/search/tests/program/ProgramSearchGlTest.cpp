// The search and the find step of the Control front end as the program
// builds it (BuildControlMain, the start path's assembly): the typed search
// over the scene's bodies, stars and constellations, the columns of the
// star catalogue, the field's focus, a found body turned to so that it
// shows beside the Sun, not behind it, and a click on a moon in its planet's
// system, the captions of the heliocentric and near-stars views in every
// language.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/intro/ControlSKV3Intro.h"
#include "control/frontend/intro/ControlStart.h"
#include "control/frontend/intro/tests/ControlProgramRun.h"
#include "control/frontend/search/ControlSearchScreens.h"
#include "control/frontend/search/ControlUI_ScreenSearch.h"
#include "control/frontend/search/ControlUI_SearchManual.h"
#include "control/frontend/search/SearchSceneLink.h"
#include "control/frontend/time/CometDatesScreen.h"
#include "control/scene/CameraControl.h"
#include "control/scene/CameraOrbitMotionFinder.h"
#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "control/scene/CometDatesList.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/ScreenTopicList.h"
#include "control/scene/SelControl.h"
#include "control/scene/SolarBody.h"
#include "control/views/ViewHeliocentric.h"
#include "control/views/ViewStarsNear.h"
#include "control/views/ViewPlanetSystem.h"
#include "control/views/ViewScene.h"
#include "engine/location/LocationComponents.h"
#include "orbits/control/CalcOrbital.h"
#include "platform/canvas/InputField.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Camera.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/host/testing/RenderProbes.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "sky/StarsGroup.h"

namespace {

using namespace CaelixControl;
using Clock = std::chrono::steady_clock;

// Runs the assembled Control program offscreen and checks what its search, picking and captions
// leave behind. Each test hands Run a step lambda that works as a small state machine over
// captured locals: it returns true to be called again on the next frame and false to end the run.
// A step reaches the scene through Control::A, the controller and ViewConstruct::Current, acts
// once, notes the frame in stageAt and then polls for the effect. The expectations stand after Run
// and read only the captured results, and each test first asserts that the run did not time out.
class ProgramSearchGl : public Plat::Testing::OffscreenGlTest {
protected:
    void SetUp() override
    {
        Plat::Testing::OffscreenGlTest::SetUp();
        Caelix::RegisterLocationTemplates(host.templates());
        RegisterControlTemplates(host.templates());
        // ScreenScale() hands out a reference to state that outlives a single test, so it is
        // cleared here and again in TearDown; otherwise a pointer into one test's scene could be
        // met by the next.
        ScreenTopicList::ScreenScale() = nullptr;
        // A failed assertion in SetUp makes GoogleTest skip the test body, so no test runs without
        // the terms its texts come from.
        ASSERT_TRUE(Plat::Localization::Instance().LoadFolder(CAELIX_SOURCE_DIR "/content/terms"));
        // The tests compare against English texts such as "Halley's Comet (1P)", so the language
        // is fixed before the front end is built.
        Plat::Localization::Instance().CurrentLanguage("English");
        Caelix::Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
        ControlSKV3Intro::AutoStart() = false;
    }
    void TearDown() override
    {
        ScreenTopicList::ScreenScale() = nullptr;
        Plat::Testing::OffscreenGlTest::TearDown();
    }

    // Runs the program's build of the front end; `step` is called each
    // frame once the front end runs, until it returns false or a minute
    // of wall time has gone by.
    void Run(const std::function<bool(ControlSKV3&, int)>& step, int width = 640, int height = 360)
    {
        CaelixControl::Testing::ControlProgramRunOptions o;
        // The step lambdas compare screen positions with 640 and 360 as literals, so a change of
        // the default size has to be carried into those bounds too.
        o.width = width;
        o.height = height;
        // The controller, the frame and the timeout flag are passed as variables for the run to
        // fill. A failed ASSERT here leaves only Run, not the calling test, which goes on to its
        // own checks.
        ASSERT_EQ(CaelixControl::Testing::RunControlProgram(host.scene(), o, controller_, image, timedOut, step), 0);
        ASSERT_NE(controller_, nullptr);
    }

    // Gives null while there is no Control or no solar system. The callers use the result
    // directly, so they rely on being inside a running step and on the scene holding a body of
    // that name. Names are object names ("CometHalley"), not the displayed ones.
    static CalcOrbital* Body(const char* name)
    {
        const SCSolarSystem* root = Control::A ? Control::A->solarSystem.get() : nullptr;
        return root ? root->Find(name) : nullptr;
    }

    // The frame that the pixel checks read; a width of 0 means that none has been captured yet.
    Plat::ImageData image;
    bool timedOut = false;

private:
    ControlSKV3* controller_ = nullptr;
};

// The top result of one query. The defaults stand for "nothing found", so an empty result list
// shows up as a mismatch of type and name.
struct Found {
    SearchResult::Type type = SearchResult::Type::None;
    std::string name;
};

TEST_F(ProgramSearchGl, TheTypedSearchFindsStarsConstellationsAndCometsAndTheColumnsListTheCatalogue)
{
    struct Case {
        const char* query;
        SearchResult::Type type;
        const char* name;
    };
    // The expected names are the displayed topics, not object names. "Sirus" lacks a letter and
    // must still lead to Sirius, so the matching has to tolerate a slip in typing.
    const Case cases[] = {
        {"Sirus", SearchResult::Type::Star, "Sirius"},
        {"Sirius", SearchResult::Type::Star, "Sirius"},
        {"Orion", SearchResult::Type::Constellation, "Orion"},
        {"Vega", SearchResult::Type::Star, "Vega"},
        {"Halley", SearchResult::Type::Body, "Halley's Comet (1P)"},
        {"Europa", SearchResult::Type::Body, "Europa"},
        // A star whose name starts the same ("Marsic") ranks after the planet.
        {"Mars", SearchResult::Type::Body, "Mars"},
    };
    std::vector<Found> found;
    int constellations = 0;
    std::size_t mainStars = 0;
    std::string firstStar, halleyKind;
    bool focused = false;
    // Stage 0 does all the searching within one frame and opens the screen; stage 1 only waits for
    // the field to take the focus.
    int stage = 0, stageAt = 0;
    Run([&](ControlSKV3& controller, int frame) {
        SearchSceneLink& link = SearchSceneLink::Current();
        if (stage == 0) {
            for (const Case& c : cases) {
                std::vector<SearchResult> out;
                link.Search(c.query, 6, out);
                Found f;
                // Only the first result is kept, so the ranking is tested along with the matching.
                // An entry is pushed even when nothing was found, which keeps found in step with
                // cases by index.
                if (!out.empty()) {
                    f.type = out[0].type;
                    f.name = ControlUI_SearchManualCell::TextsOf(out[0], c.query).topic;
                    if (std::string(c.query) == "Halley") halleyKind = ControlUI_SearchManualCell::TextsOf(out[0], c.query).type;
                }
                found.push_back(f);
            }
            constellations = link.ConstellationCount();
            const std::vector<int> keys = link.MainStarKeys();
            mainStars = keys.size();
            // With no keys firstStar stays empty, and the check after the run reports it.
            if (!keys.empty()) firstStar = link.StarName(keys.front());
            // The search screen as its button opens it: the field takes the keys.
            OpenControlScreen("Search");
            stage = 1;
            stageAt = frame;
            return true;
        }
        Plat::SceneObject* panel = controller.ui->panels[static_cast<std::size_t>(ControlUI::Panel::Search)].get();
        auto* screen = panel ? panel->GetComponent<ControlUI_ScreenSearch>() : nullptr;
        // Each link from panel to field may still be null while the screen comes up; that counts
        // as "not focused yet" and the wait goes on.
        Plat::InputField* field =
            screen && screen->searchManual ? screen->searchManual->inputField.get() : nullptr;
        focused = field && field->isFocused();
        // Ends at the first focused frame, or gives up after 30. Opened at frame 10, the step is
        // last called at frame 40, where 40 < 40 fails, and focused keeps its last value for the
        // check below.
        return !focused && frame < stageAt + 30;
    });
    ASSERT_FALSE(timedOut);
    // Has to be an ASSERT: the loop below indexes cases by the position in found.
    ASSERT_EQ(found.size(), std::size(cases));
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].type, cases[i].type) << cases[i].query;
        EXPECT_EQ(found[i].name, cases[i].name) << cases[i].query;
    }
    EXPECT_EQ(halleyKind, "Comet");
    // 88 is the number of constellations in the standard division of the sky.
    EXPECT_EQ(constellations, 88);
    EXPECT_GT(mainStars, 20u);
    EXPECT_FALSE(firstStar.empty());
    EXPECT_TRUE(focused) << "the search field has no focus when the screen opens";
}

// A body found from the search in the heliocentric view is turned to: once
// the turn is done it stands on screen, well away from the Sun's direction
// (a turn straight along the Sun-to-body line leaves it behind the Sun), and
// the frame shows it.
TEST_F(ProgramSearchGl, AFoundBodyIsTurnedToAndShowsBesideTheSunNotBehindIt)
{
    // One planet and one comet, each with a run of its own; the measured values are declared
    // inside the loop so that the second body can't pass on the first one's numbers.
    for (const char* name : {"Jupiter", "CometHalley"}) {
        SCOPED_TRACE(name);
        // The starting values fail the checks by themselves: a separation of -1 is not greater
        // than 0 + 2, so a run that measures nothing can't pass.
        double separation = -1.0, sunRadius = 0.0;
        Plat::Vector3 screen{-1.0f, -1.0f, -1.0f};
        int brightest = -1;
        int stage = 0, stageAt = 0;
        timedOut = false;
        Run([&](ControlSKV3& controller, int frame) {
            auto* helio = dynamic_cast<ViewHeliocentric*>(controller.view_heliocentric.get());
            // Until the heliocentric view is the current one there is nothing to turn, so the
            // frames before that are let by.
            if (!helio || ViewConstruct::Current.v().get() != helio) return true;
            CameraOrbitMotionFinder* finder = helio->orbitMotionFinder.get();
            CameraControl* cameras = Control::A->camera.get();
            if (stage == 0) {
                if (frame < 5) return true;
                SearchSceneLink& link = SearchSceneLink::Current();
                link.FindBody(link.BodyFromName(name));
                stage = 1;
                stageAt = frame;
                return true;
            }
            // The turn is under way while the finder is enabled and its share is below 1; either a
            // disabled finder or a full share lets the measuring begin.
            if (finder->enabled() && finder->T_Find_Percent < 1.0f) return true;
            // At least ten frames must pass since the request, so that a finder not yet enabled is
            // not taken for one that has finished.
            if (frame < stageAt + 10) return true;
            CalcOrbital* body = Body(name);
            CalcOrbital* sun = Body("Sun");
            Plat::Camera* camera = cameras->Camera_SolarSystem.get();
            const Plat::Vector3 eye = camera->transform().position();
            // The direction goes to the body's model transform, the same point that is projected
            // to the screen below, so the angle and the pixel check speak of the same place.
            const Plat::Vector3 toBody = (ViewBodies::ModelTransform(*body).position() - eye).normalized();
            const Plat::Vector3 toSun = (sun->transform().position() - eye);
            // The angle between the two sight lines, in degrees (57.29578 per radian). Rounding
            // can carry the dot product of two unit vectors just past 1, where acos gives NaN,
            // hence the clamp. A dot product of 0.9 gives about 25.8 degrees.
            separation = std::acos(std::clamp(Plat::Vector3::Dot(toBody, toSun.normalized()), -1.0f, 1.0f)) * 57.29578;
            // The Sun's apparent radius seen from the eye, asin(size / distance). A ratio of 0.1
            // gives about 5.7 degrees, so the body must then stand more than 7.7 degrees from the
            // Sun's centre. The min keeps asin defined should the eye be nearer than the size.
            sunRadius = std::asin(std::min(1.0f, sun->GetScaleMax() / toSun.magnitude())) * 57.29578;
            screen = camera->WorldToScreenPoint(ViewBodies::ModelTransform(*body).position());
            // The brightest pixel near the body's place on the frame.
            if (image.width > 0) {
                // A window of 7 by 7 pixels, so that a body drawn only a few pixels wide, or a
                // little off the rounded position, is still met.
                for (int dx = -3; dx <= 3; ++dx)
                    for (int dy = -3; dy <= 3; ++dy) {
                        const Plat::Testing::Rgba p =
                            Plat::Testing::PixelAt(image, {screen.x + static_cast<float>(dx), screen.y + static_cast<float>(dy), 1.0f});
                        brightest = std::max(brightest, p.r + p.g + p.b);
                    }
            }
            // Without a captured frame brightest is still -1, so the step asks for another frame
            // and measures anew.
            return image.width == 0;
        });
        ASSERT_FALSE(timedOut);
        EXPECT_GT(separation, sunRadius + 2.0) << "the body stands behind the Sun";
        // A positive z means in front of the camera; a point behind it could also project to x and
        // y within the frame.
        EXPECT_GT(screen.z, 0.0f);
        EXPECT_GT(screen.x, 0.0f);
        EXPECT_LT(screen.x, 640.0f);
        EXPECT_GT(screen.y, 0.0f);
        EXPECT_LT(screen.y, 360.0f);
        EXPECT_GT(brightest, 150) << "nothing drawn where the body stands";
    }
}

// In Jupiter's system a click on a moon selects that moon: the picking goes
// through the planet-system camera that draws it.
TEST_F(ProgramSearchGl, AClickOnAMoonInItsPlanetsSystemSelectsIt)
{
    // Declared outside the step because Input::SetSource takes its address and the scripted events
    // are played over later frames.
    Plat::ScriptedInput script;
    std::string selected, clicked;
    int stage = 0, stageAt = 0;
    Run([&](ControlSKV3& controller, int frame) {
        ControlUI& ui = *controller.ui;
        auto* system = dynamic_cast<ViewPlanetSystem*>(ui.views.planetSystem.get());
        SelControl* sel = Control::A->sel.get();
        CameraControl* cameras = Control::A->camera.get();
        // The moons are projected with the camera that draws this view, so that the click lands
        // where the moon is seen.
        Plat::Camera* camera = cameras->Camera_PlanetSystem.get();
        switch (stage) {
            case 0:
                if (frame < 3) return true;
                Plat::Input::SetSource(&script);
                ui.SetViewPlanetSystem("Jupiter");
                stage = 1;
                stageAt = frame;
                return true;
            case 1: {
                // Waits for the view to be current and for 30 frames after the request, so that
                // the positions are read from the new view and not during the change.
                if (ViewConstruct::Current.v().get() != system || frame < stageAt + 30) return true;
                // The moon farthest from the planet on screen (Europa when it
                // stands clear of the disc).
                const Plat::Vector3 planet = camera->WorldToScreenPoint(Body("Jupiter")->transform().position());
                float best = 0.0f;
                Plat::Vector3 at;
                for (const char* moon : {"Europa", "Io", "Ganymede", "Callisto"}) {
                    const Plat::Vector3 p = camera->WorldToScreenPoint(Body(moon)->transform().position());
                    const float gap = std::hypot(p.x - planet.x, p.y - planet.y);
                    // Ten pixels are kept free at each edge of the 640 by 360 frame, and z must be
                    // positive to leave out moons behind the camera.
                    const bool inside = p.z > 0.0f && p.x > 10.0f && p.x < 630.0f && p.y > 10.0f && p.y < 350.0f;
                    if (!inside) continue;
                    // Europa comes first in the list, so with more than 40 pixels of clearance it
                    // is taken at once. Otherwise the largest gap wins: gaps of 30, 55, 120 and
                    // 200 pixels for Europa, Io, Ganymede and Callisto choose Callisto.
                    if (std::string(moon) == "Europa" && gap > 40.0f) {
                        clicked = moon;
                        at = p;
                        break;
                    }
                    if (gap > best) {
                        best = gap;
                        clicked = moon;
                        at = p;
                    }
                }
                // No moon within the margins: the run ends here without a click, and the assertion
                // after it says so.
                if (clicked.empty()) return false;
                // Moving, pressing and releasing fall into separate frames, so the pointer already
                // stands on the moon when the button goes down.
                script.MoveMouse({at.x, at.y}).NextFrame().PressMouse(0).NextFrame().ReleaseMouse(0).NextFrame();
                stage = 2;
                stageAt = frame;
                return true;
            }
            case 2: {
                SolarBody* b = sel->selBody.v().get();
                selected = b ? b->gameObject().name : std::string();
                // Picking may take some frames, so the selection is polled for up to 120. On
                // giving up, selected keeps the last name seen, which the failed comparison then
                // prints beside the expected one.
                if (selected != clicked && frame < stageAt + 120) return true;
                return false;
            }
        }
        return false;
    });
    ASSERT_FALSE(timedOut);
    ASSERT_FALSE(clicked.empty()) << "no moon on screen";
    EXPECT_EQ(selected, clicked);
}

// A selected comet's action opens its dates: Halley's list shows its
// notable dates (its perihelia among them) under its name, not its object's.
TEST_F(ProgramSearchGl, HalleysDatesAreListedUnderItsName)
{
    std::size_t buttons = 0;
    bool perihelion = false;
    std::string topic;
    int stage = 0, stageAt = 0;
    Run([&](ControlSKV3& controller, int frame) {
        ControlUI& ui = *controller.ui;
        if (stage == 0) {
            if (frame < 3) return true;
            controller.link->Select({ControlShellLink::FindTarget::Kind::Body, "CometHalley", nullptr});
            // The action works on the selected body, so the selection has to come first. The first
            // three frames are let by before either is done.
            ui.SelBodyAction();
            stage = 1;
            stageAt = frame;
            return true;
        }
        Plat::SceneObject* panel = ui.panels[static_cast<std::size_t>(ControlUI::Panel::CometDates)].get();
        auto* screen = panel ? panel->GetComponent<ControlUI_ScreenCometDates>() : nullptr;
        // A panel can exist while it is inactive, so the list is read only once the panel is
        // active in the hierarchy; after 60 frames the run ends with buttons still 0.
        if (!screen || !panel->activeInHierarchy()) return frame < stageAt + 60;
        buttons = screen->buttons.size();
        // The flag is worked out anew on each pass, since the buttons may be filled in only after
        // the panel has become active.
        perihelion = false;
        for (const auto& button : screen->buttons)
            if (button && button->date) {
                const auto kind = button->date->type;
                // Any of the three perihelion kinds will do, as the list may mark a perihelion as
                // the last or the next one.
                perihelion = perihelion || kind == CometDatesList::Date::Type::Perihelion ||
                             kind == CometDatesList::Date::Type::PerihelionLast ||
                             kind == CometDatesList::Date::Type::PerihelionNext;
            }
        topic = screen->T_BodyTopic ? screen->T_BodyTopic->text() : std::string();
        // The first frame with buttons ends the run, and the topic read in that same frame is the
        // one compared.
        return buttons == 0 && frame < stageAt + 60;
    });
    ASSERT_FALSE(timedOut);
    EXPECT_GE(buttons, 2u) << "Halley's dates are not listed";
    EXPECT_TRUE(perihelion) << "no perihelion among Halley's dates";
    EXPECT_EQ(topic, "Halley's Comet (1P)");
}

// A click on Mars in the heliocentric view selects it, and the clock goes on
// with real time (a tap is no drag of the body along its orbit).
TEST_F(ProgramSearchGl, AClickOnMarsSelectsItAndRealTimeGoesOn)
{
    Plat::ScriptedInput script;
    std::string selected;
    bool actual = false;
    double secondsOn = 0.0;
    Plat::DateTime clickedAt;
    Clock::time_point clickedWall;
    int stage = 0, stageAt = 0;
    Run([&](ControlSKV3& controller, int frame) {
        SelControl* sel = Control::A->sel.get();
        DateControl* date = Control::A->date.get();
        SolarBody* mars = Body("Mars")->GetComponent<SolarBody>();
        switch (stage) {
            case 0: {
                if (ViewConstruct::Current.v().get() != controller.view_heliocentric.get() || frame < 10) return true;
                Plat::Input::SetSource(&script);
                // The click aims at the screen position that the body itself holds, which is why
                // some frames must have run in the heliocentric view beforehand.
                const Plat::Vector2 at = mars->screenPosition;
                script.MoveMouse(at).NextFrame().PressMouse(0).NextFrame().ReleaseMouse(0).NextFrame();
                stage = 1;
                stageAt = frame;
                return true;
            }
            case 1: {
                SolarBody* b = sel->selBody.v().get();
                selected = b ? b->gameObject().name : std::string();
                // If Mars is not selected within 120 frames the test still goes on to the clock
                // stage; the wrong name is reported after the run.
                if (selected != "Mars" && frame < stageAt + 120) return true;
                clickedAt = date->Date;
                clickedWall = Clock::now();
                stage = 2;
                return true;
            }
            case 2:
                // Overwritten on each frame, so the value judged is the one at the end of the
                // wait; a play type that changes only some time after the click is caught too.
                actual = date->playType == DateControl::PlayType::Actual;
                secondsOn = (date->Date - clickedAt).TotalSeconds();
                // The wait is 2.5 seconds of wall time, not a number of frames, so its length does
                // not depend on how fast frames are drawn.
                return Clock::now() - clickedWall < std::chrono::milliseconds(2500);
        }
        return false;
    });
    ASSERT_FALSE(timedOut);
    EXPECT_EQ(selected, "Mars");
    EXPECT_TRUE(actual) << "the click stopped real time";
    (void)secondsOn;
}

// The views' captions read as words in every language: the heliocentric
// distance line names its region ("Inner planets: 5 AU"), the near-stars
// view has a title; no term key or bare number stands in their place.
TEST_F(ProgramSearchGl, TheViewCaptionsNameTheirRegionInEveryLanguage)
{
    // The texts of one language, copied as they are read, because the same lookups give other
    // words after the next switch.
    struct Shown {
        std::string language, inner, helioSub, nearTitle;
    };
    std::vector<Shown> shown;
    const char* languages[] = {"English", "German", "Persian", "Korean", "Chinese"};
    std::size_t next = 0;
    // The stages go round once for each language: 0 switches the language and asks for the
    // heliocentric view, 1 reads it and asks for the near-stars view, 2 reads that and steps on to
    // the next language.
    int stage = 0, stageAt = 0;
    // The languages switch while the scene lives (its texts follow them);
    // the run ends in English.
    Run([&](ControlSKV3& controller, int frame) {
        ControlUI& ui = *controller.ui;
        auto* helio = dynamic_cast<ViewHeliocentric*>(controller.view_heliocentric.get());
        auto* near = dynamic_cast<ViewStarsNear*>(controller.view_starsNear.get());
        Plat::Localization& l10n = Plat::Localization::Instance();
        switch (stage) {
            case 0:
                if (next >= std::size(languages)) {
                    // The localization instance is shared by the whole process, so the language is
                    // put back before the run ends.
                    l10n.CurrentLanguage("English");
                    return false;
                }
                l10n.CurrentLanguage(languages[next]);
                ui.SetViewHeliocentric();
                stage = 1;
                stageAt = frame;
                return true;
            case 1:
                // Five frames after the request leave time for the caption to be written again in
                // the new language; the view alone being current would not show that.
                if (ViewConstruct::Current.v().get() != helio || frame < stageAt + 5) return true;
                // The region's name is looked up in the same frame as the caption, so both belong
                // to the same language. The near title is left empty for the next stage to fill
                // in.
                shown.push_back({languages[next], l10n.GetTranslation("ui/view/innerPlanets"), helio->screenTopics.sub, {}});
                ui.SetViewStarsNear();
                stage = 2;
                stageAt = frame;
                return true;
            case 2:
                if (ViewConstruct::Current.v().get() != near || frame < stageAt + 5) return true;
                // This topic is held as a term key and translated here, whereas the heliocentric
                // line above is read as finished text.
                shown.back().nearTitle = l10n.GetTranslation(near->screenTopics.mainLocalized);
                ++next;
                stage = 0;
                return true;
        }
        return false;
    });
    ASSERT_FALSE(timedOut);
    // Makes sure that no language was left out, and that shown[0] exists for the last check.
    ASSERT_EQ(shown.size(), std::size(languages));
    for (const Shown& s : shown) {
        SCOPED_TRACE(s.language);
        EXPECT_FALSE(s.inner.empty());
        // A text that still holds "ui/" is a term key that was never translated.
        EXPECT_EQ(s.inner.find("ui/"), std::string::npos) << s.inner;
        // rfind with position 0 tests for a prefix: "Inner planets: 5 AU" has to begin with "Inner
        // planets: ", so a bare "5 AU" fails.
        EXPECT_EQ(s.helioSub.rfind(s.inner + ": ", 0), 0u) << s.helioSub;
        EXPECT_FALSE(s.nearTitle.empty());
        EXPECT_EQ(s.nearTitle.find("ui/"), std::string::npos) << s.nearTitle;
    }
    // Index 0 is English, the first entry of languages; a change of that order would break this
    // line.
    EXPECT_EQ(shown[0].nearTitle, "Stellar neighbourhood");
}

}  // namespace
