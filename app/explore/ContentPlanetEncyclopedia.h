#pragma once
// Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons::
// ContentPlanetEncyclopedia: a body's encyclopedia page: its parameter
// table on top, then the paragraphs and headings of the terms
// "enc_planet_basics/<id>/array<k>/text" and ".../topic".
//
//   auto* page = ContentPlanetEncyclopedia::Create(menuContent);
//   page->SetTarget(target);                                  // the texts
//   page->paramsTable->SetTarget(target, view->elementsAll);  // the rows
//
// Main thread only.

#include "app/explore/DictionaryTopicsAndTextsInstancer.h"
#include "platform/core/Ref.h"

#include <string>

namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons {

namespace EncyclopediaBodyParams {
class Table;
}

class ContentPlanetEncyclopedia : public DictionaryTopicsAndTextsInstancer {
public:
    Plat::Ref<EncyclopediaBodyParams::Table> paramsTable;

    // A new page filling `parent`, named `name`.
    static ContentPlanetEncyclopedia* Create(Plat::RectTransform& parent, std::string name = "ContentEncyclopedia");

    bool TryAndGetLocalizedTopic(std::string_view id, int key, std::string& text) override;
    bool TryAndGetLocalizedText(std::string_view id, int key, std::string& text) override;
    // The base's stack and templates, and the table as the first child.
    void Build() override;

    static void Describe(Plat::FieldList& fields);
};

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons
