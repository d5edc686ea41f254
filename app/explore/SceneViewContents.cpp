// Where the encyclopedia contents of the explore menu and the structure
// layer boxes are attached to the scene-view screen and fed. Each content is
// its own component placed into its container rectangle of the menu
// (PlanetMenu::content*Rect) or of the screen (structureLayersRect); the
// hooks below are the only way the menu reaches them.

#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3UIControl.h"
#include "app/explore/ContentMessier.h"
#include "app/explore/ContentPlanetEncyclopedia.h"
#include "app/explore/ContentPlanetStructure.h"
#include "app/explore/ContentStarEncyclopedia.h"
#include "app/explore/EncyclopediaBodyParamsTable.h"
#include "app/explore/PlanetMenu.h"
#include "app/explore/SceneView.h"
#include "app/explore/StructureLayers.h"
#include "engine/Body.h"
#include "engine/Element.h"
#include "engine/View.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextComponent.h"

namespace Caelix::SKV3::UI::Screens {

namespace Components::SceneView {

namespace {

}  // namespace

void PlanetMenu::AttachContents()
{
    namespace A = PlanetMenuAddons;
    Plat::Ref<A::ContentPlanetEncyclopedia> page =
        contentPlanetEncyclopediaRect ? A::ContentPlanetEncyclopedia::Create(*contentPlanetEncyclopediaRect) : nullptr;
    Plat::Ref<A::ContentPlanetStructure> interior =
        contentPlanetStructureRect ? A::ContentPlanetStructure::Create(*contentPlanetStructureRect) : nullptr;
    Plat::Ref<A::ContentMessier> messier =
        contentMessierRect ? A::ContentMessier::Create(*contentMessierRect) : nullptr;
    Plat::Ref<A::ContentStarEncyclopedia> star =
        contentStarEncyclopediaRect ? A::ContentStarEncyclopedia::Create(*contentStarEncyclopediaRect) : nullptr;
    if (messier) messier->Init(ui.get());
    if (star) star->Init(ui.get());
    // The encyclopedia and the interior are offered where their opening
    // paragraph exists.
    contents.accepts = [page, interior](ContentType k, const Element::Target& t) {
        if (k == ContentType::PlanetEncyclopedia) return page && page->CheckTargetValid(t);
        if (k == ContentType::PlanetStructure) return interior && interior->CheckTargetValid(t);
        return false;
    };
    Plat::Ref<SKV3::UI::SKV3UIControl> manager = ui;
    contents.feed = [page, interior, messier, star, manager](ContentType k, const Element::Target& t) {
        switch (k) {
        case ContentType::PlanetEncyclopedia:
            if (A::ContentPlanetEncyclopedia* p = page.get()) {
                // Built now: a page fed while hidden makes its texts once
                // shown, but its table is fed here only.
                p->Build();
                p->SetTarget(t);
                SKV3Engine* e = manager ? manager->engine.get() : nullptr;
                View* v = e ? e->view.get() : nullptr;
                if (v && p->paramsTable) p->paramsTable->SetTarget(t, v->elementsAll);
            }
            break;
        case ContentType::PlanetStructure:
            // Every new target reaches the page: one without texts shows
            // none (and is logged once), never the last body's.
            if (A::ContentPlanetStructure* s = interior.get()) s->SetTarget(t);
            break;
        case ContentType::Messier:
            if (A::ContentMessier* m = messier.get()) m->SetTarget(t);
            break;
        case ContentType::StarEncyclopedia:
            if (A::ContentStarEncyclopedia* s = star.get()) s->SetTarget(t);
            break;
        default: break;
        }
    };
    // The star page's heading shows while the star is visited, instead of
    // its visit button (which the menu shows and hides).
    if (star) star->buttonVisit = starPageButtonVisit;
    contents.starVisited = [star](bool visited) {
        A::ContentStarEncyclopedia* s = star.get();
        Plat::TextComponent* field = s ? s->fieldEncyclopedia.get() : nullptr;
        if (field && field->sceneObject().activeSelf() != visited) field->sceneObject().SetActive(visited);
    };
}

}  // namespace Components::SceneView

void SKV3UIScreen_SceneView::AttachStructureLayers()
{
    namespace SV = Components::SceneView;
    Plat::Ref<SV::StructureLayers> layers =
        structureLayersRect ? SV::StructureLayers::Create(*structureLayersRect) : nullptr;
    if (layers) layers->Init(ui.get());
    structureLayers.setTarget = [layers](const Element::Target& t) {
        if (SV::StructureLayers* l = layers.get()) l->SetTarget(t);
    };
    structureLayers.open = [this, layers](bool open) {
        if (structureLayersRect) structureLayersRect->sceneObject().SetActive(open);
        if (SV::StructureLayers* l = layers.get()) {
            if (open) {
                l->TweenOpen();
            } else {
                l->TweenClose();
            }
        }
    };
    structureLayers.finish = [layers] {
        if (SV::StructureLayers* l = layers.get()) l->TweenFinish();
    };
}

}  // namespace Caelix::SKV3::UI::Screens
