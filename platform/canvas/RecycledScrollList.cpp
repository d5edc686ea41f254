/*
 * Measures the cells once, then works out which of them the view covers as it scrolls and gives
 * those a pooled view. ReloadData fills starts_ and sizes_, which the slot lookups, jumps and
 * snapping read, so nothing is shown before it has run. LateUpdate advances an ease or a snap and
 * ends in Refresh, which moves views between active_ and pool_. The offset itself lives in the
 * ScrollRect's content and is read back through ScrollPosition. A slot is a place in the content;
 * in a loop three slots stand for one data index.
 */
#include "platform/canvas/RecycledScrollList.h"

#include "platform/core/FieldList.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Plat {
namespace {

// Eases out: fast first, slowing to the end.
float OutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

}  // namespace

void RecycledScrollList::RenameEmptyCell(RectTransform& cell) { cell.sceneObject().name = "EmptyCell"; }

ScrollRect* RecycledScrollList::Scroll() const
{
    if (ScrollRect* s = scrollRect.get()) return s;
    return GetComponent<ScrollRect>();
}

float RecycledScrollList::ViewLength() const
{
    ScrollRect* s = Scroll();
    return s ? s->ViewBounds().size()[Axis()] : 0.0f;
}

float RecycledScrollList::ScrollPosition() const
{
    ScrollRect* s = Scroll();
    if (!s || !s->content) return 0.0f;
    const CanvasRect view = s->ViewBounds();
    const CanvasRect content = s->ContentBounds();
    // Scrolling on moves the content up or to the left, so the top or left edges are compared. A
    // view top at 100 and a content top at 150 give 50; content pulled past its start gives a
    // negative value.
    return Axis() == 1 ? content.yMax() - view.yMax() : view.x - content.x;
}

void RecycledScrollList::ScrollPosition(float position)
{
    ScrollRect* s = Scroll();
    if (!s || !s->content || !std::isfinite(position)) return;
    if (!loop) position = std::clamp(position, 0.0f, MaxScroll());
    // Moves the content by the difference from where it stands, so no absolute anchored position
    // has to be worked out.
    const float d = position - ScrollPosition();
    if (d == 0.0f) return;
    const Vector2 at = s->content->anchoredPosition();
    s->StopMovement();
    s->SetContentAnchoredPosition(Axis() == 1 ? Vector2{at.x, at.y + d} : Vector2{at.x - d, at.y});
}

float RecycledScrollList::MaxScroll() const { return std::max(0.0f, (loop ? 3.0f * length_ : length_) - ViewLength()); }

float RecycledScrollList::SlotStart(int slot) const
{
    if (count_ <= 0) return 0.0f;
    // With 5 cells, slot 7 is cell 2 of cycle 1: one length_ plus starts_[2].
    return static_cast<float>(slot / count_) * length_ + starts_[static_cast<std::size_t>(slot % count_)];
}

float RecycledScrollList::SlotSize(int slot) const
{
    return count_ > 0 ? sizes_[static_cast<std::size_t>(slot % count_)] : 0.0f;
}

float RecycledScrollList::CellStart(int dataIndex) const
{
    if (dataIndex < 0 || dataIndex >= count_) return 0.0f;
    return starts_[static_cast<std::size_t>(dataIndex)];
}

int RecycledScrollList::SlotAt(float position) const
{
    if (count_ <= 0 || !(length_ > 0.0f)) return 0;
    const int cycles = loop ? 3 : 1;
    int cycle = static_cast<int>(std::floor(position / length_));
    cycle = std::clamp(cycle, 0, cycles - 1);
    const float within = position - static_cast<float>(cycle) * length_;
    // The binary search needs starts_ in ascending order. It finds the last cell starting at or
    // before the position; if that one has ended, the position is in the gap and the next cell
    // counts. With cells of 100 and spacing 10, position 105 gives 1. Past the last cell the
    // result is SlotCount(), which is not a valid slot.
    auto it = std::upper_bound(starts_.begin(), starts_.end(), within);
    int i = static_cast<int>(it - starts_.begin()) - 1;
    if (i < 0) i = 0;
    if (starts_[static_cast<std::size_t>(i)] + sizes_[static_cast<std::size_t>(i)] <= within) ++i;
    return std::min(cycle * count_ + i, SlotCount());
}

void RecycledScrollList::SizeContent()
{
    ScrollRect* s = Scroll();
    if (!s || !s->content) return;
    RectTransform& c = *s->content;
    const float total = loop ? 3.0f * length_ : length_;
    // The pivot sits on the starting edge, so a new length grows away from it. A zero sizeDelta
    // across the axis makes the content exactly as wide or high as the view.
    if (Axis() == 1) {
        c.anchorMin({0.0f, 1.0f});
        c.anchorMax({1.0f, 1.0f});
        c.pivot({0.5f, 1.0f});
        c.sizeDelta({0.0f, total});
    } else {
        c.anchorMin({0.0f, 0.0f});
        c.anchorMax({0.0f, 1.0f});
        c.pivot({0.0f, 0.5f});
        c.sizeDelta({total, 0.0f});
    }
    // Other movement types would hold the content at its bounds or pull it back, against the
    // recentring in Refresh.
    if (loop) s->movementType = ScrollRect::MovementType::Unrestricted;
}

void RecycledScrollList::Place(RectTransform& view, int slot) const
{
    const float start = SlotStart(slot), size = SlotSize(slot);
    if (Axis() == 1) {
        view.anchorMin({0.0f, 1.0f});
        view.anchorMax({1.0f, 1.0f});
        view.pivot({0.5f, 1.0f});
        view.anchoredPosition({0.0f, -start});
        view.sizeDelta({0.0f, size});
    } else {
        view.anchorMin({0.0f, 0.0f});
        view.anchorMax({0.0f, 1.0f});
        view.pivot({0.0f, 0.5f});
        view.anchoredPosition({start, 0.0f});
        view.sizeDelta({size, 0.0f});
    }
}

// The hook sees the view while it is still active. Nothing here clears what the view shows.
void RecycledScrollList::Recycle(RectTransform* view)
{
    if (!view) return;
    if (recycleHook) recycleHook(*view);
    view->sceneObject().SetActive(false);
    pool_.push_back(view);
}

void RecycledScrollList::RecycleAll()
{
    for (const Cell& c : active_) Recycle(c.view);
    active_.clear();
}

// Only views that CellView returns to Refresh get into active_, and only those come back to the
// pool, so a view taken here must be returned. A reused view keeps its old contents, so the data
// source has to fill it completely.
RectTransform* RecycledScrollList::DequeueCell()
{
    if (!pool_.empty()) {
        RectTransform* view = pool_.back();
        pool_.pop_back();
        view->sceneObject().SetActive(true);
        return view;
    }
    ScrollRect* s = Scroll();
    SceneObject* parent = (s && s->content) ? &s->content->sceneObject() : &sceneObject();
    SceneObject* object = nullptr;
    if (SceneObject* t = cellTemplate.get())
        object = InstantiateObject(*t, parent);
    else
        object = SceneObject::Create("Cell", parent);
    if (!object) {
        Log::Error("[RecycledScrollList] The cell template could not be copied");
        return nullptr;
    }
    ++created_;
    RectTransform* rt = object->GetComponent<RectTransform>();
    if (!rt) rt = object->AddComponent<RectTransform>();
    object->SetActive(true);
    return rt;
}

// active_ is in slot order, so when a loop shows an index twice, the copy nearest the start is
// returned.
RectTransform* RecycledScrollList::VisibleCell(int dataIndex) const
{
    for (const Cell& c : active_)
        if (count_ > 0 && c.slot % count_ == dataIndex) return c.view;
    return nullptr;
}

// The order matters: views go back while their slots still match the old count, the content is
// sized before ScrollPosition measures against it, and loaded_ is set before Refresh, which does
// nothing without it.
void RecycledScrollList::ReloadData(float position)
{
    RecycleAll();
    count_ = dataSource ? std::max(0, dataSource->CellCount(*this)) : 0;
    starts_.resize(static_cast<std::size_t>(count_));
    sizes_.resize(static_cast<std::size_t>(count_));
    float at = paddingStart;
    for (int i = 0; i < count_; ++i) {
        float size = dataSource->CellSize(*this, i);
        if (!(size >= 1.0f)) size = 1.0f;  // also not a number
        starts_[static_cast<std::size_t>(i)] = at;
        sizes_[static_cast<std::size_t>(i)] = size;
        at += size + spacing;
    }
    // A plain list has no gap after its last cell, while a loop needs one before the next cycle.
    // Three cells of 100 with spacing 10 and no padding give 320, or 330 in a loop.
    if (count_ > 0 && !loop) at -= spacing;
    length_ = at + paddingEnd;
    SizeContent();
    loaded_ = true;
    tweenActive_ = false;
    snapped_ = false;
    if (!std::isfinite(position)) position = 0.0f;
    position = std::clamp(position, 0.0f, 1.0f);
    // A loop opens in the middle cycle. With length 1000, a share of 0.75 asks for 1750, which
    // Refresh moves back to 750, where the same cells lie.
    if (loop)
        ScrollPosition(length_ * (1.0f + position));
    else
        ScrollPosition(position * std::max(0.0f, length_ - ViewLength()));
    shownPosition_ = -1.0f;
    Refresh();
}

void RecycledScrollList::JumpToDataIndex(int dataIndex, float listOffset, float cellOffset, float tweenSeconds)
{
    if (count_ <= 0) return;
    dataIndex = std::clamp(dataIndex, 0, count_ - 1);
    const float view = ViewLength(), now = ScrollPosition();
    float target = 0.0f;
    // Negative means no candidate yet. A loop takes the copy nearest the current position: at 1400
    // with length 1000 and zero offsets, a cell starting at 100 is reached at 1100.
    float best = -1.0f;
    for (int k = 0; k < (loop ? 3 : 1); ++k) {
        const int slot = dataIndex + k * count_;
        // Start 300, size 100, view 200 and both offsets 0.5 give 300 + 50 - 100 = 250, which
        // centres the cell.
        const float t = SlotStart(slot) + cellOffset * SlotSize(slot) - listOffset * view;
        if (best < 0.0f || std::fabs(t - now) < best) {
            best = std::fabs(t - now);
            target = t;
        }
    }
    if (!loop) target = std::clamp(target, 0.0f, MaxScroll());
    if (ScrollRect* s = Scroll()) s->StopMovement();
    if (tweenSeconds > 0.0f) {
        tweenActive_ = true;
        tweenFrom_ = now;
        tweenTo_ = target;
        tweenElapsed_ = 0.0f;
        tweenSeconds_ = tweenSeconds;
        return;
    }
    tweenActive_ = false;
    ScrollPosition(target);
    Refresh();
}

void RecycledScrollList::Refresh()
{
    ScrollRect* s = Scroll();
    if (!loaded_ || !s || !s->content) return;
    float position = ScrollPosition();
    const float view = ViewLength();
    // With length 1000, position 1600 becomes 600 and position 400 becomes 1400. A running ease
    // has both its ends moved too, or its next step would pull the list back by a whole cycle.
    if (loop && count_ > 0 && length_ > 0.0f && (position < 0.5f * length_ || position >= 1.5f * length_)) {
        // Back to the middle cycle; the cells shown keep their places on screen.
        const float shift = position < 0.5f * length_ ? length_ : -length_;
        const int slots = shift > 0.0f ? count_ : -count_;
        s->ShiftContent(Axis() == 1 ? Vector2{0.0f, shift} : Vector2{-shift, 0.0f});
        if (tweenActive_) {
            tweenFrom_ += shift;
            tweenTo_ += shift;
        }
        for (Cell& c : active_) {
            c.slot += slots;
            Place(*c.view, c.slot);
        }
        position = ScrollPosition();
    }
    if (position == shownPosition_ && view == shownView_) return;
    shownPosition_ = position;
    shownView_ = view;

    int first = 0, last = -1;  // slots shown, inclusive
    if (count_ > 0 && view > 0.0f) {
        // Content pulled past its start has a negative position. The lookup then begins at 0, but
        // the end test below keeps the real position, so fewer cells are shown.
        first = SlotAt(std::max(0.0f, position));
        last = first - 1;
        const int slots = SlotCount();
        for (int slot = first; slot < slots && SlotStart(slot) < position + view; ++slot) last = slot;
    }
    // Views leaving the range go back to the pool first, so that new cells reuse them.
    next_.clear();
    for (const Cell& c : active_) {
        if (c.slot >= first && c.slot <= last)
            next_.push_back(c);
        else
            Recycle(c.view);
    }
    active_.swap(next_);
    next_.clear();
    std::size_t kept = 0;
    // Walks the range and the kept cells together, which relies on active_ being in ascending slot
    // order; next_ is built in that order and swapped in.
    for (int slot = first; slot <= last; ++slot) {
        if (kept < active_.size() && active_[kept].slot == slot) {
            next_.push_back(active_[kept++]);
            continue;
        }
        RectTransform* v = dataSource ? dataSource->CellView(*this, slot % count_) : nullptr;
        // A slot left without a view is not asked for again while the position and view length
        // stay the same, unless a reload or enabling resets shownPosition_.
        if (!v) continue;
        Place(*v, slot);
        next_.push_back({slot, v});
    }
    active_.swap(next_);
}

void RecycledScrollList::OnEnable() { shownPosition_ = -1.0f; }

void RecycledScrollList::LateUpdate()
{
    ScrollRect* s = Scroll();
    if (!loaded_ || !s) return;
    const float dt = Time::unscaledDeltaTime();
    const float speed = std::fabs(s->velocity()[Axis()]);
    if (s->dragging()) {
        tweenActive_ = false;
        snapped_ = false;
    } else if (tweenActive_) {
        tweenElapsed_ += dt;
        const float t = tweenSeconds_ > 0.0f ? std::min(1.0f, tweenElapsed_ / tweenSeconds_) : 1.0f;
        // Computed from the fixed ends and the elapsed time, not accumulated: halfway through the
        // time, 0.75 of the way is covered.
        ScrollPosition(tweenFrom_ + (tweenTo_ - tweenFrom_) * OutQuad(t));
        if (t >= 1.0f) {
            tweenActive_ = false;
            snapped_ = snapping;
            snappedAt_ = ScrollPosition();
        }
    } else if (snapping && (speed > snapVelocity || (snapped_ && std::fabs(ScrollPosition() - snappedAt_) > 0.5f))) {
        snapped_ = false;  // moved since: snap again once slow
    } else if (snapping && !snapped_ && count_ > 0) {
        const float view = ViewLength(), now = ScrollPosition();
        const float point = now + snapListOffset * view;
        const int slot = SlotAt(point);
        float target = now, best = -1.0f;
        // The nearest snap point may belong to a neighbour of the cell found. With cells of 100
        // and zero offsets, position 170 lies in cell 1 but is nearer to 200, so cell 2 wins.
        for (int k = std::max(0, slot - 1); k <= std::min(SlotCount() - 1, slot + 1); ++k) {
            const float at = SlotStart(k) + snapCellOffset * SlotSize(k);
            if (best < 0.0f || std::fabs(at - point) < best) {
                best = std::fabs(at - point);
                target = at - snapListOffset * view;
            }
        }
        if (!loop) target = std::clamp(target, 0.0f, MaxScroll());
        s->StopMovement();
        // Within half a unit the list counts as snapped, so it does not start another ease for a
        // remainder that small.
        if (std::fabs(target - now) > 0.5f) {
            tweenActive_ = true;
            tweenFrom_ = now;
            tweenTo_ = target;
            tweenElapsed_ = 0.0f;
            tweenSeconds_ = snapSeconds;
        } else {
            snapped_ = true;
            snappedAt_ = now;
        }
    }
    Refresh();
}

void RecycledScrollList::Describe(FieldList& f)
{
    f.Add("scrollRect", &RecycledScrollList::scrollRect);
    f.Add("cellTemplate", &RecycledScrollList::cellTemplate);
    f.Enum("orientation", &RecycledScrollList::orientation,
           {{"Vertical", RecycledScrollList::Orientation::Vertical},
            {"Horizontal", RecycledScrollList::Orientation::Horizontal}});
    f.Add("spacing", &RecycledScrollList::spacing);
    f.Add("paddingStart", &RecycledScrollList::paddingStart);
    f.Add("paddingEnd", &RecycledScrollList::paddingEnd);
    f.Add("loop", &RecycledScrollList::loop);
    f.Add("snapping", &RecycledScrollList::snapping);
    f.Add("snapVelocity", &RecycledScrollList::snapVelocity);
    f.Add("snapListOffset", &RecycledScrollList::snapListOffset);
    f.Add("snapCellOffset", &RecycledScrollList::snapCellOffset);
    f.Add("snapSeconds", &RecycledScrollList::snapSeconds);
}

}  // namespace Plat
