#pragma once
// TextFitWidth: keeps every word of a label whole. On the label's object,
// it watches the label's text and its rectangle's width and, when either
// changed, lowers the font size below `baseSize` just enough that the
// widest line, laid out without wrapping, fits the width (never below
// `minSize`). A long single word (a German compound in a narrow button)
// then reads smaller instead of breaking between its letters. Main thread
// only; the per-frame check compares a width and a text.

#include "platform/core/Behaviour.h"

#include <string>

namespace CaelixControl {

class TextFitWidth : public Plat::Behaviour {
public:
    // The size the label has when it fits; 0: its size when first checked.
    float baseSize = 0.0f;
    float minSize = 10.0f;

    // The size for a text `naturalWidth` wide at `base` in `width`.
    static float FittedSize(float base, float naturalWidth, float width, float minSize);

    void Fit();

protected:
    void LateUpdate() override { Fit(); }

private:
    std::string text_;
    float width_ = -1.0f;
};

}  // namespace CaelixControl
