// Aspect ratios turned into a layout element's size requests from the
// parent rectangle, for each mode and both size kinds.

#include "platform/canvas/Canvas.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "testing/TestHost.h"
#include "ui/base/AspectRatioToLayoutElementSize.h"

#include <gtest/gtest.h>

namespace {

using Caelix::UI::AspectRatioToLayoutElementSize;

// Checks each mode against a parent of 300 by 100 and a width to height ratio of 2; the element's
// sides start at -1, so a side still at -1 was not written.
TEST(AspectRatioToLayoutElementSize, ModesSetTheSidesTheyControl)
{
    Plat::Testing::TestHost host;
    Plat::SceneObject* canvas = Plat::SceneObject::Create("Canvas");
    canvas->AddComponent<Plat::Canvas>();
    Plat::SceneObject* parent = Plat::SceneObject::Create("Parent", canvas);
    parent->AddComponent<Plat::RectTransform>()->sizeDelta({300.0f, 100.0f});
    Plat::SceneObject* o = Plat::SceneObject::Create("Fitted", parent);
    o->AddComponent<Plat::RectTransform>();
    auto* element = o->AddComponent<Plat::LayoutElement>();
    auto* fitter = o->AddComponent<AspectRatioToLayoutElementSize>();
    fitter->aspectRatio = 2.0f;
    // Brings the layout up to date before the fitter works from the parent's rectangle.
    Plat::Canvas::ForceUpdateCanvases();
    struct Case {
        int mode;
        AspectRatioToLayoutElementSize::LayoutElementSizeType type;
        float w, h;  // -1: left alone
    };
    using T = AspectRatioToLayoutElementSize::LayoutElementSizeType;
    // Mode 1 derives the height from the parent's width, 300 / 2 = 150, and mode 2 the width from
    // its height, 100 * 2 = 200. Mode 3 gives the largest size that fits inside, 200 by 100, and
    // mode 4 the smallest that covers it, 300 by 150. Modes 0 and 7 write nothing.
    for (const Case c : {Case{0, T::Min, -1.0f, -1.0f}, Case{1, T::Min, -1.0f, 150.0f}, Case{2, T::Min, 200.0f, -1.0f},
                         Case{3, T::Min, 200.0f, 100.0f}, Case{4, T::Preferred, 300.0f, 150.0f},
                         Case{7, T::Preferred, -1.0f, -1.0f}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        // The element is shared by the cases, so without this reset a side that a mode skips would
        // still hold the previous case's value.
        element->minWidth(-1.0f);
        element->minHeight(-1.0f);
        element->preferredWidth(-1.0f);
        element->preferredHeight(-1.0f);
        fitter->aspectMode = c.mode;
        fitter->layoutElementSizeType = c.type;
        fitter->UpdateLayoutElementSize();
        const bool min = c.type == T::Min;
        EXPECT_FLOAT_EQ(min ? element->minWidth() : element->preferredWidth(), c.w);
        EXPECT_FLOAT_EQ(min ? element->minHeight() : element->preferredHeight(), c.h);
        // The width request of the kind not chosen must keep its reset value.
        EXPECT_FLOAT_EQ(min ? element->preferredWidth() : element->minWidth(), -1.0f);
    }
}

}  // namespace
