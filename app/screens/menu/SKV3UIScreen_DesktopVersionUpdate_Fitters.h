#pragma once
// Caelix::SKV3::UI::Screens::UIAspectRatioFitterAdvanced and UIMaxSizeControl:
// layout helpers of the screens' panels, run every frame.
//
// UIAspectRatioFitterAdvanced sits on an object that also carries a
// Plat::AspectRatioFitter. Without limits it makes that fitter fit in the
// parent. With a width and / or height limit (maxSize) it fits in the parent
// while the parent fits in the limit box; otherwise it shrinks the box to the
// fitter's ratio and centres it in the parent by stretching the anchors over
// the parent and insetting the long sides: the width controls the height
// when the parent is wider than the ratio, else the height the width.
//
// UIMaxSizeControl caps its rectangle's width and / or height (at the
// current anchors) at the smaller of the parent's size and its maximum.
// Both find and cache the fitter and the rectangles on first use; they read
// the parent's size from the last layout. Main thread only.

#include "platform/canvas/AspectRatioFitter.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace Plat {
class FieldList;
class RectTransform;
}  // namespace Plat

namespace Caelix::SKV3::UI::Screens {

class UIAspectRatioFitterAdvanced : public Plat::Behaviour {
public:
    bool enableMaxWidth = false;
    bool enableMaxHeight = false;
    Plat::Vector2 maxSize{0.0f, 0.0f};

    // What one frame sets: the fitter's mode and, for the two controlling
    // modes, the insets from the stretched anchors (left = right = x,
    // bottom = top = y).
    struct Fit {
        Plat::AspectRatioFitter::AspectMode mode = Plat::AspectRatioFitter::AspectMode::FitInParent;
        bool stretch = false;
        Plat::Vector2 inset{0.0f, 0.0f};
        Plat::Vector2 box{0.0f, 0.0f};
    };
    // The fit for ratio r (width / height) in a parent of `parent`.
    static Fit Compute(float ratio, Plat::Vector2 parent, bool enableMaxWidth, bool enableMaxHeight,
                       Plat::Vector2 maxSize);

    // One frame's work (also run after each frame's updates).
    void Apply();

    Plat::AspectRatioFitter* aspectRatioFitter();
    Plat::RectTransform* rectTransform();
    Plat::RectTransform* parentRectTransform();

    static void Describe(Plat::FieldList& fields);

protected:
    void LateUpdate() override { Apply(); }

private:
    Plat::Ref<Plat::AspectRatioFitter> fitter_;
    Plat::Ref<Plat::RectTransform> rect_;
    Plat::Ref<Plat::RectTransform> parent_;
};

class UIMaxSizeControl : public Plat::Behaviour {
public:
    bool enableControlWidth = false;
    bool enableControlHeight = false;
    float maxWidth = 0.0f;
    float maxHeight = 0.0f;

    // The capped length along one axis.
    static float Capped(float parentLength, float maxLength)
    {
        return parentLength < maxLength ? parentLength : maxLength;
    }

    void Apply();

    Plat::RectTransform* rectTransform();
    Plat::RectTransform* parentRectTransform();

    static void Describe(Plat::FieldList& fields);

protected:
    void LateUpdate() override { Apply(); }

private:
    Plat::Ref<Plat::RectTransform> rect_;
    Plat::Ref<Plat::RectTransform> parent_;
};

}  // namespace Caelix::SKV3::UI::Screens
