#pragma once
// Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons::
// ContentPlanetStructure: the interior page of a body: paragraphs of
// "enc_planet_structure/<id>/texts/array<k>/text", each headed by the layer
// it speaks of: "texts/array<k>/layerID" names a layer number n (decimal),
// whose heading is "enc_planet_structure/<id>/layers/array<n>/topic"; no or a
// bad number gives no heading. Several paragraphs may name one layer.
//
//   auto* page = ContentPlanetStructure::Create(menuContent);
//   page->SetTarget(target);
//
// Main thread only.

#include "app/explore/DictionaryTopicsAndTextsInstancer.h"

#include <optional>
#include <string>

namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons {

class ContentPlanetStructure : public DictionaryTopicsAndTextsInstancer {
public:
    static ContentPlanetStructure* Create(Plat::RectTransform& parent, std::string name = "ContentStructure");

    bool TryAndGetLocalizedTopic(std::string_view id, int key, std::string& text) override;
    bool TryAndGetLocalizedText(std::string_view id, int key, std::string& text) override;

    // A whole decimal integer (an optional sign, digits, nothing else).
    static std::optional<int> ParseLayerID(std::string_view text);
    // The layer a text of the body's page belongs to, none for a text of
    // no layer.
    static std::optional<int> LayerOfText(std::string_view id, int key);
};

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons
