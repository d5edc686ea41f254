#include "vr/VROptions.h"

#include "engine/Body.h"
#include "engine/View.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "sky/StarsGroup.h"
#include "view_addons/enablers/BodiesEnabler.h"
#include "view_addons/topics/BodyTopicsVisibility.h"
#include "view_addons/enablers/PathLineVisibility.h"
#include "view_addons/enablers/Schematizer.h"
#include "view_addons/topics/ScreenTopicsAddon.h"
#include "view_addons/base/ViewAddon.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/interact/ViewInteractFirstPerson.h"
#include "vr/VRRotation.h"

namespace Caelix::VR {

namespace {
void SetActive(ViewAddons::ViewAddon* addon, bool active)
{
    if (addon && addon->sceneObject().activeSelf() != active) addon->sceneObject().SetActive(active);
}
}  // namespace

void VROptions::Init()
{
    if (initDone) return;
    initDone = true;
    ResetDefaultValues();
}

void VROptions::ResetDefaultValues()
{
    View* v = view.get();
    if (!v) return;
    View::ElementsCategorized& all = v->elementsAll;
    // 1, 2. No orbit paths; no deep-sky objects or terrains.
    for (Body* b : all.bodies) {
        if (b) b->enablePathLine = false;
    }
    for (const Plat::Ref<Element>& ref : all.elements) {
        if (Element* e = ref.get(); e && e->dso()) e->enableElement = false;
    }
    for (Element* t : all.terrains) {
        if (t) t->enableElement = false;
    }
    ViewAddons::ViewAddonsList* list = ViewAddons::ViewAddonsList::ForView(v);
    if (list) {
        // 3. Every add-on and mode off.
        list->DisableAll();
        // 4. The walking character.
        if (ViewAddons::ViewInteractFirstPerson* fp = list->firstPerson()) {
            fp->moveSpeedMaxType = ViewAddons::ViewInteractFirstPerson::MoveSpeedMaxType::MSpace;
            fp->characterHeight = 1.6f;
            fp->characterYCenterPercent = -1.0f;
            fp->characterRadius = 0.4f;
            fp->characterSpace = 0;
            fp->moveSpeedMaxMSpace = MDist(1.0f, 0);
        }
        // 5. No interaction mode.
        list->ClearInteracts();
        // 6. Bodies but comets, dwarf planets and spacecraft.
        if (auto* enabler = dynamic_cast<ViewAddons::BodiesEnabler*>(list->bodiesEnabler.get())) {
            SetActive(enabler, true);
            enabler->ClearOverrides();
            enabler->DisableType(Body::BodyType::Comet, true);
            enabler->DisableType(Body::BodyType::Dwarf, true);
            enabler->DisableType(Body::BodyType::Spacecraft, true);
        }
        // 7. Real sizes, no belts.
        if (auto* schematic = dynamic_cast<ViewAddons::Schematizer*>(list->schematizer.get())) {
            // Setting the blend switches the mode on: it goes off after.
            schematic->SchematizeSizes(0.0f, false);
            SetActive(schematic, false);
            schematic->enableAsteroidBelt = false;
            schematic->enableKuiperBelt = false;
        }
        // 8. No ground grid.
        SetActive(list->groundGrid.get(), false);
        // 9, 10. Orbit paths off; body labels near the view only.
        if (auto* paths = dynamic_cast<ViewAddons::PathLineVisibility*>(list->pathLineVisibility.get())) {
            SetActive(paths, false);
            paths->allowDistant = false;
        }
        if (auto* labels = dynamic_cast<ViewAddons::BodyTopicsVisibility*>(list->bodyTopicsVisibility.get())) {
            SetActive(labels, true);
            labels->allowDistant = false;
        }
        // 11. No screen labels of any kind.
        if (auto* topics = dynamic_cast<ViewAddons::ScreenTopics::ScreenTopicsAddon*>(list->screenTopics.get())) {
            SetActive(topics, false);
            topics->DisableAllTypes();
        }
        // 12, 13. No position lines; lens flares.
        SetActive(list->positionLines.get(), false);
        SetActive(list->lensFlares.get(), true);
    }
    // 14. Stars and constellation lines, localized names, nothing picked.
    if (Stars::StarsGroup* stars = all.starsGroup) {
        stars->stars.enableParticles = true;
        Stars::ConstellationsControl& c = stars->constellations;
        c.enableType = Stars::ConstellationsControl::EnableType::All;
        c.enableBoundaryLines = false;
        c.enableAsterismLines = false;
        c.enableLinesAsterisSwitch2DTo3D = true;
        c.data.nameSource = Stars::ConstellationsData::NameSource::Localized;
        stars->enableFindingPointerObject = Stars::StarsGroup::EnableFindingPointerObject::None;
    }
    // 15. Terrains (again, as the terrain list says).
    for (Element* t : all.terrains) {
        if (t) t->enableElement = false;
    }
    // 16. The view target at its focus, unturned.
    View::Target& target = v->target();
    target.includeFocusRotation = true;
    target._position = MSpace();
    target.rotation = Plat::Quaternion::identity;
    // 17. No default yaw for the head.
    if (VRRotation* r = vrRotation.get()) r->ClearDefaultViewRotationY();
}

void VROptions::Describe(Plat::FieldList& f)
{
    f.Add("view", &VROptions::view);
    f.Add("vrRotation", &VROptions::vrRotation);
}

}  // namespace Caelix::VR
