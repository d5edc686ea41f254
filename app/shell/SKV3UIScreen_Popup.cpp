/*
 * Builds the popup's object tree once and then switches between ready-made content panels instead
 * of creating them on demand. Build lays out the background, the closer and the panel with five
 * inactive contents; Init hands the contents their close callback and draws the current state.
 * After that, SetPreset, SetParams and the message calls write the shared fields preset,
 * disableClose and the two opacities, and UpdateParams turns those fields into active panels and
 * colours. LateUpdate keeps the background in step with the screen's opening and closing.
 */
#include "app/shell/SKV3UIScreen_Popup.h"

#include "app/shell/SKV3UIControl.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"
#include "ui/base/UITweenOpener.h"

namespace Caelix::SKV3::UI::Screens {

namespace Kit = Caelix::UI::Kit;
using namespace Components::Popup;

namespace {

template <class T>
T* MakeContent(Plat::RectTransform& panelRect, std::string name)
{
    // The content is built while its object is still active and switched off last, so a new panel
    // stays hidden until UpdateParams picks it. The returned pointer is what Build stores in the
    // matching content field.
    Plat::RectTransform* rt = Kit::Rect(panelRect, std::move(name));
    T* content = rt->sceneObject().template AddComponent<T>();
    content->Build(*rt);
    rt->sceneObject().SetActive(false);
    return content;
}

}  // namespace

void SKV3UIScreen_Popup::Build()
{
    Plat::RectTransform* root = GetComponent<Plat::RectTransform>();
    if (!root) root = sceneObject().AddComponent<Plat::RectTransform>();
    // Stretches the root over its parent, so the background and the closer created under it have
    // the whole screen to cover.
    Kit::Place(root, Kit::Anchor::Fill, {0.0f, 0.0f}, {0.0f, 0.0f});
    // Behind everything: the full-screen background, then the closer that
    // catches taps around the panel.
    Plat::RectTransform* bg = Kit::Panel(*root, "Background", Plat::Color{0.0f, 0.0f, 0.0f, 0.0f});
    // A reference that is already set is kept; the same test guards the closer, the panel image
    // and the contents below.
    if (!background) background = Kit::ImageOf(bg);
    if (!backgroundCloser) backgroundCloser = Kit::BackgroundCloser(*root);
    // The panel fades in and rises a little as the popup opens.
    Plat::RectTransform* panelRect = Kit::Panel(*root, "Panel", panelColorSolid);
    Kit::Place(panelRect, Kit::Anchor::Center, {0.0f, 0.0f}, {640.0f, 240.0f});
    if (!panel) panel = Kit::ImageOf(panelRect);
    Kit::Group(panelRect);
    Caelix::UI::UITweenOpener* opener = panelRect->sceneObject().AddComponent<Caelix::UI::UITweenOpener>();
    // The offset is one margin below the resting place, which gives the upward movement on
    // opening. Both directions take the same time and differ in easing.
    opener->deltaPosition = {0.0f, -Kit::Margin, 0.0f};
    opener->tween.durationIn = Kit::PanelSeconds;
    opener->tween.durationOut = Kit::PanelSeconds;
    opener->tween.easeIn = EaseOne::Ease::InSine;
    opener->tween.easeOut = EaseOne::Ease::OutSine;
    if (!contentMessage) contentMessage = MakeContent<ContentMessage>(*panelRect, "ContentMessage");
    if (!contentDisableDeviceOrientation)
        contentDisableDeviceOrientation =
            MakeContent<ContentDisableDeviceOrientation>(*panelRect, "ContentDisableDeviceOrientation");
    if (!contentLoadingWithCancel)
        contentLoadingWithCancel = MakeContent<ContentLoadingWithCancel>(*panelRect, "ContentLoadingWithCancel");
    if (!contentLoading) contentLoading = MakeContent<ContentLoading>(*panelRect, "ContentLoading");
    if (!contentExitApp) contentExitApp = MakeContent<ContentExitApplication>(*panelRect, "ContentExitApp");
}

void SKV3UIScreen_Popup::Init(SKV3UIControl* manager)
{
    SKV3UIScreen::Init(manager);
    // Build must have filled the content references by now, because the array takes plain pointers
    // from them once. Each content gets a callback that goes through ActionCloseManual, so a
    // button on a panel can close the popup even while disableClose is true, as on
    // LoadingWithCancel.
    contents = {contentMessage.get(), contentDisableDeviceOrientation.get(), contentLoadingWithCancel.get(),
                contentLoading.get(), contentExitApp.get()};
    for (PopupContent* c : contents)
        if (c) c->Init(this, [this] { ActionCloseManual(); });
    // Applies the preset and opacities the screen holds at this point, so that fields set before
    // Init show up as well.
    UpdateParams();
}

void SKV3UIScreen_Popup::ActionClose()
{
    if (!disableClose) ActionCloseManual();
}

void SKV3UIScreen_Popup::ActionCloseManual()
{
    // Without a screen manager the request is dropped. The popup does not hide itself here; it
    // asks the manager to go back.
    if (SKV3UIControl* m = ui.get()) m->SetScreenBack();
}

void SKV3UIScreen_Popup::SetPreset(Preset p)
{
    // The early return also protects values written by SetParams: they last until a different
    // preset is chosen. Going from Loading to None hides the panel but leaves disableClose true,
    // since None has no values of its own.
    if (p == preset) return;
    preset = p;
    switch (p) {
    case Preset::Message:
        // The rule is read from the message panel, so the panel must be filled before the preset
        // changes. Without a message panel the popup stays closeable.
        disableClose = contentMessage ? !contentMessage->closeable : false;
        backgroundOpacity = OpacityType::Transparent;
        panelOpacity = OpacityType::Solid;
        break;
    case Preset::DisableDeviceOrientation:
        disableClose = false;
        backgroundOpacity = OpacityType::Transparent;
        panelOpacity = OpacityType::SemiTransparent;
        break;
    case Preset::LoadingWithCancel:
        disableClose = true;
        backgroundOpacity = OpacityType::Transparent;
        panelOpacity = OpacityType::SemiTransparent;
        break;
    case Preset::Loading:
        disableClose = true;
        backgroundOpacity = OpacityType::Transparent;
        panelOpacity = OpacityType::Solid;
        break;
    case Preset::ExitApp:
        disableClose = false;
        backgroundOpacity = OpacityType::Transparent;
        panelOpacity = OpacityType::Solid;
        break;
    case Preset::None: break;
    }
    UpdateParams();
}

void SKV3UIScreen_Popup::SetParams(bool close, OpacityType bg, OpacityType pn)
{
    // Overrides the preset's close rule and opacities without touching preset, so the content on
    // show stays the same.
    disableClose = close;
    backgroundOpacity = bg;
    panelOpacity = pn;
    UpdateParams();
}

PopupContent* SKV3UIScreen_Popup::ContentOf(Preset p) const
{
    switch (p) {
    case Preset::Message: return contentMessage.get();
    case Preset::DisableDeviceOrientation: return contentDisableDeviceOrientation.get();
    case Preset::LoadingWithCancel: return contentLoadingWithCancel.get();
    case Preset::Loading: return contentLoading.get();
    case Preset::ExitApp: return contentExitApp.get();
    case Preset::None: break;
    }
    return nullptr;
}

void SKV3UIScreen_Popup::UpdateParams()
{
    // Safe to repeat, because it derives everything from the current fields. For None, shown is
    // null and no existing content equals it, so all five go inactive. The list is made from the
    // references rather than from the contents array, which is empty until Init.
    PopupContent* shown = ContentOf(preset);
    for (PopupContent* c :
         {static_cast<PopupContent*>(contentMessage.get()),
          static_cast<PopupContent*>(contentDisableDeviceOrientation.get()),
          static_cast<PopupContent*>(contentLoadingWithCancel.get()), static_cast<PopupContent*>(contentLoading.get()),
          static_cast<PopupContent*>(contentExitApp.get())})
        if (c) c->sceneObject().SetActive(c == shown);
    // Maps an opacity type to one of the two configured colours, or to fully clear black. With the
    // default colours, a SemiTransparent panel gets alpha 0.72 and a SemiTransparent background
    // 0.5.
    const auto colour = [](OpacityType t, Plat::Color solid, Plat::Color semi) {
        switch (t) {
        case OpacityType::Solid: return solid;
        case OpacityType::SemiTransparent: return semi;
        case OpacityType::Transparent: break;
        }
        return Plat::Color{0.0f, 0.0f, 0.0f, 0.0f};
    };
    if (Plat::Image* b = background.get())
        b->color(colour(backgroundOpacity, backgroundColorSolid, backgroundColorSemiTransparent));
    if (Plat::Image* p = panel.get()) p->color(colour(panelOpacity, panelColorSolid, panelColorSemiTransparent));
}

void SKV3UIScreen_Popup::ShowMessage(std::string_view message, bool closeable)
{
    // The text goes in first, since SetPreset reads closeable from the panel. When the preset is
    // already Message, SetPreset returns at once, which is why disableClose is written separately
    // before the call.
    if (ContentMessage* c = contentMessage.get()) c->SetMessage(message, closeable);
    // The preset may already be Message: the close rule follows this message.
    if (preset == Preset::Message) disableClose = !closeable;
    SetPreset(Preset::Message);
}

void SKV3UIScreen_Popup::ShowMessageWithActionOnClose(std::string_view message, PopupContent::Action action)
{
    // Same order as ShowMessage: the panel is filled before the preset is set. The action is moved
    // into the panel's call, so it must not be used here afterwards.
    if (ContentMessage* c = contentMessage.get()) c->SetMessageWithActionOnClose(message, std::move(action));
    if (preset == Preset::Message) disableClose = true;
    SetPreset(Preset::Message);
}

void SKV3UIScreen_Popup::LateUpdate()
{
    SKV3UIScreen::LateUpdate();
    // Right to left the question's buttons and texts change sides.
    if (Plat::RectTransform* root = GetComponent<Plat::RectTransform>()) FollowReadingDirection(root);
    if (Plat::Image* b = background.get()) {
        // The status is polled every frame, and SetActive is called just when the state differs,
        // so an unchanged popup causes no repeated activation.
        const bool on = finalStatus() == FinalStatus::Opened;
        if (b->sceneObject().activeSelf() != on) b->sceneObject().SetActive(on);
    }
}

std::string SKV3UIScreen_Popup::PresetName(Preset p)
{
    switch (p) {
    case Preset::None: return "None";
    case Preset::Message: return "Message";
    case Preset::DisableDeviceOrientation: return "DisableDeviceOrientation";
    case Preset::LoadingWithCancel: return "LoadingWithCancel";
    case Preset::Loading: return "Loading";
    case Preset::ExitApp: return "ExitApp";
    }
    return "None";
}

void SKV3UIScreen_Popup::Describe(Plat::FieldList& f)
{
    // The base screen's fields come first, then the two images and four colours. The content
    // references and the current preset are not listed; Build and the calls above supply those.
    SKV3UIScreen::Describe(f);
    f.Add("background", &SKV3UIScreen_Popup::background);
    f.Add("panel", &SKV3UIScreen_Popup::panel);
    f.Add("backgroundColorSolid", &SKV3UIScreen_Popup::backgroundColorSolid);
    f.Add("backgroundColorSemiTransparent", &SKV3UIScreen_Popup::backgroundColorSemiTransparent);
    f.Add("panelColorSolid", &SKV3UIScreen_Popup::panelColorSolid);
    f.Add("panelColorSemiTransparent", &SKV3UIScreen_Popup::panelColorSemiTransparent);
}

}  // namespace Caelix::SKV3::UI::Screens
