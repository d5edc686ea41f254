// The hub: its one instance, the view look-up, and the scene it is built
// with (the bodies placed by the clock).

#include <gtest/gtest.h>

#include "control/scene/Control.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/DateControl.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/ViewConstruct.h"
#include "engine/location/LocationComponents.h"
#include "platform/core/SceneObject.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;

TEST(ControlHub, FindsTheFirstRegisteredViewOfAnIdAndNothingElse)
{
    Plat::Testing::TestHost host;
    // The look-up is static and must cope with a null Control::A, since it can be called before a
    // hub exists.
    EXPECT_EQ(Control::GetViewFromID("Helio"), nullptr);  // no hub
    Control* hub = host.scene().CreateObject("Control")->AddComponent<Control>();
    // Control::A is set by the time AddComponent returns; no frame has to pass first.
    EXPECT_EQ(Control::A, hub);
    EXPECT_EQ(Control::GetViewFromID("Helio"), nullptr);  // no views

    // Makes a view on an object of its own. The tests below put it in hub->views by hand, as that
    // list decides what the look-up finds.
    auto view = [&](const char* id) {
        ViewConstruct* v = host.scene().CreateObject(id)->AddComponent<ViewConstruct>();
        v->id = id;
        return v;
    };
    ViewConstruct* helio = view("Helio");
    ViewConstruct* sky = view("NightSky");
    ViewConstruct* second = view("Helio");
    hub->views = {helio, sky, second};
    // Both helio and second carry this id; the one earlier in the list is returned.
    EXPECT_EQ(Control::GetViewFromID("Helio"), helio);
    EXPECT_EQ(Control::GetViewFromID("NightSky"), sky);
    // Ids are compared with case, so "helio" does not match "Helio".
    EXPECT_EQ(Control::GetViewFromID("helio"), nullptr);
    EXPECT_EQ(Control::GetViewFromID(""), nullptr);

    // Another controller registers its own two views: the others are gone.
    ViewConstruct* orbit = view("CubeOrbit");
    ViewConstruct* cubeSky = view("NightSky");
    // The old views still exist in the scene, but are no longer in the list. The look-up must
    // therefore read the list afresh and neither search the scene nor keep an earlier result.
    hub->views = {orbit, cubeSky};
    EXPECT_EQ(Control::GetViewFromID("Helio"), nullptr);
    EXPECT_EQ(Control::GetViewFromID("NightSky"), cubeSky);

    // Destroying the hub must reset the static pointer at once. The two listed views still exist,
    // yet without a hub the look-up gives null again.
    Plat::Object::DestroyImmediate(hub);
    EXPECT_EQ(Control::A, nullptr);
    EXPECT_EQ(Control::GetViewFromID("NightSky"), nullptr);
}

TEST(ControlHub, TheBuiltSceneMovesEveryBodyOnTheClocksDateEvents)
{
    Plat::Testing::TestHost host;
    Caelix::RegisterLocationTemplates(host.templates());
    RegisterControlTemplates(host.templates());
    BuildControlScene(host.scene());
    ASSERT_NE(Control::A, nullptr);
    SCSolarSystem* system = Control::A->solarSystem.get();
    DateControl* date = Control::A->date.get();
    ASSERT_NE(system, nullptr);
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(system->Bodies.size(), 46u);
    CalcOrbital* io = system->Find("Io");
    ASSERT_NE(io, nullptr);
    // A moon hangs under its planet, so Io's localPosition is measured from Jupiter.
    EXPECT_EQ(io->transform().parent(), &system->Find("Jupiter")->transform());

    // The first frame announces the wall clock's date.
    host.Step(1);
    CalcOrbital* mars = system->Find("Mars");
    EXPECT_DOUBLE_EQ(mars->jd, date->JDate);
    EXPECT_EQ(mars->transform().localPosition(), mars->CalcJDPosition(date->JDate));

    // Paused, the clock does not move on by itself, so the bodies' day can come only from the
    // SetJDate call that follows.
    date->Pause();
    date->SetJDate(1000.0);
    // No frame is stepped after SetJDate: the bodies have to be moved within the date event
    // itself.
    for (const auto& body : system->Bodies) EXPECT_DOUBLE_EQ(body->jd, 1000.0) << body->name();
    EXPECT_EQ(system->Find("CometHalley")->transform().localPosition(),
              system->Find("CometHalley")->CalcJDPosition(1000.0));
}

}  // namespace
