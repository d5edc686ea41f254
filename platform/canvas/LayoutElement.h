#pragma once
// Plat::LayoutElement: the sizes a layout group uses for its object, in
// canvas units: minimum, preferred and flexible (a share of the room left
// over once every child has its preferred size). A negative value is not
// set: the object's own value is used instead (a text's preferred size, an
// image's sprite size, a layout group's sum of its children, else 0).
// With ignoreLayout the parent's group leaves the object alone.
// Main thread only.

#include "platform/canvas/CanvasElement.h"

namespace Plat {

class FieldList;

class LayoutElement : public CanvasElement {
public:
    CanvasElementKind canvasKind() const override { return CanvasElementKind::LayoutElement; }

    bool ignoreLayout() const { return ignoreLayout_; }
    void ignoreLayout(bool v) { SetField(ignoreLayout_, v); }
    float minWidth() const { return minWidth_; }
    void minWidth(float v) { SetField(minWidth_, v); }
    float minHeight() const { return minHeight_; }
    void minHeight(float v) { SetField(minHeight_, v); }
    float preferredWidth() const { return preferredWidth_; }
    void preferredWidth(float v) { SetField(preferredWidth_, v); }
    float preferredHeight() const { return preferredHeight_; }
    void preferredHeight(float v) { SetField(preferredHeight_, v); }
    float flexibleWidth() const { return flexibleWidth_; }
    void flexibleWidth(float v) { SetField(flexibleWidth_, v); }
    float flexibleHeight() const { return flexibleHeight_; }
    void flexibleHeight(float v) { SetField(flexibleHeight_, v); }

    static void Describe(FieldList& fields);

private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1.0f;
    float minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f;
    float preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f;
    float flexibleHeight_ = -1.0f;
};

}  // namespace Plat
