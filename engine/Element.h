#pragma once
// Caelix::Element: a node of the scene graph, a component on a scene object.
//
// Every object the view can show derives from it. An element stores only its
// placement relative to its parent: `position` (metres x 10^exponent, in the
// parent's axes, or in the parent's turned axes when `includeParentRotation`
// is on), `radius` and `rotation`. Nothing stores a world position. Each frame
// the view starts the attach walk at its focus; the walk places every element
// it reaches relative to the camera (`viewPosition` = the camera's position
// relative to the element, in the view's axes; `viewRotation` = the element's
// rotation in the view's axes), decides range and visibility, sets `viewNear`
// and `viewFar`, and collects light sources. The finalize operations later move,
// scale, turn, layer and activate the scene objects.
//
// Rotations are unit quaternions; a * b applies b first. A day number that is
// NaN asks for the placements as they stand: nothing is recomputed.
//
// Malformed trees (a child listed under two parents, a cycle of parents) never
// hang a walk: the attach walk and the relative position search visit each
// element at most once per call, every recursion stops at kMaxTreeDepth and
// every climb over parents stops after kMaxTreeDepth steps; each is logged once.
//
// Main thread only. Nothing here throws.
//
// Derived classes that override one overload of UpdatePositionRotationAndRadius,
// AttachToView or GetDeepChilds should add `using Element::<name>;` so the
// others stay visible.

#include "engine/ElementTarget.h"
#include "engine/base/MDist.h"
#include "engine/base/MSpace.h"
#include "engine/base/WatchedList.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Plane.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Plat {
class Camera;
class FieldList;
class Transform;
}  // namespace Plat

namespace Caelix {

class View;
class ViewGroup;
class ElementGroup;
class Body;
class ProxyElement;
class CaelixBundleExternal;
namespace DeepSpace {
class DSO;
}
namespace Stars {
class StarsGroup;
class Constellation;
}  // namespace Stars

class Element : public Plat::Behaviour {
public:
    using Target = ElementTarget;
    using TargetIncludingConstellation = ElementTargetIncludingConstellation;

    enum class Shape : int { Sphere = 0, Plane = 1 };
    // Shadow mode an element asks of the lights that light it.
    enum class LightShadows : int { None = 0, Hard = 1, Soft = 2 };

    using ElementList = std::vector<Element*>;
    using ViewReadyCallback = std::function<void(View&)>;

    // Deepest recursion and longest climb over parents that the tree
    // operations follow before they stop and log.
    static constexpr int kMaxTreeDepth = 4096;

    Element();
    ~Element() override;

    // ---- Fields ----------------------------------------------------------
    // The walk's visit mark and the view come first, next to the base (which
    // holds the scene object); the fields each per-frame pass reads lie
    // together after them.
private:
    // 1 when the dynamic type is Element itself, 2 when not, 0 until asked.
    mutable std::uint8_t plainKind_ = 0;
    std::uint32_t walkStamp_ = 0;

public:
    // The view the element is attached to in the current frame; null otherwise.
    Plat::Ref<View> view;

    // Children in walk order. A destroyed child reads null and is skipped.
    using ChildList = WatchedList<Plat::Ref<Element>>;
    ChildList childs;
    // Parent: an element, a key of a group, or empty at a root (see parentTarget()).
    mutable Target _parentTarget;
    // A target of kind Element at this element.
    Target _selfTarget;

private:
    // See ForEachSteppedChild. Kept among the fields no pass over a leaf
    // reads, away from those the depth order and the finalize step read.
    std::vector<std::uint32_t> stepChilds_;
    std::uint64_t stepChildsStamp_ = 0;

public:
    // Frame number of the last placement by the walk.
    int frame_AttachToView = -1;
    int viewPlaneSpace = 0;
    LightShadows _lightShadows = LightShadows::None;

    // When false the element is not placed; its children are walked with
    // attaching refused.
    bool enableElement = true;
    bool includeParentRotation = false;

    // Depth order, layering and groups. Written by the view's depth sort: the element's place in the last sorted
    // order and the number of that sort, so the next frame can start from it.
    std::uint32_t viewOrderRank = 0;
    std::uint32_t viewOrderSort = 0;
    int _zIndex = 0;

    bool _useLight = false;
    MDist viewNear;
    MDist viewFar;
    Plat::Ref<ViewGroup> viewGroup;

    // Placement in the view and size.
    MSpace _viewPosition;
    MDist _radius;

    // The transform step.
    Plat::Quaternion _viewRotation = Plat::Quaternion::identity;
    // Radius of the scene object at scale 1.
    float originalTransformRadius = 1.0f;
    float _transformScale = 1.0f;
    Plat::Vector3 _transformPosition;
    // Optional content packages attached to the element (empty: none).
    std::vector<Plat::Ref<CaelixBundleExternal>> externalBundles;

    // The element's own place.
    MSpace _position;
    Plat::Quaternion _rotation = Plat::Quaternion::identity;

    // Farthest camera distance at which the element is attached; zero: no limit.
    MDist _viewDistanceMax;
    // Plane through the element perpendicular to its turned up axis, in view
    // space, expressed in units of 10^viewPlaneSpace metres.
    Plat::Plane viewPlane;
    // Recomputes position, rotation and radius for a day number.
    Plat::Event<Element&, double> onUpdatePositionRotationAndRadius;

    // Read outside the frame's passes.
    // For an element a group made for one of its keys: that group and key.
    Plat::Ref<ElementGroup> keyElementGroup;
    int keyElementKey = -1;

    // Unique id; used by look-ups and the target text form.
    std::string id;

private:
    // See ForEachSteppedChild.
    bool steppingChilds_ = false;

public:
    // ---- Plain accessors -------------------------------------------------
    MSpace& position() { return _position; }
    const MSpace& position() const { return _position; }
    MDist& radius() { return _radius; }
    const MDist& radius() const { return _radius; }
    const Plat::Quaternion& rotation() const { return _rotation; }
    void SetRotation(const Plat::Quaternion& value) { _rotation = value; }
    MSpace& viewPosition() { return _viewPosition; }
    const MSpace& viewPosition() const { return _viewPosition; }
    const Plat::Quaternion& viewRotation() const { return _viewRotation; }
    LightShadows lightShadows() const { return _lightShadows; }
    int zIndex() const { return _zIndex; }
    float transformScale() const { return _transformScale; }
    const Plat::Vector3& transformPosition() const { return _transformPosition; }
    Element* element() { return this; }
    // The same objects for the element's life.
    Target& parentTarget() const { return _parentTarget; }
    Target& selfTarget() const { return const_cast<Target&>(_selfTarget); }

    // ---- Virtual operations, in slot order ---------------------------------
    virtual MDist visibleRadius();
    virtual MDist viewDistanceMax();
    virtual Shape shape();
    virtual void UpdateViewDistanceMax();
    virtual bool useLight();
    virtual Plat::Transform& viewTransform();
    virtual ElementGroup* elementGroup();
    virtual Body* body();
    virtual DeepSpace::DSO* dso();
    virtual ProxyElement* proxy();
    virtual bool isLightSource();
    virtual float CalculateLightOcclusionIntensity(const MSpace& lightViewPositon);
    // Appends the deep children (depth first, parents first) to `list`.
    virtual void GetDeepChilds(ElementList& list);
    virtual ElementList GetDeepChilds();
    // With the day number of the view's engine clock (NaN without a clock).
    virtual void UpdatePositionRotationAndRadius(View& view);
    virtual void UpdatePositionRotationAndRadius(double jd);
    virtual void BeforeAttachToViewIncludingChilds(View& view);
    // One step of the attach walk; see Element.cpp.
    virtual void AttachToView(ElementList& elements, ElementList& lightSources, View& view, const Target* from,
                              const MSpace& fromViewPosition, const Plat::Quaternion& fromViewRotation,
                              const MSpace& fromPosition, Plat::Quaternion addRotation, bool attachAllowed,
                              const ViewReadyCallback* callOnViewPositionAndRotationReady);
    virtual void AttachAsViewChild(ElementList& elements, ElementList& lightSources, View& view);
    virtual void DetachFromView();
    virtual void RemoveFromViewHierarchy();
    virtual void DestroyHierarchy();
    // Near, far and visibility; true when the element is drawn.
    virtual bool UpdateViewNearFar(View& view);
    virtual void FinalizeView();
    virtual void FinalizeStats();
    virtual void FinalizeView_Layer();
    virtual void FinalizeView_Transform();
    virtual void FinalizeView_ExternalBundles();
    virtual void FinalizeActiveStatusIncludingChilds();
    virtual void FinalizeLightsIncludingChilds();
    // Looks for `target` from this element without placing anything. On
    // success `position` is this element's position relative to the target and
    // `rotation` the target's rotation, in the axes of this element's own
    // `position`; on failure both are left unchanged.
    virtual bool FindRelativePositionAndRotationOfElement(const Target& target, MSpace& position,
                                                          Plat::Quaternion& rotation, const Target* from, double jd);
    virtual void OnPreRenderCamera(Plat::Camera& camera);
    virtual void OnPostRenderCamera(Plat::Camera& camera);

    // ---- Walk start ----------------------------------------------------------
    // Starts the walk at this element as the view's focus.
    void AttachToView(ElementList& elements, ElementList& lightSources, View& view);

    // ---- Child list ---------------------------------------------------------------
    // Appends `child` unless it is listed here already; false when it was.
    // Constant time: each child remembers where these two put it, so no other
    // child is read. A child put in the list by a direct edit of `childs` is
    // not known to be there.
    bool AppendChild(Element& child);
    // Takes the child's entry out of the list; false when it is not there.
    // Constant time to find an entry these put in and nothing moved since.
    bool UnlistChild(Element& child);
    // Empties the list, forgetting where each child was.
    void ClearChilds();

    // ---- Tree operations (forwarded to selfTarget) ------------------------
    void AddChild(const Target& child);
    void RemoveChild(const Target& child);
    void SetParent(const Target& parent);
    void SetParent(Element* parent);
    void SetParent(ElementGroup* group, int key);
    void ClearParent();

    // ---- Queries and utilities -------------------------------------------
    // True when the dynamic type is Element itself (most group members and
    // markers). The walk and the finalize steps then take the base steps
    // directly instead of through the virtual table: the same steps, without
    // the dispatch. Asked only once the object is fully made.
    bool IsPlainElement() const
    {
        if (plainKind_ == 0) plainKind_ = typeid(*this) == typeid(Element) ? 1 : 2;
        return plainKind_ == 1;
    }
    // A plain element without children: the tree steps that only recurse
    // have nothing to do for it.
    bool IsPlainLeaf() const { return childs.empty() && IsPlainElement(); }
    // First element upwards whose parent is empty (a group key leads to the
    // group element). Stops after kMaxTreeDepth steps on a cycle.
    Element* GetRootElement();
    // Distance at which a sphere of that radius covers 0.003 of the screen
    // height at a 60 degree field of view (about 577.35 radii), normalised.
    static void CalculateViewDistanceMax(const MDist& radius, MDist& viewDistanceMax);
    static void CalculateViewDistanceMax(float radius, int radiusSpace, MDist& viewDistanceMax);
    // Puts the scene object and its children, down to kMaxTreeDepth levels
    // below `depth`, on the layer.
    static void SetLayerRecursive(Plat::SceneObject& object, int layer, int depth = 0);
    // The view camera's sphere test for a sphere at -viewPosition.
    static bool CheckOnScreen(View& view, const MSpace& viewPosition, const MDist& radius);
    // The turned up axis of a rotation: its second column.
    static Plat::Vector3 PlaneUp(const Plat::Quaternion& q)
    {
        return {2.0f * (q.x * q.y - q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z), 2.0f * (q.y * q.z + q.w * q.x)};
    }

    // ---- Ids ----------------------------------------------------------------
    // True when the id holds a separator of the target text ("|" or "-->").
    static bool IDHasTargetSeparator(std::string_view id);
    // The id with every "|" replaced by "_" and the ">" of every "-->" by "_",
    // so that a target naming it reads back. For ids made from outside data.
    static std::string SanitizeID(std::string_view id);
    // Logs an authored id that holds a separator; true when the id is clean.
    bool CheckID() const;

    // ---- Scene files ----------------------------------------------------------
    // The fields scene files set, by their stored names. `id` is checked as it
    // is read; `_position` is {"_vector": [x, y, z], "_space": e} (or "_sphere"
    // [angle, elevation, radius]); distances are {"_size": s, "_space": e};
    // `_parentTarget` is {"dataType": "Element"|"Group"|"None", "element": path,
    // "group": path, "groupKey": k}.
    static void Describe(Plat::FieldList& fields);

protected:
    // Guard of the recursive tree operations; see kMaxTreeDepth.
    class DepthGuard {
    public:
        DepthGuard() : ok_(depth_ < kMaxTreeDepth)
        {
            ++depth_;
            if (!ok_) LogTooDeep();
        }
        ~DepthGuard() { --depth_; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;
        // False (and logged once per run) when the recursion is too deep.
        bool ok() const { return ok_; }

    private:
        static void LogTooDeep();
        static inline int depth_ = 0;
        bool ok_;
    };

    // Starts a new attach walk or relative position search: elements visited
    // in an earlier one count as unvisited again.
    static void BeginWalk()
    {
        if (++walkStampNow_ == 0) ++walkStampNow_;
    }
    static void BeginSearch()
    {
        if (++searchStampNow_ == 0) ++searchStampNow_;
    }
    // Marks this element visited in the current walk or search; false when it
    // was already visited (logged once per element).
    bool MarkWalkVisit()
    {
        if (walkStamp_ == walkStampNow_) return ReportWalkRevisit();
        walkStamp_ = walkStampNow_;
        return true;
    }
    bool MarkSearchVisit()
    {
        if (searchStamp_ == searchStampNow_) return false;
        searchStamp_ = searchStampNow_;
        return true;
    }
    // The tree passes' child loop: `leaf(child)` for each plain child without
    // children, `step(child)` for every other child, nulls skipped. A step may
    // change the list, and so may a leaf that answers true; the list is read
    // again after those, at the next index, as an index loop would.
    template <class Leaf, class Step>
    void ForEachChild(Leaf&& leaf, Step&& step, std::size_t i = 0)
    {
        while (i < childs.size()) {
            const Plat::Ref<Element>* const begin = childs.data();
            const Plat::Ref<Element>* const end = begin + childs.size();
            const Plat::Ref<Element>* it = begin + i;
            bool changed = false;
            for (; it != end; ++it) {
                Element* child = it->get();
                if (!child) continue;
                if (!child->IsPlainLeaf()) break;
                if (leaf(*child)) {
                    changed = true;
                    break;
                }
            }
            i = static_cast<std::size_t>(it - begin);
            if (it == end) break;
            if (!changed) step(*it->get());
            ++i;
        }
    }

    // ForEachChild for a pass that does nothing for a plain leaf: the
    // children it steps into are noted, and while no child list anywhere
    // changes the next passes step into those alone, without reading the
    // others. A step that changes a list hands the rest of the loop back to
    // ForEachChild, at the next index.
    template <class Step>
    void ForEachSteppedChild(Step&& step)
    {
        const std::uint64_t now = ChildList::Changes();
        const auto nothing = [](Element&) { return false; };
        if (steppingChilds_) {
            // Entered again through a cycle of children: the notes being
            // made or read are left alone.
            ForEachChild(nothing, step);
            return;
        }
        struct Stepping {
            bool& flag;
            explicit Stepping(bool& f) : flag(f) { flag = true; }
            ~Stepping() { flag = false; }
        } stepping(steppingChilds_);
        if (stepChildsStamp_ == now) {
            const ChildList& list = childs;
            for (const std::uint32_t i : stepChilds_) {
                if (i >= list.size()) return;
                Element* child = list[i].get();
                if (!child) continue;
                step(*child);
                if (ChildList::Changes() != now) {
                    ForEachChild(nothing, step, i + 1);
                    return;
                }
            }
            return;
        }
        stepChilds_.clear();
        bool noted = true;
        ForEachChild(nothing, [&](Element& child) {
            if (noted) {
                // The index of the child being stepped into: its place in
                // the list, found as the loop found it.
                const ChildList& list = childs;
                std::size_t i = stepChilds_.empty() ? 0 : stepChilds_.back() + 1;
                while (i < list.size() && list[i].get() != &child) ++i;
                stepChilds_.push_back(static_cast<std::uint32_t>(i));
            }
            step(child);
            if (ChildList::Changes() != now) noted = false;
        });
        if (noted) stepChildsStamp_ = now;
    }

    // The relative search's step up to the parent (an element or a group's
    // key), unless the search came from there; true when it found the target.
    bool SearchFromParent(const Target& target, MSpace& position, Plat::Quaternion& rotation, const Target* from,
                          double jd);

    // Logs once per element that a climb over parents did not reach a root.
    void LogClimbTooLong() const;

    // Shared parts of the walk, also used by the group's keyed operations.
    void PlaceInView(View& view, const Target* from, const MSpace& fromViewPosition,
                     const Plat::Quaternion& fromViewRotation, const MSpace& fromPosition,
                     Plat::Quaternion& addRotation);
    // The same, with the caller's answer to "is `from` this element's parent".
    void PlaceInView(View& view, const Target* from, bool fromParent, const MSpace& fromViewPosition,
                     const Plat::Quaternion& fromViewRotation, const MSpace& fromPosition,
                     Plat::Quaternion& addRotation);
    void UpdateViewPlane();
    void AttachBundles(bool attach);

    // Position turned in place by a rotation (exponent kept).
    static void Rotate(MSpace& position, const Plat::Quaternion& rotation);
    // Last step of a relative search: re-expresses a result found in this
    // element's frame in the frame of the caller `from` (none: kept as is;
    // the parent: moved by this element's position; a member turning with
    // this element: turned back by this element's rotation).
    void ExpressFromCaller(MSpace& position, Plat::Quaternion& rotation, const Target& parent,
                           const Target* from) const;

private:
    // Near, far and visibility from the radius, shape and light the element
    // reports; shared by the virtual step and the plain path.
    bool UpdateViewNearFarFrom(View& view, const MDist& r, Shape elementShape, bool lightSource);
    void SetFar(float depth, int viewSpace, float radiusSize, int radiusSpace, float& farSize, int& farSpace);
    void SetSphereNearFar(float depth, int viewSpace, const MDist& r);
    // The scene object on when the element is attached, off when not; true
    // when it was switched (its components' handlers ran).
    bool SetActiveFromView();

    bool ReportWalkRevisit();

    // Where AppendChild put this element last: that parent's list and the
    // index; and whether it may also sit in an earlier list.
    Element* listedUnder_ = nullptr;
    std::size_t listedAt_ = 0;
    bool maybeListedElsewhere_ = false;

    static inline std::uint32_t walkStampNow_ = 0;
    static inline std::uint32_t searchStampNow_ = 0;
    std::uint32_t searchStamp_ = 0;
    mutable bool treeFaultLogged_ = false;
};

}  // namespace Caelix
