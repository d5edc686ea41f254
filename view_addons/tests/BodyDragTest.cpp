// Body drag: a press on a body in the focus's chain grabs it, the clock is
// paused, and dragging along the orbit moves the date so the body stays
// under the pointer; the orbit mode is switched off for the drag and on again
// after it.

#include "view_addons/tests/AddonsTestKit.h"

#include "orbits/CalcElliptic.h"
#include "view_addons/interact/BodyDrag.h"

#include <cmath>

namespace Caelix::ViewAddons::Tests {
namespace {

constexpr float kMoonPeriodDays = 27.32f;

class BodyDragTest : public AddonsTest {
protected:
    void SetUp() override
    {
        AddonsTest::SetUp();
        // The Moon on a circular orbit of 384,400 km about the Earth, in the
        // ecliptic plane; the camera high above it, looking down.
        moon = MakeBody("moon", earth, 3.844f, 8, 0.01737f);
        CalcElliptic* calc = moon->SwitchCalc<CalcElliptic>();
        calc->calcMetrics = MDist::MType::AU;
        calc->a0 = 3.844e8f / 1.495979e11f;
        calc->M1 = 360.0f / kMoonPeriodDays;
        calc->orbitalPeriod = kMoonPeriodDays / 365.25f;
        view->target().position().Clear();
        view->target().position().space(9);
        view->target().position().SetVector(0.0f, 1.5f, -0.05f);
        view->target().SetRotationTowardsCenter();

        BuildList();
        drag = Addon<BodyDrag>("BodyDragReal");
        list->bodyDrag = drag;
        Start(orbit);
        list->EnableAllAddons();
        date->SetJDate(8000.0);
        date->SetPlayType(Date::PlayType::Play);
        Frame(2);
        // The pointer's hit contest needs drawn models; stand in for it by
        // naming the body nearest to a fresh press as the pressed element.
        hitToken = view->onUpdateView_AfterLightsReady.Add([this] {
            if (!pointer->down || !pointer->downChange) return;
            for (Body* b : {moon, earth}) {
                if ((drag->CalculateBodyScreenPosition(*b, date->jd) - pointer->position).magnitude() < 5.0f) {
                    pointer->elementDown.CopyFrom(b->selfTarget());
                    return;
                }
            }
            pointer->elementDown.ClearElement();
        });
    }

    void TearDown() override
    {
        view->onUpdateView_AfterLightsReady.Remove(hitToken);
        AddonsTest::TearDown();
    }

    Plat::Vector2 MoonOnScreen() { return drag->CalculateBodyScreenPosition(*moon, date->jd); }

    Body* moon = nullptr;
    BodyDrag* drag = nullptr;
    Plat::Event<>::Token hitToken = 0;
};

TEST_F(BodyDragTest, DraggingTheMoonAlongItsOrbitMovesTheDateSoItStaysUnderThePointer)
{
    const Plat::Vector2 start = MoonOnScreen();
    ASSERT_TRUE(start.x > 0.0f && start.x < 1000.0f && start.y > 0.0f && start.y < 1000.0f);
    host.input().MoveMouse(start).PressMouse(0);
    Frame();
    ASSERT_EQ(drag->dragPhase, BodyDrag::DragPhase::Init);
    EXPECT_TRUE(drag->dragBody.get() == moon);
    EXPECT_EQ(date->playType, Date::PlayType::Pause);
    EXPECT_FALSE(orbit->sceneObject().activeSelf());

    // Drag a quarter turn around the Earth's screen position in small steps.
    const Plat::Vector2 centre = drag->CalculateBodyScreenPosition(*earth, date->jd);
    const Plat::Vector2 arm = start - centre;
    const double jd0 = date->jd;
    for (int i = 1; i <= 30; ++i) {
        const float a = static_cast<float>(i) / 30.0f * 1.5707963f;
        const Plat::Vector2 p = centre + Plat::Vector2(arm.x * std::cos(a) - arm.y * std::sin(a),
                                                       arm.x * std::sin(a) + arm.y * std::cos(a));
        host.input().MoveMouse(p);
        Frame();
        EXPECT_LT((MoonOnScreen() - p).magnitude(), 3.0f) << i;
    }
    EXPECT_EQ(drag->dragPhase, BodyDrag::DragPhase::Drag);
    // A quarter of the orbit is a quarter of the period, one way or the other.
    EXPECT_NEAR(std::fabs(date->jd - jd0), kMoonPeriodDays / 4.0, 0.5);

    host.input().ReleaseMouse(0);
    Frame();
    EXPECT_EQ(drag->dragPhase, BodyDrag::DragPhase::None);
    EXPECT_TRUE(orbit->sceneObject().activeSelf());
    EXPECT_EQ(date->playType, Date::PlayType::Pause);
}

TEST_F(BodyDragTest, SmallMovementPausesButNeverChangesTheDate)
{
    const Plat::Vector2 start = MoonOnScreen();
    host.input().MoveMouse(start).PressMouse(0);
    Frame();
    const double jd = date->jd;
    EXPECT_EQ(date->playType, Date::PlayType::Pause);
    host.input().MoveMouse(start + Plat::Vector2(2.0f, 1.0f));
    Frame(3);
    EXPECT_EQ(drag->dragPhase, BodyDrag::DragPhase::Init);
    EXPECT_EQ(date->jd, jd);
}

TEST_F(BodyDragTest, PressOnTheFocusOrOnEmptySkyStartsNothing)
{
    struct Case {
        const char* what;
        Plat::Vector2 where;
    };
    const Case cases[] = {{"focus", drag->CalculateBodyScreenPosition(*earth, date->jd)}, {"sky", {20.0f, 20.0f}}};
    for (const Case& c : cases) {
        host.input().MoveMouse(c.where).PressMouse(0);
        Frame();
        EXPECT_EQ(drag->dragPhase, BodyDrag::DragPhase::None) << c.what;
        EXPECT_TRUE(orbit->sceneObject().activeSelf()) << c.what;
        host.input().ReleaseMouse(0);
        Frame();
    }
}

TEST_F(BodyDragTest, DraggableOnlyAsChildOfTheFocusChainAndNotTheFocusItself)
{
    Body* sun = MakeBody("sun", nullptr, 0.0f, 8, 6.957f);
    sun->AddChild(earth->selfTarget());
    Body* mars = MakeBody("mars", sun, 2280.0f, 8, 0.0339f);
    Body* phobos = MakeBody("phobos", mars, 0.094f, 8, 0.0001f);
    struct Case {
        Body* body;
        Body* focus;
        bool draggable;
    };
    const Case cases[] = {
        {moon, earth, true},     // child of the focus
        {mars, earth, true},     // child of the focus's parent
        {earth, moon, false},    // reached before any parent lists it
        {earth, earth, false},   // the focus itself
        {phobos, earth, false},  // a moon of another planet
        {moon, sun, false},      // below the focus
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BodyDrag::CheckIfBodyIsChildInHierarchyUpwardsButNotFocus(*c.body, &c.focus->selfTarget()),
                  c.draggable)
            << c.body->id << " focus " << c.focus->id;
    }
    EXPECT_FALSE(BodyDrag::CheckIfBodyIsChildInHierarchyUpwardsButNotFocus(*moon, nullptr));
    EXPECT_FALSE(BodyDrag::CheckIfBodyIsChildInHierarchyUpwardsButNotFocus(*moon, &Element::Target::Empty()));
}

}  // namespace
}  // namespace Caelix::ViewAddons::Tests
