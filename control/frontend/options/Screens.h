#pragma once
// The Control front end's options screen (one object behind the six option
// screens of the state machine), its main menu, its audio screen with the
// playlist, its new-version notice and the sensor test panel. Each turns its
// buttons into the actions the state machine or the application controller
// gives it; the layout is the builder's (OptionsScreensBuilder.h). Main
// thread only.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "control/frontend/UIScreen.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "startup/content/DesktopVersionCheck.h"

namespace Plat {
class RectTransform;
class ScrollRect;
class SceneObject;
class Slider;
class TextComponent;
struct PointerEventData;
}  // namespace Plat

namespace CaelixControl {

class Options_System;
class UI_Stats_Element;
class ViewConstruct;

// ---- options ----

class ControlUI_ScreenOptions : public Plat::Behaviour {
public:
    static constexpr std::size_t PageCount = 9;

    Plat::Ref<UI_Stats_Element> BackgroundClose;
    Plat::Ref<UI_Stats_Element> ButtonView;
    Plat::Ref<UI_Stats_Element> ButtonLocation;
    Plat::Ref<UI_Stats_Element> ButtonSystem;
    Plat::Ref<UI_Stats_Element> ButtonClose;
    std::function<void()> onButtonClose;
    Plat::Ref<Plat::SceneObject> ContentTableHolder;
    Plat::Ref<Plat::SceneObject> ContentHeliocentric;
    Plat::Ref<Plat::SceneObject> ContentNightsky;
    Plat::Ref<Plat::SceneObject> ContentPlanetSystem;
    Plat::Ref<Plat::SceneObject> ContentStarsNear;
    Plat::Ref<Plat::SceneObject> ContentLocation;
    Plat::Ref<Options_System> ContentSystem;
    Plat::Ref<Plat::SceneObject> ContentLanguage;
    Plat::Ref<Plat::SceneObject> ContentResolution;
    Plat::Ref<Plat::SceneObject> ContentGMT;
    std::array<Plat::SceneObject*, PageCount> contents{};
    std::array<Plat::Ref<UI_Stats_Element>, 3> contentButtons;
    Plat::Ref<Plat::TextComponent> T_sideTopic;
    UIScreen uiScreen = UIScreen::None;

    // Asks the state machine for a screen (its SetScreenAndView).
    std::function<void(UIScreen)> setScreen;

    void UpdateContentType(UIScreen screen);
    void UpdateLanguage();
    void OnCloseAction();
    // The page shown last (null for none).
    Plat::SceneObject* page() const { return page_; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Wire();
    Plat::SceneObject* CurrentViewPage();
    bool wired_ = false;
    Plat::SceneObject* page_ = nullptr;
};

// ---- main menu ----

class ControlUI_ScreenMainMenu : public Plat::Behaviour {
public:
    Plat::Ref<UI_Stats_Element> BackgroundClose;
    Plat::Ref<UI_Stats_Element> ButtonClose;
    std::function<void()> onButtonClose;
    Plat::Ref<Plat::ScrollRect> scrollRect;
    Plat::Ref<UI_Stats_Element> BtnNews, BtnMotivation, BtnCredits;
    Plat::Ref<Plat::SceneObject> CntNews, CntMotivation, CntCredits;
    Plat::Ref<UI_Stats_Element> BtnHomepage, BtnUpdate, BtnRateUs, BtnEmail, BtnWeb, BtnFB;
    Plat::Ref<UI_Stats_Element> BtnLab, CntBtnNewsletter, CntBtnDoranth, CntBtnArvell;
    std::array<Plat::Ref<Plat::SceneObject>, 3> cnts;
    std::array<Plat::Ref<UI_Stats_Element>, 3> btns;

    // The credits' two link buttons (configuration; https only): the
    // packaged music's licence page, and a second page that the credits
    // leave hidden while the music has a single composer.
    std::string urlDoranth = "https://creativecommons.org/licenses/by-sa/3.0/";
    std::string urlArvell = "https://music.example.org/arvell";

    // The controller's links, given by the builder.
    struct Links {
        std::function<void()> homepage, googlePlay, contactEmail, social, lab, newsletter;
        std::function<void(std::string_view)> openURL;
        std::function<void()> desktopVersion;
    } links;

    void OnCloseAction();
    void SetCnt(Plat::SceneObject* page);
    void OpenURLDoranth();
    void OpenURLArvell();

protected:
    void Start() override;
    void OnEnable() override;

private:
    void Wire();
    bool wired_ = false;
};

// ---- audio ----

class ControlUI_ScreenAudio : public Plat::Behaviour {
public:
    Plat::Ref<UI_Stats_Element> backgroundClose, buttonClose;
    std::function<void()> onButtonClose;
    Plat::Ref<Plat::ScrollRect> scrollRect;
    Plat::Ref<Plat::SceneObject> contentMain, contentSongs;
    Plat::Ref<Plat::TextComponent> titleSong, titleComposer;
    Plat::Ref<UI_Stats_Element> buttonPlaylist, buttonPlayPrev, buttonPlayNext, buttonPlayPauseSwitch;
    Plat::Ref<Plat::SceneObject> buttonPlayPauseSwitch_iconPlay, buttonPlayPauseSwitch_iconPause;
    Plat::Ref<Plat::SceneObject> rowVolumeMusic, rowVolumeSFX, rowVolume, rowSong, rowPlaylist, rowButtons;
    // The song-progress slider, hidden while no sound device plays it.
    Plat::Ref<Plat::SceneObject> songProgress;
    std::string songName;
    bool songLoading = false;
    bool songPlayingEnabled = false;

    void SetContent(Plat::SceneObject* page);
    void SetContentMain();
    void SetContentSongs();
    void OnCloseAction();
    void UpdateContentMain();

protected:
    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Wire();
    bool wired_ = false;
    bool iconsDrawn_ = false;
    bool soundHeard_ = true;
};

class ControlUI_AudioSlider : public Plat::Behaviour {
public:
    enum class ActionType : int { OnDrag = 0, OnDragFinish = 1 };
    enum class OptionsType : int { VolumeMusic = 0, VolumeSFX = 1, SongProgress = 2 };

    Plat::Ref<Plat::Slider> slider;
    std::vector<Plat::Ref<UI_Stats_Element>> buttonMute;
    Plat::Ref<Plat::SceneObject> buttonMute_iconOn, buttonMute_iconOff;
    ActionType actionType = ActionType::OnDrag;
    OptionsType optionsType = OptionsType::VolumeMusic;
    float volumeOnDragStart = 1.0f;
    bool isDragging = false;
    bool freezeSlider = false;

    void UpdateFromSlider();
    void UpdateFromAudioManager();
    void UpdateMuteIcon();
    void ActionMute();
    void onValueChanged(float value);
    void PointerDown();
    void PointerUp();

protected:
    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Wire();
    UI_Stats_Element* Handle();
    bool wired_ = false;
};

class ControlUI_SongsListItem;

class ControlUI_SongsList : public Plat::Behaviour {
public:
    Plat::Ref<Plat::SceneObject> itemProtoform;
    std::vector<Plat::Ref<ControlUI_SongsListItem>> items;
    std::vector<Plat::Ref<ControlUI_SongsListItem>> itemsPool;
    std::string songBaseName;
    // Makes a row below the list when the template cannot be copied.
    std::function<ControlUI_SongsListItem*(Plat::SceneObject& parent)> makeItem;

    void Refresh();
    void ClearItems();
    ControlUI_SongsListItem* AddItem(const std::string& baseName, const std::string& title,
                                     const std::string& composer, bool enabled);
    void ClearItemsAndPools();

protected:
    void Update() override { Refresh(); }
};

class ControlUI_SongsListItem : public Plat::Behaviour {
public:
    std::string baseName;
    Plat::Ref<Plat::TextComponent> titleSong, titleComposer;
    Plat::Ref<UI_Stats_Element> button, checkEnabled;

    void SetSong(const std::string& base, const std::string& title, const std::string& composer, bool enabled);
    void UpdateSongEnabled();
    void PlaySong();
    void SwitchSongEnabled();

protected:
    void Start() override;

private:
    bool wired_ = false;
};

// ---- desktop version notice ----

class UIDesktopVersionUpdateScreen : public Plat::Behaviour {
public:
    // One line of the new version's description (the version check's).
    using Desc = Caelix::DesktopVersionCheck::DescItem;
    using Status = Caelix::DesktopVersionCheck::Status;

    static constexpr float MinFontSize = 8.0f;
    static constexpr float MaxFontSize = 96.0f;

    Plat::Ref<Plat::SceneObject> textProtoform;
    Plat::Ref<Plat::SceneObject> textsParent;
    std::vector<Plat::Ref<Plat::TextComponent>> texts;
    std::vector<Plat::Ref<Plat::TextComponent>> textsPool;
    Plat::Ref<UI_Stats_Element> backgroundClose, btnDownload, btnLater;
    std::function<void()> onButtonClose;
    // The version check shown (default: the program's one, when it exists).
    Plat::Ref<Caelix::DesktopVersionCheck> check;
    // Opens a checked link (the controller's OpenURL).
    std::function<bool(std::string_view)> openURL;

    void UpdateContent();
    void ClearTexts();
    void AddText(const Desc& item);
    // False when the link is refused (not https on the configured web
    // site's host).
    bool OpenDownloadURL();
    void OnCloseAction();
    // The engine's colour strings: #RGB, #RRGGBB, #RRGGBBAA and the basic
    // colour names; false for anything else.
    static bool ParseHtmlColor(std::string_view text, float rgba[4]);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Wire();
    Caelix::DesktopVersionCheck* Check();
    bool wired_ = false;
    bool subscribed_ = false;
};

// ---- sensor test panel ----

class CameraDeviceOrientation;

class TempOptionsAccGyro : public Plat::Behaviour {
public:
    Plat::Ref<UI_Stats_Element> ButtonAcc, ButtonGyro, ButtonEnableSmooth;
    Plat::Ref<Plat::TextComponent> ButtonAccText, ButtonGyroText;
    Plat::Ref<CameraDeviceOrientation> deviceOrientation;

protected:
    void Start() override;
    void Update() override;

private:
    bool wired_ = false;
};

}  // namespace CaelixControl
