#pragma once
// Plat::LayoutGroup: places the children of its object (active ones whose
// layout element does not ignore layout, in sibling order) inside its
// rectangle less the padding. Its own minimum and preferred sizes (what a
// group above it, or a fitter, reads) come from its children.
//
// HorizontalLayoutGroup and VerticalLayoutGroup put the children in a row
// (left to right) or a column (top down) with `spacing` between them. Along
// that axis each child gets its preferred size when there is room (plus a
// share of what is left by its flexible size; with childForceExpand every
// child's flexible size is at least 1), between its minimum and preferred
// when there is not, and never less than its minimum. Across it, a child
// fills the room when forced to expand or flexible, else takes its
// preferred size up to the room. Where childControl is off on an axis the
// child keeps its own size (its sizeDelta) on it. What is left over places
// the block by childAlignment.
//
// GridLayoutGroup (GridLayoutGroup.h) places children in cells of one size.
// Main thread only.

#include "platform/canvas/CanvasElement.h"

#include <cstdint>

namespace Plat {

class FieldList;

// Where a layout group puts its block of children when there is room left.
enum class TextAnchor : std::int32_t {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct LayoutPadding {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    friend bool operator==(const LayoutPadding&, const LayoutPadding&) = default;
};

class LayoutGroup : public CanvasElement {
public:
    enum class Kind { Horizontal, Vertical, Grid };

    CanvasElementKind canvasKind() const override { return CanvasElementKind::LayoutGroup; }
    virtual Kind layoutKind() const = 0;

    const LayoutPadding& padding() const { return padding_; }
    void padding(const LayoutPadding& p) { SetField(padding_, p); }
    TextAnchor childAlignment() const { return childAlignment_; }
    void childAlignment(TextAnchor a) { SetField(childAlignment_, a); }

    // The alignment's share of the left-over room from the left and from
    // the top (0, 0.5 or 1).
    float alignmentX() const { return static_cast<float>(static_cast<int>(childAlignment_) % 3) * 0.5f; }
    float alignmentFromTop() const { return static_cast<float>(static_cast<int>(childAlignment_) / 3) * 0.5f; }

protected:
    LayoutPadding padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void spacing(float v) { SetField(spacing_, v); }
    bool childControlWidth() const { return childControlWidth_; }
    void childControlWidth(bool v) { SetField(childControlWidth_, v); }
    bool childControlHeight() const { return childControlHeight_; }
    void childControlHeight(bool v) { SetField(childControlHeight_, v); }
    bool childForceExpandWidth() const { return childForceExpandWidth_; }
    void childForceExpandWidth(bool v) { SetField(childForceExpandWidth_, v); }
    bool childForceExpandHeight() const { return childForceExpandHeight_; }
    void childForceExpandHeight(bool v) { SetField(childForceExpandHeight_, v); }

    static void Describe(FieldList& fields);

protected:
    float spacing_ = 0.0f;
    bool childControlWidth_ = true;
    bool childControlHeight_ = true;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    Kind layoutKind() const override { return Kind::Horizontal; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    Kind layoutKind() const override { return Kind::Vertical; }
};

}  // namespace Plat
