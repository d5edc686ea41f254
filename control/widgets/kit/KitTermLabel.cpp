/*
 * Composes a label from prefix and translation and keeps it current through the localization
 * event. Bind finds or adds the label component on the text's object, fills its fields and applies
 * them; OnEnable and OnDisable then add and remove the event handler.
 */
#include "control/widgets/kit/KitTermLabel.h"

#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"

#include <utility>

namespace CaelixControl {

std::string KitTermLabel::Text() const
{
    std::string text;
    // The word is the translation, else fallback, else the term itself: an untranslated "Play"
    // without fallback and with prefix "> " reads "> Play".
    if (term.empty() || !Plat::Localization::Instance().TryGetTranslation(term, text) || text.empty())
        text = fallback.empty() ? term : fallback;
    return prefix + text;
}

void KitTermLabel::Apply()
{
    if (Plat::TextComponent* t = target.get()) t->text(Text());
}

void KitTermLabel::OnEnable()
{
    Apply();
    // following_ keeps the handler from being added twice, and makes OnDestroy after OnDisable
    // harmless.
    if (following_) return;
    following_ = true;
    Plat::Localization::Instance().OnLocalizeEvent += {this, &KitTermLabel::Apply};
}

void KitTermLabel::OnDisable()
{
    if (!following_) return;
    following_ = false;
    Plat::Localization::Instance().OnLocalizeEvent -= {this, &KitTermLabel::Apply};
}

void KitTermLabel::OnDestroy() { OnDisable(); }

namespace KitTerm {

Plat::TextComponent* Bind(Plat::TextComponent* text, std::string term, std::string prefix, std::string fallback)
{
    if (!text) return nullptr;
    KitTermLabel* label = text->sceneObject().GetComponent<KitTermLabel>();
    if (!label) label = text->sceneObject().AddComponent<KitTermLabel>();
    label->term = std::move(term);
    label->prefix = std::move(prefix);
    label->fallback = std::move(fallback);
    label->target = text;
    // A label that was already enabled gets no new OnEnable, so without this call it would keep
    // its old text until the next language change.
    label->Apply();
    return text;
}

Plat::TextComponent* Label(Plat::RectTransform& parent, std::string name, std::string term, std::string prefix, float size,
                           Plat::TextAlignment alignment, float opacity, std::string fallback)
{
    Plat::TextComponent* text = Caelix::UI::Kit::Label(parent, std::move(name), "", size, alignment, opacity);
    return Bind(text, std::move(term), std::move(prefix), std::move(fallback));
}

}  // namespace KitTerm

}  // namespace CaelixControl
