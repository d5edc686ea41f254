/*
 * Keeps a column of layer boxes matched to a planet's size on screen. SetTarget rebuilds the boxes
 * when the target changes, and LateUpdate then refits them every frame: it projects the planet's
 * centre and top into the parent's rectangle, sizes and places the column from the distance
 * between them, and splits the height among the boxes by weight. The vertical layout that Build
 * adds turns the boxes' minimum and flexible heights into actual ones.
 */
#include "app/explore/StructureLayerBoxes.h"

#include "engine/Body.h"
#include "engine/Element.h"
#include "engine/ViewGroup.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Camera.h"
#include "platform/services/Localization.h"
#include "render/PlanetStructure.h"

#include <algorithm>
#include <cmath>

namespace Caelix::SKV3::UI::Screens::Components::SceneView::StructureLayersAddons {

StructureLayerBoxes* StructureLayerBoxes::Create(Plat::RectTransform& parent, std::string name)
{
    Plat::SceneObject* o = Plat::SceneObject::Create(std::move(name), &parent.sceneObject());
    o->AddComponent<Plat::RectTransform>();
    return o->AddComponent<StructureLayerBoxes>();
}

void StructureLayerBoxes::Build()
{
    Plat::RectTransform* rect = GetComponent<Plat::RectTransform>();
    if (!rect) rect = sceneObject().AddComponent<Plat::RectTransform>();
    // An existing layout group means the column was set up already, so its anchors are left as
    // they are.
    if (GetComponent<Plat::LayoutGroup>()) return;
    rect->anchorMin({0.5f, 0.5f});
    rect->anchorMax({0.5f, 0.5f});
    rect->pivot({0.0f, 0.0f});
    rect->sizeDelta({Width, 0.0f});
    auto* layout = sceneObject().AddComponent<Plat::VerticalLayoutGroup>();
    layout->childControlHeight(true);
    // Heights must follow the flexible values set in UpdateRectSizeTop, not an even spread.
    layout->childForceExpandHeight(false);
    layout->childControlWidth(true);
    layout->childForceExpandWidth(true);
}

void StructureLayerBoxes::SetTarget(const Element::Target& newTarget)
{
    // Callers may pass the same target every frame: an unchanged one ends here and the boxes stay.
    // An empty target also leaves the last planet's column in place.
    if (newTarget.IsEmpty() || target.EqualsCountingWithCreatedGroupChild(&newTarget)) return;
    Element* element = newTarget.GetElementOrCreatedGroupKeyElement();
    Body* newBody = element ? element->body() : nullptr;
    // Returning before the target is stored means that one without a body is tried again on the
    // next call.
    if (!newBody) return;
    target.CopyFrom(newTarget);
    target.ConvertElementToElementGroupIfPossible();
    body = newBody;
    ClearItems();

    const PlanetStructure::BodyLayers* layers = PlanetStructure::GetBodyLayers(newBody->id);
    // The first layer's topic decides for the whole body: without it the column stays empty.
    if (layers && !layers->layers.empty() && !layers->layers.front().localizedPathTopic.empty()) {
        for (const PlanetStructure::Layer& layer : layers->layers) {
            StructureLayerBox* box = AddItem();
            if (!box) break;
            box->Build();
            box->localizedPathTopic = layer.localizedPathTopic;
            box->localizedPathTopicSub = layer.localizedPathTopicSub;
            box->sceneObject().name = std::string(PlanetStructure::LayerTypeName(layer.type));
            box->layerWeight = layer.weight;
        }
    }
    // The column reaches below the planet's centre by the centre layer's thickness, so that layer
    // needs twice its weight. The loop above writes each weight afresh, so the doubling does not
    // build up.
    if (!items.empty() && items.back()) items.back()->layerWeight *= 2.0f;
    UpdateLanguage();
}

void StructureLayerBoxes::UpdateLanguage()
{
    localizedLang = Plat::Localization::Instance().CurrentLanguageCode();
    for (Plat::Ref<StructureLayerBox>& box : items)
        if (box) box->UpdateLanguage();
}

void StructureLayerBoxes::LateUpdate()
{
    if (localizedLang != Plat::Localization::Instance().CurrentLanguageCode()) UpdateLanguage();
    UpdateRectSizeTop();
}

void StructureLayerBoxes::UpdateRectSizeTop()
{
    // The canvas must map screen points straight to its rectangles: a
    // screen-space canvas (with or without a camera of its own).
    Plat::Canvas* canvas = GetComponentInParent<Plat::Canvas>();
    if (!canvas || canvas->renderMode != Plat::Canvas::RenderMode::ScreenSpaceOverlay) {
        // Logged once per spell without a usable canvas, as this runs every frame; a usable canvas
        // rearms the message.
        if (!loggedNoCanvas_) Plat::Log::Error("StructureLayerBoxes needs to be inside canvas with known worldCamera");
        loggedNoCanvas_ = true;
        return;
    }
    loggedNoCanvas_ = false;
    if (!cameraUI && canvas->worldCamera) cameraUI = canvas->worldCamera.get();

    Body* b = body.get();
    if (!b || !b->view || !b->viewGroup || !b->viewGroup->camera) return;
    Plat::Camera& camera = *b->viewGroup->camera;
    const Plat::Vector3 centre = b->transformPosition();
    Plat::Vector3 top;
    // This and the other early returns come before any size or position is written, so a failed
    // projection leaves the column at its last fit.
    if (!b->GetNearestPointOnEdgeFromRay(centre + Plat::Vector3::up, top)) return;

    Plat::RectTransform* rect = GetComponent<Plat::RectTransform>();
    Plat::SceneObject* parentObject = sceneObject().parent();
    Plat::RectTransform* parent = parentObject ? parentObject->GetComponent<Plat::RectTransform>() : nullptr;
    if (!rect || !parent) return;
    const Plat::Vector3 topScreen = camera.WorldToScreenPoint(top);
    const Plat::Vector3 centreScreen = camera.WorldToScreenPoint(centre);
    Plat::Vector2 topLocal, centreLocal;
    if (!parent->ScreenPointToLocal({topScreen.x, topScreen.y}, topLocal) ||
        !parent->ScreenPointToLocal({centreScreen.x, centreScreen.y}, centreLocal))
        return;

    float sum = 0.0f;
    for (Plat::Ref<StructureLayerBox>& box : items) {
        if (!box || !box->textBox) continue;
        float m = box->textBox->rect().height;
        // A height of 0 or NaN would let the box shrink to nothing, so the text block's own
        // minimum or the constant 44 stands in.
        if (m == 0.0f || std::isnan(m)) {
            const Plat::LayoutElement* own = box->textBox->GetComponent<Plat::LayoutElement>();
            m = own ? own->minHeight() : StructureLayerBox::TextBlockHeight;
        }
        box->layoutElement()->minHeight(m);
        box->layoutElement()->preferredHeight(m);
        sum += m;
    }

    const float d = std::fabs(topLocal.y - centreLocal.y);
    const PlanetStructure::BodyLayers* layers = PlanetStructure::GetBodyLayers(b->id);
    const float lastWeight = layers && !layers->layers.empty() ? layers->layers.back().weight : 0.0f;
    // With d = 400 and a last weight of 0.25, g is 100 and the column 500 high. The sum of the
    // text blocks takes over once the disc is too small for the labels.
    const float g = d * lastWeight;
    float h = std::max(std::fabs(d + g), sum);
    const Plat::CanvasRect& area = parent->rect();
    const float p = area.height;
    // Never taller than the screen the column stands on (a disc zoomed past
    // the screen's height would carry it off the top).
    if (p != 0.0f && !std::isnan(p) && h > p) h = p;

    const Plat::Vector2 size = rect->sizeDelta();
    // Differences of one unit or less are skipped, so slight camera movement does not resize the
    // column every frame.
    if (!std::isnan(size.y) && std::fabs(size.y - h) > 1.0f) rect->sizeDelta({size.x, h});
    // Anchored at the parent's centre: the bottom sits g below the planet's
    // centre, the left edge just beside its disc; kept inside the parent
    // (a disc wider than the space beside it, or reaching past the top or
    // bottom, leaves the boxes at the screen's edge).
    const Plat::Vector2 anchor{area.x + area.width * rect->anchorMin().x, area.y + area.height * rect->anchorMin().y};
    const Plat::Vector2 pivot = rect->pivot();
    const float w = rect->rect().width;
    // The height really in force, which can differ from h by up to one unit after the skip above.
    const float shownH = std::isnan(size.y) ? h : rect->sizeDelta().y;
    float left = centreLocal.x + d + Gap;
    float bottom = centreLocal.y - g;
    // With the parent spanning -960 to 960, a column 300 wide and the planet centred, d = 400
    // gives a left edge of 424, while d = 700 gives 724 and is held at 660. Taking max last lets
    // the left edge win when the column is wider than the parent.
    if (w > 0.0f && area.width > 0.0f) left = std::max(area.x, std::min(left, area.xMax() - w));
    if (p > 0.0f) bottom = std::max(area.y, std::min(bottom, area.yMax() - shownH));
    rect->anchoredPosition({left + pivot.x * w - anchor.x, bottom + pivot.y * shownH - anchor.y});

    for (Plat::Ref<StructureLayerBox>& box : items) {
        if (!box) continue;
        const float m = box->layoutElement()->minHeight();
        // The share of the spare height that lifts a box from its minimum to h times its weight.
        // With h = 500, two boxes of minimum 42 and a weight of 0.75, it is (375 - 42) / (500 -
        // 84), about 0.8. Without spare height it is 0, which also avoids a division by zero.
        const float flexible = h - sum > 0.0f ? std::max(0.0f, (h * box->layerWeight - m) / (h - sum)) : 0.0f;
        box->layoutElement()->flexibleHeight(flexible);
    }
}

void StructureLayerBoxes::Describe(Plat::FieldList& f)
{
    ItemsListInstancer<StructureLayerBox>::Describe(f);
    f.Add("cameraUI", &StructureLayerBoxes::cameraUI);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::StructureLayersAddons
