/*
 * Fits panels to the size of their parent, each frame anew. For the aspect fitter, Compute works
 * out the result from plain values without touching an object, and Apply writes it to the
 * AspectRatioFitter and the rectangle. The size control has no such step and sets each enabled
 * axis directly.
 */
#include "app/screens/menu/SKV3UIScreen_DesktopVersionUpdate_Fitters.h"

#include "platform/canvas/RectTransform.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"

#include <cmath>

namespace Caelix::SKV3::UI::Screens {

namespace {

// Null when the object has no parent or the parent carries no RectTransform.
Plat::RectTransform* ParentRect(Plat::Component& c)
{
    Plat::SceneObject* p = c.sceneObject().parent();
    return p ? p->GetComponent<Plat::RectTransform>() : nullptr;
}

// A missing rectangle counts as 0 x 0, so UIMaxSizeControl then gives an enabled axis with a
// positive maximum the length 0.
Plat::Vector2 SizeOf(const Plat::RectTransform* rt)
{
    return rt ? Plat::Vector2{rt->rect().width, rt->rect().height} : Plat::Vector2{0.0f, 0.0f};
}

}  // namespace

// The early returns hand back the default FitInParent without stretching, with the parent's size
// as box. The size tests are written as !(x > 0) so that a NaN fails them too; they also keep the
// divisions below from dividing by zero.
UIAspectRatioFitterAdvanced::Fit UIAspectRatioFitterAdvanced::Compute(float r, Plat::Vector2 parent, bool maxW,
                                                                      bool maxH, Plat::Vector2 maxSize)
{
    using Mode = Plat::AspectRatioFitter::AspectMode;
    Fit fit;
    const float w = parent.x, h = parent.y;
    fit.box = parent;
    if (!maxW && !maxH) return fit;
    // An axis without a limit takes the parent's own length, so it cannot be the one that exceeds
    // the box.
    Plat::Vector2 box{maxW ? maxSize.x : w, maxH ? maxSize.y : h};
    if (w <= box.x && h <= box.y) return fit;
    // A ratio or a box that is no positive size cannot be fitted: leave the
    // fitter in the parent.
    if (!(r > 0.0f) || !std::isfinite(r) || !(box.x > 0.0f) || !(box.y > 0.0f) || !(h > 0.0f)) return fit;
    // Shortens the side that is too long for the ratio. A box of 1000 x 800 (1.25) with ratio 2
    // becomes 1000 x 500; with ratio 0.5 it becomes 400 x 800.
    if (r < box.x / box.y)
        box.x = box.y * r;
    else
        box.y = box.x / r;
    fit.box = box;
    fit.stretch = true;
    // The parent is at least as wide as the ratio: the width sets the height.
    if (r <= w / h) {
        // Only the width is inset, as the fitter derives the height from it. Ratio 2 in a 2000 x
        // 1000 parent with a 1000 x 500 box: inset (2000 - 1000) / 2 = 500 on each side.
        fit.mode = Mode::WidthControlsHeight;
        fit.inset = {(w - box.x) * 0.5f, 0.0f};
    } else {
        // Ratio 2 in a 1000 x 2000 parent with the width limited to 500: the box is 500 x 250, the
        // inset (2000 - 250) / 2 = 875 at top and bottom, and the fitter turns the height of 250
        // into the width of 500.
        fit.mode = Mode::HeightControlsWidth;
        fit.inset = {0.0f, (h - box.y) * 0.5f};
    }
    return fit;
}

Plat::AspectRatioFitter* UIAspectRatioFitterAdvanced::aspectRatioFitter()
{
    if (!fitter_) fitter_ = GetComponent<Plat::AspectRatioFitter>();
    return fitter_.get();
}

Plat::RectTransform* UIAspectRatioFitterAdvanced::rectTransform()
{
    if (!rect_) rect_ = GetComponent<Plat::RectTransform>();
    return rect_.get();
}

// The parent is looked up only while the reference is empty, so moving the object under another
// parent goes unnoticed as long as the old reference holds.
Plat::RectTransform* UIAspectRatioFitterAdvanced::parentRectTransform()
{
    if (!parent_) parent_ = ParentRect(*this);
    return parent_.get();
}

void UIAspectRatioFitterAdvanced::Apply()
{
    Plat::AspectRatioFitter* fitter = aspectRatioFitter();
    Plat::RectTransform* rt = rectTransform();
    if (!fitter || !rt) return;
    const Fit fit =
        Compute(fitter->aspectRatio(), SizeOf(parentRectTransform()), enableMaxWidth, enableMaxHeight, maxSize);
    fitter->aspectMode(fit.mode);
    // In FitInParent mode the anchors and offsets are left alone here.
    if (!fit.stretch) return;
    rt->anchorMin({0.0f, 0.0f});
    rt->anchorMax({1.0f, 1.0f});
    rt->offsetMin({fit.inset.x, fit.inset.y});
    rt->offsetMax({-fit.inset.x, -fit.inset.y});
    rt->anchoredPosition({0.0f, 0.0f});
}

void UIAspectRatioFitterAdvanced::Describe(Plat::FieldList& f)
{
    f.Add("enableMaxWidth", &UIAspectRatioFitterAdvanced::enableMaxWidth);
    f.Add("enableMaxHeight", &UIAspectRatioFitterAdvanced::enableMaxHeight);
    f.Add("maxSize", &UIAspectRatioFitterAdvanced::maxSize);
}

Plat::RectTransform* UIMaxSizeControl::rectTransform()
{
    if (!rect_) rect_ = GetComponent<Plat::RectTransform>();
    return rect_.get();
}

Plat::RectTransform* UIMaxSizeControl::parentRectTransform()
{
    if (!parent_) parent_ = ParentRect(*this);
    return parent_.get();
}

// The axes are capped independently and no ratio is kept: an 800 x 1000 parent with maxima 960 x
// 720 gives 800 x 720.
void UIMaxSizeControl::Apply()
{
    Plat::RectTransform* rt = rectTransform();
    if (!rt || (!enableControlWidth && !enableControlHeight)) return;
    const Plat::Vector2 parent = SizeOf(parentRectTransform());
    using Axis = Plat::RectTransform::Axis;
    if (enableControlWidth) rt->SetSizeWithCurrentAnchors(Axis::Horizontal, Capped(parent.x, maxWidth));
    if (enableControlHeight) rt->SetSizeWithCurrentAnchors(Axis::Vertical, Capped(parent.y, maxHeight));
}

void UIMaxSizeControl::Describe(Plat::FieldList& f)
{
    f.Add("enableControlWidth", &UIMaxSizeControl::enableControlWidth);
    f.Add("enableControlHeight", &UIMaxSizeControl::enableControlHeight);
    f.Add("maxWidth", &UIMaxSizeControl::maxWidth);
    f.Add("maxHeight", &UIMaxSizeControl::maxHeight);
}

}  // namespace Caelix::SKV3::UI::Screens
