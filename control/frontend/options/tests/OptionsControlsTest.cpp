// The options controls and the smaller screens on their own: toggles in
// both modes, the three sliders with Auto, the quality buttons, the audio
// sliders' mute by dragging to zero, the new-version notice's rows and its
// download link, and the sensor test panel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/frontend/options/OptionsUI.h"
#include "control/frontend/options/Screens.h"
#include "control/scene/CameraDeviceOrientation.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Slider.h"
#include "platform/core/SceneObject.h"
#include "platform/sensors/Gyroscope.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "startup/audio/AudioManager.h"
#include "startup/audio/AudioMusic.h"
#include "startup/audio/AudioSFX.h"
#include "startup/content/CaelixBundles.h"
#include "startup/content/DesktopVersionCheck.h"
#include "startup/content/TextureQuality.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;

// Tests single controls and small screens without the Control shell. Kit supplies a bare scene and
// makes the elements, texts and sliders that a control is wired to. The pattern is the same almost
// throughout: create an inactive object, add the component, assign its fields, and only then
// activate it, so that it is enabled with everything in place. After that the tests click, drag or
// change the model and check that widget and model follow each other in both directions.
struct Kit {
    Plat::Testing::TestHost host;
    // Without a parent the element becomes a root object of the scene and stays active while the
    // tested control is switched off.
    UI_Stats_Element* Element(const char* name, Plat::SceneObject* parent = nullptr)
    {
        Plat::SceneObject* o = host.scene().CreateObject(name, parent);
        o->AddComponent<Plat::RectTransform>();
        return o->AddComponent<UI_Stats_Element>();
    }
    Plat::TextComponent* Text(const char* name, Plat::SceneObject* parent = nullptr)
    {
        Plat::SceneObject* o = host.scene().CreateObject(name, parent);
        o->AddComponent<Plat::RectTransform>();
        return o->AddComponent<Plat::TextComponent>();
    }
    Plat::Slider* Slider(const char* name)
    {
        Plat::SceneObject* o = host.scene().CreateObject(name);
        o->AddComponent<Plat::RectTransform>();
        return o->AddComponent<Plat::Slider>();
    }
};

// Reads the selected state, which is how these controls show which of their buttons is in force.
bool Sel(UI_Stats_Element* e) { return e->stats().sel.v(); }

// Runs each combination on a fresh scene: a click before binding, a click after it, and a change
// of the value while the row is disabled.
TEST(OptionsUI, ClicksSetOrInvertTheSwitchAndTheWidgetsFollowIt)
{
    struct Case {
        OptionsUI::ActionType type;
        bool start;
        bool inverse;  // click the inverse element
        bool expected;
    };
    using T = OptionsUI::ActionType;
    // Switch turns the value over whichever element is clicked: from true, both On and Off give
    // false. Actual takes the value from the element: On gives true even if it was true already,
    // and Off gives false.
    for (const Case c : {Case{T::Switch, true, false, false}, Case{T::Switch, true, true, false},
                         Case{T::Switch, false, false, true}, Case{T::Switch, false, true, true},
                         Case{T::Actual, false, false, true}, Case{T::Actual, true, true, false},
                         Case{T::Actual, true, false, true}}) {
        // Adds the action type, the start value and the clicked side to a failure message as
        // digits, since all cases share the same lines.
        SCOPED_TRACE(std::to_string(int(c.type)) + std::to_string(c.start) + std::to_string(c.inverse));
        Kit k;
        Options::Value value("show_planets");
        value.v(c.start);
        Plat::SceneObject* row = k.host.scene().CreateObject("Row");
        // Inactive while the lists of elements are filled, so that enabling the row finds them and
        // can attach its clicks.
        row->SetActive(false);
        auto* toggle = row->AddComponent<OptionsUI>();
        UI_Stats_Element* on = k.Element("On", row);
        UI_Stats_Element* off = k.Element("Off", row);
        toggle->actionType = c.type;
        toggle->statsElements = {on};
        toggle->statsElementsInv = {off};
        row->SetActive(true);
        // Not refreshed by its switch yet: shows nothing, ignores clicks.
        (c.inverse ? off : on)->ClickTrigger();
        EXPECT_EQ(value.v(), c.start);
        EXPECT_FALSE(Sel(on) || Sel(off));
        // Binding shows the current value at once, with On and Off always opposite, and from here
        // on clicks reach the value.
        toggle->Bind(value);
        EXPECT_EQ(Sel(on), c.start);
        EXPECT_EQ(Sel(off), !c.start);
        (c.inverse ? off : on)->ClickTrigger();
        EXPECT_EQ(value.v(), c.expected);
        EXPECT_EQ(Sel(on), c.expected);
        EXPECT_EQ(Sel(off), !c.expected);
        // Disabled: its clicks are detached.
        row->SetActive(false);
        // One more round of enabling and disabling before the last check, so that a second attach
        // and detach is covered too.
        row->SetActive(true);
        row->SetActive(false);
        value.v(!c.expected);
        EXPECT_EQ(Sel(on), !c.expected);  // the switch still refreshes it
    }
}

// Checks both directions: a drag writes to the limit and ends automatic, while a change of the
// limit moves the slider and must leave automatic alone.
TEST(OptionsSliders, DraggingTheStarCountTurnsAutoOffAndAutoFollowsTheList)
{
    Kit k;
    StarsLimit limit;
    // The number of stars available; it becomes the upper end of the slider, as the check for 9000
    // below shows.
    limit.starsCount = 9000;
    Plat::SceneObject* o = k.host.scene().CreateObject("Stars");
    o->SetActive(false);
    auto* s = o->AddComponent<OptionsUI_SliderStarsCount>();
    s->stars = &limit;
    s->slider = k.Slider("Slider");
    s->buttonAuto = k.Element("Auto");
    s->sliderHandle = k.Element("Handle");
    s->T_sliderHandleText = k.Text("HandleText");
    o->SetActive(true);
    k.host.Step();
    EXPECT_EQ(s->slider->minValue(), 1500.0f);
    EXPECT_EQ(s->slider->maxValue(), 9000.0f);
    EXPECT_TRUE(Sel(s->buttonAuto.get()));
    // While automatic the handle shows the limit currently in force, 5000, and not the end of the
    // slider.
    EXPECT_EQ(s->T_sliderHandleText->text(), "5000");

    s->slider->value(3210.7f);
    EXPECT_FALSE(limit.LimitCountAuto.v());
    // The fraction is cut off, not rounded: 3210.7 gives 3210, where rounding would give 3211.
    EXPECT_EQ(limit.LimitCount.v(), 3210);
    EXPECT_TRUE(Sel(s->sliderHandle.get()));
    EXPECT_FALSE(Sel(s->buttonAuto.get()));

    s->buttonAuto->ClickTrigger();
    EXPECT_TRUE(limit.LimitCountAuto.v());
    limit.LimitCount.v(7000);  // the list sets its own limit
    EXPECT_EQ(s->slider->value(), 7000.0f);
    EXPECT_EQ(s->T_sliderHandleText->text(), "7000");
    // The slider has just moved to 7000 by itself. If that counted as a drag, automatic would have
    // been switched off here.
    EXPECT_TRUE(limit.LimitCountAuto.v());
    o->SetActive(false);
    // The limit is a local that is destroyed before the scene, so the disabled slider must not
    // leave a listener behind in it.
    EXPECT_FALSE(limit.LimitCount.hasListeners());
}

// Separates what the handle shows from what is applied: the label follows every move, the quality
// changes only when the pointer is let go.
TEST(OptionsSliders, TheTextureHandleNamesTheQualityAndAppliesOnRelease)
{
    Kit k;
    Plat::Localization::Instance().Clear();
    Plat::Localization::Source source;
    source.name = "test";
    source.languages = {{"English",
                         "en",
                         {{"ui/options/system/planetMapsBest", "Best"},
                          {"ui/options/system/planetMapsMedium", "Medium"},
                          {"ui/options/system/planetMapsSmall", "Small"}}}};
    Plat::Localization::Instance().AddSource(source);
    Plat::Localization::Instance().CurrentLanguage("English");
    TextureQuality* quality = k.host.scene().CreateObject("TextureQuality")->AddComponent<TextureQuality>();
    quality->auto_.v(false);  // while automatic the type follows the device
    quality->type.v(TextureQuality::Type::Min);
    Plat::SceneObject* o = k.host.scene().CreateObject("Textures");
    o->SetActive(false);
    auto* s = o->AddComponent<OptionsUI_SliderTextureQuality>();
    s->slider = k.Slider("Slider");
    s->buttonAuto = k.Element("Auto");
    s->sliderHandle = k.Element("Handle");
    s->T_sliderHandleText = k.Text("HandleText");
    o->SetActive(true);
    k.host.Step();
    EXPECT_EQ(s->T_sliderHandleText->text(), "Small");
    // Marks the start of a drag, during which new slider values are only previewed.
    s->PointerDown();
    for (auto [v, label] : {std::pair{0.0f, "Best"}, std::pair{1.0f, "Medium"}}) {
        s->slider->value(v);
        EXPECT_EQ(s->T_sliderHandleText->text(), label);
    }
    // Still the starting type after two moves, so nothing was applied on the way through Best and
    // Medium.
    EXPECT_EQ(quality->type.v(), TextureQuality::Type::Min);
    s->PointerUp();
    // The last position before release was 1, the Medium place, so Mid is what gets applied; Best
    // at 0 was only passed over.
    EXPECT_EQ(quality->type.v(), TextureQuality::Type::Mid);
    EXPECT_FALSE(quality->auto_.v());
    EXPECT_TRUE(Sel(s->sliderHandle.get()));
    s->buttonAuto->ClickTrigger();
    EXPECT_TRUE(Sel(s->buttonAuto.get()));
    // The localization is shared by all tests, so the small source must not stay behind for the
    // next one.
    Plat::Localization::Instance().Clear();
}

// Checks the percent text first, then the slider's link to the scale: automatic is not a separate
// switch here but means a scale of exactly 1.
TEST(OptionsSliders, TheInterfaceSizeIsAutoAtExactlyOneAndFollowsOnlyADrag)
{
    struct Case {
        float scale;
        const char* text;
    };
    // The text has at least two digits, so 0.05 gives "05%". Halves go to the even number: 0.125
    // is 12.5 and gives 12, while 0.135 is 13.5 and gives 14.
    for (const Case c : {Case{1.0f, "100%"}, Case{1.25f, "125%"}, Case{0.05f, "05%"}, Case{0.125f, "12%"},
                         Case{0.135f, "14%"}, Case{2.0f, "200%"}})
        EXPECT_EQ(OptionsUI_SliderUISize::ScaleText(c.scale), c.text) << c.scale;

    // Declared before the scene, so that it outlives the slider following it.
    ActionValue<float> scale{1.0f};
    Kit k;
    Plat::SceneObject* o = k.host.scene().CreateObject("UISize");
    o->SetActive(false);
    auto* s = o->AddComponent<OptionsUI_SliderUISize>();
    s->manualScale = &scale;
    s->slider = k.Slider("Slider");
    // The range is set by hand here and has to contain 1, or the automatic size could not be shown
    // on the slider.
    s->slider->minValue(0.5f);
    s->slider->maxValue(2.0f);
    s->buttonAuto = k.Element("Auto");
    s->sliderHandle = k.Element("Handle");
    s->T_sliderHandleText = k.Text("HandleText");
    o->SetActive(true);
    k.host.Step();
    EXPECT_TRUE(Sel(s->buttonAuto.get()));
    EXPECT_FALSE(Sel(s->sliderHandle.get()));
    s->slider->value(1.5f);  // from code: nothing
    EXPECT_EQ(scale.v(), 1.0f);
    // Only between BeginDrag and EndDrag does a slider value reach the scale; the same kind of
    // change just before had no effect.
    s->BeginDrag();
    s->slider->value(1.25f);
    EXPECT_EQ(scale.v(), 1.25f);
    s->EndDrag();
    EXPECT_EQ(s->T_sliderHandleText->text(), "125%");
    EXPECT_FALSE(Sel(s->buttonAuto.get()));
    s->buttonAuto->ClickTrigger();
    // Automatic writes 1 back exactly, which is also the value that makes its button light up
    // again.
    EXPECT_EQ(scale.v(), 1.0f);
    EXPECT_TRUE(Sel(s->buttonAuto.get()));
}

// Shows a graphics level on three buttons, then checks which number each button asks for; these
// are two different scales.
TEST(OptionsSystem, TheQualityButtonsShowTheGraphicsLevelAndAskForARestart)
{
    Kit k;
    Plat::SceneObject* o = k.host.scene().CreateObject("System");
    o->SetActive(false);
    auto* sys = o->AddComponent<Options_System>();
    sys->ButtonQualityFast = k.Element("Fast");
    sys->ButtonQualityGood = k.Element("Good");
    sys->ButtonQualityBest = k.Element("Best");
    std::vector<int> asked;
    // Records the request instead of carrying it out, so the clicks change nothing else.
    sys->setQuality = [&](int q) { asked.push_back(q); };
    o->SetActive(true);
    k.host.Step();
    struct Case {
        int level;
        bool fast, good, best;
    };
    // Several levels share a button: 0 and 1 show Fast, 2 and 3 show Good, and 5 shows Best. Level
    // 3 comes before 2 so that the buttons also have to cope with a step down.
    for (const Case c : {Case{0, true, false, false}, Case{1, true, false, false}, Case{3, false, true, false},
                         Case{2, false, true, false}, Case{5, false, false, true}}) {
        sys->ShowQuality(c.level);
        EXPECT_EQ(Sel(sys->ButtonQualityFast.get()), c.fast) << c.level;
        EXPECT_EQ(Sel(sys->ButtonQualityGood.get()), c.good) << c.level;
        EXPECT_EQ(Sel(sys->ButtonQualityBest.get()), c.best) << c.level;
    }
    sys->ButtonQualityBest->ClickTrigger();
    sys->ButtonQualityFast->ClickTrigger();
    // The buttons ask with 2 for Best and 0 for Fast, so their numbers must not be mixed up with
    // the levels above, where 2 shows Good.
    EXPECT_EQ(asked, (std::vector<int>{2, 0}));
}

// Expects the result of a desktop build on a device without a gyroscope; the lists for mobile and
// web are filled to see them switched off.
TEST(OptionsVisibility, TheDesktopShowsItsOwnObjectsAndTheSensorNoteFollowsTheDevice)
{
    Kit k;
    // The gyroscope and the input default are shared by the process, so both are reset to keep
    // earlier tests from deciding the outcome.
    Plat::Gyroscope::Main().Reset();
    CameraDeviceOrientation::ResetInputDefault();
    Plat::SceneObject* o = k.host.scene().CreateObject("Page");
    o->SetActive(false);
    auto* platform = o->AddComponent<OptionsUI_PlatformDependent>();
    Plat::SceneObject* mobile = k.host.scene().CreateObject("Mobile", o);
    Plat::SceneObject* desktop = k.host.scene().CreateObject("Desktop", o);
    Plat::SceneObject* web = k.host.scene().CreateObject("Web", o);
    // Starts in the opposite state to the expected one, as the mobile and web objects do, so the
    // component has to show as well as hide.
    desktop->SetActive(false);
    platform->forMobileOnly = {mobile};
    platform->forStandaloneOnly = {desktop};
    platform->forWebGLOnly = {web};
    auto* sensor = o->AddComponent<Options_DeviceOrientationSupported>();
    Plat::SceneObject* toggles = k.host.scene().CreateObject("Toggles", o);
    Plat::SceneObject* note = k.host.scene().CreateObject("Note", o);
    // Hidden at first for the same reason: the note must be switched on and the toggles off by the
    // component itself.
    note->SetActive(false);
    sensor->showObjectIfSupported = toggles;
    sensor->showObjectIfNotSupported = note;
    o->SetActive(true);
    k.host.Step();
    EXPECT_FALSE(mobile->activeSelf());
    EXPECT_TRUE(desktop->activeSelf());
    EXPECT_FALSE(web->activeSelf());
    EXPECT_FALSE(toggles->activeSelf());
    EXPECT_TRUE(note->activeSelf());
}

// A scene with the three audio components on one object and no songs or sounds loaded by the test.
struct AudioWorld {
    AudioWorld()
    {
        Plat::SceneObject* o = k.host.scene().CreateObject("Audio");
        // Held inactive until all three are attached, so none of them is enabled before the others
        // exist.
        o->SetActive(false);
        sfx = o->AddComponent<AudioSFX>();
        music = o->AddComponent<AudioMusic>();
        manager = o->AddComponent<AudioManager>();
        o->SetActive(true);
    }
    Kit k;
    AudioSFX* sfx = nullptr;
    AudioMusic* music = nullptr;
    AudioManager* manager = nullptr;
};

// Follows a drag to zero and back: the zero position stands for mute, while the stored volume
// stays audible so that unmuting has something to return to.
TEST(AudioScreen, DraggingAVolumeToZeroMutesAndKeepsTheLastAudibleVolume)
{
    AudioWorld w;
    w.music->volume(0.8f);
    w.music->mute(false);
    Plat::SceneObject* o = w.k.host.scene().CreateObject("MusicSlider");
    o->SetActive(false);
    o->AddComponent<Plat::RectTransform>();
    auto* slider = o->AddComponent<Plat::Slider>();
    // The handle is made as a child of the slider and is not assigned to a field of the control.
    w.k.Element("Handle", o);
    auto* s = o->AddComponent<ControlUI_AudioSlider>();
    s->optionsType = ControlUI_AudioSlider::OptionsType::VolumeMusic;
    s->buttonMute_iconOn = w.k.host.scene().CreateObject("On");
    s->buttonMute_iconOff = w.k.host.scene().CreateObject("Off");
    o->SetActive(true);
    w.k.host.Step();
    EXPECT_FLOAT_EQ(slider->value(), 0.8f);

    s->PointerDown();
    slider->value(0.3f);
    // The volume follows during the drag, unlike the texture quality, which waits for the release.
    EXPECT_FLOAT_EQ(w.music->volume(), 0.3f);
    slider->value(0.0f);
    s->PointerUp();
    EXPECT_FLOAT_EQ(w.music->volume(), 0.8f);  // the volume the drag began with
    // The drag went 0.8, 0.3, 0. Letting go at zero sets mute and brings back 0.8, not the 0.3 it
    // passed on the way.
    EXPECT_TRUE(w.music->mute());
    w.k.host.Step();
    // While muted the slider shows zero although the stored volume is 0.8, so its position must
    // not be read as the volume.
    EXPECT_EQ(slider->value(), 0.0f);
    EXPECT_TRUE(s->buttonMute_iconOff->activeSelf());
    EXPECT_FALSE(s->buttonMute_iconOn->activeSelf());

    // Pressing again unmutes at the kept volume until the drag moves it.
    s->PointerDown();
    // Pressing alone ends the mute, before any movement has given a new volume.
    EXPECT_FALSE(w.music->mute());
    EXPECT_FLOAT_EQ(w.music->volume(), 0.8f);
    s->PointerUp();
}

// With nothing to play there is nothing to set, so all six rows go; the close button is then tried
// from both pages.
TEST(AudioScreen, WithoutMusicOrSoundsEveryRowOfTheMainPageIsHiddenAndCloseStepsBackFromThePlaylist)
{
    AudioWorld w;
    Plat::SceneObject* o = w.k.host.scene().CreateObject("Screen");
    o->SetActive(false);
    auto* a = o->AddComponent<ControlUI_ScreenAudio>();
    // Makes each part a child of the screen object, so the whole screen is switched on together.
    auto obj = [&](const char* name) { return w.k.host.scene().CreateObject(name, o); };
    a->contentMain = obj("Main");
    a->contentSongs = obj("Songs");
    a->rowVolume = obj("RowVolume");
    a->rowVolumeMusic = obj("RowMusic");
    a->rowVolumeSFX = obj("RowSFX");
    a->rowSong = obj("RowSong");
    a->rowPlaylist = obj("RowPlaylist");
    a->rowButtons = obj("RowButtons");
    a->buttonClose = w.k.Element("Close", o);
    a->buttonPlaylist = w.k.Element("Playlist", o);
    int closed = 0;
    a->onButtonClose = [&] { ++closed; };
    o->SetActive(true);
    w.k.host.Step();
    for (auto* row : {a->rowVolume.get(), a->rowVolumeMusic.get(), a->rowVolumeSFX.get(), a->rowSong.get(),
                      a->rowPlaylist.get(), a->rowButtons.get()})
        EXPECT_FALSE(row->activeSelf()) << row->name;
    // Clicked although its row is hidden, because the element itself is a direct child of the
    // screen and not of that row.
    a->buttonPlaylist->ClickTrigger();
    EXPECT_TRUE(a->contentSongs->activeSelf());
    a->buttonClose->ClickTrigger();
    EXPECT_TRUE(a->contentMain->activeSelf());
    // The first close only returned to the main page; the handler runs on the second one, when
    // there is no page left to step back to.
    EXPECT_EQ(closed, 0);
    a->buttonClose->ClickTrigger();
    EXPECT_EQ(closed, 1);
}

// The notice with a version check whose status and data the tests fill by hand, and a link opener
// that records instead of opening.
struct VersionScreen {
    VersionScreen()
    {
        check = k.host.scene().CreateObject("DesktopVersionCheck")->AddComponent<Caelix::DesktopVersionCheck>();
        Plat::SceneObject* o = k.host.scene().CreateObject("Version");
        o->SetActive(false);
        screen = o->AddComponent<UIDesktopVersionUpdateScreen>();
        screen->check = check;
        parent = k.host.scene().CreateObject("Texts", o);
        proto = k.Text("Proto", parent);
        // A size of 22 that differs from the sizes in the descriptions, so the tests can tell when
        // a row fell back to the prototype.
        proto->fontSize(22.0f);
        screen->textProtoform = &proto->sceneObject();
        screen->textsParent = parent;
        screen->btnDownload = k.Element("Download", o);
        // Returning true reports the link as opened. The function keeps a pointer to this object,
        // which therefore must not be moved.
        screen->openURL = [this](std::string_view url) {
            opened.emplace_back(url);
            return true;
        };
        // Activated after the check, the prototype and the opener are in place, since the screen
        // works with all of them once enabled.
        o->SetActive(true);
        k.host.Step();
    }
    Kit k;
    Caelix::DesktopVersionCheck* check = nullptr;
    UIDesktopVersionUpdateScreen* screen = nullptr;
    Plat::SceneObject* parent = nullptr;
    Plat::TextComponent* proto = nullptr;
    std::vector<std::string> opened;
};

// Takes one screen through three finished checks: several rows, then fewer rows with a link, then
// an error.
TEST(DesktopVersionScreen, RowsFollowTheDescriptionAndTheCheckFinishingRefreshesThem)
{
    VersionScreen v;
    using D = UIDesktopVersionUpdateScreen::Desc;
    Caelix::DesktopVersionCheck& check = *v.check;
    // No check has finished yet, so there are no rows and no download button.
    EXPECT_TRUE(v.screen->texts.empty());
    EXPECT_FALSE(v.screen->btnDownload->sceneObject().activeSelf());
    check.status = UIDesktopVersionUpdateScreen::Status::FinishedVersionPending;
    check.data.url = "";
    check.data.descs = {D{"Caelix 2 is here", "28", "#FF0000", "c"}, D{"", "30", "", ""},
                        D{"<b>Bold</b> claims", "five hundred", "not a colour", "x"}, D{"Big", "500", "blue", "r"}};
    check.onVersionCheckFinish();  // the check finishing while the screen is open
    // Four descriptions give three rows because the one with an empty text is left out. The second
    // row therefore holds the third description.
    ASSERT_EQ(v.screen->texts.size(), 3u);
    Plat::TextComponent* first = v.screen->texts[0].get();
    EXPECT_EQ(first->text(), "Caelix 2 is here");
    EXPECT_FLOAT_EQ(first->fontSize(), 28.0f);
    EXPECT_FLOAT_EQ(first->color().r, 1.0f);
    EXPECT_FLOAT_EQ(first->color().g, 0.0f);
    EXPECT_EQ(first->alignment(), Plat::TextAlignment::Center);
    Plat::TextComponent* second = v.screen->texts[1].get();
    // "five hundred" is not a number and "not a colour" no colour, so size and colour both stay
    // those of the prototype.
    EXPECT_FLOAT_EQ(second->fontSize(), 22.0f);
    EXPECT_EQ(second->color().r, v.proto->color().r);
    EXPECT_FALSE(second->richText());  // markup from outside is shown as written
    EXPECT_EQ(second->text(), "<b>Bold</b> claims");
    // The description asks for 500, which is cut down to the largest size allowed.
    EXPECT_FLOAT_EQ(v.screen->texts[2]->fontSize(), UIDesktopVersionUpdateScreen::MaxFontSize);
    // The status announces a new version but the address is empty, so there is nothing for a
    // button to open.
    EXPECT_FALSE(v.screen->btnDownload->sceneObject().activeSelf());

    const std::string link = Caelix::CaelixBundles::HomepageURLBase() + "/download/2.0";
    check.data.url = link;
    check.data.descs = {D{"Again", "", "", ""}};
    check.onVersionCheckFinish();
    // Rows beyond the new list go away: three become one, and the row left over is used again.
    ASSERT_EQ(v.screen->texts.size(), 1u);
    // The 28 comes from the earlier first description; a new row would have had the prototype's
    // 22.
    EXPECT_FLOAT_EQ(v.screen->texts[0]->fontSize(), 28.0f);  // a reused row keeps its size
    EXPECT_TRUE(v.screen->btnDownload->sceneObject().activeSelf());
    v.screen->btnDownload->ClickTrigger();
    EXPECT_EQ(v.opened, std::vector<std::string>{link});

    check.status = UIDesktopVersionUpdateScreen::Status::FinishedError;
    check.onVersionCheckFinish();
    // The address and the description are still set from before, so it is the status alone that
    // clears the rows and hides the button.
    EXPECT_TRUE(v.screen->texts.empty());
    EXPECT_FALSE(v.screen->btnDownload->sceneObject().activeSelf());
}

// Tries addresses that must be refused and then one that must open, calling OpenDownloadURL
// directly without the button.
TEST(DesktopVersionScreen, TheDownloadLinkOpensOnlyHttpsOnTheProductsHost)
{
    VersionScreen v;
    v.check->status = UIDesktopVersionUpdateScreen::Status::FinishedVersionPending;
    const std::string site = Caelix::CaelixBundles::HomepageURLBase();
    const std::string host = site.substr(site.find("://") + 3);
    // Each entry breaks a different rule: the right host without https, another host, a longer
    // host that merely begins with the right one, two other schemes, and an empty address.
    const std::vector<std::string> refused{"http://" + host + "/x", "https://evil.example.net/x",
                                           "https://" + host + ".evil.net/x", "file:///etc/passwd",
                                           "javascript:alert(1)", ""};
    for (const std::string& bad : refused) {
        v.check->data.url = bad;
        EXPECT_FALSE(v.screen->OpenDownloadURL()) << bad;
    }
    // A false result is not enough: the opener must not have been called for any of the refused
    // addresses.
    EXPECT_TRUE(v.opened.empty());
    v.check->data.url = site + "/download";
    EXPECT_TRUE(v.screen->OpenDownloadURL());
    EXPECT_EQ(v.opened.size(), 1u);
}

// Covers the short form, the long form with alpha, and names, then strings that fit none of them.
TEST(DesktopVersionScreen, ColourStrings)
{
    float c[4];
    // One digit per channel stands for a doubled one, so "f" becomes "ff" and red is 1.
    ASSERT_TRUE(UIDesktopVersionUpdateScreen::ParseHtmlColor("#f00", c));
    EXPECT_FLOAT_EQ(c[0], 1.0f);
    ASSERT_TRUE(UIDesktopVersionUpdateScreen::ParseHtmlColor("#00FF0080", c));
    EXPECT_FLOAT_EQ(c[1], 1.0f);
    // Hex 80 is 128, and 128 / 255 is about 0.502, hence a tolerance instead of an exact half.
    EXPECT_NEAR(c[3], 0.5f, 0.01f);
    // Names are accepted whatever their case.
    ASSERT_TRUE(UIDesktopVersionUpdateScreen::ParseHtmlColor("Yellow", c));
    // Covers an empty string, a lone sign, a wrong number of digits, letters outside hex, a
    // missing sign, and a word that only begins with a colour's name.
    for (const char* bad : {"", "#", "#12345", "#GGGGGG", "ff0000", "reddish"})
        EXPECT_FALSE(UIDesktopVersionUpdateScreen::ParseHtmlColor(bad, c)) << bad;
}

// Shows that the panel reports missing sensors without blocking the choice, and that it copes with
// a device that has no current input.
TEST(SensorTestPanel, WithoutAGyroscopeItSaysSoAndChoosingItStillSetsTheInput)
{
    Kit k;
    Plat::Gyroscope::Main().Reset();
    CameraDeviceOrientation::ResetInputDefault();
    Plat::SceneObject* o = k.host.scene().CreateObject("Panel");
    o->SetActive(false);
    auto* panel = o->AddComponent<TempOptionsAccGyro>();
    panel->ButtonAcc = k.Element("Acc", o);
    panel->ButtonGyro = k.Element("Gyro", o);
    panel->ButtonEnableSmooth = k.Element("Smooth", o);
    panel->ButtonAccText = k.Text("AccText", o);
    panel->ButtonGyroText = k.Text("GyroText", o);
    auto* device = k.host.scene().CreateObject("Camera")->AddComponent<CameraDeviceOrientation>();
    // Switched off so that the component does not act on its own; the panel only reads and sets
    // its fields.
    device->enabled(false);
    panel->deviceOrientation = device;
    o->SetActive(true);
    k.host.Step();
    EXPECT_EQ(panel->ButtonGyroText->text(), "gyro not-supported");
    EXPECT_EQ(panel->ButtonAccText->text(), "acc not-supported");
    panel->ButtonGyro->ClickTrigger();
    // The choice is stored although the text says that the sensor is not supported.
    EXPECT_EQ(device->inputType, CameraDeviceOrientation::InputType::Gyroscope);
    k.host.Step();
    // Read after a step, which gives the panel the chance to take its selection from the device
    // again.
    EXPECT_TRUE(Sel(panel->ButtonGyro.get()));
    // No current input: the smoothing button does nothing and shows off.
    ASSERT_EQ(device->inputCurrent, nullptr);
    panel->ButtonEnableSmooth->ClickTrigger();
    k.host.Step();
    EXPECT_FALSE(Sel(panel->ButtonEnableSmooth.get()));
}

}  // namespace
