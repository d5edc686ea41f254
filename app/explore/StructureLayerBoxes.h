#pragma once
// Caelix::SKV3::UI::Screens::Components::SceneView::StructureLayersAddons::
// StructureLayerBoxes: the column of labelled boxes beside a planet opened to
// its interior, one box per layer from the surface inwards, each about as
// tall as its layer is drawn, so that every label lines up with its layer.
// The centre layer's box is doubled: it spans the centre layer from its top
// edge down to its mirrored lower edge.
//
// After each frame's updates the column is fitted to the planet on screen:
// from the planet's projected radius d (its centre to the top of its
// outline) and g = d x the centre layer's weight, the column is d + g tall
// (at least the sum of the boxes' text blocks, at most the parent's height
// plus g), its bottom g below the planet's centre and its left edge just
// beside the disc. Its rectangle must lie in a screen-space canvas; the
// boxes stack top down (a vertical layout on the column).
//
//   auto* boxes = StructureLayerBoxes::Create(screenRect);
//   boxes->SetTarget(planet->selfTarget());   // each frame while opened
//
// Main thread only.

#include "app/explore/StructureLayerBox.h"
#include "engine/ElementTarget.h"
#include "platform/core/Ref.h"
#include "ui/base/ItemsListInstancer.h"

#include <string>

namespace Plat {
class Camera;
class FieldList;
class RectTransform;
}  // namespace Plat

namespace Caelix {
class Body;
}

namespace Caelix::SKV3::UI::Screens::Components::SceneView::StructureLayersAddons {

class StructureLayerBoxes : public Caelix::UI::ItemsListInstancer<StructureLayerBox> {
public:
    // The column's width in reference pixels, and its gap from the disc.
    static constexpr float Width = 300.0f;
    static constexpr float Gap = 24.0f;

    // ---- Fields, in declaration order ------------------------------------
    Element::Target target;
    Plat::Ref<Body> body;
    std::string localizedLang;
    Plat::Ref<Plat::Camera> cameraUI;

    // A new column below `parent` (which should fill the screen).
    static StructureLayerBoxes* Create(Plat::RectTransform& parent, std::string name = "StructureLayerBoxes");
    // The column's anchors (vertical centre of the parent, pivot at its
    // bottom-left) and its vertical layout, when missing.
    void Build();

    void SetTarget(const Element::Target& newTarget);
    void UpdateLanguage();
    void UpdateRectSizeTop();

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override { Build(); }
    void LateUpdate() override;

private:
    bool loggedNoCanvas_ = false;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::StructureLayersAddons
