/*
 * Gives a rectangle the look and behaviour of a pressable row.
 */
#include "control/frontend/search/SearchLook.h"

#include "control/widgets/kit/TechUI_ButtonHover.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "ui/base/UIKit.h"

namespace CaelixControl {

namespace Kit = Caelix::UI::Kit;

TechUI_ButtonHover* MakeRowButton(Plat::RectTransform& rect)
{
    // An image already on the rectangle is reused and recoloured. The button component is added on
    // each call, so call this once per rectangle.
    Plat::Image* image = rect.sceneObject().GetComponent<Plat::Image>();
    if (!image) image = rect.sceneObject().AddComponent<Plat::Image>();
    image->color(Kit::PanelColor);
    auto* button = rect.sceneObject().AddComponent<TechUI_ButtonHover>();
    button->HoverColor = {Kit::ButtonOver()};
    // The accent at 60 per cent opacity.
    button->SelColor = {Plat::Color{Kit::Accent.r, Kit::Accent.g, Kit::Accent.b, 0.6f}};
    return button;
}

}  // namespace CaelixControl
