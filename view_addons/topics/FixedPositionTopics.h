#pragma once
// Caelix::ViewAddons::ScreenTopics::FixedPositionTopics: a set of labels at
// fixed places around the element that carries its object (found on this
// object or above it). After each frame's updates it puts the labels on the
// element's render layer, turns each to read from the element's centre,
// gives them a constant screen size (one unit of text covers the view's text
// screen share) and refreshes the texts when the language changes. Without
// an element it logs and does nothing; while the element is not attached
// the labels keep their state. Main thread only.

#include "platform/text/TextComponent.h"
#include "ui/base/ItemsListInstancer.h"

#include <string>

namespace Caelix {
class Element;
}

namespace Caelix::ViewAddons::ScreenTopics {

class FixedPositionTopics : public UI::ItemsListInstancer<Plat::TextComponent> {
public:
    std::string localizedLang;

    virtual void UpdateTopics() {}
    virtual void UpdateLanguage() {}

    // The pass (also run by LateUpdate).
    void UpdatePass();

protected:
    void LateUpdate() override { UpdatePass(); }
};

}  // namespace Caelix::ViewAddons::ScreenTopics
