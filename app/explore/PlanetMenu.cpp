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

// ---- Layout ------------------------------------------------------------------

namespace {

constexpr float kMenuWidth = 480.0f;
constexpr float kTitleHeight = 88.0f;
constexpr float kRowHeight = 64.0f;

Plat::RectTransform* ContentRect(Plat::RectTransform& parent, const char* name)
{
    Plat::RectTransform* rt = UIKit::Rect(parent, name);
    // Contents hang from the top of the scroll view and grow downwards:
    // their pages stacked at their full widths, as tall as they lay out
    // (a fixed height would squeeze the pages' texts into each other).
    rt->Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -640.0f}, {0.0f, 0.0f}, {0.5f, 1.0f});
    auto* stack = rt->sceneObject().AddComponent<Plat::VerticalLayoutGroup>();
    stack->childControlWidth(true);
    stack->childForceExpandWidth(true);
    stack->childControlHeight(true);
    stack->childForceExpandHeight(false);
    rt->sceneObject().AddComponent<Plat::ContentSizeFitter>()->verticalFit(
        Plat::ContentSizeFitter::FitMode::PreferredSize);
    rt->sceneObject().SetActive(false);
    return rt;
}

}  // namespace

void PlanetMenu::Build()
{
    if (built_) return;
    built_ = true;
    Plat::RectTransform* root = GetComponent<Plat::RectTransform>();
    if (!root) root = sceneObject().AddComponent<Plat::RectTransform>();
    // The menu hangs on the left edge, below the top margin, over the full
    // height; the panel inside slides.
    root->Set({0.0f, 0.0f}, {0.0f, 1.0f}, {UIKit::Margin, UIKit::Margin}, {UIKit::Margin + kMenuWidth, -UIKit::Margin},
              {0.0f, 0.5f});
    panelWidth_ = kMenuWidth + UIKit::Margin;

    panel = UIKit::Panel(*root, "Panel");
    UIKit::Group(panel.get());

    // Title row: the body's name with its back button, or the Messier
    // object's with previous, list and next; the close button at the right.
    Plat::RectTransform* titleRow = UIKit::Rect(*panel, "TitleRow");
    UIKit::Place(titleRow, UIKit::Anchor::Top, {0.0f, 0.0f}, {kMenuWidth, kTitleHeight});
    titlePlanet = UIKit::Rect(*titleRow, "TitlePlanet");
    titlePlanet->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {UIKit::Step, UIKit::Step},
                     {-(UIKit::Touch + 2 * UIKit::Step), -UIKit::Step});
    titlePlanetBorder = &UIKit::Panel(*titlePlanet, "Border", UIKit::Lighter(UIKit::PanelColor, 0.08f))->sceneObject();
    titlePlanetButton = UIKit::Button(*titlePlanet, "ButtonBack", "<", UIKit::Heading);
    UIKit::Place(titlePlanetButton->GetComponent<Plat::RectTransform>(), UIKit::Anchor::Left, {0.0f, 0.0f},
                 {UIKit::Touch, UIKit::Touch});
    {
        // The name and kind line (a star: its system and kind, or the
        // count of its stars), following the language.
        Plat::RectTransform* nameRect = UIKit::Rect(*titlePlanet, "Name");
        nameRect->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {UIKit::Touch + UIKit::Step, 0.0f}, {0.0f, 0.0f});
        Plat::RectTransform* titleRect = UIKit::Rect(*nameRect, "TitleButtonPlanet");
        UIKit::Place(titleRect, UIKit::Anchor::Fill, {0.0f, 0.0f}, {0.0f, 0.0f});
        titlePlanetTitle = titleRect->sceneObject().AddComponent<PlanetMenuAddons::TitleButtonPlanet>();
        titlePlanetTitle->Build();
    }
    titleMessier = UIKit::Rect(*titleRow, "TitleMessier");
    titleMessier->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {UIKit::Step, UIKit::Step},
                      {-(UIKit::Touch + 2 * UIKit::Step), -UIKit::Step});
    {
        // The catalogue word, the number and the common name between the
        // previous and next buttons; the centre opens the Messier grid.
        Plat::RectTransform* titleRect = UIKit::Rect(*titleMessier, "TitleButtonMessier");
        UIKit::Place(titleRect, UIKit::Anchor::Fill, {0.0f, 0.0f}, {0.0f, 0.0f});
        titleMessierTitle = titleRect->sceneObject().AddComponent<PlanetMenuAddons::TitleButtonMessier>();
        titleMessierTitle->Build();
        // In the menu's title row the arrows take a touch's width and the
        // catalogue word and number one line each side of the centre.
        PlanetMenuAddons::TitleButtonMessier& t = *titleMessierTitle;
        t.buttonLeft->GetComponent<Plat::RectTransform>()->Set({0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f},
                                                               {UIKit::Touch, 0.0f});
        t.buttonRight->GetComponent<Plat::RectTransform>()->Set({1.0f, 0.0f}, {1.0f, 1.0f}, {-UIKit::Touch, 0.0f},
                                                                {0.0f, 0.0f});
        t.buttonCenter->GetComponent<Plat::RectTransform>()->Set(
            {0.0f, 0.0f}, {1.0f, 1.0f}, {UIKit::Touch + UIKit::Step, 0.0f}, {-(UIKit::Touch + UIKit::Step), 0.0f});
        for (Plat::TextComponent* text : {t.topicMessierName.get(), t.topicMessierID.get(), t.topicDSOName.get()})
            if (text) text->enableWordWrapping(false);
        titleMessierButtonLeft = titleMessierTitle->buttonLeft;
        titleMessierButtonRight = titleMessierTitle->buttonRight;
        titleMessierButtonCenter = titleMessierTitle->buttonCenter;
    }
    titleMessier->sceneObject().SetActive(false);
    buttonClose = UIKit::Button(*titleRow, "ButtonClose", "X", UIKit::Heading);
    UIKit::Place(buttonClose->GetComponent<Plat::RectTransform>(), UIKit::Anchor::Right, {UIKit::Step, 0.0f},
                 {UIKit::Touch, UIKit::Touch});

    // The scroll view under the title, with its scrollbar and the two
    // hold-to-scroll buttons.
    Plat::RectTransform* scroll = UIKit::Rect(*panel, "Scroll");
    scroll->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {UIKit::Step, UIKit::Touch}, {-UIKit::Margin, -kTitleHeight});
    scrollRect = scroll->sceneObject().AddComponent<Plat::ScrollRect>();
    scrollRect->horizontal = false;
    // A clear surface over the whole view takes the wheel and the drags
    // that start on the pages' texts (which catch no pointer themselves).
    scroll->sceneObject().AddComponent<Plat::Image>()->color({0.0f, 0.0f, 0.0f, 0.0f});
    Plat::RectTransform* viewport = UIKit::Rect(*scroll, "Viewport");
    // What scrolls out of the view is cut at its edges.
    viewport->sceneObject().AddComponent<Plat::RectMask>();
    Plat::RectTransform* bar = UIKit::Panel(*panel, "Scrollbar", UIKit::Lighter(UIKit::PanelColor, 0.08f));
    bar->Set({1.0f, 0.0f}, {1.0f, 1.0f}, {-UIKit::Step * 2, UIKit::Touch}, {-UIKit::Step, -kTitleHeight}, {1.0f, 0.5f});
    scrollbar = bar->sceneObject().AddComponent<Plat::Scrollbar>();
    {
        Plat::RectTransform* handle = UIKit::Panel(*bar, "Handle", UIKit::Accent);
        scrollbar->handleRect = handle;
    }
    Plat::RectTransform* scrollButtons = UIKit::Rect(*panel, "ScrollButtons");
    UIKit::Place(scrollButtons, UIKit::Anchor::Bottom, {0.0f, 0.0f}, {kMenuWidth, UIKit::Touch});
    scrollButtonUp = UIKit::Button(*scrollButtons, "ButtonScrollUp", "^", UIKit::Body);
    UIKit::Place(scrollButtonUp->GetComponent<Plat::RectTransform>(), UIKit::Anchor::Left, {UIKit::Step, 0.0f},
                 {UIKit::Touch * 2, UIKit::Touch - UIKit::Step});
    scrollButtonDown = UIKit::Button(*scrollButtons, "ButtonScrollDown", "v", UIKit::Body);
    // Held, they scroll on.
    scrollButtonUp->enableDown = scrollButtonDown->enableDown = true;
    UIKit::Place(scrollButtonDown->GetComponent<Plat::RectTransform>(), UIKit::Anchor::Right, {UIKit::Step, 0.0f},
                 {UIKit::Touch * 2, UIKit::Touch - UIKit::Step});

    // The action column.
    Plat::RectTransform* column = ContentRect(*viewport, "ContentPlanetMenu");
    Plat::RectTransform* stack = Kit::Stack(*column, "Buttons", true, UIKit::Step, UIKit::Step);
    contentPlanetMenu = column->sceneObject().AddComponent<PlanetMenuAddons::ContentPlanetMenu>();
    PlanetMenuAddons::ContentPlanetMenu& c = *contentPlanetMenu;
    auto row = [&](const char* name, const char* label, const char* term) {
        return UIKit::Localize(Kit::StackButton(*stack, name, label, kRowHeight, UIKit::Heading), term);
    };
    c.buttonVisit = row("ButtonVisit", "Visit", "ui/planetMenu/visit");
    c.buttonPlanetSystem = row("ButtonPlanetSystem", "Planet system", "ui/planetMenu/planetSystem");
    c.buttonPlanetOrbit = row("ButtonPlanetOrbit", "Planet orbit", "ui/planetMenu/planetOrbit");
    c.buttonNearStars = row("ButtonNearStars", "Near stars", "ui/planetMenu/nearStars");
    c.buttonEncyclopedia = row("ButtonEncyclopedia", "Encyclopedia", "ui/planetMenu/encyclopedia");
    c.buttonStructure = row("ButtonStructure", "Interior", "ui/planetMenu/interior");
    {
        Plat::RectTransform* h = Kit::StackItem(*stack, "HolderSolarSystem", kRowHeight);
        c.holderButtonSolarSystem = &h->sceneObject();
        c.buttonSolarSystem = UIKit::Localize(UIKit::Button(*h, "ButtonSolarSystem", "Solar system", UIKit::Heading),
                                              "ui/planetMenu/solarSystem");
    }
    {
        Plat::RectTransform* h = Kit::StackItem(*stack, "HolderNightsky", kRowHeight);
        c.holderButtonNightsky = &h->sceneObject();
        c.buttonNightsky =
            UIKit::Localize(UIKit::Button(*h, "ButtonNightsky", "Night sky", UIKit::Heading), "ui/planetMenu/nightsky");
    }
    c.buttonSwitchPlanet = row("ButtonSwitchPlanet", "Other planets", "ui/planetMenu/otherPlanets");
    c.buttonSwitchStar = row("ButtonSwitchStar", "Other stars", "ui/planetMenu/otherStars");
    {
        Plat::RectTransform* h = Kit::StackItem(*stack, "HolderSwitchTexture", kRowHeight);
        c.holderSwitchTexture = &h->sceneObject();
        c.buttonSwitchTextureOrbit =
            UIKit::Localize(UIKit::Button(*h, "ButtonTextureClouds", "Clouds", UIKit::Body), "ui/planetMenu/clouds");
        c.buttonSwitchTextureOrbit->GetComponent<Plat::RectTransform>()->Set({0.0f, 0.0f}, {0.5f, 1.0f}, {0.0f, 0.0f},
                                                                             {-UIKit::Step / 2, 0.0f});
        c.buttonSwitchTextureSurface =
            UIKit::Localize(UIKit::Button(*h, "ButtonTextureSurface", "Surface", UIKit::Body), "ui/planetMenu/surface");
        c.buttonSwitchTextureSurface->GetComponent<Plat::RectTransform>()->Set({0.5f, 0.0f}, {1.0f, 1.0f},
                                                                               {UIKit::Step / 2, 0.0f}, {0.0f, 0.0f});
        // The shown texture set is the selected one.
        for (UIButton* b : {c.buttonSwitchTextureOrbit.get(), c.buttonSwitchTextureSurface.get()}) {
            b->enableSel = true;
            b->selOnClick = false;
        }
    }
    for (UIButton* b : {c.buttonSolarSystem.get(), c.buttonNightsky.get()}) {
        b->enableSel = true;
        b->selOnClick = false;
    }
    for (UIButton* b : {c.buttonSwitchTextureOrbit.get(), c.buttonSwitchTextureSurface.get(), c.buttonSolarSystem.get(),
                        c.buttonNightsky.get()}) {
        UIButton::StatObject& s = b->statObjects.front();
        s.statType = UIButton::StatType::SelThenOver;
        s.colorStat1 = UIKit::ButtonDown();
        s.colorStat2 = UIKit::ButtonOver();
    }

    // The encyclopedia contents' containers, filled by AttachContents.
    contentPlanetEncyclopediaRect = ContentRect(*viewport, "ContentPlanetEncyclopedia");
    contentPlanetStructureRect = ContentRect(*viewport, "ContentPlanetStructure");
    contentMessierRect = ContentRect(*viewport, "ContentMessier");
    contentStarEncyclopediaRect = ContentRect(*viewport, "ContentStarEncyclopedia");
    // The star page's visit button in a row of its own above the page.
    Plat::RectTransform* visitRow = UIKit::Rect(*contentStarEncyclopediaRect, "RowVisit");
    visitRow->sceneObject().AddComponent<Plat::LayoutElement>()->preferredHeight(kRowHeight + UIKit::Step);
    starPageButtonVisit =
        UIKit::Localize(UIKit::Button(*visitRow, "ButtonVisit", "Visit", UIKit::Heading), "ui/planetMenu/visit");
    UIKit::Place(starPageButtonVisit->GetComponent<Plat::RectTransform>(), UIKit::Anchor::Top, {0.0f, UIKit::Step},
                 {kMenuWidth - 3 * UIKit::Margin, kRowHeight});
}

// ---- Set-up ------------------------------------------------------------------

void PlanetMenu::Init(SKV3::UI::SKV3UIControl* manager)
{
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
    if (!contentsBound_) {
        contentsBound_ = true;
        bind(starPageButtonVisit.get(), &PlanetMenu::ClickVisitStarFromStarEncyclopedia);
        AttachContents();
    }
    SetContent(ContentType::PlanetMenu);
}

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

int PlanetMenu::PresetAfterMove() const
{
    ViewPresets* p = presets();
    return p ? static_cast<int>(p->GetNearestPresetFromViewAfterMove()) : static_cast<int>(Preset::Other);
}

// ---- Position ------------------------------------------------------------------

PlanetMenu::FinalStatus PlanetMenu::finalStatus() const
{
    return status_ == TweenStatus::Opening || status_ == TweenStatus::Opened ? FinalStatus::Opened
                                                                             : FinalStatus::Closed;
}

void PlanetMenu::InitTweenScreen()
{
    Build();
    sceneObject().SetActive(false);
    status_ = TweenStatus::Closed;
    openedPercent = 0.0f;
    UpdateTweenStatus(true);
    if (Caelix::UI::UITweenOpener* o = shortOpener.get()) o->ManualOpen(false);
}

void PlanetMenu::SetPositionType(PositionType type, bool tween)
{
    float end = 0.0f;
    switch (type) {
    case PositionType::Opened:
        end = 1.0f;
        openedTypeLast = PositionType::Opened;
        break;
    case PositionType::Closed: end = 0.0f; break;
    case PositionType::Shortcut:
        end = shortcutOpenedPercent;
        openedTypeLast = PositionType::Shortcut;
        break;
    }
    if (end == openedPercent) {
        StopSlide();
        positionType = type;
        return;
    }
    if (tween) {
        if (type == positionType) return;
        positionType = type;
        // The slide steps with the menu's own frames.
        if (!sceneObject().activeSelf()) sceneObject().SetActive(true);
        StopSlide();
        const bool grows = end > openedPercent;
        const float d = grows ? tweenDurationOpen : tweenDurationClose;
        slideFrom_ = openedPercent;
        slideTo_ = end;
        slideDuration_ = std::max(tweenDurationMin, d * std::fabs(end - openedPercent));
        slideTime_ = 0.0f;
        slideEase_ = grows ? easeOpen : (type == PositionType::Closed ? easeClose : easeCloseToShortcut);
        slideActive_ = true;
        // The slide moves from the next frame on.
        slideFrame_ = Plat::Time::frameCount();
        return;
    }
    StopSlide();
    positionType = type;
    openedPercent = end;
}

void PlanetMenu::StepSlide()
{
    if (!slideActive_) return;
    if (slideFrame_ == Plat::Time::frameCount()) return;
    slideFrame_ = Plat::Time::frameCount();
    slideTime_ += Plat::Time::deltaTime();
    const float p = slideDuration_ > 0.0f ? std::clamp(slideTime_ / slideDuration_, 0.0f, 1.0f) : 1.0f;
    ::EaseOne::Func f = ::EaseOne::GetFunc(slideEase_);
    const float e = f ? f(p) : p;
    openedPercent = p >= 1.0f ? slideTo_ : slideFrom_ + (slideTo_ - slideFrom_) * e;
    if (p >= 1.0f) slideActive_ = false;
}

void PlanetMenu::TweenOpen()
{
    if (positionType == PositionType::Closed) SetPositionType(openedTypeLast, true);
    UpdateTweenStatus(false);
}

void PlanetMenu::TweenClose()
{
    if (positionType != PositionType::Closed) SetPositionType(PositionType::Closed, true);
    UpdateTweenStatus(false);
}

void PlanetMenu::TweenOpenShort()
{
    SetPositionType(PositionType::Opened, false);
    UpdateTweenStatus(false);
    if (Caelix::UI::UITweenOpener* o = shortOpener.get()) {
        o->ManualClose(false);
        o->ManualOpen(true);
    }
}

void PlanetMenu::SwitchOpenedPositionType()
{
    if (positionType == PositionType::Shortcut)
        SetPositionType(PositionType::Opened, true);
    else if (positionType == PositionType::Opened)
        SetPositionType(PositionType::Shortcut, true);
}

void PlanetMenu::ResetLastOpenedShortcutOrOpenIfShortcut()
{
    if (openedTypeLast == PositionType::Shortcut) openedTypeLast = PositionType::Opened;
    if (finalStatus() == FinalStatus::Opened && positionType == PositionType::Shortcut)
        SetPositionType(PositionType::Opened, true);
}

void PlanetMenu::TweenFinish()
{
    if (status_ == TweenStatus::Opened || status_ == TweenStatus::Closed) return;
    StopSlide();
    if (finalStatus() == FinalStatus::Closed) {
        status_ = TweenStatus::Closed;
        openedPercent = 0.0f;
    } else {
        status_ = TweenStatus::Opened;
        openedPercent = positionType == PositionType::Shortcut ? shortcutOpenedPercent : 1.0f;
    }
    if (Caelix::UI::UITweenOpener* o = shortOpener.get()) o->Finish();
    UpdateTweenStatus(false);
}

void PlanetMenu::PlacePanel()
{
    if (Plat::RectTransform* p = panel.get()) p->anchoredPosition({-panelWidth_ * (1.0f - openedPercent), 0.0f});
}

void PlanetMenu::UpdateTweenStatus(bool force)
{
    if (Caelix::UI::UITweenOpener* o = shortOpener.get()) o->Frame();
    StepSlide();
    switch (positionType) {
    case PositionType::Shortcut:
        status_ = openedPercent == shortcutOpenedPercent ? TweenStatus::Opened : TweenStatus::Opening;
        break;
    case PositionType::Closed: status_ = openedPercent == 0.0f ? TweenStatus::Closed : TweenStatus::Closing; break;
    case PositionType::Opened: status_ = openedPercent == 1.0f ? TweenStatus::Opened : TweenStatus::Opening; break;
    }
    if (!force && openedPercent == openedPercentLast) return;
    openedPercentLast = openedPercent;
    if (openedPercent == 0.0f && positionType == PositionType::Closed) {
        if (sceneObject().activeSelf()) sceneObject().SetActive(false);
        if (!force) return;
    }
    PlacePanel();
    if (Plat::CanvasGroup* g = UIKit::Group(panel.get())) {
        bool interactable = false;
        if (positionType == PositionType::Shortcut)
            interactable = openedPercent >= shortcutOpenedPercent - 0.99f;
        else if (positionType == PositionType::Opened)
            interactable = openedPercent > 0.99f;
        g->interactable(interactable);
        g->blocksRaycasts(interactable);
        g->alpha(shortcutOpenedPercent > 0.0f ? std::clamp(openedPercent / shortcutOpenedPercent, 0.0f, 1.0f) : 1.0f);
    }
    if (!sceneObject().activeSelf()) sceneObject().SetActive(true);
    const bool withBar = openedPercent > 0.9f;
    if (Plat::ScrollRect* s = scrollRect.get()) s->verticalScrollbar = withBar ? scrollbar.get() : nullptr;
    if (scrollbar) Kit::Show(&scrollbar->sceneObject(), withBar && ContentOverflows());
}

bool PlanetMenu::ContentOverflows() const
{
    // The bar shows only when the content is taller than its view.
    const Plat::ScrollRect* s = scrollRect.get();
    if (!s || !s->content) return false;
    const Plat::RectTransform* viewport = s->viewport();
    return viewport && s->content->rect().height > viewport->rect().height + 0.5f;
}

float PlanetMenu::GetRightCornerScreenPercentPosition()
{
    if (!sceneObject().activeInHierarchy()) return 0.0f;
    Plat::RectTransform* p = panel.get();
    if (!p) return 0.0f;
    PlacePanel();
    Plat::Canvas* canvas = p->canvas();
    // Made this frame: laid out once first.
    if (!canvas && p->rect().empty()) {
        Plat::Canvas::ForceUpdateCanvases();
        canvas = p->canvas();
    }
    if (!canvas) {
        Plat::Log::Error("SKV3UIScreen_PlanetMenu needs to be inside canvas with known worldCamera");
        return 0.0f;
    }
    // The corners of the last layout, moved by the slide since then.
    p->GetWorldCorners(panelCorners);
    const float x = (panelCorners[2].x + panelCorners[3].x) * 0.5f;
    const float w = Caelix::UI::CanvasUtils_Scaler::ScreenWidth();
    return w > 0.0f ? std::clamp(x / w, 0.0f, 1.0f) : 0.0f;
}

// ---- Target -------------------------------------------------------------------

bool PlanetMenu::IsTargetValidForMenu(const Element::Target& t)
{
    if (Element* e = t.GetElementOrCreatedGroupKeyElement()) {
        if (Body* b = e->body()) {
            const int k = static_cast<int>(b->type);
            return k >= 0 && k <= 3;
        }
        DeepSpace::DSO* d = e->dso();
        return d && d->messier() != nullptr;
    }
    return t.GetTypeValue() == Element::Target::Type::Group && t.IsValid() &&
           ElementKinds::StarsGroupOf(t.GetElementGroup()) != nullptr;
}

DeepSpace::MessierObject* PlanetMenu::GetMessierFromTarget(const Element::Target& t)
{
    if (t.IsEmpty()) return nullptr;
    Element* e = t.GetElementOrCreatedGroupKeyElement();
    DeepSpace::DSO* d = e ? e->dso() : nullptr;
    return d ? d->messier() : nullptr;
}

int PlanetMenu::NextMessierNumber(int number, int sign)
{
    int n = number + (sign >= 0 ? 1 : -1);
    if (n > 110) n = 1;
    if (n <= 0) n = 110;
    return n;
}

void PlanetMenu::SetTarget(const Element::Target& t)
{
    if (!IsTargetValidForMenu(t) || target.EqualsCountingWithCreatedGroupChild(&t)) return;
    target.CopyFrom(t);
    Element* e = target.GetElementOrCreatedGroupKeyElement();
    Body* b = e ? e->body() : nullptr;
    DeepSpace::MessierObject* m = GetMessierFromTarget(target);
    starsGroup = nullptr;
    starID = -1;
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
    if (!e && target.GetTypeValue() == Element::Target::Type::Group) {
        if (Stars::StarsGroup* g = ElementKinds::StarsGroupOf(target.GetElementGroup())) {
            starsGroup = g;
            starID = target.GetElementGroupKey();
        }
    }
    isBody = b != nullptr;
    isMessier = m != nullptr;
    isStar = starID != -1;
    isSun = starID == 0;
    isMoon = b && b->type == Body::BodyType::Moon;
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
    if (c) {
        Kit::Show(c->buttonPlanetSystem.get(), false);
        Kit::Show(c->buttonPlanetOrbit.get(), false);
        Kit::Show(c->buttonNearStars.get(), false);
        Kit::Show(c->buttonEncyclopedia.get(), false);
        Kit::Show(c->buttonStructure.get(), false);
        Kit::Show(c->holderSwitchTexture.get(), false);
    }
    auto accepts = [this](ContentType k) { return contents.accepts && contents.accepts(k, target); };
    auto feed = [this](ContentType k) {
        if (contents.feed) contents.feed(k, target);
    };
    UpdateTitleName();
    if (isPlanetMoonDwarfSun) {
        const bool eOk = accepts(ContentType::PlanetEncyclopedia);
        const bool sOk = accepts(ContentType::PlanetStructure);
        const bool venus = b && b->id == "venus";
        if (!((contentType == ContentType::PlanetEncyclopedia && eOk) ||
              (contentType == ContentType::PlanetStructure && sOk)))
            SetContent(ContentType::PlanetMenu);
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
        feed(ContentType::Messier);
        SetContent(ContentType::Messier);
    } else if (isStar) {
        feed(ContentType::StarEncyclopedia);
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
    if (k != contentType) {
        contentType = k;
        for (ContentType each : {ContentType::PlanetMenu, ContentType::PlanetEncyclopedia, ContentType::PlanetStructure,
                                 ContentType::Messier, ContentType::StarEncyclopedia})
            Kit::Show(ContentObject(each), each == k);
        isPlanetStructure = k == ContentType::PlanetStructure;
        if (Plat::SceneObject* o = ContentObject(k)) {
            if (Plat::ScrollRect* s = scrollRect.get()) {
                s->content = o->GetComponent<Plat::RectTransform>();
                s->StopMovement();
                s->verticalNormalizedPosition(1.0f);
                s->verticalScrollbar = openedPercent > 0.9f ? scrollbar.get() : nullptr;
            }
        }
        Kit::Show(titleMessierButtonLeft.get(), k == ContentType::Messier);
        Kit::Show(titleMessierButtonRight.get(), k == ContentType::Messier);
        Kit::Show(titleMessierButtonCenter.get(), k == ContentType::Messier);
    }
    const bool planetContent = contentType == ContentType::PlanetMenu ||
                               contentType == ContentType::PlanetEncyclopedia ||
                               contentType == ContentType::PlanetStructure;
    const bool starContent = contentType == ContentType::PlanetMenu || contentType == ContentType::StarEncyclopedia;
    const bool showPlanetTitle =
        (isPlanetMoonDwarfSun && planetContent) || (!isPlanetMoonDwarfSun && isStar && starContent);
    if (titlePlanet) Kit::Show(&titlePlanet->sceneObject(), showPlanetTitle);
    if (titleMessier) Kit::Show(&titleMessier->sceneObject(), isMessier && contentType == ContentType::Messier);
}

void PlanetMenu::UpdateOrbitOrPlanetSystem()
{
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
        Kit::Show(c->buttonVisit.get(), !(here && (is(Preset::PlanetOrbit) || is(Preset::PlanetSystem))));
        Kit::Show(c->buttonPlanetOrbit.get(), here && is(Preset::PlanetSystem));
        Kit::Show(c->buttonPlanetSystem.get(), here && is(Preset::PlanetOrbit) && (hasMoons || isMoon));
        Kit::Show(titlePlanetButton.get(), notMenu);
        Kit::Show(titlePlanetBorder.get(), notMenu);
    } else if (isStar) {
        const bool here = focus && Stars::StarsGroup::FindStarIDFromTargetHierarchy(focus, true) == starID;
        Kit::Show(c->buttonVisit.get(), !(here && (is(Preset::PlanetOrbit) || is(Preset::StarSystem))));
        Kit::Show(c->buttonPlanetOrbit.get(), here && is(Preset::StarSystem));
        Kit::Show(c->buttonNearStars.get(), here && is(Preset::PlanetOrbit));
        const bool visited = here && (is(Preset::PlanetOrbit) || is(Preset::StarSystem));
        const bool back = notMenu && visited;
        Kit::Show(titlePlanetButton.get(), back);
        Kit::Show(titlePlanetBorder.get(), back || notMenu);
        Kit::Show(starPageButtonVisit ? starPageButtonVisit->sceneObject().parent() : nullptr, !visited);
        if (contents.starVisited) contents.starVisited(visited);
        if (!visited && contentType == ContentType::PlanetMenu) SetContent(ContentType::StarEncyclopedia);
    } else {
        Kit::Show(c->buttonVisit.get(), false);
        Kit::Show(c->buttonPlanetOrbit.get(), false);
        Kit::Show(c->buttonNearStars.get(), false);
        Kit::Show(titlePlanetButton.get(), false);
        Kit::Show(titlePlanetBorder.get(), false);
    }
    Kit::Show(c->holderButtonNightsky.get(), !(is(Preset::Nightsky) && target.GetID() == "earth"));
    auto select = [](UIButton* b, bool on) {
        if (b && b->sel().v() != on) b->sel().v(on);
    };
    select(c->buttonSolarSystem.get(), is(Preset::SolarSystem));
    select(c->buttonNightsky.get(), is(Preset::Nightsky));
}

void PlanetMenu::UpdateSwitchTexture()
{
    Element* e = target.GetElementOrCreatedGroupKeyElement();
    Body* b = e ? e->body() : nullptr;
    auto* venus = b ? dynamic_cast<ModelVenus*>(b->modelPlanet.get()) : nullptr;
    PlanetMenuAddons::ContentPlanetMenu* c = contentPlanetMenu.get();
    if (!venus || !c) return;
    const bool surface = venus->IsTextureSurface();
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
    UpdateSwitchTexture();
}

// ---- Actions --------------------------------------------------------------------

void PlanetMenu::ClickMenuBack()
{
    if (contentType == ContentType::PlanetEncyclopedia || contentType == ContentType::PlanetStructure ||
        contentType == ContentType::StarEncyclopedia)
        SetContent(ContentType::PlanetMenu);
}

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
    if (auto* sv = ui ? dynamic_cast<SKV3UIScreen_SceneView*>(ui->sceneView.get()) : nullptr) sv->CloseExploreMenu();
    if (View* v = view()) v->Select(v->elementsAll.targetSun);
}

void PlanetMenu::ClickEncyclopedia()
{
    SetContent(isStar && !isSun ? ContentType::StarEncyclopedia : ContentType::PlanetEncyclopedia);
}

void PlanetMenu::ClickStructure() { SetContent(ContentType::PlanetStructure); }

void PlanetMenu::ClickSolarSystem()
{
    ViewPresets* p = presets();
    View* v = view();
    if (!p || !v) return;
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
    if (p->current() == Preset::Nightsky)
        v->SelectAndLookAt(target, true, true);
    else
        p->SetPreset(Preset::Nightsky, target);
}

void PlanetMenu::ClickSwitchPlanet() { OpenViewSelection(ui.get(), target, ViewSelectMode::SelectPlanetExplore); }
void PlanetMenu::ClickSwitchStar() { OpenViewSelection(ui.get(), target, ViewSelectMode::SelectStarExplore); }
void PlanetMenu::ClickMessierList() { OpenViewSelection(ui.get(), target, ViewSelectMode::SelectMessierObject); }

void PlanetMenu::SelectMessierID(int sign)
{
    DeepSpace::MessierObject* m = GetMessierFromTarget(target);
    View* v = view();
    if (!m || !v) return;
    const int n = NextMessierNumber(m->messierID, sign);
    for (DeepSpace::MessierObject* each : v->elementsAll.messier) {
        if (!each || each->messierID != n) continue;
        if (DeepSpace::DSO* d = each->dso()) v->SelectAndLookAt(d->selfTarget(), true, true);
        return;
    }
}

// ---- Frame ----------------------------------------------------------------------

void PlanetMenu::OnEnable()
{
    if (Plat::ScrollRect* s = scrollRect.get()) s->verticalNormalizedPosition(1.0f);
    enableFrame = static_cast<int>(Plat::Time::frameCount());
}

void PlanetMenu::OnDisable()
{
    enableFrame = -1;
    target.ClearElement();
    SetContent(ContentType::None);
}

void PlanetMenu::LateUpdate()
{
    UpdateTweenStatus(false);
    Plat::ScrollRect* s = scrollRect.get();
    Plat::Scrollbar* bar = scrollbar.get();
    if (bar) Kit::Show(&bar->sceneObject(), openedPercent > 0.9f && ContentOverflows());
    const bool barShown = bar && bar->sceneObject().activeSelf();
    const float y = s ? s->verticalNormalizedPosition() : 1.0f;
    Kit::Show(scrollButtonUp.get(), barShown && y < 0.98f);
    Kit::Show(scrollButtonDown.get(), barShown && y > 0.02f);
    int direction = 0;
    if (scrollButtonDown && scrollButtonDown->down().v())
        direction = 1;
    else if (scrollButtonUp && scrollButtonUp->down().v())
        direction = -1;
    if (direction != 0 && s) {
        float pos = s->verticalNormalizedPosition();
        if (std::fabs(pos - 1.0f) < 0.001f) s->verticalNormalizedPosition(0.999f);
        if (std::fabs(pos) < 0.001f) s->verticalNormalizedPosition(0.001f);
        Plat::Vector2 vel = s->velocity();
        s->velocity({vel.x, vel.y + 300.0f * static_cast<float>(direction)});
    }
    UpdateOrbitOrPlanetSystem();
}

void PlanetMenu::Describe(Plat::FieldList& f)
{
    f.Add("shortcutOpenedPercent", &PlanetMenu::shortcutOpenedPercent);
    f.Add("tweenDurationOpen", &PlanetMenu::tweenDurationOpen);
    f.Add("tweenDurationClose", &PlanetMenu::tweenDurationClose);
    f.Add("tweenDurationMin", &PlanetMenu::tweenDurationMin);
    f.Add("shortOpener", &PlanetMenu::shortOpener);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView
