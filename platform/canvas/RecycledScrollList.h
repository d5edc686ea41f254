#pragma once
// Plat::RecycledScrollList: a list of any number of cells in a scroll view
// that keeps scene objects only for the cells on screen. A data source says
// how many cells there are, how long each is along the list's axis, and
// fills a cell view for an index; views come from a pool of copies of
// `cellTemplate` (DequeueCell) and go back to it when they scroll out of
// sight (deactivated, renamed "EmptyCell" by the default recycle hook).
//
// The list lays the cells out from the top (vertical) or the left
// (horizontal) of the scroll view's content, which it anchors to that edge
// and sizes to the cells. Positions along the list (ScrollPosition) are
// canvas units from the first cell's start to the view's start.
//
// Loop: the cells repeat without end (three cycles live in the content; a
// scroll that leaves the middle one is moved back by a cycle, invisibly).
// Snapping: once the view slows below snapVelocity (and is not dragged) it
// eases to the cell nearest its snap point. Jumps go to a data index with
// a list offset (0..1 of the view from its start) and a cell offset (0..1
// of the cell), at once or eased over a time. A still list costs one
// position check per frame. Main thread only.

#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <functional>
#include <vector>

namespace Plat {

class RecycledScrollList;
class SceneObject;

class IRecycledListDataSource {
public:
    virtual int CellCount(RecycledScrollList& list) = 0;
    // Length along the list's axis, canvas units (values under 1 count as 1).
    virtual float CellSize(RecycledScrollList& list, int dataIndex) = 0;
    // The view for a cell: normally list.DequeueCell() filled for the index.
    virtual RectTransform* CellView(RecycledScrollList& list, int dataIndex) = 0;

protected:
    ~IRecycledListDataSource() = default;
};

class RecycledScrollList : public Behaviour {
public:
    enum class Orientation : std::int32_t { Vertical = 0, Horizontal = 1 };

    // The scroll view (none: the one on this object).
    Ref<ScrollRect> scrollRect;
    IRecycledListDataSource* dataSource = nullptr;
    // The cell prototype (kept inactive); its copies fill the pool.
    Ref<SceneObject> cellTemplate;
    Orientation orientation = Orientation::Vertical;
    float spacing = 0.0f;
    float paddingStart = 0.0f;
    float paddingEnd = 0.0f;
    bool loop = false;
    bool snapping = false;
    // Speed (units a second) under which snapping starts.
    float snapVelocity = 200.0f;
    // Where the snapped cell goes: list offset (0..1 of the view), cell offset (0..1 of the cell).
    float snapListOffset = 0.0f;
    float snapCellOffset = 0.0f;
    float snapSeconds = 0.2f;
    // Called on a cell's view as it goes back to the pool.
    std::function<void(RectTransform&)> recycleHook = &RenameEmptyCell;
    static void RenameEmptyCell(RectTransform& cell);

    // Counts the cells, measures them and lays the list out again, every
    // view back in the pool; then shows the list at `position` (0: the
    // start, 1: the end; loops: a share of one cycle).
    void ReloadData(float position = 0.0f);
    // Jumps so that the cell `dataIndex` (clamped) has its point at
    // `cellOffset` of its length at `listOffset` of the view; eased
    // (out-quad) over `tweenSeconds` when above 0.
    void JumpToDataIndex(int dataIndex, float listOffset = 0.0f, float cellOffset = 0.0f, float tweenSeconds = 0.0f);
    // A view from the pool, or a new copy of the template, active, in the content.
    RectTransform* DequeueCell();

    int cellCount() const { return count_; }
    // Views in use (the visible cells) and in the pool.
    std::size_t activeCellCount() const { return active_.size(); }
    std::size_t pooledCellCount() const { return pool_.size(); }
    // Every view made so far.
    std::size_t createdCellCount() const { return created_; }
    // The view showing a data index, or null when it is not visible.
    RectTransform* VisibleCell(int dataIndex) const;
    // Start of a cell along the list (first cycle), canvas units.
    float CellStart(int dataIndex) const;
    float ScrollPosition() const;
    // Within 0..(content - view) unless the list loops.
    void ScrollPosition(float position);
    // Length of all cells with padding and spacing (one cycle for loops).
    float ContentLength() const { return length_; }
    float ViewLength() const;
    bool tweening() const { return tweenActive_; }

    // Places the cells for the current scroll position (the list does this
    // itself after the frame's updates; call it to see the result at once).
    void Refresh();

    static void Describe(FieldList& fields);

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Cell {
        int slot = 0;  // place in the content (data index + cycle x count)
        RectTransform* view = nullptr;
    };
    ScrollRect* Scroll() const;
    int Axis() const { return orientation == Orientation::Vertical ? 1 : 0; }
    float SlotStart(int slot) const;
    float SlotSize(int slot) const;
    // The first slot ending after `position`.
    int SlotAt(float position) const;
    int SlotCount() const { return loop ? count_ * 3 : count_; }
    void Recycle(RectTransform* view);
    void SizeContent();
    void Place(RectTransform& view, int slot) const;
    void RecycleAll();
    float MaxScroll() const;

    int count_ = 0;
    float length_ = 0.0f;  // one cycle: padding, cells and spacing
    std::vector<float> starts_;
    std::vector<float> sizes_;
    std::vector<Cell> active_;
    std::vector<Cell> next_;
    std::vector<RectTransform*> pool_;
    std::size_t created_ = 0;
    float shownPosition_ = -1.0f;
    float shownView_ = -1.0f;
    bool loaded_ = false;
    bool snapped_ = false;
    float snappedAt_ = 0.0f;
    bool tweenActive_ = false;
    float tweenFrom_ = 0.0f, tweenTo_ = 0.0f, tweenElapsed_ = 0.0f, tweenSeconds_ = 0.0f;
};

}  // namespace Plat
