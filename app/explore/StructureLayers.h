#pragma once
// Caelix::SKV3::UI::Screens::Components::SceneView::StructureLayers: the
// panel of interior-layer boxes the scene-view screen opens while a planet
// is shown opened to its interior; a tween screen holding the column of
// boxes (StructureLayerBoxes), which it builds below its own object.
//
//   auto* layers = StructureLayers::Create(screenRect);
//   layers->Init(ui);                 // once
//   layers->TweenOpen();              // with the cut-away
//   layers->SetTarget(target);        // the opened planet
//
// Main thread only.

#include "app/explore/StructureLayerBoxes.h"
#include "platform/core/Ref.h"
#include "ui/base/UITweenScreen.h"

#include <string>

namespace Plat {
class FieldList;
class RectTransform;
}  // namespace Plat

namespace Caelix::SKV3::UI {
class SKV3UIControl;
}

namespace Caelix::SKV3::UI::Screens::Components::SceneView {

class StructureLayers : public Caelix::UI::UITweenScreen {
public:
    Plat::Ref<StructureLayersAddons::StructureLayerBoxes> boxes;
    Plat::Ref<SKV3UIControl> ui;

    // A new panel filling `parent`, with its column.
    static StructureLayers* Create(Plat::RectTransform& parent, std::string name = "StructureLayers");
    // The column, when the panel has none.
    void Build();

    void Init(SKV3UIControl* manager);
    void SetTarget(const Element::Target& target);

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override { Build(); }
};

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView
