/*
 * Shrinks a label's font until its unwrapped text fits the rectangle, measuring again only when
 * the width or the text has changed.
 */
#include "control/widgets/kit/TextFitWidth.h"

#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextComponent.h"

#include <algorithm>
#include <cmath>

namespace CaelixControl {

float TextFitWidth::FittedSize(float base, float naturalWidth, float width, float minSize)
{
    if (!(base > 0.0f)) return base;
    if (!(naturalWidth > width) || !(width > 0.0f)) return base;
    // A little under the exact ratio: glyph advances do not scale quite
    // linearly with the size.
    const float size = std::floor(base * width / naturalWidth * 0.98f);
    // Base 20, natural width 200 and width 150 give 14.7, floored to 14. The inner min keeps the
    // clamp's bounds in order when base is below minSize.
    return std::clamp(size, std::min(minSize, base), base);
}

void TextFitWidth::Fit()
{
    auto* text = GetComponent<Plat::TextComponent>();
    auto* rect = GetComponent<Plat::RectTransform>();
    if (!text || !rect) return;
    const float width = rect->rect().width;
    if (width == width_ && text->text() == text_) return;
    width_ = width;
    text_ = text->text();
    if (!(baseSize > 0.0f)) baseSize = text->fontSize();
    // The base size is restored before measuring; otherwise an earlier shrink would distort the
    // ratio and the label could not grow back.
    if (text->fontSize() != baseSize) text->fontSize(baseSize);
    const float size = FittedSize(baseSize, text->preferredWidth(), width, minSize);
    if (size != baseSize) text->fontSize(size);
}

}  // namespace CaelixControl
