#pragma once
// Caelix::SKV3::UI::Screens::SKV3UIScreen_SceneView: the application's main
// screen over the 3D scene. It owns the bottom controls with the selection
// card, the explore menu at the left, the structure-layer panel shown with
// a planet's interior, the top-right buttons, and a scene rectangle that
// covers the part of the screen right of the menu.
//
// After each frame's updates (and at once when it opens or closes, when the
// user opens or closes the menu, or hides the interface) one pass decides
// which target the menu shows (the user's choice, else the view's focus in
// the planet-orbit, planet-system and star-system views), whether the menu
// and the controls are open, what the card shows, whether the interior is
// shown (turning the view once onto the cut-away), and shifts the cameras'
// projection so that the scene stays centred beside the menu. The pass
// only copies into its four targets, and every part it feeds compares what
// it is given with what it holds, so a pass that changes nothing builds
// nothing. Main thread only.

#include "app/shell/SKV3ScreenHooks.h"
#include "app/shell/SKV3UIScreen.h"
#include "engine/ElementTarget.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"

#include <functional>
#include <string>

namespace Plat {
class FieldList;
class RectTransform;
class ScreenRect;
class TextComponent;
}  // namespace Plat

namespace Caelix {
class View;
namespace SKV3 {
class ViewPresets;
}
namespace ViewAddons::PlanetStructure {
class PlanetStructureAddon;
}
}  // namespace Caelix

namespace Caelix::SKV3::UI::Screens {

namespace Components::SceneView {
class Controls;
class PlanetMenu;
class TRButtons;
}  // namespace Components::SceneView

class SKV3UIScreen_SceneView : public SKV3UIScreen, public ExploreMenuOwner {
public:
    // The structure-layer panel (its own component, attached into
    // structureLayersRect by AttachStructureLayers).
    struct StructureLayerHooks {
        std::function<void(const Element::Target&)> setTarget;
        std::function<void(bool open)> open;
        std::function<void()> finish;
    };

    // ---- Fields, in declaration order ------------------------------------
    Plat::Ref<Plat::RectTransform> sceneRect;
    Plat::Ref<Components::SceneView::Controls> controls;
    Plat::Ref<Components::SceneView::PlanetMenu> planetMenu;
    Plat::Ref<Plat::RectTransform> structureLayersRect;
    StructureLayerHooks structureLayers;
    Plat::Ref<Components::SceneView::TRButtons> trButtons;
    Element::Target manualMenuTarget;
    Element::Target autoMenuTarget;
    Element::Target menuTarget;
    Element::Target autoSelTarget;
    bool clearManualMenuTargetOnDeselect = true;
    bool menuManuallyClosed = false;
    Plat::Ref<Plat::TextComponent> fieldVersion;
    bool uiManuallyClosed = false;

    std::string GetScreenID() const override { return "SceneView"; }
    std::string GetSubScreenID() const override;
    void Init(SKV3UIControl* manager) override;

    void OpenExploreMenu(const Element::Target& target) override;
    bool ExploreMenuOpened() const override;
    bool ExploreMenuBack() override;
    void CloseExploreMenu();
    void SwitchUIManuallyClosed();
    bool IsUIManuallyClosed() const { return uiManuallyClosed; }
    void ClearMenuManuallyClosed() { menuManuallyClosed = false; }
    void UpdateContent();

    TweenStatus tweenStatus() const override { return status_; }
    FinalStatus finalStatus() const override;
    void TweenOpen() override;
    void TweenClose() override;
    void TweenFinish() override;
    void UpdateTweenStatus() override;
    float GetTweenOpenedPercent() override;

    // Whether the structure add-on was last turned onto a tilted body (for
    // the tests): the extra rotation of the last turn.
    Plat::Quaternion lastStructureRotation = Plat::Quaternion::identity;
    // The extra rotation of the interior view: tilted bodies (axial tilt
    // above 45 degrees) 170 about up, then -30 about right; others -80, 30.
    static Plat::Quaternion StructureRotation(bool tilted);

    // Attaches the structure-layer panel into its container and sets its
    // hooks (SceneViewContents.cpp).
    void AttachStructureLayers();

    static void Describe(Plat::FieldList& fields);

protected:
    void Build() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    View* view() const;
    ViewPresets* presets() const;
    ViewAddons::PlanetStructure::PlanetStructureAddon* structureAddon() const;
    void UpdateStructure();
    void UpdateCameraCenter();
    // The off-screen pointer's area ends left of the zoom bar and below the
    // top-right buttons (where they show), so the arrow never lies on them.
    void UpdateSearchPointerArea();

    TweenStatus status_ = TweenStatus::Closed;
    bool structureOpen_ = false;
    // The structure-layer panel is made once, whatever the Init calls.
    bool structureLayersAttached_ = false;
    float sceneRectQ_ = -1.0f;
    Plat::Ref<Plat::ScreenRect> searchPointerArea_;
    Plat::Vector2 searchPointerAreaMax_{1.0f, 1.0f};
    Plat::Ref<Plat::RectTransform> zoomBarRect_;
    bool searchPointerLooked_ = false;
};

}  // namespace Caelix::SKV3::UI::Screens
