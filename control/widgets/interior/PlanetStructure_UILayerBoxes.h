#pragma once
// The Control interior screen's layer boxes. Beside the cut-away model a
// column of boxes names each layer of the shown body from the outside in,
// with a short description; a second column holds one line box per layer,
// sized by the layers' weights. Each frame the box column is stretched to
// start where the body's top is seen on screen and end at the bottom of its
// core (but at least 25 units above the column's bottom), and the boxes
// share the height in proportion to their layers' thicknesses (the core's
// counted twice, as the core is seen as a whole disc), never below what
// their texts need.
//
// PlanetStructure_UILayerBoxList builds both columns from templates, keeps
// the boxes in pools (a cleared box is deactivated, renamed "LayerBox[Empty]"
// and reused first in, first out) and rebuilds them on enabling, on every
// language change and on every change of the shown body. The names and
// descriptions are the terms "enc_planet_structure/<body>/layers/array<e>/
// topic" and ".../topicSub" (array0 the outermost layer) when the current
// language has them (not English standing in for it); for a body whose
// encyclopedia lists another layer grouping than its model, the Control
// grouping's own terms "interior/control/<body>/array<e>/topic" and
// ".../topicSub" when they list every layer; else each layer is named by
// its kind ("interior/layer/<Kind>", shared with the main front end) and
// described by "interior/<body>/<Kind>" where the Control model keeps the
// shared layer as it is. Main thread only.

#include "control/widgets/observable/ObjectValue.h"
#include "platform/canvas/Sprite.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Plat {
class Camera;
class ComponentRegistry;
class FieldList;
class Image;
class RectTransform;
class TextComponent;
}  // namespace Plat

namespace CaelixControl {

class SC_PlanetStructure_Body;
class SolarBody;

class PlanetStructure_UILayerBox : public Plat::Behaviour {
public:
    Plat::Ref<Plat::RectTransform> textBox;
    Plat::Ref<Plat::TextComponent> T_Name;
    Plat::Ref<Plat::TextComponent> T_Desc;
    float structureLayerWeight = 0.0f;
    int structureLayerKey = 0;

    // Space above and below the texts, and between the name and the
    // description (layout units).
    static constexpr float kTextPadding = 4.0f;
    static constexpr float kTextGap = 2.0f;

    static void Describe(Plat::FieldList& fields);

protected:
    void LateUpdate() override;

private:
    // Places a text `top` below the text box's top edge, as tall as its
    // lines; returns that height (0 for an empty text).
    static float StackText(Plat::TextComponent& text, float top);
};

class PlanetStructure_UILineBox : public Plat::Behaviour {
public:
    Plat::Ref<Plat::Image> bg;
    Plat::Sprite sprite0;
    Plat::Sprite sprite1;
    bool first = false;
    // Starts unset so that the first SetFirst always picks a sprite.
    bool firstSet = false;

    void SetFirst(bool value);

    static void Describe(Plat::FieldList& fields);
};

class PlanetStructure_UILayerBoxList : public Plat::Behaviour {
public:
    // The term lookup (the localisation service's by default).
    using Terms = std::function<bool(std::string_view term, std::string& out)>;
    static constexpr float kBottomOffsetMax = -25.0f;
    static constexpr float kClickSlopPX = 3.0f;

    Plat::Ref<Plat::RectTransform> boxesParent;
    Plat::Ref<PlanetStructure_UILayerBox> boxProtoform;
    std::vector<Plat::Ref<PlanetStructure_UILayerBox>> boxesPool;
    std::vector<Plat::Ref<PlanetStructure_UILayerBox>> boxesList;
    Plat::Ref<Plat::RectTransform> lineBoxesParent;
    Plat::Ref<PlanetStructure_UILineBox> lineBoxProtoform;
    std::vector<Plat::Ref<PlanetStructure_UILineBox>> lineBoxesPool;
    std::vector<Plat::Ref<PlanetStructure_UILineBox>> lineBoxesList;
    Plat::Ref<SolarBody> body;
    Plat::Ref<SC_PlanetStructure_Body> structureBody;
    float layersWeight = 0.0f;
    bool pointerDown = false;
    bool clickPossible = false;
    Plat::Vector2 pointerDownPosition;
    bool hiddenOnClick = false;

    // The planet-structure view's body holder (the lead joins the view's
    // `body` here); null: the interior scene's `body`, which the view sets.
    SolarBodyValue* viewBody = nullptr;
    // The component that holds `viewBody` (the view); once it is gone the
    // holder is gone too and is no longer touched.
    Plat::Ref<Plat::Component> viewBodyOwner;
    Terms terms;

    void UpdateLayers();
    void Clear();
    PlanetStructure_UILayerBox* AddBox();
    PlanetStructure_UILineBox* AddLineBox();
    bool IsPointerOver(const Plat::Vector2& screenPoint) const;

    // The per-frame layout with the model's top and core bottom already on
    // screen (pixels), for tests.
    void LayoutFromScreen(const Plat::Vector2& topScreen, const Plat::Vector2& bottomScreen);
    // The box column's flexible heights in box order (for tests).
    int clicks() const { return clicks_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    SolarBodyValue* BodyHolder() const;
    bool Term(std::string_view term, std::string& out) const;
    // Whether a term's text is the current language's own rather than the
    // English text standing in for a missing translation.
    bool InCurrentLanguage(std::string_view term) const;
    static constexpr std::string_view kEnglish = "English";
    void Subscribe(bool on);
    SolarBodyValue* subscribedBody_ = nullptr;
    Plat::Ref<Plat::Component> subscribedOwner_;
    bool subscribedLanguage_ = false;
    int clicks_ = 0;
};

// Registers the box types so that the list can copy its templates (done by
// the list itself when it wakes; idempotent).
void RegisterInteriorWidgetComponents(Plat::ComponentRegistry& registry);

}  // namespace CaelixControl
