// Where the encyclopedia contents of the explore menu and the structure
// layer boxes are attached to the scene-view screen and fed. Each content is
// its own component placed into its container rectangle of the menu
// (PlanetMenu::content*Rect) or of the screen (structureLayersRect); the
// hooks below are the only way the menu reaches them.

#include "app/explore/PlanetMenu.h"
#include "app/explore/SceneView.h"
#include "engine/Body.h"
#include "engine/Element.h"
#include "render/PlanetStructure.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"

namespace Caelix::SKV3::UI::Screens {

namespace Components::SceneView {

void PlanetMenu::AttachContents()
{
    // Until the encyclopedia contents are attached: the interior is offered
    // for the bodies that have interior layers, the encyclopedia for none.
    contents.accepts = [](ContentType k, const Element::Target& t) {
        if (k != ContentType::PlanetStructure) return false;
        Element* e = t.GetElementOrCreatedGroupKeyElement();
        Body* b = e ? e->body() : nullptr;
        return b && b->modelPlanet && ::Caelix::PlanetStructure::GetBodyLayers(b->id) != nullptr;
    };
    contents.feed = nullptr;
    contents.starVisited = nullptr;
}

}  // namespace Components::SceneView

void SKV3UIScreen_SceneView::AttachStructureLayers()
{
    // The structure layer boxes show in structureLayersRect once attached.
    structureLayers.setTarget = nullptr;
    structureLayers.open = [this](bool open) {
        if (structureLayersRect) structureLayersRect->sceneObject().SetActive(open);
    };
    structureLayers.finish = nullptr;
}

}  // namespace Caelix::SKV3::UI::Screens
