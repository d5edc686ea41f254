/*
 * Thins out the body labels that BodyTopics has placed, once the view has updated its element
 * transforms. UpdateBodyTopicsVisibility looks up the label family, the selected and hovered ids
 * and the body nearest the focus, then applies the rules that depend on the focus, and last
 * settles clashes between labels that are still active. These steps only ever switch labels off;
 * switching them on again is left to BodyTopics::UpdateTopics. The order matters, because a label
 * hidden by the first rules must not push out another in a clash.
 */
#include "view_addons/topics/BodyTopicsVisibility.h"

#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "view_addons/topics/BodyTopics.h"
#include "view_addons/enablers/PathLineVisibility.h"
#include "view_addons/topics/ScreenTopicsAddon.h"
#include "view_addons/interact/ViewAddonsList.h"

namespace Caelix::ViewAddons {

using ScreenTopics::BodyTopic;
using ScreenTopics::BodyTopics;

void BodyTopicsVisibility::Register()
{
    ViewAddon::Register();
    if (!view) return;
    // Removing the handler before adding it keeps a single subscription when Register runs twice;
    // otherwise the rules would run twice per update.
    view->onUpdateView_AfterElementTransformsAndStats -= {this, &BodyTopicsVisibility::UpdateBodyTopicsVisibility};
    view->onUpdateView_AfterElementTransformsAndStats += {this, &BodyTopicsVisibility::UpdateBodyTopicsVisibility};
}

void BodyTopicsVisibility::Unregister()
{
    ViewAddon::Unregister();
    if (view)
        view->onUpdateView_AfterElementTransformsAndStats -= {this, &BodyTopicsVisibility::UpdateBodyTopicsVisibility};
}

// Looks the family up anew on each call instead of keeping a pointer. The result is null when
// there is no view, no addon list, no screen topics addon of the expected type or no body family.
BodyTopics* BodyTopicsVisibility::Topics() const
{
    if (!view) return nullptr;
    ViewAddonsList* list = ViewAddonsList::ForView(view.get());
    auto* addon = list ? dynamic_cast<ScreenTopics::ScreenTopicsAddon*>(list->screenTopics.get()) : nullptr;
    return addon ? addon->bodyTopics.get() : nullptr;
}

Body* BodyTopicsVisibility::FindFirstBodyUpwards(const Element::Target& target)
{
    Body* result = nullptr;
    PathLineVisibility::ForEachBodyUpwards(target, [&](Body& b) {
        result = &b;
        // Returning false ends the walk, so the result is the first body met from the target
        // upwards, or null when there is none.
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
    // Goes through the whole list without stopping at a match, because labels are matched by id
    // here and not by body identity.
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

// Walks the tree outwards from start, where f is the target the walk came from. The first call has
// no f, so it hides nothing, skips start's own children and only climbs. For a moon as start, its
// planet loses its label because the type differs, then the planet's other children and all they
// hold lose theirs, and the climb goes on to the star. A direct parent of the same type as start,
// such as a star around a star, keeps its label.
void BodyTopicsVisibility::DisableLevel(Body& start, const Element::Target* t, const Element::Target* f,
                                        const std::string& selID, const std::string& overID, int depth)
{
    if (!t || t->IsEmpty() || depth >= Element::kMaxTreeDepth) return;
    Element* e = t->GetElementOrCreatedGroupKeyElement();
    if (!e) e = t->GetElementOrElementGroup();
    Body* b = e ? e->body() : nullptr;
    const Element::Target& own = start.selfTarget();
    int level = 2;
    if (t->EqualsCountingWithCreatedGroupChild(&own))
        level = 0;
    else if (f && f->EqualsCountingWithCreatedGroupChild(&own))
        level = 1;
    if (f && b && (level == 2 || b->type != start.type)) DeactivateLabelsOf(b->id, selID, overID);
    if (f && b) {
        for (const auto& child : b->childs) {
            Element* x = child.get();
            if (!x) continue;
            const Element::Target& xt = x->selfTarget();
            // Skips the branch the walk just climbed out of; entering it again would hide the
            // labels of start's own subtree.
            if (xt.EqualsCountingWithCreatedGroupChild(f)) continue;
            DisableLevel(start, &xt, t, selID, overID, depth + 1);
        }
    }
    const Element::Target* parent = t->GetParent();
    // Climbs only when the parent is not where the walk came from, so a child reached from above
    // does not send it back up. Steps up and down both count towards the depth limit.
    if (!f || !Element::Target::AreEqual(f, parent)) DisableLevel(start, parent, t, selID, overID, depth + 1);
}

namespace {

// Kinds in the order in which their labels win a clash.
int KindRank(Body::BodyType type)
{
    switch (type) {
    case Body::BodyType::Star: return 0;
    case Body::BodyType::Planet: return 1;
    case Body::BodyType::Dwarf: return 2;
    case Body::BodyType::Moon: return 3;
    // Comets, spacecraft and the rest share the last rank, so distance decides among them.
    default: return 4;
    }
}

}  // namespace

// Returns a negative number when a keeps its label, a positive one when b does, and 0 when both
// may stay. The tests run from strongest to weakest: marked, focus, kind, distance from the
// camera. A focused moon therefore beats an unmarked star, and two marked bodies never hide each
// other.
int BodyTopicsVisibility::CompareCrowdedLabels(const Body& a, const Body& b, const std::string& selID,
                                               const std::string& overID, const Body* focus)
{
    const bool markedA = a.id == selID || a.id == overID;
    const bool markedB = b.id == selID || b.id == overID;
    if (markedA || markedB) return markedA && markedB ? 0 : (markedA ? -1 : 1);
    if (&a == focus) return -1;
    if (&b == focus) return 1;
    const int rankA = KindRank(a.type);
    const int rankB = KindRank(b.type);
    if (rankA != rankB) return rankA < rankB ? -1 : 1;
    const float da = a.viewPosition().size();
    // Measured in the space of a, since the two bodies may be in view groups with different units.
    const float db = b.viewPosition().GetSize(a.viewPosition().space());
    if (da < db) return -1;
    if (da > db) return 1;
    return 0;
}

void BodyTopicsVisibility::HideCrowdedLabels(BodyTopics& topics, const std::string& selID, const std::string& overID,
                                             const Body* focus)
{
    if (!topics.hideCloseTopics || !view) return;
    // The label crowding angle of the other families: 6 degrees at a
    // 60-degree field of view. Labels stand on the rays from the camera
    // through their places, so directions compare across view groups of
    // different units.
    const float clashCos = Plat::Vector3::MinCosOfAngleBelow(view->camera().fov * 6.0f / 60.0f);
    // Holds the labels that have won so far. Each active label is compared with these alone, so
    // one that has already lost takes no further part.
    shown_.clear();
    for (auto& item : topics.items) {
        BodyTopic* t = item.get();
        if (!t || !t->body || !t->sceneObject().activeSelf()) continue;
        const Plat::Vector3 p = t->transform().position();
        bool visible = true;
        for (std::size_t j = 0; j < shown_.size();) {
            BodyTopic* other = shown_[j];
            if (Plat::Vector3::CosAngle(p, other->transform().position()) >= clashCos) {
                const int r = CompareCrowdedLabels(*t->body, *other->body, selID, overID, focus);
                if (r < 0) {
                    other->sceneObject().SetActive(false);
                    shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(j));
                    // The erase moved the next label into slot j, so j must not advance.
                    continue;
                }
                if (r > 0) visible = false;
            }
            ++j;
        }
        if (visible) {
            shown_.push_back(t);
        } else {
            t->sceneObject().SetActive(false);
        }
    }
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
    ApplyRules(*topics, focus, near, selID, overID);
    HideCrowdedLabels(*topics, selID, overID, near);
}

void BodyTopicsVisibility::ApplyRules(BodyTopics& topicsRef, const Element::Target& focus, Body* near,
                                      const std::string& selID, const std::string& overID)
{
    BodyTopics* topics = &topicsRef;
    // Applies when the view is at a body that does not qualify for stats. That body's own label
    // goes even if it is selected or hovered, as this first loop makes no exception for marked
    // ids.
    if (near && near->view && !PointerEvents::IsElementValidForStats(*near)) {
        for (auto& item : topics->items) {
            BodyTopic* t = item.get();
            if (t && t->body && t->body->id == near->id) {
                t->sceneObject().SetActive(false);
                break;
            }
        }
        if (!allowDistant) {
            // Spacecraft that are children of the near body keep their labels while they are
            // closer to it than half the camera's distance. With the camera 10 units away, a craft
            // 4 units out stays and one 6 units out goes. Both lengths use the near body's space.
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
        // When the focus itself is selected or hovered, the crowding rule below is skipped and the
        // bodies above it keep their names.
        if (focus.EqualsCountingWithCreatedGroupChild(&p->GetElementSel()) ||
            focus.EqualsCountingWithCreatedGroupChild(&p->GetElementOver()))
            return;
    }
    // Climbs from the focus and hides a body's label when a named child stands within a quarter of
    // the screen measure. With q at 0.02, a child 10 units out gives 0.2 and hides it, while one
    // 15 units out gives 0.3 and does not. Going upwards matters: a body hidden at one step no
    // longer counts as a named child at the next.
    PathLineVisibility::ForEachBodyUpwards(focus, [&](Body& k) {
        // A star keeps its name among its planets (each of which loses its
        // own label once it closes in on the star on screen).
        if (k.type == Body::BodyType::Star) return true;
        BodyTopic* label = topics->GetTopicID(&k);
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
