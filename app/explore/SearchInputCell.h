#pragma once
// Caelix::SKV3::UI::Screens::Components::Search::Input::Cell: one result row
// of the typed search: a button showing the object's name, its kind and its
// alternative names (hidden when it has none). The row keeps its own copy
// of the target, since the name search reorders and rescores its shared
// targets on every search. A click hands the row to `onClickSelf`.
// Main thread only.

#include "platform/core/Ref.h"
#include "ui/base/UIButton.h"
#include "ui/search/SearchNames.h"

#include <functional>
#include <memory>

namespace Plat {
class LayoutElement;
class TextComponent;
}  // namespace Plat

namespace Caelix::SKV3::UI::Screens::Components::Search::Input {

class Cell : public Caelix::UI::UIButton {
public:
    Plat::Ref<Plat::TextComponent> topic;
    Plat::Ref<Plat::TextComponent> textType;
    Plat::Ref<Plat::TextComponent> textAltNames;
    std::function<void(Cell&)> onClickSelf;

    // The row's layout element (looked up once on its object).
    Plat::LayoutElement* layoutElement();
    // The row's own copy of its target (made on first use).
    Caelix::UI::SearchNames::SearchTarget& target();

    void SetTarget(const Caelix::UI::SearchNames::SearchTarget& from);
    void OnClick();

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override;

private:
    Plat::Ref<Plat::LayoutElement> _layoutElement;
    std::unique_ptr<Caelix::UI::SearchNames::SearchTarget> target_;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::Search::Input
