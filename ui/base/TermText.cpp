/*
 * Writes a translated term into a text component and repeats that on each language change while
 * enabled. The last text written is remembered in applied_, and a mismatch with the component
 * marks the text as someone else's. Kit::Localize creates or reuses the follower and hands it the
 * text.
 */
#include "ui/base/TermText.h"

#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"

#include <utility>

namespace Caelix::UI {

void TermText::Apply()
{
    Plat::TextComponent* t = target.get();
    if (!t) return;
    const std::string& text = Plat::Localization::Instance().GetTranslation(term);
    std::string shown = prefix;
    shown += text.empty() ? fallback : text;
    // Ownership test: a differing text is left alone, and so is applied_, so later calls also hold
    // back until Claim.
    if (t->text() != applied_) return;
    if (t->text() != shown) t->text(shown);
    applied_ = shown;
}

void TermText::Claim()
{
    if (Plat::TextComponent* t = target.get()) applied_ = t->text();
}

void TermText::OnEnable()
{
    Apply();
    // Guards against adding the handler twice.
    if (following_) return;
    following_ = true;
    Plat::Localization::Instance().OnLocalizeEvent += {this, &TermText::Apply};
}

void TermText::OnDisable()
{
    if (!following_) return;
    following_ = false;
    Plat::Localization::Instance().OnLocalizeEvent -= {this, &TermText::Apply};
}

namespace Kit {

Plat::TextComponent* Localize(Plat::TextComponent* text, std::string term)
{
    return Localize(text, std::move(term), {});
}

Plat::TextComponent* Localize(Plat::TextComponent* text, std::string term, std::string prefix)
{
    if (!text) return nullptr;
    TermText* follower = text->sceneObject().GetComponent<TermText>();
    if (!follower) {
        follower = text->sceneObject().AddComponent<TermText>();
        // Taken only on creation; a later call would otherwise store an already translated text as
        // the fallback.
        follower->fallback = text->text();
    }
    follower->term = std::move(term);
    follower->prefix = std::move(prefix);
    follower->target = text;
    // Claim must come before Apply, which would otherwise refuse a text that differs from
    // applied_.
    follower->Claim();
    follower->Apply();
    return text;
}

UIButton* Localize(UIButton* button, std::string term)
{
    Localize(LabelOf(button), std::move(term));
    return button;
}

}  // namespace Kit

}  // namespace Caelix::UI
