#pragma once
// Caelix::ViewAddons::SearchPointer: an arrow at the edge of a screen area
// (a rectangle of the layout, such as the free part of the screen beside the
// panels) that points toward the selected body, deep-sky object or
// constellation when it lies outside that area or behind the camera. Inside
// the area nothing is shown.
//
// Before the elements attach, the add-on reads the area's corners and turns
// them into four planes through the camera; the arrow element is one of the
// view target's children, and its attach step places and turns the arrow or
// switches it off.
//
// Vectors are view positions (the camera at the origin, a point in front of
// it has a negative z; the element's node stands at the negated vector).
// Corners are camera-space directions laid out for a 60-degree field of view.
// The corner array and the planes are allocated once. Main thread only.

#include "engine/Element.h"
#include "engine/ElementTargetIncludingConstellation.h"
#include "platform/core/Ref.h"
#include "platform/math/Plane.h"
#include "platform/math/Vector3.h"
#include "view_addons/base/ViewAddon.h"

#include <array>

namespace Plat {
class FieldList;
class ScreenRect;
class SceneObject;
}  // namespace Plat

namespace Caelix::ViewAddons::SearchPointer {

class SearchPointerElement : public Element {
public:
    SearchPointerElement();

    // ---- Fields, in declaration order ------------------------------------
    Plat::Ref<Plat::SceneObject> arrowMesh;
    float scaleMutiply = 1.0f;
    float arrowOffset = 0.1f;
    Element::TargetIncludingConstellation target;
    std::array<Plat::Plane, 4> frustumPlanes;

    // Plane i passes through the origin, -k[i] and -k[i+1 mod 4].
    void UpdateFrustumPlanes(const std::array<Plat::Vector3, 4>& corners);
    // In front of the camera and on the positive side of all four planes.
    bool InFrustup(const Plat::Vector3& v) const;
    // The sphere form: true when any of it may reach into the area.
    bool InFrustup(const Plat::Vector3& center, float radius) const;
    // Places and turns the arrow; false when no arrow is wanted.
    bool UpdatePointerElement(View& view);

    void AttachAsViewChild(ElementList& elements, ElementList& lightSources, View& view) override;
    void FinalizeView_Layer() override;

    static void Describe(Plat::FieldList& fields);
};

class SearchPointerAddon : public ViewAddon {
public:
    SearchPointerAddon();

    // ---- Fields, in declaration order ------------------------------------
    Plat::Ref<Plat::ScreenRect> pointerArea;
    Plat::Ref<Plat::ScreenRect> canvasArea;
    Plat::Ref<SearchPointerElement> pointerElement;
    std::array<Plat::Vector3, 4> pointerAreaWorldCorners;

    void Register() override;
    void Unregister() override;
    std::string_view FullTypeName() const override { return "Caelix.ViewAddons.SearchPointer.SearchPointerAddon"; }

    void BeforeElementsAttach();

    static void Describe(Plat::FieldList& fields);
};

}  // namespace Caelix::ViewAddons::SearchPointer
