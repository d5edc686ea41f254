#pragma once
// Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenu: the explore
// menu of the scene-view screen. A panel that slides in from the left edge
// between three positions (closed, a narrow shortcut strip, fully open) by
// one value, openedPercent (0 hidden, 1 open); it classifies its target
// (planet, moon, dwarf planet, the Sun, another star, a Messier object),
// shows the buttons that fit it and the current view, switches between its
// contents (the action column, the encyclopedia texts, the interior, the
// star page, the Messier page) and runs the button actions.
//
// The encyclopedia contents are separate components; the menu gives each
// one container rectangle (content*Rect) and reaches them only through the
// hooks of AttachContents (PlanetMenuContents.cpp): whether a content
// accepts a target, and feeding it the target. Until a content is attached
// the menu uses the fall-backs written there.
//
// The slide is the menu's own eased value (stepped after each frame's
// updates), so sliding allocates nothing. Main thread only.

#include "engine/ElementTarget.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "ui/base/EaseOne.h"
#include "ui/base/UITweenScreen.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Plat {
class FieldList;
class RectTransform;
class ScrollRect;
class Scrollbar;
class TextComponent;
class SceneObject;
class Camera;
}  // namespace Plat

namespace Caelix {
class Body;
class View;
namespace Stars {
class StarsGroup;
}
namespace DeepSpace {
class MessierObject;
}
namespace UI {
class UIButton;
class UITweenOpener;
}  // namespace UI
namespace SKV3 {
class SKV3Engine;
class ViewPresets;
namespace UI {
class SKV3UIControl;
}
}  // namespace SKV3
}  // namespace Caelix

namespace Caelix::SKV3::UI::Screens::Components::SceneView {

namespace PlanetMenuAddons {

class TitleButtonPlanet;
class TitleButtonMessier;

// The action column of the menu (no behaviour of its own).
class ContentPlanetMenu : public Plat::Behaviour {
public:
    Plat::Ref<Caelix::UI::UIButton> buttonVisit;
    Plat::Ref<Caelix::UI::UIButton> buttonPlanetSystem;
    Plat::Ref<Caelix::UI::UIButton> buttonPlanetOrbit;
    Plat::Ref<Caelix::UI::UIButton> buttonNearStars;
    Plat::Ref<Caelix::UI::UIButton> buttonEncyclopedia;
    Plat::Ref<Caelix::UI::UIButton> buttonStructure;
    Plat::Ref<Caelix::UI::UIButton> buttonSolarSystem;
    Plat::Ref<Caelix::UI::UIButton> buttonNightsky;
    Plat::Ref<Caelix::UI::UIButton> buttonSwitchPlanet;
    Plat::Ref<Caelix::UI::UIButton> buttonSwitchStar;
    Plat::Ref<Plat::SceneObject> holderButtonSolarSystem;
    Plat::Ref<Plat::SceneObject> holderButtonNightsky;
    Plat::Ref<Plat::SceneObject> holderSwitchTexture;
    Plat::Ref<Caelix::UI::UIButton> buttonSwitchTextureOrbit;
    Plat::Ref<Caelix::UI::UIButton> buttonSwitchTextureSurface;

    static void Describe(Plat::FieldList& fields);
};

}  // namespace PlanetMenuAddons

class PlanetMenu : public Caelix::UI::UITweenScreen {
public:
    enum class PositionType { Opened = 0, Closed = 1, Shortcut = 2 };
    enum class ContentType {
        None = 0,
        PlanetMenu = 1,
        PlanetEncyclopedia = 2,
        PlanetStructure = 3,
        Messier = 4,
        StarEncyclopedia = 5
    };
    static std::string_view ContentTypeName(ContentType type);

    // The hooks of the encyclopedia contents (set by AttachContents).
    struct ContentHooks {
        // Whether a content (PlanetEncyclopedia, PlanetStructure) has
        // something for the target.
        std::function<bool(ContentType, const Element::Target&)> accepts;
        // Hands a content the target (after the classification accepted it).
        std::function<void(ContentType, const Element::Target&)> feed;
        // The star page: whether the star is being visited (its own visit
        // button hides, its encyclopedia field shows).
        std::function<void(bool visited)> starVisited;
    };

    // ---- Fields, in declaration order ------------------------------------
    Plat::Ref<SKV3::UI::SKV3UIControl> ui;
    Plat::Ref<Plat::RectTransform> panel;
    Plat::Ref<Caelix::UI::UITweenOpener> shortOpener;
    std::array<Plat::Vector3, 4> panelCorners{};
    Plat::Ref<Plat::Camera> cameraUI;
    PositionType positionType = PositionType::Closed;
    PositionType openedTypeLast = PositionType::Opened;
    float openedPercentLast = -1.0f;
    float openedPercent = 0.0f;
    float shortcutOpenedPercent = 0.1f;
    float tweenDurationOpen = 1.0f;
    float tweenDurationClose = 1.0f;
    float tweenDurationMin = 0.3f;
    ::EaseOne::Ease easeOpen = ::EaseOne::Ease::OutSine;
    ::EaseOne::Ease easeClose = ::EaseOne::Ease::OutSine;
    ::EaseOne::Ease easeCloseToShortcut = ::EaseOne::Ease::OutSine;
    Plat::Ref<Plat::ScrollRect> scrollRect;
    Plat::Ref<Plat::Scrollbar> scrollbar;
    Plat::Ref<Caelix::UI::UIButton> scrollButtonUp;
    Plat::Ref<Caelix::UI::UIButton> scrollButtonDown;
    Plat::Ref<Caelix::UI::UIButton> buttonClose;
    // The body or star title: name, back button and frame.
    Plat::Ref<Plat::RectTransform> titlePlanet;
    Plat::Ref<PlanetMenuAddons::TitleButtonPlanet> titlePlanetTitle;
    Plat::Ref<Caelix::UI::UIButton> titlePlanetButton;
    Plat::Ref<Plat::SceneObject> titlePlanetBorder;
    // The Messier title: name, previous, next, list.
    Plat::Ref<Plat::RectTransform> titleMessier;
    Plat::Ref<PlanetMenuAddons::TitleButtonMessier> titleMessierTitle;
    Plat::Ref<Caelix::UI::UIButton> titleMessierButtonLeft;
    Plat::Ref<Caelix::UI::UIButton> titleMessierButtonRight;
    Plat::Ref<Caelix::UI::UIButton> titleMessierButtonCenter;
    Plat::Ref<PlanetMenuAddons::ContentPlanetMenu> contentPlanetMenu;
    // One container per encyclopedia content.
    Plat::Ref<Plat::RectTransform> contentPlanetEncyclopediaRect;
    Plat::Ref<Plat::RectTransform> contentPlanetStructureRect;
    Plat::Ref<Plat::RectTransform> contentMessierRect;
    Plat::Ref<Plat::RectTransform> contentStarEncyclopediaRect;
    // The star page's own visit button (placed in its container; bound to
    // ClickVisitStarFromStarEncyclopedia).
    Plat::Ref<Caelix::UI::UIButton> starPageButtonVisit;
    ContentType contentType = ContentType::None;
    bool isPlanetStructure = false;
    Element::Target target;
    bool isBody = false;
    bool isPlanetMoonDwarfSun = false;
    bool isMoon = false;
    bool hasMoons = false;
    bool isStar = false;
    bool isSun = false;
    Plat::Ref<Stars::StarsGroup> starsGroup;
    int starID = -1;
    bool isMessier = false;
    int enableFrame = -1;
    ContentHooks contents;

    // ---- Tween screen ---------------------------------------------------
    void InitTweenScreen() override;
    TweenStatus tweenStatus() const override { return status_; }
    FinalStatus finalStatus() const override;
    void TweenOpen() override;
    void TweenClose() override;
    void TweenFinish() override;
    void UpdateTweenStatus() override { UpdateTweenStatus(false); }
    void UpdateTweenStatus(bool force);
    float GetTweenOpenedPercent() override { return openedPercent; }

    // Lays the menu out below its object (once); called by Init.
    void Build();
    void Init(SKV3::UI::SKV3UIControl* manager);
    void TweenOpenShort();
    void SwitchOpenedPositionType();
    void ResetLastOpenedShortcutOrOpenIfShortcut();
    void SetPositionType(PositionType type, bool tween);
    float GetRightCornerScreenPercentPosition();
    void SetTarget(const Element::Target& t);
    void SetContent(ContentType k);
    void UpdateOrbitOrPlanetSystem();
    void UpdateSwitchTexture();
    std::string GetSubScreenID() const { return std::string(ContentTypeName(contentType)); }

    static bool IsTargetValidForMenu(const Element::Target& t);
    static DeepSpace::MessierObject* GetMessierFromTarget(const Element::Target& t);
    // The Messier number after `number` in the direction of `sign`, wrapped
    // into 1..110.
    static int NextMessierNumber(int number, int sign);

    // ---- Actions ------------------------------------------------------------
    void ClickMenuBack();
    void ClickVisitAndPlanetOrbit();
    void ClickVisitStarFromStarEncyclopedia();
    void ClickPlanetSystem();
    void ClickNearStars();
    void ClickEncyclopedia();
    void ClickStructure();
    void ClickSolarSystem();
    void ClickNightsky();
    void ClickSwitchPlanet();
    void ClickSwitchStar();
    void ClickMessierList();
    void ClickMessierPrev() { SelectMessierID(-1); }
    void ClickMessierNext() { SelectMessierID(1); }
    void ClickSwitchTextureOrbit() { SwitchTexture(false); }
    void ClickSwitchTextureSurface() { SwitchTexture(true); }
    void SelectMessierID(int sign);

    // Attaches the encyclopedia contents into their containers and sets
    // the hooks (PlanetMenuContents.cpp).
    void AttachContents();

    static void Describe(Plat::FieldList& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    SKV3Engine* engine() const;
    View* view() const;
    ViewPresets* presets() const;
    void PlacePanel();
    void StopSlide() { slideActive_ = false; }
    void StepSlide();
    void SwitchTexture(bool surface);
    bool ContentOverflows() const;
    // The current preset or the one the view heads for.
    int PresetAfterMove() const;
    void ShowButton(Caelix::UI::UIButton* b, bool show) const;
    Plat::SceneObject* ContentObject(ContentType k) const;
    void UpdateTitleName();

    TweenStatus status_ = TweenStatus::Closed;
    bool built_ = false;
    bool contentsBound_ = false;
    // The slide: from, to, its duration and time so far, its ease.
    bool slideActive_ = false;
    float slideFrom_ = 0.0f;
    float slideTo_ = 0.0f;
    float slideDuration_ = 0.0f;
    float slideTime_ = 0.0f;
    ::EaseOne::Ease slideEase_ = ::EaseOne::Ease::OutSine;
    std::int64_t slideFrame_ = -1;
    float panelWidth_ = 480.0f;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView
