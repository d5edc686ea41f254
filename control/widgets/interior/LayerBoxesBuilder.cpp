/*
 * Assembles the object tree of the interior screen's layer boxes in code: a text-box column, a
 * line-box column and one inactive template for each. AddLayerBoxes stores the two parents and the
 * two templates in the list component it returns, which later copies the templates into the
 * columns as layers need them. The heights set here are starting values: the boxes and the list
 * work them out again once they run.
 */
#include "control/widgets/interior/LayerBoxesBuilder.h"

#include "control/widgets/interior/PlanetStructure_UILayerBoxes.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextComponent.h"

namespace CaelixControl {

namespace {

// The look of the columns: translucent dark boxes with white names and
// grey descriptions, thin line boxes in the interior's warm accent (the
// first, outermost one brighter).
constexpr Plat::Color kBoxColor{0.05f, 0.07f, 0.12f, 0.75f};
constexpr Plat::Color kNameColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Plat::Color kDescColor{0.75f, 0.78f, 0.82f, 1.0f};
constexpr Plat::Color kLineColor{0.95f, 0.6f, 0.25f, 0.8f};
constexpr float kNameSize = 22.0f;
constexpr float kDescSize = 16.0f;
// Shared by both columns; with another gap in one of them the line boxes would drift away from
// their text boxes further down.
constexpr float kSpacing = 6.0f;
// Height of a box until its own LateUpdate measures the texts; Name and Desc start with half of it
// each, 27 and 27.
constexpr float kTextHeight = 54.0f;

// Leaves no margins, so the object fills exactly the part of its parent between the two anchors.
Plat::RectTransform* Rect(Plat::SceneObject& o, Plat::Vector2 min, Plat::Vector2 max)
{
    auto* r = o.AddComponent<Plat::RectTransform>();
    r->Set(min, max, {0.0f, 0.0f}, {0.0f, 0.0f});
    return r;
}

Plat::TextComponent* Text(Plat::Scene& scene, const char* name, Plat::SceneObject* parent, float size,
                          Plat::Color color, Plat::Vector2 min, Plat::Vector2 max)
{
    Plat::SceneObject* o = scene.CreateObject(name, parent);
    Rect(*o, min, max);
    auto* t = o->AddComponent<Plat::TextComponent>();
    t->fontSize(size);
    t->color(color);
    return t;
}

}  // namespace

PlanetStructure_UILayerBoxList* AddLayerBoxes(Plat::Scene& scene, Plat::SceneObject* canvas)
{
    if (canvas == nullptr) {
        canvas = scene.CreateObject("LayerBoxesCanvas");
        Rect(*canvas, {0.0f, 0.0f}, {1.0f, 1.0f});
        canvas->AddComponent<Plat::Canvas>();
    }
    Plat::SceneObject* root = scene.CreateObject("StructureUILayerBoxes", canvas);
    Rect(*root, {0.0f, 0.0f}, {1.0f, 1.0f});
    // Off while the tree is assembled and on again as the last step, so that the list's OnEnable,
    // which fills the columns through UpdateLayers, finds its parents and templates set.
    root->SetActive(false);
    auto* list = root->AddComponent<PlanetStructure_UILayerBoxList>();

    Plat::SceneObject* boxes = scene.CreateObject("Boxes", root);
    // The right fifth of the screen: the interior view frames the model
    // between the planet menu (the left half) and the line column's left
    // edge (ViewPlanetStructure::kLayerBoxesLeft), so the columns stand
    // beside it.
    list->boxesParent = Rect(*boxes, {0.8f, 0.0f}, {0.995f, 1.0f});
    auto* group = boxes->AddComponent<Plat::VerticalLayoutGroup>();
    group->spacing(kSpacing);
    group->childControlHeight(true);
    group->childControlWidth(true);
    // Spare height is to go by each child's flexibleHeight, which LayoutFromScreen derives from
    // the layer weights.
    group->childForceExpandHeight(false);

    Plat::SceneObject* lines = scene.CreateObject("LineBoxes", root);
    // In the box column's vertical anchors: the layout gives both the same span.
    list->lineBoxesParent = Rect(*lines, {0.785f, 0.0f}, {0.795f, 1.0f});
    auto* lineGroup = lines->AddComponent<Plat::VerticalLayoutGroup>();
    lineGroup->spacing(kSpacing);
    lineGroup->childControlHeight(true);
    lineGroup->childControlWidth(true);
    lineGroup->childForceExpandHeight(false);

    Plat::SceneObject* box = scene.CreateObject("LayerBoxTemplate", root);
    Rect(*box, {0.0f, 0.0f}, {1.0f, 0.0f});
    box->AddComponent<Plat::LayoutElement>()->minHeight(kTextHeight);
    box->AddComponent<Plat::Image>()->color(kBoxColor);
    auto* b = box->AddComponent<PlanetStructure_UILayerBox>();
    Plat::SceneObject* text = scene.CreateObject("Text", box);
    b->textBox = text->AddComponent<Plat::RectTransform>();
    b->textBox->anchorMin({0.0f, 1.0f});
    b->textBox->anchorMax({1.0f, 1.0f});
    b->textBox->pivot({0.5f, 1.0f});
    // The anchors span the whole width and the pivot is centred, so -16 leaves 8 units free on
    // each side.
    b->textBox->sizeDelta({-16.0f, kTextHeight});
    b->T_Name = Text(scene, "Name", text, kNameSize, kNameColor, {0.0f, 0.5f}, {1.0f, 1.0f});
    b->T_Desc = Text(scene, "Desc", text, kDescSize, kDescColor, {0.0f, 0.0f}, {1.0f, 0.5f});
    box->SetActive(false);
    list->boxProtoform = b;

    Plat::SceneObject* line = scene.CreateObject("LineBoxTemplate", root);
    Rect(*line, {0.0f, 0.0f}, {1.0f, 0.0f});
    // Gets no minimum height here: LayoutFromScreen copies it from the text box beside it.
    line->AddComponent<Plat::LayoutElement>();
    auto* lineImage = line->AddComponent<Plat::Image>();
    lineImage->color(kLineColor);
    auto* lb = line->AddComponent<PlanetStructure_UILineBox>();
    lb->bg = lineImage;
    line->SetActive(false);
    list->lineBoxProtoform = lb;

    root->SetActive(true);
    return list;
}

}  // namespace CaelixControl
