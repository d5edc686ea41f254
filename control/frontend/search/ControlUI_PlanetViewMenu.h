#pragma once
// The planet menu: the side panel over the planet-system (or -structure)
// view that names its body and kind and offers the ways of looking at it
// (its planet's system, its orbit, its interior, its encyclopedia page, a
// switch to another body, and for Venus its clouds or its bare surface). In
// its structure and encyclopedia forms it shows those articles instead of
// the view buttons. While open it narrows the scene to the rest of the
// screen: the base cameras' projections are shifted right by the menu's
// share and the views frame their body in the share left; picking and
// labels of bodies are off. Main thread only.
//
// PlanetMenuLink is what the menu asks of the views and the scene (the
// views' body holders and widths, interiors, Venus's surface, picking and
// labels); its base answers for a scene without views: no body.

#include "control/widgets/observable/ObjectValue.h"
#include "platform/canvas/CanvasGeometry.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>

namespace Plat {
class RectTransform;
class SceneObject;
class TextComponent;
}  // namespace Plat

namespace CaelixControl {

class SolarBody;
class UI_Stats_Element;

class PlanetMenuLink {
public:
    virtual ~PlanetMenuLink() = default;
    static PlanetMenuLink& Current();
    static void Install(PlanetMenuLink* link);

    // The planet-system and planet-structure views' body holders (null: none).
    virtual SolarBodyValue* PlanetSystemBody() { return nullptr; }
    virtual SolarBodyValue* PlanetStructureBody() { return nullptr; }
    virtual bool PlanetStructureActive() { return false; }
    // The share of the screen width both views frame their body in.
    virtual void SetWidthPercent(float) {}
    // The planet whose moons include the body (the nearest enclosing body
    // that lists it), else the body itself.
    virtual SolarBody* PlanetOf(SolarBody* body);
    virtual bool IsSun(SolarBody* body);
    virtual bool HasInterior(SolarBody*) { return false; }
    virtual std::string LocalizedName(SolarBody* body);
    virtual std::string LocalizedKind(SolarBody* body);
    // Venus's sphere: whether it shows its surface, and the switch.
    virtual bool VenusShowsSurface() { return false; }
    virtual void SetVenusSurface(bool) {}
    // Body picking in the scene, the body labels, the planet-system view's
    // switches sent again.
    virtual void SetBodyPicking(bool) {}
    virtual void HideBodyLabels() {}
    virtual void ResendPlanetSystemOptions() {}
    // The scene selection's selected body holder (null: none), and the
    // interface picture of a body drawn into `holder` (null body: cleared).
    virtual SolarBodyValue* SelectedBody() { return nullptr; }
    virtual void SetBodyPicture(Plat::SceneObject& /*holder*/, SolarBody* /*body*/) {}
};

// The bar over the planet-system view: the body's name and kind, back,
// options and find.
class ControlUI_PlanetViewScene : public Plat::Behaviour {
public:
    Plat::Ref<UI_Stats_Element> ButtonBack;
    Plat::Ref<UI_Stats_Element> ButtonOptions;
    Plat::Ref<UI_Stats_Element> ButtonFind;
    Plat::Ref<Plat::TextComponent> T_BodyTopic;
    Plat::Ref<Plat::TextComponent> T_BodyType;
    std::function<void()> OnButtonBack;
    std::function<void()> OnButtonOptions;
    std::function<void()> OnButtonFind;
    Plat::Ref<SolarBody> Body;

    static ControlUI_PlanetViewScene* Create(Plat::RectTransform& parent);
    void OnPlanetViewBodyChange();
    void UpdateTopic();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    SolarBodyValue* subscribed_ = nullptr;
};

// The selected body's picture and name; its button opens the body's planet
// menu (or a comet's dates). The picture stays prepared while hidden.
class ControlUI_SelBodyPanel : public Plat::Behaviour {
public:
    Plat::Ref<Plat::TextComponent> T_Topic;
    Plat::Ref<Plat::TextComponent> T_Sub_Explore;
    Plat::Ref<Plat::TextComponent> T_Sub_SetTime;
    Plat::Ref<UI_Stats_Element> button;
    Plat::Ref<Plat::SceneObject> picture;
    std::function<void()> onButton;

    static ControlUI_SelBodyPanel* Create(Plat::RectTransform& parent);
    void UpdateBody();
    void UpdateBodyName();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    SolarBodyValue* subscribed_ = nullptr;
};

class ControlUI_PlanetViewMenu : public Plat::Behaviour {
public:
    enum class Type : int { None = 0, Default = 1, Structure = 2, Encyclopedia = 3 };
    // The widest the menu gets, canvas units.
    static constexpr float MaxWidth = 900.0f;

    Plat::Ref<UI_Stats_Element> ButtonBack;
    Plat::Ref<UI_Stats_Element> ButtonSwitch;
    Plat::Ref<Plat::TextComponent> T_BodyTopic;
    Plat::Ref<Plat::TextComponent> T_BodyType;
    Plat::Ref<Plat::SceneObject> ViewButtons;
    Plat::Ref<Plat::SceneObject> StructureTexts;
    Plat::Ref<Plat::SceneObject> EncyclopediaTexts;
    Plat::Ref<UI_Stats_Element> ButtonViewPlanetSystem;
    Plat::Ref<UI_Stats_Element> ButtonViewOrbit;
    Plat::Ref<UI_Stats_Element> ButtonViewStructure;
    Plat::Ref<UI_Stats_Element> ButtonViewEncyclopedia;
    Plat::Ref<Plat::SceneObject> SwitchToSurfaceOrbitHolder;
    Plat::Ref<UI_Stats_Element> ButtonSwitchToSurface;
    Plat::Ref<UI_Stats_Element> ButtonSwitchToOrbit;
    std::function<void()> OnButtonBack;
    std::function<void()> OnButtonSwitch;
    std::function<void()> OnButtonViewPlanetSystem;
    std::function<void()> OnButtonViewOrbit;
    std::function<void()> OnButtonViewStructure;
    std::function<void()> OnButtonViewEncyclopedia;
    Plat::Ref<SolarBody> Body;
    Plat::Ref<SolarBody> Planet;
    Type type = Type::Default;
    Plat::Ref<Plat::RectTransform> rtParent;
    Plat::Ref<Plat::RectTransform> rtSelf;
    Plat::CanvasRect rectParent;
    Plat::CanvasRect rectSelf;
    float sceneWidthPercent = 1.0f;

    // The menu laid out by code at the left edge of `parent`.
    static ControlUI_PlanetViewMenu* Create(Plat::RectTransform& parent);

    void SetType(Type t);
    void SwitchVenusToSurface(bool surface);
    void UpdateVenusSurface();
    void OnPlanetViewBodyChange();
    void UpdateTopic();
    void UpdateSizes();
    // Ties the buttons to the actions (once; run when made and on the first frame).
    void WireButtons();

protected:
    void Start() override { WireButtons(); }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Subscribe(bool on);
    static void ResetProjections();
    SolarBodyValue* subscribedSystem_ = nullptr;
    SolarBodyValue* subscribedStructure_ = nullptr;
    bool wired_ = false;
    float width_ = -1.0f;
};

}  // namespace CaelixControl
