/*
 * Keeps one text's direction, alignment and pivot in step with the language: enabling subscribes
 * Apply to the language event and runs it once, and disabling unsubscribes it.
 */
#include "control/frontend/TextDirectionFollow.h"

#include "control/frontend/TextDirection.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"

namespace CaelixControl {

void TextDirectionFollow::Apply()
{
    auto* text = GetComponent<Plat::TextComponent>();
    if (!text) return;
    ApplyTextDirection(*text, true);
    if (text->alignment() == Plat::TextAlignment::Center) return;
    const bool rtl = text->rightToLeft();
    const Plat::TextAlignment alignment = rtl ? Plat::TextAlignment::Right : Plat::TextAlignment::Left;
    if (text->alignment() != alignment) text->alignment(alignment);
    // The pivot's x goes to the edge the text is aligned to, 1 for right and 0 for left; y is
    // kept.
    const Plat::Vector2 pivot{rtl ? 1.0f : 0.0f, text->pivot().y};
    if (text->pivot().x != pivot.x) text->pivot(pivot);
}

void TextDirectionFollow::OnEnable()
{
    auto& language = Plat::Localization::Instance().OnLocalizeEvent;
    // Removing first keeps a repeated enable from subscribing twice.
    language -= {this, &TextDirectionFollow::Apply};
    language += {this, &TextDirectionFollow::Apply};
    Apply();
}

void TextDirectionFollow::OnDisable()
{
    Plat::Localization::Instance().OnLocalizeEvent -= {this, &TextDirectionFollow::Apply};
}

}  // namespace CaelixControl
