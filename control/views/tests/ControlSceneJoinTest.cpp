// The joins of the Control scene on the built scene with the build's star
// catalogue: the sky's names reach the scene's label lists and follow the
// views, the selection hub mirrors the star pickers and a view switch clears
// them, the name search finds stars and constellations, the near-star
// position lines follow the near-stars view, and the compass points stand
// on the night sky's horizon.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "control/render/sky/ConstellationLines.h"
#include "control/render/sky/ControlSky.h"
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
#include "control/scene/SearchNames.h"
#include "control/scene/SelControl.h"
#include "control/scene/SolarBodyTopicList.h"
#include "control/views/ControlViewsBuild.h"
#include "control/views/ViewHeliocentric.h"
#include "control/views/ViewNightsky.h"
#include "control/views/ViewStarsNear.h"
#include "engine/location/LocationComponents.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Camera.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;

// Checks how the star sky, the label lists, the selection hub and the views work together once
// they are built into one scene. The fixture builds the scene, adds the sky from the catalogue,
// then the scene model and the views, and keeps pointers to the hub, the star objects and three
// views. A test enables a view, steps the host so that the labels catch up, and reads the state of
// the other parts. The star lists are static, so they are reset on both sides of each test.
class ControlSceneJoin : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The static star lists must be empty before AddControlSky fills them, or entries of an
        // earlier test could still be there.
        StarsList::ResetStatics();
        Caelix::RegisterLocationTemplates(host.templates());
        RegisterControlTemplates(host.templates());
        // The order matters: the scene comes first because the sky and the model are added to it,
        // and Control::A is read after the building is done.
        Plat::SceneObject* hubObject = BuildControlScene(host.scene());
        ASSERT_NE(hubObject, nullptr);
        Plat::Camera* camera = host.scene().CreateObject("SolarSystemCamera")->AddComponent<Plat::Camera>();
        ASSERT_NE(AddControlSky(host.scene(), *camera, CAELIX_STAR_CATALOGUE), nullptr);
        AddControlSceneModel(*hubObject, camera);
        ASSERT_NE(BuildControlViews(host.scene()), nullptr);
        hub = Control::A;
        stars = hub->stars.get();
        // The argument true makes the search include inactive objects, which is needed here
        // because no view has been enabled yet.
        helio = host.scene().FindObjectOfType<ViewHeliocentric>(true);
        sky = host.scene().FindObjectOfType<ViewNightsky>(true);
        near = host.scene().FindObjectOfType<ViewStarsNear>(true);
        ASSERT_TRUE(stars && helio && sky && near);
        host.Step(2);
    }
    void TearDown() override
    {
        // The views are disabled while the objects they act on still exist, then the scene is
        // destroyed. The pointers can be null when SetUp stopped at a failed assertion, hence the
        // check.
        for (ViewConstruct* v : {static_cast<ViewConstruct*>(helio), static_cast<ViewConstruct*>(sky),
                                 static_cast<ViewConstruct*>(near)})
            if (v) v->Disable();
        host.scene().DestroyAll(false);
        StarsList::ResetStatics();
    }

    // A list of another kind, or none, gives null; the tests assert the result where a missing
    // list would otherwise be dereferenced.
    static ScreenTopicList* ListOf(SkyTopicList* list)
    {
        auto* adapter = dynamic_cast<SkyTopicScreenList*>(list);
        return adapter ? adapter->list.get() : nullptr;
    }
    ScreenTopicList* StarLabels() const { return ListOf(stars->starsTopics->list); }
    ScreenTopicList* ConstellationLabels() const { return ListOf(stars->constTopics->list); }
    // Looks the name up by exact, case-sensitive comparison and returns the star's key, which the
    // tests also use as its index in Stars(). An unknown name gives -1.
    static int StarKey(const std::string& name)
    {
        for (const StarInfo& s : StarsList::Stars())
            if (s.Name == name) return s.key;
        return -1;
    }
    // Whether the label of `key` is drawn (its object on after the label step).
    static bool Drawn(const ScreenTopicList& list, int key)
    {
        // A label that was never made counts as not drawn, the same as one whose object is off.
        const ScreenTopic* t = list.GetTopic(key);
        return t && t->gameObject().activeSelf();
    }

    Plat::Testing::TestHost host;
    Control* hub = nullptr;
    SCStars* stars = nullptr;
    ViewHeliocentric* helio = nullptr;
    ViewNightsky* sky = nullptr;
    ViewStarsNear* near = nullptr;
};

TEST_F(ControlSceneJoin, TheNightSkyNamesStarsAndConstellationsAndTheHeliocentricViewHidesThem)
{
    // The list pointers are fetched once and used across all the view switches below, so the test
    // also relies on the lists being kept, not rebuilt.
    ScreenTopicList* starLabels = StarLabels();
    ScreenTopicList* constLabels = ConstellationLabels();
    ASSERT_TRUE(starLabels && constLabels);
    const int sirius = StarKey("Sirius");
    ASSERT_GE(sirius, 0);
    // The labels are drawn by the views' star camera on the sky's layer.
    EXPECT_EQ(starLabels->camera(), hub->camera->Camera_Stars.get());
    EXPECT_EQ(starLabels->gameObject().layer(), ControlStarsLayer());

    sky->Enable();
    host.Step(2);
    EXPECT_TRUE(starLabels->isActive);
    ASSERT_TRUE(Drawn(*starLabels, sirius));
    EXPECT_EQ(starLabels->GetTopic(sirius)->T->text(), "Sirius");
    // Every main star and every constellation is named.
    EXPECT_EQ(starLabels->topics.size(), StarsList::StarKeysMain().size());
    EXPECT_EQ(constLabels->topics.size(), StarsList::Constellations().size());
    const ConstellationInfo& orion = *std::find_if(StarsList::Constellations().begin(), StarsList::Constellations().end(),
                                                   [](const ConstellationInfo& c) { return c.nameLatin == "Orion"; });
    EXPECT_TRUE(Drawn(*constLabels, orion.id));
    EXPECT_TRUE(stars->constLines->active);
    EXPECT_TRUE(stars->selection->selectable && stars->selection->selectableConst);

    // No view is disabled by hand: enabling the heliocentric view is what ends the night sky and
    // turns its names, lines and pickers off.
    helio->Enable();
    host.Step(2);
    EXPECT_FALSE(starLabels->isActive);
    EXPECT_FALSE(Drawn(*starLabels, sirius));
    EXPECT_FALSE(Drawn(*constLabels, orion.id));
    EXPECT_FALSE(stars->constLines->active);
    EXPECT_FALSE(stars->selection->selectable || stars->selection->selectableConst);

    // Back again: the same labels, none made twice.
    sky->Enable();
    host.Step(2);
    EXPECT_TRUE(Drawn(*starLabels, sirius));
    EXPECT_EQ(starLabels->topics.size(), StarsList::StarKeysMain().size());
}

TEST_F(ControlSceneJoin, TheSelectionHubMirrorsTheStarPickersAndAViewSwitchClearsThem)
{
    sky->Enable();
    host.Step(1);
    SelControl* sel = hub->sel.get();
    ASSERT_NE(sel, nullptr);
    // The pickers hold pointers into the static lists, so the comparisons below are by address. A
    // star's key serves as its index, and its ID_Con as the index of its constellation.
    const StarInfo* vega = &StarsList::Stars()[static_cast<std::size_t>(StarKey("Vega"))];
    const ConstellationInfo* lyra = &StarsList::Constellations()[static_cast<std::size_t>(vega->ID_Con)];
    // The values are set on the star pickers and read back from the hub with no step between, so
    // the mirroring has to happen within the assignment.
    stars->selection->starSel.v(vega);
    stars->selection->constOver.v(lyra);
    EXPECT_EQ(sel->selStar.v(), vega);
    EXPECT_EQ(sel->overConst.v(), lyra);
    // The selected star's label takes the selection's look.
    host.Step(2);
    const ScreenTopic* label = StarLabels()->GetTopic(vega->key);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->gameObject().activeSelf());
    // The look is applied by the label step, not by the assignment, which is why the host is
    // stepped before the colour and offset are read.
    EXPECT_EQ(label->color, stars->starsTopics->selColor);
    EXPECT_GT(label->minOffset, 0.0f);

    // Again no step follows: the switch itself must have cleared both the pickers and the hub's
    // mirrored values by the time Enable returns.
    helio->Enable();
    EXPECT_EQ(stars->selection->starSel.v(), nullptr);
    EXPECT_EQ(stars->selection->constOver.v(), nullptr);
    EXPECT_EQ(sel->selStar.v(), nullptr);
    EXPECT_EQ(sel->overConst.v(), nullptr);
}

TEST_F(ControlSceneJoin, TheNameSearchFindsStarsAndConstellationsOfTheStarLists)
{
    ASSERT_NE(SearchNames::A.get(), nullptr);
    struct Case {
        const char* typed;
        SearchNames::Result::Type type;
        std::string name;
    };
    // The typed text covers a lower-case name (sirius), an unfinished one (Betelgeu) and a full
    // one (Cassiopeia), for stars and for constellations.
    const Case cases[] = {
        {"sirius", SearchNames::Result::Type::Star, "Sirius"},
        {"Betelgeu", SearchNames::Result::Type::Star, "Betelgeuse"},
        {"orion", SearchNames::Result::Type::Constellation, "Orion"},
        {"Cassiopeia", SearchNames::Result::Type::Constellation, "Cassiopeia"},
    };
    for (const Case& c : cases) {
        // The first result is the one compared. Its id indexes the star list or the constellation
        // list depending on its type, so the type is asserted before the id is used.
        const SearchNames::Result r = SearchNames::A->Search(c.typed, 5)[0];
        ASSERT_EQ(r.type, c.type) << c.typed;
        if (c.type == SearchNames::Result::Type::Star)
            EXPECT_EQ(StarsList::Stars()[static_cast<std::size_t>(r.id)].Name, c.name) << c.typed;
        else
            EXPECT_EQ(StarsList::Constellations()[static_cast<std::size_t>(r.id)].nameLatin, c.name) << c.typed;
    }
}

TEST_F(ControlSceneJoin, ThePositionLinesAndTheirStarNamesFollowTheNearStarsView)
{
    StarPositionLines* lines = host.scene().FindObjectOfType<StarPositionLines>(true);
    ASSERT_NE(lines, nullptr);
    // Before a view has been enabled the lines are off; the near-stars view is what turns them on.
    EXPECT_FALSE(lines->enabled());
    near->Enable();
    host.Step(2);
    EXPECT_TRUE(lines->enabled());
    EXPECT_TRUE(StarLabels()->isActive);
    // Both key lists are copied and sorted because the order of the labels is not part of what is
    // checked, just which stars are named.
    std::vector<int> expected = lines->starKeysTopic;
    std::vector<int> shown = stars->starsTopics->defKey;
    std::sort(expected.begin(), expected.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, expected);

    sky->Enable();
    host.Step(2);
    EXPECT_FALSE(lines->enabled());
    // After the switch the label keys must be back to the main stars, with none of the near-stars
    // view's own choice left over.
    shown = stars->starsTopics->defKey;
    expected = StarsList::StarKeysMain();
    std::sort(expected.begin(), expected.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, expected);
}

TEST_F(ControlSceneJoin, TheCompassPointsStandOnTheNightSkysHorizon)
{
    ASSERT_NE(sky->observerTopoRotation.get(), nullptr);
    // The compass labels belong to the object that carries the observer's local rotation, so they
    // turn with the ground of the chosen place.
    Plat::SceneObject& ground = sky->observerTopoRotation->gameObject();
    NightskyTopics* compass = ground.GetComponent<NightskyTopics>();
    ASSERT_NE(compass, nullptr);
    ScreenTopicList* list = ListOf(compass->list);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topics.size(), 4u);
    EXPECT_EQ(list->camera(), hub->camera->Camera_Observer.get());
    const char* terms[] = {"basics/dirs/north", "basics/dirs/east", "basics/dirs/south", "basics/dirs/west"};
    // The keys 0 to 3 run north, east, south, west. A height of 0 puts each point on the horizon
    // plane, at a distance of 10 from the observer's origin.
    for (int key = 0; key < 4; ++key) {
        const ScreenTopic* t = list->GetTopic(key);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->localizationPath, terms[key]);
        EXPECT_FLOAT_EQ(t->snapToPosition.y, 0.0f);
        EXPECT_NEAR(t->snapToPosition.magnitude(), 10.0f, 1e-4f);
    }
}

}  // namespace

namespace {

using namespace CaelixControl;

// Out among the near stars (tens of parsecs from the Sun) the names of the
// stars whose position lines show are drawn.
TEST_F(ControlSceneJoin, OutAmongTheNearStarsTheirNamesShow)
{
    near->Enable();
    ASSERT_NE(near->orbitMotion.get(), nullptr);
    // Walks the zoom up in steps of 0.01 to the first value at 20 parsecs or more; the bound of 1
    // ends the loop at the far end of the scale if that distance is never met.
    float zoom = 0.0f;
    while (zoom < 1.0f && ViewStarsNear::DistanceFromZoom(zoom) < 20.0f) zoom += 0.01f;
    near->orbitMotion->SetZoom(zoom, true);
    ScreenTopicList* labels = StarLabels();
    int shown = 0;
    // Names may need some frames to appear, so up to 60 are stepped, stopping at the first one
    // with a visible name.
    for (int i = 0; i < 60 && shown == 0; ++i) {
        host.Step(1);
        // An active object is not enough: a label that is on but fully transparent does not count
        // as shown.
        for (const Plat::Ref<ScreenTopic>& t : labels->topics)
            shown += t && t->gameObject().activeSelf() && t->T->color().a > 0.0f ? 1 : 0;
    }
    EXPECT_GT(shown, 0) << "at " << ViewStarsNear::DistanceFromZoom(zoom) << " pc";
}

}  // namespace
