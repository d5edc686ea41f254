#pragma once
// Caelix::SKV3::UI::Screens::Components::SceneView::SelPanel: the selection
// card of the bottom controls: a picture (a live render of the body or
// star, a Messier object's image, a spacecraft icon) with the target's name
// and the caption of the action a tap runs (explore, centre, look at, set
// time, visit). The scene-view screen gives it a target in every pass; the
// content is rebuilt only for a new target with an action, and an empty
// target keeps the old content (the card is only hidden). Main thread only.

#include "app/explore/SceneViewActions.h"
#include "engine/ElementTarget.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "sky/MultipleStar.h"

#include <string>

namespace Plat {
class FieldList;
class Image;
class RawImage;
class RectTransform;
class SceneObject;
class TextComponent;
}  // namespace Plat

namespace Caelix {
class Body;
class Element;
namespace UI {
class RenderBodyImage;
class UIButton;
class UITweenOpener;
}  // namespace UI
namespace SKV3::UI {
class SKV3UIControl;
}
namespace ViewAddons {
class ViewAddon;
}
}  // namespace Caelix

namespace Caelix::SKV3::UI::Screens::Components::SceneView {

class SelPanel : public Plat::Behaviour {
public:
    Plat::Ref<SKV3::UI::SKV3UIControl> ui;
    Plat::Ref<Caelix::UI::UITweenOpener> panelOpener;
    Plat::Ref<Caelix::UI::UIButton> button;
    Plat::Ref<Caelix::UI::RenderBodyImage> renderBodyImage;
    // The canvas picture that shows the render's texture.
    Plat::Ref<Plat::RawImage> renderBodyRaw;
    // A Messier object's picture, cut from the Messier sheets.
    Plat::Ref<Plat::Image> galleryImage;
    Plat::Ref<Plat::SceneObject> renderBodyImageHolder;
    Plat::Ref<Plat::SceneObject> galleryImageHolder;
    Plat::Ref<Plat::SceneObject> starIconHolder;
    Plat::Ref<Plat::SceneObject> spacecraftIconHolder;
    Plat::Ref<Plat::TextComponent> topic;
    Plat::Ref<Plat::TextComponent> topicSub_Explore;
    Plat::Ref<Plat::TextComponent> topicSub_Center;
    Plat::Ref<Plat::TextComponent> topicSub_LookAt;
    Plat::Ref<Plat::TextComponent> topicSub_SetTime;
    Plat::Ref<Plat::TextComponent> topicSub_Visit;
    Plat::Ref<Plat::TextComponent> topicSub_PlanetOrbit;
    Element::Target target;
    TargetActionType targetActionType = TargetActionType::None;
    bool validOpen = false;
    Plat::Ref<Element> element;
    Plat::Ref<Body> body;
    bool isStar = false;
    int starID = -1;
    // The star's node in its system (a companion built as a body has no
    // catalogue id); not owned, found again for each name.
    Stars::GenericStarSystem::StarNodeHierarchy* starHNode = nullptr;

    // Lays the card out below `parent` (once).
    void Build(Plat::RectTransform& parent);
    void Init(SKV3::UI::SKV3UIControl* manager);
    void SetTarget(const Element::Target* t);
    void UpdateTopicText();

    static void Describe(Plat::FieldList& fields);

protected:
    void LateUpdate() override;

private:
    Stars::StarsGroup* StarsGroupOfView() const;

private:
    void ShowCaption(TargetActionType type);
    Plat::Ref<Plat::RectTransform> rect_;
    const void* shownLast_ = nullptr;
    Plat::Ref<ViewAddons::ViewAddon> interactMove_;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView
