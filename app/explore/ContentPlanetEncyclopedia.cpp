/*
 * Supplies the terms of a body's encyclopedia texts through two overrides of the base class, and
 * extends the base layout with a parameter table. The table is given its target separately from
 * the texts.
 */
#include "app/explore/ContentPlanetEncyclopedia.h"

#include "app/explore/EncyclopediaBodyParamsTable.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "ui/base/UIKit.h"

#include <fmt/format.h>

namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons {

ContentPlanetEncyclopedia* ContentPlanetEncyclopedia::Create(Plat::RectTransform& parent, std::string name)
{
    Plat::RectTransform* rect = Caelix::UI::Kit::Rect(parent, std::move(name));
    return rect->sceneObject().AddComponent<ContentPlanetEncyclopedia>();
}

bool ContentPlanetEncyclopedia::TryAndGetLocalizedTopic(std::string_view id, int key, std::string& text)
{
    // For the id "mars" and key 2 this asks for "enc_planet_basics/mars/array2/topic".
    return TryTerm(fmt::format("enc_planet_basics/{}/array{}/topic", id, key), text);
}

bool ContentPlanetEncyclopedia::TryAndGetLocalizedText(std::string_view id, int key, std::string& text)
{
    return TryTerm(fmt::format("enc_planet_basics/{}/array{}/text", id, key), text);
}

void ContentPlanetEncyclopedia::Build()
{
    DictionaryTopicsAndTextsInstancer::Build();
    // The base Build runs on each call, but the table is created once.
    if (paramsTable) return;
    Plat::RectTransform* rect = GetComponent<Plat::RectTransform>();
    paramsTable = EncyclopediaBodyParams::Table::Create(*rect);
    // Moved to the front so that the table stands above the children the base has built.
    paramsTable->sceneObject().SetAsFirstSibling();
}

void ContentPlanetEncyclopedia::Describe(Plat::FieldList& f)
{
    DictionaryTopicsAndTextsInstancer::Describe(f);
    f.Add("paramsTable", &ContentPlanetEncyclopedia::paramsTable);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons
