/*
 * Builds the bottom row, selection card and zoom bar in code, then routes button taps to the
 * screen manager or, for the card, to its target action. Init builds first and binds afterwards,
 * since the buttons exist only once Build has run. From then on the card's opener is matched to
 * the card's validOpen flag and the open state of the controls, both on each open or close and in
 * every late update.
 */
#include "app/explore/SceneViewControls.h"

#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3UIControl.h"
#include "app/shell/ViewPresets.h"
#include "app/explore/SceneViewActions.h"
#include "app/explore/SceneViewKit.h"
#include "app/explore/SceneViewSelPanel.h"
#include "app/explore/Zoombar.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"
#include "ui/base/UITweenOpener.h"
#include "ui/base/TermText.h"

namespace Caelix::SKV3::UI::Screens::Components::SceneView {

namespace UIKit = Caelix::UI::Kit;
using Managed = SKV3::UI::SKV3UIControl::Managed;

namespace {
// Each side panel is three buttons and two gaps wide: 3 * 136 = 408, plus twice UIKit::Step.
constexpr float kButtonWidth = 136.0f;
constexpr float kBarHeight = 88.0f;
}  // namespace

// The strings are the names the field list gets for the members, so renaming a member here does
// not rename its entry.
void LeftPanel::Describe(Plat::FieldList& f)
{
    f.Add("buttonView", &LeftPanel::buttonView);
    f.Add("buttonOptions", &LeftPanel::buttonOptions);
    f.Add("buttonFind", &LeftPanel::buttonFind);
}

void TimePanel::Describe(Plat::FieldList& f)
{
    f.Add("buttonPlay", &TimePanel::buttonPlay);
    f.Add("buttonTime", &TimePanel::buttonTime);
    f.Add("buttonGeo", &TimePanel::buttonGeo);
}

void Controls::Build()
{
    // Init calls Build too, so a second call must not lay out another set of children.
    if (built_) return;
    built_ = true;
    Plat::RectTransform* root = GetComponent<Plat::RectTransform>();
    if (!root) root = sceneObject().AddComponent<Plat::RectTransform>();
    // Anchors at opposite corners with zero offsets make the root fill its parent, so the bar and
    // zoom bar are placed against the full area.
    root->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});

    // The bottom row, sliding in from the bottom edge.
    Plat::RectTransform* bar = UIKit::Rect(*root, "BottomBar");
    bar->Set({0.0f, 0.0f}, {1.0f, 0.0f}, {UIKit::Margin, UIKit::Margin}, {-UIKit::Margin, UIKit::Margin + kBarHeight},
             {0.5f, 0.0f});
    // The bar's top edge lies at Margin + 88 above the bottom, so a shift down by that same amount
    // takes it just out of the area. Change the height or margin here and in the rectangle
    // together.
    Kit::Opener(bar, 0.0f, -(kBarHeight + UIKit::Margin));

    Plat::RectTransform* left = UIKit::Rect(*bar, "LeftPanel");
    UIKit::Place(left, UIKit::Anchor::BottomLeft, {0.0f, 0.0f}, {3 * kButtonWidth + 2 * UIKit::Step, kBarHeight});
    leftPanel = left->sceneObject().AddComponent<LeftPanel>();
    {
        Plat::RectTransform* row = Kit::Stack(*left, "Buttons", false, UIKit::Step);
        // The button is made with a plain caption, and the localization key is attached to it
        // afterwards.
        leftPanel->buttonView = UIKit::Localize(Kit::StackButton(*row, "ButtonView", "View", kButtonWidth, UIKit::Body),
                                                "ui/sceneView/view");
        leftPanel->buttonOptions = UIKit::Localize(
            Kit::StackButton(*row, "ButtonOptions", "Settings", kButtonWidth, UIKit::Body), "ui/sceneView/settings");
        leftPanel->buttonFind = UIKit::Localize(
            Kit::StackButton(*row, "ButtonFind", "Search", kButtonWidth, UIKit::Body), "ui/sceneView/search");
    }

    Plat::RectTransform* time = UIKit::Rect(*bar, "TimePanel");
    UIKit::Place(time, UIKit::Anchor::BottomRight, {0.0f, 0.0f}, {3 * kButtonWidth + 2 * UIKit::Step, kBarHeight});
    timePanel = time->sceneObject().AddComponent<TimePanel>();
    {
        // Right-aligned, so that the row keeps its place when the location
        // button hides.
        Plat::RectTransform* row = Kit::Stack(*time, "Buttons", false, UIKit::Step);
        // Added first, so it stands leftmost: when it hides, the gap opens at the left and the
        // other two buttons do not move.
        timePanel->buttonGeo = UIKit::Localize(
            Kit::StackButton(*row, "ButtonGeo", "Location", kButtonWidth, UIKit::Body), "ui/sceneView/location");
        timePanel->buttonPlay = UIKit::Localize(Kit::StackButton(*row, "ButtonPlay", "Play", kButtonWidth, UIKit::Body),
                                                "ui/sceneView/play");
        timePanel->buttonTime = UIKit::Localize(Kit::StackButton(*row, "ButtonTime", "Date", kButtonWidth, UIKit::Body),
                                                "ui/sceneView/date");
        if (auto* g = row->GetComponent<Plat::HorizontalLayoutGroup>())
            g->childAlignment(Plat::TextAnchor::MiddleRight);
    }

    Plat::RectTransform* sel = UIKit::Rect(*bar, "SelPanel");
    // Centred between two side panels of equal width, so the three stay apart only while the bar
    // is at least 2 * 408 + 420 = 1236 wide, plus four steps.
    UIKit::Place(sel, UIKit::Anchor::Bottom, {0.0f, 0.0f}, {420.0f, kBarHeight});
    selPanel = sel->sceneObject().AddComponent<SelPanel>();
    selPanel->Build(*sel);

    screenTopics = root->sceneObject().AddComponent<ScreenTopics>();

    // The zoom bar at the right edge, above the bottom row.
    Plat::RectTransform* zoom = UIKit::Rect(*root, "Zoombar");
    // Both anchors sit at the middle of the right edge and the offsets are zero, so the rectangle
    // starts as a point there, with its pivot on its right side.
    zoom->Set({1.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 0.5f});
    zoomBar = zoom->sceneObject().AddComponent<Zoombar>();
    zoomBar->Build();
    // Slides sideways by 160, unlike the bar, because it sits at the right edge.
    Kit::Opener(zoom, 160.0f, 0.0f);
}

void Controls::Init(SKV3::UI::SKV3UIControl* manager)
{
    Build();
    ui = manager;
    // The card holds its own reference to the manager, so it has to be given it separately from
    // the controls.
    if (SelPanel* s = selPanel.get()) s->ui = manager;
    InitTweenScreen();
    // Ties a button to a member function and skips a null button. The listener captures this, so
    // it must not be called after the controls are gone.
    auto bind = [this](Caelix::UI::UIButton* b, void (Controls::*action)()) {
        if (b) b->onClick.Add([this, action] { (this->*action)(); });
    };
    if (LeftPanel* l = leftPanel.get()) {
        bind(l->buttonView.get(), &Controls::ClickView);
        bind(l->buttonOptions.get(), &Controls::ClickOptions);
        bind(l->buttonFind.get(), &Controls::ClickFind);
    }
    if (TimePanel* t = timePanel.get()) {
        bind(t->buttonPlay.get(), &Controls::ClickShowPlay);
        bind(t->buttonTime.get(), &Controls::ClickShowDateTime);
        bind(t->buttonGeo.get(), &Controls::ClickShowGeo);
    }
    if (SelPanel* s = selPanel.get()) bind(s->button.get(), &Controls::ClickSelPanel);
}

void Controls::TweenOpen()
{
    // The base call comes first because the card is then judged by finalStatus; in the other order
    // it would be judged by the state before opening.
    UITweenScreen::TweenOpen();
    UpdateSelPanelOpen();
}

void Controls::TweenClose()
{
    // Same order as in TweenOpen: the card starts closing along with the controls instead of
    // waiting for the next late update.
    UITweenScreen::TweenClose();
    UpdateSelPanelOpen();
}

void Controls::UpdateSelPanelOpen()
{
    SelPanel* s = selPanel.get();
    Caelix::UI::UITweenOpener* o = s ? s->panelOpener.get() : nullptr;
    if (!o) return;
    // Both conditions are needed. With validOpen true while the controls are closing, open is
    // false and the card closes, though it keeps its target.
    const bool open = s->validOpen && finalStatus() == FinalStatus::Opened;
    // This runs every frame, so the opener is told only of a change; without the test it would be
    // given the same order again and again.
    if (o->tween.vBool() == open) return;
    if (open)
        o->ManualOpen(true);
    else
        o->ManualClose(true);
}

namespace {
// The one path from the plain buttons to a screen; a tap before a manager is set does nothing.
void Open(SKV3::UI::SKV3UIControl* ui, Managed m)
{
    if (ui) ui->SetScreen(m);
}
}  // namespace

void Controls::ClickView() { Open(ui.get(), Managed::ViewSelectList); }
void Controls::ClickOptions() { Open(ui.get(), Managed::Options); }
void Controls::ClickFind() { Open(ui.get(), Managed::Search); }
void Controls::ClickShowPlay() { Open(ui.get(), Managed::TimePlay); }
void Controls::ClickShowDateTime() { Open(ui.get(), Managed::DateTime); }
void Controls::ClickShowGeo() { Open(ui.get(), Managed::Geo); }

// Reads the target and action type the card holds at the moment of the tap, not those from when
// the listener was bound. RunTargetAction ignores an empty target.
void Controls::ClickSelPanel()
{
    if (SelPanel* s = selPanel.get()) RunTargetAction(ui.get(), s->target, s->targetActionType);
}

void Controls::LateUpdate()
{
    // Catches changes to validOpen made since the last frame, which nothing else here reports.
    UpdateSelPanelOpen();
    if (TimePanel* t = timePanel.get()) {
        SKV3::UI::SKV3UIControl* m = ui.get();
        SKV3Engine* e = m ? m->engine.get() : nullptr;
        ViewPresets* p = e ? e->viewPresets.get() : nullptr;
        // If the manager, engine or presets are absent, p is null and the button is hidden.
        Kit::Show(t->buttonGeo.get(), p && p->current() == ViewPresets::Type::Nightsky);
    }
    UITweenScreen::LateUpdate();
}

// Covers the three panels only; the manager, zoom bar and screen topics are not entered.
void Controls::Describe(Plat::FieldList& f)
{
    f.Add("leftPanel", &Controls::leftPanel);
    f.Add("timePanel", &Controls::timePanel);
    f.Add("selPanel", &Controls::selPanel);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView
