#pragma once
// Caelix::ViewAddons::SelectionBox: the outline around the selected target
// and around the target under the pointer. Each outline is four 3D lines of
// constant pixel width, one per quarter, drawn through a "points" node under
// the box element's own node. While the pointer rests on a box's target the
// outline is a circle; otherwise it morphs linearly (over tweenDuration
// seconds) into four corner brackets of a flat-topped hexagon pushed outward.
//
// The selection's box is one of the view target's children, so the view
// attaches and places it; the hovered box is set up from its target's own
// view group after the transforms are done. The outline hugs the limb of a
// body shown as a model when that limb is wider than the pointer's hit
// radius, else it has the hit radius plus half a line.
//
// Units: quarter points are in box radii in the plane z = 0; widths are
// screen pixels; distances are the view group's units (metres x 10^space).
// The quarter points are computed once; a frame only interpolates them into
// the lines' existing point lists. Main thread only, inside the view update.

#include "engine/Element.h"
#include "engine/ElementTarget.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "view_addons/base/ViewAddon.h"

#include <array>
#include <memory>
#include <vector>

namespace Plat {
class FieldList;
class Line3D;
class Transform;
}  // namespace Plat

namespace Caelix::ViewAddons::SelectionBox {

class SelectionBoxElement;

class SelectionBoxAddon : public ViewAddon {
public:
    // The points of one quarter of the outline.
    class QuadPoints {
    public:
        // lineCount + 1 points of a quarter circle of radius 1, from the top
        // (0, 1, 0) clockwise to the right (1, 0, 0).
        std::vector<Plat::Vector3> circ;
        // The same number of points of the bracket shape; circ[i] morphs
        // into hex[i].
        std::vector<Plat::Vector3> hex;

        // The first quarter. A lineCount below 1 is taken as 1 and the corner
        // is kept inside the quarter.
        QuadPoints(int lineCount, int cornerKey, const Plat::Vector2& hexOffset);
        // A mirrored copy (x negated with invX, y with invY).
        QuadPoints(const QuadPoints& copyFrom, bool invX, bool invY);
    };

    SelectionBoxAddon();
    ~SelectionBoxAddon() override;

    // ---- Fields, in declaration order ------------------------------------
    int quadLineCount = 12;
    int quadCornerKey = 4;
    Plat::Vector2 quadHexOffset{0.4f, 0.4f};
    float lineWidthCirc = 2.5f;
    float lineWidthHex = 1.5f;
    Plat::MaterialHandle material;
    float tweenDuration = 0.2f;
    Element::Target targetSel;
    Element::Target targetOver;
    Plat::Ref<SelectionBoxElement> elementSel;
    Plat::Ref<SelectionBoxElement> elementOver;
    std::vector<QuadPoints> quadPoints;

    void Init(View& view) override;
    void Register() override;
    void Unregister() override;
    std::string_view FullTypeName() const override { return "Caelix.ViewAddons.SelectionBox.SelectionBoxAddon"; }

    void BeforeElementsAttach();
    void AfterElementTransformsAndStats();

    static void Describe(Plat::FieldList& fields);

protected:
    // In a frame the engine held the view back, the outlines of last frame
    // are drawn again (lines are queued one frame at a time).
    void LateUpdate() override;
};

class SelectionBoxElement : public Element {
public:
    SelectionBoxElement();
    ~SelectionBoxElement() override;

    // ---- Fields, in declaration order ------------------------------------
    Plat::Ref<SelectionBoxAddon> addon;
    Element::Target target;
    Plat::MaterialHandle material;
    std::array<std::unique_ptr<Plat::Line3D>, 4> lines;
    // Morph state: 0 circle, 1 brackets.
    float hexPercent = 0.0f;
    Plat::Ref<Plat::Transform> pointsHolder;
    bool initDone = false;

    void Init(SelectionBoxAddon& owner);
    void SetTarget(const Element::Target& newTarget, float hexPercentOnChange);
    void SetTargetAndViewFromTarget(const Element::Target& newTarget, float newHexPercent);
    void ClearTargetAndDisable();
    void AcquirePositionAndRotationFromTarget(View& fromView);

    void AttachAsViewChild(ElementList& elements, ElementList& lightSources, View& view) override;
    void FinalizeView_Transform() override;
    void FinalizeView_Layer() override;

    // The per-frame drawing of the outline.
    void FinalizeLines();
    // Queues the lines as last placed, for the view group's camera.
    void DrawLines();
    void DisableLines();

    // Radius of the circle along which a camera at distance P (in radii of a
    // unit sphere, P > 1) touches the sphere, plus half a line of
    // `lineWorldPerDistance` (line width in world units per unit distance).
    static float LimbRadius(float P, float lineWorldPerDistance);

    static void Describe(Plat::FieldList& fields);

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool ownMaterial_ = false;
};

}  // namespace Caelix::ViewAddons::SelectionBox
