/*
 * Pins an engine to one displayed element by writing a fixed set of options into the shared view,
 * clock, elements, add-ons and star group. That reset runs before the core start and once more in
 * the first active frame of the current instance, because other start-up code may change the same
 * state in between. Each update then turns the base element so that its up axis follows its
 * position, and only after that runs the core update. The view, base element and clock may each be
 * empty, and the reset skips what depends on the missing one.
 */
#include "startup/ProxyProjectEngine.h"

#include "engine/Body.h"
#include "engine/ElementTarget.h"
#include "engine/View.h"
#include "engine/base/Date.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Quaternion.h"
#include "sky/StarsGroup.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/interact/ViewInteractOrbit.h"
#include "view_addons/overlays/GroundGrid.h"

namespace Caelix::ProxyProject {

void ProxyProjectEngine::InitEngine(bool start)
{
    (void)start;
    Engine::InitEngine(true);
}

void ProxyProjectEngine::StartEngine()
{
    ResetDefaultOptions();
    Engine::StartEngine();
}

void ProxyProjectEngine::Update()
{
    // The scene's own start-up pieces (the main scene's first add-ons) run
    // after the set-up: the edition's fixed state is put again in the first
    // frame.
    if (!firstFrameDone_ && isActiveAndEnabled() && Instance() == this) {
        // The flag is set before the reset and is not cleared again, so disabling and enabling the
        // engine later does not bring the fixed options back.
        firstFrameDone_ = true;
        ResetDefaultOptions();
    }
    if (Element* base = baseElement.get()) {
        const Plat::Vector3 up = base->position().vector().normalized();
        // At the centre there is no "up" to stand on: the rotation stays.
        if (up.sqrMagnitude() > 0.0f) base->SetRotation(Plat::Quaternion::FromToRotation(Plat::Vector3::up, up));
    }
    Engine::Update();
}

void ProxyProjectEngine::ResetDefaultOptions()
{
    View* v = view.get();
    Element* base = baseElement.get();
    if (v && base) {
        View::Target& target = v->target();
        target.focus().CopyFrom(base->selfTarget());
        target.includeFocusRotation = true;
        const MDist& radius = base->radius();
        // The space is taken from the radius so that the bare number below has the radius's unit:
        // a radius of size 2 puts the camera 6 of those units out.
        target.position().space(radius.space());
        target.position().SetSphere(0.0f, 30.0f, radius.size() * 3.0f);
    }
    if (Date* d = date.get()) d->SetPlayType(Date::PlayType::Actual);
    if (v) {
        for (Element* e : v->GetElements(true)) {
            if (!e) continue;
            e->enableElement = true;
            if (e->dso()) e->enableElement = false;
            // The tests run in order and a later one wins: an element that is both deep-sky and
            // proxy ends up enabled only if it is the base element, and the body types below end
            // up disabled whatever came before.
            if (e->proxy()) e->enableElement = e == base;
            if (Body* b = e->body()) {
                b->enablePathLine = false;
                using T = Body::BodyType;
                if (b->type == T::Dwarf || b->type == T::Comet || b->type == T::Spacecraft) b->enableElement = false;
            }
        }
    }
    // Only the orbit interaction, the ground grid under the element and no
    // position lines.
    if (ViewAddons::ViewAddonsList* list = v ? ViewAddons::ViewAddonsList::ForView(v) : nullptr) {
        // Everything goes off first, and the two wanted pieces are switched on afterwards; the
        // other order would turn them off again.
        list->DisableAll();
        list->SetInteract(list->interactOrbit.get());
        if (auto* grid = dynamic_cast<ViewAddons::GroundGrid::GroundGridAddon*>(list->groundGrid.get())) {
            grid->sceneObject().SetActive(true);
            grid->positionOffsetRatio(GroundGridOffsetRatio);
        }
        if (ViewAddons::ViewAddon* lines = list->positionLines.get()) lines->sceneObject().SetActive(false);
    }
    // No star particles, constellations or star picking.
    if (Stars::StarsGroup* stars = v ? v->elementsAll.starsGroup : nullptr) {
        stars->stars.enableParticles = false;
        stars->constellations.enableType = Stars::ConstellationsControl::EnableType::None;
        stars->enableFindingPointerObject = Stars::StarsGroup::EnableFindingPointerObject::None;
    }
}

void ProxyProjectEngine::Describe(Plat::FieldList& f)
{
    Engine::Describe(f);
    f.Add("baseElement", &ProxyProjectEngine::baseElement);
}

}  // namespace Caelix::ProxyProject
