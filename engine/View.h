#pragma once
// Caelix::View: the one view of the scene, an engine component set up by the
// engine and updated once per stepped frame (UpdateView). It holds where the
// camera stands (Target), the camera geometry (Camera), the pool of view
// groups, the lists each update fills, the density scales and the seven frame
// events, which fire in this order: onUpdateView_Start,
// onUpdateView_BeforeElementsAttach, onUpdateView_AfterElementsAttach,
// onUpdateView_GroupsReady, onUpdateView_AfterElementTransformsAndStats,
// onUpdateView_AfterLightsReady, onUpdateView_Finish.
//
// Positions are metres x 10^exponent (MSpace); an element's view position is
// the camera's position minus the element's, in camera axes. Angles are
// degrees. Main thread only; an update allocates nothing once its lists and
// pools have grown.

#include "engine/Element.h"
#include "engine/ViewFrame.h"
#include "engine/ViewGroup.h"
#include "engine/base/MDist.h"
#include "engine/base/Metrics.h"
#include "engine/base/MSpace.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Plat {
class Camera;
}

namespace Caelix {

class Engine;
class PointerEvents;
class ViewGroup;
class Terrain;
namespace DeepSpace {
class DSO;
class Galaxy;
class MessierObject;
}  // namespace DeepSpace
namespace Stars {
class StarsGroup;
}
namespace UI {
class CanvasUtils_Scaler;
}

class View : public Plat::Behaviour {
public:
    class Camera;

    // Where the camera stands: its focus, its position relative to the focus,
    // its orientation, whether it turns with the focus, and the elements that
    // travel with the camera. Text form: focus "||" position "||" the three
    // Euler angles joined by "|" "||" "1" or "0" for includeFocusRotation.
    class Target {
    public:
        Element::Target _focus;
        MSpace _position;
        Plat::Quaternion rotation = Plat::Quaternion::identity;
        bool includeFocusRotation = false;
        std::vector<Plat::Ref<Element>> childs;

        // Scratch results shared by all targets: copy them before the next call.
        static MSpace tempPosition;
        static MSpace viewPosition;
        static Plat::Quaternion viewRotation;

        Target() = default;
        Target(const Target& other) { CopyFrom(other, true); }
        Target& operator=(const Target& other)
        {
            if (this != &other) CopyFrom(other, true);
            return *this;
        }
        virtual ~Target() = default;

        Element::Target& focus() { return _focus; }
        const Element::Target& focus() const { return _focus; }
        MSpace& position() { return _position; }
        const MSpace& position() const { return _position; }

        void Clear();
        void CopyFrom(const Target& other, bool includeChilds);
        bool Equals(const Target& other, bool includeChilds) const;
        // As Equals without children, the rotations within 0.1 degree; false for null.
        bool CompareSame(const Target* other) const;
        void SetRotationTowardsCenter();
        void SetRotationTowardsCenter(const MSpace& center, const Plat::Vector3& up);

        // The element's view position and rotation under a target (jd NaN:
        // the elements as they stand).
        static void FindElementViewPositonAndRotation(const Target& target, const Element::Target& element,
                                                      MSpace& position, Plat::Quaternion& rotation, double jd);
        static void FindElementViewPositonAndRotation(const Target& target, const Element::Target& element,
                                                      Plat::Vector3& vector, int& space, Plat::Quaternion& rotation,
                                                      double jd);
        void FindElementViewPositonAndRotation(const Element::Target& element, MSpace& position,
                                               Plat::Quaternion& rotation, double jd) const;
        void FindElementViewPositonAndRotation(const Element::Target& element, MSpace& position, double jd) const;
        void FindElementViewPositonAndRotation(const Element::Target& element, Plat::Quaternion& rotation,
                                               double jd) const;
        void FindElementViewPositonAndRotation(const Element::TargetIncludingConstellation& element, MSpace& position,
                                               double jd) const;
        void FindViewPositionOfConstellation(Stars::StarsGroup* starsGroup, int constellationID, MSpace& position,
                                             double jd) const;

        // Moves the focus without moving the camera.
        static void ReFocus(Target& target, const Element::Target& newFocus, double jd);
        void ReFocus(const Element::Target& newFocus);

        void GetDistFromFocusSufrace(float& size, int& space) const;
        float GetDistFromFocusSufrace(int space) const;
        bool GetDistFromFocusSufrace(MDist& distance) const;
        void SetDistFromFocusSufrace(float size, int space);
        float GetLogDistFromFocusSufrace() const;
        void SetLogDistFromFocusSufrace(float logDistance);

        virtual std::string ToString() const;
        std::string SerializeString() const;
        void DeserializeString(std::string_view text, View* view);
    };

    // The depth order of two elements: negative when e1 comes first (nearer),
    // positive when after, 0 only for the same element. Not a strict order
    // (equal distances answer 1 both ways; the plane and body rules are not
    // transitive): the view sorts with a merge that tolerates that.
    class CompareViewDistance {
    public:
        virtual ~CompareViewDistance() = default;
        virtual int Compare(Element* e1, Element* e2) const;
        // Compare for two elements neither of which is an orbit path (the
        // sort, which keeps the paths apart).
        int CompareWithoutPathLines(Element* e1, Element* e2) const;
    };

    // The scene's elements by kind, built at set-up; kept in step through
    // AddElement and RemoveElement. Owns nothing.
    class ElementsCategorized {
    public:
        std::vector<Plat::Ref<Element>> elements;
        std::vector<Body*> bodies;
        std::vector<Body*> planets;
        std::vector<Body*> moons;
        std::vector<Body*> dwarfs;
        std::vector<Body*> comets;
        std::vector<Body*> spacecrafts;
        std::vector<DeepSpace::DSO*> dso;
        std::vector<DeepSpace::MessierObject*> messier;
        std::unordered_map<std::string, Body*> bodyIDDict;
        std::map<Body*, std::vector<Body*>> moonsDict;
        std::unordered_map<std::string, DeepSpace::DSO*> dsoIDDict;
        Stars::StarsGroup* starsGroup = nullptr;
        DeepSpace::Galaxy* milkyWay = nullptr;
        // Surface terrain elements.
        std::vector<Element*> terrains;
        Element::Target targetSun;

        ElementsCategorized() = default;
        explicit ElementsCategorized(View& view) { CreateFromView(view); }
        // Forgets everything, then adds the root and all its deep children.
        void CreateFromView(View& view);
        void AddElement(Element* element);
        void RemoveElement(Element* element);
        bool IsTargetSun(const Element::Target& target) const;
    };

    // An interaction mode that can turn the camera towards a target; the
    // orbit and look modes register themselves in orbitInteract and
    // lookInteract.
    class LookAtInteract {
    public:
        virtual ~LookAtInteract() = default;
        // Whether its scene object is active.
        virtual bool IsLookAtActive() const = 0;
        virtual void LookAt(const Element::TargetIncludingConstellation& target, bool keepLook, bool tween) = 0;
    };

    View();
    ~View() override;

    // ---- Fields, in declaration order ------------------------------------
    Plat::Ref<Engine> engine;
    Plat::Ref<PointerEvents> pointerEvents;
    Plat::Ref<Plat::Camera> backgroundCamera;
    Target _target;
    Target targetOnFlag;
    Plat::Vector2 pointerPositionOnFlag;
    bool pointerDownOnFlag = false;
    int pointerTouchesOnFlag = 0;
    bool pointerWheelOnFlag = false;
    float fovOnFlag = -1.0f;
    Element::Target focusLast;
    // The path the scene file gave the focus ("Main/Elements/sun/earth"),
    // kept so that a focus whose body is missing falls back to the nearest
    // body above it (Engine::EnsureViewFocus).
    std::string focusPathAsked;
    std::unique_ptr<Camera> _camera;
    std::vector<int> layers;
    Element* root = nullptr;
    std::vector<Element*> elements;
    std::vector<Element*> elementsWithoutPathLines;
    std::vector<Element*> elementsPathLines;
    std::vector<Element*> lightSources;
    ElementsCategorized elementsAll;
    std::vector<ViewGroup*> groups;
    std::vector<ViewGroup*> groupsSortedByDistance;
    std::vector<ViewGroup*> groupsPending;
    Plat::Event<> onUpdateView_Start;
    Plat::Event<> onUpdateView_BeforeElementsAttach;
    Plat::Event<> onUpdateView_AfterElementsAttach;
    Plat::Event<> onUpdateView_GroupsReady;
    Plat::Event<> onUpdateView_AfterElementTransformsAndStats;
    Plat::Event<> onUpdateView_AfterLightsReady;
    Plat::Event<> onUpdateView_Finish;
    float hitScreenPercent = 0.0f;
    float textDPIScreenScale = 1.0f;
    float textUIScale = 1.0f;
    float lineDPIScreenScale = 1.0f;
    float particleDPIScale = 1.0f;
    float scaleDPIAll = 1.0f;
    float scaleDPIText = 1.0f;
    float scaleDPILine = 1.0f;
    float scaleDPIParticle = 1.0f;
    std::vector<Plat::Ref<UI::CanvasUtils_Scaler>> canvasScalers;
    CompareViewDistance compareViewDistance;
    // The interaction modes LookAt hands a target to (null: none).
    LookAtInteract* orbitInteract = nullptr;
    LookAtInteract* lookInteract = nullptr;
    // Prepares the add-on list of a view, the last step of InitView;
    // installed by the add-on framework with its components (none: nothing).
    static inline void (*initAddons)(View& view) = nullptr;

    Target& target() { return _target; }
    const Target& target() const { return _target; }
    Camera& camera() { return *_camera; }
    const Camera& camera() const { return *_camera; }
    // True once InitView has passed its checks.
    bool initDone() const { return initDone_; }

    // ---- Set-up and update ----------------------------------------------------
    void InitView(Engine& engine);
    void StartView();
    void UpdateView();
    // Whether UpdateView ran in the current frame. The engine holds the view
    // back while nothing changes; in such a frame the scene keeps last
    // frame's places, and what is drawn for one frame only (3D lines) is
    // drawn again by its owner from what it kept.
    bool UpdatedThisFrame() const;
    // Whether the target, the camera's field of view, the language (the
    // labels speak it) or the pointer (this frame's position, primary
    // button, touch count, wheel) changed since the last call, or a change
    // was asked for by RequestChange.
    bool GetAndResetChanged();
    // A change for the next GetAndResetChanged: a control held still (a
    // slider under the pointer) keeps the frames stepping while it is held.
    void RequestChange() { changeRequested_ = true; }
    Element* GetRootElement() const;
    // includeInactive false: the view's own list (the list argument unused);
    // true: the root and its deep children appended to `list`, or to a new
    // list when none is given (kept by the view until the next such call).
    std::vector<Element*>& GetElements(bool includeInactive, std::vector<Element*>* list = nullptr);
    void ClearGroups();
    ViewGroup* AddGroup(int layerKey);
    bool CheckElementBundlesReady() const;

    // ---- Selection and look-at --------------------------------------------------
    void LookAt(const Element::TargetIncludingConstellation& target, bool keepLook, bool tween);
    void Select(const Element::TargetIncludingConstellation& target);
    void Select(const Element::Target& target);
    void SelectAndLookAt(const Element::TargetIncludingConstellation& target, bool keepLook, bool tween);
    void SelectAndLookAt(const Element::Target& target, bool keepLook, bool tween);

    // ---- Projection ------------------------------------------------------------------
    void SetCameraFOV(float fieldOfView);
    void SetCameraCenterPoint(float viewportX, float viewportY);
    void ResetCameraCenterPoint();
    void ApplyAllCamerasProjectionMatrix();
    static void ApplyCameraProjectionMatrix(Plat::Camera& camera, float fieldOfView, const Plat::Vector2& center);
    static void ApplyCameraCenterPointProjectionMatrix(Plat::Camera& camera, const Plat::Vector2& center);

    // ---- Helpers of the update -------------------------------------------------------
    static int CompareGroupsByDistance(const ViewGroup* group0, const ViewGroup* group1);
    // Whether the head-mounted stereo display is on.
    static bool IsStereoOn();
    static float CalculateHitScreenPercent(float screenHeight, float dpi);
    static float CalculateTextDPIScreenScale(float textUIScale, float screenHeight, float dpi, bool stereo);
    static float CalculateLineDPIScreenScale(float dpi, bool stereo);
    static float CalculateParticleDPIScale(float screenHeight, float dpi, bool stereo);
    // True when the element is listed in the target's childs.
    bool IsTargetChild(const Element* element) const;
    // The entries of this update's attached elements; the attach walk
    // appends to it where it appends to `elements`.
    ViewFrame& frame() { return frame_; }
    const ViewFrame& frame() const { return frame_; }

private:
    void UpdateDensityScales();
    void UpdateCanvasScalers();
    void CollectCanvasScalers();
    // The depth order, then the layering (LayerElements). When no orbit path
    // has to be inserted by search, the layering runs in the same pass over
    // the sorted elements, from the frame's entries.
    void OrderElements();
    // Sorts the n entries that are no orbit paths into sortOrder_, from the
    // start order the key pass made (`placed` elements in their previous
    // ranks out of previousCount, then `fresh` new ones in sortBuffer_).
    // True when the result is that start order.
    bool SortWithoutPathLines(std::size_t n, std::size_t placed, std::size_t fresh, std::size_t previousCount);
    void InsertPathLine(Element* pathLine);
    void LayerElements();
    void FinalizeElements();
    void UpdateLights();

    // The depth sort. Each update sorts small indices into the frame's
    // entries (frame_, in attach order): the keys hold what almost every
    // comparison reads; the rare full comparisons read the elements.
    // Where the layering stands: the group being filled, its zIndex and
    // number, and whether the twelve groups are used up.
    struct LayerCursor {
        ViewGroup* current = nullptr;
        int zIndex = 0;
        int k = -1;
        bool full = false;
    };
    // Layers the next element in view order; false when no group took it.
    // `entry`: its frame entry (what the group needs read already), or
    // kNoEntry.
    static constexpr std::size_t kNoEntry = static_cast<std::size_t>(-1);
    bool LayerNext(LayerCursor& cursor, Element* e, std::size_t entry);
    // Its rare part: the element opens the next group.
    bool LayerInNextGroup(LayerCursor& cursor, Element* e, std::size_t entry);
    // What the group takes of an entry.
    ViewGroupElementBounds BoundsOf(std::size_t entry) const;
    // CompareWithoutPathLines(element i, element j) < 0, from the keys: the
    // common case of two plain keys inline, the others in KeyBeforeMixed.
    bool KeyBefore(std::uint32_t i, std::uint32_t j) const;
    bool KeyBeforeMixed(std::uint32_t i, std::uint32_t j) const;
    // Two fast keys of the same zIndex.
    bool NearKeyBefore(std::uint32_t i, std::uint32_t j) const;
    // The exact near-distance comparison.
    bool NearBefore(std::uint32_t i, std::uint32_t j) const;
    // Merges the neighbouring runs [lo, mid) and [mid, hi) of the order in
    // place; false when the result has a descending neighbour pair.
    bool MergeRuns(std::uint32_t* order, std::size_t lo, std::size_t mid, std::size_t hi);
    // Whether some neighbour pair of the order descends.
    bool AnyDescent(const std::uint32_t* order, std::size_t n) const;
    // Stable bottom-up merge sort of the attach order of the n entries that
    // are no orbit paths into sortOrder_.
    void MergeSortAttachOrder(std::size_t n);
    // Groups taken from the pool keep their objects switched on until the
    // layering has shown which are still needed; the others are switched off
    // then.
    void SettleGroupObjects();

    bool initDone_ = false;
    bool changeRequested_ = false;
    // The language code at the last GetAndResetChanged.
    std::string languageOnFlag_;
    // An update attached nothing, around this focus: the warning is written
    // once for a run of such updates, and again only for another focus.
    bool noElementsLogged_ = false;
    Element::Target noElementsFocus_;
    // The frame count of the last UpdateView (-1: none yet).
    std::int64_t updateFrame_ = -1;
    ViewFrame frame_;
    // After a sort: the sorted order as indices into the frame's entries.
    std::vector<std::uint32_t> sortOrder_;
    std::vector<std::uint32_t> sortBuffer_;
    // Run starts of the natural merge, then n.
    std::vector<std::uint32_t> sortRuns_;
    // sortClaims_[rank] == sortCount_: an element has taken that previous
    // rank in this sort, and sortOrder_[rank] holds its entry.
    std::vector<std::uint32_t> sortClaims_;
    // Paths the rebuild still has to place by binary search.
    std::vector<Element*> pathsToInsert_;
    // Elements the layering gave no group (some may be listed twice).
    std::vector<Element*> ungrouped_;
    // Elements of a derived type whose view step ran in the finalize pass.
    std::vector<Element*> finalizedDerived_;
    // Number of this frame's sort (taken before the walk, which writes it to
    // each attached element), kept with each element's rank (never 0, which
    // a new element holds), and how many the last sort sorted.
    std::uint32_t sortCount_ = 0;
    std::uint32_t sortPreviousCount_ = 0;
    // The last order still had a descending neighbour pair (the comparison
    // went round in a circle): a start that descends goes straight to the
    // merge sort of the attach order, so a circle gives the same order frame
    // after frame.
    bool sortCircle_ = false;
    std::vector<Element*> allElements_;
};

}  // namespace Caelix
