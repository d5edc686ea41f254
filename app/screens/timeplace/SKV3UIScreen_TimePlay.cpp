/*
 * Shows the clock's mode and sends button clicks to it. The Date object is the shared state: the
 * play, pause, real-time and same-time handlers change it, and LateUpdate reads it back in every
 * frame to set the selections and the caption, so a change made elsewhere shows up as well. Build
 * creates the panel and its helper components, Bind attaches the click handlers on the first
 * LateUpdate, and Init may give the slider to the view presets.
 */
#include "app/screens/timeplace/SKV3UIScreen_TimePlay.h"

#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3UIControl.h"
#include "app/shell/ViewPresets.h"
#include "app/screens/timeplace/PickerKit.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Slider.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "ui/TimePlaySlider.h"
#include "ui/TimePlayTexts.h"
#include "ui/UITextHideTime.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"
#include "ui/base/TermText.h"

namespace Caelix::SKV3::UI::Screens {

namespace Kit = Caelix::UI::Kit;
using Caelix::UI::UIButton;

void SKV3UIScreen_TimePlay::Build()
{
    // A date that is already set is kept; the engine's is only the default. The texts and the
    // slider component are given this same reference below.
    if (!date) date = PickerKit::EngineDate(ui.get());
    Plat::RectTransform* root = GetComponent<Plat::RectTransform>();
    if (!root) return;
    // The screen covers the canvas; its panels place themselves in it.
    Kit::Place(root, Kit::Anchor::Fill, {0, 0}, {0, 0});
    const Plat::Localization& loc = Plat::Localization::Instance();

    // The panel at the bottom of the screen, sliding in from the bottom.
    Plat::RectTransform* panel = Kit::Panel(*root, "TimePlayPanel");
    Kit::Place(panel, Kit::Anchor::Bottom, {0, Kit::Margin}, {1120, 168});
    panel_ = panel;

    // The play-speed caption: the speed and its direction.
    Plat::RectTransform* topics = Kit::Rect(*panel, "PlaySpeedTopics");
    Kit::Place(topics, Kit::Anchor::TopLeft, {Kit::Margin, Kit::Step}, {880, 64});
    Plat::RectTransform* block = Kit::Rect(*topics, "PlaySpeedBlock");
    Plat::TextComponent* speed = Kit::Label(*block, "TextSpeed", "", Kit::Heading);
    Kit::Place(speed->GetComponent<Plat::RectTransform>(), Kit::Anchor::Left, {0, 0}, {520, 64});
    Plat::TextComponent* direction =
        Kit::Label(*block, "TextDirection", "", Kit::Caption, Plat::TextAlignment::Left, Kit::TextSecondary);
    Kit::Place(direction->GetComponent<Plat::RectTransform>(), Kit::Anchor::Left, {536, 0}, {340, 64});
    auto* hide = topics->sceneObject().AddComponent<Caelix::UI::UITextHideTime>();
    hide->hideTexts = {speed, direction};
    // The alphas pair up with hideTexts by index, speed first. They and the block's position
    // describe the shown state, so they are recorded before anything fades or moves.
    hide->originalTextAlphas = {speed->color().a, direction->color().a};
    hide->hideTransform = block;
    hide->originalPosition = {block->anchoredPosition().x, block->anchoredPosition().y, 0.0f};
    hide->deltaPosition = {0.0f, -16.0f, 0.0f};
    hide->hideOnTime = 1.5f;
    playSpeedTopics = hide;
    auto* texts = topics->sceneObject().AddComponent<Caelix::UI::TimePlayTexts>();
    texts->date = date;
    texts->T_Speed = {speed};
    texts->T_Direction = {direction};
    playSpeedTexts = texts;

    UIButton* close = Kit::Button(*panel, "ButtonClose", "\u2715");
    Kit::Place(close->GetComponent<Plat::RectTransform>(), Kit::Anchor::TopRight, {Kit::Step, Kit::Step},
               {Kit::Touch, Kit::Touch});
    buttonClose = close;

    // The controls row: pause, play, real time, same time of day, the slider.
    Plat::RectTransform* row = Kit::Rect(*panel, "ControlsRow");
    Kit::Place(row, Kit::Anchor::Bottom, {0, Kit::Margin}, {1120 - 2 * Kit::Margin, Kit::Touch});
    float x = 0.0f;
    const auto add = [&](const char* name, std::string_view label, float width) {
        UIButton* b = Kit::Button(*row, name, label);
        Kit::Place(b->GetComponent<Plat::RectTransform>(), Kit::Anchor::Left, {x, 0}, {width, Kit::Touch});
        PickerKit::SelectableLook(b);
        x += width + Kit::Step;
        return b;
    };
    buttonPause = add("ButtonPause", "\u275A\u275A", Kit::Touch);
    buttonPlay = add("ButtonPlay", "\u25B6", Kit::Touch);
    buttonActual = Kit::Localize(add("ButtonActual", loc.GetTranslation("ui/timePlay/now"), 120), "ui/timePlay/now");
    buttonSameDateTime = Kit::Localize(add("ButtonSameDateTime", loc.GetTranslation("ui/timePlay/sameDayTime"), 220),
                                       "ui/timePlay/sameDayTime");
    x += Kit::Step;

    Plat::Slider* slider = PickerKit::Slider(*row, "PlaySpeedSlider", true);
    // The slider fills the rest of the row. The buttons and their gaps end at 2 * Kit::Touch + 340
    // + 4 * Kit::Step, one more step sets the slider apart, and the width is the row's own less
    // that x.
    Kit::Place(slider->GetComponent<Plat::RectTransform>(), Kit::Anchor::Left, {x, 0},
               {1120 - 2 * Kit::Margin - x, Kit::Touch});
    auto* play = slider->sceneObject().AddComponent<Caelix::UI::TimePlaySlider>();
    play->date = date;
    play->slider = slider;
    play->Init();
    timePlaySlider = play;

    PickerKit::SlideInFromBottom(panel, 200.0f);
}

// LateUpdate calls this in every frame. The flag keeps each button to one handler; with two, a
// click on the same-time button would toggle twice and cancel itself.
void SKV3UIScreen_TimePlay::Bind()
{
    if (bound_) return;
    bound_ = true;
    if (UIButton* b = buttonPlay.get()) b->onClick.Add([this] { ClickPlay(); });
    if (UIButton* b = buttonPause.get()) b->onClick.Add([this] { ClickPause(); });
    if (UIButton* b = buttonActual.get()) b->onClick.Add([this] { ClickActual(); });
    if (UIButton* b = buttonSameDateTime.get()) b->onClick.Add([this] { ClickSameDayTime(); });
    if (UIButton* b = buttonClose.get()) b->onClick.Add([this] { ClickClose(); });
}

// Plays at the speed the clock already holds, sign included: -60 is passed on as -60, so the
// direction is kept. Only a speed of exactly zero is replaced, by the slider's speed at 0.5 of its
// range, or by zero again when there is no slider.
void SKV3UIScreen_TimePlay::ClickPlay()
{
    Date* d = date.get();
    if (!d) return;
    float speed = d->playSpeed;
    if (speed == 0.0f) {
        const Caelix::UI::TimePlaySlider* s = timePlaySlider.get();
        speed = s ? s->GetPlaySpeedFromPercent(0.5f) : 0.0f;
    }
    d->Play(speed);
}

void SKV3UIScreen_TimePlay::ClickPause()
{
    if (Date* d = date.get()) d->Pause();
}

void SKV3UIScreen_TimePlay::ClickActual()
{
    if (Date* d = date.get()) d->KeepActual();
}

void SKV3UIScreen_TimePlay::ClickSameDayTime()
{
    if (Date* d = date.get()) d->SetKeepSameDayTime(!d->keepSameDayTime);
}

void SKV3UIScreen_TimePlay::LateUpdate()
{
    SKV3UIScreen::LateUpdate();
    Bind();
    // Right to left the row runs from the right; the play and pause
    // buttons keep their pictures and the speed slider its direction
    // (backwards to the left, as the play button points).
    Components::Options::Rows::MirrorOptions mirror;
    mirror.keepSliders = true;
    Components::Options::Rows::FollowReadingDirection(panel_.get(), direction_, mirror);
    Date* d = date.get();
    // Without a date the layout still follows the language, but the caption and the selections are
    // left as they are.
    if (!d) return;
    const bool playing = d->playType == Date::PlayType::Play;
    // While the clock plays, this runs in every frame and keeps autoHide off. On a change from
    // Play to Pause it runs once more, because playType still holds Play: the caption is shown
    // with autoHide on, and the next frame skips the block. enablePending gives the same single
    // showing when the screen is enabled with an unchanged mode.
    if (enablePending || d->playType != playType || playing) {
        enablePending = false;
        playType = d->playType;
        if (Caelix::UI::UITextHideTime* t = playSpeedTopics.get()) {
            t->Show(true);
            t->autoHide = !playing;
        }
    }
    // Play, pause and real time exclude one another, as each is compared with the one playType;
    // the same-time selection is independent and can be lit beside them.
    if (UIButton* b = buttonPlay.get()) b->sel().v(playing);
    if (UIButton* b = buttonPause.get()) b->sel().v(d->playType == Date::PlayType::Pause);
    if (UIButton* b = buttonActual.get()) b->sel().v(d->playType == Date::PlayType::Actual);
    if (UIButton* b = buttonSameDateTime.get()) b->sel().v(d->keepSameDayTime);
}

void SKV3UIScreen_TimePlay::Init(SKV3UIControl* manager)
{
    SKV3UIScreen::Init(manager);
    // The slider's curve follows the preset (the night sky plays slower):
    // set by each preset switch, not read again in every frame.
    Caelix::UI::TimePlaySlider* s = timePlaySlider.get();
    SKV3Engine* e = manager ? manager->engine.get() : nullptr;
    ViewPresets* presets = e ? e->viewPresets.get() : nullptr;
    // A slider the presets already hold wins, and its curve is left alone. A repeated Init ends
    // here too, since the first one has stored this slider.
    if (!s || !presets || presets->timeplaySlider) return;
    presets->timeplaySlider = s;
    s->SetPreset(presets->current() == ViewPresets::Type::Nightsky ? Caelix::UI::TimePlaySlider::Preset::Nightsky
                                                                   : Caelix::UI::TimePlaySlider::Preset::Default);
}

}  // namespace Caelix::SKV3::UI::Screens
