/*
 * Turns the base component right to left on construction and offers eager forms of work the base
 * does on first use.
 */
#include "platform/text/RightToLeftTextComponent.h"

#include "platform/text/TextContext.h"

namespace Plat {

RightToLeftTextComponent::RightToLeftTextComponent() { rightToLeft(true); }

void RightToLeftTextComponent::RefreshCharacterSupport() { TextContext::Shared().atlas().Prepare(layout(), rasterScale()); }

void RightToLeftTextComponent::RefreshDisplayedText()
{
    // Without this mark quads() could return the kept quads.
    SetDirty();
    (void)quads();
}

void RightToLeftTextComponent::Describe(FieldList& f)
{
    TextComponent::Describe(f);
    f.Add("archivedText", &RightToLeftTextComponent::archivedText);
}

}  // namespace Plat
