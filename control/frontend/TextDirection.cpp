/*
 * Looks up the current language's reading direction and gives it to a text, writing only when the
 * text's direction differs; a plain text gets left to right.
 */
#include "control/frontend/TextDirection.h"

#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "ui/base/BidixSwitcher.h"

namespace CaelixControl {

bool CurrentLanguageRightToLeft()
{
    return Caelix::BidixSwitcher::IsRightToLeftLanguage(Plat::Localization::Instance().CurrentLanguageCode());
}

void ApplyTextDirection(Plat::TextComponent& text, bool fromTerm)
{
    const bool rtl = fromTerm && CurrentLanguageRightToLeft();
    if (text.rightToLeft() != rtl) text.rightToLeft(rtl);
}

}  // namespace CaelixControl
