/*
 * Runs the options, main menu and audio screens, the song list, the desktop version notice and a
 * sensor test panel. Widgets are hooked up once, behind a wired_ flag, and clicks then go to
 * callbacks the owner sets or to the shared AudioMusic and AudioSFX players. Volume, mute and song
 * state belong to those players: sliders write to them, and the LateUpdate passes read them back
 * into handles, icons and titles. Pages change by activating one object and deactivating its
 * siblings. Song rows and notice lines are hidden and pooled when a list is refilled, so later
 * fills reuse them.
 */
#include "control/frontend/options/Screens.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "control/frontend/ControlSKV3.h"
#include "control/frontend/options/OptionsUI.h"
#include "control/scene/CameraDeviceOrientation.h"
#include "control/scene/ViewConstruct.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "platform/audio/AudioDevice.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Slider.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/sensors/Accelerometer.h"
#include "platform/sensors/Gyroscope.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "startup/audio/AudioManager.h"
#include "startup/audio/AudioMusic.h"
#include "startup/audio/AudioSFX.h"

namespace CaelixControl {

namespace {

Plat::Localization& Loc() { return Plat::Localization::Instance(); }

// Adds a click handler to an element, or does nothing if the reference is empty, so a layout may
// leave a button out. The listener carries the owner and the element's address beside the action.
// Each call adds one more listener, which is why the callers run behind a wired_ flag.
void OnClick(const Plat::Ref<UI_Stats_Element>& element, const void* owner, std::function<void()> action)
{
    if (UI_Stats_Element* e = element.get())
        e->onClick.Add({owner, reinterpret_cast<std::uintptr_t>(e), [action = std::move(action)] { action(); }});
}

void SetSel(const Plat::Ref<UI_Stats_Element>& element, bool on)
{
    if (UI_Stats_Element* e = element.get()) e->stats().sel.v(on);
}

// Compares with the object's own flag first, so the screens can call this every frame without
// switching an object that already has the wanted state. A null object is ignored.
void SetActive(Plat::SceneObject* o, bool on)
{
    if (o && o->activeSelf() != on) o->SetActive(on);
}
void SetActive(const Plat::Ref<Plat::SceneObject>& o, bool on) { SetActive(o.get(), on); }
void SetElementActive(const Plat::Ref<UI_Stats_Element>& e, bool on)
{
    if (UI_Stats_Element* el = e.get()) SetActive(&el->sceneObject(), on);
}

// The scroll view shows the page from its start.
void ScrollTo(Plat::ScrollRect* scroll, Plat::SceneObject* page)
{
    // Without a scroll view or a page the old content and position stay as they are.
    if (!scroll || !page) return;
    scroll->content = page->GetComponent<Plat::RectTransform>();
    scroll->normalizedPosition({1.0f, 1.0f});
}

// Whether what the players play can be heard: false once the sound output
// went to SDL's dummy driver or to no device at all (a machine without a
// sound card); true before anything opened it.
bool SoundHeard()
{
    // This test comes first so that merely asking never reaches Shared() before something else has
    // opened the device.
    if (!Plat::AudioDevice::SharedIsOpen()) return true;
    const Plat::AudioDevice& d = Plat::AudioDevice::Shared();
    return d.open() && d.driver() != "dummy";
}

// Null while there is no AudioManager or it has no music player. Nothing is cached, so every
// caller asks again and tests the result.
AudioMusic* Music()
{
    AudioManager* a = AudioManager::Instance();
    return a ? a->music : nullptr;
}
AudioSFX* Sfx()
{
    AudioManager* a = AudioManager::Instance();
    return a ? a->sfx : nullptr;
}

}  // namespace

// ---- options ----

void ControlUI_ScreenOptions::Start() { Wire(); }

// Called from Start, OnEnable and UpdateContentType, because a page can be asked for before either
// of the other two has run. The flag lets the first caller do the work and keeps each button at
// one handler.
void ControlUI_ScreenOptions::Wire()
{
    if (wired_) return;
    wired_ = true;
    // These are plain pointers taken once, so the page references have to be set before the first
    // Wire. A page the layout lacks stands here as null, which SetActive skips.
    contents = {ContentHeliocentric.get(), ContentNightsky.get(), ContentPlanetSystem.get(),
                ContentStarsNear.get(),    ContentLocation.get(), ContentSystem ? &ContentSystem->sceneObject() : nullptr,
                ContentLanguage.get(),     ContentResolution.get(), ContentGMT.get()};
    // The order is the tab index that UpdateContentType selects by: 0 view, 1 location, 2 system.
    contentButtons = {ButtonView, ButtonLocation, ButtonSystem};
    OnClick(ButtonClose, this, [this] { OnCloseAction(); });
    OnClick(BackgroundClose, this, [this] { OnCloseAction(); });
    // Builds a click action that only requests a screen. It does not switch pages itself; that
    // happens in UpdateContentType. setScreen is tested at the click, so it may be assigned after
    // the wiring.
    auto ask = [this](UIScreen s) {
        return [this, s] {
            if (setScreen) setScreen(s);
        };
    };
    OnClick(ButtonView, this, ask(UIScreen::OptionsView));
    OnClick(ButtonLocation, this, ask(UIScreen::OptionsLocation));
    OnClick(ButtonSystem, this, ask(UIScreen::OptionsSystem));
    if (Options_System* system = ContentSystem.get()) {
        OnClick(system->ButtonLanguage, this, ask(UIScreen::OptionsLanguage));
        OnClick(system->ButtonResolution, this, ask(UIScreen::OptionsResolution));
    }
}

void ControlUI_ScreenOptions::OnEnable()
{
    Wire();
    // Removing before adding keeps a single registration even if the handler is still listed.
    Loc().OnLocalizeEvent.Remove({this, &ControlUI_ScreenOptions::UpdateLanguage});
    Loc().OnLocalizeEvent.Add({this, &ControlUI_ScreenOptions::UpdateLanguage});
    // The language may have changed while the screen was disabled and not listening, so the topic
    // is translated again now.
    UpdateLanguage();
}

void ControlUI_ScreenOptions::OnDisable()
{
    Loc().OnLocalizeEvent.Remove({this, &ControlUI_ScreenOptions::UpdateLanguage});
}

void ControlUI_ScreenOptions::OnCloseAction()
{
    if (onButtonClose) onButtonClose();
}

// Picks the options page that belongs to the view now running, testing the views in a fixed order
// and taking the first active one. Returns null without the app object or an active view, and then
// the view tab shows no page.
Plat::SceneObject* ControlUI_ScreenOptions::CurrentViewPage()
{
    ControlSKV3* app = ControlSKV3::A;
    if (!app) return nullptr;
    auto active = [](const Plat::Ref<ViewConstruct>& ref) {
        const ViewConstruct* v = ref.get();
        return v && v->isActiveAndEnabled();
    };
    if (active(app->view_heliocentric)) return ContentHeliocentric.get();
    if (active(app->view_nightsky)) return ContentNightsky.get();
    if (active(app->view_planetSystem)) return ContentPlanetSystem.get();
    if (active(app->view_starsNear)) return ContentStarsNear.get();
    return nullptr;
}

// Shows the page for a screen and brings the scroll view, tab buttons and side topic in line with
// it. Screens without a case here end with no page chosen, so all pages hide.
void ControlUI_ScreenOptions::UpdateContentType(UIScreen screen)
{
    Wire();
    // The view tab is never skipped: its page depends on the running view, which may have changed
    // while the screen value stayed OptionsView.
    if (screen == uiScreen && screen != UIScreen::OptionsView) return;
    uiScreen = screen;
    if (Plat::TextComponent* t = T_sideTopic.get()) t->text("");
    Plat::SceneObject* chosen = nullptr;
    // Stays -1 for the language, resolution and GMT pages, which matches no index in the loop
    // below and so leaves every tab button unselected.
    int tab = -1;
    switch (screen) {
    case UIScreen::OptionsView:
        chosen = CurrentViewPage();
        tab = 0;
        break;
    case UIScreen::OptionsLocation:
        chosen = ContentLocation.get();
        tab = 1;
        break;
    case UIScreen::OptionsSystem:
        chosen = ContentSystem ? &ContentSystem->sceneObject() : nullptr;
        tab = 2;
        break;
    case UIScreen::OptionsLanguage: chosen = ContentLanguage.get(); break;
    case UIScreen::OptionsResolution: chosen = ContentResolution.get(); break;
    case UIScreen::OptionsGMT: chosen = ContentGMT.get(); break;
    default: break;
    }
    page_ = chosen;
    Plat::SceneObject* holder = ContentTableHolder.get();
    // Only a page somewhere below the table holder scrolls. The walk climbs all parents, so the
    // page may be nested at any depth.
    bool underHolder = false;
    if (chosen && holder)
        for (Plat::SceneObject* p = chosen->parent(); p; p = p->parent())
            if (p == holder) underHolder = true;
    if (underHolder) {
        if (auto* scroll = sceneObject().GetComponentInChildren<Plat::ScrollRect>(true)) {
            auto* rect = chosen->GetComponent<Plat::RectTransform>();
            scroll->content = rect;
            if (rect) {
                // A page stretched over the view starts at its lower-left
                // corner; a page hanging from the top starts at the top.
                if (rect->anchorMin().y == 0.0f && rect->anchorMax().y == 1.0f)
                    rect->offsetMin({0.0f, 0.0f});
                else
                    rect->anchoredPosition({0.0f, 0.0f});
            }
        }
    }
    // The holder goes off together with its scroll area when the chosen page lives elsewhere, and
    // also when there is no page at all.
    SetActive(holder, underHolder);
    // With no page chosen, null entries compare equal to it, but SetActive ignores null, so the
    // result is simply that every real page is off.
    for (Plat::SceneObject* page : contents) SetActive(page, page == chosen);
    for (int i = 0; i < 3; ++i) SetSel(contentButtons[i], i == tab);
    const bool tabs = IsOptionTab(screen);
    for (const auto& b : contentButtons) SetElementActive(b, tabs);
    // Runs last because it reads uiScreen, set above, to decide which topic to show.
    UpdateLanguage();
}

void ControlUI_ScreenOptions::UpdateLanguage()
{
    // Only the language and resolution lists have a topic line. On other screens the term is null,
    // the text becomes empty and the text's object is hidden; an empty translation hides it as
    // well.
    Plat::TextComponent* t = T_sideTopic.get();
    if (!t) return;
    const char* term = uiScreen == UIScreen::OptionsLanguage     ? "ui/options/system/language/chooseLanguage"
                       : uiScreen == UIScreen::OptionsResolution ? "ui/options/system/resolution/chooseResolution"
                                                                  : nullptr;
    t->text(term ? Loc().GetTranslation(term) : std::string());
    SetActive(&t->sceneObject(), !t->text().empty());
}

// ---- main menu ----

void ControlUI_ScreenMainMenu::Start() { Wire(); }

void ControlUI_ScreenMainMenu::Wire()
{
    if (wired_) return;
    wired_ = true;
    // The two arrays are parallel: button i opens page i, and SetCnt marks button i when page i
    // shows. A new page needs its button at the same index in both.
    cnts = {CntNews, CntMotivation, CntCredits};
    btns = {BtnNews, BtnMotivation, BtnCredits};
    // The returned action refers to the member of links itself, not to a copy of the function.
    // Links assigned after the wiring therefore still work, and an unset one makes the click do
    // nothing. It must be given members that live as long as the buttons can be clicked.
    auto run = [](const std::function<void()>& f) {
        return [&f] {
            if (f) f();
        };
    };
    OnClick(ButtonClose, this, [this] { OnCloseAction(); });
    OnClick(BackgroundClose, this, [this] { OnCloseAction(); });
    for (std::size_t i = 0; i < 3; ++i) OnClick(btns[i], this, [this, i] { SetCnt(cnts[i].get()); });
    OnClick(BtnWeb, this, run(links.homepage));
    OnClick(BtnRateUs, this, run(links.googlePlay));
    OnClick(BtnEmail, this, run(links.contactEmail));
    OnClick(BtnFB, this, run(links.social));
    OnClick(BtnLab, this, run(links.lab));
    OnClick(CntBtnNewsletter, this, run(links.newsletter));
    OnClick(CntBtnDoranth, this, [this] { OpenURLDoranth(); });
    OnClick(CntBtnArvell, this, [this] { OpenURLArvell(); });
    OnClick(BtnHomepage, this, run(links.homepage));
    OnClick(BtnUpdate, this, run(links.desktopVersion));
}

void ControlUI_ScreenMainMenu::OnEnable()
{
    Wire();
    // Every opening starts on the news page, whichever page was left showing.
    SetCnt(CntNews.get());
    // BtnWeb and BtnHomepage both run links.homepage; of the two only BtnWeb is shown here.
    SetElementActive(BtnHomepage, false);
    SetElementActive(BtnUpdate, false);
    SetElementActive(BtnWeb, true);
    SetElementActive(BtnRateUs, true);
}

void ControlUI_ScreenMainMenu::OnCloseAction()
{
    if (onButtonClose) onButtonClose();
}

// Shows one page, selects its button and rewinds the scroll view. A page that is not in cnts hides
// all of them and leaves no button selected.
void ControlUI_ScreenMainMenu::SetCnt(Plat::SceneObject* page)
{
    for (std::size_t i = 0; i < cnts.size(); ++i) {
        const bool shown = cnts[i].get() == page;
        SetActive(cnts[i], shown);
        SetSel(btns[i], shown);
    }
    ScrollTo(scrollRect.get(), page);
}

void ControlUI_ScreenMainMenu::OpenURLDoranth()
{
    if (links.openURL) links.openURL(urlDoranth);
}

void ControlUI_ScreenMainMenu::OpenURLArvell()
{
    if (links.openURL) links.openURL(urlArvell);
}

// ---- audio ----

void ControlUI_ScreenAudio::Start() { Wire(); }

void ControlUI_ScreenAudio::Wire()
{
    if (wired_) return;
    wired_ = true;
    OnClick(buttonClose, this, [this] { OnCloseAction(); });
    OnClick(backgroundClose, this, [this] { OnCloseAction(); });
    OnClick(buttonPlaylist, this, [this] { SetContentSongs(); });
    // The player is looked up at each click, so these buttons follow the current AudioManager and
    // do nothing while there is none.
    OnClick(buttonPlayPrev, this, [] {
        if (AudioMusic* m = Music()) m->PlayPrev();
    });
    OnClick(buttonPlayNext, this, [] {
        if (AudioMusic* m = Music()) m->PlayNext();
    });
    OnClick(buttonPlayPauseSwitch, this, [] {
        if (AudioMusic* m = Music()) m->PlayPauseSwitch();
    });
}

void ControlUI_ScreenAudio::OnEnable()
{
    Wire();
    // Opening the screen returns to the main page even if it was closed with the song list open.
    SetContentMain();
}

void ControlUI_ScreenAudio::SetContent(Plat::SceneObject* page)
{
    SetActive(contentMain, page == contentMain.get());
    SetActive(contentSongs, page == contentSongs.get());
    ScrollTo(scrollRect.get(), page);
}

void ControlUI_ScreenAudio::SetContentMain() { SetContent(contentMain.get()); }
void ControlUI_ScreenAudio::SetContentSongs() { SetContent(contentSongs.get()); }

// Steps back one level at a time: with the song list open the first close returns to the main
// page, and the next one calls onButtonClose. The background click takes the same path.
void ControlUI_ScreenAudio::OnCloseAction()
{
    Plat::SceneObject* songs = contentSongs.get();
    if (songs && songs->activeSelf()) {
        SetContentMain();
        return;
    }
    if (onButtonClose) onButtonClose();
}

void ControlUI_ScreenAudio::LateUpdate()
{
    Plat::SceneObject* main = contentMain.get();
    // Tests activity in the hierarchy, not the object's own flag, so nothing is polled while a
    // parent hides the page or the song list is showing.
    if (main && main->activeInHierarchy()) UpdateContentMain();
}

// Reads the players each frame and shows the rows that have something behind them. Texts and icons
// are written only when what they show has changed.
void ControlUI_ScreenAudio::UpdateContentMain()
{
    AudioMusic* music = Music();
    AudioSFX* sfx = Sfx();
    // m, f and list include the null tests, so code guarded by m may use music directly.
    const bool m = music && music->hasContent();
    const bool f = sfx && sfx->hasContent();
    const bool list = m && !music->songs.empty();
    // The volume block stays as long as either player has content; its two rows are then decided
    // one by one. With effects but no music, the block and the effects row show and the music row
    // hides.
    SetActive(rowVolume, m || f);
    SetActive(rowVolumeMusic, m);
    SetActive(rowVolumeSFX, f);
    SetActive(rowSong, m);
    SetActive(rowPlaylist, list);
    SetActive(rowButtons, m);
    SetElementActive(buttonPlayPrev, list);
    SetElementActive(buttonPlayNext, list);
    const bool heard = SoundHeard();
    SetActive(songProgress, m && heard);
    if (m && music->song) {
        const AudioMusic::SongControl& song = *music->song;
        const bool loading = !music->loadFinished();
        // The title, loading state and sound state together decide both lines, so a change in any
        // of them rewrites both. When a song finishes loading, for example, the composer replaces
        // the loading text although the title is the same.
        if (song.title != songName || loading != songLoading || heard != soundHeard_) {
            songName = song.title;
            songLoading = loading;
            soundHeard_ = heard;
            if (Plat::TextComponent* t = titleSong.get()) t->text(song.titleSong);
            // Without a sound device the composer's line says why nothing
            // is heard.
            if (Plat::TextComponent* t = titleComposer.get())
                t->text(!heard    ? Loc().GetTranslation("ui/audioPlayer/noDevice")
                        : loading ? Loc().GetTranslation("ui/common/loading")
                                  : song.titleComposer);
        }
        // Silent, the button offers play: nothing is playing to pause.
        const bool playing = music->isPlayingEnabled() && heard;
        // iconsDrawn_ forces the first pass to set both icons, since the stored state may already
        // equal the player's while the layout's icons show something else.
        if (playing != songPlayingEnabled || !iconsDrawn_) {
            iconsDrawn_ = true;
            songPlayingEnabled = playing;
            SetActive(buttonPlayPauseSwitch_iconPlay, !playing);
            SetActive(buttonPlayPauseSwitch_iconPause, playing);
        }
    } else {
        if (Plat::TextComponent* t = titleSong.get(); t && !t->text().empty()) t->text("");
        if (Plat::TextComponent* t = titleComposer.get(); t && !t->text().empty()) t->text("");
    }
}

void ControlUI_AudioSlider::Start() { Wire(); }

void ControlUI_AudioSlider::Wire()
{
    if (wired_) return;
    wired_ = true;
    // A slider set in the layout wins; otherwise the one on this same object is used.
    if (!slider) slider = GetComponent<Plat::Slider>();
    if (Plat::Slider* s = slider.get()) {
        s->onValueChanged.Add({this, &ControlUI_AudioSlider::onValueChanged});
        s->onPointerDown.Add({this, [this](Plat::PointerEventData&) { PointerDown(); }});
        s->onPointerUp.Add({this, [this](Plat::PointerEventData&) { PointerUp(); }});
    }
    // The song position has nothing to mute, so its buttons get no handler.
    if (optionsType != OptionsType::SongProgress)
        for (const auto& b : buttonMute) OnClick(b, this, [this] { ActionMute(); });
}

namespace {
// One reading of a player. present is false when the player is missing or the type is
// SongProgress, and volume and mute then hold their defaults, which UpdateMuteIcon shows as
// silent.
struct Player {
    float volume = 0.0f;
    bool mute = false;
    bool present = false;
};
Player Read(ControlUI_AudioSlider::OptionsType type)
{
    if (type == ControlUI_AudioSlider::OptionsType::VolumeMusic) {
        if (AudioMusic* m = Music()) return {m->volume(), m->mute(), true};
    } else if (type == ControlUI_AudioSlider::OptionsType::VolumeSFX) {
        if (AudioSFX* s = Sfx()) return {s->volume(), s->mute(), true};
    }
    return {};
}
// Does nothing for SongProgress or a missing player, so callers need not test first.
void WriteVolume(ControlUI_AudioSlider::OptionsType type, float v)
{
    if (type == ControlUI_AudioSlider::OptionsType::VolumeMusic) {
        if (AudioMusic* m = Music()) m->volume(v);
    } else if (type == ControlUI_AudioSlider::OptionsType::VolumeSFX) {
        if (AudioSFX* s = Sfx()) s->volume(v);
    }
}
void WriteMute(ControlUI_AudioSlider::OptionsType type, bool on)
{
    if (type == ControlUI_AudioSlider::OptionsType::VolumeMusic) {
        if (AudioMusic* m = Music()) m->mute(on);
    } else if (type == ControlUI_AudioSlider::OptionsType::VolumeSFX) {
        if (AudioSFX* s = Sfx()) s->mute(on);
    }
}
}  // namespace

UI_Stats_Element* ControlUI_AudioSlider::Handle()
{
    return sceneObject().GetComponentInChildren<UI_Stats_Element>(true);
}

// Grabbing the handle unmutes the player, so the drag is heard. The volume from before is kept for
// PointerUp, and a volume of 0 is not kept, because restoring it would leave nothing to return to.
void ControlUI_AudioSlider::PointerDown()
{
    if (optionsType != OptionsType::SongProgress) {
        const Player p = Read(optionsType);
        if (p.present && p.volume != 0.0f) volumeOnDragStart = p.volume;
        WriteMute(optionsType, false);
    }
    // From here until PointerUp, LateUpdate leaves the handle alone; otherwise the player's value
    // would pull it back under the pointer.
    isDragging = true;
    if (UI_Stats_Element* h = Handle()) h->stats().sel.v(true);
}

void ControlUI_AudioSlider::PointerUp()
{
    isDragging = false;
    if (UI_Stats_Element* h = Handle()) h->stats().sel.v(false);
    // Has to come before the zero test: in OnDragFinish mode this writes the slider's 0 to the
    // player, and the restore below must have the last word.
    if (actionType == ActionType::OnDragFinish) UpdateFromSlider();
    Plat::Slider* s = slider.get();
    if (optionsType != OptionsType::SongProgress && s && s->value() == 0.0f) {
        WriteVolume(optionsType, volumeOnDragStart);
        WriteMute(optionsType, true);
    }
}

void ControlUI_AudioSlider::onValueChanged(float)
{
    // freezeSlider is set while UpdateFromAudioManager moves the handle. Without the test a muted
    // player, shown as 0, would have 0 written into its volume and lose the level to return to.
    if (!freezeSlider && actionType == ActionType::OnDrag) UpdateFromSlider();
}

void ControlUI_AudioSlider::UpdateFromSlider()
{
    Plat::Slider* s = slider.get();
    if (!s) return;
    if (optionsType == OptionsType::SongProgress) {
        if (AudioMusic* m = Music()) m->songProgress(s->value());
    } else {
        WriteVolume(optionsType, s->value());
    }
}

void ControlUI_AudioSlider::ActionMute()
{
    if (optionsType == OptionsType::SongProgress) return;
    const Player p = Read(optionsType);
    // Only the mute flag changes. The player keeps its volume, and the next LateUpdate moves the
    // handle to 0 or back to that volume.
    if (p.present) WriteMute(optionsType, !p.mute);
}

void ControlUI_AudioSlider::OnEnable()
{
    Wire();
    UpdateFromAudioManager();
}

// Copies the player's state to the handle: the song position, or the volume with mute shown as 0.
// A muted player at 0.8 puts the handle at 0, and unmuting puts it back at 0.8.
void ControlUI_AudioSlider::UpdateFromAudioManager()
{
    Plat::Slider* s = slider.get();
    if (!s) return;
    float value = 0.0f;
    if (optionsType == OptionsType::SongProgress) {
        AudioMusic* m = Music();
        value = m ? m->songProgress() : 0.0f;
    } else {
        const Player p = Read(optionsType);
        value = p.mute ? 0.0f : p.volume;
    }
    if (s->value() == value) return;
    freezeSlider = true;
    s->value(value);
    freezeSlider = false;
}

void ControlUI_AudioSlider::UpdateMuteIcon()
{
    const Player p = Read(optionsType);
    // A volume of 0 shows the off icon even without mute, since neither can be heard.
    const bool silent = p.mute || p.volume == 0.0f;
    SetActive(buttonMute_iconOn, !silent);
    SetActive(buttonMute_iconOff, silent);
}

void ControlUI_AudioSlider::LateUpdate()
{
    if (!isDragging) UpdateFromAudioManager();
    if (optionsType != OptionsType::SongProgress) UpdateMuteIcon();
}

void ControlUI_SongsList::Refresh()
{
    AudioMusic* music = Music();
    const std::size_t count = music ? music->songs.size() : 0;
    if (items.size() != count) {
        ClearItems();
        for (std::size_t i = 0; i < count; ++i) {
            const AudioMusic::SongControl& s = *music->songs[i];
            AddItem(s.baseName, s.titleSong, s.titleComposer, s.songEnabled);
        }
    }
    // Gives the reference below an empty string to bind to while no song is set, so no row name
    // has to be copied on each call.
    static const std::string none;
    const std::string& b = music && music->song ? music->song->baseName : none;
    if (b != songBaseName) {
        songBaseName = b;
        for (const auto& ref : items)
            if (ControlUI_SongsListItem* item = ref.get()) SetSel(item->button, item->baseName == b);
    }
}

// Hides the rows and moves them to the pool for AddItem. References whose row no longer exists are
// dropped.
void ControlUI_SongsList::ClearItems()
{
    for (std::size_t i = items.size(); i-- > 0;) {
        if (ControlUI_SongsListItem* item = items[i].get()) {
            item->sceneObject().SetActive(false);
            itemsPool.push_back(item);
        }
    }
    items.clear();
}

// Takes a row from the pool, else copies the template, else asks makeItem, and returns null
// without adding anything when all three fail.
ControlUI_SongsListItem* ControlUI_SongsList::AddItem(const std::string& baseName, const std::string& title,
                                                      const std::string& composer, bool enabled)
{
    ControlUI_SongsListItem* item = nullptr;
    // Pooled rows may have been destroyed meanwhile; their references yield null and are discarded
    // until a live one turns up.
    while (!item && !itemsPool.empty()) {
        item = itemsPool.front().get();
        itemsPool.erase(itemsPool.begin());
    }
    if (!item) {
        if (Plat::SceneObject* proto = itemProtoform.get())
            if (Plat::SceneObject* made = proto->Instantiate(&sceneObject()))
                item = made->GetComponent<ControlUI_SongsListItem>();
        if (!item && makeItem) item = makeItem(sceneObject());
        if (!item) return nullptr;
    }
    // SetSong returns early when the name is unchanged. A pooled row may still hold this very name
    // from its last use, so it is cleared to make the texts and the check mark be written.
    item->baseName.clear();
    item->SetSong(baseName, title, composer, enabled);
    item->sceneObject().SetActive(true);
    items.push_back(item);
    return item;
}

// Destroys the shown and the pooled rows alike, then drops both lists so that no reference to a
// destroyed row remains.
void ControlUI_SongsList::ClearItemsAndPools()
{
    for (auto* list : {&items, &itemsPool})
        for (const auto& ref : *list)
            if (ControlUI_SongsListItem* item = ref.get()) Plat::Object::DestroyImmediate(&item->sceneObject());
    items.clear();
    itemsPool.clear();
}

void ControlUI_SongsListItem::Start()
{
    if (wired_) return;
    wired_ = true;
    OnClick(button, this, [this] { PlaySong(); });
    OnClick(checkEnabled, this, [this] { SwitchSongEnabled(); });
}

void ControlUI_SongsListItem::SetSong(const std::string& base, const std::string& title, const std::string& composer,
                                      bool enabled)
{
    if (baseName == base) return;
    baseName = base;
    if (Plat::TextComponent* t = titleSong.get()) t->text(title);
    if (Plat::TextComponent* t = titleComposer.get()) t->text(composer);
    SetSel(checkEnabled, enabled);
    // The player's own setting has the last word; the value passed in stays only when there is no
    // music player.
    UpdateSongEnabled();
}

void ControlUI_SongsListItem::UpdateSongEnabled()
{
    if (AudioMusic* m = Music()) SetSel(checkEnabled, m->GetSongEnabled(baseName));
}

void ControlUI_SongsListItem::PlaySong()
{
    if (AudioMusic* m = Music()) m->PlaySongByBaseName(baseName);
}

// Asks the player for the opposite of what the check mark shows, then reads the setting back, so
// the mark shows what the player holds. The element must not toggle its own sel, or the inverse
// would be taken from an already changed mark.
void ControlUI_SongsListItem::SwitchSongEnabled()
{
    UI_Stats_Element* check = checkEnabled.get();
    AudioMusic* m = Music();
    if (!check || !m) return;
    m->SetSongEnabled(baseName, !check->stats().sel.v());
    UpdateSongEnabled();
}

// ---- desktop version notice ----

Caelix::DesktopVersionCheck* UIDesktopVersionUpdateScreen::Check()
{
    if (!check) check = Caelix::DesktopVersionCheck::Instance();
    return check.get();
}

void UIDesktopVersionUpdateScreen::Start() { Wire(); }

void UIDesktopVersionUpdateScreen::Wire()
{
    if (wired_) return;
    wired_ = true;
    // The template stays in the scene only to be copied, so it is hidden; AddText switches each
    // row on itself.
    SetActive(textProtoform, false);
    OnClick(backgroundClose, this, [this] { OnCloseAction(); });
    OnClick(btnLater, this, [this] { OnCloseAction(); });
    OnClick(btnDownload, this, [this] { OpenDownloadURL(); });
}

void UIDesktopVersionUpdateScreen::OnEnable()
{
    Wire();
    // Check() looks the instance up and stores it. The methods below use only the stored
    // reference, so this has to run before UpdateContent.
    if (Caelix::DesktopVersionCheck* c = Check()) {
        c->onVersionCheckFinish.Remove({this, &UIDesktopVersionUpdateScreen::UpdateContent});
        c->onVersionCheckFinish.Add({this, &UIDesktopVersionUpdateScreen::UpdateContent});
    }
    // The version check may have finished before the screen opened, in which case no event follows
    // and the content has to be drawn now.
    UpdateContent();
}

void UIDesktopVersionUpdateScreen::OnDisable()
{
    // Uses the stored reference and not Check(), so closing the screen never looks up an instance
    // it had not registered with.
    if (Caelix::DesktopVersionCheck* c = check.get())
        c->onVersionCheckFinish.Remove({this, &UIDesktopVersionUpdateScreen::UpdateContent});
}

void UIDesktopVersionUpdateScreen::OnCloseAction()
{
    if (onButtonClose) onButtonClose();
}

void UIDesktopVersionUpdateScreen::ClearTexts()
{
    for (const auto& ref : texts) {
        if (Plat::TextComponent* t = ref.get()) {
            t->sceneObject().SetActive(false);
            t->text("");
            textsPool.push_back(t);
        }
    }
    texts.clear();
}

// Starts from an empty screen with the download button hidden, so any status other than a pending
// version shows nothing. The button returns only if the data carries a link.
void UIDesktopVersionUpdateScreen::UpdateContent()
{
    ClearTexts();
    SetElementActive(btnDownload, false);
    Caelix::DesktopVersionCheck* c = check.get();
    if (!c || c->status != Status::FinishedVersionPending) return;
    for (const Desc& d : c->data.descs) AddText(d);
    SetElementActive(btnDownload, !c->data.url.empty());
}

// Reads a colour name in any letter case, or # followed by 3, 4, 6 or 8 hex digits. Returns false
// for anything else, including a lone #, and leaves rgba untouched then.
bool UIDesktopVersionUpdateScreen::ParseHtmlColor(std::string_view text, float rgba[4])
{
    struct Named {
        const char* name;
        float r, g, b, a;
    };
    static const Named names[] = {{"red", 1, 0, 0, 1},     {"cyan", 0, 1, 1, 1},   {"blue", 0, 0, 1, 1},
                                  {"darkblue", 0, 0, 0.545f, 1}, {"lightblue", 0.678f, 0.847f, 0.902f, 1},
                                  {"purple", 0.5f, 0, 0.5f, 1},  {"yellow", 1, 1, 0, 1}, {"lime", 0, 1, 0, 1},
                                  {"fuchsia", 1, 0, 1, 1}, {"magenta", 1, 0, 1, 1}, {"white", 1, 1, 1, 1},
                                  {"silver", 0.753f, 0.753f, 0.753f, 1}, {"grey", 0.5f, 0.5f, 0.5f, 1},
                                  {"gray", 0.5f, 0.5f, 0.5f, 1}, {"black", 0, 0, 0, 1}, {"orange", 1, 0.647f, 0, 1},
                                  {"brown", 0.647f, 0.165f, 0.165f, 1}, {"maroon", 0.5f, 0, 0, 1},
                                  {"green", 0, 0.5f, 0, 1}, {"olive", 0.5f, 0.5f, 0, 1}, {"navy", 0, 0, 0.5f, 1},
                                  {"teal", 0, 0.5f, 0.5f, 1}, {"aqua", 0, 1, 1, 1}};
    if (text.empty()) return false;
    if (text[0] != '#') {
        std::string lower(text);
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        for (const Named& n : names)
            if (lower == n.name) {
                rgba[0] = n.r, rgba[1] = n.g, rgba[2] = n.b, rgba[3] = n.a;
                return true;
            }
        return false;
    }
    std::string_view hex = text.substr(1);
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    auto nibble = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10); };
    // Parsed into a local array, so a failure cannot leave half a colour in rgba. Alpha starts at
    // 1 for the forms without an alpha digit.
    float out[4] = {0, 0, 0, 1};
    if (hex.size() == 3 || hex.size() == 4) {
        // A single digit stands for itself doubled, which is a multiplication by 17: in #f80 the f
        // gives 255 and the 8 gives 136, so the colour is 1, 0.533, 0 with alpha 1.
        for (std::size_t i = 0; i < hex.size(); ++i) out[i] = float(nibble(hex[i]) * 17) / 255.0f;
    } else if (hex.size() == 6 || hex.size() == 8) {
        // Two digits make one channel: in #ff8000 the middle pair is 8 * 16 + 0 = 128, or 0.502.
        for (std::size_t i = 0; i < hex.size() / 2; ++i)
            out[i] = float(nibble(hex[2 * i]) * 16 + nibble(hex[2 * i + 1])) / 255.0f;
    } else {
        return false;
    }
    std::copy(out, out + 4, rgba);
    return true;
}

namespace {
// A row like the template when the template cannot be copied: a text with
// the template's rectangle, size, colour and alignment.
Plat::TextComponent* MakeRow(Plat::SceneObject& proto, Plat::SceneObject& parent)
{
    Plat::TextComponent* model = proto.GetComponentInChildren<Plat::TextComponent>(true);
    // Without a text to model the row on, nothing is created and AddText leaves the line out.
    if (!model) return nullptr;
    Plat::SceneObject* made = proto.scene().CreateObject(proto.name, &parent);
    auto* rect = made->AddComponent<Plat::RectTransform>();
    if (auto* m = proto.GetComponent<Plat::RectTransform>()) {
        rect->anchorMin(m->anchorMin());
        rect->anchorMax(m->anchorMax());
        rect->pivot(m->pivot());
        rect->sizeDelta(m->sizeDelta());
    }
    auto* text = made->AddComponent<Plat::TextComponent>();
    text->fontSize(model->fontSize());
    text->color(model->color());
    text->alignment(model->alignment());
    return text;
}
}  // namespace

// Adds one line of the notice: a pooled row if there is one, else a copy of the template, else a
// row built by MakeRow. An empty text takes no row. Colour, size and alignment are applied only
// when the description gives a usable value.
void UIDesktopVersionUpdateScreen::AddText(const Desc& item)
{
    if (item.text.empty()) return;
    Plat::TextComponent* row = nullptr;
    while (!row && !textsPool.empty()) {
        row = textsPool.front().get();
        textsPool.erase(textsPool.begin());
    }
    if (!row) {
        Plat::SceneObject* proto = textProtoform.get();
        Plat::SceneObject* parent = textsParent.get();
        if (!proto || !parent) return;
        Plat::SceneObject* made = proto->Instantiate(parent);
        row = made ? made->GetComponentInChildren<Plat::TextComponent>(true) : nullptr;
        if (!row) {
            // A copy without a text component is removed again, so that no stray object stays
            // under the parent.
            if (made) Plat::Object::DestroyImmediate(made);
            row = MakeRow(*proto, *parent);
        }
        if (!row) return;
    }
    // A pooled row keeps its old place among the children, so it is moved to the end to keep the
    // lines in the order of the descriptions.
    row->sceneObject().transform().SetAsLastSibling();
    // Pooled rows were switched off by ClearTexts, and the template that copies come from is
    // hidden as well.
    row->sceneObject().SetActive(true);
    texts.push_back(row);
    float rgba[4];
    if (!item.color.empty() && ParseHtmlColor(item.color, rgba)) row->color({rgba[0], rgba[1], rgba[2], rgba[3]});
    if (!item.size.empty()) {
        float size = 0.0f;
        const char* end = item.size.data() + item.size.size();
        // The whole string must be a finite number. "14" sets 14, "14px" is ignored because
        // parsing stops before the end, "inf" parses but is not finite, and "200" becomes 96.
        auto [ptr, ec] = std::from_chars(item.size.data(), end, size);
        // A remote size outside what a line can show is held to 8..96.
        if (ec == std::errc() && ptr == end && std::isfinite(size))
            row->fontSize(std::clamp(size, MinFontSize, MaxFontSize));
    }
    if (item.align == "l" || item.align == "j")
        row->alignment(Plat::TextAlignment::Left);
    else if (item.align == "r")
        row->alignment(Plat::TextAlignment::Right);
    else if (item.align == "c")
        row->alignment(Plat::TextAlignment::Center);
    // The text comes from outside: its markup is shown as written.
    row->richText(false);
    row->text(item.text);
}

bool UIDesktopVersionUpdateScreen::OpenDownloadURL()
{
    Caelix::DesktopVersionCheck* c = check.get();
    const std::string url = c ? c->data.url : std::string();
    // The check already keeps only such links; the screen does not rely on
    // it, the link comes from outside.
    if (!Caelix::DesktopVersionCheck::IsDownloadURLAllowed(url)) {
        Plat::Log::Error("UIDesktopVersionUpdateScreen: refused download link [{}]", url);
        return false;
    }
    // True only when openURL is set and itself reports success.
    return openURL && openURL(url);
}

// ---- sensor test panel ----

void TempOptionsAccGyro::Start()
{
    if (wired_) return;
    wired_ = true;
    if (Plat::TextComponent* t = ButtonAccText.get())
        t->text(Plat::Accelerometer::Main().supported() ? "acc supported" : "acc not-supported");
    if (Plat::TextComponent* t = ButtonGyroText.get()) {
        if (Plat::Gyroscope::Main().supported()) {
            const Plat::Vector3 e = Plat::Gyroscope::Main().attitude().eulerAngles();
            char text[64];
            // snprintf is bounded by the buffer and always ends the text with a zero; the angles
            // are shown with one decimal.
            std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", double(e.x), double(e.y), double(e.z));
            t->text(text);
        } else {
            t->text("gyro not-supported");
        }
    }
    using Type = CameraDeviceOrientation::InputType;
    // These clicks only write to the device orientation object. The selection marks follow in
    // Update, which reads that object back.
    OnClick(ButtonAcc, this, [this] {
        if (CameraDeviceOrientation* d = deviceOrientation.get()) d->inputType = Type::Accelerometer;
    });
    OnClick(ButtonGyro, this, [this] {
        if (CameraDeviceOrientation* d = deviceOrientation.get()) d->inputType = Type::Gyroscope;
    });
    OnClick(ButtonEnableSmooth, this, [this] {
        CameraDeviceOrientation* d = deviceOrientation.get();
        // Smoothing belongs to the input in use at the moment of the click, so nothing happens
        // while there is none.
        if (d && d->inputCurrent) d->inputCurrent->enableLowPass = !d->inputCurrent->enableLowPass;
    });
}

// Polls the sensors and the orientation object each frame, so the panel also shows changes made
// elsewhere. Without an orientation object all three buttons are unselected.
void TempOptionsAccGyro::Update()
{
    auto setText = [](const Plat::Ref<Plat::TextComponent>& ref, const char* text) {
        // Compares first, so an unchanged text is not set again every frame.
        if (Plat::TextComponent* t = ref.get(); t && t->text() != text) t->text(text);
    };
    setText(ButtonAccText, Plat::Accelerometer::Main().supported() ? "acc ok" : "acc not-supported");
    setText(ButtonGyroText, Plat::Gyroscope::Main().supported() ? "gyro ok" : "gyro not-supported");
    CameraDeviceOrientation* d = deviceOrientation.get();
    using Type = CameraDeviceOrientation::InputType;
    SetSel(ButtonAcc, d && d->inputType == Type::Accelerometer);
    SetSel(ButtonGyro, d && d->inputType == Type::Gyroscope);
    SetSel(ButtonEnableSmooth, d && d->inputCurrent && d->inputCurrent->enableLowPass);
}

}  // namespace CaelixControl
