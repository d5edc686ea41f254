// Caelix::Body: position at a day, maximum view distance, near/far, attach
// and display type, finalize, visible radius, orbit path and orbit extremes.

#include "engine/Body.h"

#include "engine/ElementGroup.h"
#include "engine/ElementTarget.h"
#include "engine/ModelComet.h"
#include "engine/ModelParticle.h"
#include "engine/ModelPlanet.h"
#include "engine/PathLine.h"
#include "engine/PointerEvents.h"
#include "engine/Protoforms.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/ViewGroup.h"
#include "engine/base/Date.h"
#include "engine/Engine.h"
#include "orbits/Calc.h"
#include "orbits/CalcElliptic.h"
#include "orbits/CalcEphemeris.h"
#include "orbits/CalcParabolic.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Caelix {

// Moves a body along its orbit and decides how a view shows it. The orbit component supplies
// position, rotation and radius for a day; the view distance limit is derived from the orbit's or
// the body's size. In a view pass, BeforeAttachToViewIncludingChilds prepares the orbit path,
// AttachToView checks day and distance and picks the display type, and FinalizeView then places
// model and particle and tests the pointer. The later steps read _displayType and _viewPosition,
// so they depend on the attach step having run. The remaining methods search orbits for extremes
// or exchange the orbit component.
MDist Body::tempDist;
// Both statics are scratch space shared by all bodies. A value left here lasts only until the next
// method that writes it, so read or copy it at once.
MSpace Body::tempSpace;

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// NaN stands for a missing engine or clock. It compares unequal even to itself, so test it with
// std::isnan.
double ClockJD(View& view)
{
    Engine* engine = view.engine.get();
    Date* date = engine ? engine->date.get() : nullptr;
    return date ? date->jd : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

// Finds the orbit component and remembers the answer, including "none", until Calc::ChangeCount()
// moves. The count is not tied to one body: a change elsewhere costs this body one more look.
Calc* Body::calc()
{
    // No orbit component was made or destroyed since the last look: the
    // answer stands (an absent one stays absent).
    const std::uint64_t now = Calc::ChangeCount();
    if (calcSeenAt_ == now) return calcSeen_;
    // Looked up again while absent: an orbit component added after the body
    // (a maker adding both) is found on the next read.
    if (!_calc) _calc = sceneObject().GetComponent<Calc>();
    // The raw pointer is valid only for the count stored with it, so the two are written together.
    calcSeen_ = _calc.get();
    calcSeenAt_ = now;
    return calcSeen_;
}

// A body without an orbit component has no date limits, so any day is allowed.
bool Body::IsJDAllowed(double jd)
{
    Calc* c = calc();
    return !c || c->IsJDAllowed(jd);
}

// Takes over the orbit's values only for a new and allowed day. On a day outside the orbit's range
// the body keeps its last position and radius, but the base step still runs. A NaN day skips both.
void Body::UpdatePositionRotationAndRadius(double jd)
{
    if (std::isnan(jd)) return;
    // If the component's own day is still NaN, this comparison is true, so the first real day is
    // calculated.
    if (Calc* c = calc(); c && c->jd != jd && c->IsJDAllowed(jd)) {
        c->SetJD(jd);
        _position.CopyFrom(c->position);
        _rotation = c->rotation;
        _radius = c->radius;
    }
    Element::UpdatePositionRotationAndRadius(jd);
}

void Body::UpdateViewDistanceMax() { CalculateViewDistanceMax(*this, _viewDistanceMax); }

// Picks a reference size s and a factor f by the kind of body, turns them into a distance, and
// raises that to at least the base class's limit for the radius. Stars use their distance from a
// parent body, their group's value or their own radius; other bodies use their orbit's size, or
// without a known orbit their position or radius.
void Body::CalculateViewDistanceMax(Body& body, MDist& result)
{
    Calc* c = body.calc();
    const MDist& radius = body._radius;
    MDist s;
    float f = 0.1f;
    bool fromGroup = false;
    if (body.type == BodyType::Star) {
        const Target& parent = body.parentTarget();
        Element* parentElement = parent.dataType == Target::Type::Element ? parent.element.get() : nullptr;
        if (parentElement && parentElement->body()) {
            s = MDist(body._position.size(), body._position.space());
            f = 0.001f;
        } else if (body.keyElementGroup && body.keyElementKey != -1) {
            // The group writes the result itself. Without this flag the conversion below would
            // overwrite it with one made from the empty s.
            fromGroup = true;
            body.keyElementGroup->GetKeyChildViewDistanceMax(body.keyElementKey, result);
        } else {
            s = radius;
            f = 0.01f;
        }
    } else if (CalcElliptic* e = c ? c->elliptic() : nullptr) {
        if (Metrics::IsAboutZero(e->smAxis.size())) {
            Plat::Log::Error("Cannot Find View Distance Max - No SM Axis found for ID[" + body.id + "]");
        }
        s = e->smAxis;
    } else if (CalcParabolic* p = c ? c->parabolic() : nullptr) {
        // -kMaxSingle marks a first available day that has not been filled in yet.
        if (p->jd_available_min == -CalcParabolic::kMaxSingle) {
            Plat::Log::Error("Cannot Find View Distance Max - Min Available JD Not Updated for ID[" + body.id + "]");
        }
        // The distance on the first available day stands for the size of this orbit.
        p->CalcJDPosition(p->jd_available_min, tempSpace);
        s = MDist(tempSpace.size(), tempSpace.space());
        f = 0.01f;
    } else if (CalcEphemeris* eph = c ? c->ephemeris() : nullptr) {
        s = eph->furthestDist;
    } else {
        // Sizes in different spaces are not comparable, so both are read in the larger one. With a
        // radius of 6, a position at 70 is over 60 and counts as the reference size; one at 50
        // does not, and the radius is used with the smaller factor.
        const int space = std::max(body._position.space(), radius.space());
        if (body._position.GetSize(space) > 10.0f * radius.GetSize(space)) {
            s = MDist(body._position.size(), body._position.space());
        } else {
            s = radius;
            f = 0.01f;
        }
    }
    if (!fromGroup) {
        const float size = View::Camera::SphereDistanceTan(s.size(), f, View::Camera::tan60);
        // A distance that is not finite becomes 0, and the base limit below then replaces it if
        // that is larger.
        result = MDist(std::isfinite(size) ? size : 0.0f, s.space());
    }
    Element::CalculateViewDistanceMax(radius, tempDist);
    if (result < tempDist) result = tempDist;
    result.NormalizeSpace();
}

bool Body::IsTreeTopStar() { return type == BodyType::Star && !keyElementGroup && parentTarget().IsEmpty(); }

// The top star reports an empty distance to callers. Its real limit stays in _viewDistanceMax,
// which UpdateViewNearFar reads directly.
MDist Body::viewDistanceMax() { return IsTreeTopStar() ? MDist() : _viewDistanceMax; }

bool Body::UpdateViewNearFar(View& view)
{
    // Out of its own limit the top star is not drawn (its children still
    // are walked, see viewDistanceMax).
    if (_viewDistanceMax.size() > 0.0f && IsTreeTopStar() && !(_viewPosition < _viewDistanceMax)) return false;
    if (Element::UpdateViewNearFar(view)) return true;
    const float d = _viewPosition.size();
    // The radius is converted to the space of the view position, since the screen size depends on
    // the ratio of the two.
    const float r = _radius.GetSize(_viewPosition.space());
    return view.camera().SphereScreenSizePer(d, r) > 0.01f;
}

// Decides in three steps whether the body may join the view: a cheap refusal by distance, the date
// check, then the distance check after an update. A null from means this body is the view's focus,
// which has no distance check. The base method is called even after a refusal, with attachAllowed
// false.
void Body::AttachToView(ElementList& elements, ElementList& lightSources, View& view, const Target* from,
                        const MSpace& fromViewPosition, const Plat::Quaternion& fromViewRotation,
                        const MSpace& fromPosition, Plat::Quaternion addRotation, bool attachAllowed,
                        const ViewReadyCallback* callOnViewPositionAndRotationReady)
{
    const double jd = ClockJD(view);
    // A body with update listeners does not take this shortcut: the last branch updates it first
    // and compares with the limit afterwards.
    if (from != nullptr && onUpdatePositionRotationAndRadius.Empty() &&
        (!attachAllowed || (*from == parentTarget() && !Metrics::IsAboutZero(_viewDistanceMax.size()) &&
                            fromViewPosition > _viewDistanceMax))) {
        // Refused whatever the date says (out of range of its parent, or the
        // walk refuses): the orbit component is not asked, as the thousands
        // of Earth satellites seen from afar would all be every frame.
        attachAllowed = false;
    } else if (!IsJDAllowed(jd)) {
        if (from == nullptr) Plat::Log::Error("Error - Body Which is Focus of ViewTarget has Invalid JD");
        attachAllowed = false;
    } else if (from != nullptr && *from == parentTarget() && !Metrics::IsAboutZero(_viewDistanceMax.size())) {
        if (!onUpdatePositionRotationAndRadius.Empty()) UpdatePositionRotationAndRadius(jd);
        if (attachAllowed) attachAllowed = !(fromViewPosition > _viewDistanceMax);
    }
    Element::AttachToView(elements, lightSources, view, from, fromViewPosition, fromViewRotation, fromPosition,
                          addRotation, attachAllowed, callOnViewPositionAndRotationReady);
    // The member, not the parameter of the same name: it is null if the base did not attach the
    // body, and there is then nothing to display.
    if (!this->view) return;

    Model* m = model.get();
    if (m) {
        // A model may reach beyond the body's radius, and its visibility is measured with that
        // reach: radius 10 and scale 2.5 count as 25. Zero, negative and non-finite scales count
        // as 1.
        const float reach =
            std::isfinite(m->screenRadiusScale) && m->screenRadiusScale > 0.0f ? m->screenRadiusScale : 1.0f;
        m->screenObject().SetMSpace(view.camera().fov, MDist(_radius.size() * reach, _radius.space()), _viewPosition,
                                    1.0f);
    }
    // A model counts only while it is visible on screen. A body too small for its model, or with
    // the model disabled, falls back to the particle if that is enabled, otherwise to None.
    DisplayType display = DisplayType::None;
    if (enableDisplay) {
        if (m && m->screenObject().visible() && enableModel) {
            display = enableParticle ? DisplayType::ModelAndParticle : DisplayType::Model;
        } else if (enableParticle) {
            display = DisplayType::Particle;
        }
    }
    _displayType = display;
}

// Depends on the display type chosen in AttachToView, so ask after that step. A body shown only as
// a particle is not lit, whatever its type.
bool Body::useLight()
{
    const bool lit = (type == BodyType::Planet || type == BodyType::Moon || type == BodyType::Dwarf ||
                      type == BodyType::Spacecraft) &&
                     (_displayType == DisplayType::Model || _displayType == DisplayType::ModelAndParticle);
    _useLight = lit;
    return lit;
}

Plat::Transform& Body::viewTransform()
{
    if (Model* m = model.get()) return m->transform();
    return transform();
}

// Widens the radius to the outermost ring or atmosphere and keeps the result until _radius
// changes. For radius 10, a ring at 2.3 and an atmosphere at 1.1 give 23, the largest of the
// candidates.
MDist Body::visibleRadius()
{
    if (_radius == _visibleRadiusDerivedFrom) return _visibleRadius;
    _visibleRadiusDerivedFrom = _radius;
    _visibleRadius = _radius;
    if (ModelPlanet* planet = modelPlanet.get()) {
        const float r = _radius.size();
        if (PlanetRing* ring = planet->GetRing())
            _visibleRadius.size(std::max(_visibleRadius.size(), r * ring->outerRadius));
        if (PlanetAtmosphere* atmosphere = planet->GetAtmosphere()) {
            _visibleRadius.size(std::max(_visibleRadius.size(), r * atmosphere->outerRadius));
        }
    }
    return _visibleRadius;
}

bool Body::FindRelativePositionAndRotationOfElement(const Target& target, MSpace& position, Plat::Quaternion& rotation,
                                                    const Target* from, double jd)
{
    // A NaN day means the position as it stands. A real day moves the body itself to that day, and
    // a day the orbit does not allow returns false before anything is changed.
    if (!std::isnan(jd)) {
        if (Calc* c = calc(); c && !c->IsJDAllowed(jd)) return false;
        UpdatePositionRotationAndRadius(jd);
    }
    return Element::FindRelativePositionAndRotationOfElement(target, position, rotation, from, jd);
}

// ---- Finalize -----------------------------------------------------------------

void Body::FinalizeView()
{
    ViewGroup* group = viewGroup.get();
    View* v = view.get();
    if (group && v) {
        if (sceneObject().layer() != group->layer) sceneObject().layer(group->layer);
        // Set before the three steps below, as model, particle and pointer all work from this
        // position in the group's space.
        _transformPosition = -_viewPosition.GetVector(group->space);
        FinalizeModel(*group);
        FinalizeParticle(*group, *v);
        FinalizePointer(*group, *v);
    }
    // Runs even when the body has no group or view.
    FinalizeView_ExternalBundles();
}

// Hides the model if this pass does not show it; otherwise places, turns and scales it.
void Body::FinalizeModel(ViewGroup& group)
{
    Model* m = model.get();
    if (!m) return;
    if (_displayType != DisplayType::Model && _displayType != DisplayType::ModelAndParticle) {
        if (m->sceneObject().activeSelf()) m->sceneObject().SetActive(false);
        return;
    }
    Plat::Transform& t = m->transform();
    t.localPosition(_transformPosition);
    // The scale maps the model's original radius to the body's: a radius of 6000 over an original
    // 0.5 gives 12000. An original radius of zero or a non-finite one is replaced by 1 to keep the
    // division usable.
    const bool usableRadius = std::isfinite(originalTransformRadius) && originalTransformRadius != 0.0f;
    _transformScale = _radius.GetSize(group.space) / (usableRadius ? originalTransformRadius : 1.0f);
    t.localRotation(_viewRotation);
    t.localScale(RadiusScale() * _transformScale);
    m->SetLayer(group.layer);
    // Switched on only after position, rotation and scale are set, so it does not appear with old
    // values.
    if (!m->sceneObject().activeSelf()) m->sceneObject().SetActive(true);
    if (ModelComet* comet = modelComet.get()) {
        comet->cometBody = this;
        comet->enableParticle = false;
    }
    m->FinalizeOnViewGroupsReady(group);
}

void Body::FinalizeParticle(ViewGroup& group, View& view)
{
    // Beyond the view distance limit the quad has faded out: it is hidden
    // (a quad sized 0 would keep its last scale, the template's unit quad
    // when it was never sized, a large soft disc over the body).
    float shown = 1.0f;
    if (!keyElementGroup && _viewDistanceMax.size() > 0.0f) {
        // Fades over the last half unit of log size before the limit. With a limit at 3.0, the
        // quad is full up to 2.5, half at 2.75 and gone at 3.0. A fade that is not finite leaves
        // it full.
        const float fade = Clamp01((_viewPosition.GetLogSize() - (_viewDistanceMax.GetLogSize() - 0.5f)) / 0.5f);
        if (std::isfinite(fade)) shown = 1.0f - fade;
    }
    // A body exactly at the view position gets no particle, because there is no direction or
    // distance to draw it at.
    const bool wanted = (_displayType == DisplayType::Particle || _displayType == DisplayType::ModelAndParticle) &&
                        _viewPosition.vector().sqrMagnitude() > 0.0f && shown > 0.0f;
    if (!wanted) {
        if (ModelParticle* p = particle.get(); p && p->sceneObject().activeSelf()) p->sceneObject().SetActive(false);
        return;
    }
    // The particle is copied from the template the first time it is wanted, then kept and only
    // switched on or off. A missing template is logged once, as this runs again with later passes.
    if (!particle) {
        Protoforms* holder = Protoforms::A.get();
        ModelParticle* source =
            holder ? (type == BodyType::Comet ? holder->particleComet.get() : holder->particle.get()) : nullptr;
        if (!source) {
            if (!particleTemplateMissingLogged_) Plat::Log::Error("Protoforms particle Missing!");
            particleTemplateMissingLogged_ = true;
            return;
        }
        particle = Plat::Instantiate(*source, &sceneObject());
        if (!particle) return;
        particle->sceneObject().name = "Particle";
    }
    ModelParticle& p = *particle;
    // NaN means no known magnitude; the particle then keeps the magnitude and texture type it came
    // with.
    if (!std::isnan(absMag)) {
        p.magnitude().absMag = absMag;
        p.textureType = ModelParticle::TextureType::Grid4x4;
    }
    p.scale = shown;
    // Catalogue stars made real take their magnitude from the star field;
    // without the sky catalogue there is no catalogue magnitude.
    Plat::Transform& t = p.transform();
    t.localPosition(_transformPosition);
    // Takes the camera's rotation so that the flat quad faces the viewer.
    if (group.camera) t.rotation(group.camera->transform().rotation());
    if (p.sceneObject().layer() != group.layer) p.sceneObject().layer(group.layer);
    if (!p.sceneObject().activeSelf()) p.sceneObject().SetActive(true);
    if (type == BodyType::Star) {
        p.magnitude().FinalizeTransform(p, view, _viewPosition, group.space);
    } else {
        p.FinalizeTransform(view);
    }
}

// Reports the body to the pointer with a weight from 0 to 1 by how near the pointer is on screen.
// For a planet model the distance counts from its edge, for other displays from the centre.
void Body::FinalizePointer(ViewGroup& group, View& view)
{
    PointerEvents* pointer = view.pointerEvents.get();
    if (!pointer || !pointer->listeningElements || !group.camera) return;
    if (!CheckOnScreen(view, _viewPosition, _radius)) return;
    const Plat::Vector3 q3 = group.camera->WorldToScreenPoint(_transformPosition);
    const Plat::Vector2 q(q3.x, q3.y);
    const Plat::Vector2 p = pointer->position;
    const float h = view.camera().screenHeight;
    const float hit = view.hitScreenPercent;
    // Written as negated comparisons so that NaN is turned away too; both values are divisors
    // below.
    if (!(h > 0.0f) || !(hit > 0.0f)) return;
    const bool modelShown = _displayType == DisplayType::Model || _displayType == DisplayType::ModelAndParticle;
    float d = 0.0f;
    if (modelPlanet && modelShown) {
        Plat::Vector3 edge;
        if (!GetNearestPointOnEdgeFromRay(pointer->positionRay, edge)) return;
        const Plat::Vector3 e3 = group.camera->WorldToScreenPoint(edge);
        const Plat::Vector2 e(e3.x, e3.y);
        // The pointer is nearer to the centre than the edge point is, so it lies on the disc and
        // gets full weight.
        if ((q - p).magnitude() < (q - e).magnitude()) {
            pointer->ProcessElementHit(this, 1.0f);
            return;
        }
        d = (p - e).magnitude();
    } else if ((modelPlanet && _displayType == DisplayType::Particle) ||
               (!modelPlanet && (_displayType == DisplayType::Particle || modelShown))) {
        d = (p - q).magnitude();
    } else {
        return;
    }
    if (d / h <= hit) {
        // With a screen height of 1000 and a hit share of 0.02, a pointer 5 pixels away gives 1 -
        // 0.005 / 0.02 = 0.75. At 20 pixels the weight is 0 and nothing is reported.
        const float weight = 1.0f - (d / h) / hit;
        if (weight > 0.0f) pointer->ProcessElementHit(this, weight);
    }
}

// ---- Orbit path -------------------------------------------------------------------

void Body::BeforeAttachToViewIncludingChilds(View& view)
{
    Calc* c = calc();
    // The orbit kind is worked out again only after a change of orbit components. calc() has to
    // run first because it refreshes calcSeenAt_; if the count has moved on since, 0 is stored
    // instead of that count.
    if (orbitSeenAt_ != calcSeenAt_ || calcSeenAt_ != Calc::ChangeCount()) {
        orbitSeen_ = c && (c->elliptic() || c->parabolic() || c->ephemeris());
        orbitSeenAt_ = calcSeenAt_ == Calc::ChangeCount() ? calcSeenAt_ : 0;
    }
    const bool hasOrbit = orbitSeen_;
    if (enablePathLine && enableElement && hasOrbit) {
        InitPathLine(nullptr);
        if (PathLine* path = pathLine.get()) path->enableElement = true;
    } else if (PathLine* path = pathLine.get()) {
        // A path no longer wanted is disabled, not destroyed, and can be enabled again later.
        path->enableElement = false;
    }
    Element::BeforeAttachToViewIncludingChilds(view);
}

// Gives the body its one path line, either the external one or a copy of the template. A body that
// already has a path keeps it and does not adopt the external one.
void Body::InitPathLine(PathLine* external)
{
    if (pathLine) {
        if (external)
            Plat::Log::Error("calling InitPathLine() with external pathLine, while body already has a pathLine");
        return;
    }
    PathLine* path = external;
    if (!path) {
        Protoforms* holder = Protoforms::A.get();
        PathLine* source = holder ? holder->pathLine.get() : nullptr;
        if (!source) {
            if (!particleTemplateMissingLogged_) Plat::Log::Error("Protoforms pathLine Missing!");
            particleTemplateMissingLogged_ = true;
            return;
        }
        // The copy is placed beside the body under the same scene parent, so the body's own
        // transform does not move it.
        path = Plat::Instantiate(*source, sceneObject().parent());
        if (!path) return;
    }
    pathLine = path;
    path->sceneObject().SetActive(false);
    path->sceneObject().name = sceneObject().name + "_PathLine";
    path->id = id + "_pathLine";
    path->Init(*this, view.get());
    path->SetParent(parentTarget());
}

// Hands the path back emptied, without a parent and inactive. The body forgets it, so InitPathLine
// can give it a new one; null means there was none.
PathLine* Body::ClearAndReturnPathLine()
{
    PathLine* path = pathLine.get();
    if (!path) return nullptr;
    path->Clear();
    path->ClearParent();
    path->sceneObject().SetActive(false);
    pathLine = nullptr;
    return path;
}

// ---- Orbit extremes --------------------------------------------------------------

bool Body::FindLowestOrbitPoint(MSpace& position, double jd)
{
    // A path that knows its lowest point answers first, which saves the sampling below and also
    // works without an elliptic orbit.
    if (PathLine* path = pathLine.get(); path && path->GetLowestPoint(position)) return true;
    Calc* c = calc();
    CalcElliptic* e = c ? c->elliptic() : nullptr;
    if (!e) {
        Plat::Log::Error("CalculateLowestOrbitPoint currently works only for bodies with calc.elliptic");
        return false;
    }
    const int space = MDist::GetDefaultTypeSpace(c->calcMetrics);
    // The period is in years of 365.25 days and is cut into 24 steps: a period of 1 gives about
    // 15.2 days. The samples run from jd to 23/24 of the period, so the start is not sampled
    // twice. Lowest means the smallest y among them, not the exact minimum.
    const double step = static_cast<double>(e->orbitalPeriod) * 365.25 / 24.0;
    Plat::Vector3 best;
    bool found = false;
    double t = jd;
    for (int k = 0; k < 24; ++k, t += step) {
        const Plat::Vector3 v = c->CalcJDPosition(t, space);
        if (!found || v.y < best.y) {
            best = v;
            found = true;
        }
    }
    position.space(space);
    position.vector(best);
    return true;
}

bool Body::FindLowestOrbitPointOfChildMoons(MSpace& position, double jd)
{
    bool any = false;
    for (std::size_t i = 0; i < childs.size(); ++i) {
        Element* child = childs[i].get();
        Body* moon = child ? child->body() : nullptr;
        if (!moon || moon->type != BodyType::Moon) continue;
        // Each moon writes to the shared scratch value, so position keeps the best point found so
        // far.
        if (!moon->FindLowestOrbitPoint(tempSpace, jd)) continue;
        // The heights are compared in the space of position. The first moon found is taken without
        // comparing, so what the caller left in position does not matter.
        if (!any || tempSpace.GetVector(position.space()).y < position.vector().y) {
            position.CopyFrom(tempSpace);
            any = true;
        }
    }
    return any;
}

// Looks only at child moons with an elliptic orbit. Without one it returns false and leaves result
// as it was; of equal axes the first stays.
bool Body::FindLargestSMAxisOfChildMoons(MDist& result)
{
    bool any = false;
    for (std::size_t i = 0; i < childs.size(); ++i) {
        Element* child = childs[i].get();
        Body* moon = child ? child->body() : nullptr;
        if (!moon || moon->type != BodyType::Moon) continue;
        Calc* c = moon->calc();
        CalcElliptic* e = c ? c->elliptic() : nullptr;
        if (!e) continue;
        if (!any || e->smAxis > result) {
            result = e->smAxis;
            any = true;
        }
    }
    return any;
}

// ---- Orbit component ---------------------------------------------------------------

void Body::SwitchCalcTo(Calc* created)
{
    // Replaces the body's orbit component with created. The first other component found on the
    // object is the old one; if there is none, nothing is copied or destroyed.
    Calc* old = nullptr;
    std::vector<Calc*> all;
    sceneObject().GetComponents<Calc>(all);
    for (Calc* c : all) {
        if (c != created) {
            old = c;
            break;
        }
    }
    if (old) {
        // The values must be copied before the old component is destroyed. It is destroyed at
        // once, so a later lookup on this object cannot return it.
        created->CopyFrom(*old);
        Plat::Object::DestroyImmediate(old);
    }
    _calc = created;
    if (!std::isnan(created->jd)) {
        // The day is saved before ResetJD and then set again, so that created calculates its
        // position for the same day from the copied values.
        const double jd = created->jd;
        created->ResetJD();
        created->SetJD(jd);
    }
}

// When the parent target is a group, its key element stands in as the parent. The result is null
// if there is no such element or it is not a body.
Body* Body::ParentBody() const
{
    const Target& parent = parentTarget();
    Element* e = parent.GetElementOrCreatedGroupKeyElement();
    return e ? e->body() : nullptr;
}

// A factor for each axis, used when the model is scaled; without an orbit component it is one,
// which leaves the shape as it is.
Plat::Vector3 Body::RadiusScale()
{
    Calc* c = calc();
    return c ? c->radiusScale : Plat::Vector3::one;
}

}  // namespace Caelix
