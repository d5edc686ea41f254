#include "app/explore/ContentPlanetStructure.h"

#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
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

bool ContentPlanetStructure::TryAndGetLocalizedTopic(std::string_view id, int key, std::string& text)
{
    std::string layer;
    if (!TryTerm(fmt::format("enc_planet_structure/{}/texts/array{}/layerID", id, key), layer)) {
        text.clear();
        return false;
    }
    const std::optional<int> number = ParseLayerID(layer);
    if (!number) {
        text.clear();
        return false;
    }
    return TryTerm(fmt::format("enc_planet_structure/{}/layers/array{}/topic", id, *number), text);
}

bool ContentPlanetStructure::TryAndGetLocalizedText(std::string_view id, int key, std::string& text)
{
    return TryTerm(fmt::format("enc_planet_structure/{}/texts/array{}/text", id, key), text);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons
