/*
 * Shows the music player as two pages, a main page with song, transport and volume rows and a
 * recycled track list, of which at most one is active. Build creates the objects, Init connects
 * the buttons once and opens the main page, and LateUpdate then copies the state of AudioMusic
 * into the visible page every frame. Clicks only call AudioMusic, so their effect comes back
 * through that polling. The data vector links the track list's parts: the update methods fill it,
 * the list callbacks size it, and each cell reads its entry by index.
 */
#include "app/screens/audio/SKV3UIScreen_AudioPlayer.h"

#include "app/shell/SKV3UIControl.h"
#include "app/screens/audio/SKV3UIScreen_AudioPlayer_AudioSlider.h"
#include "app/screens/audio/SKV3UIScreen_AudioPlayer_Visualization.h"
#include "app/shell/SKV3UIScreen_OptionsRows.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectMask.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Slider.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateRegistry.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "startup/audio/AudioManager.h"
#include "startup/audio/AudioMusic.h"
#include "startup/audio/AudioSFX.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"

namespace Caelix::SKV3::UI::Screens {

namespace Kit = Caelix::UI::Kit;
namespace Rows = Components::Options::Rows;
using Components::AudioPlayer::AudioSlider;

namespace {

// The template is looked up before Instance is called, so without a registered audio manager the
// screen gets null and shows no audio rows. Callers must check the result.
AudioManager* Audio()
{
    if (!Plat::TemplateRegistry::Global().Has(AudioManager::singletonTemplate)) return nullptr;
    return AudioManager::Instance();
}

// Null when there is no manager or the manager has no music, so one check at the caller covers
// both.
AudioMusic* Music()
{
    AudioManager* a = Audio();
    return a ? a->music : nullptr;
}

// A row of the track list: the track (title and composer) and its playlist toggle.
class SongCell : public Plat::Behaviour {
public:
    // Set by CellView when the cell is created. The cell does not own the screen.
    SKV3UIScreen_AudioPlayer* screen = nullptr;
    // Position in the screen's data, or -1 while the cell stands for no track.
    int index = -1;
    Caelix::UI::UIButton* buttonSelect = nullptr;
    Caelix::UI::UIButton* buttonEnabled = nullptr;
    Plat::TextComponent* fieldTitle = nullptr;
    Plat::TextComponent* fieldComposer = nullptr;

    // Looks the entry up on every use instead of keeping a pointer, because UpdateSongsList clears
    // and refills data, which would leave a kept pointer dangling. An index past the end of a
    // shortened list gives null: with 12 tracks, 0 to 11 are valid.
    const SKV3UIScreen_AudioPlayer::SongData* Song() const
    {
        return screen && index >= 0 && index < int(screen->data.size()) ? &screen->data[std::size_t(index)]
                                                                           : nullptr;
    }
    // Runs once per cell view; later tracks reuse the same buttons. The select button keeps 96
    // free on the right for the playlist toggle. In an 80-high cell its insets leave 72, split
    // into 36 for the title and 36 for the composer.
    void Build(Plat::RectTransform& rt)
    {
        buttonSelect = Rows::ChoiceButton(rt, "buttonSelect", {});
        buttonSelect->sceneObject().GetComponent<Plat::RectTransform>()->Set({0.0f, 0.0f}, {1.0f, 1.0f},
                                                                             {4.0f, 4.0f}, {-96.0f, -4.0f});
        auto* inner = buttonSelect->sceneObject().GetComponent<Plat::RectTransform>();
        fieldTitle = Kit::Label(*inner, "fieldTitle", " ", Kit::Body);
        fieldTitle->sceneObject().GetComponent<Plat::RectTransform>()->Set({0.0f, 0.5f}, {1.0f, 1.0f},
                                                                           {Kit::Margin, 0.0f}, {-Kit::Margin, 0.0f});
        fieldComposer = Kit::Label(*inner, "fieldComposer", " ", Kit::Caption, Plat::TextAlignment::Left,
                                   Kit::TextSecondary);
        fieldComposer->sceneObject().GetComponent<Plat::RectTransform>()->Set(
            {0.0f, 0.0f}, {1.0f, 0.5f}, {Kit::Margin, 0.0f}, {-Kit::Margin, 0.0f});
        buttonEnabled = Rows::ChoiceButton(rt, "buttonEnabled", "\u2713", Kit::Heading);
        Kit::Place(buttonEnabled->sceneObject().GetComponent<Plat::RectTransform>(), Kit::Anchor::Right,
                   {Kit::Step, 0.0f}, {80.0f, Kit::Touch});
        // The track is resolved at the click, not when the handler is added, so a recycled cell
        // acts on the row it shows now.
        buttonSelect->onClick.Add([this] {
            if (const auto* s = Song()) screen->SongActionSelect(*s);
        });
        buttonEnabled->onClick.Add([this] {
            if (const auto* s = Song()) screen->SongActionEnabled(*s);
        });
    }
    // Points the cell at another track. Build must have run, since the labels are written here.
    // The selected and enabled marks are left to LateUpdate.
    void Set(int i)
    {
        index = i;
        if (const auto* s = Song()) {
            fieldTitle->text(s->title);
            fieldComposer->text(s->composer);
            sceneObject().name = "Cell_" + s->title;
        }
    }

protected:
    // Reads the marks every frame, so a change of song or playlist state shows without reloading
    // the list.
    void LateUpdate() override
    {
        if (const auto* s = Song()) {
            Rows::Select(buttonSelect, s->sel);
            Rows::Select(buttonEnabled, s->enabled);
        }
    }
    // A cell that has been switched off forgets its track, so it neither refreshes nor reacts
    // until Set gives it a new one.
    void OnDisable() override { index = -1; }
};

}  // namespace

const char* SKV3UIScreen_AudioPlayer::ContentTypeName(ContentType type)
{
    switch (type) {
    case ContentType::Main: return "Main";
    case ContentType::Songs: return "Songs";
    // None shares the final return with any value outside the enum, so the result is never null.
    case ContentType::None: break;
    }
    return "None";
}

void SKV3UIScreen_AudioPlayer::Build()
{
    auto* root = sceneObject().GetComponent<Plat::RectTransform>();
    if (!root) root = sceneObject().AddComponent<Plat::RectTransform>();
    root->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    backgroundCloser = Kit::BackgroundCloser(*root);
    Plat::RectTransform* panel = panel_ = Kit::Panel(*root, "AudioPlayerPanel");
    Kit::Place(panel, Kit::Anchor::Center, {0.0f, 0.0f}, {960.0f, 720.0f});
    Plat::RectTransform* bar = Kit::Rect(*panel, "TitleBar");
    bar->Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -88.0f}, {0.0f, 0.0f});
    // Labels collected in texts_ start with a blank and get their words in LateUpdate, which fills
    // them again after a language switch. A new fixed label has to be added there to be
    // translated.
    texts_.emplace_back(Kit::Label(*bar, "Title", " ", Kit::Title, Plat::TextAlignment::Center), "ui/audioPlayer/title");
    buttonClose = Rows::ChoiceButton(*bar, "buttonClose", "\u2715", Kit::Heading);
    Kit::Place(buttonClose->sceneObject().GetComponent<Plat::RectTransform>(), Kit::Anchor::Right, {Kit::Margin, 0.0f},
               {Kit::Touch, Kit::Touch});

    Plat::RectTransform* body = Kit::Rect(*panel, "Body");
    // The top offset equals the title bar's height of 88, so the two must change together or the
    // pages would overlap the bar or leave a gap.
    body->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, Kit::Margin}, {0.0f, -88.0f});

    // The main page.
    Plat::RectTransform* main = Rows::Group(*body, "contentMain");
    contentMain = &main->sceneObject();
    Plat::RectTransform* song = Rows::Row(*main, "rowSong", {}, 200.0f);
    rowSong = &song->sceneObject();
    titleSong = Kit::Label(*song, "titleSong", "", Kit::Title, Plat::TextAlignment::Center);
    titleSong->sceneObject().GetComponent<Plat::RectTransform>()->Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -48.0f},
                                                                      {0.0f, 0.0f});
    titleComposer = Kit::Label(*song, "titleComposer", "", Kit::Body, Plat::TextAlignment::Center, Kit::TextSecondary);
    titleComposer->sceneObject().GetComponent<Plat::RectTransform>()->Set({0.0f, 1.0f}, {1.0f, 1.0f},
                                                                          {0.0f, -84.0f}, {0.0f, -48.0f});
    // The strip lies 40 to 80 above the bottom of the 200-high row. Bars of 1.5 times its height
    // of 40 reach 40 + 60 = 100, while the composer's lower edge is at 200 - 84 = 116.
    Plat::RectTransform* strip = Kit::Rect(*song, "AudioVisualizationLines");
    // Bars grow to 1.5 times the strip: room above it up to the composer.
    strip->Set({0.0f, 0.0f}, {1.0f, 0.0f}, {Kit::Margin, 40.0f}, {-Kit::Margin, 80.0f});
    visualization = strip->sceneObject().AddComponent<AudioVisualizationLines>();
    Plat::Slider* progress = Rows::Slider(*song, "sliderProgress", 0.0f, 0.0f);
    progress->sceneObject().GetComponent<Plat::RectTransform>()->Set({0.0f, 0.0f}, {1.0f, 0.0f},
                                                                     {Kit::Margin, 0.0f}, {-Kit::Margin, 40.0f});
    sliderProgress = progress->sceneObject().AddComponent<AudioSlider>();
    sliderProgress->optionsType = AudioSlider::OptionsType::SongProgress;
    sliderProgress->actionType = AudioSlider::ActionType::OnDragFinish;

    Plat::RectTransform* buttons = Rows::Row(*main, "rowButtons", {}, 80.0f);
    rowButtons = &buttons->sceneObject();
    buttonPlayPrev = Rows::ChoiceButton(*buttons, "buttonPlayPrev", "\u25C0\u25C0", Kit::Heading);
    buttonPlayPauseSwitch = Rows::ChoiceButton(*buttons, "buttonPlayPauseSwitch", {}, Kit::Heading);
    buttonPlayNext = Rows::ChoiceButton(*buttons, "buttonPlayNext", "\u25B6\u25B6", Kit::Heading);
    auto* play = buttonPlayPauseSwitch->sceneObject().GetComponent<Plat::RectTransform>();
    buttonPlayPauseSwitch_iconPlay =
        &Kit::Label(*play, "iconPlay", "\u25B6", Kit::Heading, Plat::TextAlignment::Center)->sceneObject();
    buttonPlayPauseSwitch_iconPause =
        &Kit::Label(*play, "iconPause", "| |", Kit::Heading, Plat::TextAlignment::Center)->sceneObject();
    const float x[] = {-120.0f, 0.0f, 120.0f};
    Caelix::UI::UIButton* order[] = {buttonPlayPrev, buttonPlayPauseSwitch, buttonPlayNext};
    for (int i = 0; i < 3; ++i) {
        auto* rt = order[i]->sceneObject().GetComponent<Plat::RectTransform>();
        // Anchored to the row's centre and 96 wide, the buttons span -168 to -72, -48 to 48 and 72
        // to 168, which leaves gaps of 24.
        rt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {x[i] - 48.0f, -Kit::Touch * 0.5f}, {x[i] + 48.0f, Kit::Touch * 0.5f});
    }

    Plat::RectTransform* playlist = Rows::Row(*main, "rowPlaylist", {}, Rows::RowHeight);
    rowPlaylist = &playlist->sceneObject();
    buttonPlaylist = Rows::ChoiceButton(*playlist, "buttonPlaylist", " ");
    texts_.emplace_back(Kit::LabelOf(buttonPlaylist), "ui/audioPlayer/playlist");
    Kit::Place(buttonPlaylist->sceneObject().GetComponent<Plat::RectTransform>(), Kit::Anchor::Center, {0.0f, 0.0f},
               {320.0f, Kit::Touch});

    Plat::RectTransform* volume = Rows::Group(*main, "rowVolume");
    rowVolume = &volume->sceneObject();
    // Builds one volume row: label, mute button with its two icons, and slider. The AudioSlider
    // receives the button and icons, so the screen itself adds no handler for muting.
    const auto volumeRow = [&](std::string name, const char* term, AudioSlider::OptionsType type) {
        Plat::RectTransform* r = Rows::Row(*volume, std::move(name), " ");
        texts_.emplace_back(Rows::LabelOf(r), term);
        Caelix::UI::UIButton* mute = Rows::ChoiceButton(*r, "buttonMute", {}, Kit::Heading);
        Rows::PlaceRight({mute}, Kit::Touch + 24.0f);
        auto* m = mute->sceneObject().GetComponent<Plat::RectTransform>();
        Plat::SceneObject* on = &Kit::Label(*m, "iconOn", "\u266A", Kit::Heading, Plat::TextAlignment::Center)
                                     ->sceneObject();
        Plat::SceneObject* off = &Kit::Label(*m, "iconOff", "\u2715", Kit::Heading, Plat::TextAlignment::Center)
                                      ->sceneObject();
        Plat::Slider* s = Rows::Slider(*r, "Slider", 0.0f);
        auto* srt = s->sceneObject().GetComponent<Plat::RectTransform>();
        // Pulls the slider's right end in by the mute button's width, Touch + 24, plus a margin on
        // either side, so that the two do not overlap.
        srt->offsetMax({-(Kit::Margin + Kit::Touch + 24.0f + Kit::Margin), srt->offsetMax().y});
        AudioSlider* a = s->sceneObject().AddComponent<AudioSlider>();
        a->optionsType = type;
        a->buttonMute = mute;
        a->buttonMute_iconOn = on;
        a->buttonMute_iconOff = off;
        return std::pair{r, a};
    };
    auto [music, musicSlider] = volumeRow("rowVolumeMusic", "ui/audioPlayer/music", AudioSlider::OptionsType::VolumeMusic);
    auto [sfx, sfxSlider] = volumeRow("rowVolumeSFX", "ui/audioPlayer/sfx", AudioSlider::OptionsType::VolumeSFX);
    rowVolumeMusic = &music->sceneObject();
    rowVolumeSFX = &sfx->sceneObject();
    sliderMusic = musicSlider;
    sliderSFX = sfxSlider;
    // The volume group is stacked before the main page that contains it; UpdateContentMain keeps
    // the same order.
    Rows::Stack(*volume);
    Rows::Stack(*main, Kit::Margin);

    // The track list.
    Plat::RectTransform* songs = Kit::Rect(*body, "contentSongs");
    songs->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {Kit::Margin, 0.0f}, {-Kit::Margin, 0.0f});
    contentSongs = &songs->sceneObject();
    songs->sceneObject().AddComponent<Plat::RectMask>();
    // Fully transparent, so it gives the list area a graphic for pointer input without drawing
    // over the panel.
    songs->sceneObject().AddComponent<Plat::Image>()->color(Plat::Color{0.0f, 0.0f, 0.0f, 0.0f});
    auto* scroll = songs->sceneObject().AddComponent<Plat::ScrollRect>();
    scroll->horizontal = false;
    scroll->content = Kit::Rect(*songs, "Content");
    songsList = songs->sceneObject().AddComponent<Plat::RecycledScrollList>();
    // The list gets its row count, sizes and views from this screen through CellCount, CellSize
    // and CellView.
    songsList->dataSource = this;
    // Both pages start hidden until Init calls SetContent. That call returns early for the type
    // already set, so contentType must not start as Main, or the page would stay hidden.
    contentMain->SetActive(false);
    contentSongs->SetActive(false);
}

void SKV3UIScreen_AudioPlayer::Init(SKV3UIControl* manager)
{
    // Taken before the base Init runs, which completes the initialisation. Handlers must be added
    // only once: a second set would make one click skip two songs, or switch play and pause twice
    // and so change nothing.
    const bool first = !initDone();
    SKV3UIScreen::Init(manager);
    if (!first) return;
    buttonClose->onClick.Add([this] { ActionClose(); });
    buttonPlaylist->onClick.Add([this] { SetContentSongs(); });
    // The music object is fetched at each click instead of being captured, so a click does nothing
    // while there is none.
    buttonPlayPrev->onClick.Add([] {
        if (AudioMusic* m = Music()) m->PlayPrev();
    });
    buttonPlayNext->onClick.Add([] {
        if (AudioMusic* m = Music()) m->PlayNext();
    });
    buttonPlayPauseSwitch->onClick.Add([] {
        if (AudioMusic* m = Music()) m->PlayPauseSwitch();
    });
    SetContent(ContentType::Main);
}

void SKV3UIScreen_AudioPlayer::ActionClose()
{
    // Closing works in steps: from the track list it returns to the main page, and only from there
    // does it close the screen.
    if (contentType == ContentType::Songs) {
        SetContent(ContentType::Main);
        return;
    }
    SKV3UIScreen::ActionClose();
}

void SKV3UIScreen_AudioPlayer::SetContent(ContentType type)
{
    // Avoids switching the pages again when nothing changes. None matches neither test below and
    // hides both pages.
    if (type == contentType) return;
    contentType = type;
    contentMain->SetActive(type == ContentType::Main);
    contentSongs->SetActive(type == ContentType::Songs);
}

void SKV3UIScreen_AudioPlayer::SetContentSongs()
{
    SetContent(ContentType::Songs);
    // The jump to the current song waits for LateUpdate, because the entries and their selected
    // marks may not be up to date yet.
    pendingScrollPosition = true;
    // An empty list needs no reload here; UpdateSongsList reloads it once tracks arrive.
    if (songsList && !data.empty()) songsList->ReloadData(0.0f);
}

void SKV3UIScreen_AudioPlayer::UpdateContentMain()
{
    AudioManager* a = Audio();
    AudioMusic* music = a ? a->music : nullptr;
    const bool hasMusic = music && music->hasContent();
    const bool hasSfx = a && a->sfx && a->sfx->hasContent();
    // Playlist, previous and next need at least one track, while the song row and the play button
    // need only music content.
    const bool hasTracks = hasMusic && !music->songs.empty();
    // Collects whether any of the Show calls below changed a row, so the layout is redone only
    // then and not every frame.
    bool moved = false;
    Rows::Show(rowVolume, hasMusic || hasSfx, moved);
    Rows::Show(rowVolumeMusic, hasMusic, moved);
    Rows::Show(rowVolumeSFX, hasSfx, moved);
    Rows::Show(rowSong, hasMusic, moved);
    Rows::Show(rowButtons, hasMusic, moved);
    Rows::Show(rowPlaylist, hasTracks, moved);
    Rows::Show(&buttonPlayPrev->sceneObject(), hasTracks, moved);
    Rows::Show(&buttonPlayNext->sceneObject(), hasTracks, moved);
    if (moved) {
        // Inner group first: the number of visible volume rows affects the space the group takes
        // on the main page.
        Rows::Stack(*rowVolume->GetComponent<Plat::RectTransform>());
        Rows::Stack(*contentMain->GetComponent<Plat::RectTransform>(), Kit::Margin);
    }
    if (hasMusic && music->song) {
        const bool loading = !music->loadFinished();
        // The labels are written only when the title or the loading state changes. While loading,
        // the composer line shows the loading text, and the end of loading counts as a change that
        // brings in the composer.
        if (music->song->title != songName || loading != songLoading) {
            songName = music->song->title;
            songLoading = loading;
            titleSong->text(music->song->titleSong);
            titleComposer->text(loading ? Plat::Localization::Instance().GetTranslation("ui/common/loading")
                                        : music->song->titleComposer);
        }
        if (music->isPlayingEnabled() != songPlayingEnabled || songName.empty()) {
            songPlayingEnabled = music->isPlayingEnabled();
        }
        // Compares with the icon's real state, so the two icons are switched together and only
        // when needed.
        if (buttonPlayPauseSwitch_iconPause->activeSelf() != songPlayingEnabled) {
            buttonPlayPauseSwitch_iconPause->SetActive(songPlayingEnabled);
            buttonPlayPauseSwitch_iconPlay->SetActive(!songPlayingEnabled);
        }
    } else if (!songName.empty() || !titleSong->text().empty()) {
        songName.clear();
        titleSong->text({});
        titleComposer->text({});
    }
}

void SKV3UIScreen_AudioPlayer::UpdateSongsList()
{
    AudioMusic* music = Music();
    const std::size_t n = music ? music->songs.size() : 0;
    // The number of tracks is the only sign of change checked, which keeps the per-frame cost low.
    // Without music n is 0, so a filled list is emptied.
    if (data.size() == n) return;
    data.clear();
    for (std::size_t i = 0; i < n; ++i) {
        const AudioMusic::SongControl& s = *music->songs[i];
        // The selected mark starts as false; UpdateSongsStats, which LateUpdate calls right after
        // this, sets the real value.
        data.push_back({s.baseName, s.titleSong, s.titleComposer, false, s.songEnabled});
    }
    if (songsList) {
        songsList->dataSource = this;
        // The list must be reloaded after data changes, as its cells hold indices into the old
        // contents. It restarts at position 0.
        songsList->ReloadData(0.0f);
    }
}

// Refreshes the two marks in place, without a reload; the cells pick them up in their own
// LateUpdate. Tracks are matched by baseName, not by position, and without music both marks become
// false.
void SKV3UIScreen_AudioPlayer::UpdateSongsStats()
{
    AudioMusic* music = Music();
    for (SongData& d : data) {
        d.sel = music && music->song && music->song->baseName == d.baseName;
        d.enabled = music && music->GetSongEnabled(d.baseName);
    }
}

// Only passes the request on. The highlight moves once AudioMusic reports the song as current and
// UpdateSongsStats sees it.
void SKV3UIScreen_AudioPlayer::SongActionSelect(const SongData& song)
{
    if (AudioMusic* m = Music()) m->PlaySongByBaseName(song.baseName);
}

// The toggle's look is not changed here either; it follows from GetSongEnabled on the next update.
void SKV3UIScreen_AudioPlayer::SongActionEnabled(const SongData& song)
{
    if (AudioMusic* m = Music()) m->SwitchSongEnabled(song.baseName);
}

int SKV3UIScreen_AudioPlayer::CellCount(Plat::RecycledScrollList&) { return int(data.size()); }

// A fixed height for every row; the layout made by SongCell::Build has to fit into it.
float SKV3UIScreen_AudioPlayer::CellSize(Plat::RecycledScrollList&, int) { return 80.0f; }

Plat::RectTransform* SKV3UIScreen_AudioPlayer::CellView(Plat::RecycledScrollList& list, int dataIndex)
{
    Plat::RectTransform* view = list.DequeueCell();
    // Without a view there is nothing to fill, so null is handed back to the list.
    if (!view) return nullptr;
    auto* cell = view->GetComponent<SongCell>();
    // Only a view used for the first time lacks a SongCell. A recycled one keeps its buttons and
    // handlers, and building it again would double them.
    if (!cell) {
        cell = view->sceneObject().AddComponent<SongCell>();
        cell->screen = this;
        cell->Build(*view);
    }
    // Must follow Build, and is needed for recycled views too, since OnDisable has reset their
    // index.
    cell->Set(dataIndex);
    return view;
}

void SKV3UIScreen_AudioPlayer::LateUpdate()
{
    SKV3UIScreen::LateUpdate();
    // Until Init has run there are no handlers and no page is chosen, so nothing is updated.
    if (!initDone()) return;
    const Plat::Localization& loc = Plat::Localization::Instance();
    // An empty textsLanguage_ marks the first pass, on which the blank labels get their words.
    if (textsLanguage_.empty() || textsLanguage_ != loc.CurrentLanguage()) {
        textsLanguage_ = loc.CurrentLanguage();
        // Mirror flips the present layout, so it runs only when the reading direction differs from
        // mirrored_. Left-to-right to right-to-left flips once, a switch between two right-to-left
        // languages does nothing, and going back flips again.
        if (Rows::RightToLeft() != mirrored_ && panel_) {
            mirrored_ = !mirrored_;
            Rows::Mirror(*panel_);
        }
        for (const auto& [t, term] : texts_)
            if (t) t->text(loc.GetTranslation(term));
    }
    // Only the visible page is updated; a hidden one catches up in the first LateUpdate after it
    // is shown.
    if (contentMain->activeInHierarchy()) UpdateContentMain();
    if (contentSongs->activeInHierarchy()) {
        // The order matters: the entries must exist before they are marked, and the marks must be
        // set before the jump below looks for the selected track.
        UpdateSongsList();
        UpdateSongsStats();
        if (pendingScrollPosition) {
            // Cleared whether or not a track is selected, so the jump is tried once per opening
            // and later scrolling by the user is left alone.
            pendingScrollPosition = false;
            for (std::size_t i = 0; i < data.size(); ++i)
                if (data[i].sel) {
                    songsList->JumpToDataIndex(int(i), 0.5f, 0.5f);
                    // Stops at the first selected entry, so the list makes one jump at most.
                    break;
                }
        }
    }
}

}  // namespace Caelix::SKV3::UI::Screens
