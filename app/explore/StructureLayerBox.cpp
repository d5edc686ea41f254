/*
 * Lays out one layer's box and fills its two labels from translation terms. The owner sets the
 * terms as plain strings after Build, and the labels stay blank until UpdateLanguage translates
 * them. The component getters cache what they find, so the column can ask for them every frame.
 */
#include "app/explore/StructureLayerBox.h"

#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIKit.h"

namespace Caelix::SKV3::UI::Screens::Components::SceneView::StructureLayersAddons {

namespace {
// A term whose translation is empty hides the label's object just as an empty term does; a later
// call that yields text switches it back on.
void Show(Plat::TextComponent* field, const std::string& term)
{
    if (!field) return;
    const std::string& text = term.empty() ? std::string() : Plat::Localization::Instance().GetTranslation(term);
    field->text(text);
    field->sceneObject().SetActive(!text.empty());
}
}  // namespace

void StructureLayerBox::UpdateLanguage()
{
    Show(fieldTopic.get(), localizedPathTopic);
    Show(fieldTopicSub.get(), localizedPathTopicSub);
}

Plat::LayoutElement* StructureLayerBox::layoutElement()
{
    if (!_layoutElement) {
        _layoutElement = GetComponent<Plat::LayoutElement>();
        if (!_layoutElement) _layoutElement = sceneObject().AddComponent<Plat::LayoutElement>();
    }
    return _layoutElement.get();
}

// Unlike layoutElement(), this does not add a missing component, so it can return null and Build
// has to add one itself.
Plat::RectTransform* StructureLayerBox::rectTransform()
{
    if (!_rectTransform) _rectTransform = GetComponent<Plat::RectTransform>();
    return _rectTransform.get();
}

void StructureLayerBox::Build()
{
    // A set textBox marks the box as laid out, so a box that arrives with one keeps its own
    // contents.
    if (textBox) return;
    using namespace Caelix::UI;
    if (!rectTransform()) _rectTransform = sceneObject().AddComponent<Plat::RectTransform>();
    Plat::RectTransform& rect = *rectTransform();
    // A thin accent line along the box's top edge marks where the layer starts.
    Plat::RectTransform* edge = Kit::Panel(rect, "Edge", Kit::Accent);
    edge->Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -2.0f}, {0.0f, 0.0f});
    Plat::RectTransform* fill =
        Kit::Panel(rect, "Fill", Plat::Color{Kit::PanelColor.r, Kit::PanelColor.g, Kit::PanelColor.b, 0.45f});
    fill->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, -2.0f});
    textBox = Kit::Rect(rect, "TextBox");
    // Offsets from the top edge: from 44 down up to 2 down leaves a block 42 high, clear of the
    // accent line. The topic takes the upper 55% of it, about 23, and the second line the rest.
    textBox->Set({0.0f, 1.0f}, {1.0f, 1.0f}, {Kit::Step, -TextBlockHeight}, {-Kit::Step, -2.0f});
    Plat::RectTransform* topic = Kit::Rect(*textBox, "Topic");
    topic->Set({0.0f, 0.45f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    fieldTopic = Kit::Label(*topic, "Text", "", Kit::Body);
    Plat::RectTransform* sub = Kit::Rect(*textBox, "TopicSub");
    sub->Set({0.0f, 0.0f}, {1.0f, 0.45f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    fieldTopicSub = Kit::Label(*sub, "Text", "", Kit::Smallest, Plat::TextAlignment::Left, Kit::TextSecondary);
    // Called for its side effect: the element then exists before the column sets heights on it.
    layoutElement();
}

void StructureLayerBox::Describe(Plat::FieldList& f)
{
    f.Add("textBox", &StructureLayerBox::textBox);
    f.Add("layerWeight", &StructureLayerBox::layerWeight);
    f.Add("fieldTopic", &StructureLayerBox::fieldTopic);
    f.Add("fieldTopicSub", &StructureLayerBox::fieldTopicSub);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::StructureLayersAddons
