/*
 * Joins a tween screen to its column of layer boxes: Build makes the column, and SetTarget passes
 * the opened planet on to it.
 */
#include "app/explore/StructureLayers.h"

#include "app/shell/SKV3UIControl.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "ui/base/UIKit.h"

namespace Caelix::SKV3::UI::Screens::Components::SceneView {

StructureLayers* StructureLayers::Create(Plat::RectTransform& parent, std::string name)
{
    Plat::RectTransform* rect = Caelix::UI::Kit::Rect(parent, std::move(name));
    return rect->sceneObject().AddComponent<StructureLayers>();
}

void StructureLayers::Build()
{
    // Build may run again without harm: a column that is already there is kept.
    if (boxes) return;
    Plat::RectTransform* rect = GetComponent<Plat::RectTransform>();
    if (!rect) rect = sceneObject().AddComponent<Plat::RectTransform>();
    boxes = StructureLayersAddons::StructureLayerBoxes::Create(*rect);
}

void StructureLayers::Init(SKV3UIControl* manager)
{
    ui = manager;
    InitTweenScreen();
}

void StructureLayers::SetTarget(const Element::Target& target)
{
    // Repeating a target is cheap, since the column returns early for one it already shows.
    if (boxes) boxes->SetTarget(target);
}

void StructureLayers::Describe(Plat::FieldList& f)
{
    f.Add("boxes", &StructureLayers::boxes);
    f.Add("ui", &StructureLayers::ui);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView
