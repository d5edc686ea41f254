/*
 * Turns the rectangles under a root canvas into batched triangles and finds the graphics under a
 * point. LateUpdate, Raycast and ForceUpdateCanvases go through LayoutIfChanged, which compares
 * stamps of the last build and, on a difference, gathers, measures and places nodes_ and calls
 * BuildBatches. There graphics and glyphs pass through EmitQuad, which projects and clips them,
 * and RunFor, which picks the run they join. nodes_ is in draw order, later entries on top, and
 * active_ holds the enabled canvases by rising sortingOrder; hit tests walk both from the back.
 */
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
using CanvasDetail::kAdditiveBit;
using CanvasDetail::kPageBit;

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

// Blends position, depth, texture coordinate and colour by the same t, so a cut corner stays in
// step in all of them. t is not clamped; ClipEdge passes values from 0 to 1.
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
    // Walks the corners in order, keeps the inner ones and adds a corner where a side crosses the
    // edge. A convex polygon gains at most one corner per edge, so four edges take a quad to 8 at
    // most, the size of the callers' arrays. in and out must be different arrays.
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % count];
        // X - bound x W has the same sign as X / W - bound because EmitQuad lets only positive W
        // through; this way nothing is divided.
        const float da = (axis == 0 ? a.p.x : a.p.y) - bound * a.p.z;
        const float db = (axis == 0 ? b.p.x : b.p.y) - bound * b.p.z;
        const bool ina = keepAbove ? da >= 0.0f : da <= 0.0f;
        const bool inb = keepAbove ? db >= 0.0f : db <= 0.0f;
        if (ina) out[n++] = a;
        // Distances of 2 and -6 put the cut at t = 2 / 8 = 0.25. The two lie on different sides,
        // so the divisor is not zero.
        if (ina != inb) out[n++] = Lerp(a, b, da / (da - db));
    }
    return n;
}

}  // namespace

void Canvas::sortingOrder(int v)
{
    if (v == sortingOrder_) return;
    sortingOrder_ = v;
    MarkChanged();
    // A canvas that is not enabled is not in active_; OnEnable puts it in at its new order.
    if (!subscribed_) return;
    // The sort is stable, so canvases of equal order keep their places among each other.
    std::stable_sort(active_.begin(), active_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder_ < b->sortingOrder_; });
}

// Falls back to 1 without an active scaler or when its factor is not a positive finite number, so
// the result can be divided by.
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
    // The blend bit is taken off first, so a plain and an additive run of one texture give the
    // same handle. Of what is left, 0 stands for the white texture, the page bit marks a glyph
    // page, and anything else is a texture id.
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
    // The search starts at the parent, since starting at this object would find this canvas
    // itself. A canvas below another is not a root and builds nothing of its own.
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

// Compares the stamps taken by LayoutIfChanged with the present state, the cheap counters before
// the walk over the texts. False for a disabled or nested canvas.
bool Canvas::NeedsRebuild()
{
    if (!isActiveAndEnabled() || !IsRoot()) return false;
    if (builtChange_ != changeCount() || builtHierarchy_ != SceneObject::hierarchyVersion() ||
        builtTextGeneration_ != TextContext::sharedGeneration())
        return true;
    // Resolution, area and scale matter only to canvases laid out on the screen.
    if (renderMode != RenderMode::WorldSpace) {
        if (builtResolution_ != Screen::resolutionVersion() || !(ScreenArea() == builtArea_)) return true;
        if (scaleFactor() != builtScale_) return true;
    }
    for (Node& n : nodes_) {
        if (!n.text) continue;
        // The reference is asked instead of n.text, because the text may have been destroyed since
        // the nodes were gathered.
        TextComponent* t = n.textRef.get();
        if (!t || !t->isActiveAndEnabled()) return true;
        // Called before the version is read, so that a layout done by this call is noticed too.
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
        // The stamps are taken before the work. A change made while laying out then leaves
        // builtChange_ behind changeCount(), which brings the second round or, after that, a
        // rebuild at the next check.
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
    // Batches are built once, after the rounds, from the settled rectangles.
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

void Canvas::BeginRuns()
{
    // Only the count is reset: the runs and their vertex arrays stay, so a rebuild of similar size
    // can reuse their memory.
    runCount_ = 0;
    lastRunOfKey_.clear();
    if (cells_.size() != static_cast<std::size_t>(kGrid * kGrid))
        cells_.resize(static_cast<std::size_t>(kGrid * kGrid));
    for (std::vector<CellEntry>& c : cells_) c.clear();
    gridArea_ = Bounds(rootToCanvas_, rootRect_);
    // An empty area would make the grid's cells zero wide, and RunFor divides by their size.
    if (gridArea_.empty()) gridArea_ = {0.0f, 0.0f, 1.0f, 1.0f};
}

// Finds the run a quad may join without changing the picture, or starts a new one, and records the
// quad's box for later calls. With run 0 of texture A and run 1 of texture B, another A quad joins
// run 0 if it is clear of the quads in run 1; if it overlaps one, it must be drawn after it and
// gets run 2.
Canvas::Run& Canvas::RunFor(std::uint64_t key, const CanvasRect& box)
{
    // Shared edges (up to rounding) are not overlaps: the rasteriser gives
    // each pixel along an edge to one side.
    constexpr float kEdge = 0.01f;
    // The box shrinks by kEdge on each side; std::max keeps one thinner than two edges from
    // turning inside out.
    const CanvasRect inner =
        CanvasRect::MinMax(box.x + kEdge, box.y + kEdge, std::max(box.x + kEdge, box.xMax() - kEdge),
                           std::max(box.y + kEdge, box.yMax() - kEdge));
    // The cells of the grid over the canvas the box touches.
    const float cw = gridArea_.width / static_cast<float>(kGrid), ch = gridArea_.height / static_cast<float>(kGrid);
    auto cell = [](float v, float origin, float size) {
        const float c = std::floor((v - origin) / size);
        // Boxes outside the area fall into the border cells, so overlaps out there are still
        // found.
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
    // The test is skipped when chosen is the newest run, and both loops end as soon as chosen
    // becomes -1.
    for (int y = cy0; y <= cy1 && chosen >= 0 && chosen < newest; ++y) {
        for (int x = cx0; x <= cx1 && chosen >= 0 && chosen < newest; ++x) {
            for (const CellEntry& e : cells_[static_cast<std::size_t>(y * kGrid + x)]) {
                // Quads in the chosen run or an earlier one are drawn before this quad in any
                // case, so their overlap does no harm.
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
        // Runs left over from an earlier build are used again before new ones are added, which is
        // why their arrays are cleared below.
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
        // Each key has one entry, moved on to the new run. Older runs of the key take no more
        // quads.
        for (auto& entry : lastRunOfKey_) {
            if (entry.first == key) {
                entry.second = chosen;
                found = true;
                break;
            }
        }
        if (!found) lastRunOfKey_.emplace_back(key, chosen);
    }
    // The box goes into each cell it touches, so a later quad needs to look only at its own cells.
    for (int y = cy0; y <= cy1; ++y)
        for (int x = cx0; x <= cx1; ++x) cells_[static_cast<std::size_t>(y * kGrid + x)].push_back({inner, chosen});
    return runs_[static_cast<std::size_t>(chosen)];
}

// Projects a quad given in the node's own coordinates, cuts it to the node's clip rectangle and
// appends what remains to a run. A quad that is fully clipped, not finite or partly behind the eye
// adds nothing. The colours follow the order of the corners below.
void Canvas::EmitQuad(const Node& n, const CanvasRect& quad, const CanvasRect& uv, std::uint64_t key, const Color& c0,
                      const Color& c1, const Color& c2, const Color& c3)
{
    // Bottom-left, top-left, top-right, bottom-right: clockwise on screen.
    const Vector2 local[4] = {
        {quad.x, quad.y}, {quad.x, quad.yMax()}, {quad.xMax(), quad.yMax()}, {quad.xMax(), quad.y}};
    const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.y}};
    const Color* colors[4] = {&c0, &c1, &c2, &c3};
    const bool world = renderMode == RenderMode::WorldSpace;
    // Four corners plus one for each of the four clip edges.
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
        // A quad that only touches the clip rectangle's edge counts as outside.
        if (bx1 <= k.x || bx0 >= k.xMax() || by1 <= k.y || by0 >= k.yMax() || k.empty()) return;
        // Quads wholly inside skip the cutting, as their corners would come out unchanged.
        if (bx0 < k.x || bx1 > k.xMax() || by0 < k.y || by1 > k.yMax()) {
            ClipVertex tmp[8];
            // The passes go back and forth between poly and tmp; with an even number of them the
            // result ends in poly, where the code below reads it.
            count = ClipEdge(poly, count, tmp, 0, k.x, true);
            count = ClipEdge(tmp, count, poly, 0, k.xMax(), false);
            count = ClipEdge(poly, count, tmp, 1, k.y, true);
            count = ClipEdge(tmp, count, poly, 1, k.yMax(), false);
            if (count < 3) return;
            // The corners have changed, so their shown positions are worked out again for the box
            // below.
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
    // The box is that of the clipped shape, so parts cut away do not count as overlaps and force
    // new runs.
    Run& r = RunFor(key, CanvasRect::MinMax(x0, y0, x1, y1));
    const auto base = static_cast<std::uint32_t>(r.data.vertices.size());
    for (int i = 0; i < count; ++i) {
        // Screen canvases: (X, Y, W - 1), which the overlay pass's
        // projection divides (0 in the plane); world-space ones: the depth.
        r.data.vertices.push_back({poly[i].p.x, poly[i].p.y, world ? poly[i].z : poly[i].p.z - 1.0f});
        r.data.uv.push_back(poly[i].uv);
        r.data.colors.push_back(poly[i].c);
    }
    // A fan around the first corner: 4 corners give 0 1 2 and 0 2 3, and 5 give a third triangle,
    // 0 3 4. This works because the clipped shape is convex.
    for (int i = 1; i + 1 < count; ++i) {
        r.data.indices.push_back(base);
        r.data.indices.push_back(base + static_cast<std::uint32_t>(i));
        r.data.indices.push_back(base + static_cast<std::uint32_t>(i + 1));
    }
    ++quads_;
}

// Emits a text's glyph quads in the node's rectangle, each under the key of its atlas page, so
// glyphs of one page can share a run.
void Canvas::EmitText(Node& n)
{
    TextComponent& t = *n.text;
    const std::vector<TextQuad>& quads = t.quads();
    // Read after quads(), so it is the version of the glyphs emitted here; NeedsRebuild compares
    // against it.
    n.textVersion = t.layoutVersion();
    const Vector2 pivot = t.pivot();
    // Glyph positions count from the pivot: a rectangle at x 10 and 100 wide with pivot 0.5 puts
    // the origin at 60.
    const Vector2 origin{n.rect.x + pivot.x * n.rect.width, n.rect.y + pivot.y * n.rect.height};
    // On a screen canvas drawn flat and unturned, a glyph rasterised at the
    // pixels it is drawn at is put on whole pixels, one texel to a pixel:
    // placed at a fraction of a pixel, the texture's bilinear filter would
    // spread every edge over two pixels.
    const CanvasProjective& m = n.toScreen;
    const float sx = m.h[0][0], sy = m.h[1][1];
    // The matrix may hold only a positive scale and an offset, since rounding positions is of no
    // use to turned or tilted text.
    const bool snap = renderMode != RenderMode::WorldSpace && m.h[0][1] == 0.0f && m.h[1][0] == 0.0f &&
                      m.h[2][0] == 0.0f && m.h[2][1] == 0.0f && m.h[2][2] == 1.0f && sx > 0.0f && sy > 0.0f &&
                      std::isfinite(sx) && std::isfinite(sy) && std::isfinite(m.h[0][2]) && std::isfinite(m.h[1][2]);
    const float texels = static_cast<float>(TextContext::Shared().atlas().pageSize());
    for (const TextQuad& q : quads) {
        Color c = q.color;
        c.a *= n.alpha;
        if (!(c.a > 0.0f)) continue;
        CanvasRect box =
            CanvasRect::MinMax(origin.x + q.min.x, origin.y + q.min.y, origin.x + q.max.x, origin.y + q.max.y);
        if (snap) {
            // The glyph's bitmap size in texels against its size on screen.
            const float w = (q.uvMax.x - q.uvMin.x) * texels, h = (q.uvMax.y - q.uvMin.y) * texels;
            const float shownW = box.width * sx, shownH = box.height * sy;
            // The shown size may differ by a tenth plus half a pixel: a glyph 20 texels wide is
            // snapped from 17.5 to 22.5 pixels. Beyond that, forcing it to its bitmap size would
            // visibly change the text.
            if (w > 0.0f && h > 0.0f && std::fabs(shownW - w) <= 0.1f * w + 0.5f &&
                std::fabs(shownH - h) <= 0.1f * h + 0.5f) {
                // Rounds on screen, then goes back to local units because EmitQuad projects again.
                // With scale 2 and offset 5, x 3.2 shows at 11.4, is rounded to 11 and becomes
                // 3.0.
                const float x0 = std::round(box.x * sx + m.h[0][2]);
                const float y0 = std::round(box.y * sy + m.h[1][2]);
                box = CanvasRect::MinMax((x0 - m.h[0][2]) / sx, (y0 - m.h[1][2]) / sy, (x0 + w - m.h[0][2]) / sx,
                                         (y0 + h - m.h[1][2]) / sy);
            }
        }
        // The glyph's top edge is the page row uvMin.y.
        const CanvasRect uv = CanvasRect::MinMax(q.uvMin.x, q.uvMax.y, q.uvMax.x, q.uvMin.y);
        EmitQuad(n, box, uv, kPageBit | q.page, c, c, c, c);
    }
}

// Records the screen box around a graphic's four corners for CoversPoint and CoversBox. A turned
// graphic gets its whole bounding box, which is larger than the graphic itself.
void Canvas::AddCoverBox(const Node& n, const CanvasRect& quad)
{
    float x0 = 0.0f, x1 = 0.0f, y0 = 0.0f, y1 = 0.0f;
    bool first = true;
    for (const Vector2 corner : {Vector2{quad.x, quad.y}, Vector2{quad.x, quad.yMax()}, Vector2{quad.xMax(), quad.y},
                                 Vector2{quad.xMax(), quad.yMax()}}) {
        // The box is dropped if a corner lies behind the eye, where dividing by W would put it in
        // the wrong place.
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
    // What the clip rectangle hides does not cover anything.
    if (n.clipped) box = CanvasRect::Intersect(box, n.clip);
    if (box.width > 0.0f && box.height > 0.0f) coverBoxes_.push_back(box);
}

// Tests against the boxes of each canvas's last build; it does not lay anything out itself. Edges
// count as covered.
bool Canvas::CoversPoint(Vector2 point)
{
    for (const Canvas* c : active_) {
        if (c->renderMode == RenderMode::WorldSpace || !c->isActiveAndEnabled()) continue;
        for (const CanvasRect& b : c->coverBoxes_)
            if (point.x >= b.x && point.x <= b.xMax() && point.y >= b.y && point.y <= b.yMax()) return true;
    }
    return false;
}

bool Canvas::CoversBox(const CanvasRect& box, int above, int below)
{
    // Written as a negation so that NaN sizes are refused too. A box of zero size passes and is
    // tested like a point.
    if (!(box.width >= 0.0f && box.height >= 0.0f)) return false;
    for (const Canvas* c : active_) {
        // Both limits are left out: above 0 and below 10 look at orders 1 to 9.
        if (c->renderMode == RenderMode::WorldSpace || !c->isActiveAndEnabled() || c->sortingOrder_ <= above ||
            c->sortingOrder_ >= below)
            continue;
        for (const CanvasRect& b : c->coverBoxes_)
            if (box.x <= b.xMax() && box.xMax() >= b.x && box.y <= b.yMax() && box.yMax() >= b.y) return true;
    }
    return false;
}

// Rebuilds the runs and cover boxes from nodes_ in draw order. That order must be kept, since
// RunFor takes quads handed in later to lie on top. On a node with both, the graphic goes in
// before the text.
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
                    // The blend bit is part of the key, so additive and plain quads of one texture
                    // end up in different runs.
                    EmitQuad(n, quad, uv, texture.id | blend, c, c, c, c);
                    // Only nearly opaque, plainly blended graphics count as cover; glyphs add no
                    // boxes.
                    if (c.a >= kCoverAlpha && blend == 0) AddCoverBox(n, quad);
                }
            }
        }
        if (n.text) {
            if (n.alpha > 0.0f) {
                EmitText(n);
            } else {
                // An invisible text still has its version recorded. Otherwise NeedsRebuild would
                // keep seeing a difference and the canvas would be rebuilt again and again.
                n.text->quads();
                n.textVersion = n.text->layoutVersion();
            }
        }
    }
    meshesDirty_ = true;
}

void Canvas::LateUpdate()
{
    if (!IsRoot()) return;
    LayoutIfChanged();
    // Queued on each call, whether or not anything was rebuilt; screen canvases are drawn through
    // the hook set in OnEnable instead.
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
    // upper_bound places this canvas after those of equal order, so among equals the one enabled
    // last is on top.
    auto at = std::upper_bound(active_.begin(), active_.end(), sortingOrder_,
                               [](int order, const Canvas* c) { return order < c->sortingOrder_; });
    active_.insert(at, this);
    // A single hook draws the overlays; OnDisable takes it out again when active_ has become
    // empty.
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

// Adds this canvas's hits topmost first by walking nodes_ from the back. The point is in screen
// pixels and is taken back into each node's own coordinates, so turned graphics are tested by
// their true shape. Hits are appended, not cleared.
void Canvas::Raycast(Vector2 point, std::vector<CanvasHit>& hits)
{
    if (!isActiveAndEnabled() || renderMode == RenderMode::WorldSpace || !IsRoot()) return;
    // The layout is brought up to date first, so the test uses current rectangles and nodes_ holds
    // no stale entries.
    LayoutIfChanged();
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return;
    for (std::size_t i = nodes_.size(); i-- > 0;) {
        const Node& n = nodes_[i];
        if (!n.graphic || !n.graphic->raycastTarget() || !n.blocks) continue;
        if (n.clipped && !n.clip.Contains(point)) continue;
        Vector2 local;
        if (n.toScreen.affine()) {
            CanvasAffine inverse;
            // A node squashed to nothing has no inverse and cannot be hit.
            if (!n.toCanvas.Inverse(inverse)) continue;
            local = inverse.Apply(point);
        } else {
            // The pointer's ray meets the turned rectangle's plane here.
            CanvasProjective inverse;
            if (!n.toScreen.Inverse(inverse)) continue;
            local = inverse.Apply(point);
            // The inverse also answers for points behind the eye, which are not visible at this
            // pixel.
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
    // Canvases are taken from the highest sortingOrder down, which together with the order inside
    // Raycast puts the topmost hit first.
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
