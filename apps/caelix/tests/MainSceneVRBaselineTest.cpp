// The stereo edition's baseline applied to the main scene's view.

#include "apps/caelix/tests/MainSceneFixture.h"

#include "engine/Body.h"
#include "engine/Element.h"
#include "sky/StarsGroup.h"
#include "view_addons/enablers/BodiesEnabler.h"
#include "view_addons/topics/BodyTopicsVisibility.h"
#include "view_addons/base/ViewAddon.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/interact/ViewInteractFirstPerson.h"
#include "vr/VROptions.h"
#include "vr/VRRotation.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

// What the baseline decides, read back from the view.
std::string BaselineState(View& view, ViewAddons::ViewAddonsList& list)
{
    // Builds one text from three parts: a letter for each body, one for each deep-sky element and
    // a digit for each add-on. Two bodies without path lines, one hidden deep-sky element and two
    // add-ons with only the first active give "pp|d|10". Two equal texts mean equal switches in
    // the same order.
    std::string s;
    for (Body* b : view.elementsAll.bodies) s += b->enablePathLine ? "P" : "p";
    s += "|";
    for (const Plat::Ref<Element>& e : view.elementsAll.elements)
        if (e && e->dso()) s += e->enableElement ? "D" : "d";
    s += "|";
    // An empty entry counts as 0, so the digits keep their places in the list.
    for (ViewAddons::ViewAddon* a : list.all) s += a && a->sceneObject().activeSelf() ? "1" : "0";
    return s;
}

TEST_F(MainSceneTest, TheVRBaselineLeavesOnlyBodiesLabelsFlaresAndStars)
{
    ASSERT_TRUE(Load());
    host.Step(5);
    ViewAddons::ViewAddonsList* list = ViewAddons::ViewAddonsList::ForView(view);
    ASSERT_NE(list, nullptr);
    Plat::SceneObject* object = Plat::SceneObject::Create("VR");
    auto* options = object->AddComponent<VR::VROptions>();
    auto* rotation = object->AddComponent<VR::VRRotation>();
    // Both links are set before Init, which works on the view and the rotation through them.
    options->view = view;
    options->vrRotation = rotation;
    // This angle and the view rotation below start away from the baseline, so the zero and the
    // identity checked later prove a reset and not an untouched default.
    rotation->appendViewRotationYToVRRotation = 35.0f;
    view->target().rotation = Plat::Quaternion::Euler(10.0f, 20.0f, 30.0f);
    options->Init();
    EXPECT_TRUE(options->initDone);

    for (Body* b : view->elementsAll.bodies) EXPECT_FALSE(b->enablePathLine) << b->id;
    // Counted because a view without deep-sky elements would pass the loop without checking
    // anything.
    int dso = 0;
    for (const Plat::Ref<Element>& e : view->elementsAll.elements) {
        if (e && e->dso()) {
            ++dso;
            EXPECT_FALSE(e->enableElement) << e->id;
        }
    }
    EXPECT_GT(dso, 0);
    for (Element* t : view->elementsAll.terrains) EXPECT_FALSE(t->enableElement) << t->id;
    // Only the body enabler, the body labels and the lens flares stay on.
    for (ViewAddons::ViewAddon* a : list->all) {
        const bool on = a->sceneObject().activeSelf();
        // Compared by address, so an add-on is wanted only if it is the very object the list
        // names.
        const bool wanted = a == list->bodiesEnabler.get() || a == list->bodyTopicsVisibility.get() ||
                            a == list->lensFlares.get();
        EXPECT_EQ(on, wanted) << a->sceneObject().name;
    }
    auto* enabler = dynamic_cast<ViewAddons::BodiesEnabler*>(list->bodiesEnabler.get());
    ASSERT_NE(enabler, nullptr);
    for (Body::BodyType t : {Body::BodyType::Comet, Body::BodyType::Dwarf, Body::BodyType::Spacecraft})
        EXPECT_NE(std::find(enabler->disableTypes.begin(), enabler->disableTypes.end(), t), enabler->disableTypes.end());
    // With the three different types found above, a size of 3 leaves no room for a further type or
    // a duplicate.
    EXPECT_EQ(enabler->disableTypes.size(), 3u);
    // The first-person add-on is optional here: without one, its four values are not checked.
    if (ViewAddons::ViewInteractFirstPerson* fp = list->firstPerson()) {
        EXPECT_FLOAT_EQ(fp->characterHeight, 1.6f);
        EXPECT_FLOAT_EQ(fp->characterYCenterPercent, -1.0f);
        EXPECT_FLOAT_EQ(fp->characterRadius, 0.4f);
        EXPECT_EQ(fp->characterSpace, 0);
    }
    Stars::StarsGroup* stars = view->elementsAll.starsGroup;
    ASSERT_NE(stars, nullptr);
    EXPECT_TRUE(stars->stars.enableParticles);
    EXPECT_FALSE(stars->constellations.enableBoundaryLines);
    EXPECT_FALSE(stars->constellations.enableAsterismLines);
    EXPECT_EQ(stars->constellations.data.nameSource, Stars::ConstellationsData::NameSource::Localized);
    EXPECT_EQ(stars->enableFindingPointerObject, Stars::StarsGroup::EnableFindingPointerObject::None);
    EXPECT_TRUE(view->target().includeFocusRotation);
    EXPECT_TRUE(view->target().rotation == Plat::Quaternion::identity);
    EXPECT_EQ(rotation->appendViewRotationYToVRRotation, 0.0f);

    // Twice in a row: the same state.
    const std::string once = BaselineState(*view, *list);
    // A second reset must leave every switch where it is. One that toggled a path line would turn
    // a "p" into "P" and break the comparison.
    options->ResetDefaultValues();
    EXPECT_EQ(BaselineState(*view, *list), once);
    // A few more frames let errors that arise only while the scene runs reach the log before it is
    // checked.
    host.Step(3);
    EXPECT_EQ(UnexpectedErrors(), "");
}

}  // namespace
}  // namespace Caelix::Program::Tests
