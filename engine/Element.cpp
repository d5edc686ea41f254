/*
 * Implements the shared base of the element tree: child lists, guarded walks, default answers for
 * derived kinds and helpers for view distance, ids and positions. Each child remembers the list
 * and index it was last put at, which lets AppendChild and UnlistChild usually avoid a search; the
 * memory is a hint that is checked against the list before use. Recursive walks stop at a depth
 * guard and climbs at a step limit, so a cyclic tree ends in a log message instead of endless
 * recursion. Parent changes are passed on to the element's own target.
 */
#include "engine/Element.h"

#include "engine/CaelixBundleExternal.h"
#include "engine/ElementGroup.h"
#include "engine/Engine.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/ViewGroup.h"
#include "engine/base/Date.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <cmath>
#include <limits>

namespace Caelix {

namespace {

// Shared by all elements, so the depth message appears once per run, however many walks are cut
// off.
bool gDepthLogged = false;

}  // namespace

// ---- Guards --------------------------------------------------------------------

void Element::DepthGuard::LogTooDeep()
{
    if (gDepthLogged) return;
    gDepthLogged = true;
    Plat::Log::Error("Element tree too deep or cyclic, recursion stopped: depth[{}]", kMaxTreeDepth);
}

// Returns false in every case, whether or not it logs. The flag is shared with LogClimbTooLong, so
// an element reports only the first of the two faults.
bool Element::ReportWalkRevisit()
{
    if (!treeFaultLogged_) {
        treeFaultLogged_ = true;
        Plat::Log::Error("Element reached twice in one walk, the tree has a cycle or a stale child: id[{}]", id);
    }
    return false;
}

void Element::LogClimbTooLong() const
{
    if (treeFaultLogged_) return;
    treeFaultLogged_ = true;
    Plat::Log::Error("Element parents form a cycle, climb stopped: id[{}]", id);
}

// ---- Construction and accessors ----------------------------------------------

Element::Element() : _selfTarget(this) {}
Element::~Element() = default;

// ---- Child list ----------------------------------------------------------------

bool Element::AppendChild(Element& child)
{
    // Quick path: the hint is trusted only if the entry at that index really is this child,
    // because erasing an earlier entry shifts the later ones without updating their hints.
    if (child.listedUnder_ == this && child.listedAt_ < childs.size() && childs[child.listedAt_].raw() == &child) {
        return false;
    }
    // Moved by an edit since, or perhaps still listed here while listed
    // elsewhere later: looked for.
    if (child.listedUnder_ == this || child.maybeListedElsewhere_) {
        for (std::size_t i = 0; i < childs.size(); ++i) {
            if (childs[i].raw() == &child) {
                // The child now points here, but the list it pointed to before may still hold it.
                // The flag makes later appends search instead of assuming it is absent.
                if (child.listedUnder_ != this && child.listedUnder_ != nullptr) child.maybeListedElsewhere_ = true;
                child.listedUnder_ = this;
                child.listedAt_ = i;
                return false;
            }
        }
    }
    // Added to a second list without leaving the first.
    if (child.listedUnder_ != nullptr && child.listedUnder_ != this) child.maybeListedElsewhere_ = true;
    // The index is the size before the insertion, which is where emplace_back puts the new entry.
    child.listedUnder_ = this;
    child.listedAt_ = childs.size();
    childs.emplace_back(&child);
    return true;
}

// Uses the hint if it checks out, else searches. With [a, b, c], removing a leaves b's hint at 1
// although b is now at 0; entry 1 is c, so the check fails and the search finds b. Returns false
// if the child is not listed here.
bool Element::UnlistChild(Element& child)
{
    std::size_t at = child.listedAt_;
    const bool known = child.listedUnder_ == this && at < childs.size() && childs[at].raw() == &child;
    if (!known) {
        at = 0;
        while (at < childs.size() && childs[at].raw() != &child) ++at;
        if (at == childs.size()) {
            if (child.listedUnder_ == this) child.listedUnder_ = nullptr;
            return false;
        }
    }
    childs.erase(childs.begin() + static_cast<std::ptrdiff_t>(at));
    // A hint that names another list is left alone, since the child may be listed there as well.
    if (child.listedUnder_ == this) child.listedUnder_ = nullptr;
    return true;
}

// Hints must be dropped before the list is emptied, as the list is the only way to reach the
// children here. References whose element is gone are skipped.
void Element::ClearChilds()
{
    for (const Plat::Ref<Element>& ref : childs) {
        if (Element* child = ref.get(); child && child->listedUnder_ == this) child->listedUnder_ = nullptr;
    }
    childs.clear();
}

// ---- Virtual operations (simple ones) ----------------------------------------

MDist Element::visibleRadius() { return _radius; }
MDist Element::viewDistanceMax() { return _viewDistanceMax; }
Element::Shape Element::shape() { return Shape::Sphere; }
// The default works from _radius, not from visibleRadius(), so overriding the latter does not
// change the stored distance.
void Element::UpdateViewDistanceMax() { CalculateViewDistanceMax(_radius, _viewDistanceMax); }
bool Element::useLight() { return _useLight; }
Plat::Transform& Element::viewTransform() { return transform(); }
ElementGroup* Element::elementGroup() { return nullptr; }
Body* Element::body() { return nullptr; }
DeepSpace::DSO* Element::dso() { return nullptr; }
ProxyElement* Element::proxy() { return nullptr; }
bool Element::isLightSource() { return false; }
float Element::CalculateLightOcclusionIntensity(const MSpace& lightViewPositon)
{
    (void)lightViewPositon;
    return 0.0f;
}

// Appends in depth-first order, each child before its own descendants, and does not clear the list
// first. When the depth guard trips, the walk returns with what was gathered so far.
void Element::GetDeepChilds(ElementList& list)
{
    DepthGuard guard;
    if (!guard.ok()) return;
    for (std::size_t i = 0; i < childs.size(); ++i) {
        Element* child = childs[i].get();
        if (!child) continue;
        list.push_back(child);
        child->GetDeepChilds(list);
    }
}

Element::ElementList Element::GetDeepChilds()
{
    ElementList list;
    GetDeepChilds(list);
    return list;
}

void Element::UpdatePositionRotationAndRadius(View& view)
{
    // NaN stands for "no date": without an engine or a date it is passed on, and the other
    // overload then returns without changing anything.
    double jd = std::numeric_limits<double>::quiet_NaN();
    if (Engine* engine = view.engine.get()) {
        if (Date* date = engine->date.get()) jd = date->jd;
    }
    UpdatePositionRotationAndRadius(jd);
}

void Element::UpdatePositionRotationAndRadius(double jd)
{
    if (std::isnan(jd)) return;
    if (onUpdatePositionRotationAndRadius.Empty()) return;
    onUpdatePositionRotationAndRadius.Invoke(*this, jd);
    // The callback may have changed the radius, from which the maximum view distance is derived.
    // Elements without a callback return earlier and keep their stored distance.
    UpdateViewDistanceMax();
}

void Element::BeforeAttachToViewIncludingChilds(View& view)
{
    DepthGuard guard;
    if (!guard.ok()) return;
    ForEachSteppedChild([&view](Element& child) { child.BeforeAttachToViewIncludingChilds(view); });
}

void Element::OnPreRenderCamera(Plat::Camera& camera) { (void)camera; }
void Element::OnPostRenderCamera(Plat::Camera& camera) { (void)camera; }

// ---- Tree operations -----------------------------------------------------------

void Element::AddChild(const Target& child) { selfTarget().AddChild(child); }
void Element::RemoveChild(const Target& child) { selfTarget().RemoveChild(child); }
void Element::SetParent(const Target& parent) { selfTarget().SetParent(parent); }
void Element::SetParent(Element* parent) { selfTarget().SetParent(parent); }
void Element::SetParent(ElementGroup* group, int key) { selfTarget().SetParent(group, key); }
void Element::ClearParent() { selfTarget().ClearParent(); }

// Climbs until a parent target is empty or resolves to nothing. In a cycle it stops after
// kMaxTreeDepth steps and returns the element it has reached, so the result is never null but need
// not be a true root.
Element* Element::GetRootElement()
{
    Element* current = this;
    for (int step = 0; step < kMaxTreeDepth; ++step) {
        const Target& parent = current->parentTarget();
        Element* next = parent.IsEmpty() ? nullptr : parent.GetElementOrElementGroup();
        if (!next) return current;
        current = next;
    }
    LogClimbTooLong();
    return current;
}

// ---- Utilities -------------------------------------------------------------------

void Element::CalculateViewDistanceMax(const MDist& radius, MDist& viewDistanceMax)
{
    CalculateViewDistanceMax(radius.size(), radius.space(), viewDistanceMax);
}

// Gives the distance beyond which a sphere of this radius is too small to matter. For radius 1, k
// = 1 / (0.003 * 0.57735) = about 577.35, and the square root adds less than 0.001 to that. The
// result is therefore proportional to the radius.
void Element::CalculateViewDistanceMax(float radius, int radiusSpace, MDist& viewDistanceMax)
{
    // Sphere distance for a screen fraction of 0.003 at a 60 degree field of view.
    constexpr float kTan30 = 0.57735026f;
    constexpr float kScreenFraction = 0.003f;
    const float k = radius / (kScreenFraction * kTan30);
    const float distance = std::sqrt(radius * radius + k * k);
    // The distance is computed in the radius's own space, so both parts must be stored before
    // NormalizeSpace picks a fitting one.
    viewDistanceMax.space(radiusSpace);
    viewDistanceMax.size(distance);
    viewDistanceMax.NormalizeSpace();
}

bool Element::CheckOnScreen(View& view, const MSpace& viewPosition, const MDist& radius)
{
    // The radius is converted to the position's space because the camera test takes plain numbers,
    // which must share one unit. The vector is negated for the camera call.
    return view.camera().CheckOnScreen(-viewPosition.vector(), radius.GetSize(viewPosition.space()));
}

bool Element::IDHasTargetSeparator(std::string_view text)
{
    return text.find('|') != std::string_view::npos || text.find("-->") != std::string_view::npos;
}

// Replaces one character per separator, so the length is kept: "a|b" becomes "a_b" and "a-->b"
// becomes "a--_b". A '>' without two dashes before it stays. The result passes
// IDHasTargetSeparator.
std::string Element::SanitizeID(std::string_view text)
{
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '|') {
            out[i] = '_';
        } else if (out[i] == '>' && i >= 2 && out[i - 1] == '-' && out[i - 2] == '-') {
            out[i] = '_';
        }
    }
    return out;
}

// Only reports; the id itself is not altered. SanitizeID makes an acceptable one.
bool Element::CheckID() const
{
    if (!IDHasTargetSeparator(id)) return true;
    Plat::Log::Error("Element id holds a target text separator and will not read back: id[{}]", id);
    return false;
}

// Rewrites a position and rotation given relative to `from`. A null `from` leaves both unchanged.
// If `from` is the parent, this element's own offset is subtracted and the rotation stays as it
// is.
void Element::ExpressFromCaller(MSpace& position, Plat::Quaternion& rotation, const Target& parent,
                                const Target* from) const
{
    if (from == nullptr) return;
    if (*from == parent) {
        position.SubVector(_position);
        return;
    }
    // Applies to groups and to elements that include their parent's rotation; for other targets
    // nothing is changed.
    const bool fromTurnsWithThis =
        from->dataType == Target::Type::Group ||
        (from->dataType == Target::Type::Element && from->element && from->element->includeParentRotation);
    if (fromTurnsWithThis) {
        // Both values must be turned by the same inverse, otherwise the position and the
        // orientation would end up in different frames.
        const Plat::Quaternion inverse = Plat::Quaternion::Inverse(_rotation);
        Rotate(position, inverse);
        rotation = inverse * rotation;
    }
}

void Element::Rotate(MSpace& position, const Plat::Quaternion& rotation)
{
    const Plat::Vector3 turned = rotation * position.vector();
    // The space is read before SetVector and written back after it, so the turned numbers keep the
    // unit they were computed in.
    const int space = position.space();
    position.SetVector(turned.x, turned.y, turned.z);
    position.space(space);
}

}  // namespace Caelix
