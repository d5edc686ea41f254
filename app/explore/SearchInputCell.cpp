/*
 * Shows one search result and reports clicks on it. SetTarget copies the given target into the row
 * and fills the labels from that copy, so the text and the target a click delivers always agree.
 * Awake connects the button's click to OnClick, which passes the row on.
 */
#include "app/explore/SearchInputCell.h"

#include "platform/canvas/LayoutElement.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextComponent.h"

namespace Caelix::SKV3::UI::Screens::Components::Search::Input {

void Cell::Awake()
{
    onClick.Add([this] { OnClick(); });
}

// The looked-up component is kept in _layoutElement; while none is found, each call looks again
// and returns null.
Plat::LayoutElement* Cell::layoutElement()
{
    if (!_layoutElement) _layoutElement = sceneObject().GetComponent<Plat::LayoutElement>();
    return _layoutElement.get();
}

Caelix::UI::SearchNames::SearchTarget& Cell::target()
{
    if (!target_) target_ = std::make_unique<Caelix::UI::SearchNames::SearchTarget>();
    return *target_;
}

void Cell::SetTarget(const Caelix::UI::SearchNames::SearchTarget& from)
{
    Caelix::UI::SearchNames::SearchTarget& t = target();
    t.CopyFrom(from);
    // Each label is optional; a row without one just skips that text.
    if (Plat::TextComponent* c = topic.get()) c->text(t.GetNameMain());
    if (Plat::TextComponent* c = textType.get()) c->text(t.GetNameType());
    if (Plat::TextComponent* c = textAltNames.get()) {
        const std::string alt = t.GetNameAlt();
        c->text(alt);
        c->sceneObject().SetActive(!alt.empty());
    }
}

void Cell::OnClick()
{
    // Without a listener the click does nothing.
    if (onClickSelf) onClickSelf(*this);
}

void Cell::Describe(Plat::FieldList& f)
{
    UIButton::Describe(f);
    f.Add("topic", &Cell::topic);
    f.Add("textType", &Cell::textType);
    f.Add("textAltNames", &Cell::textAltNames);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::Search::Input
