// Caelix::Element: the attach walk, near/far and visibility, the finalize
// operations and leaving the view.

#include "engine/CaelixBundleExternal.h"
#include "engine/Element.h"
#include "engine/ElementGroup.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/ViewGroup.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace Caelix {

namespace {

const MSpace& ZeroSpace()
{
    static const MSpace zero;
    return zero;
}

template <class T>
void AssignIfDifferent(Plat::Ref<T>& ref, T* value)
{
    if (ref.get() != value || (value == nullptr && ref.isAssigned())) ref = value;
}

bool IsSameElementTarget(const Element::Target* from, const Element* element)
{
    return from && from->dataType == Element::Target::Type::Element && from->element.get() == element;
}

// Most elements do not turn against their parent; the product with the
// identity is the other factor itself.
bool IsIdentity(const Plat::Quaternion& q)
{
    return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 1.0f;
}

void SetLayerRecursive(Plat::SceneObject& object, int layer, int depth)
{
    if (object.layer() != layer) object.layer(layer);
    if (depth >= Element::kMaxTreeDepth) return;
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        if (Plat::SceneObject* child = object.GetChild(i)) SetLayerRecursive(*child, layer, depth + 1);
    }
}

}  // namespace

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

void Element::PlaceInView(View& view, const Target* from, bool fromParent, const MSpace& fromViewPosition,
                          const Plat::Quaternion& fromViewRotation, const MSpace& fromPosition,
                          Plat::Quaternion& addRotation)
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
        _viewPosition.SubVectorRotated(_position, turn);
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

void Element::UpdateViewPlane()
{
    viewPlaneSpace = _viewPosition.space();
    // The turned up axis: the second column of the rotation.
    const Plat::Quaternion& q = _viewRotation;
    const Plat::Vector3 up(2.0f * (q.x * q.y - q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z),
                           2.0f * (q.y * q.z + q.w * q.x));
    viewPlane.SetNormalAndPosition(up, -_viewPosition.vector());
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
        PlaceInView(view, from, from != nullptr && *from == parentTarget(), fromViewPosition, fromViewRotation,
                    fromPosition, addRotation);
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
                attached = true;
            }
            childsAllowed = true;
        }
    }
    AssignIfDifferent(this->view, attached ? &view : nullptr);
    if (!externalBundles.empty()) AttachBundles(childsAllowed);

    Target& self = selfTarget();
    // Upward.
    const Target& parent = parentTarget();
    if (from == nullptr || !(*from == parent)) {
        if (parent.dataType == Target::Type::Group && parent.IsValid()) {
            parent.group->AttachToView(elements, lightSources, view, &self, _viewPosition, _viewRotation, _position,
                                       addRotation, parent.groupKey, true);
        } else if (parent.dataType == Target::Type::Element && parent.IsValid()) {
            parent.element->AttachToView(elements, lightSources, view, &self, _viewPosition, _viewRotation,
                                         _position, addRotation, true, nullptr);
        }
    }
    // Downward; the list is read again at each index.
    for (std::size_t i = 0; i < childs.size(); ++i) {
        Element* child = childs[i].get();
        if (!child || IsSameElementTarget(from, child)) continue;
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

bool Element::UpdateViewNearFar(View& view)
{
    const MDist r = visibleRadius();
    const Shape elementShape = shape();
    const bool lightSource = isLightSource();
    return UpdateViewNearFarFrom(view, r, elementShape, lightSource);
}

bool Element::UpdateViewNearFarFrom(View& view, const MDist& r, Shape elementShape, bool lightSource)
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

    // Far: the depth plus the radius, normalised. The pairs below follow the
    // distance operations exactly, on plain numbers.
    float farSize = depth;
    int farSpace = viewSpace;
    Metrics::AddDistPair(farSize, farSpace, radiusSize, radiusSpace);
    Metrics::NormalizeSpace(farSize, farSpace);
    viewFar.space(farSpace);
    viewFar.size(farSize);

    if (elementShape == Shape::Plane) {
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

void Element::SetActiveFromView()
{
    const bool active = view.get() != nullptr;
    if (sceneObject().activeSelf() != active) sceneObject().SetActive(active);
}

void Element::FinalizeActiveStatusIncludingChilds()
{
    DepthGuard guard;
    if (!guard.ok()) return;
    SetActiveFromView();
    for (std::size_t i = 0; i < childs.size(); ++i) {
        Element* child = childs[i].get();
        if (!child) continue;
        if (child->IsPlainLeaf()) {
            child->SetActiveFromView();
        } else {
            child->FinalizeActiveStatusIncludingChilds();
        }
    }
}

void Element::FinalizeLightsIncludingChilds()
{
    DepthGuard guard;
    if (!guard.ok()) return;
    for (std::size_t i = 0; i < childs.size(); ++i) {
        Element* child = childs[i].get();
        if (child && !child->IsPlainLeaf()) child->FinalizeLightsIncludingChilds();
    }
}

}  // namespace Caelix
