#include "app/explore/ContentPlanetStructure.h"

#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "render/PlanetStructure.h"
#include "ui/base/UIKit.h"

#include <fmt/format.h>

#include <charconv>

namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons {

ContentPlanetStructure* ContentPlanetStructure::Create(Plat::RectTransform& parent, std::string name)
{
    Plat::RectTransform* rect = Caelix::UI::Kit::Rect(parent, std::move(name));
    return rect->sceneObject().AddComponent<ContentPlanetStructure>();
}

std::optional<int> ContentPlanetStructure::ParseLayerID(std::string_view text)
{
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

namespace {

// The body's interior layer at `index` as the cut-away and its layer boxes
// show it; null when the body has no interior data or no such layer.
const ::Caelix::PlanetStructure::Layer* InteriorLayer(std::string_view id, int index)
{
    const ::Caelix::PlanetStructure::BodyLayers* data = ::Caelix::PlanetStructure::GetBodyLayers(id);
    if (!data || index < 0 || static_cast<std::size_t>(index) >= data->layers.size()) return nullptr;
    return &data->layers[static_cast<std::size_t>(index)];
}

}  // namespace

std::optional<int> ContentPlanetStructure::LayerOfText(std::string_view id, int key)
{
    std::string layer;
    if (!TryTerm(fmt::format("enc_planet_structure/{}/texts/array{}/layerID", id, key), layer)) return std::nullopt;
    return ParseLayerID(layer);
}

bool ContentPlanetStructure::TryAndGetLocalizedTopic(std::string_view id, int key, std::string& text)
{
    const std::optional<int> number = LayerOfText(id, key);
    if (!number) {
        text.clear();
        return false;
    }
    // A layer the interior data knows is named as its box names it, so the
    // page and the boxes beside the cut-away speak of the same layers.
    if (const ::Caelix::PlanetStructure::Layer* layer = InteriorLayer(id, *number);
        layer && TryTerm(layer->localizedPathTopic, text))
        return true;
    return TryTerm(fmt::format("enc_planet_structure/{}/layers/array{}/topic", id, *number), text);
}

bool ContentPlanetStructure::TryAndGetLocalizedText(std::string_view id, int key, std::string& text)
{
    if (!TryTerm(fmt::format("enc_planet_structure/{}/texts/array{}/text", id, key), text)) return false;
    // The first paragraph of a layer starts with the layer's depths, from the
    // same term as its box's.
    const std::optional<int> number = LayerOfText(id, key);
    if (!number || (key > 0 && LayerOfText(id, key - 1) == number)) return true;
    std::string depths;
    if (const ::Caelix::PlanetStructure::Layer* layer = InteriorLayer(id, *number);
        layer && TryTerm(layer->localizedPathTopicSub, depths))
        text = depths + "\n" + text;
    return true;
}

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons
