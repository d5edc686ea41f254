// The explore menu's build: its panel, title, buttons and content holders.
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

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView
