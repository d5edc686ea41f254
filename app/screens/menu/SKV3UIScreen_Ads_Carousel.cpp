/*
 * Measures the strip, supplies its cells to the scroll list and moves it one item at a time, by
 * button or by timer. Frame re-measures and reloads on a size change, reads dragging, notices when
 * a jump has ended, then runs the timer. jumpingIndex ties these together: 0 or more while a jump
 * is under way, otherwise -1. A tap on a cell goes from ActionClick through ActionCell to the
 * callback given to Init.
 */
#include "app/screens/menu/SKV3UIScreen_Ads_Carousel.h"

#include "app/screens/menu/SKV3UIScreen_Ads_Artwork.h"
#include "platform/canvas/AspectRatioFitter.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "ui/UIButtonScrollRect.h"
#include "ui/base/UIButton.h"

#include <algorithm>
#include <cmath>

namespace Caelix::SKV3::UI::Screens::Components::Ads::Starstall {

namespace {

float WidthOf(const Plat::RectTransform* rt)
{
    // A rect with no width falls back to sizeDelta, and a missing next button counts as 0, leaving
    // the whole strip to the cells.
    if (!rt) return 0.0f;
    return rt->rect().width > 0.0f ? rt->rect().width : rt->sizeDelta().x;
}

}  // namespace

void CarouselCell::Set(const CellData& cellData, CellAction cellAction)
{
    data = cellData;
    action = std::move(cellAction);
    if (!image) image = GetComponent<Plat::Image>();
    if (!button) button = GetComponent<Caelix::UI::UIButton>();
    // Cells are recycled and Set runs on each refill, so the handler is added once; it reads
    // action and data at tap time and so serves the item now shown.
    if (!initDone) {
        initDone = true;
        if (Caelix::UI::UIButton* b = button.get()) b->onClick.Add([this] { ActionClick(); });
    }
    if (Plat::Image* i = image.get()) i->sprite(data.image);
}

void CarouselCell::ActionClick()
{
    if (action) action(data);
}

void CarouselCell::Describe(Plat::FieldList& f)
{
    f.Add("image", &CarouselCell::image);
    f.Add("button", &CarouselCell::button);
}

void Carousel::Init(CellAction action)
{
    actionCell = std::move(action);
    if (initDone) return;
    initDone = true;
    if (Caelix::UI::UIButton* b = buttonNext.get()) b->onClick.Add([this] { JumpToCellNext(); });
}

void Carousel::Size(float width, float height)
{
    holderWidth = width;
    holderHeight = height;
    sized_ = true;
    const float usable = width - WidthOf(buttonNext ? buttonNext->GetComponent<Plat::RectTransform>() : nullptr);
    // A strip of 1000 by 300 with a next button 100 wide leaves 900: three cells of 300 and a
    // first middle at 0.5 / 3 = 0.167 of the view. The lower bounds of 1 keep later divisions by
    // cellSize away from zero.
    const int fit = height > 0.0f ? static_cast<int>(std::lround(usable / height)) : 1;
    cellCount = std::max(1, fit);
    cellSize = std::max(1.0f, usable / static_cast<float>(cellCount));
    if (Plat::AspectRatioFitter* a = aspectFitter.get()) a->aspectRatio(width / cellSize);
    firstCellMidPosition = 0.5f / static_cast<float>(cellCount);
    if (Plat::RecycledScrollList* list = scrollView.get()) {
        list->snapListOffset = firstCellMidPosition;
        list->snapCellOffset = 0.5f;
    }
}

int Carousel::IndexAt(float listOffset) const
{
    const Plat::RecycledScrollList* list = scrollView.get();
    const int n = static_cast<int>(data.size());
    if (!list || n == 0) return 0;
    const float at = list->ScrollPosition() + list->ViewLength() * listOffset;
    const int index = static_cast<int>(std::floor(at / cellSize));
    // C++ % keeps the sign, so n is added before the second %: with 5 items, -1 gives 4 and 6
    // gives 1.
    return ((index % n) + n) % n;
}

int Carousel::FirstVisibleIndex() const { return IndexAt(firstCellMidPosition); }

void Carousel::JumpTo(int target)
{
    jumpingIndex = target;
    dragging = false;
    if (Plat::RecycledScrollList* list = scrollView.get()) {
        list->JumpToDataIndex(target, 0.0f, 0.0f, list->snapSeconds);
        jumpStarted_ = true;
    }
}

void Carousel::JumpToCellNext()
{
    const int n = static_cast<int>(data.size());
    const Plat::RecycledScrollList* list = scrollView.get();
    if (!list || n == 0) return;
    // Three times the first middle is the middle of the second cell. During a jump the step counts
    // from its target, so quick taps add up.
    int target = jumpingIndex < 0 ? IndexAt(firstCellMidPosition * 3.0f) : jumpingIndex + 1;
    target = ((target % n) + n) % n;
    // With five items and three in view, 2 is the last start that fills the strip, so a target of
    // 3 becomes 0.
    if (!list->loop && target + cellCount - 1 > n - 1) target = 0;
    JumpTo(target);
}

void Carousel::JumpToCellAct()
{
    if (jumpingIndex >= 0 || data.empty() || !scrollView) return;
    JumpTo(IndexAt(firstCellMidPosition));
}

void Carousel::ActionCell(const CellData& cellData)
{
    if (actionCell) actionCell(cellData);
}

int Carousel::CellCount(Plat::RecycledScrollList&)
{
    // The list may ask before Frame has seen a new size; measuring here gives later CellSize calls
    // the fresh value.
    if (const Plat::RectTransform* h = holder.get();
        h && (h->rect().width != holderWidth || h->rect().height != holderHeight))
        Size(h->rect().width, h->rect().height);
    return static_cast<int>(data.size());
}

float Carousel::CellSize(Plat::RecycledScrollList&, int) { return cellSize; }

Plat::RectTransform* Carousel::CellView(Plat::RecycledScrollList& list, int dataIndex)
{
    Plat::RectTransform* view = list.DequeueCell();
    if (!view || dataIndex < 0 || dataIndex >= static_cast<int>(data.size())) return view;
    CellData& d = data[static_cast<std::size_t>(dataIndex)];
    // d is a reference, so a resolved picture stays in data; one that fails is tried again on the
    // next refill.
    if (!d.image.valid() && !d.imageName.empty()) d.image = BannerArtwork::Sprite(d.imageName);
    if (CarouselCell* cell = view->GetComponent<CarouselCell>())
        cell->Set(d, [this](const CellData& c) { ActionCell(c); });
    return view;
}

void Carousel::Frame()
{
    Plat::RecycledScrollList* list = scrollView.get();
    if (!list) return;
    if (const Plat::RectTransform* h = holder.get();
        h && (!sized_ || h->rect().width != holderWidth || h->rect().height != holderHeight)) {
        Size(h->rect().width, h->rect().height);
        if (CarouselCell* proto = cellProtoform.get()) list->cellTemplate = &proto->sceneObject();
        list->dataSource = this;
        // Comes after the size, template and data source are set, since the reload draws on them.
        list->ReloadData(0.0f);
    }
    const Plat::ScrollRect* scroll = list->scrollRect.get();
    if (Caelix::UI::UIButtonScrollRect::draggingAny || (scroll && scroll->dragging())) {
        dragging = true;
        jumpingIndex = -1;
    } else if (dragging) {
        dragging = false;
    }
    if (jumpingIndex >= 0 && jumpStarted_ && !list->tweening()) {
        jumpStarted_ = false;
        ScrollJumpFinished();
    }
    if (dragging || jumpingIndex >= 0) {
        // NaN marks a timer not started: the first idle frame after a drag or jump sets it, so the
        // full delay runs again.
        autoTweenTimeStart = std::numeric_limits<float>::quiet_NaN();
        return;
    }
    const float now = Plat::Time::unscaledTime();
    if (std::isnan(autoTweenTimeStart)) {
        autoTweenTimeStart = now;
    } else if (autoTweenOnTime > 0.0f && now - autoTweenTimeStart > autoTweenOnTime) {
        autoTweenTimeStart = now;
        JumpToCellNext();
    }
}

void Carousel::Describe(Plat::FieldList& f)
{
    f.Add("scrollView", &Carousel::scrollView);
    f.Add("cellProtoform", &Carousel::cellProtoform);
    f.Add("holder", &Carousel::holder);
    f.Add("aspectFitter", &Carousel::aspectFitter);
    f.Add("buttonNext", &Carousel::buttonNext);
    f.Add("autoTweenOnTime", &Carousel::autoTweenOnTime);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::Ads::Starstall
