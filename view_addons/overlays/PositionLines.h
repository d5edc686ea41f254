#pragma once
// Caelix::ViewAddons::PositionLines: lines that show where bright stars and
// Messier objects lie around the focus. For each target a leg runs in the
// focus's reference plane (y = 0 of the focus's frame, turned with the focus
// when the view turns with it) from the focus to the point below or above
// the target, and a second leg rises from that foot point to the target.
//
// The add-on chooses the targets once per view update, before the elements
// are attached: the candidates (PositionLineCandidates.h) are rebuilt when
// the nearest star or deep-sky object at or above the focus changes, and
// only those whose distance from the focus lies between 0.173 and 0.75 of
// the camera's distance from the focus get lines, plus the hovered and the
// selected star or Messier object inside the same band, plus the focus's own
// star once anything else is shown. Each target's lines are one pooled
// element, parented to the focus, that grows its legs in over
// lineShowDuration seconds, fades them out again when the target leaves the
// band, shows the target's label while more than half grown and offers the
// target to the pointer. A change of the camera distance by two decades or
// more within a frame replays the growth of every line.
//
// Units: the element's radius is the target's distance from the focus, so
// its local points are unit vectors; widths are pixels before the view's
// screen-density factor. Main thread only, inside the view update; in a
// frame without a view update the add-on draws the kept lines again.

#include "engine/Element.h"
#include "engine/ElementTarget.h"
#include "engine/base/MDist.h"
#include "engine/base/MSpace.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "view_addons/base/ViewAddon.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace Plat {
class FieldList;
class Line3D;
}  // namespace Plat

namespace Caelix {
class ModelParticle;
}

namespace Caelix::ViewAddons::PositionLines {

class PositionLinesElement;

class PositionLinesAddon : public ViewAddon {
public:
    enum class UpdateOnTargetFocusTypeChange : int { AnyElement = 0, StarAndDSO = 1 };

    class LineTarget {
    public:
        enum class Type : int { None = 0, Star = 1, StarGeneric = 2, Messier = 3 };

        Element::Target target;
        Type type = Type::None;
        // The focus as seen from the target (focus minus target).
        MSpace position;

        LineTarget() = default;
        LineTarget(Element* element, Type targetType);
        LineTarget(ElementGroup* group, int key, Type targetType);
        explicit LineTarget(const Element::Target& from) { SetFromElementTarget(from); }
        LineTarget(const LineTarget& other) { CopyFrom(other); }
        LineTarget& operator=(const LineTarget& other)
        {
            if (this != &other) CopyFrom(other);
            return *this;
        }

        void CopyFrom(const LineTarget& other);
        void Clear();
        // Star, StarGeneric or Messier with the target copied; anything else
        // clears. The position is left as it was.
        void SetFromElementTarget(const Element::Target& from);
        void UpdatePositionFrom(const Element::Target& parent);
        // Negative when a is nearer the focus than b, 0 when as near.
        static int DistanceComparer(const LineTarget& a, const LineTarget& b);
    };

    static constexpr float BaseDistScreenSizeMin = 0.3f;
    static constexpr float BaseDistScreenSizeMax = 1.3f;
    // The distance at which a unit quad fills `fraction` of the screen
    // height at a 60 degree field of view.
    static float QuadDistance(float fraction);
    static float BaseDistScreenSizeNear() { return QuadDistance(0.65f); }
    static float BaseDistScreenSizeFar() { return QuadDistance(0.15f); }

    PositionLinesAddon();
    ~PositionLinesAddon() override;

    // ---- Fields, in declaration order ------------------------------------
    Plat::Ref<PositionLinesElement> lineElementProtoform;
    Plat::MaterialHandle material;
    Plat::MaterialHandle materialTypeStar;
    Plat::MaterialHandle materialTypeMessier;
    Plat::MaterialHandle materialSel;
    // The main texture of `material`, which each line is drawn with: made
    // at Init (a soft edge across the line's width) and set on `material`
    // and its tinted copies.
    Plat::TextureHandle lineTexture;
    Plat::Color colorTypeStar{0.55f, 0.75f, 1.0f, 0.6f};
    Plat::Color colorTypeMessier{1.0f, 0.7f, 0.45f, 0.6f};
    Plat::Color colorSel{1.0f, 1.0f, 1.0f, 0.9f};
    float lineWidth = 2.5f;
    float lineShowDuration = 0.4f;
    float particleScale = 2.5f;
    float alphaLineVertical = 1.0f;
    float alphaLineHorizontal = 0.6f;
    float alphaOnTop = 0.75f;
    float alphaOnPlaneFront = 1.0f;
    float alphaOnPlaneBack = 0.5f;
    Element::Target focusTarget;
    Element::Target focusTargetOfType;
    MDist focusDist;
    LineTarget lineTargetOver;
    LineTarget lineTargetSel;
    LineTarget lineTargetFocus;
    std::vector<LineTarget> lineTargets;
    std::vector<const LineTarget*> lineTargetsStats;
    std::vector<const LineTarget*> lineTargetsVisible;
    std::vector<PositionLinesElement*> lineElements;
    std::vector<Plat::Ref<PositionLinesElement>> lineElementsPool;
    MDist targetsViewDistMin;
    MDist targetsViewDistMax;
    bool findPointerStar = true;
    UpdateOnTargetFocusTypeChange updateOnTargetFocusTypeChange = UpdateOnTargetFocusTypeChange::StarAndDSO;

    void Init(View& view) override;
    void Register() override;
    void Unregister() override;
    std::string_view FullTypeName() const override { return "Caelix.ViewAddons.PositionLines.PositionLinesAddon"; }

    // The per-frame pass.
    void BeforeElementsAttach();
    void ClearLineElement(PositionLinesElement& element);
    void ClearLineElements();

    // The nearest star or deep-sky object at or above `focus` (StarAndDSO),
    // else the focus itself. Null stays null.
    static const Element::Target* FindNearestFocusTargetOfType(const Element::Target* focus,
                                                               UpdateOnTargetFocusTypeChange mode);
    static bool IsElementTargetStar(const Element::Target& target);
    static bool IsElementTargetStarGenericAndValid(const Element::Target& target);
    static bool IsElementTargetMessier(const Element::Target& target);
    // The band of target distances that get lines for a camera at
    // `cameraDist` from the focus (same exponent, mantissa divided).
    static void ViewDistBand(const MDist& cameraDist, MDist& min, MDist& max);
    // True when the camera distance moved by two decades or more.
    static bool GrowthRestarts(const MDist& before, const MDist& now);

    static void Describe(Plat::FieldList& fields);

protected:
    // In a frame the engine held the view back, the lines of last frame are
    // drawn again (they are queued one frame at a time).
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void RebuildCandidates();
    PositionLinesElement* TakeElement();
    bool ownMaterials_ = false;
    bool ownBase_ = false;
};

class PositionLinesElement : public Element {
public:
    PositionLinesElement();
    ~PositionLinesElement() override;

    // ---- Fields, in declaration order ------------------------------------
    Plat::Ref<PositionLinesAddon> control;
    PositionLinesAddon::LineTarget lineTarget;
    MSpace lineTargetViewPosition;
    MSpace lineGroundViewPosition;
    std::array<MSpace, 3> linePointsViewPosition;
    Plat::Vector3 lineTargetPositionTransform;
    bool lineTargetVisible = false;
    Plat::Ref<View> viewLast;
    // 0 the focus, 1 the foot point, 2 the target (unit distance).
    std::array<Plat::Vector3, 3> points{};
    // 0 in the plane, 1 rising; null while not made.
    std::array<std::unique_ptr<Plat::Line3D>, 2> lines;
    float showPercent = 0.0f;
    // The target's marker, made from the particle template on the first
    // finalize and kept with the pooled element.
    Plat::Ref<ModelParticle> particle;
    Plat::MaterialHandle materialDef;
    Plat::MaterialHandle materialSel;
    bool updateLinePoints = false;

    void Init(PositionLinesAddon& owner, const PositionLinesAddon::LineTarget& target, View& view);
    // Back to the pool: labels withdrawn, lines destroyed, detached, off.
    void ClearLineElement();
    void UpdatePoints();
    void UpdateLinePoints();
    void DrawLines();

    // The two legs grown to `s` (0 to 1): {line 0 start, end, line 1 start, end}.
    static std::array<Plat::Vector3, 4> GrowLegs(const Plat::Vector3& p0, const Plat::Vector3& p1,
                                                 const Plat::Vector3& p2, float s);
    // The opacity of the plane leg and of the rising leg, for the scene
    // points of the focus, foot and target seen from the origin.
    struct LegOpacity {
        float plane = 0.0f;
        float rising = 0.0f;
    };
    static LegOpacity LegOpacities(const PositionLinesAddon& addon, const Plat::Vector3& w0, const Plat::Vector3& w1,
                                   const Plat::Vector3& w2, float showPercent, bool highlighted);
    // Negative when a lies nearer the camera (larger view z) than b.
    static int ViewDistComparer(const MSpace& a, const MSpace& b);

    void BeforeAttachToViewIncludingChilds(View& view) override;
    using Element::AttachToView;
    void AttachToView(ElementList& elements, ElementList& lightSources, View& view, const Target* from,
                      const MSpace& fromViewPosition, const Plat::Quaternion& fromViewRotation,
                      const MSpace& fromPosition, Plat::Quaternion addRotation, bool attachAllowed,
                      const ViewReadyCallback* callOnViewPositionAndRotationReady) override;
    bool UpdateViewNearFar(View& view) override;
    void FinalizeView() override;
    void FinalizeStats() override;
    void FinalizeView_Layer() override;
    void FinalizeView_Transform() override;

    static void Describe(Plat::FieldList& fields);

protected:
    void OnDestroy() override;

private:
    void DestroyLines();
    void UpdateLabels(bool shown);
    void ClearLabels();
    Plat::Quaternion FocusRotationInverse() const;
    float TargetAbsMag() const;
    // The label state last given to the label add-ons.
    bool labelShown_ = false;
};

}  // namespace Caelix::ViewAddons::PositionLines
