#pragma once
// Caelix::SKV3::UI::Screens::Components::SceneView::StructureLayersAddons::
// StructureLayerBox: the labelled box of one interior layer in the column
// beside an opened planet: the layer's name and a second line, in a text
// block at the box's top that the box is at least as tall as; the column
// gives the box its layer's share of the height through its layout
// element's flexible height. A box made without a scene template lays
// itself out on first use. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>

namespace Plat {
class FieldList;
class LayoutElement;
class RectTransform;
class TextComponent;
}  // namespace Plat

namespace Caelix::SKV3::UI::Screens::Components::SceneView::StructureLayersAddons {

class StructureLayerBox : public Plat::Behaviour {
public:
    // Height of the text block in reference pixels.
    static constexpr float TextBlockHeight = 44.0f;

    // ---- Fields, in declaration order ------------------------------------
    Plat::Ref<Plat::RectTransform> textBox;
    float layerWeight = 0.0f;
    Plat::Ref<Plat::TextComponent> fieldTopic;
    Plat::Ref<Plat::TextComponent> fieldTopicSub;
    std::string localizedPathTopic;
    std::string localizedPathTopicSub;
    Plat::Ref<Plat::LayoutElement> _layoutElement;
    Plat::Ref<Plat::RectTransform> _rectTransform;

    // Each text is its term's translation (empty for an empty term), shown
    // only when not empty.
    void UpdateLanguage();
    // The cached layout element (added when the box has none) and rectangle.
    Plat::LayoutElement* layoutElement();
    Plat::RectTransform* rectTransform();
    // The frame, the text block and its two texts, when the box has none.
    void Build();

    static void Describe(Plat::FieldList& fields);
};

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::StructureLayersAddons
