/*
 * Thins out the orbit paths in two steps around the view's attach. BeforeElementsAttach sets
 * enablePathLine from the allow switch; AfterElementsAttach then detaches paths according to where
 * the camera is. It works from the focus up the parent chain: near paths go first and their ids
 * are kept in disabledNearIDs, then the nearest proximity level is found, and the ids of its
 * children gathered in enabledIDs decide what may stay.
 */
#include "view_addons/enablers/PathLineVisibility.h"

#include "engine/PathLine.h"
#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "orbits/Calc.h"
#include "orbits/CalcElliptic.h"
#include "platform/core/FieldList.h"

#include <algorithm>
#include <cmath>

namespace Caelix::ViewAddons {

namespace {

// A path counts as attached while its view is set; Detach tests this first, so calling it on a
// detached path does nothing.
bool PathAttached(Body& b) { return b.pathLine && b.pathLine->view; }

void Detach(Body& b)
{
    if (PathAttached(b)) b.pathLine->DetachFromView();
}

bool IsEarthSatellite(Body& b)
{
    if (b.type != Body::BodyType::Spacecraft) return false;
    Calc* c = b.calc();
    return c && c->tle();
}

}  // namespace

void PathLineVisibility::Register()
{
    ViewAddon::Register();
    if (!view) return;
    view->onUpdateView_BeforeElementsAttach -= {this, &PathLineVisibility::BeforeElementsAttach};
    view->onUpdateView_BeforeElementsAttach += {this, &PathLineVisibility::BeforeElementsAttach};
    view->onUpdateView_AfterElementsAttach -= {this, &PathLineVisibility::AfterElementsAttach};
    view->onUpdateView_AfterElementsAttach += {this, &PathLineVisibility::AfterElementsAttach};
}

void PathLineVisibility::Unregister()
{
    ViewAddon::Unregister();
    if (!view) return;
    view->onUpdateView_BeforeElementsAttach -= {this, &PathLineVisibility::BeforeElementsAttach};
    view->onUpdateView_AfterElementsAttach -= {this, &PathLineVisibility::AfterElementsAttach};
}

void PathLineVisibility::BeforeElementsAttach()
{
    if (!view) return;
    for (const auto& ref : view->elementsAll.elements) {
        Element* e = ref.get();
        if (Body* b = e ? e->body() : nullptr) b->enablePathLine = allow;
    }
}

Body* PathLineVisibility::FindNearestProximityLevelUpwards(const Element::Target& target)
{
    Body* result = nullptr;
    ForEachBodyUpwards(target, [&](Body& b) {
        // The extent is read in the unit exponent of the view position, so that the plain sizes
        // can be compared below.
        const int space = b.viewPosition().space();
        float extent = b.radius().GetSize(space);
        for (const auto& child : b.childs) {
            Element* c = child.get();
            Body* x = c ? c->body() : nullptr;
            if (!x) continue;
            Calc* calc = x->calc();
            CalcElliptic* ell = calc ? calc->elliptic() : nullptr;
            // A child without an elliptic orbit counts by its current distance instead.
            const float d = ell ? ell->smAxis.GetSize(space) : x->position().GetSize(space);
            if (d > extent) extent = d;
        }
        // With an extent of 2 the body qualifies while its distance is under 60. The walk stops at
        // the first match, so a moon that qualifies wins over its planet.
        if (b.viewPosition().size() < ProximityDistanceRatio * extent) {
            result = &b;
            return false;
        }
        return true;
    });
    return result;
}

Body* PathLineVisibility::FindFirstSphereBodyUpwards(const Element::Target& target)
{
    Body* result = nullptr;
    ForEachBodyUpwards(target, [&](Body& b) {
        if (b.IsOccludingType()) {
            result = &b;
            return false;
        }
        return true;
    });
    return result;
}

void PathLineVisibility::DetachNearPathLinesUpwards(const Element::Target& target, std::vector<std::string>& ids)
{
    ids.clear();
    ForEachBodyUpwards(target, [&](Body& b) {
        if (PathAttached(b)) {
            PathLine& path = *b.pathLine;
            const int space = path.radius().space();
            // With a path radius of 200 the path goes once the body is nearer than 5.
            if (b.viewPosition().GetSize(space) < 0.025f * path.radius().size()) {
                path.DetachFromView();
                ids.push_back(b.id);
            }
        }
        return true;
    });
}

void PathLineVisibility::DetachAllBasedOnDistance()
{
    if (!view) return;
    for (Body* b : view->elementsAll.bodies) {
        if (b) Detach(*b);
    }
}

void PathLineVisibility::AfterElementsAttach()
{
    if (!view) return;
    // Going from the end keeps the index in range should a detach shorten the list.
    for (int i = static_cast<int>(view->elements.size()) - 1; i >= 0; --i) {
        Element* e = view->elements[static_cast<std::size_t>(i)];
        Body* b = e ? e->body() : nullptr;
        if (!b) continue;
        b->enablePathLine = allow;
        if (!allow) Detach(*b);
    }
    if (!allow) return;
    const Element::Target& focus = view->target().focus();
    // Runs before the allowDistant exit, so near paths go in either mode, and it refills the id
    // list tested further down.
    DetachNearPathLinesUpwards(focus, disabledNearIDs);
    if (allowDistant) return;

    if (Body* s = FindFirstSphereBodyUpwards(focus)) {
        const int space = s->radius().space();
        const float height = s->CalculateViewDistanceFromRadius(view->target(), space);
        // Both sides use the exponent of the body's radius: a radius of 6000 gives a limit of 6.
        if (height < 0.001f * s->radius().size()) {
            DetachAllBasedOnDistance();
            return;
        }
    }
    Body* level = FindNearestProximityLevelUpwards(focus);
    if (!level) {
        DetachAllBasedOnDistance();
        return;
    }
    enabledIDs.clear();
    for (const auto& child : level->childs) {
        Element* c = child.get();
        Body* x = c ? c->body() : nullptr;
        if (!x) continue;
        // The camera is very close to this child compared with its orbit, so its siblings' orbits
        // are dropped too, along with all other paths of the view's bodies.
        if (std::find(disabledNearIDs.begin(), disabledNearIDs.end(), x->id) != disabledNearIDs.end()) {
            DetachAllBasedOnDistance();
            return;
        }
        if (PathAttached(*x)) enabledIDs.push_back(x->id);
    }
    if (level->type == Body::BodyType::Planet) {
        PointerEvents* p = view->pointerEvents.get();
        int i = 0;
        for (const auto& child : level->childs) {
            Element* c = child.get();
            Body* x = c ? c->body() : nullptr;
            if (!x || !IsEarthSatellite(*x) || !x->pathLine) continue;
            // The selected or focused satellite keeps all its path points and is not dropped by
            // the count, though it still takes a number in it.
            const bool d = p && (p->GetElementSel().EqualsCountingWithCreatedGroupChild(&x->selfTarget()) ||
                                 p->elementFocus.EqualsCountingWithCreatedGroupChild(&x->selfTarget()));
            // Numbers 0 to 19 get half the points, 20 to 79 get 0.15 of them, and from 80 on the
            // id is taken out, which makes the loop below detach the path.
            if (!d && i >= 80) {
                enabledIDs.erase(std::remove(enabledIDs.begin(), enabledIDs.end(), x->id), enabledIDs.end());
            } else {
                x->pathLine->limitLinePointsRatio = d ? 1.0f : (i < 20 ? 0.5f : 0.15f);
            }
            ++i;
        }
    }
    for (Body* b : view->elementsAll.bodies) {
        if (!b || !PathAttached(*b)) continue;
        if (std::find(enabledIDs.begin(), enabledIDs.end(), b->id) == enabledIDs.end()) {
            Detach(*b);
            continue;
        }
        Calc* calc = b->calc();
        if (!calc || !calc->elliptic()) continue;
        PathLine& path = *b->pathLine;
        const int space = path.radius().space();
        const float dist = path.viewPosition().GetSize(space);
        const float radius = path.radius().size();
        if (dist < radius && radius > 0.0f) {
            const float r = dist / radius;
            const float limit = b->type == Body::BodyType::Star ? 2.0f : 0.1f;
            // Here r is below 1, so the limit of 2 drops a star's path anywhere inside its radius.
            // For other bodies a distance of 5 in a radius of 100 gives 0.05 and detaches, while
            // 20 gives 0.2 and stays. Paths with the parabolic date points are exempt.
            if (r < limit && path.datePointsType() != PathLine::DatePoints::Type::ParabolicExponentialFromPerihelion)
                path.DetachFromView();
        }
    }
}

void PathLineVisibility::Describe(Plat::FieldList& f)
{
    ViewAddon::Describe(f);
    f.Add("allow", &PathLineVisibility::allow);
    f.Add("allowDistant", &PathLineVisibility::allowDistant);
}

}  // namespace Caelix::ViewAddons
