#pragma once
// Caelix::SKV3::UI::Screens::Components::ViewSelectList::Button: one cell of
// the schematic planets list: a main body and an optional companion (a
// single moon, or the arrow that opens a planet's moons), each a tap area
// with a rendered picture and a caption. The main side can instead be the
// arrow back up to the solar system. A tap area is marked (its `sel`) when
// its body is the view's selection.
//
// The cell lays out its own content below its object on first use
// (BuildContent): the main tap area over the cell with its picture and the
// caption at the bottom, the companion in the lower right corner. Captions
// follow the language: after each frame's updates, when the language code
// changed, they are made again from their terms, or from the bodies' names.
// The pictures (RenderBodyImage) are shown through canvas images.
// Main thread only.

#include "engine/Element.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <functional>
#include <optional>
#include <string>

namespace Plat {
class FieldList;
class RawImage;
class SceneObject;
class TextComponent;
}  // namespace Plat

namespace Caelix {
class View;
}

namespace Caelix::UI {
class UIButton;
class RenderBodyImage;
}  // namespace Caelix::UI

namespace Caelix::SKV3::UI::Screens::Components::ViewSelectList {

class Button : public Plat::Behaviour {
public:
    Plat::Ref<Caelix::UI::UIButton> buttonMain;
    Plat::Ref<Caelix::UI::UIButton> buttonSub;
    Plat::Ref<Plat::TextComponent> topicMain;
    Plat::Ref<Plat::TextComponent> topicSub;
    Plat::Ref<Caelix::UI::RenderBodyImage> renderMain;
    Plat::Ref<Caelix::UI::RenderBodyImage> renderSub;
    Plat::Ref<Plat::SceneObject> arrowMainUp;
    Plat::Ref<Plat::SceneObject> arrowSubDown;
    Plat::Ref<View> view;
    std::string localizedLang;
    // Caption terms; none: the body's own name.
    std::optional<std::string> localizedPathMain;
    std::optional<std::string> localizedPathSub;
    std::function<void(Button&)> onClickMain;
    std::function<void(Button&)> onClickSub;
    Element::Target targetMain;
    Element::Target targetSub;

    // Makes the cell's content once (tap areas, pictures, captions, arrows)
    // and binds the tap areas to onClickMain and onClickSub.
    void BuildContent();

    void SetTargetMain(const Element::Target& target, float scale, std::optional<std::string> localizedPath);
    void SetTargetSub(const Element::Target& target, float scale, std::optional<std::string> localizedPath);
    void SetMainArrowUp(std::string localizedPath);
    void SetSubArrowDown(std::string localizedPath);
    void Clear();
    // Marks each tap area whose body is `sel`.
    void UpdateSel(const Element::Target& sel);
    void UpdateLanguage();
    // The localised name of the target's body, else the group's name of
    // its member, else empty.
    static std::string GetTopicFromTarget(const Element::Target& target);

    static void Describe(Plat::FieldList& fields);

protected:
    void LateUpdate() override;

private:
    // The canvas images that show the two pictures.
    Plat::Ref<Plat::RawImage> imageMain_;
    Plat::Ref<Plat::RawImage> imageSub_;
    bool built_ = false;
    bool languageMade_ = false;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::ViewSelectList
