/*
 * Reads and writes one colour per object by looking for an Image first and a TextComponent second,
 * and blends two colours for fades.
 */
#include "control/widgets/kit/KitColor.h"

#include "platform/canvas/Image.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextComponent.h"

namespace CaelixControl {

Plat::Color GetObjectColor(const Plat::SceneObject* object)
{
    if (!object) return Plat::Color::black;
    if (const auto* image = object->GetComponent<Plat::Image>()) return image->color();
    if (const auto* text = object->GetComponent<Plat::TextComponent>()) return text->color();
    return Plat::Color::black;
}

void SetObjectColor(Plat::SceneObject* object, Plat::Color color)
{
    if (!object) return;
    // With both components present only the image is tinted, matching what GetObjectColor reads.
    if (auto* image = object->GetComponent<Plat::Image>()) {
        image->color(color);
    } else if (auto* text = object->GetComponent<Plat::TextComponent>()) {
        text->color(color);
    }
}

Plat::Color LerpColor(Plat::Color a, Plat::Color b, float t)
{
    // From 0.2 to 0.6, t = 0.5 gives 0.4 and t = 1.5 overshoots to 0.8.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace CaelixControl
