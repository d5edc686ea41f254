// The sky's labels over a recording label list: the star labels' default
// set, the hover and selection looks and their undoing, the constellation
// labels' names and looks, and the four compass points.

#include <gtest/gtest.h>

#include "control/render/sky/SkyTopics.h"
#include "control/render/sky/StarsList.h"
#include "control/render/sky/StarsSelection.h"
#include "platform/core/SceneObject.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;

// Runs the label components against SkyTopicRecords, which store the labels so that text, colour,
// point and offset can be read back. The fixture builds a small star list, a selection and the two
// label components; tests then write the selection's star or constellation fields and look at the
// records. Star looks are read after a host Step, constellation looks directly after the write.
// StarsList keeps static state, so it is reset both before and after each test.
class ControlSkyTopicsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StarsList::ResetStatics();
        list = host.scene().CreateObject("Stars")->AddComponent<StarsList>();
        list->stars.resize(5);
        const char* names[] = {"Sun", "Sirius", "Canopus", "Vega", "Rigel"};
        // Each star's x equals its index, so a label's point tells which star it belongs to:
        // Canopus, index 2, lies at x = 2. Label keys are these indices, not ID_Hyg, which is one
        // higher.
        for (std::size_t i = 0; i < 5; ++i) {
            list->stars[i].Name = names[i];
            list->stars[i].ID_Hyg = static_cast<int>(i) + 1;
            list->stars[i].Pos3D = {static_cast<float>(i), 0.0f, 1.0f};
        }
        list->starKeysMain = {1, 2};
        list->constellations.resize(3);
        list->Link();
        list->constellations[0].nameLatin = "Andromeda";
        list->constellations[1].nameLatin = "Antlia";
        list->constellations[2].nameLatin = "Apus";
        for (auto& c : list->constellations) c.nameActual = c.nameLatin;
        selection = host.scene().CreateObject("Selection")->AddComponent<StarsSelection>();
        // The selection stays disabled; the tests set its hovered and selected entries by hand.
        selection->enabled(false);
        Plat::SceneObject* o = host.scene().CreateObject("Topics");
        // The object is inactive while the components get their label list and selection, so both
        // pointers are in place when it is activated at the end.
        o->SetActive(false);
        topics = o->AddComponent<StarsTopics>();
        topics->list = &labels;
        topics->selection = selection;
        consts = o->AddComponent<ConstellationTopics>();
        consts->list = &constLabels;
        consts->selection = selection;
        o->SetActive(true);
    }
    void TearDown() override { StarsList::ResetStatics(); }

    // Both records are declared before the host: members are destroyed in reverse order, so the
    // host and its components go first, while the lists they point to still exist.
    SkyTopicRecords labels;
    SkyTopicRecords constLabels;
    Plat::Testing::TestHost host;
    StarsList* list = nullptr;
    StarsSelection* selection = nullptr;
    StarsTopics* topics = nullptr;
    ConstellationTopics* consts = nullptr;
};

// The default set starts as the list's main keys, 1 and 2, and becomes 2, 3 and 4: label 1 goes, 2
// stays, 3 and 4 are added.
TEST_F(ControlSkyTopicsTest, DefaultSetChangesOnlyWithANewListKeepingCommonLabels)
{
    topics->SetDegKeysBase();
    ASSERT_EQ(labels.labels.size(), 2u);
    EXPECT_EQ(labels.labels[1].text, "Sirius");
    EXPECT_EQ(labels.labels[2].point.x, 2.0f);
    topics->SetDegKeysBase();  // the same list object: nothing
    EXPECT_TRUE(topics->updateDefKeys);
    const std::vector<int> nearStars = {2, 3, 4};
    topics->SetDefKeys(nearStars);
    EXPECT_EQ(labels.labels.count(1), 0u);
    EXPECT_EQ(labels.cleared, 1);
    EXPECT_EQ(topics->defKey, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(labels.labels[4].text, "Rigel");
}

// One label can be default, selected and hovered at once. Hover wins over selection, selection
// over the label's own colour, and a label that exists only for the hover goes away with it.
TEST_F(ControlSkyTopicsTest, SelectionAndHoverLooksAndTheirUndoing)
{
    topics->SetDegKeysBase();
    // Gives the label a colour of its own, different from the list's, to tell the two apart.
    topics->SetTopicColor(1, Plat::Color{0.5f, 0.5f, 0.5f, 1.0f});
    // Selecting a star with a default label recolours it and lowers it a little.
    selection->starSel.v(&list->stars[1]);
    host.Step();
    EXPECT_EQ(labels.labels[1].color, topics->selColor);
    EXPECT_EQ(labels.labels[1].minOffset, StarsTopics::kMarkOffset);
    // A view recolouring every label leaves the selection look.
    topics->SetTopicColor(1, Plat::Color{0.2f, 0.2f, 0.2f, 1.0f});
    // The colour set during the selection isn't shown but is remembered: the 0.2 grey, not the
    // earlier 0.5, comes back when the star is deselected.
    EXPECT_EQ(labels.labels[1].color, topics->selColor);
    // Hovered and selected the same star: one label in the hover colour.
    selection->starOver.v(&list->stars[1]);
    host.Step();
    EXPECT_EQ(labels.labels[1].color, topics->overColor);
    // Hovering a star without a default label adds one; leaving it removes it.
    selection->starOver.v(&list->stars[3]);
    host.Step();
    // The count comes first, as indexing a map with a missing key would add an entry.
    ASSERT_EQ(labels.labels.count(3), 1u);
    EXPECT_EQ(labels.labels[3].color, topics->overColor);
    // With the hover moved to star 3, star 1 falls back to the selection look, not to its own
    // colour.
    EXPECT_EQ(labels.labels[1].color, topics->selColor);
    selection->starOver.v(nullptr);
    host.Step();
    EXPECT_EQ(labels.labels.count(3), 0u);
    // Deselecting restores the label's own colour and offset.
    selection->starSel.v(nullptr);
    host.Step();
    ASSERT_EQ(labels.labels.count(1), 1u);
    EXPECT_EQ(labels.labels[1].color, (Plat::Color{0.2f, 0.2f, 0.2f, 1.0f}));
    EXPECT_EQ(labels.labels[1].minOffset, 0.0f);
}

// No Step runs in this test: name switches and selection changes must reach the labels within the
// call that makes them.
TEST_F(ControlSkyTopicsTest, ConstellationLabelsFollowNamesAndSelection)
{
    consts->CreateTopics();
    ASSERT_EQ(constLabels.labels.size(), 3u);
    EXPECT_EQ(constLabels.labels[2].text, "Apus");
    // The language switch is a static call on StarsList, yet labels already created must take the
    // new names.
    StarsList::SetConstellationNamesInLatin(false);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(constLabels.labels[i].text, list->constellations[static_cast<std::size_t>(i)].nameLocalized);
    StarsList::SetConstellationNamesInLatin(true);
    EXPECT_EQ(constLabels.labels[0].text, "Andromeda");
    selection->constSel.v(&list->constellations[1]);
    EXPECT_EQ(constLabels.labels[1].color, consts->colorSel);
    EXPECT_EQ(constLabels.labels[1].minOffset, 0.03f);
    selection->constOver.v(&list->constellations[1]);
    EXPECT_EQ(constLabels.labels[1].color, consts->colorOver);
    // Moving the hover from 1 to 2 must give 1 its selection look back, as it is still selected.
    selection->constOver.v(&list->constellations[2]);
    EXPECT_EQ(constLabels.labels[2].color, consts->colorOver);
    EXPECT_EQ(constLabels.labels[1].color, consts->colorSel);
    selection->constOver.v(nullptr);
    selection->constSel.v(nullptr);
    // With neither hover nor selection left, the label returns to the common colour of its list.
    EXPECT_EQ(constLabels.labels[1].color, constLabels.color);
    EXPECT_EQ(constLabels.labels[1].minOffset, 0.0f);
}

// CreateTopics is called directly, so neither a Step nor a star list is needed. The labels carry
// terms, and their keys 0 to 3 run north, east, south, west.
TEST(ControlNightskyTopics, FourCompassPointsOnTheHorizon)
{
    Plat::Testing::TestHost host;
    SkyTopicRecords records;
    NightskyTopics* compass = host.scene().CreateObject("Compass")->AddComponent<NightskyTopics>();
    compass->list = &records;
    compass->CreateTopics();
    ASSERT_EQ(records.labels.size(), 4u);
    EXPECT_EQ(records.labels[0].term, "basics/dirs/north");
    EXPECT_EQ(records.labels[1].term, "basics/dirs/east");
    EXPECT_EQ(records.labels[2].term, "basics/dirs/south");
    EXPECT_EQ(records.labels[3].term, "basics/dirs/west");
    EXPECT_EQ(records.labels[0].point.z, 1.0f);
    EXPECT_NEAR(records.labels[1].point.x, 1.0f, 1e-6f);
    EXPECT_NEAR(records.labels[2].point.z, -1.0f, 1e-6f);
    EXPECT_NEAR(records.labels[3].point.x, -1.0f, 1e-6f);
}

}  // namespace
