#pragma once
// Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons::
// TitleButtonPlanet: the title above the explore menu's contents: the
// body's name and kind, or for a star of the catalogue its system's name
// and either its type (a single star) or the name of a system of that many
// stars. The texts follow the language after each frame's updates. The
// title is a button; the menu handles its click and shows its border.
//
//   auto* title = TitleButtonPlanet::Create(menuTop);
//   title->SetTarget(target);
//
// Main thread only.

#include "engine/ElementTarget.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "sky/StarsDataNode.h"

#include <string>

namespace Plat {
class FieldList;
class RectTransform;
class SceneObject;
class TextComponent;
}  // namespace Plat

namespace Caelix {
class Body;
class Element;
namespace Stars {
class StarsGroup;
}
namespace UI {
class UIButton;
}
}  // namespace Caelix

namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons {

class TitleButtonPlanet : public Plat::Behaviour {
public:
    // Height of the title in reference pixels.
    static constexpr float Height = 96.0f;

    // ---- Fields, in declaration order ------------------------------------
    Plat::Ref<Caelix::UI::UIButton> button;
    Plat::Ref<Plat::SceneObject> border;
    Plat::Ref<Plat::TextComponent> topicPlanet;
    Plat::Ref<Plat::TextComponent> topicType;
    Element::Target target;
    Plat::Ref<Element> element;
    Plat::Ref<Body> body;
    bool isStar = false;
    int starID = -1;
    int starsCount = 0;
    Plat::Ref<Stars::StarsGroup> starsGroup;
    Stars::StarsData::Node* starNode = nullptr;
    Stars::StarsData::Node* starNodeRoot = nullptr;
    std::string localizedLang;

    // A new title at the top of `parent`, full width.
    static TitleButtonPlanet* Create(Plat::RectTransform& parent, std::string name = "TitlePlanet");
    // The button, its border and the two texts, when the title has none.
    void Build();

    void SetTarget(const Element::Target& newTarget);
    // Rewrites both texts when the language changed since they were made.
    void UpdateLanguage();

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override { Build(); }
    void LateUpdate() override { UpdateLanguage(); }
};

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons
