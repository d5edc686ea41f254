/*
 * Runs the explore menu for one target: it classifies the target, chooses the page shown in a
 * shared scroll view, and turns taps into view presets, selections or page changes. SetTarget sets
 * the flags that the title, page and button code reads, so they describe the last accepted target.
 * SetContent is where contentType changes, and it keeps pages, scroll view and titles in step with
 * it. LateUpdate repeats the checks that depend on where the view is, because the view can move
 * while the menu stays open. Engine, view and presets are reached through ui, which Init sets.
 */
#include "app/explore/PlanetMenu.h"

#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3UIControl.h"
#include "app/shell/ViewPresets.h"
#include "app/explore/SceneView.h"
#include "app/explore/SceneViewActions.h"
#include "app/explore/SceneViewKit.h"
#include "app/explore/TitleButtonMessier.h"
#include "app/explore/TitleButtonPlanet.h"
#include "engine/Body.h"
#include "engine/ElementGroup.h"
#include "engine/ElementKinds.h"
#include "engine/View.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/ContentSizeFitter.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectMask.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Scrollbar.h"
#include "platform/text/TextComponent.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "render/ModelPlanetVariants.h"
#include "sky/DSO.h"
#include "sky/StarsGroup.h"
#include "ui/base/CanvasUtils_Scaler.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"
#include "ui/base/UITweenOpener.h"
#include "ui/base/TermText.h"

#include <algorithm>
#include <cmath>

namespace Caelix::SKV3::UI::Screens::Components::SceneView {

namespace UIKit = Caelix::UI::Kit;
using Caelix::UI::UIButton;
using Preset = ViewPresets::Type;

namespace PlanetMenuAddons {

// Pairs each reference with a name and a member pointer, so code that holds only the field list
// can reach the buttons and holders by name.
void ContentPlanetMenu::Describe(Plat::FieldList& f)
{
    f.Add("buttonVisit", &ContentPlanetMenu::buttonVisit);
    f.Add("buttonPlanetSystem", &ContentPlanetMenu::buttonPlanetSystem);
    f.Add("buttonPlanetOrbit", &ContentPlanetMenu::buttonPlanetOrbit);
    f.Add("buttonNearStars", &ContentPlanetMenu::buttonNearStars);
    f.Add("buttonEncyclopedia", &ContentPlanetMenu::buttonEncyclopedia);
    f.Add("buttonStructure", &ContentPlanetMenu::buttonStructure);
    f.Add("buttonSolarSystem", &ContentPlanetMenu::buttonSolarSystem);
    f.Add("buttonNightsky", &ContentPlanetMenu::buttonNightsky);
    f.Add("buttonSwitchPlanet", &ContentPlanetMenu::buttonSwitchPlanet);
    f.Add("buttonSwitchStar", &ContentPlanetMenu::buttonSwitchStar);
    f.Add("holderButtonSolarSystem", &ContentPlanetMenu::holderButtonSolarSystem);
    f.Add("holderButtonNightsky", &ContentPlanetMenu::holderButtonNightsky);
    f.Add("holderSwitchTexture", &ContentPlanetMenu::holderSwitchTexture);
    f.Add("buttonSwitchTextureOrbit", &ContentPlanetMenu::buttonSwitchTextureOrbit);
    f.Add("buttonSwitchTextureSurface", &ContentPlanetMenu::buttonSwitchTextureSurface);
}

}  // namespace PlanetMenuAddons

// The views point at string literals and stay valid for the whole run. A value outside the enum
// falls out of the switch and reads as "None".
std::string_view PlanetMenu::ContentTypeName(ContentType type)
{
    switch (type) {
    case ContentType::None: return "None";
    case ContentType::PlanetMenu: return "PlanetMenu";
    case ContentType::PlanetEncyclopedia: return "PlanetEncyclopedia";
    case ContentType::PlanetStructure: return "PlanetStructure";
    case ContentType::Messier: return "Messier";
    case ContentType::StarEncyclopedia: return "StarEncyclopedia";
    }
    return "None";
}

// ---- Set-up ------------------------------------------------------------------

void PlanetMenu::Init(SKV3::UI::SKV3UIControl* manager)
{
    // Build runs before the binding below, because bind skips null buttons: one created later
    // would get no action.
    Build();
    ui = manager;
    InitTweenScreen();
    PlanetMenuAddons::ContentPlanetMenu* c = contentPlanetMenu.get();
    // Removed before added: a second Init binds each action once.
    auto bind = [this](UIButton* b, void (PlanetMenu::*action)()) {
        if (!b) return;
        b->onClick -= {this, action};
        b->onClick += {this, action};
    };
    bind(titlePlanetButton.get(), &PlanetMenu::ClickMenuBack);
    bind(titlePlanetTitle ? titlePlanetTitle->button.get() : nullptr, &PlanetMenu::ClickMenuBack);
    bind(titleMessierButtonLeft.get(), &PlanetMenu::ClickMessierPrev);
    bind(titleMessierButtonRight.get(), &PlanetMenu::ClickMessierNext);
    bind(titleMessierButtonCenter.get(), &PlanetMenu::ClickMessierList);
    // The whole group is skipped without the menu page; with it, a single missing button is
    // skipped by bind.
    if (c) {
        bind(c->buttonVisit.get(), &PlanetMenu::ClickVisitAndPlanetOrbit);
        bind(c->buttonPlanetOrbit.get(), &PlanetMenu::ClickVisitAndPlanetOrbit);
        bind(c->buttonPlanetSystem.get(), &PlanetMenu::ClickPlanetSystem);
        bind(c->buttonNearStars.get(), &PlanetMenu::ClickNearStars);
        bind(c->buttonSwitchTextureOrbit.get(), &PlanetMenu::ClickSwitchTextureOrbit);
        bind(c->buttonSwitchTextureSurface.get(), &PlanetMenu::ClickSwitchTextureSurface);
        bind(c->buttonEncyclopedia.get(), &PlanetMenu::ClickEncyclopedia);
        bind(c->buttonStructure.get(), &PlanetMenu::ClickStructure);
        bind(c->buttonSolarSystem.get(), &PlanetMenu::ClickSolarSystem);
        bind(c->buttonNightsky.get(), &PlanetMenu::ClickNightsky);
        bind(c->buttonSwitchPlanet.get(), &PlanetMenu::ClickSwitchPlanet);
        bind(c->buttonSwitchStar.get(), &PlanetMenu::ClickSwitchStar);
    }
    // Attaching the pages happens once for the object's life, while the bindings above are renewed
    // on every Init.
    if (!contentsBound_) {
        contentsBound_ = true;
        bind(starPageButtonVisit.get(), &PlanetMenu::ClickVisitStarFromStarEncyclopedia);
        AttachContents();
    }
    // Changes nothing on the pages if the menu page is already the current one, but still updates
    // the titles.
    SetContent(ContentType::PlanetMenu);
}

// The three accessors below follow one chain from ui to engine to view or presets. A null link
// anywhere gives null, so callers test just the final pointer.
SKV3Engine* PlanetMenu::engine() const
{
    SKV3::UI::SKV3UIControl* m = ui.get();
    return m ? m->engine.get() : nullptr;
}

View* PlanetMenu::view() const
{
    SKV3Engine* e = engine();
    return e ? e->view.get() : nullptr;
}

ViewPresets* PlanetMenu::presets() const
{
    SKV3Engine* e = engine();
    return e ? e->viewPresets.get() : nullptr;
}

// Uses the preset nearest to where the view will be after its move, so the buttons can follow a
// move that is still running. Without presets the result is Other, which matches none of the
// presets the buttons test for.
int PlanetMenu::PresetAfterMove() const
{
    ViewPresets* p = presets();
    return p ? static_cast<int>(p->GetNearestPresetFromViewAfterMove()) : static_cast<int>(Preset::Other);
}

// ---- Target -------------------------------------------------------------------

bool PlanetMenu::IsTargetValidForMenu(const Element::Target& t)
{
    // An element decides the answer alone: a body passes with a type value from 0 to 3, anything
    // else only as a deep-sky object with a Messier entry. The group test below is reached only
    // when there is no element.
    if (Element* e = t.GetElementOrCreatedGroupKeyElement()) {
        if (Body* b = e->body()) {
            const int k = static_cast<int>(b->type);
            return k >= 0 && k <= 3;
        }
        DeepSpace::DSO* d = e->dso();
        return d && d->messier() != nullptr;
    }
    // A star may exist only as a key in a stars group, with no element of its own, and still be a
    // valid target.
    return t.GetTypeValue() == Element::Target::Type::Group && t.IsValid() &&
           ElementKinds::StarsGroupOf(t.GetElementGroup()) != nullptr;
}

// Null for an empty target, for a target without an element, and for a deep-sky object that has no
// Messier entry.
DeepSpace::MessierObject* PlanetMenu::GetMessierFromTarget(const Element::Target& t)
{
    if (t.IsEmpty()) return nullptr;
    Element* e = t.GetElementOrCreatedGroupKeyElement();
    DeepSpace::DSO* d = e ? e->dso() : nullptr;
    return d ? d->messier() : nullptr;
}

// Steps by one and wraps at both ends of 1 to 110: 110 forward gives 111 and so 1, while 1
// backward gives 0 and so 110. A sign of 0 counts as forward.
int PlanetMenu::NextMessierNumber(int number, int sign)
{
    int n = number + (sign >= 0 ? 1 : -1);
    if (n > 110) n = 1;
    if (n <= 0) n = 110;
    return n;
}

void PlanetMenu::SetTarget(const Element::Target& t)
{
    // An unsuitable target leaves the old one in place. An equal target also returns here, so the
    // open page and its scroll position are kept.
    if (!IsTargetValidForMenu(t) || target.EqualsCountingWithCreatedGroupChild(&t)) return;
    target.CopyFrom(t);
    Element* e = target.GetElementOrCreatedGroupKeyElement();
    Body* b = e ? e->body() : nullptr;
    DeepSpace::MessierObject* m = GetMessierFromTarget(target);
    // Reset first, since the three lookups below write only on success; otherwise a planet would
    // inherit the previous star's group and number.
    starsGroup = nullptr;
    starID = -1;
    // A star element made from a group key carries its group and number with it. A star body has
    // to be looked up through the target's hierarchy instead.
    if (e && ElementKinds::StarsGroupOf(e->keyElementGroup.get())) {
        starsGroup = ElementKinds::StarsGroupOf(e->keyElementGroup.get());
        starID = e->keyElementKey;
    } else if (b && b->type == Body::BodyType::Star) {
        Stars::StarsGroup* g = nullptr;
        int id = -1;
        if (Stars::StarsGroup::FindStarIDFromTargetHierarchy(&target, g, id, true)) {
            starsGroup = g;
            starID = id;
        }
    }
    // With no element, the group and key of the target itself identify the star.
    if (!e && target.GetTypeValue() == Element::Target::Type::Group) {
        if (Stars::StarsGroup* g = ElementKinds::StarsGroupOf(target.GetElementGroup())) {
            starsGroup = g;
            starID = target.GetElementGroupKey();
        }
    }
    isBody = b != nullptr;
    isMessier = m != nullptr;
    // -1 means no star and 0 is the Sun. The Sun therefore has isStar, isSun and
    // isPlanetMoonDwarfSun all true, and the order of the branches below sends it down the planet
    // path.
    isStar = starID != -1;
    isSun = starID == 0;
    isMoon = b && b->type == Body::BodyType::Moon;
    // Stays false without a view, and also when the body has an entry with an empty list of moons.
    hasMoons = false;
    if (b) {
        if (View* v = view()) {
            auto it = v->elementsAll.moonsDict.find(b);
            hasMoons = it != v->elementsAll.moonsDict.end() && !it->second.empty();
        }
    }
    isPlanetMoonDwarfSun = (b && (b->type == Body::BodyType::Planet || b->type == Body::BodyType::Moon ||
                                  b->type == Body::BodyType::Dwarf)) ||
                           isSun;

    PlanetMenuAddons::ContentPlanetMenu* c = contentPlanetMenu.get();
    // Hidden first because the branches below show only what fits the new target.
    // UpdateOrbitOrPlanetSystem does not touch buttonNearStars for a planet, nor
    // buttonPlanetSystem for a star, so a button left from the previous kind of target would stay
    // visible.
    if (c) {
        Kit::Show(c->buttonPlanetSystem.get(), false);
        Kit::Show(c->buttonPlanetOrbit.get(), false);
        Kit::Show(c->buttonNearStars.get(), false);
        Kit::Show(c->buttonEncyclopedia.get(), false);
        Kit::Show(c->buttonStructure.get(), false);
        Kit::Show(c->holderSwitchTexture.get(), false);
    }
    // Without an accepts callback each page counts as refused, which hides its button; without a
    // feed callback the pages are simply not filled.
    auto accepts = [this](ContentType k) { return contents.accepts && contents.accepts(k, target); };
    auto feed = [this](ContentType k) {
        if (contents.feed) contents.feed(k, target);
    };
    UpdateTitleName();
    if (isPlanetMoonDwarfSun) {
        const bool eOk = accepts(ContentType::PlanetEncyclopedia);
        const bool sOk = accepts(ContentType::PlanetStructure);
        const bool venus = b && b->id == "venus";
        // An open encyclopedia or structure page stays open if it accepts the new target, so a
        // user can go from planet to planet on the same page. Any other page gives way to the
        // menu.
        if (!((contentType == ContentType::PlanetEncyclopedia && eOk) ||
              (contentType == ContentType::PlanetStructure && sOk)))
            SetContent(ContentType::PlanetMenu);
        // Comes after the page choice, because the back button and title border depend on
        // contentType.
        UpdateOrbitOrPlanetSystem();
        if (c) {
            Kit::Show(c->buttonStructure.get(), sOk);
            Kit::Show(c->buttonEncyclopedia.get(), eOk);
            Kit::Show(c->holderSwitchTexture.get(), venus);
        }
        if (eOk) feed(ContentType::PlanetEncyclopedia);
        if (sOk) feed(ContentType::PlanetStructure);
        if (venus) UpdateSwitchTexture();
        if (c) {
            Kit::Show(c->buttonSwitchPlanet.get(), true);
            Kit::Show(c->buttonSwitchStar.get(), false);
        }
    } else if (isMessier) {
        // The page is filled before it is shown, so it does not appear with the previous object's
        // content.
        feed(ContentType::Messier);
        SetContent(ContentType::Messier);
    } else if (isStar) {
        feed(ContentType::StarEncyclopedia);
        // Reached by stars other than the Sun. A planet or Messier page cannot show them, so it is
        // replaced by the menu; the next call may then move on to the star page if the star is not
        // being visited.
        if (contentType != ContentType::PlanetMenu && contentType != ContentType::StarEncyclopedia)
            SetContent(ContentType::PlanetMenu);
        UpdateOrbitOrPlanetSystem();
        if (c) {
            Kit::Show(c->buttonEncyclopedia.get(), true);
            Kit::Show(c->buttonSwitchStar.get(), true);
            Kit::Show(c->buttonSwitchPlanet.get(), false);
        }
    }
    // The title may have been shown or hidden with the new flags.
    SetContent(contentType);
}

void PlanetMenu::UpdateTitleName()
{
    // Each title names its kind of target and follows the language itself.
    if (isMessier) {
        if (PlanetMenuAddons::TitleButtonMessier* t = titleMessierTitle.get()) t->SetTarget(target);
    } else if (isPlanetMoonDwarfSun || isStar) {
        if (PlanetMenuAddons::TitleButtonPlanet* t = titlePlanetTitle.get()) t->SetTarget(target);
    }
}

// Null for None and for a page that has not been made; SetContent then leaves the scroll view's
// content alone.
Plat::SceneObject* PlanetMenu::ContentObject(ContentType k) const
{
    switch (k) {
    case ContentType::PlanetMenu: return contentPlanetMenu ? &contentPlanetMenu->sceneObject() : nullptr;
    case ContentType::PlanetEncyclopedia:
        return contentPlanetEncyclopediaRect ? &contentPlanetEncyclopediaRect->sceneObject() : nullptr;
    case ContentType::PlanetStructure:
        return contentPlanetStructureRect ? &contentPlanetStructureRect->sceneObject() : nullptr;
    case ContentType::Messier: return contentMessierRect ? &contentMessierRect->sceneObject() : nullptr;
    case ContentType::StarEncyclopedia:
        return contentStarEncyclopediaRect ? &contentStarEncyclopediaRect->sceneObject() : nullptr;
    case ContentType::None: break;
    }
    return nullptr;
}

void PlanetMenu::SetContent(ContentType k)
{
    // The guard lets callers repeat the current page freely: the scroll position is not reset, and
    // only the titles below are worked out again.
    if (k != contentType) {
        contentType = k;
        for (ContentType each : {ContentType::PlanetMenu, ContentType::PlanetEncyclopedia, ContentType::PlanetStructure,
                                 ContentType::Messier, ContentType::StarEncyclopedia})
            Kit::Show(ContentObject(each), each == k);
        isPlanetStructure = k == ContentType::PlanetStructure;
        if (Plat::SceneObject* o = ContentObject(k)) {
            if (Plat::ScrollRect* s = scrollRect.get()) {
                // The pages share one scroll view, so its content is swapped. Stopping the
                // movement and going to position 1, the top, keeps the new page from inheriting
                // the old page's scrolling.
                s->content = o->GetComponent<Plat::RectTransform>();
                s->StopMovement();
                s->verticalNormalizedPosition(1.0f);
                // The bar is attached only if the menu is more than 90% open at the moment of the
                // switch.
                s->verticalScrollbar = openedPercent > 0.9f ? scrollbar.get() : nullptr;
            }
        }
        Kit::Show(titleMessierButtonLeft.get(), k == ContentType::Messier);
        Kit::Show(titleMessierButtonRight.get(), k == ContentType::Messier);
        Kit::Show(titleMessierButtonCenter.get(), k == ContentType::Messier);
    }
    // Runs even when the page is unchanged, because SetTarget may have changed the flags these
    // titles depend on.
    const bool planetContent = contentType == ContentType::PlanetMenu ||
                               contentType == ContentType::PlanetEncyclopedia ||
                               contentType == ContentType::PlanetStructure;
    const bool starContent = contentType == ContentType::PlanetMenu || contentType == ContentType::StarEncyclopedia;
    // The Sun follows the planet rule although isStar is set: on PlanetEncyclopedia it has the
    // title, on StarEncyclopedia it does not. For another star it is the other way round.
    const bool showPlanetTitle =
        (isPlanetMoonDwarfSun && planetContent) || (!isPlanetMoonDwarfSun && isStar && starContent);
    if (titlePlanet) Kit::Show(&titlePlanet->sceneObject(), showPlanetTitle);
    if (titleMessier) Kit::Show(&titleMessier->sceneObject(), isMessier && contentType == ContentType::Messier);
}

void PlanetMenu::UpdateOrbitOrPlanetSystem()
{
    // Runs every frame from LateUpdate, so a closed menu leaves early and keeps its buttons as
    // they are.
    if (finalStatus() == FinalStatus::Closed) return;
    PlanetMenuAddons::ContentPlanetMenu* c = contentPlanetMenu.get();
    if (!c) return;
    View* v = view();
    const int p = PresetAfterMove();
    auto is = [p](Preset t) { return p == static_cast<int>(t); };
    const Element::Target* focus = v ? &v->target().focus() : nullptr;
    const bool notMenu = contentType != ContentType::PlanetMenu;
    if (isPlanetMoonDwarfSun) {
        const bool here = focus && focus->EqualsCountingWithCreatedGroupChild(&target);
        // Visit gives way once the view is at the target in orbit or system view. From
        // PlanetSystem the orbit button is offered, and from PlanetOrbit the system button, the
        // latter only for a body with moons or a moon itself.
        Kit::Show(c->buttonVisit.get(), !(here && (is(Preset::PlanetOrbit) || is(Preset::PlanetSystem))));
        Kit::Show(c->buttonPlanetOrbit.get(), here && is(Preset::PlanetSystem));
        Kit::Show(c->buttonPlanetSystem.get(), here && is(Preset::PlanetOrbit) && (hasMoons || isMoon));
        Kit::Show(titlePlanetButton.get(), notMenu);
        Kit::Show(titlePlanetBorder.get(), notMenu);
    } else if (isStar) {
        // Compared by star number, since the focus may be a body while the target is a group key
        // for the same star.
        const bool here = focus && Stars::StarsGroup::FindStarIDFromTargetHierarchy(focus, true) == starID;
        Kit::Show(c->buttonVisit.get(), !(here && (is(Preset::PlanetOrbit) || is(Preset::StarSystem))));
        Kit::Show(c->buttonPlanetOrbit.get(), here && is(Preset::StarSystem));
        Kit::Show(c->buttonNearStars.get(), here && is(Preset::PlanetOrbit));
        const bool visited = here && (is(Preset::PlanetOrbit) || is(Preset::StarSystem));
        // The way back to the menu page is offered only at a visited star; the border stays on the
        // star page even without the button.
        const bool back = notMenu && visited;
        Kit::Show(titlePlanetButton.get(), back);
        Kit::Show(titlePlanetBorder.get(), back || notMenu);
        Kit::Show(starPageButtonVisit ? starPageButtonVisit->sceneObject().parent() : nullptr, !visited);
        if (contents.starVisited) contents.starVisited(visited);
        // The menu page is kept only for a visited star. When the view leaves the star, this moves
        // the menu to the star page on the next check.
        if (!visited && contentType == ContentType::PlanetMenu) SetContent(ContentType::StarEncyclopedia);
    } else {
        Kit::Show(c->buttonVisit.get(), false);
        Kit::Show(c->buttonPlanetOrbit.get(), false);
        Kit::Show(c->buttonNearStars.get(), false);
        Kit::Show(titlePlanetButton.get(), false);
        Kit::Show(titlePlanetBorder.get(), false);
    }
    // The night sky entry disappears in one case only: the night sky preset is active and the
    // target is Earth.
    Kit::Show(c->holderButtonNightsky.get(), !(is(Preset::Nightsky) && target.GetID() == "earth"));
    auto select = [](UIButton* b, bool on) {
        // Writes only on a real change, as this runs every frame.
        if (b && b->sel().v() != on) b->sel().v(on);
    };
    select(c->buttonSolarSystem.get(), is(Preset::SolarSystem));
    select(c->buttonNightsky.get(), is(Preset::Nightsky));
}

void PlanetMenu::UpdateSwitchTexture()
{
    Element* e = target.GetElementOrCreatedGroupKeyElement();
    Body* b = e ? e->body() : nullptr;
    // The cast is null for any other planet model, or when the body has no model, and the buttons
    // are then left alone.
    auto* venus = b ? dynamic_cast<ModelVenus*>(b->modelPlanet.get()) : nullptr;
    PlanetMenuAddons::ContentPlanetMenu* c = contentPlanetMenu.get();
    if (!venus || !c) return;
    const bool surface = venus->IsTextureSurface();
    // Exactly one of the two is selected: with the surface texture on, Surface is true and Orbit
    // is false.
    if (UIButton* o = c->buttonSwitchTextureOrbit.get()) o->sel().v(!surface);
    if (UIButton* s = c->buttonSwitchTextureSurface.get()) s->sel().v(surface);
}

void PlanetMenu::SwitchTexture(bool surface)
{
    Element* e = target.GetElementOrCreatedGroupKeyElement();
    Body* b = e ? e->body() : nullptr;
    auto* venus = b ? dynamic_cast<ModelVenus*>(b->modelPlanet.get()) : nullptr;
    if (!venus) return;
    venus->SetTextureSurface(surface, false);
    // The buttons are set from the model's own state rather than from the argument, so they show
    // what the model reports.
    UpdateSwitchTexture();
}

// ---- Actions --------------------------------------------------------------------

void PlanetMenu::ClickMenuBack()
{
    // The Messier page is left out: it has no menu page to go back to, and a tap there does
    // nothing.
    if (contentType == ContentType::PlanetEncyclopedia || contentType == ContentType::PlanetStructure ||
        contentType == ContentType::StarEncyclopedia)
        SetContent(ContentType::PlanetMenu);
}

// Both the visit and the orbit button lead here; UpdateOrbitOrPlanetSystem decides which of them
// is on screen.
void PlanetMenu::ClickVisitAndPlanetOrbit() { RunTargetAction(ui.get(), target, TargetActionType::Visit); }

void PlanetMenu::ClickVisitStarFromStarEncyclopedia() { RunTargetAction(ui.get(), target, TargetActionType::Visit); }

void PlanetMenu::ClickPlanetSystem()
{
    if (ViewPresets* p = presets()) p->SetPreset(Preset::PlanetSystem, target);
}

void PlanetMenu::ClickNearStars()
{
    ViewPresets* p = presets();
    if (p) p->TweenToNearStarsSunOnScreenDistance();
    // The cast guards against a missing or different scene screen; the selection below happens
    // either way.
    if (auto* sv = ui ? dynamic_cast<SKV3UIScreen_SceneView*>(ui->sceneView.get()) : nullptr) sv->CloseExploreMenu();
    if (View* v = view()) v->Select(v->elementsAll.targetSun);
}

void PlanetMenu::ClickEncyclopedia()
{
    // The Sun is also a star, but SetTarget feeds it to the planet page, so it must open that one.
    SetContent(isStar && !isSun ? ContentType::StarEncyclopedia : ContentType::PlanetEncyclopedia);
}

void PlanetMenu::ClickStructure() { SetContent(ContentType::PlanetStructure); }

void PlanetMenu::ClickSolarSystem()
{
    ViewPresets* p = presets();
    View* v = view();
    if (!p || !v) return;
    // The button works as a toggle: with the solar system already shown and the Sun in focus, a
    // tap returns to the menu's target. In the same preset with another focus, it applies the
    // preset again.
    if (p->current() == Preset::SolarSystem && v->elementsAll.IsTargetSun(v->target().focus()))
        v->SelectAndLookAt(target, false, true);
    else
        p->SetPreset(Preset::SolarSystem, target);
}

void PlanetMenu::ClickNightsky()
{
    ViewPresets* p = presets();
    View* v = view();
    if (!p || !v) return;
    // Also a toggle, but here the preset alone decides, whatever the view is focused on.
    if (p->current() == Preset::Nightsky)
        v->SelectAndLookAt(target, true, true);
    else
        p->SetPreset(Preset::Nightsky, target);
}

void PlanetMenu::ClickSwitchPlanet() { OpenViewSelection(ui.get(), target, ViewSelectMode::SelectPlanetExplore); }
void PlanetMenu::ClickSwitchStar() { OpenViewSelection(ui.get(), target, ViewSelectMode::SelectStarExplore); }
void PlanetMenu::ClickMessierList() { OpenViewSelection(ui.get(), target, ViewSelectMode::SelectMessierObject); }

// Moves the view to the neighbouring Messier object in the direction of sign. The menu's own
// target is not changed here, and nothing happens unless the current target is a Messier object.
void PlanetMenu::SelectMessierID(int sign)
{
    DeepSpace::MessierObject* m = GetMessierFromTarget(target);
    View* v = view();
    if (!m || !v) return;
    const int n = NextMessierNumber(m->messierID, sign);
    // The list is searched by number because its order is not relied on; null entries are skipped.
    // The first match ends the search, even if it has no deep-sky object to select.
    for (DeepSpace::MessierObject* each : v->elementsAll.messier) {
        if (!each || each->messierID != n) continue;
        if (DeepSpace::DSO* d = each->dso()) v->SelectAndLookAt(d->selfTarget(), true, true);
        return;
    }
}

// ---- Frame ----------------------------------------------------------------------

void PlanetMenu::OnEnable()
{
    // Position 1 is the top, so each opening starts at the beginning of the page.
    if (Plat::ScrollRect* s = scrollRect.get()) s->verticalNormalizedPosition(1.0f);
    enableFrame = static_cast<int>(Plat::Time::frameCount());
}

void PlanetMenu::OnDisable()
{
    enableFrame = -1;
    target.ClearElement();
    // None matches no page, so all five are hidden, along with the Messier buttons and both
    // titles. The next real page then counts as a change and gets the full set-up in SetContent.
    SetContent(ContentType::None);
}

void PlanetMenu::LateUpdate()
{
    // Runs first because openedPercent, which the scrollbar test below reads, belongs to the
    // opening tween.
    UpdateTweenStatus(false);
    Plat::ScrollRect* s = scrollRect.get();
    Plat::Scrollbar* bar = scrollbar.get();
    if (bar) Kit::Show(&bar->sceneObject(), openedPercent > 0.9f && ContentOverflows());
    const bool barShown = bar && bar->sceneObject().activeSelf();
    const float y = s ? s->verticalNormalizedPosition() : 1.0f;
    // The arrows need a visible bar and room to scroll: at 0.99 only the down arrow shows, at 0.5
    // both, at 0.01 only the up arrow.
    Kit::Show(scrollButtonUp.get(), barShown && y < 0.98f);
    Kit::Show(scrollButtonDown.get(), barShown && y > 0.02f);
    int direction = 0;
    // Down wins when both arrows are held.
    if (scrollButtonDown && scrollButtonDown->down().v())
        direction = 1;
    else if (scrollButtonUp && scrollButtonUp->down().v())
        direction = -1;
    if (direction != 0 && s) {
        float pos = s->verticalNormalizedPosition();
        // Moves the content slightly off an exact end, from 1 to 0.999 or from 0 to 0.001, before
        // the push is applied.
        if (std::fabs(pos - 1.0f) < 0.001f) s->verticalNormalizedPosition(0.999f);
        if (std::fabs(pos) < 0.001f) s->verticalNormalizedPosition(0.001f);
        Plat::Vector2 vel = s->velocity();
        // The push adds to the current velocity in every frame the arrow is held, so scrolling
        // speeds up: three frames on the down arrow add 900 in total. The sideways part is kept.
        s->velocity({vel.x, vel.y + 300.0f * static_cast<float>(direction)});
    }
    UpdateOrbitOrPlanetSystem();
}

// Lists only the opening settings; the target, its flags and the current page are run-time state
// and stay out.
void PlanetMenu::Describe(Plat::FieldList& f)
{
    f.Add("shortcutOpenedPercent", &PlanetMenu::shortcutOpenedPercent);
    f.Add("tweenDurationOpen", &PlanetMenu::tweenDurationOpen);
    f.Add("tweenDurationClose", &PlanetMenu::tweenDurationClose);
    f.Add("tweenDurationMin", &PlanetMenu::tweenDurationMin);
    f.Add("shortOpener", &PlanetMenu::shortOpener);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView
