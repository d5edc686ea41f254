// The canvas's layout: anchors, pivots and offsets across screen sizes and
// scale factors, rotation and scale, layout groups and fitters, masks and
// opacity groups in the batches, and what makes a canvas lay out again.

#include "platform/canvas/AspectRatioFitter.h"
#include "platform/canvas/Canvas.h"
#include "platform/core/Redraw.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/GridLayoutGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RawImage.h"
#include "platform/canvas/RectMask.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/null/NullGfxDevice.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace Plat::Tests {
namespace {

// Fixture for the canvas tests: each test gets a fresh host and a root canvas with a scaler on a
// 1280 by 720 screen. Tests hang rectangles under that root, change properties, bring the layout
// up to date by a forced update, a host step or a rendered frame, and then compare corners in
// screen pixels. The origin is the lower left and y points up, so the centre that many numbers
// start from is (640, 360).
class CanvasLayout : public ::testing::Test {
protected:
    // Constructed before SetUp creates any object and destroyed after TearDown. The two pointers
    // below are borrowed: the fixture never deletes what they point to.
    Testing::TestHost host;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;

    void SetUp() override
    {
        // Screen is reached through static functions, so a size set here or inside a test would
        // carry over to whatever runs next; TearDown resets it for that reason.
        Screen::SetResolution(1280, 720);
        SceneObject* o = SceneObject::Create("Canvas");
        o->AddComponent<RectTransform>();
        canvas = o->AddComponent<Canvas>();
        scaler = o->AddComponent<CanvasScaler>();
    }
    void TearDown() override { Screen::Reset(); }

    // Without a parent the rectangle goes directly under the canvas. Tests lean on the defaults of
    // a new RectTransform: anchors and pivot in the middle and a size of 100 by 100, so an
    // untouched one under the root covers 590..690 by 310..410.
    RectTransform* Rect(const std::string& name, SceneObject* parent = nullptr)
    {
        SceneObject* o = SceneObject::Create(name, parent ? parent : &canvas->sceneObject());
        return o->AddComponent<RectTransform>();
    }
    // Screen box of a rectangle: x0, y0, x1, y1.
    static std::array<float, 4> Box(const RectTransform& rt)
    {
        std::array<Vector3, 4> c;
        // Corners run from the lower left through upper left and upper right to the lower right,
        // so 0 and 2 are opposite ends. They bound the rectangle only while it is not turned; the
        // rotation tests read the four corners themselves.
        rt.GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x, c[2].y};
    }
};

TEST_F(CanvasLayout, AnchorsPivotsAndOffsetsFollowTheScreenAndTheScaleFactor)
{
    struct Case {
        int w, h;
        float factor;
    };
    // The factor 0.735 makes the canvas a fractional number of units wide (1280 / 0.735 is about
    // 1741.5), so rounding to whole units anywhere would show up in the edges below.
    for (const Case k :
         {Case{1280, 720, 1.0f}, Case{1920, 1080, 1.0f}, Case{1280, 720, 0.735f}, Case{1920, 1080, 1.5f}}) {
        SCOPED_TRACE(testing::Message() << k.w << "x" << k.h << " factor " << k.factor);
        Screen::SetResolution(k.w, k.h);
        scaler->scaleFactor(k.factor);
        RectTransform* bottom = Rect("Bottom");
        // Arguments are lower anchor, upper anchor, lower offset, upper offset. Here that is a
        // strip along the bottom edge, as wide as the canvas and 80 units high whatever the screen
        // size.
        bottom->Set({0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 80.0f});
        RectTransform* corner = Rect("Corner");
        corner->anchorMin({1.0f, 1.0f});
        corner->anchorMax({1.0f, 1.0f});
        // With pivot and anchors both in the upper right, anchoredPosition is the distance between
        // those two corners. At 1920x1080 and factor 1.5 the box ends 36 pixels short of the
        // screen at 1884 by 1044 and starts at 1734 by 969.
        corner->pivot({1.0f, 1.0f});
        corner->sizeDelta({100.0f, 50.0f});
        corner->anchoredPosition({-24.0f, -24.0f});
        RectTransform* inner = Rect("Inner", &corner->sceneObject());
        inner->anchorMin({0.0f, 0.0f});
        inner->anchorMax({0.5f, 1.0f});
        inner->sizeDelta({0.0f, 0.0f});
        Canvas::ForceUpdateCanvases();

        const float W = static_cast<float>(k.w), H = static_cast<float>(k.h), f = k.factor;
        // The canvas measures itself in units, not pixels: 1920 pixels at factor 1.5 are 1280
        // units. World corners are in pixels again, hence the factor in the edges checked below.
        EXPECT_FLOAT_EQ(canvas->rect().width, W / f);
        auto b = Box(*bottom);
        EXPECT_NEAR(b[0], 0.0f, 1e-3f);
        EXPECT_NEAR(b[1], 0.0f, 1e-3f);
        EXPECT_NEAR(b[2], W, 1e-2f);
        EXPECT_NEAR(b[3], 80.0f * f, 1e-3f);
        EXPECT_NEAR(bottom->rect().height, 80.0f, 1e-4f);
        auto c = Box(*corner);
        EXPECT_NEAR(c[2], W - 24.0f * f, 1e-2f);
        EXPECT_NEAR(c[3], H - 24.0f * f, 1e-2f);
        EXPECT_NEAR(c[0], W - 124.0f * f, 1e-2f);
        EXPECT_NEAR(c[1], H - 74.0f * f, 1e-2f);
        auto i = Box(*inner);
        EXPECT_NEAR(i[0], c[0], 1e-2f);
        // The anchors span the left half of a parent 100 units wide, so 50 units, which at factor
        // 1.5 is 75 pixels.
        EXPECT_NEAR(i[2], c[0] + 50.0f * f, 1e-2f);
        EXPECT_NEAR(i[3], c[3], 1e-2f);
        // The objects stay under the shared canvas for the rest of the test, so they are switched
        // off before the next pass adds its own set. Inner goes with its parent.
        bottom->sceneObject().SetActive(false);
        corner->sceneObject().SetActive(false);
    }
}

TEST_F(CanvasLayout, OffsetsAndSizeWithCurrentAnchorsKeepTheOtherCorner)
{
    RectTransform* r = Rect("Panel");
    r->anchorMin({0.0f, 0.0f});
    r->anchorMax({1.0f, 1.0f});
    // An off-centre pivot, so that an offset setter which weighted position and size wrongly would
    // shift the opposite corner.
    r->pivot({0.25f, 0.5f});
    r->offsetMin({10.0f, 20.0f});
    r->offsetMax({-30.0f, -40.0f});
    // Read back before any layout has run, and after both setters: setting offsetMax must have
    // left offsetMin where it was. On screen the upper corner then lies at 1280 - 30 = 1250 and
    // 720 - 40 = 680.
    EXPECT_NEAR(r->offsetMin().x, 10.0f, 1e-4f);
    EXPECT_NEAR(r->offsetMin().y, 20.0f, 1e-4f);
    EXPECT_NEAR(r->offsetMax().x, -30.0f, 1e-4f);
    EXPECT_NEAR(r->offsetMax().y, -40.0f, 1e-4f);
    Canvas::ForceUpdateCanvases();
    auto b = Box(*r);
    EXPECT_NEAR(b[0], 10.0f, 1e-3f);
    EXPECT_NEAR(b[1], 20.0f, 1e-3f);
    EXPECT_NEAR(b[2], 1250.0f, 1e-3f);
    EXPECT_NEAR(b[3], 680.0f, 1e-3f);

    RectTransform* s = Rect("Half");
    s->anchorMin({0.0f, 0.0f});
    s->anchorMax({0.5f, 0.0f});
    // Half has its parent's size to work from before it is resized, since a size with stretched
    // anchors depends on how far apart the anchors lie.
    Canvas::ForceUpdateCanvases();
    s->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100.0f);
    s->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 30.0f);
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(s->rect().width, 100.0f, 1e-3f);
    EXPECT_NEAR(s->rect().height, 30.0f, 1e-3f);
    // sizeDelta is what is added to the span of the anchors. Half of 1280 is 640, so a width of
    // 100 needs -540; vertically the anchors meet, and the 30 is stored as it is.
    EXPECT_NEAR(s->sizeDelta().x, 100.0f - 640.0f, 1e-3f);
}

TEST_F(CanvasLayout, RotationAndScaleTurnAboutThePivot)
{
    RectTransform* r = Rect("Turned");
    r->sizeDelta({100.0f, 20.0f});
    r->pivot({0.0f, 0.5f});
    // Relative to the pivot the rectangle spans x 0..100 and y -10..10. Scale applies first and
    // makes x 0..200, then the quarter turn sends (x, y) to (-y, x). Corner 0 goes from (0, -10)
    // to (10, 0) and corner 3 from (200, -10) to (10, 200), each added to (640, 360).
    r->localRotation(90.0f);
    r->localScale({2.0f, 1.0f});
    Canvas::ForceUpdateCanvases();
    std::array<Vector3, 4> c;
    r->GetWorldCorners(c);
    // The pivot sits at the screen centre; the 200-long side now points up.
    EXPECT_NEAR(c[0].x, 650.0f, 1e-3f);
    EXPECT_NEAR(c[0].y, 360.0f, 1e-3f);
    EXPECT_NEAR(c[3].x, 650.0f, 1e-3f);
    EXPECT_NEAR(c[3].y, 560.0f, 1e-3f);
    Vector2 local;
    // The inverse path: the point lies 100 pixels above the pivot, turning back gives (100, 0),
    // and dividing by the scale of 2 leaves 50. The result is in the rectangle's unscaled units,
    // measured from its pivot.
    ASSERT_TRUE(r->ScreenPointToLocal({640.0f, 460.0f}, local));
    EXPECT_NEAR(local.x, 50.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
}

TEST_F(CanvasLayout, TurnsOutOfThePlaneAreSeenInPerspectiveAndHitWhereDrawn)
{
    // The eye sits in front of the screen's centre at the distance from
    // which a 60 degree vertical field of view fills its 720 pixels.
    const float eye = 360.0f / std::tan(30.0f * 0.017453292f);
    RectTransform* r = Rect("Turned");
    r->sizeDelta({200.0f, 200.0f});
    r->sceneObject().AddComponent<Image>();
    // The half width of 100 splits into 100 * cos 60 = 50 across the screen and 100 * sin 60 =
    // 86.6 in depth. Positive z points away from the eye.
    r->localEulerAngles({0.0f, 60.0f, 0.0f});
    EXPECT_FALSE(r->inPlane());
    Canvas::ForceUpdateCanvases();
    // Turned about the up axis, the right edge comes 86.6 toward the eye
    // and the left edge goes as far back: seen in perspective.
    const float wRight = 1.0f - 86.6025f / eye, wLeft = 1.0f + 86.6025f / eye;
    std::array<Vector3, 4> c;
    r->GetWorldCorners(c);
    // Each offset from the screen's centre is divided by that corner's w. With the eye about 623.5
    // away, w is 1.139 on the left and 0.861 on the right, so the left edge stands near x 596 with
    // a half height of 88 and the right edge near 698 with 116.
    EXPECT_NEAR(c[0].x, 640.0f - 50.0f / wLeft, 0.05f);
    EXPECT_NEAR(c[0].y, 360.0f - 100.0f / wLeft, 0.05f);
    EXPECT_NEAR(c[2].x, 640.0f + 50.0f / wRight, 0.05f);
    EXPECT_NEAR(c[2].y, 360.0f + 100.0f / wRight, 0.05f);
    Vector2 local;
    // The conversion has to undo the perspective as well as the turn: the drawn upper right corner
    // comes back as half the size of 200 on both axes.
    ASSERT_TRUE(r->ScreenPointToLocal({c[2].x, c[2].y}, local));
    EXPECT_NEAR(local.x, 100.0f, 0.05f);
    EXPECT_NEAR(local.y, 100.0f, 0.05f);

    // The pointer hits the rectangle where it is drawn: not above the
    // shrunken left edge that the flat rectangle covered, but above the
    // flat one's top near the grown right edge.
    std::vector<CanvasHit> hits;
    // The drawn top edge climbs from about 448 on the left to 476 on the right. At x 605 it is
    // near 450, so 455 misses although the flat rectangle reached 460; at x 690 it is near 474, so
    // 470 hits although the flat one ended below it.
    Canvas::RaycastAll({605.0f, 455.0f}, hits);
    EXPECT_TRUE(hits.empty());
    Canvas::RaycastAll({690.0f, 470.0f}, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].object, &r->sceneObject());

    // Depth alone: one eye distance back halves it on screen, half of one
    // forward doubles it; children follow their parent.
    r->localRotation(0.0f);
    // Setting the plane angle replaces the whole rotation, so the tilt about the up axis is gone
    // too.
    EXPECT_TRUE(r->inPlane());
    // Here w is 1 + eye / eye = 2, so 200 units show as 100 pixels. The child spans 0..100 units
    // from the same centre and shows as 640..690, divided by the depth it has from its parent.
    r->anchoredPosition3D({0.0f, 0.0f, eye});
    RectTransform* child = Rect("Child", &r->sceneObject());
    child->sizeDelta({100.0f, 100.0f});
    child->anchoredPosition({50.0f, 0.0f});
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(Box(*r)[2] - Box(*r)[0], 100.0f, 0.05f);
    EXPECT_NEAR(Box(*child)[0], 640.0f, 0.05f);
    EXPECT_NEAR(Box(*child)[2], 690.0f, 0.05f);
    // Now w is 1 - 0.5 = 0.5, and the 200 units show as 400 pixels.
    r->anchoredPosition3D({0.0f, 0.0f, -eye * 0.5f});
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(Box(*r)[2] - Box(*r)[0], 400.0f, 0.1f);

    // A turn about z alone is a plane turn, read back in degrees.
    r->anchoredPosition3D({0.0f, 0.0f, 0.0f});
    r->localRotation3D(Quaternion::AngleAxis(30.0f, {0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(r->inPlane());
    EXPECT_NEAR(r->localRotation(), 30.0f, 1e-4f);
    // And nothing is laid out again while nothing changes.
    Canvas::ForceUpdateCanvases();
    // Counted only after the changes above have been laid out, so that a later rise could come
    // only from a layout without a cause.
    const std::size_t builds = canvas->rebuildCount();
    host.Step();
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(canvas->rebuildCount(), builds);
}

// The row is tested twice with the same children, once with room to spare and once with less than
// they prefer, because the two cases share out width by different rules. The column then covers
// alignment and children that opt out.
TEST_F(CanvasLayout, HorizontalAndVerticalGroupsShareRoomByMinimumPreferredAndFlexibleSizes)
{
    RectTransform* row = Rect("Row");
    // Centred on the screen, so the row covers x 440..840 and y 310..410; the edges checked below
    // start from these.
    row->sizeDelta({400.0f, 100.0f});
    auto* h = row->sceneObject().AddComponent<HorizontalLayoutGroup>();
    h->padding({10.0f, 10.0f, 5.0f, 5.0f});
    h->spacing(20.0f);
    // With forced expansion off, spare width goes by the flexible sizes alone. The first child has
    // none and must stay at its preferred 60; likewise the heights stay at 40 rather than filling
    // the 90 inside the padding.
    h->childForceExpandWidth(false);
    h->childForceExpandHeight(false);
    RectTransform* kids[3];
    LayoutElement* els[3];
    for (int i = 0; i < 3; ++i) {
        kids[i] = Rect("Child" + std::to_string(i), &row->sceneObject());
        els[i] = kids[i]->sceneObject().AddComponent<LayoutElement>();
        els[i]->minWidth(20.0f);
        els[i]->preferredWidth(60.0f);
        els[i]->preferredHeight(40.0f);
    }
    els[1]->flexibleWidth(1.0f);
    els[2]->flexibleWidth(3.0f);
    Canvas::ForceUpdateCanvases();
    // Room 380 - 40 spacing = 340; preferred 180; 160 left: 40 and 120.
    EXPECT_NEAR(kids[0]->rect().width, 60.0f, 1e-3f);
    EXPECT_NEAR(kids[1]->rect().width, 100.0f, 1e-3f);
    EXPECT_NEAR(kids[2]->rect().width, 180.0f, 1e-3f);
    EXPECT_NEAR(kids[0]->rect().height, 40.0f, 1e-3f);
    auto b0 = Box(*kids[0]), b1 = Box(*kids[1]), b2 = Box(*kids[2]);
    EXPECT_NEAR(b0[0], 440.0f + 10.0f, 1e-3f);
    EXPECT_NEAR(b1[0], b0[2] + 20.0f, 1e-3f);
    EXPECT_NEAR(b2[2], 840.0f - 10.0f, 1e-3f);
    EXPECT_NEAR(b0[3], 410.0f - 5.0f, 1e-3f);  // upper-left alignment: top edge under the padding

    // Too little room: between minimum and preferred, by the same share.
    row->sizeDelta({20.0f + 40.0f + 120.0f, 100.0f});
    Canvas::ForceUpdateCanvases();
    for (RectTransform* k : kids) EXPECT_NEAR(k->rect().width, 40.0f, 1e-3f);

    // A column, centred, with an ignored child left to its own anchors.
    RectTransform* col = Rect("Column");
    col->sizeDelta({100.0f, 300.0f});
    auto* v = col->sceneObject().AddComponent<VerticalLayoutGroup>();
    // Only the height is kept from expanding. Width keeps its default, which is why A fills the
    // column's 100 although its element names no width.
    v->childForceExpandHeight(false);
    v->childAlignment(TextAnchor::MiddleCenter);
    v->spacing(10.0f);
    RectTransform* a = Rect("A", &col->sceneObject());
    a->sceneObject().AddComponent<LayoutElement>()->preferredHeight(50.0f);
    RectTransform* bb = Rect("B", &col->sceneObject());
    bb->sceneObject().AddComponent<LayoutElement>()->preferredHeight(30.0f);
    RectTransform* free = Rect("Free", &col->sceneObject());
    // An ignored child takes neither room nor spacing, so the used height stays 50 + 10 + 30 = 90.
    // It also keeps its own size and centre anchors: 10 wide around 640 starts at 635.
    free->sceneObject().AddComponent<LayoutElement>()->ignoreLayout(true);
    free->sizeDelta({10.0f, 10.0f});
    Canvas::ForceUpdateCanvases();
    auto ba = Box(*a), bB = Box(*bb), bf = Box(*free);
    // 90 of 300 used: 105 above and below.
    EXPECT_NEAR(ba[3], 360.0f + 150.0f - 105.0f, 1e-3f);
    EXPECT_NEAR(bB[1], 360.0f - 150.0f + 105.0f, 1e-3f);
    EXPECT_NEAR(ba[2] - ba[0], 100.0f, 1e-3f);
    EXPECT_NEAR(bf[0], 635.0f, 1e-3f);
}

TEST_F(CanvasLayout, GridPlacesCellsRowByRowAndFittersKeepTheAspect)
{
    RectTransform* table = Rect("Grid");
    table->sizeDelta({330.0f, 200.0f});
    auto* g = table->sceneObject().AddComponent<GridLayoutGroup>();
    g->cellSize({100.0f, 40.0f});
    g->spacing({10.0f, 5.0f});
    RectTransform* cells[5];
    for (int i = 0; i < 5; ++i) cells[i] = Rect("Cell" + std::to_string(i), &table->sceneObject());
    Canvas::ForceUpdateCanvases();
    // The last column needs no gap after it: three cells take 3 * 100 + 2 * 10 = 320 of the 330,
    // and a fourth would need 430.
    EXPECT_EQ(g->Columns(5, 330.0f), 3);
    auto c0 = Box(*cells[0]), c2 = Box(*cells[2]), c3 = Box(*cells[3]);
    EXPECT_NEAR(c0[0], 640.0f - 165.0f, 1e-3f);
    EXPECT_NEAR(c0[3], 460.0f, 1e-3f);
    // The grid starts at x 475 and its top is at 460. Two steps of 100 + 10 lead to the third
    // cell; the fourth opens the next row, one step of 40 + 5 further down.
    EXPECT_NEAR(c2[0], 640.0f - 165.0f + 220.0f, 1e-3f);
    EXPECT_NEAR(c3[0], c0[0], 1e-3f);
    EXPECT_NEAR(c3[3], 460.0f - 45.0f, 1e-3f);
    g->constraint(GridLayoutGroup::Constraint::FixedColumnCount);
    // With two columns forced, the third cell no longer fits beside the others and opens the
    // second row, under the first cell.
    g->constraintCount(2);
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(Box(*cells[2])[0], c0[0], 1e-3f);

    struct Case {
        AspectRatioFitter::AspectMode mode;
        float w, h;
    };
    RectTransform* parent = Rect("Parent");
    parent->sizeDelta({300.0f, 100.0f});
    RectTransform* fitted = Rect("Fitted", &parent->sceneObject());
    fitted->sizeDelta({50.0f, 10.0f});
    auto* fit = fitted->sceneObject().AddComponent<AspectRatioFitter>();
    // The ratio is width over height. The parent is 300 by 100, wider than 2 to 1, so fitting
    // inside is bound by the height (200 by 100) and enveloping by the width (300 by 150).
    fit->aspectRatio(2.0f);
    for (const Case k : {Case{AspectRatioFitter::AspectMode::None, 50.0f, 10.0f},
                         Case{AspectRatioFitter::AspectMode::WidthControlsHeight, 50.0f, 25.0f},
                         Case{AspectRatioFitter::AspectMode::HeightControlsWidth, 20.0f, 10.0f},
                         Case{AspectRatioFitter::AspectMode::FitInParent, 200.0f, 100.0f},
                         Case{AspectRatioFitter::AspectMode::EnvelopeParent, 300.0f, 150.0f}}) {
        // The modes follow one another on one rectangle whose size is not set again. Width first
        // makes the height 25, yet the next case expects 20 by 10: a fitted size must not replace
        // the 50 by 10 that was set.
        fit->aspectMode(k.mode);
        Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(fitted->rect().width, k.w, 1e-3f) << static_cast<int>(k.mode);
        EXPECT_NEAR(fitted->rect().height, k.h, 1e-3f) << static_cast<int>(k.mode);
    }
}

TEST_F(CanvasLayout, LaysOutAgainOnlyWhenSomethingChanged)
{
    RectTransform* r = Rect("Panel");
    r->sceneObject().AddComponent<Image>();
    Canvas::ForceUpdateCanvases();
    // The reference count is taken once the first layout is done, so idle frames must leave it
    // exactly there.
    const std::size_t builds = canvas->rebuildCount();
    host.Step(3);
    EXPECT_FALSE(canvas->NeedsRebuild());
    EXPECT_FALSE(Canvas::AnyNeedsRebuild());
    EXPECT_EQ(canvas->rebuildCount(), builds);
    r->anchoredPosition({5.0f, 0.0f});
    // A change only marks the canvas; the layout itself waits for the step, which does it once.
    // Several changes in one frame therefore need not cost several layouts.
    EXPECT_TRUE(Canvas::AnyNeedsRebuild());
    host.Step();
    EXPECT_EQ(canvas->rebuildCount(), builds + 1);
    EXPECT_EQ(Canvas::lastRebuildFrame(), Time::frameCount());
    r->anchoredPosition({5.0f, 0.0f});  // the same value
    EXPECT_FALSE(canvas->NeedsRebuild());
    Screen::SetResolution(1920, 1080);
    // The canvas takes its size from the screen, so a new resolution calls for a layout with no
    // element touched.
    EXPECT_TRUE(canvas->NeedsRebuild());
    host.Step();
    EXPECT_FALSE(canvas->NeedsRebuild());
    // Switching an object off counts as a change as well, since its quad has to leave the batches.
    r->sceneObject().SetActive(false);
    EXPECT_TRUE(canvas->NeedsRebuild());
}

// Moving an object among its siblings or under another parent changes what
// is drawn on top and where, with no canvas element touched: the canvas
// sees it, and the new order is the one drawn and hit.
TEST_F(CanvasLayout, ReorderingAndReparentingLayOutAgain)
{
    RectTransform* back = Rect("Back");
    back->sceneObject().AddComponent<Image>();
    RectTransform* front = Rect("Front");
    front->sceneObject().AddComponent<Image>();
    RectTransform* holder = Rect("Holder");
    holder->anchoredPosition({300.0f, 0.0f});
    Canvas::ForceUpdateCanvases();
    host.Step(2);
    ASSERT_FALSE(canvas->NeedsRebuild());
    std::vector<CanvasHit> hits;
    // Both images cover the same 100 by 100 around the centre, so only sibling order decides; the
    // later sibling is drawn on top and is hit first.
    Canvas::RaycastAll({640.0f, 360.0f}, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().object, &front->sceneObject());

    back->sceneObject().SetAsLastSibling();
    EXPECT_TRUE(canvas->NeedsRebuild());
    host.Step();
    Canvas::RaycastAll({640.0f, 360.0f}, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().object, &back->sceneObject());

    back->sceneObject().SetAsLastSibling();  // already last: nothing moves
    EXPECT_FALSE(canvas->NeedsRebuild());
    // With false the object keeps its local values rather than its place on screen. Its zero
    // offset now counts from Holder's centre at 940, so its left edge moves to 890.
    back->sceneObject().SetParent(&holder->sceneObject(), false);
    EXPECT_TRUE(canvas->NeedsRebuild());
    host.Step();
    EXPECT_NEAR(Box(*back)[0], 640.0f + 300.0f - 50.0f, 0.5f);
}

// A window that draws only on change draws the frame in which the canvas
// changed (a hover colour, a tween, a text), and no other.
TEST_F(CanvasLayout, AChangeAsksForADrawnFrameWhileTheDecisionIsClaimed)
{
    RectTransform* r = Rect("Panel");
    Image* image = r->sceneObject().AddComponent<Image>();
    Canvas::ForceUpdateCanvases();
    // Only the address matters: it names who holds the claim, and the release must pass the same
    // one. The variable has to live until then.
    const int owner = 0;
    Redraw::Claim(&owner);
    // The forced update above has already dealt with the new image, so nothing is pending and no
    // frame is asked for.
    EXPECT_FALSE(Redraw::Take());
    image->color({1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(Redraw::Take());
    EXPECT_TRUE(Redraw::Take()) << "asked until the change is drawn";
    // Asking does not use the request up; bringing the canvas up to date does.
    Canvas::ForceUpdateCanvases();
    EXPECT_FALSE(Redraw::Take());
    Redraw::Release(&owner);
}

TEST_F(CanvasLayout, BatchesRunsOfOneTextureAndCutsQuadsByMasksAndGroups)
{
    NullGfxDevice device;
    // The current device is a pointer to a local, so it is set back to null before the test
    // returns, or it would outlive the device.
    GfxDevice::SetCurrent(&device);
    TextureDesc desc;
    desc.width = desc.height = 4;
    const TextureHandle tex = device.CreateTexture(desc, {});
    // Plain, plain, textured, textured, plain: three runs.
    for (int i = 0; i < 5; ++i) {
        RectTransform* r = Rect("Image" + std::to_string(i));
        auto* img = r->sceneObject().AddComponent<Image>();
        if (i == 2 || i == 3) img->sprite(Sprite::Whole(tex, 4, 4));
    }
    Canvas::ForceUpdateCanvases();
    // Only neighbours in drawing order are joined. The last plain image cannot go into the first
    // run, as it would then be drawn beneath the textured ones. Run 1 is the textured one,
    // counting from zero.
    EXPECT_EQ(canvas->quadCount(), 5u);
    EXPECT_EQ(canvas->drawCount(), 3u);
    EXPECT_EQ(canvas->runTexture(1), tex);

    // A group of alpha 0 hides its branch; a mask cuts what sticks out and
    // drops what lies outside.
    RectTransform* masked = Rect("Masked");
    // The mask spans x 590..690. Big reaches from 490 to 790 and is cut to it, while Outside
    // starts at 1090 and is dropped.
    masked->sizeDelta({100.0f, 100.0f});
    masked->sceneObject().AddComponent<RectMask>();
    RectTransform* big = Rect("Big", &masked->sceneObject());
    big->sizeDelta({300.0f, 50.0f});
    big->sceneObject().AddComponent<Image>();
    RectTransform* outside = Rect("Outside", &masked->sceneObject());
    outside->anchoredPosition({500.0f, 0.0f});
    outside->sceneObject().AddComponent<Image>();
    RectTransform* hiddenRoot = Rect("Hidden");
    hiddenRoot->sceneObject().AddComponent<CanvasGroup>()->alpha(0.0f);
    Rect("HiddenImage", &hiddenRoot->sceneObject())->sceneObject().AddComponent<Image>();
    Canvas::ForceUpdateCanvases();
    // The five images from before plus Big. Outside and the image in the hidden branch produce no
    // quad at all.
    EXPECT_EQ(canvas->quadCount(), 6u);
    std::vector<CanvasHit> hits;
    Canvas::RaycastAll({640.0f + 120.0f, 360.0f}, hits);  // on Big, beyond the mask
    for (const CanvasHit& h : hits) EXPECT_NE(h.object, &big->sceneObject());
    // x 680 is inside the mask. The five centred images are hit there as well, so Big is searched
    // for in the list rather than expected in a fixed place.
    Canvas::RaycastAll({640.0f + 40.0f, 360.0f}, hits);
    bool bigHit = false;
    for (const CanvasHit& h : hits) bigHit = bigHit || h.object == &big->sceneObject();
    EXPECT_TRUE(bigHit);
    GfxDevice::SetCurrent(nullptr);
    host.scene().DestroyAll(false);
}

// The overlay pass draws over the picture in order without depth (so it
// clears nothing); plain quads read no texture; a frame where nothing
// changed draws the kept batches without sending them again.
TEST_F(CanvasLayout, OverlayPassDrawsKeptBatchesWithoutDepthOrTextureForPlainQuads)
{
    NullGfxDevice device;
    GfxDevice::SetCurrent(&device);
    TextureDesc desc;
    desc.width = desc.height = 4;
    const TextureHandle tex = device.CreateTexture(desc, {});
    RectTransform* plain = Rect("Plain");
    Image* plainImage = plain->sceneObject().AddComponent<Image>();
    Rect("Textured")->sceneObject().AddComponent<Image>()->sprite(Sprite::Whole(tex, 4, 4));
    // No forced update is needed before this: rendering a frame lays the canvas out, then draws
    // it.
    Graphics::RenderFrame(host.scene());
    const NullGfxDevice::RecordedCamera* pass = device.lastFrame().FindCamera("Canvas");
    ASSERT_NE(pass, nullptr);
    EXPECT_FALSE(pass->pass.depthTest);
    EXPECT_EQ(pass->pass.clearFlags, CameraClearFlags::Nothing);
    ASSERT_EQ(pass->draws.size(), 2u);
    // Property names are turned into ids first, because the recorded materials are looked up by
    // id. The plain image comes first in the hierarchy and so gives draw 0.
    const int mainTex = Shader::PropertyToID("_MainTex");
    const NullGfxDevice::MaterialRecord* first = device.FindMaterial(pass->draws[0].material);
    const NullGfxDevice::MaterialRecord* second = device.FindMaterial(pass->draws[1].material);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->shader, "Unlit/TransparentColor");
    EXPECT_EQ(first->textures.count(mainTex), 0u);
    EXPECT_EQ(second->shader, "Unlit/Transparent");
    ASSERT_EQ(second->textures.count(mainTex), 1u);
    EXPECT_EQ(second->textures.at(mainTex), tex);

    // The mesh handle is copied before more frames are rendered, since pass points into the record
    // of the frame just drawn. The pass is looked up again further down for the same reason.
    const MeshHandle plainMesh = pass->draws[0].mesh;
    const std::size_t updates = device.MeshUpdateCount(plainMesh);
    const std::size_t builds = canvas->rebuildCount();
    for (int i = 0; i < 3; ++i) Graphics::RenderFrame(host.scene());
    EXPECT_EQ(canvas->rebuildCount(), builds);
    EXPECT_EQ(device.MeshUpdateCount(plainMesh), updates) << "nothing changed, nothing sent";
    ASSERT_EQ(device.lastFrame().FindCamera("Canvas")->draws.size(), 2u);
    plainImage->color({1.0f, 0.0f, 0.0f, 1.0f});
    Graphics::RenderFrame(host.scene());
    // A changed colour goes to the device through the mesh, in exactly one update for the frame
    // that shows it.
    EXPECT_EQ(device.MeshUpdateCount(plainMesh), updates + 1);
    host.scene().DestroyAll(false);
    GfxDevice::SetCurrent(nullptr);
}

// A raw image set to add its picture is drawn by a material that adds,
// in a run of its own between the runs of what comes before and after it
// in the hierarchy, even when they share its texture.
TEST_F(CanvasLayout, AdditiveRawImagesDrawInTheirOwnRunInHierarchyOrder)
{
    NullGfxDevice device;
    GfxDevice::SetCurrent(&device);
    TextureDesc desc;
    desc.width = desc.height = 4;
    const TextureHandle tex = device.CreateTexture(desc, {});
    const char* names[] = {"Under", "Glow", "Over"};
    RawImage* images[3] = {};
    for (int i = 0; i < 3; ++i) {
        images[i] = Rect(names[i])->sceneObject().AddComponent<RawImage>();
        images[i]->texture(tex);
    }
    // Texture and rectangle are the same for all three, so the blend is the only thing that can
    // split the run. Joining Under with Over would move Over beneath the glow.
    images[1]->blend(CanvasBlend::Additive);
    Graphics::RenderFrame(host.scene());
    EXPECT_EQ(canvas->quadCount(), 3u);
    EXPECT_EQ(canvas->drawCount(), 3u);
    const NullGfxDevice::RecordedCamera* pass = device.lastFrame().FindCamera("Canvas");
    ASSERT_NE(pass, nullptr);
    ASSERT_EQ(pass->draws.size(), 3u);
    const int mainTex = Shader::PropertyToID("_MainTex");
    const int tint = Shader::PropertyToID("_TintColor");
    const char* shaders[] = {"Unlit/Transparent", "Unlit/AdditivePicture", "Unlit/Transparent"};
    for (int i = 0; i < 3; ++i) {
        const NullGfxDevice::MaterialRecord* m = device.FindMaterial(pass->draws[static_cast<std::size_t>(i)].material);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->shader, shaders[i]) << names[i];
        ASSERT_EQ(m->textures.count(mainTex), 1u);
        EXPECT_EQ(m->textures.at(mainTex), tex);
    }
    const NullGfxDevice::MaterialRecord* glow = device.FindMaterial(pass->draws[1].material);
    ASSERT_EQ(glow->colors.count(tint), 1u);
    // The additive material multiplies by a tint; white leaves the picture's own colours as they
    // are.
    EXPECT_EQ(glow->colors.at(tint), Color::white);
    EXPECT_EQ(canvas->runTexture(1), tex);

    // Back to alpha: one run again.
    images[1]->blend(CanvasBlend::Alpha);
    Graphics::RenderFrame(host.scene());
    // Changing the blend is itself a change that lays the canvas out, and the three neighbours
    // with equal texture and blend fall into one draw.
    EXPECT_EQ(device.lastFrame().FindCamera("Canvas")->draws.size(), 1u);
    host.scene().DestroyAll(false);
    GfxDevice::SetCurrent(nullptr);
}

TEST_F(CanvasLayout, RaycastsFindTopMostFirstAndHonourTargetsAndGroups)
{
    RectTransform* back = Rect("Back");
    back->sizeDelta({200.0f, 200.0f});
    back->sceneObject().AddComponent<Image>();
    RectTransform* front = Rect("Front");
    front->sizeDelta({100.0f, 100.0f});
    auto* frontImage = front->sceneObject().AddComponent<Image>();
    RectTransform* child = Rect("Label", &front->sceneObject());
    child->sizeDelta({20.0f, 20.0f});
    child->sceneObject().AddComponent<RawImage>()->raycastTarget(false);

    // One list serves all the ray casts. Each call replaces its contents, which is why the sizes
    // below do not add up from call to call.
    std::vector<CanvasHit> hits;
    // All three rectangles cover the centre, but Label is no target and is passed over without
    // blocking Front beneath it. The ray casts here follow property changes directly, with no
    // forced update in between.
    Canvas::RaycastAll({640.0f, 360.0f}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object, &front->sceneObject());
    EXPECT_EQ(hits[1].object, &back->sceneObject());
    frontImage->raycastTarget(false);
    Canvas::RaycastAll({640.0f, 360.0f}, hits);
    ASSERT_EQ(hits.size(), 1u);
    frontImage->raycastTarget(true);
    // The group takes Back out of ray casts though its image is still a target. x 720 lies on Back
    // (540..740) and beyond Front (590..690), so nothing is left to hit there.
    back->sceneObject().AddComponent<CanvasGroup>()->blocksRaycasts(false);
    Canvas::RaycastAll({640.0f, 360.0f}, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].object, &front->sceneObject());
    Canvas::RaycastAll({640.0f + 80.0f, 360.0f}, hits);
    EXPECT_TRUE(hits.empty());

    // A second canvas sorted above the first is hit first.
    SceneObject* top = SceneObject::Create("TopCanvas");
    auto* topCanvas = top->AddComponent<Canvas>();
    // The fixture's canvas has order 0. Sorting order outranks the hierarchy: Cover comes first,
    // then Front, while Back is still kept out by its group.
    topCanvas->sortingOrder(5);
    SceneObject* cover = SceneObject::Create("Cover", top);
    cover->AddComponent<RectTransform>()->sizeDelta({50.0f, 50.0f});
    cover->AddComponent<Image>();
    Canvas::RaycastAll({640.0f, 360.0f}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object, cover);
    // The question is asked of Label but answered by the groups above it too: a group on its
    // parent Front is enough to turn it off.
    EXPECT_TRUE(CanvasGroup::Interactable(child->sceneObject()));
    front->sceneObject().AddComponent<CanvasGroup>()->interactable(false);
    EXPECT_FALSE(CanvasGroup::Interactable(child->sceneObject()));
}

TEST_F(CanvasLayout, VisibleSurfacesCoverTheScreenUnderThemAndClearOrAdditiveOnesDoNot)
{
    RectTransform* panel = Rect("Panel");
    panel->sizeDelta({200.0f, 100.0f});
    panel->sceneObject().AddComponent<Image>()->color({0.04f, 0.06f, 0.12f, 0.72f});
    RectTransform* catcher = Rect("Catcher");
    catcher->anchoredPosition({400.0f, 0.0f});
    catcher->sizeDelta({100.0f, 100.0f});
    // Fully clear, such as a surface that only catches the pointer: it can be hit, but hides
    // nothing.
    catcher->sceneObject().AddComponent<Image>()->color({0.0f, 0.0f, 0.0f, 0.0f});
    RectTransform* glow = Rect("Glow");
    glow->anchoredPosition({-400.0f, 0.0f});
    glow->sizeDelta({100.0f, 100.0f});
    auto* glowImage = glow->sceneObject().AddComponent<RawImage>();
    glowImage->blend(CanvasBlend::Additive);
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(Canvas::CoversPoint({640.0f, 360.0f}));
    // The panel covers x 540..740 and y 310..410, so this point is one pixel inside its upper
    // right corner and the next one is one pixel past its right edge.
    EXPECT_TRUE(Canvas::CoversPoint({640.0f + 99.0f, 360.0f + 49.0f}));
    EXPECT_FALSE(Canvas::CoversPoint({640.0f + 101.0f, 360.0f}));
    EXPECT_FALSE(Canvas::CoversPoint({640.0f + 400.0f, 360.0f}));  // the clear catcher
    EXPECT_FALSE(Canvas::CoversPoint({640.0f - 400.0f, 360.0f}));  // additive light
    // A panel faded out by its group covers nothing; faded in again it does.
    auto* group = panel->sceneObject().AddComponent<CanvasGroup>();
    // The panel's own alpha of 0.72 is faded to about 0.14, too faint to count as cover even
    // though it is not zero.
    group->alpha(0.2f);
    Canvas::ForceUpdateCanvases();
    EXPECT_FALSE(Canvas::CoversPoint({640.0f, 360.0f}));
    group->alpha(1.0f);
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(Canvas::CoversPoint({640.0f, 360.0f}));
    // Boxes: any overlap with the panel counts, only canvases drawn above
    // the order asked for (the panel's canvas has order 0).
    struct BoxCase {
        CanvasRect box;
        // Strictly above: the panel's canvas at order 0 counts for -1 but not for 0. INT_MIN
        // leaves no canvas of order 0 out.
        int above;
        bool covered;
        const char* what;
    };
    for (const BoxCase& c : {
             // The box runs into the panel by x 735..740 and y 400..410 only; a partial overlap is
             // enough.
             BoxCase{CanvasRect::MinMax(735.0f, 400.0f, 800.0f, 420.0f), INT_MIN, true, "a corner under the panel"},
             BoxCase{CanvasRect::MinMax(745.0f, 400.0f, 800.0f, 420.0f), INT_MIN, false, "beside the panel"},
             BoxCase{CanvasRect::MinMax(1030.0f, 350.0f, 1050.0f, 370.0f), INT_MIN, false, "on the clear catcher"},
             BoxCase{CanvasRect::MinMax(600.0f, 350.0f, 680.0f, 370.0f), -1, true, "under a canvas above"},
             BoxCase{CanvasRect::MinMax(600.0f, 350.0f, 680.0f, 370.0f), 0, false, "the same order is not above"},
         })
        EXPECT_EQ(Canvas::CoversBox(c.box, c.above), c.covered) << c.what;
    // A closed screen covers nothing.
    panel->sceneObject().SetActive(false);
    // Cover is judged on the laid out canvas, so it is brought up to date after the panel is
    // switched off.
    Canvas::ForceUpdateCanvases();
    EXPECT_FALSE(Canvas::CoversPoint({640.0f, 360.0f}));
    EXPECT_FALSE(Canvas::CoversBox(CanvasRect::MinMax(600.0f, 350.0f, 680.0f, 370.0f)));
}

}  // namespace
}  // namespace Plat::Tests

namespace Plat::Tests {
namespace {

// Built without the fixture, because a world canvas takes its size from its own RectTransform and
// its place from its object. Neither the screen size nor a scaler enters into it.
TEST(WorldCanvas, LaysOutInLocalUnitsAndIsDrawnByTheCamerasAtItsObject)
{
    Testing::TestHost host;
    NullGfxDevice device;
    GfxDevice::SetCurrent(&device);
    SceneObject* o = SceneObject::Create("WorldCanvas");
    o->transform().position({10.0f, 0.0f, 5.0f});
    auto* rt = o->AddComponent<RectTransform>();
    // Units here are world units: 4 by 2 around (10, 0, 5) covers x 8..12 and y -1..1 at z 5.
    rt->sizeDelta({4.0f, 2.0f});
    auto* canvas = o->AddComponent<Canvas>();
    canvas->renderMode = Canvas::RenderMode::WorldSpace;
    SceneObject* pic = SceneObject::Create("Picture", o);
    auto* prt = pic->AddComponent<RectTransform>();
    // Anchored to the right half with no offsets, so the picture covers x 10..12 over the full
    // height.
    prt->Set({0.5f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    pic->AddComponent<Image>();
    // One step both lays the canvas out and queues its batch, so the queue can be checked without
    // rendering a frame.
    host.Step();
    std::array<Vector3, 4> c;
    prt->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 10.0f, 1e-4f);
    EXPECT_NEAR(c[0].y, -1.0f, 1e-4f);
    EXPECT_NEAR(c[2].x, 12.0f, 1e-4f);
    EXPECT_NEAR(c[2].z, 5.0f, 1e-4f);
    // The batch is queued for the cameras, not drawn in the overlay pass;
    // and world canvases are not hit by screen ray casts.
    EXPECT_EQ(canvas->drawCount(), 1u);
    EXPECT_EQ(Graphics::queuedDrawCount(), 1u);
    std::vector<CanvasHit> hits;
    Canvas::RaycastAll({640.0f, 360.0f}, hits);
    EXPECT_TRUE(hits.empty());
    host.scene().DestroyAll(false);
    GfxDevice::SetCurrent(nullptr);
}

}  // namespace
}  // namespace Plat::Tests
