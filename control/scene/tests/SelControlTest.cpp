// The selection hub: a body outranks a star or constellation, changes are
// announced at once and once after the frame, the empty-sky double press,
// and handing a found object to the current view.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "control/scene/SelControl.h"
#include "control/scene/SolarBody.h"
#include "platform/core/SceneObject.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;

// Member order matters: host comes first because the initialisers of sel, mars and venus create
// their objects in its scene.
struct Fixture {
    Plat::Testing::TestHost host;
    SelControl* sel = host.scene().CreateObject("Sel")->AddComponent<SelControl>();
    SolarBody* mars = host.scene().CreateObject("Mars")->AddComponent<SolarBody>();
    SolarBody* venus = host.scene().CreateObject("Venus")->AddComponent<SolarBody>();
    int starDummy = 0;
    int constDummy = 0;
    // These pointers serve as identities only. They point at plain ints, so nothing may read
    // through them; two separate ints give two different addresses.
    const StarInfo* sirius = reinterpret_cast<const StarInfo*>(&starDummy);
    const ConstellationInfo* orion = reinterpret_cast<const ConstellationInfo*>(&constDummy);
    std::vector<std::string> log;
    // This initialiser runs before the constructor body replaces the static test, so it holds the
    // previous one, which the destructor puts back for later tests.
    std::function<bool(const Plat::Vector2&)> savedTest = SelControl::OverInterfaceTest();

    ~Fixture() { SelControl::OverInterfaceTest() = savedTest; }

    Fixture()
    {
        // The six handlers write into one log, so a test can check the order across events as well
        // as which of them fired. They capture this, so a Fixture must stay where it was built.
        sel->change += {this, [this] { log.push_back("change"); }};
        sel->changeSel += {this, [this] { log.push_back("changeSel"); }};
        sel->changeOver += {this, [this] { log.push_back("changeOver"); }};
        sel->lateChange += {this, [this] { log.push_back("lateChange"); }};
        sel->lateChangeSel += {this, [this] { log.push_back("lateChangeSel"); }};
        sel->lateChangeOver += {this, [this] { log.push_back("lateChangeOver"); }};
        // The hub's own sounds and interface test stay out of the way.
        SelControl::OverInterfaceTest() = [](const Plat::Vector2&) { return false; };
    }
};

using Log = std::vector<std::string>;

TEST(SelControl, ABodyOutranksAStarAndTheStarReturnsWhenTheBodyIsLeft)
{
    Fixture f;
    // The orig values are the raw input from the pickers; overStar, overBody and the like are what
    // the hub lets through after ranking them.
    f.sel->origOverStar().v(f.sirius);
    EXPECT_EQ(f.sel->overStar.v(), f.sirius);
    // The specific event comes first and the general change follows it.
    EXPECT_EQ(f.log, (Log{"changeOver", "change"}));
    f.log.clear();

    f.sel->origOverBody().v(f.mars);
    EXPECT_EQ(f.sel->overBody.v().get(), f.mars);
    EXPECT_EQ(f.sel->overStar.v(), nullptr);
    EXPECT_EQ(f.log, (Log{"changeOver", "change"}));

    // A constellation hovered under the body changes nothing.
    f.log.clear();
    f.sel->origOverConst().v(f.orion);
    EXPECT_EQ(f.sel->overConst.v(), nullptr);
    EXPECT_TRUE(f.log.empty());

    // The hub kept the raw star and the constellation while the body hid them, so leaving the body
    // brings both back without their being set again.
    f.sel->origOverBody().v(nullptr);
    EXPECT_EQ(f.sel->overBody.v().get(), nullptr);
    EXPECT_EQ(f.sel->overStar.v(), f.sirius);
    EXPECT_EQ(f.sel->overConst.v(), f.orion);
}

TEST(SelControl, SelectingTheSelectedBodyAgainFiresNothing)
{
    Fixture f;
    f.sel->origSelBody().v(f.mars);
    EXPECT_EQ(f.log, (Log{"changeSel", "change"}));
    f.log.clear();
    f.sel->origSelBody().v(f.mars);
    EXPECT_TRUE(f.log.empty());
    // A star selected under a selected body is not announced either.
    f.sel->origSelStar().v(f.sirius);
    // The raw star value did change, but the announced selection is still the body alone, so
    // neither selStar nor the log may show it.
    EXPECT_TRUE(f.log.empty());
    EXPECT_EQ(f.sel->selStar.v(), nullptr);
}

TEST(SelControl, TheEmptySkyDoublePressNeedsTwoQuickNearPressesOverNothing)
{
    struct Case {
        const char* what;
        // Seconds after the first press, which is at time 1.0; dx is the sideways distance in
        // pixels between the two presses.
        float secondAt;
        float dx;
        bool hovered;
        bool overInterface;
        bool fires;
    };
    // The first row lies just inside both limits. The other rows each break one condition only, so
    // a failure points to the check that is wrong.
    const Case cases[] = {
        {"0.29 s and 3 px apart", 0.29f, 3.0f, false, false, true},
        {"0.31 s apart", 0.31f, 0.0f, false, false, false},
        {"4 px apart", 0.1f, 4.0f, false, false, false},
        {"something hovered", 0.1f, 0.0f, true, false, false},
        {"over the interface", 0.1f, 0.0f, false, true, false},
    };
    for (const Case& c : cases) {
        Fixture f;
        bool overUI = c.overInterface;
        // This has to follow the Fixture, whose constructor installs its own test that reports no
        // interface.
        SelControl::OverInterfaceTest() = [&overUI](const Plat::Vector2&) { return overUI; };
        if (c.hovered) f.sel->origOverBody().v(f.mars);
        int fired = 0;
        f.sel->onEmptyDoubleClick += {&fired, [&fired] { ++fired; }};
        const Plat::Vector2 at{100.0f, 100.0f};
        f.sel->CheckPointer(true, at, 1.0f);
        // The release between the presses is needed: without it the second call would be the same
        // button still held, not a new press. Position and time are passed in, so no frames have
        // to run.
        f.sel->CheckPointer(false, at, 1.05f);
        f.sel->CheckPointer(true, at + Plat::Vector2{c.dx, 0.0f}, 1.0f + c.secondAt);
        EXPECT_EQ(fired, c.fires ? 1 : 0) << c.what;
    }
}

TEST(SelControl, ATriplePressCountsItsLastTwoPressesAgain)
{
    Fixture f;
    int fired = 0;
    f.sel->onEmptyDoubleClick += {&fired, [&fired] { ++fired; }};
    const Plat::Vector2 at{50.0f, 60.0f};
    float t = 2.0f;
    // Presses fall at 2.0, 2.2 and 2.4 s. The second pairs with the first and the third with the
    // second, which makes two; a double press does not use up its last press.
    for (int i = 0; i < 3; ++i) {
        f.sel->CheckPointer(true, at, t);
        f.sel->CheckPointer(false, at, t + 0.05f);
        t += 0.2f;
    }
    EXPECT_EQ(fired, 2);
    // A late press, then holding the button (no new press): nothing more.
    t += 1.0f;
    f.sel->CheckPointer(true, at, t);
    // The press at 3.6 s is 1.2 s after the previous one and pairs with nothing. This call comes
    // 0.1 s later, near enough to fire if a held button counted as a press.
    f.sel->CheckPointer(true, at, t + 0.1f);
    EXPECT_EQ(fired, 2);
}

TEST(SelControl, FindObjectClearsHoverAndSelectionBeforeHandingTheObjectOn)
{
    Fixture f;
    f.sel->origSelBody().v(f.mars);
    f.sel->origOverBody().v(f.venus);
    f.log.clear();
    std::vector<SelControl::Target> found;
    f.sel->findObjectAction = [&](const SelControl::Target& target) {
        // The hub is already cleared when the view is asked.
        EXPECT_EQ(f.sel->selBody.v().get(), nullptr);
        EXPECT_EQ(f.sel->overBody.v().get(), nullptr);
        found.push_back(target);
    };
    f.sel->FindObject(f.sirius);
    // Selection is cleared before hover, and each of the two raises its own event followed by
    // change.
    EXPECT_EQ(f.log, (Log{"changeSel", "change", "changeOver", "change"}));
    ASSERT_EQ(found.size(), 1u);
    ASSERT_TRUE(std::holds_alternative<const StarInfo*>(found[0]));
    EXPECT_EQ(std::get<const StarInfo*>(found[0]), f.sirius);

    // Without a view's action it only clears.
    f.sel->findObjectAction = nullptr;
    f.sel->origSelBody().v(f.mars);
    f.sel->FindObject(f.mars);
    EXPECT_EQ(f.sel->selBody.v().get(), nullptr);
}

TEST(SelControl, TheLateEventsFireOncePerFrameThatChangedSomething)
{
    Fixture f;
    // One frame runs first so that late events left from building the scene do not end up in the
    // log.
    f.host.Step();
    f.log.clear();
    f.sel->origOverBody().v(f.mars);
    f.sel->origOverBody().v(f.venus);
    f.sel->origSelBody().v(f.mars);
    // The three writes have already raised their immediate events; clearing them leaves only what
    // the frame step adds.
    f.log.clear();
    f.host.Step();
    // Two hover changes in one frame give a single lateChangeOver, and lateOverBody holds the last
    // of them, Venus. lateChange comes after both specific events.
    EXPECT_EQ(f.log, (Log{"lateChangeOver", "lateChangeSel", "lateChange"}));
    EXPECT_EQ(f.sel->lateOverBody.get(), f.venus);
    EXPECT_EQ(f.sel->lateSelBody.get(), f.mars);
    f.log.clear();
    f.host.Step();
    EXPECT_TRUE(f.log.empty());

    // Hovered and left again within one frame: nothing late to tell.
    f.sel->origOverBody().v(f.mars);
    f.sel->origOverBody().v(f.venus);
    f.log.clear();
    f.host.Step();
    EXPECT_TRUE(f.log.empty());
}

TEST(SelControl, APickerAttachingItsValuesIsFollowedAndItsOldValuesAreNot)
{
    Fixture f;
    SolarBodyValue pickerSel, pickerOver;
    // Set before attaching, to show that SetBodySources takes over a value already present and
    // does not wait for the next change.
    pickerSel.v(f.mars);
    f.sel->SetBodySources(pickerSel, pickerOver);
    EXPECT_EQ(f.sel->selBody.v().get(), f.mars);
    pickerOver.v(f.venus);
    EXPECT_EQ(f.sel->overBody.v().get(), f.venus);
    // Clearing goes through to the picker's own values; otherwise the picker would still hold the
    // old bodies.
    f.sel->ClearOverAndSel();
    EXPECT_EQ(pickerSel.v().get(), nullptr);
    EXPECT_EQ(pickerOver.v().get(), nullptr);

    // From here the hub follows its own values again, so the write to pickerSel must not reach it.
    // The pickers are declared after the fixture and are destroyed before it, so they are detached
    // first.
    f.sel->ResetBodySources();
    pickerSel.v(f.venus);
    EXPECT_EQ(f.sel->selBody.v().get(), nullptr);
}

}  // namespace
