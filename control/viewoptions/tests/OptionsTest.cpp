// The options model: switches that notify once per change (groups, then
// changeBool, then the controls), master, radio and combined groups with
// their freeze flags, re-sending, and saving and restoring by name.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control/viewoptions/Options.h"
#include "platform/core/SceneObject.h"
#include "testing/TestHost.h"

namespace {

using CaelixControl::Options;
using CaelixControl::OptionsValueControl;
using Value = Options::Value;

class RecordingControl : public OptionsValueControl {
public:
    void UpdateFromOptions(Value& value) override { seen.push_back(value.name + "=" + (value.v() ? "1" : "0")); }
    std::vector<std::string> seen;
};

bool On(const Value& v) { return v.v(); }

TEST(OptionsValue, ChangeRunsGroupsThenChangeBoolThenControls)
{
    Plat::Testing::TestHost host;
    auto* control = host.scene().CreateObject("Toggle")->AddComponent<RecordingControl>();
    Value planets("show_planets");
    std::vector<std::string> order;
    planets.change.Add([&] { order.push_back("group"); });
    planets.changeBool.Add([&](bool v) { order.push_back(std::string("bool ") + (v ? "1" : "0")); });
    planets.ui.push_back(control);
    planets.v(false);  // unchanged: nothing at all
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(control->seen.empty());
    planets.v(true);
    EXPECT_EQ(order, (std::vector<std::string>{"group", "bool 1"}));
    EXPECT_EQ(control->seen, std::vector<std::string>{"show_planets=1"});

    // Re-sending fires everything again; destroyed controls are skipped.
    Plat::Object::DestroyImmediate(&control->sceneObject());
    planets.sendUpdates();
    EXPECT_EQ(order.size(), 4u);
}

struct MasterFixture {
    MasterFixture(bool autoEnable, bool autoDisable)
        : group(master, autoEnable, autoDisable, {&a, &b, &c})
    {
    }
    Value master{"m"}, a{"a"}, b{"b"}, c{"c"};
    Options::OptionsListWithMaster group;
};

TEST(OptionsListWithMaster, WithAutoDisableTheLastChildOffTurnsTheMasterOffAndBackOnRestoresAll)
{
    MasterFixture f(true, true);
    f.a.v(true);
    EXPECT_TRUE(On(f.master));
    f.a.v(false);
    EXPECT_FALSE(On(f.master));
    f.master.v(true);
    EXPECT_TRUE(On(f.a) && On(f.b) && On(f.c));
}

TEST(OptionsListWithMaster, WithoutAutoDisableTheMasterRestoresExactlyTheChildrenThatWereOn)
{
    MasterFixture f(true, false);
    f.master.v(true);  // nothing remembered on: restores all off
    EXPECT_FALSE(On(f.a) || On(f.b) || On(f.c));
    f.a.v(true);
    f.c.v(true);
    f.a.v(false);
    f.c.v(false);
    EXPECT_TRUE(On(f.master));  // all children off leaves the master on
    f.b.v(true);
    f.c.v(true);
    f.master.v(false);
    EXPECT_FALSE(On(f.b) || On(f.c));
    f.master.v(true);
    EXPECT_FALSE(On(f.a));
    EXPECT_TRUE(On(f.b) && On(f.c));
}

TEST(OptionsListWithMaster, AChildOnUnderAnOffMasterTurnsItOnWithoutItsRestore)
{
    MasterFixture f(true, true);
    f.a.v(true);
    f.b.v(true);
    f.master.v(false);  // remembers a and b
    f.c.v(true);
    EXPECT_TRUE(On(f.master));
    EXPECT_FALSE(On(f.a) || On(f.b));  // the restore did not run
    EXPECT_TRUE(On(f.c));
}

TEST(OptionsListWithMaster, ReSendingAnOnMasterRestoresItsChildren)
{
    MasterFixture f(true, false);
    f.a.v(true);
    // Change a child behind the group's back, with the group frozen.
    f.group.freeze = true;
    f.a.v(false);
    f.group.freeze = false;
    f.master.sendUpdates();
    EXPECT_TRUE(On(f.a));
}

TEST(OptionsOnlyOne, OneMemberOnTurnsTheOthersOffAndNoneOnIsValid)
{
    Value x{"x"}, y{"y"}, z{"z"};
    Options::OptionsOnlyOne radio({&x, &y, &z});
    x.v(true);
    z.v(true);
    EXPECT_FALSE(On(x));
    y.v(true);
    EXPECT_FALSE(On(x) || On(z));
    y.v(false);
    EXPECT_FALSE(On(x) || On(y) || On(z));
}

TEST(OptionsCombined, AChangeTheCarryCausesInAnotherGroupIsNotCarriedOn)
{
    // Views 1 and 2 share switch A; view 2's master is in A and its child in
    // B, which view 3 shares.
    Value a1{"a"}, a2{"a"}, child2{"c"}, b3{"c"};
    Options::OptionsListWithMaster master2(a2, true, true, {&child2});
    Options::OptionsCombined groupA({&a1, &a2});
    Options::OptionsCombined groupB({&child2, &b3});
    a1.v(true);
    EXPECT_TRUE(On(a2));
    EXPECT_TRUE(On(child2));  // the master group restored its child
    EXPECT_FALSE(On(b3));     // but B's partner did not follow

    // A change that a master group makes before the combined group of the
    // changed switch runs is carried on: the child turned on by hand turns
    // its master on through the group built first, and A follows.
    Value m{"m"}, k{"k"}, mOther{"m"}, kOther{"k"};
    Options::OptionsListWithMaster group(m, true, true, {&k});
    Options::OptionsCombined combinedM({&m, &mOther});
    Options::OptionsCombined combinedK({&k, &kOther});
    k.v(true);
    EXPECT_TRUE(On(m));
    EXPECT_TRUE(On(kOther));
}

class ThreeSwitchSet : public Options {
public:
    ThreeSwitchSet() { options = {&planets, &moons, &orbits}; }
    Value planets{"show_planets"}, moons{"show_moons"}, orbits{"show_orbits"};
};

TEST(OptionsSet, SerializeAndRestoreByNameInTheSetsOwnOrder)
{
    Plat::Testing::TestHost host;
    auto* set = host.scene().CreateObject("View")->AddComponent<ThreeSwitchSet>();
    set->moons.v(true);
    std::vector<Options::ValueSerialized> saved = set->SerializeValuesToArray();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[1].name, "show_moons");
    EXPECT_TRUE(saved[1].v);

    auto* fresh = host.scene().CreateObject("View2")->AddComponent<ThreeSwitchSet>();
    std::vector<std::string> order;
    for (Value* v : fresh->options) v->changeBool.Add({v, [&order, v](bool) { order.push_back(v->name); }});
    fresh->orbits.v(true);  // no saved entry below: keeps its value
    order.clear();
    fresh->DeserializeValuesFromArray(
        {{"show_orbits_gone", false}, {"show_moons", true}, {"show_planets", true}, {"show_moons", false}});
    EXPECT_TRUE(On(fresh->planets));
    EXPECT_TRUE(On(fresh->moons));  // the first entry of a name wins
    EXPECT_TRUE(On(fresh->orbits));
    EXPECT_EQ(order, (std::vector<std::string>{"show_planets", "show_moons"}));
}

TEST(OptionsSet, UpdateValuesReSendsEverySwitchInOrder)
{
    Plat::Testing::TestHost host;
    auto* set = host.scene().CreateObject("View")->AddComponent<ThreeSwitchSet>();
    std::string order;
    for (Value* v : set->options) v->changeBool.Add({v, [&order, v](bool) { order += v->name[5]; }});
    set->UpdateValues();
    EXPECT_EQ(order, "pmo");
}

}  // namespace
