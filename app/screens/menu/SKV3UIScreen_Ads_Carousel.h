#pragma once
// Caelix::SKV3::UI::Screens::Components::Ads::Starstall::Carousel: the shop
// banner's strip of items, a recycled scroll list (Plat::RecycledScrollList)
// whose data source it is. The strip is measured whenever its size changes:
// as many square-ish cells as fit beside the next button (at least one),
// the aspect fitter kept at the strip's width over a cell. The next button
// jumps to the next page (wrapping to the start once the last item is in
// view on a list that does not loop); with autoTweenOnTime above 0 it
// advances by itself every that many seconds, waiting while the user drags
// and restarting its delay after a drag and after each jump.
//
// CarouselCell: one item's view (its image and button), filled from a
// CellData (the item's picture and link). Main thread only.

#include "platform/canvas/RecycledScrollList.h"
#include "platform/canvas/Sprite.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace Plat {
class AspectRatioFitter;
class FieldList;
class Image;
class RectTransform;
}  // namespace Plat

namespace Caelix::UI {
class UIButton;
}

namespace Caelix::SKV3::UI::Screens::Components::Ads::Starstall {

struct CellData {
    Plat::Sprite image;
    // The picture's file in the banner artwork (resolved to `image` once a
    // graphics device is current).
    std::string imageName;
    std::string link;
};

using CellAction = std::function<void(const CellData&)>;

class CarouselCell : public Plat::Behaviour {
public:
    Plat::Ref<Plat::Image> image;
    Plat::Ref<Caelix::UI::UIButton> button;
    CellData data;
    CellAction action;
    bool initDone = false;

    void Set(const CellData& cellData, CellAction cellAction);
    void ActionClick();

    static void Describe(Plat::FieldList& fields);
};

class Carousel : public Plat::Behaviour, public Plat::IRecycledListDataSource {
public:
    Plat::Ref<Plat::RecycledScrollList> scrollView;
    Plat::Ref<CarouselCell> cellProtoform;
    std::vector<CellData> data;
    Plat::Ref<Plat::RectTransform> holder;
    Plat::Ref<Plat::AspectRatioFitter> aspectFitter;
    Plat::Ref<Caelix::UI::UIButton> buttonNext;
    float holderWidth = 0.0f;
    float holderHeight = 0.0f;
    int cellCount = 3;
    float cellSize = 3.0f;
    float firstCellMidPosition = 0.0f;
    CellAction actionCell;
    float autoTweenOnTime = -1.0f;
    float autoTweenTimeStart = std::numeric_limits<float>::quiet_NaN();
    bool dragging = false;
    int jumpingIndex = -1;
    bool initDone = false;

    void Init(CellAction action);
    // Measures the strip of W x H (see above).
    void Size(float width, float height);
    void JumpToCellNext();
    void JumpToCellAct();
    void ScrollJumpFinished() { jumpingIndex = -1; }
    void ActionCell(const CellData& cellData);
    // The first data index in view (the cell under the first cell's middle).
    int FirstVisibleIndex() const;

    int CellCount(Plat::RecycledScrollList& list) override;
    float CellSize(Plat::RecycledScrollList& list, int dataIndex) override;
    Plat::RectTransform* CellView(Plat::RecycledScrollList& list, int dataIndex) override;

    // One frame's work (run after each frame's updates).
    void Frame();

    static void Describe(Plat::FieldList& fields);

protected:
    void LateUpdate() override { Frame(); }

private:
    // The data index under `listOffset` (0..1) of the view.
    int IndexAt(float listOffset) const;
    void JumpTo(int target);
    bool sized_ = false;
    bool jumpStarted_ = false;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::Ads::Starstall
