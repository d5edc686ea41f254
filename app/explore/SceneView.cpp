/*
 * Decides on each frame which object the explore menu is about and arranges the screen around that
 * menu. The user operations mostly change flags and manualMenuTarget; UpdateContent turns these,
 * the selection, the view's focus and the nearest preset into one menuTarget, then opens or closes
 * the menu and the bottom controls, drives the structure cut-away and moves the camera centre into
 * the free part. LateUpdate repeats this pass, so state set between frames is picked up by itself.
 * TweenOpen and TweenClose set status_ and run the pass; UpdateTweenStatus settles status_ once
 * the parts stand still.
 */
#include "app/explore/SceneView.h"

#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3UIControl.h"
#include "app/shell/ViewPresets.h"
#include "app/explore/PlanetMenu.h"
#include "app/explore/SceneViewControls.h"
#include "app/explore/SceneViewKit.h"
#include "app/explore/SceneViewSelPanel.h"
#include "app/explore/TRButtons.h"
#include "app/explore/Zoombar.h"
#include "engine/Body.h"
#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "orbits/Calc.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScreenRect.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Screen.h"
#include "platform/math/Vector3.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"
#include "view_addons/cutaway/PlanetStructureAddon.h"
#include "view_addons/overlays/SearchPointer.h"
#include "view_addons/interact/ViewAddonsList.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Caelix::SKV3::UI::Screens {

namespace UIKit = Caelix::UI::Kit;
namespace SV = Components::SceneView;
using Preset = ViewPresets::Type;
using Caelix::ViewAddons::PlanetStructure::PlanetStructureAddon;

// ---- Layout ------------------------------------------------------------------

void SKV3UIScreen_SceneView::Build()
{
    Plat::RectTransform* root = GetComponent<Plat::RectTransform>();
    if (!root) root = sceneObject().AddComponent<Plat::RectTransform>();
    root->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});

    sceneRect = UIKit::Rect(*root, "SceneRect");

    Plat::RectTransform* c = UIKit::Rect(*root, "Controls");
    controls = c->sceneObject().AddComponent<SV::Controls>();
    controls->Build();

    // The structure-layer panel over the scene part, beside the menu.
    structureLayersRect = UIKit::Rect(*sceneRect, "StructureLayers");
    structureLayersRect->sceneObject().SetActive(false);

    Plat::RectTransform* m = UIKit::Rect(*root, "PlanetMenu");
    planetMenu = m->sceneObject().AddComponent<SV::PlanetMenu>();
    planetMenu->Build();

    Plat::RectTransform* tr = UIKit::Rect(*root, "TRButtons");
    trButtons = tr->sceneObject().AddComponent<SV::TRButtons>();
    trButtons->Build();

    Plat::RectTransform* version = UIKit::Rect(*root, "Version");
    UIKit::Place(version, UIKit::Anchor::BottomRight, {UIKit::Margin, 2.0f}, {320.0f, 24.0f});
    fieldVersion = UIKit::Label(*version, "Text", "", UIKit::Smallest, Plat::TextAlignment::Right, UIKit::TextDisabled);
}

// ---- Set-up ------------------------------------------------------------------

void SKV3UIScreen_SceneView::Init(SKV3UIControl* manager)
{
    SKV3UIScreen::Init(manager);
    status_ = TweenStatus::Closed;
    if (controls) controls->Init(manager);
    if (planetMenu) planetMenu->Init(manager);
    if (!structureLayersAttached_) {
        structureLayersAttached_ = true;
        AttachStructureLayers();
    }
    if (trButtons) trButtons->Init(manager);
    // Removed before added: a second Init binds the close button once.
    if (planetMenu && planetMenu->buttonClose) {
        planetMenu->buttonClose->onClick -= {this, &SKV3UIScreen_SceneView::CloseExploreMenu};
        planetMenu->buttonClose->onClick += {this, &SKV3UIScreen_SceneView::CloseExploreMenu};
    }
    if (fieldVersion) fieldVersion->sceneObject().SetActive(false);
}

std::string SKV3UIScreen_SceneView::GetSubScreenID() const
{
    SV::PlanetMenu* m = planetMenu.get();
    if (!m || m->finalStatus() == FinalStatus::Closed) return {};
    return m->GetSubScreenID();
}

View* SKV3UIScreen_SceneView::view() const
{
    SKV3Engine* e = ui ? ui->engine.get() : nullptr;
    return e ? e->view.get() : nullptr;
}

ViewPresets* SKV3UIScreen_SceneView::presets() const
{
    SKV3Engine* e = ui ? ui->engine.get() : nullptr;
    return e ? e->viewPresets.get() : nullptr;
}

// Null in three cases: no add-on list for the view, an empty slot, or an add-on of another type,
// which the dynamic_cast rejects.
PlanetStructureAddon* SKV3UIScreen_SceneView::structureAddon() const
{
    ViewAddons::ViewAddonsList* list = ViewAddons::ViewAddonsList::ForView(view());
    return list ? dynamic_cast<PlanetStructureAddon*>(list->planetStructure.get()) : nullptr;
}

// ---- User operations ---------------------------------------------------------

void SKV3UIScreen_SceneView::OpenExploreMenu(const Element::Target& target)
{
    manualMenuTarget.CopyFrom(target);
    manualMenuTarget.ConvertElementToElementGroupIfPossible();
    // Without this, step 5 of UpdateContent would keep the menu closed after an earlier
    // CloseExploreMenu.
    menuManuallyClosed = false;
    UpdateContent();
}

bool SKV3UIScreen_SceneView::ExploreMenuOpened() const
{
    const SV::PlanetMenu* m = planetMenu.get();
    return m && m->finalStatus() != FinalStatus::Closed && m->positionType == SV::PlanetMenu::PositionType::Opened;
}

// Returns true when the menu used the step back, false when there was no open menu to act on. The
// three pages named here lie above the menu and step down to it.
bool SKV3UIScreen_SceneView::ExploreMenuBack()
{
    SV::PlanetMenu* m = planetMenu.get();
    if (!m || !ExploreMenuOpened()) return false;
    using Content = SV::PlanetMenu::ContentType;
    const Content c = m->contentType;
    if (c == Content::PlanetEncyclopedia || c == Content::PlanetStructure || c == Content::StarEncyclopedia) {
        m->ClickMenuBack();
    } else {
        // The menu itself, and the Messier page, which has no page below.
        CloseExploreMenu();
        UpdateContent();
    }
    return true;
}

// Both parts are needed: clearing the manual target alone would let an automatic target open the
// menu again, which the flag prevents until OpenExploreMenu resets it. The menu itself moves in
// the next pass.
void SKV3UIScreen_SceneView::CloseExploreMenu()
{
    manualMenuTarget.ClearElement();
    menuManuallyClosed = true;
}

void SKV3UIScreen_SceneView::SwitchUIManuallyClosed()
{
    uiManuallyClosed = !uiManuallyClosed;
    UpdateContent();
}

// A turn about the up axis and a tilt about the right axis, in degrees; in the product the tilt
// acts first. UpdateStructure picks the variant by the body's axial tilt.
Plat::Quaternion SKV3UIScreen_SceneView::StructureRotation(bool tilted)
{
    const Plat::Quaternion a = Plat::Quaternion::AngleAxis(tilted ? 170.0f : -80.0f, Plat::Vector3::up);
    const Plat::Quaternion b = Plat::Quaternion::AngleAxis(tilted ? -30.0f : 30.0f, Plat::Vector3::right);
    return a * b;
}

// ---- The pass ---------------------------------------------------------------------

void SKV3UIScreen_SceneView::UpdateContent()
{
    View* v = view();
    SV::PlanetMenu* menu = planetMenu.get();
    SV::Controls* ctl = controls.get();
    // UpdateStructure and UpdateCameraCenter use the menu and the view unchecked and rely on this
    // return.
    if (!v || !menu || !ctl) return;
    ViewPresets* vp = presets();

    // 1. Selection.
    static const Element::Target none;
    const Element::Target& s = v->pointerEvents ? v->pointerEvents->GetElementSel() : none;
    const bool sValid = SV::PlanetMenu::IsTargetValidForMenu(s);
    if (sValid && manualMenuTarget.IsNonEmpty() && !s.EqualsCountingWithCreatedGroupChild(&manualMenuTarget)) {
        // A new valid selection takes over a manual target that exists but does not create one
        // here, so selecting alone opens no menu.
        manualMenuTarget.CopyFrom(s);
        manualMenuTarget.ConvertElementToElementGroupIfPossible();
    } else if (s.IsEmpty() && manualMenuTarget.IsNonEmpty() && clearManualMenuTargetOnDeselect) {
        // Reached with nothing selected. An object that is selected but not fit for the menu gets
        // to neither branch, and the manual target stays.
        manualMenuTarget.ClearElement();
    }

    // 2. Automatic targets.
    autoMenuTarget.ClearElement();
    autoSelTarget.ClearElement();
    const Element::Target& f = v->target().focus();
    const Preset p = vp ? vp->GetNearestPresetFromViewAfterMove() : Preset::Other;
    // A bit set indexed by the preset's enum value: 0x54 is binary 1010100, so values 2, 4 and 6
    // pass, while 3 gives 0x54 >> 3 = binary 1010 with its lowest bit clear. Renumbering the enum
    // changes which presets open the menu.
    constexpr unsigned kMenuPresets = 0x54;
    if (f.GetElementOrCreatedGroupKeyElement() && SV::PlanetMenu::IsTargetValidForMenu(f) &&
        ((kMenuPresets >> static_cast<unsigned>(p)) & 1u)) {
        autoMenuTarget.CopyFrom(f);
        if (p == Preset::PlanetOrbit) autoSelTarget.CopyFrom(f);
    }

    // 3. Menu target.
    if (manualMenuTarget.IsNonEmpty())
        menuTarget.CopyFrom(manualMenuTarget);
    else if (autoMenuTarget.IsNonEmpty())
        menuTarget.CopyFrom(autoMenuTarget);
    else
        menuTarget.ClearElement();

    // 4. Selection card.
    if (SV::SelPanel* card = ctl->selPanel.get()) card->SetTarget(s.IsNonEmpty() ? &s : &autoSelTarget);

    // 5. Menu open or closed.
    bool newTarget = false;
    if (finalStatus() == FinalStatus::Closed || menuTarget.IsEmpty() || menuManuallyClosed || uiManuallyClosed) {
        menu->TweenClose();
    } else {
        // Once the menu is to be open, a valid selection becomes its target and is kept as the
        // manual one, so that it outlasts the automatic target that may have opened the menu.
        if (sValid) {
            manualMenuTarget.CopyFrom(s);
            menuTarget.CopyFrom(s);
        }
        // Worked out before TweenOpen and SetTarget, both of which change what it compares.
        newTarget = !menu->target.EqualsCountingWithCreatedGroupChild(&menuTarget) ||
                    menu->finalStatus() == FinalStatus::Closed;
        menu->TweenOpen();
        menu->SetTarget(menuTarget);
    }

    // 6. Bottom controls.
    const bool controlsOpen = !uiManuallyClosed && finalStatus() == FinalStatus::Opened &&
                              menu->GetTweenOpenedPercent() < menu->shortcutOpenedPercent + 0.1f &&
                              (menu->finalStatus() == FinalStatus::Closed || ctl->GetTweenOpenedPercent() > 0.5f);
    // The controls wait until the menu is nearly out of the way. With a shortcutOpenedPercent of
    // 0.3 the menu has to be below 0.4; if it is closing, that is enough, but beside an open menu
    // the controls stay only when they are already more than half out.
    if (controlsOpen)
        ctl->TweenOpen();
    else
        ctl->TweenClose();

    // 7. A jump to a new view on a new target: the menu stands open at once.
    if (vp && vp->IsMajorChange() && newTarget) {
        if (menu->finalStatus() == FinalStatus::Closed) {
            menu->TweenFinish();
        } else {
            menu->TweenOpenShort();
            ctl->TweenClose();
            // TweenFinish jumps to the end of the tween under way, so TweenClose has to come
            // first; together they overrule what step 6 asked for.
            ctl->TweenFinish();
        }
    }

    // 8. Structure mode; 9. camera centre and scene rectangle.
    UpdateStructure();
    UpdateCameraCenter();
}

void SKV3UIScreen_SceneView::UpdateStructure()
{
    SV::PlanetMenu* menu = planetMenu.get();
    PlanetStructureAddon* addon = structureAddon();
    const bool on =
        finalStatus() == FinalStatus::Opened && menu->finalStatus() == FinalStatus::Opened && menu->isPlanetStructure;
    if (on) {
        if (structureLayers.setTarget) structureLayers.setTarget(menu->target);
        // structureOpen_ makes open(true) and open(false) fire once per change, although this runs
        // on every frame.
        if (!structureOpen_) {
            structureOpen_ = true;
            if (structureLayers.open) structureLayers.open(true);
        }
        // Only a new target gets here. SetTarget below makes the two equal, so the preset and the
        // rotation are not forced on the user again in the next frame.
        if (addon && !addon->target().EqualsCountingWithCreatedGroupChild(&menu->target)) {
            ViewPresets* vp = presets();
            if (vp) vp->SetPreset(Preset::PlanetOrbit, menu->target);
            Element* e = menu->target.GetElementOrCreateGroupKeyElement(view(), this);
            Body* b = e ? e->body() : nullptr;
            Calc* calc = b ? b->calc() : nullptr;
            // The sign does not matter: 98 and -98 count as tilted, 23 does not. A body without a
            // calc counts as not tilted.
            const bool tilted = calc && std::fabs(calc->axialTilt) > 45.0f;
            lastStructureRotation = StructureRotation(tilted);
            if (vp) vp->RotateAccordingToTargetViewRotation(menu->target, true, lastStructureRotation, false);
            // The add-on draws the cut-away only while it runs.
            if (!addon->sceneObject().activeSelf()) addon->sceneObject().SetActive(true);
            addon->SetTarget(menu->target);
        }
        return;
    }
    if (structureOpen_) {
        structureOpen_ = false;
        if (structureLayers.open) structureLayers.open(false);
    }
    // Tested so that ClearTarget does not run on every frame spent outside structure mode.
    if (addon && (addon->target().IsNonEmpty() || addon->GetCurrentBody())) addon->ClearTarget();
}

void SKV3UIScreen_SceneView::UpdateCameraCenter()
{
    View* v = view();
    SV::PlanetMenu* menu = planetMenu.get();
    float q = 0.0f;
    if (menu->tweenStatus() == TweenStatus::Closed) {
        v->ResetCameraCenterPoint();
    } else {
        q = menu->GetRightCornerScreenPercentPosition();
        if (q != 0.0f) {
            // t is the middle of the part right of the menu, and x carries it over to a range from
            // 1 to -1. With the menu's edge at q = 0.4, t = 0.4 + 0.6 * 0.5 = 0.7 and x = 1 - 1.4
            // = -0.4; q = 0 would give x = 0, the plain centre.
            const float t = q + (1.0f - q) * 0.5f;
            const float x = 1.0f + (-1.0f - 1.0f) * t;
            v->SetCameraCenterPoint(x, 0.0f);
        } else {
            v->ResetCameraCenterPoint();
        }
    }
    if (q != sceneRectQ_) {
        sceneRectQ_ = q;
        if (Plat::RectTransform* r = sceneRect.get()) r->Set({q, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    }
}

// ---- Tween screen --------------------------------------------------------------------

SKV3UIScreen_SceneView::FinalStatus SKV3UIScreen_SceneView::finalStatus() const
{
    // Where the screen is heading, not where it is: Opening already counts as Opened and Closing
    // as Closed.
    return status_ == TweenStatus::Opening || status_ == TweenStatus::Opened ? FinalStatus::Opened
                                                                             : FinalStatus::Closed;
}

// A screen that is still closing can be turned round, since its final status is Closed already.
// status_ changes before UpdateContent, which reads it to decide on the menu and the controls.
void SKV3UIScreen_SceneView::TweenOpen()
{
    if (finalStatus() != FinalStatus::Closed) return;
    status_ = TweenStatus::Opening;
    if (!sceneObject().activeSelf()) sceneObject().SetActive(true);
    for (const auto& o : pairObjectsActiveWithFinalStatus)
        if (o && !o->activeSelf()) o->SetActive(true);
    if (trButtons) trButtons->TweenOpen();
    UpdateContent();
    UpdateTweenStatus();
}

void SKV3UIScreen_SceneView::TweenClose()
{
    if (finalStatus() == FinalStatus::Closed) return;
    // The object stays active until UpdateTweenStatus finds the controls and the menu at rest;
    // switching it off here would cut their tweens short.
    status_ = TweenStatus::Closing;
    for (const auto& o : pairObjectsActiveWithFinalStatus)
        if (o && o->activeSelf()) o->SetActive(false);
    if (trButtons) trButtons->TweenClose();
    UpdateContent();
    UpdateTweenStatus();
}

void SKV3UIScreen_SceneView::UpdateTweenStatus()
{
    if (status_ == TweenStatus::Opened || status_ == TweenStatus::Closed) return;
    auto moving = [](Caelix::UI::UITweenScreen* s) {
        return s && (s->tweenStatus() == TweenStatus::Opening || s->tweenStatus() == TweenStatus::Closing);
    };
    if (moving(controls.get()) || moving(planetMenu.get())) return;
    if (finalStatus() == FinalStatus::Closed) {
        sceneObject().SetActive(false);
        status_ = TweenStatus::Closed;
    } else {
        status_ = TweenStatus::Opened;
    }
}

void SKV3UIScreen_SceneView::TweenFinish()
{
    if (status_ == TweenStatus::Opened || status_ == TweenStatus::Closed) return;
    const bool closed = finalStatus() == FinalStatus::Closed;
    status_ = closed ? TweenStatus::Closed : TweenStatus::Opened;
    // The pass gives the parts their last orders before they are told to finish, so they jump to
    // the right end.
    UpdateContent();
    if (trButtons) trButtons->TweenFinish();
    if (controls) controls->TweenFinish();
    if (planetMenu) planetMenu->TweenFinish();
    if (structureLayers.finish) structureLayers.finish();
    if (closed && sceneObject().activeSelf()) sceneObject().SetActive(false);
}

// The larger value, since menu and controls give way to each other: a full menu with closed
// controls, 1 and 0, counts as 1 and not as half open.
float SKV3UIScreen_SceneView::GetTweenOpenedPercent()
{
    const float m = planetMenu ? planetMenu->GetTweenOpenedPercent() : 0.0f;
    const float c = controls ? controls->GetTweenOpenedPercent() : 0.0f;
    return m > c ? m : c;
}

void SKV3UIScreen_SceneView::LateUpdate()
{
    // Right to left the bars and buttons change sides (the explore menu
    // and the scene's own rectangle keep their layout).
    if (Plat::RectTransform* root = GetComponent<Plat::RectTransform>()) {
        const Plat::SceneObject* menu = planetMenu ? &planetMenu->sceneObject() : nullptr;
        const Plat::SceneObject* scene = sceneRect ? &sceneRect->sceneObject() : nullptr;
        FollowReadingDirection(root, {menu, scene});
    }
    UpdateTweenStatus();
    UpdateContent();
    // Last, because it measures parts the pass may have just shown or hidden.
    UpdateSearchPointerArea();
}

void SKV3UIScreen_SceneView::UpdateSearchPointerArea()
{
    // Tried again on each frame until the view has an add-on list, then not again, even if the
    // list holds no search pointer.
    if (!searchPointerLooked_) {
        ViewAddons::ViewAddonsList* list = ViewAddons::ViewAddonsList::ForView(view());
        if (!list) return;
        searchPointerLooked_ = true;
        if (auto* addon = dynamic_cast<ViewAddons::SearchPointer::SearchPointerAddon*>(list->searchPointer.get()))
            searchPointerArea_ = addon->pointerArea;
        // The full extent is remembered; each frame starts from it, so the area grows back when a
        // part is hidden.
        if (searchPointerArea_) searchPointerAreaMax_ = searchPointerArea_->anchorMax;
    }
    Plat::ScreenRect* area = searchPointerArea_.get();
    const float w = static_cast<float>(Plat::Screen::width()), h = static_cast<float>(Plat::Screen::height());
    if (!area || !(w > 0.0f) || !(h > 0.0f)) return;
    // A gap of the arrow's reach between the area and the controls.
    const float gap = 0.02f;
    Plat::Vector2 max = searchPointerAreaMax_;
    std::array<Plat::Vector3, 4> c;
    const auto shownRect = [](Plat::Component* part) -> Plat::RectTransform* {
        return part && part->sceneObject().activeInHierarchy() ? part->GetComponent<Plat::RectTransform>() : nullptr;
    };
    if (Plat::RectTransform* r = shownRect(trButtons.get())) {
        r->GetWorldCorners(c);
        // c[0] is the lower left corner in pixels. With a screen 1000 high and the buttons' lower
        // edge at 900 the limit is 0.9 - 0.02 = 0.88; min keeps a lower limit that is already set.
        max.y = std::min(max.y, c[0].y / h - gap);
    }
    if (Plat::RectTransform* r = shownRect(controls ? controls->zoomBar.get() : nullptr)) {
        // The bar itself (its distance labels beside it are left free).
        if (!zoomBarRect_) {
            Plat::SceneObject* bar = r->sceneObject().Find("Bar");
            zoomBarRect_ = bar ? bar->GetComponent<Plat::RectTransform>() : r;
        }
        zoomBarRect_->GetWorldCorners(c);
        max.x = std::min(max.x, c[0].x / w - gap);
    }
    if (area->anchorMax.x != max.x || area->anchorMax.y != max.y) area->anchorMax = max;
}

void SKV3UIScreen_SceneView::OnDisable()
{
    if (!ui) return;
    // With the object off LateUpdate no longer runs, so the shift made for the menu has to be
    // undone here.
    if (View* v = view()) v->ResetCameraCenterPoint();
}

void SKV3UIScreen_SceneView::Describe(Plat::FieldList& f)
{
    SKV3UIScreen::Describe(f);
    // Read in step 1 of UpdateContent: it decides whether an emptied selection also drops the
    // manual menu target.
    f.Add("clearManualMenuTargetOnDeselect", &SKV3UIScreen_SceneView::clearManualMenuTargetOnDeselect);
}

}  // namespace Caelix::SKV3::UI::Screens
