/*
 * Thins out the body labels once per view update, after the transforms are known. The work runs
 * from the camera's focus: first the body nearest above it, then the rest of the tree around its
 * proximity level, and last the parents crowded by their children. Each step sees the labels the
 * earlier ones switched off, so their order matters. Labels are reached through the view's addon
 * list, and without a label set the update does nothing.
 */
#include "view_addons/BodyTopicsVisibility.h"

#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "platform/core/FieldList.h"
#include "view_addons/BodyTopics.h"
#include "view_addons/PathLineVisibility.h"
#include "view_addons/ScreenTopicsAddon.h"
#include "view_addons/ViewAddonsList.h"

namespace Caelix::ViewAddons {

using ScreenTopics::BodyTopic;
using ScreenTopics::BodyTopics;

void BodyTopicsVisibility::Register()
{
    ViewAddon::Register();
    if (!view) return;
    view->onUpdateView_AfterElementTransformsAndStats -= {this, &BodyTopicsVisibility::UpdateBodyTopicsVisibility};
    view->onUpdateView_AfterElementTransformsAndStats += {this, &BodyTopicsVisibility::UpdateBodyTopicsVisibility};
}

void BodyTopicsVisibility::Unregister()
{
    ViewAddon::Unregister();
    if (view)
        view->onUpdateView_AfterElementTransformsAndStats -= {this, &BodyTopicsVisibility::UpdateBodyTopicsVisibility};
}

BodyTopics* BodyTopicsVisibility::Topics() const
{
    if (!view) return nullptr;
    // Null when the view has no addon list, when the listed entry is of another type, or when it
    // holds no body labels.
    ViewAddonsList* list = ViewAddonsList::ForView(view.get());
    auto* addon = list ? dynamic_cast<ScreenTopics::ScreenTopicsAddon*>(list->screenTopics.get()) : nullptr;
    return addon ? addon->bodyTopics.get() : nullptr;
}

Body* BodyTopicsVisibility::FindFirstBodyUpwards(const Element::Target& target)
{
    Body* result = nullptr;
    PathLineVisibility::ForEachBodyUpwards(target, [&](Body& b) {
        result = &b;
        // Returning false ends the walk, so the first body met is the result; returning true, as
        // the last step of the update does, carries on upwards.
        return false;
    });
    return result;
}

void BodyTopicsVisibility::DeactivateLabelsOf(const std::string& bodyID, const std::string& selID,
                                              const std::string& overID)
{
    if (bodyID == selID || bodyID == overID) return;
    BodyTopics* topics = Topics();
    if (!topics) return;
    for (auto& item : topics->items) {
        BodyTopic* t = item.get();
        Body* b = t ? t->body.get() : nullptr;
        if (b && b->id == bodyID) t->sceneObject().SetActive(false);
    }
}

void BodyTopicsVisibility::DisableSameLevelAndUpwards(Body& start, const Element::Target* target,
                                                      const Element::Target* from, const std::string& selID,
                                                      const std::string& overID)
{
    DisableLevel(start, target, from, selID, overID, 0);
}

// Walks the tree outwards from the start body, with f as the node it came from. The first call has
// no f, so it hides nothing and skips the start's children, and only steps up to the parent. From
// there each sibling branch is walked down and the climb goes on. Starting at a planet, its star
// and the other planets with their moons are visited, but its own moons are not.
void BodyTopicsVisibility::DisableLevel(Body& start, const Element::Target* t, const Element::Target* f,
                                        const std::string& selID, const std::string& overID, int depth)
{
    // Ends the climb above the root, where the parent is null, and bounds the recursion by the
    // tree depth limit.
    if (!t || t->IsEmpty() || depth >= Element::kMaxTreeDepth) return;
    Element* e = t->GetElementOrCreatedGroupKeyElement();
    if (!e) e = t->GetElementOrElementGroup();
    Body* b = e ? e->body() : nullptr;
    const Element::Target& own = start.selfTarget();
    // Level 0 is the start itself, 1 the node directly above it, and 2 everything further off.
    int level = 2;
    if (t->EqualsCountingWithCreatedGroupChild(&own))
        level = 0;
    else if (f && f->EqualsCountingWithCreatedGroupChild(&own))
        level = 1;
    // The direct parent loses its label only if its type differs from the start's; nodes at level
    // 2 lose theirs whatever their type.
    if (f && b && (level == 2 || b->type != start.type)) DeactivateLabelsOf(b->id, selID, overID);
    if (f && b) {
        for (const auto& child : b->childs) {
            Element* x = child.get();
            if (!x) continue;
            const Element::Target& xt = x->selfTarget();
            // Skips the branch the walk came from, which would otherwise be visited again.
            if (xt.EqualsCountingWithCreatedGroupChild(f)) continue;
            DisableLevel(start, &xt, t, selID, overID, depth + 1);
        }
    }
    const Element::Target* parent = t->GetParent();
    // A node entered from its parent does not climb back, so a downward walk stays inside its
    // branch.
    if (!f || !Element::Target::AreEqual(f, parent)) DisableLevel(start, parent, t, selID, overID, depth + 1);
}

void BodyTopicsVisibility::UpdateBodyTopicsVisibility()
{
    if (!view) return;
    BodyTopics* topics = Topics();
    if (!topics) return;
    std::string selID, overID;
    if (PointerEvents* p = view->pointerEvents.get()) {
        if (Body* s = p->GetElementSel().GetBody()) selID = s->id;
        if (Body* o = p->GetElementOver().GetBody()) overID = o->id;
    }
    const Element::Target& focus = view->target().focus();
    Body* near = FindFirstBodyUpwards(focus);
    if (near && near->view && !PointerEvents::IsElementValidForStats(*near)) {
        for (auto& item : topics->items) {
            BodyTopic* t = item.get();
            // The near body's own label goes even when distant labels are allowed; only the loop
            // below depends on that setting.
            if (t && t->body && t->body->id == near->id) {
                t->sceneObject().SetActive(false);
                break;
            }
        }
        if (!allowDistant) {
            // Half the near body's view distance, measured in the same space as the spacecraft
            // positions below. At a distance of 100, a craft 40 from its parent keeps its label
            // and one 50 away loses it.
            const float half = near->viewPosition().size() * 0.5f;
            const int space = near->viewPosition().space();
            for (auto& item : topics->items) {
                BodyTopic* t = item.get();
                Body* b = t ? t->body.get() : nullptr;
                if (!b) continue;
                if (b->id == near->id || b->id == selID || b->id == overID) continue;
                if (b->type == Body::BodyType::Spacecraft &&
                    b->parentTarget().EqualsCountingWithCreatedGroupChild(&near->selfTarget()) &&
                    b->position().GetSize(space) < half)
                    continue;
                t->sceneObject().SetActive(false);
            }
        }
    }
    if (allowDistant) return;
    if (Body* level = PathLineVisibility::FindNearestProximityLevelUpwards(focus))
        DisableSameLevelAndUpwards(*level, &level->selfTarget(), nullptr, selID, overID);
    if (PointerEvents* p = view->pointerEvents.get()) {
        // With the focus itself selected or hovered, the crowding step is skipped altogether.
        if (focus.EqualsCountingWithCreatedGroupChild(&p->GetElementSel()) ||
            focus.EqualsCountingWithCreatedGroupChild(&p->GetElementOver()))
            return;
    }
    PathLineVisibility::ForEachBodyUpwards(focus, [&](Body& k) {
        // A star keeps its name among its planets (each of which loses its
        // own label once it closes in on the star on screen).
        if (k.type == Body::BodyType::Star) return true;
        BodyTopic* label = topics->GetTopicID(&k);
        // A parent without a visible label has nothing to hide, but the walk goes on to the bodies
        // above it.
        if (!label || !label->sceneObject().activeSelf()) return true;
        const MSpace& kv = k.viewPosition();
        const float q = view->camera().QuadScreenSizePer(kv.size());
        for (const auto& child : k.childs) {
            Element* c = child.get();
            Body* x = c ? c->body() : nullptr;
            if (!x || !x->view) continue;
            if (x->type != Body::BodyType::Planet && x->type != Body::BodyType::Dwarf &&
                x->type != Body::BodyType::Moon)
                continue;
            // Only a child that shows its own name crowds the parent's: a
            // moon too near its planet on screen for a label of its own
            // (the schematic Moon seen from the solar-system overview)
            // leaves the planet named.
            const BodyTopic* own = topics->GetTopicID(x);
            if (!own || !own->sceneObject().activeSelf()) continue;
            // Multiplying by q turns the child's distance from its parent into a share of the
            // screen height: with q at 0.01, a child 20 away gives 0.2 and hides the parent's
            // label, while one 30 away gives 0.3 and does not. One such child is enough.
            if (q * x->position().GetSize(kv.space()) < 0.25f) {
                label->sceneObject().SetActive(false);
                break;
            }
        }
        return true;
    });
}

void BodyTopicsVisibility::Describe(Plat::FieldList& f)
{
    ViewAddon::Describe(f);
    f.Add("allowDistant", &BodyTopicsVisibility::allowDistant);
}

}  // namespace Caelix::ViewAddons
