#pragma once
// Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons::
// TitleButtonMessier: the title of a Messier page: the catalogue word
// ("Messier"), the number and the object's common name (hidden when it has
// none), between the buttons to the previous and the next object; the
// centre button opens the list. The menu handles the three clicks.
//
//   auto* title = TitleButtonMessier::Create(menuTop);
//   title->SetTarget(messierTarget);
//
// Main thread only.

#include "engine/ElementTarget.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>

namespace Plat {
class FieldList;
class RectTransform;
class TextComponent;
}  // namespace Plat

namespace Caelix::UI {
class UIButton;
}

namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons {

class TitleButtonMessier : public Plat::Behaviour {
public:
    static constexpr float Height = 96.0f;

    Plat::Ref<Caelix::UI::UIButton> buttonLeft, buttonRight, buttonCenter;
    Plat::Ref<Plat::TextComponent> topicMessierName, topicMessierID, topicDSOName;
    Element::Target target;
    std::string localizedLang;

    static TitleButtonMessier* Create(Plat::RectTransform& parent, std::string name = "TitleMessier");
    void Build();
    void SetTarget(const Element::Target& newTarget);
    void UpdateLanguage();

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override { Build(); }
    void LateUpdate() override { UpdateLanguage(); }
};

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons
