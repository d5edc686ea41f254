// The canvas's layout pass: gathering the elements under the canvas,
// measuring their sizes and placing them (rectangles, groups, fitters).
#include "platform/canvas/Canvas.h"

#include "platform/core/Redraw.h"

#include "platform/canvas/AspectRatioFitter.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/ContentSizeFitter.h"
#include "platform/canvas/GridLayoutGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectMask.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Layers.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "platform/text/TextComponent.h"
#include "platform/text/TextContext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <typeinfo>

namespace Plat {

namespace {

using CanvasDetail::Bounds;
using CanvasDetail::PositiveFinite;

// What a component is to the canvas, found once per dynamic type (a
// dynamic_cast per component and layout was most of the gathering's time).
enum ComponentKind : std::uint8_t { kOtherComponent = 0, kElement = 1, kText = 2, kImageBit = 4 };

// Returns a component's kind, classifying each dynamic type on first meeting and finding it in the
// table afterwards. An Image yields kElement and kImageBit together (1 + 4 = 5), so GatherFrom
// tests the element bit with & but can compare a text's kind directly.
std::uint8_t KindOf(Component& c)
{
    struct Known {
        const std::type_info* type;
        std::uint8_t kind;
    };
    static std::vector<Known> known;
    // Taken from the reference, typeid gives the object's dynamic type, so a class derived from
    // Image gets its own entry. If two type_info objects described one type, that would only add a
    // second entry with the same kind.
    const std::type_info* type = &typeid(c);
    for (const Known& k : known)
        if (k.type == type) return k.kind;
    std::uint8_t kind = kOtherComponent;
    if (dynamic_cast<CanvasElement*>(&c)) {
        kind = kElement;
        if (dynamic_cast<Image*>(&c)) kind |= kImageBit;
    } else if (dynamic_cast<TextComponent*>(&c)) {
        kind = kText;
    }
    known.push_back({type, kind});
    return kind;
}

// The local placement of a rectangle turned out of its parent's plane:
// translation (with depth), its 3D turn, its 3D scale.
CanvasTransform3D Local3D(Vector2 at, const RectTransform& rt)
{
    const Quaternion q = rt.localRotation3D();
    const Vector3 axes[3] = {q * Vector3{1.0f, 0.0f, 0.0f}, q * Vector3{0.0f, 1.0f, 0.0f},
                             q * Vector3{0.0f, 0.0f, 1.0f}};
    // The turned axes become the columns of the matrix: r[0][1] is how far the rectangle's y axis
    // reaches along the parent's x. Filling rows instead would give the inverse rotation.
    float r[3][3];
    for (int j = 0; j < 3; ++j) {
        r[0][j] = axes[j].x;
        r[1][j] = axes[j].y;
        r[2][j] = axes[j].z;
    }
    const Vector3 s3 = rt.localScale3D();
    // Only the depth comes from the RectTransform. The x and y are the point PlaceNode has
    // settled, which may come from a layout group or fitter instead of the anchors.
    const float t[3] = {at.x, at.y, rt.anchoredPosition3D().z};
    const float s[3] = {s3.x, s3.y, s3.z};
    return CanvasTransform3D::TRS(t, r, s);
}

// Raster scales of texts drawn enlarged go in steps of 1/8 of their own
// scale, so a scale that moves a little rasterises nothing new.
float StepUp(float v)
{
    if (!std::isfinite(v) || !(v > 0.0f)) return 1.0f;
    // 1.3 gives 10.399, rounded up to 11, so 1.375. The small subtraction keeps rounding noise
    // from taking a whole step: 1.0001 gives 7.9998 and stays at 1.
    return std::ceil(v * 8.0f - 1e-3f) / 8.0f;
}

}  // namespace

// Rebuilds the node list from the canvas's own object down. Nodes hold plain pointers to the
// objects and components found, so the list describes the scene only as it stood at this call.
void Canvas::Gather()
{
    nodes_.clear();
    GatherFrom(sceneObject(), -1);
}

// Appends the object, then its active children depth first, so a parent's index is lower than
// those of its descendants. MeasureSizes and PlaceAll both rely on that order. Where an object has
// several components of one kind, the first accepted one is used.
void Canvas::GatherFrom(SceneObject& object, int parent)
{
    // The node is remembered by index because the recursion below appends to the list and may move
    // its nodes. The reference n is confined to the inner block for the same reason.
    const int index = static_cast<int>(nodes_.size());
    nodes_.emplace_back();
    {
        Node& n = nodes_.back();
        n.object = &object;
        n.parent = parent;
        const std::size_t count = object.componentCount();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = object.GetComponentAt(i);
            if (!c) continue;
            const std::uint8_t kind = KindOf(*c);
            if (kind & kElement) {
                auto* e = static_cast<CanvasElement*>(c);
                if (e->canvasKind() == CanvasElementKind::Rect) {
                    // Taken before the enabled check below, so a RectTransform places its object
                    // whether or not it is enabled.
                    if (!n.rt) n.rt = static_cast<RectTransform*>(e);
                    continue;
                }
                if (!e->isActiveAndEnabled()) continue;
                switch (e->canvasKind()) {
                case CanvasElementKind::Graphic:
                    if (!n.graphic) {
                        n.graphic = static_cast<Graphic*>(e);
                        // The image is set only along with the graphic, so when both are present
                        // they are the same component.
                        if (kind & kImageBit) n.image = static_cast<Image*>(e);
                    }
                    break;
                case CanvasElementKind::Group:
                    if (!n.group) n.group = static_cast<CanvasGroup*>(e);
                    break;
                case CanvasElementKind::Mask:
                    if (!n.mask) n.mask = static_cast<RectMask*>(e);
                    break;
                case CanvasElementKind::LayoutElement:
                    if (!n.element) n.element = static_cast<LayoutElement*>(e);
                    break;
                case CanvasElementKind::LayoutGroup:
                    if (!n.layout) n.layout = static_cast<LayoutGroup*>(e);
                    break;
                case CanvasElementKind::Fitter:
                    if (!n.fitter) n.fitter = static_cast<AspectRatioFitter*>(e);
                    break;
                case CanvasElementKind::SizeFitter:
                    if (!n.sizeFitter) n.sizeFitter = static_cast<ContentSizeFitter*>(e);
                    break;
                default: break;
                }
            } else if (kind == kText) {
                auto* t = static_cast<TextComponent*>(c);
                if (!n.text && t->isActiveAndEnabled()) {
                    n.text = t;
                    n.textRef = t;
                }
            }
        }
    }
    const std::size_t children = object.childCount();
    for (std::size_t i = 0; i < children; ++i) {
        SceneObject* child = object.GetChild(i);
        // An inactive child is left out with its whole subtree, so it takes no room in a layout
        // group either.
        if (child && child->activeInHierarchy()) GatherFrom(*child, index);
    }
    // One past the last descendant, so a node's direct children are walked by starting at index +
    // 1 and jumping to each child's end. For a root with children A (holding A1) and B, the ends
    // are 4, 3, 3, 4: the walk visits 1, then 3, then stops at 4.
    nodes_[static_cast<std::size_t>(index)].end = static_cast<int>(nodes_.size());
}

// Fills each node's minimum, preferred and flexible size, in canvas units. It needs the list from
// Gather, and has to run before PlaceAll, which reads these sizes for groups and size fitters.
void Canvas::MeasureSizes()
{
    const float referencePixels = referencePixelsPerUnit();
    // Backwards through the list, so children are measured before the group that adds them up.
    for (std::size_t i = nodes_.size(); i-- > 0;) {
        Node& n = nodes_[i];
        float mn[2] = {0.0f, 0.0f}, pf[2] = {0.0f, 0.0f}, fx[2] = {0.0f, 0.0f};
        if (LayoutGroup* g = n.layout) {
            const LayoutPadding& pad = g->padding();
            const float padding[2] = {pad.left + pad.right, pad.top + pad.bottom};
            int count = 0;
            for (int j = static_cast<int>(i) + 1; j < n.end; j = nodes_[static_cast<std::size_t>(j)].end) {
                const Node& c = nodes_[static_cast<std::size_t>(j)];
                // Children that ignore layout count for neither size nor gaps. PlaceGroupChildren
                // applies the same test, and the two have to agree.
                if (c.element && c.element->ignoreLayout()) continue;
                ++count;
            }
            if (g->layoutKind() == LayoutGroup::Kind::Grid) {
                const auto* grid = static_cast<const GridLayoutGroup*>(g);
                const Vector2 cell = grid->cellSize(), sp = grid->spacing();
                int minCols = 1, prefCols = 1;
                if (grid->constraint() == GridLayoutGroup::Constraint::FixedColumnCount) {
                    minCols = prefCols = grid->constraintCount();
                } else if (grid->constraint() == GridLayoutGroup::Constraint::FixedRowCount) {
                    // Minimum and preferred width both use the column count the grid reports for
                    // this many cells, with a width of zero passed in because the real width is
                    // not known yet.
                    minCols = prefCols = grid->Columns(count, 0.0f);
                } else {
                    // Without a constraint the preferred shape is near square: 7 cells give
                    // ceil(2.65) = 3 columns and, below, (7 + 2) / 3 = 3 rows. The minimum stays
                    // at one column, so cells 100 wide with a spacing of 10 need 100 at least and
                    // prefer 320, before padding.
                    prefCols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
                }
                const int rows = count > 0 ? (count + prefCols - 1) / prefCols : 0;
                mn[0] = padding[0] + cell.x * static_cast<float>(minCols) + sp.x * static_cast<float>(minCols - 1);
                pf[0] = padding[0] + cell.x * static_cast<float>(prefCols) + sp.x * static_cast<float>(prefCols - 1);
                // The height has no separate minimum: both values assume the preferred column
                // count. An empty grid is left with its padding alone.
                mn[1] = pf[1] =
                    padding[1] +
                    (rows > 0 ? cell.y * static_cast<float>(rows) + sp.y * static_cast<float>(rows - 1) : 0.0f);
            } else {
                const auto* hv = static_cast<const HorizontalOrVerticalLayoutGroup*>(g);
                const int main = g->layoutKind() == LayoutGroup::Kind::Horizontal ? 0 : 1;
                const bool control[2] = {hv->childControlWidth(), hv->childControlHeight()};
                const bool expand[2] = {hv->childForceExpandWidth(), hv->childForceExpandHeight()};
                for (int axis = 0; axis < 2; ++axis) {
                    float sMin = 0.0f, sPref = 0.0f, sFlex = 0.0f, mMin = 0.0f, mPref = 0.0f, mFlex = 0.0f;
                    for (int j = static_cast<int>(i) + 1; j < n.end; j = nodes_[static_cast<std::size_t>(j)].end) {
                        const Node& c = nodes_[static_cast<std::size_t>(j)];
                        if (c.element && c.element->ignoreLayout()) continue;
                        float cMin, cPref, cFlex;
                        // On a controlled axis the child's measured sizes count, and force-expand
                        // raises its flexible share to at least 1. On the other axes its sizeDelta
                        // is a fixed size that neither shrinks nor grows.
                        if (control[axis]) {
                            cMin = c.minSize[axis];
                            cPref = std::max(cMin, c.prefSize[axis]);
                            cFlex = expand[axis] ? std::max(1.0f, c.flexSize[axis]) : c.flexSize[axis];
                        } else {
                            const float own = c.rt ? (axis == 0 ? c.rt->sizeDelta().x : c.rt->sizeDelta().y) : 0.0f;
                            cMin = cPref = own;
                            cFlex = 0.0f;
                        }
                        sMin += cMin;
                        sPref += cPref;
                        sFlex += cFlex;
                        mMin = std::max(mMin, cMin);
                        mPref = std::max(mPref, cPref);
                        mFlex = std::max(mFlex, cFlex);
                    }
                    const float gaps = count > 1 ? hv->spacing() * static_cast<float>(count - 1) : 0.0f;
                    // Children follow one another on the main axis, so sizes add up with the gaps,
                    // while across it the largest child decides. Three children 20 high with a
                    // spacing of 5 make a vertical group 70 high before padding.
                    if (axis == main) {
                        mn[axis] = padding[axis] + sMin + gaps;
                        pf[axis] = padding[axis] + sPref + gaps;
                        fx[axis] = sFlex;
                    } else {
                        mn[axis] = padding[axis] + mMin;
                        pf[axis] = padding[axis] + mPref;
                        fx[axis] = mFlex;
                    }
                }
            }
        } else if (n.text) {
            pf[0] = n.text->preferredWidth();
            pf[1] = n.text->preferredHeight();
        } else if (const Image* image = n.image; image && image->sprite().valid()) {
            const Sprite& s = image->sprite();
            // With 100 reference pixels, a sprite 256 pixels wide at 200 pixels per unit prefers
            // 256 * 100 / 200 = 128 units. A sprite density that is not positive and finite counts
            // as 100, which also avoids dividing by zero.
            const float k = referencePixels / (PositiveFinite(s.pixelsPerUnit) ? s.pixelsPerUnit : 100.0f);
            pf[0] = s.textureRect.width * k;
            pf[1] = s.textureRect.height * k;
        }
        // A LayoutElement overrides the measured values one by one. A negative value means no
        // override, whereas zero is a real size and replaces what was measured.
        if (const LayoutElement* e = n.element) {
            if (e->minWidth() >= 0.0f) mn[0] = e->minWidth();
            if (e->minHeight() >= 0.0f) mn[1] = e->minHeight();
            if (e->preferredWidth() >= 0.0f) pf[0] = e->preferredWidth();
            if (e->preferredHeight() >= 0.0f) pf[1] = e->preferredHeight();
            if (e->flexibleWidth() >= 0.0f) fx[0] = e->flexibleWidth();
            if (e->flexibleHeight() >= 0.0f) fx[1] = e->flexibleHeight();
        }
        for (int a = 0; a < 2; ++a) {
            n.minSize[a] = mn[a];
            // The preferred size is raised to the minimum, so a minimum of 80 with a preferred 50
            // ends as 80 for both.
            n.prefSize[a] = std::max(mn[a], pf[a]);
            n.flexSize[a] = fx[a];
        }
    }
}

// Sets up the root, then places the other nodes from parent to child. It expects Gather and
// MeasureSizes to have run, and writes the results both to the nodes and to their RectTransforms.
void Canvas::PlaceAll()
{
    if (nodes_.empty()) return;
    const float f = scaleFactor();
    Node& root = nodes_[0];
    if (renderMode == RenderMode::WorldSpace) {
        // In world space the root's RectTransform gives the size, and the rectangle lies around
        // its pivot. On screen the area decides instead, and the root's own sizeDelta and pivot
        // are not used.
        const Vector2 size = root.rt ? root.rt->sizeDelta() : Vector2{100.0f, 100.0f};
        const Vector2 pivot = root.rt ? root.rt->pivot() : Vector2{0.5f, 0.5f};
        rootRect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        rootToCanvas_ = {};
    } else {
        const CanvasRect area = ScreenArea();
        // The area is divided by the scale factor to get layout units, and the transform
        // multiplies it back: 1920 pixels at a factor of 2 are 960 units wide. Scaling applies
        // before the translation, so the area's corner stays in pixels.
        rootRect_ = {0.0f, 0.0f, area.width / f, area.height / f};
        rootToCanvas_ = CanvasAffine::Translate({area.x, area.y}) * CanvasAffine::Scale({f, f});
    }
    root.rect = rootRect_;
    root.toCanvas = rootToCanvas_;
    root.to3D = CanvasTransform3D::FromAffine(rootToCanvas_, renderMode == RenderMode::WorldSpace ? 1.0f : f);
    root.toScreen = CanvasProjective::FromAffine(rootToCanvas_);
    {
        // A 60 degree vertical field of view: tan 30 = 0.57735.
        const CanvasRect area = Bounds(rootToCanvas_, rootRect_);
        eye_ = area.center();
        // At this distance the view exactly covers the canvas's height: for 1080 it is 540 /
        // 0.57735 = 935.3. The floor of 1 keeps the distance positive for an empty area. PlaceNode
        // uses the eye for tilted rectangles, so it has to be set before the loop.
        eyeDistance_ = std::max(1.0f, area.height * 0.5f / 0.57735027f);
    }
    root.alpha = root.group ? root.group->alpha() : 1.0f;
    root.blocks = !root.group || root.group->blocksRaycasts();
    root.clipped = false;
    if (root.rt) {
        root.rt->rect_ = root.rect;
        root.rt->toCanvas_ = root.toCanvas;
        root.rt->toScreen_ = root.toScreen;
        root.rt->toCanvas3D_ = root.to3D;
        root.rt->parentSize_ = root.rect.size();
        root.rt->canvas_ = this;
    }
    // A group hands out its children's rectangles before PlaceNode reaches them, and after its own
    // rectangle is known. Hence the root's group runs before the loop, and the others run right
    // after their own node is placed.
    if (root.layout) PlaceGroupChildren(0);
    for (std::size_t i = 1; i < nodes_.size(); ++i) {
        PlaceNode(static_cast<int>(i));
        if (nodes_[i].layout) PlaceGroupChildren(static_cast<int>(i));
    }
    // Texts drawn enlarged (a large or dense screen, the interface-size
    // setting, their own scale) are rasterised at the pixels a layout unit
    // covers, where stretched glyphs would blur; drawn at or below their
    // size they keep the glyphs made at the layout size, minified as before.
    const float unit = renderMode == RenderMode::WorldSpace ? 1.0f : f;
    for (Node& n : nodes_)
        if (n.text) n.text->rasterScale(std::max(1.0f, unit * StepUp(n.to3D.planeScale() / unit)));
}

// Works out one node's rectangle, transforms, opacity and clipping from its parent, which must
// already be placed. It is not for the root, whose parent index is -1. In the steps below, size is
// the rectangle's size and at is where its pivot lies in the parent's coordinates.
void Canvas::PlaceNode(int index)
{
    Node& n = nodes_[static_cast<std::size_t>(index)];
    const Node& p = nodes_[static_cast<std::size_t>(n.parent)];
    const CanvasRect& P = p.rect;
    RectTransform* rt = n.rt;
    const Vector2 pivot = rt ? rt->pivot() : Vector2{0.5f, 0.5f};
    Vector2 size, at;
    // A rectangle assigned by the parent's layout group replaces the anchors, anchoredPosition and
    // sizeDelta. Rotation and scale still come from the RectTransform.
    if (n.driven) {
        size = n.drivenRect.size();
        at = {n.drivenRect.x + pivot.x * size.x, n.drivenRect.y + pivot.y * size.y};
    } else if (rt) {
        const Vector2 aMin{P.x + rt->anchorMin().x * P.width, P.y + rt->anchorMin().y * P.height};
        const Vector2 aMax{P.x + rt->anchorMax().x * P.width, P.y + rt->anchorMax().y * P.height};
        // sizeDelta is added to the span between the anchors. In a parent 200 wide starting at
        // -100, anchors 0.25 and 0.75 span -50 to 50; a sizeDelta of 10 makes the width 110, and
        // with pivot 0.5 and anchoredPosition 5 the pivot lands at 5. When both anchors coincide,
        // sizeDelta is the size itself.
        size = {aMax.x - aMin.x + rt->sizeDelta().x, aMax.y - aMin.y + rt->sizeDelta().y};
        at = {aMin.x + (aMax.x - aMin.x) * pivot.x + rt->anchoredPosition().x,
              aMin.y + (aMax.y - aMin.y) * pivot.y + rt->anchoredPosition().y};
    } else {
        // An object without a RectTransform covers its parent, so rectangles below it still have
        // something to anchor to.
        size = P.size();
        at = {P.x + P.width * pivot.x, P.y + P.height * pivot.y};
    }
    if (const ContentSizeFitter* fit = n.sizeFitter) {
        // Its own measured size on the fitted axes, about the same pivot.
        const ContentSizeFitter::FitMode modes[2] = {fit->horizontalFit(), fit->verticalFit()};
        float* sides[2] = {&size.x, &size.y};
        // Since at is already fixed, a change of size spreads around the pivot: growing from 100
        // to 160 adds 30 on both sides at pivot 0.5, but all 60 on the right at pivot 0. This also
        // overrides a size given by a layout group.
        for (int a = 0; a < 2; ++a) {
            if (modes[a] == ContentSizeFitter::FitMode::MinSize) *sides[a] = n.minSize[a];
            if (modes[a] == ContentSizeFitter::FitMode::PreferredSize) *sides[a] = n.prefSize[a];
        }
    }
    // Runs after the size fitter and so has the last word on the size. The two modes that fit
    // against the parent also drop the earlier position and align the pivot with the same fraction
    // of the parent.
    if (n.fitter && n.fitter->aspectMode() != AspectRatioFitter::AspectMode::None) {
        const AspectRatioFitter::AspectMode mode = n.fitter->aspectMode();
        size = n.fitter->Fit(size, P.size());
        if (mode == AspectRatioFitter::AspectMode::FitInParent || mode == AspectRatioFitter::AspectMode::EnvelopeParent)
            at = {P.x + P.width * pivot.x, P.y + P.height * pivot.y};
    }
    // The rectangle is kept in its own coordinates with the pivot at the origin, so the rotation
    // and scale below turn and stretch it about the pivot.
    n.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    if (rt && (!rt->inPlane() || rt->localScale3D().z != 1.0f)) {
        n.to3D = p.to3D * Local3D(at, *rt);
    } else {
        // Scale applies first, then rotation, then the move into the parent. Changing the order
        // would make the rotation or scale shift the pivot. Steps that would change nothing are
        // skipped.
        CanvasAffine local = CanvasAffine::Translate(at);
        if (rt && rt->localRotation() != 0.0f) local = local * CanvasAffine::Rotate(rt->localRotation());
        if (rt && !(rt->localScale().x == 1.0f && rt->localScale().y == 1.0f))
            local = local * CanvasAffine::Scale(rt->localScale());
        n.to3D = p.to3D * CanvasTransform3D::FromAffine(local);
    }
    n.toCanvas = n.to3D.xy();
    // Perspective is used only on a screen canvas for a node that is not flat. Since to3D includes
    // the parents' transforms, a tilted parent affects its children too.
    if (renderMode == RenderMode::WorldSpace || n.to3D.flat())
        n.toScreen = CanvasProjective::FromAffine(n.toCanvas);
    else
        n.toScreen = CanvasProjective::Perspective(n.to3D, eye_, eyeDistance_);

    const bool ignoreParents = n.group && n.group->ignoreParentGroups();
    // Opacity multiplies down the tree: 0.5 under a group and 0.4 of its own give 0.2, or 0.4 when
    // parent groups are ignored. Ignoring them also drops an inherited raycast block, but not the
    // clipping below.
    n.alpha = (ignoreParents ? 1.0f : p.alpha) * (n.group ? n.group->alpha() : 1.0f);
    n.blocks = (ignoreParents || p.blocks) && (!n.group || n.group->blocksRaycasts());
    n.clipped = p.clipped;
    n.clip = p.clip;
    // A mask clips what is under it, not its own object. Nested masks narrow the area to their
    // overlap. The clip is a plain rectangle, so a turned mask clips to its bounds.
    if (p.mask) {
        const CanvasRect m = Bounds(p.toScreen, p.rect);
        n.clip = n.clipped ? CanvasRect::Intersect(n.clip, m) : m;
        n.clipped = true;
    }
    if (rt) {
        rt->rect_ = n.rect;
        rt->toCanvas_ = n.toCanvas;
        rt->toScreen_ = n.toScreen;
        rt->toCanvas3D_ = n.to3D;
        rt->parentSize_ = P.size();
        rt->canvas_ = this;
    }
    // Gives the text its final width for wrapping. Differences up to 0.01 are ignored so rounding
    // does not reset it, and a negative width, possible when sizeDelta outweighs the anchor span,
    // becomes 0.
    if (TextComponent* t = n.text; t && t->enableWordWrapping() && std::fabs(t->wrapWidth() - size.x) > 0.01f)
        t->wrapWidth(std::max(0.0f, size.x));
}

// Assigns rectangles to the group's direct children, in the coordinates of the group's own
// rectangle. It only marks them as driven; PlaceNode applies the result when it reaches each
// child.
void Canvas::PlaceGroupChildren(int index)
{
    const Node& n = nodes_[static_cast<std::size_t>(index)];
    const LayoutGroup* g = n.layout;
    const LayoutPadding& pad = g->padding();
    const CanvasRect R = n.rect;
    const float x0 = R.x + pad.left, x1 = R.xMax() - pad.right;
    // The y axis points up, so the top edge is the larger value and children are laid out
    // downwards from y1.
    const float y0 = R.y + pad.bottom, y1 = R.yMax() - pad.top;
    const float avail[2] = {x1 - x0, y1 - y0};
    const float alignX = g->alignmentX(), alignTop = g->alignmentFromTop();
    const int begin = index + 1, end = n.end;
    auto next = [this](int j) { return nodes_[static_cast<std::size_t>(j)].end; };
    auto laidOut = [this](int j) {
        const Node& c = nodes_[static_cast<std::size_t>(j)];
        return !(c.element && c.element->ignoreLayout());
    };
    int count = 0;
    for (int j = begin; j < end; j = next(j))
        if (laidOut(j)) ++count;
    // Past this point there is at least one child, so count - 1 is a valid number of gaps.
    if (count == 0) return;

    if (g->layoutKind() == LayoutGroup::Kind::Grid) {
        const auto* grid = static_cast<const GridLayoutGroup*>(g);
        const Vector2 cell = grid->cellSize(), sp = grid->spacing();
        // Columns now follow from the real inner width, so an unconstrained grid may get a
        // different number than MeasureSizes assumed.
        const int cols = grid->Columns(count, avail[0]);
        const int rows = (count + cols - 1) / cols;
        const float blockW = cell.x * static_cast<float>(cols) + sp.x * static_cast<float>(cols - 1);
        const float blockH = cell.y * static_cast<float>(rows) + sp.y * static_cast<float>(rows - 1);
        // The block of cells is aligned as a whole, and an incomplete last row starts at its left
        // edge. A block larger than the room gives a negative remainder, so centring lets it
        // overhang equally on both sides.
        const float startX = x0 + (avail[0] - blockW) * alignX;
        const float startTop = y1 - (avail[1] - blockH) * alignTop;
        int k = 0;
        for (int j = begin; j < end; j = next(j)) {
            if (!laidOut(j)) continue;
            Node& c = nodes_[static_cast<std::size_t>(j)];
            // Cells fill row by row: with 3 columns, the eighth child (k = 7) goes to column 1 of
            // row 2. Its y is the bottom edge, hence the extra cell height subtracted below.
            const int col = k % cols, row = k / cols;
            c.driven = true;
            c.drivenRect = {startX + static_cast<float>(col) * (cell.x + sp.x),
                            startTop - static_cast<float>(row) * (cell.y + sp.y) - cell.y, cell.x, cell.y};
            ++k;
        }
        return;
    }

    const auto* hv = static_cast<const HorizontalOrVerticalLayoutGroup*>(g);
    const int main = g->layoutKind() == LayoutGroup::Kind::Horizontal ? 0 : 1;
    const int cross = 1 - main;
    const bool control[2] = {hv->childControlWidth(), hv->childControlHeight()};
    const bool expand[2] = {hv->childForceExpandWidth(), hv->childForceExpandHeight()};
    const float spacing = hv->spacing();
    auto own = [](const Node& c, int axis) {
        return c.rt ? (axis == 0 ? c.rt->sizeDelta().x : c.rt->sizeDelta().y) : 0.0f;
    };
    // The same rules by which MeasureSizes summed the children. Keep both in step, or a group
    // given its preferred size would no longer fit its contents.
    auto sizes = [&](const Node& c, int axis, float& mn, float& pf, float& fx) {
        if (control[axis]) {
            mn = c.minSize[axis];
            pf = std::max(mn, c.prefSize[axis]);
            fx = expand[axis] ? std::max(1.0f, c.flexSize[axis]) : c.flexSize[axis];
        } else {
            mn = pf = own(c, axis);
            fx = 0.0f;
        }
    };
    float sMin = 0.0f, sPref = 0.0f, sFlex = 0.0f;
    for (int j = begin; j < end; j = next(j)) {
        if (!laidOut(j)) continue;
        float mn, pf, fx;
        sizes(nodes_[static_cast<std::size_t>(j)], main, mn, pf, fx);
        sMin += mn;
        sPref += pf;
        sFlex += fx;
    }
    const float gaps = spacing * static_cast<float>(count - 1);
    const float room = avail[main] - gaps;
    float lerpT = 1.0f, extra = 0.0f, leftover = 0.0f;
    // With room to spare, children with a flexible size share the surplus. If there are none, it
    // becomes empty space and the alignment decides where it goes.
    if (room >= sPref) {
        extra = room - sPref;
        if (!(sFlex > 0.0f)) {
            leftover = extra;
            extra = 0.0f;
        }
    } else {
        // Between minimum and preferred totals every child shrinks by the same fraction: totals of
        // 100 and 300 with room for 200 give 0.5, so a child of 40 to 120 gets 80. Below the
        // minimum total the children keep their minimum and overflow. Equal totals give 0 instead
        // of a division by zero.
        lerpT = sPref > sMin ? std::clamp((room - sMin) / (sPref - sMin), 0.0f, 1.0f) : 0.0f;
    }
    float pos = leftover * (main == 0 ? alignX : alignTop);
    for (int j = begin; j < end; j = next(j)) {
        if (!laidOut(j)) continue;
        Node& c = nodes_[static_cast<std::size_t>(j)];
        float mn, pf, fx;
        sizes(c, main, mn, pf, fx);
        // A surplus of 90 shared by flexible sizes 1 and 2 adds 30 and 60. Children whose main
        // size is not controlled keep their own size.
        float mainSize = control[main] ? mn + (pf - mn) * lerpT + (sFlex > 0.0f ? extra * fx / sFlex : 0.0f) : pf;
        float cMin, cPref, cFlex;
        sizes(c, cross, cMin, cPref, cFlex);
        float crossSize = cPref;
        if (control[cross]) {
            // Across the main axis a flexible or force-expanded child fills the room, while
            // another takes its preferred size up to that room. Neither goes below its minimum,
            // even if it then sticks out.
            crossSize = (expand[cross] || c.flexSize[cross] > 0.0f) ? std::max(cMin, avail[cross])
                                                                    : std::max(cMin, std::min(cPref, avail[cross]));
        }
        const float crossOffset = (avail[cross] - crossSize) * (cross == 0 ? alignX : alignTop);
        c.driven = true;
        if (main == 0) {
            c.drivenRect = {x0 + pos, y1 - crossOffset - crossSize, mainSize, crossSize};
        } else {
            // A vertical group counts pos down from the top, and subtracting mainSize turns the
            // child's top edge into the bottom edge the rectangle stores.
            c.drivenRect = {x0 + crossOffset, y1 - pos - mainSize, crossSize, mainSize};
        }
        pos += mainSize + spacing;
    }
}

}  // namespace Plat
