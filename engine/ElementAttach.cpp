// Caelix::Element: the attach walk, near/far and visibility, the finalize
// operations and leaving the view.

#include "engine/CaelixBundleExternal.h"
#include "engine/Element.h"
#include "engine/ElementGroup.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/ViewGroup.h"
#include "platform/core/Compiler.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Caelix {

namespace {

// The walk reads an element's first lines, up to its own place.
constexpr std::size_t kWalkLines = 7;

const MSpace& ZeroSpace()
{
    static const MSpace zero;
    return zero;
}

template <class T>
PLAT_ALWAYS_INLINE inline void AssignIfDifferent(Plat::Ref<T>& ref, T* value)
{
    if (ref.get() != value || (value == nullptr && ref.isAssigned())) ref = value;
}

// Most elements do not turn against their parent; the product with the
// identity is the other factor itself.
bool IsIdentity(const Plat::Quaternion& q)
{
    // x, y and z zero of either sign and w exactly one.
    const std::uint32_t x = std::bit_cast<std::uint32_t>(q.x);
    const std::uint32_t y = std::bit_cast<std::uint32_t>(q.y);
    const std::uint32_t z = std::bit_cast<std::uint32_t>(q.z);
    return ((x | y | z) << 1) == 0 && std::bit_cast<std::uint32_t>(q.w) == 0x3F800000u;
}

// Cache hints for a child a few places ahead in the walk's child loop: its
// reference block and the element's fields up to its own place. Hints only:
// a child that is gone makes them ask for memory nobody reads.
constexpr std::size_t kChildLookAhead = 4;
void PrefetchChild(const Plat::Ref<Element>& child)
{
    Plat::Prefetch(child.block());
    const char* e = reinterpret_cast<const char*>(child.raw());
    // Unrolled: a loop's exit here, between the walk's calls, is mispredicted
    // about every time.
#pragma GCC unroll 8
    for (std::size_t line = 0; line < kWalkLines; ++line) Plat::Prefetch(e + 64 * line);
}

// A rotation's matrix, with the same products and sums as `rotation * point`
// (so the same results), and its turned up axis normalised (the normal of a
// view plane at that rotation). The children of one parent take one of two
// turns, and most elements do not turn against their parent, so the walk
// keeps the last rotation it met and reuses its matrix and normal while the
// rotation stays the same, bit for bit. The walk runs on the main thread.
static_assert(sizeof(Plat::Quaternion) == 16, "a turn memo keys on the four floats");
class TurnMemo {
public:
    const TurnMemo& For(const Plat::Quaternion& q)
    {
        std::uint64_t bits[2];
        std::memcpy(bits, &q, sizeof bits);
        if (bits[0] != key_[0] || bits[1] != key_[1]) Make(q, bits);
        return *this;
    }

    Plat::Vector3 Apply(const Plat::Vector3& p) const
    {
        return {m00 * p.x + m01 * p.y + m02 * p.z, m10 * p.x + m11 * p.y + m12 * p.z,
                m20 * p.x + m21 * p.y + m22 * p.z};
    }

    // The identity's, to start with.
    Plat::Vector3 planeNormal{0.0f, 1.0f, 0.0f};

private:
    void Make(const Plat::Quaternion& q, const std::uint64_t (&bits)[2])
    {
        const float x = q.x * 2.0f;
        const float y = q.y * 2.0f;
        const float z = q.z * 2.0f;
        const float xx = q.x * x;
        const float yy = q.y * y;
        const float zz = q.z * z;
        const float xy = q.x * y;
        const float xz = q.x * z;
        const float yz = q.y * z;
        const float wx = q.w * x;
        const float wy = q.w * y;
        const float wz = q.w * z;
        m00 = 1.0f - (yy + zz);
        m01 = xy - wz;
        m02 = xz + wy;
        m10 = xy + wz;
        m11 = 1.0f - (xx + zz);
        m12 = yz - wx;
        m20 = xz - wy;
        m21 = yz + wx;
        m22 = 1.0f - (xx + yy);
        planeNormal = Element::PlaneUp(q).normalized();
        key_[0] = bits[0];
        key_[1] = bits[1];
    }

    float m00 = 1.0f, m01 = 0.0f, m02 = 0.0f;
    float m10 = 0.0f, m11 = 1.0f, m12 = 0.0f;
    float m20 = 0.0f, m21 = 0.0f, m22 = 1.0f;
    // The bits of the rotation the values are made from: x and y, z and w
    // (those of the identity {0, 0, 0, 1} at first).
    std::uint64_t key_[2] = {0, std::uint64_t{0x3F800000u} << 32};
};

// One memo for the turns of the children's positions, one for the view
// planes' rotations.
TurnMemo& PositionTurns()
{
    static TurnMemo memo;
    return memo;
}
TurnMemo& PlaneTurns()
{
    static TurnMemo memo;
    return memo;
}

}  // namespace

void Element::SetLayerRecursive(Plat::SceneObject& object, int layer, int depth)
{
    if (object.layer() != layer) object.layer(layer);
    if (depth >= kMaxTreeDepth) return;
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        if (Plat::SceneObject* child = object.GetChild(i)) SetLayerRecursive(*child, layer, depth + 1);
    }
}

void Element::AttachToView(ElementList& elements, ElementList& lightSources, View& view)
{
    AttachToView(elements, lightSources, view, nullptr, ZeroSpace(), Plat::Quaternion::identity, ZeroSpace(),
                 Plat::Quaternion::identity, true, nullptr);
}

void Element::PlaceInView(View& view, const Target* from, const MSpace& fromViewPosition,
                          const Plat::Quaternion& fromViewRotation, const MSpace& fromPosition,
                          Plat::Quaternion& addRotation)
{
    PlaceInView(view, from, from != nullptr && *from == parentTarget(), fromViewPosition, fromViewRotation,
                fromPosition, addRotation);
}

PLAT_ALWAYS_INLINE inline void Element::PlaceInView(View& view, const Target* from, bool fromParent,
                                                    const MSpace& fromViewPosition,
                                                    const Plat::Quaternion& fromViewRotation,
                                                    const MSpace& fromPosition, Plat::Quaternion& addRotation)
{
    if (from == nullptr) {
        // The focus: the camera stands at the view target's position.
        View::Target& viewTarget = view.target();
        addRotation = Plat::Quaternion::Inverse(viewTarget.rotation);
        _viewPosition.Clear();
        _viewPosition.AddVectorRotated(viewTarget.position(), addRotation);
        if (viewTarget.includeFocusRotation) {
            _viewRotation = addRotation;
            addRotation = addRotation * Plat::Quaternion::Inverse(_rotation);
        } else {
            _viewRotation = addRotation * _rotation;
        }
    } else if (fromParent) {
        // Down from the parent.
        const Plat::Quaternion& turn = includeParentRotation ? fromViewRotation : addRotation;
        _viewPosition.CopyFrom(fromViewPosition);
        _viewPosition.AddVector(PositionTurns().For(turn).Apply(-_position.vector()), _position.space());
        _viewRotation = IsIdentity(_rotation) ? turn : turn * _rotation;
    } else {
        // Up from a child.
        _viewPosition.CopyFrom(fromViewPosition);
        _viewPosition.AddVectorRotated(fromPosition, addRotation);
        const bool childTurnsWithThis =
            from->dataType == Target::Type::Group ||
            (from->dataType == Target::Type::Element && from->element && from->element->includeParentRotation);
        if (childTurnsWithThis) {
            _viewRotation = addRotation;
            addRotation = addRotation * Plat::Quaternion::Inverse(_rotation);
        } else {
            _viewRotation = addRotation * _rotation;
        }
    }
}

PLAT_ALWAYS_INLINE inline void Element::UpdateViewPlane()
{
    // SetNormalAndPosition, with the normal normalised once per rotation.
    viewPlaneSpace = _viewPosition.space();
    const Plat::Vector3& normal = PlaneTurns().For(_viewRotation).planeNormal;
    viewPlane.normal = normal;
    viewPlane.distance = -Plat::Vector3::Dot(normal, -_viewPosition.vector());
}

void Element::AttachBundles(bool attach)
{
    for (std::size_t i = 0; i < externalBundles.size(); ++i) {
        if (CaelixBundleExternal* bundle = externalBundles[i].get()) bundle->AttachToView(*this, attach);
    }
}

void Element::AttachToView(ElementList& elements, ElementList& lightSources, View& view, const Target* from,
                           const MSpace& fromViewPosition, const Plat::Quaternion& fromViewRotation,
                           const MSpace& fromPosition, Plat::Quaternion addRotation, bool attachAllowed,
                           const ViewReadyCallback* callOnViewPositionAndRotationReady)
{
    if (from == nullptr) BeginWalk();
    if (!MarkWalkVisit()) return;
    DepthGuard guard;
    if (!guard.ok()) return;

    const bool plain = IsPlainElement();
    const Target& parent = parentTarget();
    const bool fromParent = from != nullptr && *from == parent;
    bool childsAllowed = false;
    bool attached = false;
    if (enableElement && attachAllowed) {
        frame_AttachToView = static_cast<int>(Plat::Time::frameCount());
        if (!plain) {
            UpdatePositionRotationAndRadius(view);
        } else if (!onUpdatePositionRotationAndRadius.Empty()) {
            // The base step does nothing without a subscriber.
            Element::UpdatePositionRotationAndRadius(view);
        }
        PlaceInView(view, from, fromParent, fromViewPosition, fromViewRotation, fromPosition, addRotation);
        UpdateViewPlane();
        if (callOnViewPositionAndRotationReady && *callOnViewPositionAndRotationReady) {
            (*callOnViewPositionAndRotationReady)(view);
        }
        // A base-type element answers its own limit, light and near/far
        // steps without the virtual calls.
        MDist reportedMax;
        if (!plain) reportedMax = viewDistanceMax();
        const MDist& maxDistance = plain ? _viewDistanceMax : reportedMax;
        const bool inRange = Metrics::IsAboutZero(maxDistance.size()) || _viewPosition < maxDistance;
        if (inRange) {
            if (!plain && isLightSource()) lightSources.push_back(this);
            const bool drawn =
                plain ? UpdateViewNearFarFrom(view, _radius, Shape::Sphere, false) : UpdateViewNearFar(view);
            if (drawn) {
                elements.push_back(this);
                if (&elements == &view.elements) view.frame().Append(*this);
                attached = true;
            }
            childsAllowed = true;
        }
    }
    AssignIfDifferent(this->view, attached ? &view : nullptr);
    if (!externalBundles.empty()) AttachBundles(childsAllowed);

    Target& self = selfTarget();
    // Upward.
    if (!fromParent) {
        if (parent.dataType == Target::Type::Group && parent.IsValid()) {
            parent.group->AttachToView(elements, lightSources, view, &self, _viewPosition, _viewRotation, _position,
                                       addRotation, parent.groupKey, true);
        } else if (parent.dataType == Target::Type::Element && parent.IsValid()) {
            parent.element->AttachToView(elements, lightSources, view, &self, _viewPosition, _viewRotation, _position,
                                         addRotation, true, nullptr);
        }
    }
    // Downward; the list is read again at each index.
    // The child the walk came up from, if it came from one.
    const Element* const fromChild = from && from->dataType == Target::Type::Element ? from->element.get() : nullptr;
    for (std::size_t i = 0; i < childs.size(); ++i) {
        const Plat::Ref<Element>* const list = childs.data();
        if (i + kChildLookAhead < childs.size()) PrefetchChild(list[i + kChildLookAhead]);
        Element* child = list[i].get();
        if (!child || child == fromChild) continue;
        if (child->IsPlainElement()) {
            child->Element::AttachToView(elements, lightSources, view, &self, _viewPosition, _viewRotation, _position,
                                         addRotation, childsAllowed, nullptr);
        } else {
            child->AttachToView(elements, lightSources, view, &self, _viewPosition, _viewRotation, _position,
                                addRotation, childsAllowed, nullptr);
        }
    }
}

void Element::AttachAsViewChild(ElementList& elements, ElementList& lightSources, View& view)
{
    BeginWalk();
    MarkWalkVisit();
    DepthGuard guard;
    if (!guard.ok()) return;

    bool inRange = false;
    bool attached = false;
    if (enableElement) {
        UpdatePositionRotationAndRadius(view);
        _viewPosition.CopyFrom(_position);
        _viewRotation = _rotation;
        const MDist maxDistance = viewDistanceMax();
        inRange = Metrics::IsAboutZero(maxDistance.size()) || _viewPosition < maxDistance;
        if (inRange && isLightSource()) lightSources.push_back(this);
        UpdateViewPlane();
        const bool drawn = UpdateViewNearFar(view);
        if (inRange && drawn) {
            elements.push_back(this);
            if (&elements == &view.elements) view.frame().Append(*this);
            attached = true;
        }
    }
    AssignIfDifferent(this->view, attached ? &view : nullptr);
    AttachBundles(inRange);

    Target& self = selfTarget();
    for (std::size_t i = 0; i < childs.size(); ++i) {
        Element* child = childs[i].get();
        if (!child) continue;
        child->AttachToView(elements, lightSources, view, &self, _viewPosition, _viewRotation, _position,
                            Plat::Quaternion::identity, inRange, nullptr);
    }
}

// Far: the depth plus the radius, normalised. The pairs follow the distance
// operations exactly, on plain numbers.
PLAT_ALWAYS_INLINE inline void Element::SetFar(float depth, int viewSpace, float radiusSize, int radiusSpace,
                                               float& farSize, int& farSpace)
{
    farSize = depth;
    farSpace = viewSpace;
    Metrics::AddDistPair(farSize, farSpace, radiusSize, radiusSpace);
    Metrics::NormalizeSpace(farSize, farSpace);
    viewFar.space(farSpace);
    viewFar.size(farSize);
}

// Far and near of a sphere of radius r (not about zero) whose centre lies
// `depth` ahead at the view position's exponent.
PLAT_ALWAYS_INLINE inline void Element::SetSphereNearFar(float depth, int viewSpace, const MDist& r)
{
    const float radiusSize = r.size();
    const int radiusSpace = r.space();
    float farSize;
    int farSpace;
    SetFar(depth, viewSpace, radiusSize, radiusSpace, farSize, farSpace);
    if (_viewPosition < r) {
        // The camera is inside the sphere.
        viewNear.space(farSpace - 4);
        viewNear.size(farSize);
    } else {
        float nearSize = depth;
        int nearSpace = viewSpace;
        Metrics::SubDistPair(nearSize, nearSpace, radiusSize, radiusSpace);
        Metrics::ConvertSpace(nearSize, nearSpace, farSpace);
        viewNear.space(nearSpace);
        viewNear.size(nearSize);
    }
}

bool Element::UpdateViewNearFar(View& view)
{
    const MDist r = visibleRadius();
    const Shape elementShape = shape();
    const bool lightSource = isLightSource();
    return UpdateViewNearFarFrom(view, r, elementShape, lightSource);
}

PLAT_ALWAYS_INLINE inline bool Element::UpdateViewNearFarFrom(View& view, const MDist& r, Shape elementShape,
                                                              bool lightSource)
{
    const Plat::Vector3& viewVector = _viewPosition.vector();
    const int viewSpace = _viewPosition.space();
    const float depth = std::fabs(viewVector.z);
    const float radiusSize = r.size();
    const int radiusSpace = r.space();

    if (Metrics::IsAboutZero(radiusSize)) {
        viewFar.space(viewSpace);
        viewFar.size(depth);
        viewNear.CopyFrom(viewFar);
        return lightSource || view.camera().CheckOnScreen(-viewVector);
    }

    if (elementShape == Shape::Plane) {
        float farSize = depth;
        int farSpace = viewSpace;
        SetFar(depth, viewSpace, radiusSize, radiusSpace, farSize, farSpace);
        const Plat::Vector3 centre = -_viewPosition.GetVector(viewPlaneSpace);
        const float planeRadius = r.GetSize(viewPlaneSpace);
        Plat::Vector3 nearPoint;
        Plat::Vector3 farPoint;
        float nearDistance = 0.0f;
        float farDistance = 0.0f;
        const bool onScreen =
            view.camera().FindNearFar(viewPlane, centre, planeRadius, nearPoint, farPoint, nearDistance, farDistance);
        viewNear.space(viewPlaneSpace);
        viewNear.size(nearPoint.z);
        return lightSource || onScreen;
    }

    SetSphereNearFar(depth, viewSpace, r);
    if (lightSource) return true;
    if (!(_radius.size() > 0.0f)) return false;
    return view.camera().CheckOnScreen(-viewVector, Metrics::ConvertSize(radiusSize, radiusSpace, viewSpace));
}

void Element::DetachFromView()
{
    if (ViewGroup* group = viewGroup.get()) {
        auto& list = group->elements;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        viewGroup = nullptr;
    }
    if (View* attachedView = view.get()) {
        auto& list = attachedView->elements;
        auto it = std::find(list.begin(), list.end(), this);
        if (it != list.end()) list.erase(it);
        view = nullptr;
    }
}

void Element::RemoveFromViewHierarchy()
{
    DepthGuard guard;
    if (!guard.ok()) return;
    view = nullptr;
    viewGroup = nullptr;
    if (sceneObject().activeSelf()) sceneObject().SetActive(false);
    for (std::size_t i = 0; i < childs.size(); ++i) {
        if (Element* child = childs[i].get()) child->RemoveFromViewHierarchy();
    }
}

void Element::DestroyHierarchy()
{
    DepthGuard guard;
    if (!guard.ok()) return;
    for (std::size_t i = 0; i < childs.size(); ++i) {
        if (Element* child = childs[i].get()) child->DestroyHierarchy();
    }
    Plat::Object::Destroy(&sceneObject());
}

void Element::FinalizeView()
{
    if (IsPlainElement()) {
        Element::FinalizeView_Layer();
        Element::FinalizeView_Transform();
        if (!externalBundles.empty()) Element::FinalizeView_ExternalBundles();
        return;
    }
    FinalizeView_Layer();
    FinalizeView_Transform();
    FinalizeView_ExternalBundles();
}

void Element::FinalizeStats() {}

void Element::FinalizeView_Layer()
{
    ViewGroup* group = viewGroup.get();
    if (!group) return;
    SetLayerRecursive(sceneObject(), group->layer, 0);
}

void Element::FinalizeView_Transform()
{
    ViewGroup* group = viewGroup.get();
    if (!group) return;
    // A zero or broken authored radius would give an infinite scale.
    const bool usableRadius = std::isfinite(originalTransformRadius) && originalTransformRadius != 0.0f;
    const float inverseRadius = usableRadius ? 1.0f / originalTransformRadius : 1.0f;
    _transformScale = _radius.GetSize(group->space) * inverseRadius;
    _transformPosition = -_viewPosition.GetVector(group->space);
    Plat::Transform& t = IsPlainElement() ? transform() : viewTransform();
    t.position(_transformPosition);
    t.localScale(Plat::Vector3(_transformScale, _transformScale, _transformScale));
    t.localRotation(_viewRotation);
}

void Element::FinalizeView_ExternalBundles()
{
    for (std::size_t i = 0; i < externalBundles.size(); ++i) {
        if (CaelixBundleExternal* bundle = externalBundles[i].get()) bundle->FinalizeView();
    }
}

PLAT_ALWAYS_INLINE inline bool Element::SetActiveFromView()
{
    const bool active = view.get() != nullptr;
    if (sceneObject().activeSelf() == active) return false;
    sceneObject().SetActive(active);
    return true;
}

void Element::FinalizeActiveStatusIncludingChilds()
{
    DepthGuard guard;
    if (!guard.ok()) return;
    SetActiveFromView();
    // Switching a scene object on or off runs its components' handlers,
    // which may change the tree.
    ForEachChild([](Element& leaf) { return leaf.SetActiveFromView(); },
                 [](Element& child) { child.FinalizeActiveStatusIncludingChilds(); });
}

void Element::FinalizeLightsIncludingChilds()
{
    DepthGuard guard;
    if (!guard.ok()) return;
    ForEachSteppedChild([](Element& child) { child.FinalizeLightsIncludingChilds(); });
}

}  // namespace Caelix
