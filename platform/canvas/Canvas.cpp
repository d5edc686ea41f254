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

int MainTexId()
{
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}
int ColorId()
{
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

int TintColorId()
{
    static const int id = Shader::PropertyToID("_TintColor");
    return id;
}

// Run keys: 0 plain colour (the white texture), a texture's id, or an atlas
// page with kPageBit set; kAdditiveBit added for quads drawn additively.
constexpr std::uint64_t kPageBit = std::uint64_t{1} << 40;
constexpr std::uint64_t kAdditiveBit = std::uint64_t{1} << 41;

bool PositiveFinite(float v) { return std::isfinite(v) && v > 0.0f; }

// What a component is to the canvas, found once per dynamic type (a
// dynamic_cast per component and layout was most of the gathering's time).
enum ComponentKind : std::uint8_t { kOtherComponent = 0, kElement = 1, kText = 2, kImageBit = 4 };

std::uint8_t KindOf(Component& c)
{
    struct Known {
        const std::type_info* type;
        std::uint8_t kind;
    };
    static std::vector<Known> known;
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

// A corner of a quad being cut: p = (X, Y, W), shown at (X / W, Y / W)
// (W is 1 off perspective); z the depth on a world-space canvas. Linear
// interpolation of these is what the rasteriser does, so a cut corner
// keeps the perspective.
struct ClipVertex {
    Vector3 p;
    float z = 0.0f;
    Vector2 uv;
    Color c;
};

ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, float t)
{
    return {Vector3{a.p.x + (b.p.x - a.p.x) * t, a.p.y + (b.p.y - a.p.y) * t, a.p.z + (b.p.z - a.p.z) * t},
            a.z + (b.z - a.z) * t, Vector2::LerpUnclamped(a.uv, b.uv, t),
            Color{a.c.r + (b.c.r - a.c.r) * t, a.c.g + (b.c.g - a.c.g) * t, a.c.b + (b.c.b - a.c.b) * t,
                  a.c.a + (b.c.a - a.c.a) * t}};
}

// Keeps the part of the polygon on the inner side of one edge: axis 0 or 1,
// keep shown coordinates >= bound (keepAbove) or <= bound.
int ClipEdge(const ClipVertex* in, int count, ClipVertex* out, int axis, float bound, bool keepAbove)
{
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % count];
        const float da = (axis == 0 ? a.p.x : a.p.y) - bound * a.p.z;
        const float db = (axis == 0 ? b.p.x : b.p.y) - bound * b.p.z;
        const bool ina = keepAbove ? da >= 0.0f : da <= 0.0f;
        const bool inb = keepAbove ? db >= 0.0f : db <= 0.0f;
        if (ina) out[n++] = a;
        if (ina != inb) out[n++] = Lerp(a, b, da / (da - db));
    }
    return n;
}

CanvasRect Bounds(const CanvasAffine& m, const CanvasRect& r)
{
    const Vector2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
                          m.Apply({r.xMax(), r.y})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return CanvasRect::MinMax(x0, y0, x1, y1);
}

// Box of a rectangle where it is drawn; empty when a corner is behind the eye.
CanvasRect Bounds(const CanvasProjective& m, const CanvasRect& r)
{
    if (m.affine()) return Bounds(m.xy(), r);
    const Vector2 local[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    float x0 = 0.0f, x1 = 0.0f, y0 = 0.0f, y1 = 0.0f;
    for (int i = 0; i < 4; ++i) {
        if (!(m.W(local[i]) > 0.0f)) return {};
        const Vector2 p = m.Apply(local[i]);
        x0 = i == 0 ? p.x : std::min(x0, p.x);
        x1 = i == 0 ? p.x : std::max(x1, p.x);
        y0 = i == 0 ? p.y : std::min(y0, p.y);
        y1 = i == 0 ? p.y : std::max(y1, p.y);
    }
    return CanvasRect::MinMax(x0, y0, x1, y1);
}

// The local placement of a rectangle turned out of its parent's plane:
// translation (with depth), its 3D turn, its 3D scale.
CanvasTransform3D Local3D(Vector2 at, const RectTransform& rt)
{
    const Quaternion q = rt.localRotation3D();
    const Vector3 axes[3] = {q * Vector3{1.0f, 0.0f, 0.0f}, q * Vector3{0.0f, 1.0f, 0.0f},
                             q * Vector3{0.0f, 0.0f, 1.0f}};
    float r[3][3];
    for (int j = 0; j < 3; ++j) {
        r[0][j] = axes[j].x;
        r[1][j] = axes[j].y;
        r[2][j] = axes[j].z;
    }
    const Vector3 s3 = rt.localScale3D();
    const float t[3] = {at.x, at.y, rt.anchoredPosition3D().z};
    const float s[3] = {s3.x, s3.y, s3.z};
    return CanvasTransform3D::TRS(t, r, s);
}

// Raster scales of texts drawn enlarged go in steps of 1/8 of their own
// scale, so a scale that moves a little rasterises nothing new.
float StepUp(float v)
{
    if (!std::isfinite(v) || !(v > 0.0f)) return 1.0f;
    return std::ceil(v * 8.0f - 1e-3f) / 8.0f;
}

}  // namespace

void Canvas::sortingOrder(int v)
{
    if (v == sortingOrder_) return;
    sortingOrder_ = v;
    MarkChanged();
    if (!subscribed_) return;
    std::stable_sort(active_.begin(), active_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder_ < b->sortingOrder_; });
}

float Canvas::scaleFactor() const
{
    if (renderMode == RenderMode::WorldSpace) return 1.0f;
    const CanvasScaler* s = GetComponent<CanvasScaler>();
    const float f = s && s->isActiveAndEnabled() ? s->scaleFactor() : 1.0f;
    return PositiveFinite(f) ? f : 1.0f;
}

float Canvas::referencePixelsPerUnit() const
{
    const CanvasScaler* s = GetComponent<CanvasScaler>();
    const float f = s && s->isActiveAndEnabled() ? s->referencePixelsPerUnit() : 100.0f;
    return PositiveFinite(f) ? f : 100.0f;
}

TextureHandle Canvas::runTexture(std::size_t run) const
{
    if (run >= runCount_) return {};
    const std::uint64_t key = runs_[run].key & ~kAdditiveBit;
    if (key == 0) return white_;
    if (key & kPageBit) {
        const std::size_t page = static_cast<std::size_t>(key & ~kPageBit);
        return atlasPages_.texture(page);
    }
    return TextureHandle{static_cast<std::uint32_t>(key)};
}

bool Canvas::IsRoot() const
{
    const SceneObject* parent = sceneObject().parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

CanvasRect Canvas::ScreenArea() const
{
    if (const Camera* cam = worldCamera.get()) {
        const ViewRect r = cam->pixelRect();
        return {r.x, r.y, r.width, r.height};
    }
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

bool Canvas::NeedsRebuild()
{
    if (!isActiveAndEnabled() || !IsRoot()) return false;
    if (builtChange_ != changeCount() || builtHierarchy_ != SceneObject::hierarchyVersion() ||
        builtTextGeneration_ != TextContext::sharedGeneration())
        return true;
    if (renderMode != RenderMode::WorldSpace) {
        if (builtResolution_ != Screen::resolutionVersion() || !(ScreenArea() == builtArea_)) return true;
        if (scaleFactor() != builtScale_) return true;
    }
    for (Node& n : nodes_) {
        if (!n.text) continue;
        TextComponent* t = n.textRef.get();
        if (!t || !t->isActiveAndEnabled()) return true;
        t->quads();
        if (t->layoutVersion() != n.textVersion) return true;
    }
    return false;
}

bool Canvas::LayoutIfChanged()
{
    if (!NeedsRebuild()) return false;
    // Texts re-wrapped to their rectangles change their layout once more;
    // a second round settles them in the same frame.
    for (int round = 0; round < 2; ++round) {
        builtChange_ = changeCount();
        builtHierarchy_ = SceneObject::hierarchyVersion();
        builtTextGeneration_ = TextContext::sharedGeneration();
        builtResolution_ = Screen::resolutionVersion();
        builtArea_ = ScreenArea();
        builtScale_ = scaleFactor();
        Gather();
        MeasureSizes();
        PlaceAll();
        bool again = false;
        for (Node& n : nodes_) {
            if (!n.text) continue;
            n.text->quads();
            if (n.text->layoutVersion() != n.textVersion) again = true;
        }
        if (!again && builtChange_ == changeCount()) break;
    }
    BuildBatches();
    ++rebuilds_;
    lastRebuildFrame_ = Time::frameCount();
    return true;
}

void Canvas::ForceUpdateCanvases()
{
    for (Canvas* c : active_) c->LayoutIfChanged();
}

bool Canvas::AnyNeedsRebuild()
{
    for (Canvas* c : active_)
        if (c->NeedsRebuild()) return true;
    return false;
}

void Canvas::Gather()
{
    nodes_.clear();
    GatherFrom(sceneObject(), -1);
}

void Canvas::GatherFrom(SceneObject& object, int parent)
{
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
                    if (!n.rt) n.rt = static_cast<RectTransform*>(e);
                    continue;
                }
                if (!e->isActiveAndEnabled()) continue;
                switch (e->canvasKind()) {
                case CanvasElementKind::Graphic:
                    if (!n.graphic) {
                        n.graphic = static_cast<Graphic*>(e);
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
        if (child && child->activeInHierarchy()) GatherFrom(*child, index);
    }
    nodes_[static_cast<std::size_t>(index)].end = static_cast<int>(nodes_.size());
}

void Canvas::MeasureSizes()
{
    const float referencePixels = referencePixelsPerUnit();
    for (std::size_t i = nodes_.size(); i-- > 0;) {
        Node& n = nodes_[i];
        float mn[2] = {0.0f, 0.0f}, pf[2] = {0.0f, 0.0f}, fx[2] = {0.0f, 0.0f};
        if (LayoutGroup* g = n.layout) {
            const LayoutPadding& pad = g->padding();
            const float padding[2] = {pad.left + pad.right, pad.top + pad.bottom};
            int count = 0;
            for (int j = static_cast<int>(i) + 1; j < n.end; j = nodes_[static_cast<std::size_t>(j)].end) {
                const Node& c = nodes_[static_cast<std::size_t>(j)];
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
                    minCols = prefCols = grid->Columns(count, 0.0f);
                } else {
                    prefCols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
                }
                const int rows = count > 0 ? (count + prefCols - 1) / prefCols : 0;
                mn[0] = padding[0] + cell.x * static_cast<float>(minCols) + sp.x * static_cast<float>(minCols - 1);
                pf[0] = padding[0] + cell.x * static_cast<float>(prefCols) + sp.x * static_cast<float>(prefCols - 1);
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
            const float k = referencePixels / (PositiveFinite(s.pixelsPerUnit) ? s.pixelsPerUnit : 100.0f);
            pf[0] = s.textureRect.width * k;
            pf[1] = s.textureRect.height * k;
        }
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
            n.prefSize[a] = std::max(mn[a], pf[a]);
            n.flexSize[a] = fx[a];
        }
    }
}

void Canvas::PlaceAll()
{
    if (nodes_.empty()) return;
    const float f = scaleFactor();
    Node& root = nodes_[0];
    if (renderMode == RenderMode::WorldSpace) {
        const Vector2 size = root.rt ? root.rt->sizeDelta() : Vector2{100.0f, 100.0f};
        const Vector2 pivot = root.rt ? root.rt->pivot() : Vector2{0.5f, 0.5f};
        rootRect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        rootToCanvas_ = {};
    } else {
        const CanvasRect area = ScreenArea();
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

void Canvas::PlaceNode(int index)
{
    Node& n = nodes_[static_cast<std::size_t>(index)];
    const Node& p = nodes_[static_cast<std::size_t>(n.parent)];
    const CanvasRect& P = p.rect;
    RectTransform* rt = n.rt;
    const Vector2 pivot = rt ? rt->pivot() : Vector2{0.5f, 0.5f};
    Vector2 size, at;
    if (n.driven) {
        size = n.drivenRect.size();
        at = {n.drivenRect.x + pivot.x * size.x, n.drivenRect.y + pivot.y * size.y};
    } else if (rt) {
        const Vector2 aMin{P.x + rt->anchorMin().x * P.width, P.y + rt->anchorMin().y * P.height};
        const Vector2 aMax{P.x + rt->anchorMax().x * P.width, P.y + rt->anchorMax().y * P.height};
        size = {aMax.x - aMin.x + rt->sizeDelta().x, aMax.y - aMin.y + rt->sizeDelta().y};
        at = {aMin.x + (aMax.x - aMin.x) * pivot.x + rt->anchoredPosition().x,
              aMin.y + (aMax.y - aMin.y) * pivot.y + rt->anchoredPosition().y};
    } else {
        size = P.size();
        at = {P.x + P.width * pivot.x, P.y + P.height * pivot.y};
    }
    if (const ContentSizeFitter* fit = n.sizeFitter) {
        // Its own measured size on the fitted axes, about the same pivot.
        const ContentSizeFitter::FitMode modes[2] = {fit->horizontalFit(), fit->verticalFit()};
        float* sides[2] = {&size.x, &size.y};
        for (int a = 0; a < 2; ++a) {
            if (modes[a] == ContentSizeFitter::FitMode::MinSize) *sides[a] = n.minSize[a];
            if (modes[a] == ContentSizeFitter::FitMode::PreferredSize) *sides[a] = n.prefSize[a];
        }
    }
    if (n.fitter && n.fitter->aspectMode() != AspectRatioFitter::AspectMode::None) {
        const AspectRatioFitter::AspectMode mode = n.fitter->aspectMode();
        size = n.fitter->Fit(size, P.size());
        if (mode == AspectRatioFitter::AspectMode::FitInParent || mode == AspectRatioFitter::AspectMode::EnvelopeParent)
            at = {P.x + P.width * pivot.x, P.y + P.height * pivot.y};
    }
    n.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    if (rt && (!rt->inPlane() || rt->localScale3D().z != 1.0f)) {
        n.to3D = p.to3D * Local3D(at, *rt);
    } else {
        CanvasAffine local = CanvasAffine::Translate(at);
        if (rt && rt->localRotation() != 0.0f) local = local * CanvasAffine::Rotate(rt->localRotation());
        if (rt && !(rt->localScale().x == 1.0f && rt->localScale().y == 1.0f))
            local = local * CanvasAffine::Scale(rt->localScale());
        n.to3D = p.to3D * CanvasTransform3D::FromAffine(local);
    }
    n.toCanvas = n.to3D.xy();
    if (renderMode == RenderMode::WorldSpace || n.to3D.flat())
        n.toScreen = CanvasProjective::FromAffine(n.toCanvas);
    else
        n.toScreen = CanvasProjective::Perspective(n.to3D, eye_, eyeDistance_);

    const bool ignoreParents = n.group && n.group->ignoreParentGroups();
    n.alpha = (ignoreParents ? 1.0f : p.alpha) * (n.group ? n.group->alpha() : 1.0f);
    n.blocks = (ignoreParents || p.blocks) && (!n.group || n.group->blocksRaycasts());
    n.clipped = p.clipped;
    n.clip = p.clip;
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
    if (TextComponent* t = n.text; t && t->enableWordWrapping() && std::fabs(t->wrapWidth() - size.x) > 0.01f)
        t->wrapWidth(std::max(0.0f, size.x));
}

void Canvas::PlaceGroupChildren(int index)
{
    const Node& n = nodes_[static_cast<std::size_t>(index)];
    const LayoutGroup* g = n.layout;
    const LayoutPadding& pad = g->padding();
    const CanvasRect R = n.rect;
    const float x0 = R.x + pad.left, x1 = R.xMax() - pad.right;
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
    if (count == 0) return;

    if (g->layoutKind() == LayoutGroup::Kind::Grid) {
        const auto* grid = static_cast<const GridLayoutGroup*>(g);
        const Vector2 cell = grid->cellSize(), sp = grid->spacing();
        const int cols = grid->Columns(count, avail[0]);
        const int rows = (count + cols - 1) / cols;
        const float blockW = cell.x * static_cast<float>(cols) + sp.x * static_cast<float>(cols - 1);
        const float blockH = cell.y * static_cast<float>(rows) + sp.y * static_cast<float>(rows - 1);
        const float startX = x0 + (avail[0] - blockW) * alignX;
        const float startTop = y1 - (avail[1] - blockH) * alignTop;
        int k = 0;
        for (int j = begin; j < end; j = next(j)) {
            if (!laidOut(j)) continue;
            Node& c = nodes_[static_cast<std::size_t>(j)];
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
    if (room >= sPref) {
        extra = room - sPref;
        if (!(sFlex > 0.0f)) {
            leftover = extra;
            extra = 0.0f;
        }
    } else {
        lerpT = sPref > sMin ? std::clamp((room - sMin) / (sPref - sMin), 0.0f, 1.0f) : 0.0f;
    }
    float pos = leftover * (main == 0 ? alignX : alignTop);
    for (int j = begin; j < end; j = next(j)) {
        if (!laidOut(j)) continue;
        Node& c = nodes_[static_cast<std::size_t>(j)];
        float mn, pf, fx;
        sizes(c, main, mn, pf, fx);
        float mainSize = control[main] ? mn + (pf - mn) * lerpT + (sFlex > 0.0f ? extra * fx / sFlex : 0.0f) : pf;
        float cMin, cPref, cFlex;
        sizes(c, cross, cMin, cPref, cFlex);
        float crossSize = cPref;
        if (control[cross]) {
            crossSize = (expand[cross] || c.flexSize[cross] > 0.0f) ? std::max(cMin, avail[cross])
                                                                    : std::max(cMin, std::min(cPref, avail[cross]));
        }
        const float crossOffset = (avail[cross] - crossSize) * (cross == 0 ? alignX : alignTop);
        c.driven = true;
        if (main == 0) {
            c.drivenRect = {x0 + pos, y1 - crossOffset - crossSize, mainSize, crossSize};
        } else {
            c.drivenRect = {x0 + crossOffset, y1 - pos - mainSize, crossSize, mainSize};
        }
        pos += mainSize + spacing;
    }
}

void Canvas::BeginRuns()
{
    runCount_ = 0;
    lastRunOfKey_.clear();
    if (cells_.size() != static_cast<std::size_t>(kGrid * kGrid))
        cells_.resize(static_cast<std::size_t>(kGrid * kGrid));
    for (std::vector<CellEntry>& c : cells_) c.clear();
    gridArea_ = Bounds(rootToCanvas_, rootRect_);
    if (gridArea_.empty()) gridArea_ = {0.0f, 0.0f, 1.0f, 1.0f};
}

Canvas::Run& Canvas::RunFor(std::uint64_t key, const CanvasRect& box)
{
    // Shared edges (up to rounding) are not overlaps: the rasteriser gives
    // each pixel along an edge to one side.
    constexpr float kEdge = 0.01f;
    const CanvasRect inner =
        CanvasRect::MinMax(box.x + kEdge, box.y + kEdge, std::max(box.x + kEdge, box.xMax() - kEdge),
                           std::max(box.y + kEdge, box.yMax() - kEdge));
    // The cells of the grid over the canvas the box touches.
    const float cw = gridArea_.width / static_cast<float>(kGrid), ch = gridArea_.height / static_cast<float>(kGrid);
    auto cell = [](float v, float origin, float size) {
        const float c = std::floor((v - origin) / size);
        return static_cast<int>(std::clamp(c, 0.0f, static_cast<float>(kGrid - 1)));
    };
    const int cx0 = cell(inner.x, gridArea_.x, cw), cx1 = cell(inner.xMax(), gridArea_.x, cw);
    const int cy0 = cell(inner.y, gridArea_.y, ch), cy1 = cell(inner.yMax(), gridArea_.y, ch);
    // The latest run of the key takes the quad when no quad of a later run
    // overlaps it: drawing it earlier then changes no pixel.
    int chosen = -1;
    for (const auto& [k, run] : lastRunOfKey_) {
        if (k == key) {
            chosen = run;
            break;
        }
    }
    // The newest run has no later run to be covered by.
    const int newest = static_cast<int>(runCount_) - 1;
    for (int y = cy0; y <= cy1 && chosen >= 0 && chosen < newest; ++y) {
        for (int x = cx0; x <= cx1 && chosen >= 0 && chosen < newest; ++x) {
            for (const CellEntry& e : cells_[static_cast<std::size_t>(y * kGrid + x)]) {
                if (e.run <= chosen) continue;
                if (inner.x < e.box.xMax() && e.box.x < inner.xMax() && inner.y < e.box.yMax() &&
                    e.box.y < inner.yMax()) {
                    chosen = -1;
                    break;
                }
            }
        }
    }
    if (chosen < 0) {
        if (runCount_ == runs_.size()) runs_.emplace_back();
        chosen = static_cast<int>(runCount_++);
        Run& r = runs_[static_cast<std::size_t>(chosen)];
        r.key = key;
        r.data.vertices.clear();
        r.data.uv.clear();
        r.data.colors.clear();
        r.data.indices.clear();
        r.data.normals.clear();
        r.data.topology = MeshTopology::Triangles;
        bool found = false;
        for (auto& entry : lastRunOfKey_) {
            if (entry.first == key) {
                entry.second = chosen;
                found = true;
                break;
            }
        }
        if (!found) lastRunOfKey_.emplace_back(key, chosen);
    }
    for (int y = cy0; y <= cy1; ++y)
        for (int x = cx0; x <= cx1; ++x) cells_[static_cast<std::size_t>(y * kGrid + x)].push_back({inner, chosen});
    return runs_[static_cast<std::size_t>(chosen)];
}

void Canvas::EmitQuad(const Node& n, const CanvasRect& quad, const CanvasRect& uv, std::uint64_t key, const Color& c0,
                      const Color& c1, const Color& c2, const Color& c3)
{
    // Bottom-left, top-left, top-right, bottom-right: clockwise on screen.
    const Vector2 local[4] = {
        {quad.x, quad.y}, {quad.x, quad.yMax()}, {quad.xMax(), quad.yMax()}, {quad.xMax(), quad.y}};
    const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.y}};
    const Color* colors[4] = {&c0, &c1, &c2, &c3};
    const bool world = renderMode == RenderMode::WorldSpace;
    ClipVertex poly[8];
    for (int i = 0; i < 4; ++i) {
        ClipVertex& v = poly[i];
        v.p = n.toScreen.ApplyH(local[i]);
        // Nothing is drawn of a quad that reaches behind the eye.
        if (!std::isfinite(v.p.x) || !std::isfinite(v.p.y) || !(v.p.z > 1e-3f)) return;
        v.z = world ? n.to3D.Z(local[i]) : 0.0f;
        v.uv = uvs[i];
        v.c = *colors[i];
    }
    int count = 4;
    // Where the corners are shown.
    Vector2 shown[8];
    auto show = [&]() {
        for (int i = 0; i < count; ++i) shown[i] = {poly[i].p.x / poly[i].p.z, poly[i].p.y / poly[i].p.z};
    };
    show();
    if (n.clipped) {
        float bx0 = shown[0].x, bx1 = bx0, by0 = shown[0].y, by1 = by0;
        for (int i = 1; i < 4; ++i) {
            bx0 = std::min(bx0, shown[i].x);
            bx1 = std::max(bx1, shown[i].x);
            by0 = std::min(by0, shown[i].y);
            by1 = std::max(by1, shown[i].y);
        }
        const CanvasRect& k = n.clip;
        if (bx1 <= k.x || bx0 >= k.xMax() || by1 <= k.y || by0 >= k.yMax() || k.empty()) return;
        if (bx0 < k.x || bx1 > k.xMax() || by0 < k.y || by1 > k.yMax()) {
            ClipVertex tmp[8];
            count = ClipEdge(poly, count, tmp, 0, k.x, true);
            count = ClipEdge(tmp, count, poly, 0, k.xMax(), false);
            count = ClipEdge(poly, count, tmp, 1, k.y, true);
            count = ClipEdge(tmp, count, poly, 1, k.yMax(), false);
            if (count < 3) return;
            show();
        }
    }
    float x0 = shown[0].x, x1 = x0, y0 = shown[0].y, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, shown[i].x);
        x1 = std::max(x1, shown[i].x);
        y0 = std::min(y0, shown[i].y);
        y1 = std::max(y1, shown[i].y);
    }
    Run& r = RunFor(key, CanvasRect::MinMax(x0, y0, x1, y1));
    const auto base = static_cast<std::uint32_t>(r.data.vertices.size());
    for (int i = 0; i < count; ++i) {
        // Screen canvases: (X, Y, W - 1), which the overlay pass's
        // projection divides (0 in the plane); world-space ones: the depth.
        r.data.vertices.push_back({poly[i].p.x, poly[i].p.y, world ? poly[i].z : poly[i].p.z - 1.0f});
        r.data.uv.push_back(poly[i].uv);
        r.data.colors.push_back(poly[i].c);
    }
    for (int i = 1; i + 1 < count; ++i) {
        r.data.indices.push_back(base);
        r.data.indices.push_back(base + static_cast<std::uint32_t>(i));
        r.data.indices.push_back(base + static_cast<std::uint32_t>(i + 1));
    }
    ++quads_;
}

void Canvas::EmitText(Node& n)
{
    TextComponent& t = *n.text;
    const std::vector<TextQuad>& quads = t.quads();
    n.textVersion = t.layoutVersion();
    const Vector2 pivot = t.pivot();
    const Vector2 origin{n.rect.x + pivot.x * n.rect.width, n.rect.y + pivot.y * n.rect.height};
    for (const TextQuad& q : quads) {
        Color c = q.color;
        c.a *= n.alpha;
        if (!(c.a > 0.0f)) continue;
        const CanvasRect box =
            CanvasRect::MinMax(origin.x + q.min.x, origin.y + q.min.y, origin.x + q.max.x, origin.y + q.max.y);
        // The glyph's top edge is the page row uvMin.y.
        const CanvasRect uv = CanvasRect::MinMax(q.uvMin.x, q.uvMax.y, q.uvMax.x, q.uvMin.y);
        EmitQuad(n, box, uv, kPageBit | q.page, c, c, c, c);
    }
}

void Canvas::AddCoverBox(const Node& n, const CanvasRect& quad)
{
    float x0 = 0.0f, x1 = 0.0f, y0 = 0.0f, y1 = 0.0f;
    bool first = true;
    for (const Vector2 corner : {Vector2{quad.x, quad.y}, Vector2{quad.x, quad.yMax()}, Vector2{quad.xMax(), quad.y},
                                 Vector2{quad.xMax(), quad.yMax()}}) {
        if (!(n.toScreen.W(corner) > 0.0f)) return;
        const Vector2 p = n.toScreen.Apply(corner);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        x0 = first ? p.x : std::min(x0, p.x);
        x1 = first ? p.x : std::max(x1, p.x);
        y0 = first ? p.y : std::min(y0, p.y);
        y1 = first ? p.y : std::max(y1, p.y);
        first = false;
    }
    CanvasRect box = CanvasRect::MinMax(x0, y0, x1, y1);
    if (n.clipped) box = CanvasRect::Intersect(box, n.clip);
    if (box.width > 0.0f && box.height > 0.0f) coverBoxes_.push_back(box);
}

bool Canvas::CoversPoint(Vector2 point)
{
    for (const Canvas* c : active_) {
        if (c->renderMode == RenderMode::WorldSpace || !c->isActiveAndEnabled()) continue;
        for (const CanvasRect& b : c->coverBoxes_)
            if (point.x >= b.x && point.x <= b.xMax() && point.y >= b.y && point.y <= b.yMax()) return true;
    }
    return false;
}

void Canvas::BuildBatches()
{
    BeginRuns();
    quads_ = 0;
    coverBoxes_.clear();
    for (Node& n : nodes_) {
        if (n.graphic && n.alpha > 0.0f) {
            CanvasRect quad, uv;
            TextureHandle texture;
            if (n.graphic->Quad(n.rect, quad, uv, texture)) {
                Color c = n.graphic->color();
                c.a *= n.alpha;
                if (c.a > 0.0f) {
                    const std::uint64_t blend =
                        n.graphic->blend() == CanvasBlend::Additive ? kAdditiveBit : std::uint64_t{0};
                    EmitQuad(n, quad, uv, texture.id | blend, c, c, c, c);
                    if (c.a >= kCoverAlpha && blend == 0) AddCoverBox(n, quad);
                }
            }
        }
        if (n.text) {
            if (n.alpha > 0.0f) {
                EmitText(n);
            } else {
                n.text->quads();
                n.textVersion = n.text->layoutVersion();
            }
        }
    }
    meshesDirty_ = true;
}

bool Canvas::DeviceReady()
{
    GfxDevice* current = GfxDevice::Current();
    if (!current) return false;
    if (current != device_ || current->serial() != deviceSerial_) {
        // Handles of another device mean nothing here: forget them.
        ReleaseDevice(false);
        device_ = current;
        deviceSerial_ = current->serial();
    }
    if (!white_) {
        TextureDesc desc;
        desc.width = desc.height = 1;
        desc.format = TextureFormat::RGBA32;
        desc.filter = FilterMode::Point;
        const std::uint8_t white[4] = {255, 255, 255, 255};
        white_ = device_->CreateTexture(desc, white);
        if (!white_) {
            Log::Error("[Canvas] The white texture could not be made");
            return false;
        }
    }
    return true;
}

void Canvas::ReleaseDevice(bool callDevice)
{
    const bool live = callDevice && device_ && GfxDevice::Current() == device_ && device_->serial() == deviceSerial_;
    if (live) {
        for (Run& r : runs_)
            if (r.mesh) device_->DestroyMesh(r.mesh);
        for (TextureMaterial& m : materials_) device_->DestroyMaterial(m.material);
        atlasPages_.Release(*device_);
        if (white_) device_->DestroyTexture(white_);
    }
    ReleaseLayer(live ? device_ : nullptr);
    for (Run& r : runs_) r.mesh = {};
    materials_.clear();
    atlasPages_.Forget();
    white_ = {};
    device_ = nullptr;
    deviceSerial_ = 0;
    meshesDirty_ = true;
}

void Canvas::UploadPages() { atlasPages_.Upload(*device_, "[Canvas]"); }

MaterialHandle Canvas::MaterialFor(TextureHandle texture, bool additive)
{
    for (const TextureMaterial& m : materials_)
        if (m.texture == texture && m.additive == additive) return m.material;
    if (additive) {
        // The picture's colour added to what is under it (untiled: the
        // shader's unset texture scale and offset are 1 and 0).
        const MaterialHandle material = device_->CreateMaterial(BuiltinShaders::kAdditivePicture);
        if (!material) return {};
        device_->SetColor(material, TintColorId(), Color::white);
        device_->SetTexture(material, MainTexId(), texture);
        materials_.push_back({texture, material, true});
        return material;
    }
    // Plain quads read no texture (the white one would change nothing).
    const bool plain = texture == white_;
    const MaterialHandle material =
        device_->CreateMaterial(plain ? BuiltinShaders::kUnlitTransparentColor : BuiltinShaders::kUnlitTransparent);
    if (!material) return {};
    device_->SetColor(material, ColorId(), Color::white);
    if (!plain) device_->SetTexture(material, MainTexId(), texture);
    materials_.push_back({texture, material, false});
    return material;
}

void Canvas::UploadMeshes()
{
    if (!meshesDirty_) return;
    for (std::size_t i = 0; i < runCount_; ++i) {
        Run& r = runs_[i];
        if (r.mesh && !device_->UpdateMesh(r.mesh, r.data)) {
            device_->DestroyMesh(r.mesh);
            r.mesh = {};
        }
        if (!r.mesh) {
            r.mesh = device_->CreateMesh(r.data);
            if (!r.mesh) Log::Error("[Canvas] A batch of [{}] could not be made", name());
        }
    }
    meshesDirty_ = false;
}

void Canvas::BeginOverlayPass(GfxDevice& device, TextureHandle target)
{
    CameraPass& pass = pass_;
    pass.cameraId = instanceId();
    if (pass.name != name()) pass.name = name();
    pass.cullingMask = Layers::kEverything;
    // Drawn in order over the picture: no depth test, so no depth clear. A
    // layer starts transparent black.
    pass.targetTexture = target;
    pass.clearFlags = target ? CameraClearFlags::SolidColor : CameraClearFlags::Nothing;
    pass.backgroundColor = Color{0.0f, 0.0f, 0.0f, 0.0f};
    pass.depthTest = false;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    pass.nearClipPlane = -1.0f;
    pass.farClipPlane = 1.0f;
    // Vertices are (X, Y, W - 1) in screen pixels, shown at (X, Y) / W:
    // clip = (2X / w - W, 2Y / h - W, 0, W). In the plane (W = 1) this is
    // the plain pixel projection.
    Matrix4x4& m = pass.projection;
    m = Matrix4x4::zero;
    m.m00 = 2.0f / w;
    m.m02 = -1.0f;
    m.m03 = -1.0f;
    m.m11 = 2.0f / h;
    m.m12 = -1.0f;
    m.m13 = -1.0f;
    m.m32 = 1.0f;
    m.m33 = 1.0f;
    pass.worldToCamera = Matrix4x4::identity;
    pass.pixelRect = {0.0f, 0.0f, w, h};
    device.BeginCamera(pass);
}

void Canvas::DrawRuns(GfxDevice& device)
{
    const int layer = sceneObject().layer();
    for (std::size_t i = 0; i < runCount_; ++i) {
        const Run& r = runs_[i];
        const TextureHandle texture = runTexture(i);
        if (!r.mesh || !texture) continue;
        DrawCall call;
        call.mesh = r.mesh;
        call.material = MaterialFor(texture, (r.key & kAdditiveBit) != 0);
        call.layer = layer;
        call.objectId = sceneObject().instanceId();
        if (call.material) device.Draw(call);
    }
}

void Canvas::DrawOverlay(GfxDevice& device)
{
    layer_.shown = false;
    if (renderMode == RenderMode::WorldSpace || runCount_ == 0) return;
    if (GfxDevice::Current() != &device || !DeviceReady()) return;
    UploadPages();
    UploadMeshes();
    if (ShowLayer(device)) return;
    BeginOverlayPass(device, {});
    DrawRuns(device);
    device.EndCamera();
}

void Canvas::QueueWorldDraws()
{
    if (runCount_ == 0 || !DeviceReady()) return;
    UploadPages();
    UploadMeshes();
    const Matrix4x4& m = transform().localToWorldMatrix();
    const int layer = sceneObject().layer();
    for (std::size_t i = 0; i < runCount_; ++i) {
        const TextureHandle texture = runTexture(i);
        if (!runs_[i].mesh || !texture) continue;
        const bool additive = (runs_[i].key & kAdditiveBit) != 0;
        if (const MaterialHandle material = MaterialFor(texture, additive))
            Graphics::DrawMesh(runs_[i].mesh, m, material, layer);
    }
}

void Canvas::DrawAllOverlays()
{
    GfxDevice* device = GfxDevice::Current();
    // A head-mounted display shows no screen overlay: its interfaces are
    // world-space canvases, drawn by the eye cameras.
    if (!device || Graphics::stereo().on) return;
    for (Canvas* c : active_) {
        if (c->renderMode == RenderMode::WorldSpace || !c->IsRoot()) continue;
        c->LayoutIfChanged();
        c->DrawOverlay(*device);
    }
}

void Canvas::LateUpdate()
{
    if (!IsRoot()) return;
    LayoutIfChanged();
    if (renderMode == RenderMode::WorldSpace) QueueWorldDraws();
}

void Canvas::OnEnable()
{
    // A window that draws only on change draws the frames in which an
    // interface canvas changed.
    Redraw::AddProbe(&Canvas::AnyNeedsRebuild);
    CanvasElement::OnEnable();
    if (subscribed_) return;
    subscribed_ = true;
    auto at = std::upper_bound(active_.begin(), active_.end(), sortingOrder_,
                               [](int order, const Canvas* c) { return order < c->sortingOrder_; });
    active_.insert(at, this);
    if (!drawSubscribed_) {
        drawToken_ = Graphics::onAfterCameras().Add(&Canvas::DrawAllOverlays);
        drawSubscribed_ = true;
    }
}

void Canvas::OnDisable()
{
    CanvasElement::OnDisable();
    if (!subscribed_) return;
    subscribed_ = false;
    active_.erase(std::remove(active_.begin(), active_.end(), this), active_.end());
    if (active_.empty() && drawSubscribed_) {
        Graphics::onAfterCameras().Remove(drawToken_);
        drawSubscribed_ = false;
    }
}

void Canvas::OnDestroy()
{
    ReleaseDevice(true);
    nodes_.clear();
}

void Canvas::Raycast(Vector2 point, std::vector<CanvasHit>& hits)
{
    if (!isActiveAndEnabled() || renderMode == RenderMode::WorldSpace || !IsRoot()) return;
    LayoutIfChanged();
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return;
    for (std::size_t i = nodes_.size(); i-- > 0;) {
        const Node& n = nodes_[i];
        if (!n.graphic || !n.graphic->raycastTarget() || !n.blocks) continue;
        if (n.clipped && !n.clip.Contains(point)) continue;
        Vector2 local;
        if (n.toScreen.affine()) {
            CanvasAffine inverse;
            if (!n.toCanvas.Inverse(inverse)) continue;
            local = inverse.Apply(point);
        } else {
            // The pointer's ray meets the turned rectangle's plane here.
            CanvasProjective inverse;
            if (!n.toScreen.Inverse(inverse)) continue;
            local = inverse.Apply(point);
            if (!(n.toScreen.W(local) > 0.0f)) continue;
        }
        if (!(local.x >= n.rect.x && local.x <= n.rect.xMax() && local.y >= n.rect.y && local.y <= n.rect.yMax()))
            continue;
        hits.push_back({n.object, n.graphic, this, 0.0f, static_cast<int>(i)});
    }
}

void Canvas::RaycastAll(Vector2 point, std::vector<CanvasHit>& hits)
{
    hits.clear();
    for (std::size_t i = active_.size(); i-- > 0;) active_[i]->Raycast(point, hits);
}

void Canvas::Describe(FieldList& f)
{
    f.Enum("renderMode", &Canvas::renderMode,
           {{"ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay},
            {"WorldSpace", Canvas::RenderMode::WorldSpace}});
    f.Add("worldCamera", &Canvas::worldCamera);
    f.Add("sortingOrder", &Canvas::sortingOrder_);
}

}  // namespace Plat
