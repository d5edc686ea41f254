#pragma once
// Caelix::SKV3::UI::Screens::SKV3UIScreen_AudioPlayer: the user's control
// over the music and the interface sounds: the current track's title and
// composer, previous / play-pause / next, the track position, volume
// sliders with mute buttons for music and sounds, a strip of spectrum bars,
// and a second page listing the tracks, where a tap plays one and a toggle
// keeps it in the playlist or leaves it out. It reads and drives the audio
// manager and its music player; it keeps no audio state of its own. The
// close button returns from the track list to the main page, and closes the
// screen from the main page. Main thread only.

#include "app/shell/SKV3UIScreen.h"
#include "platform/canvas/RecycledScrollList.h"

#include <functional>
#include <string>
#include <vector>

namespace Plat {
class RectTransform;
class SceneObject;
class TextComponent;
}  // namespace Plat

class AudioVisualizationLines;

namespace Caelix::SKV3::UI::Screens {

namespace Components::AudioPlayer {
class AudioSlider;
}

class SKV3UIScreen_AudioPlayer : public SKV3UIScreen, public Plat::IRecycledListDataSource {
public:
    enum class ContentType { None = 0, Main = 1, Songs = 2 };
    static const char* ContentTypeName(ContentType type);

    struct SongData {
        std::string baseName, title, composer;
        bool sel = false;
        bool enabled = true;
    };

    Caelix::UI::UIButton* buttonClose = nullptr;
    ContentType contentType = ContentType::None;
    Plat::SceneObject* contentMain = nullptr;
    Plat::SceneObject* contentSongs = nullptr;
    Plat::TextComponent* titleSong = nullptr;
    Plat::TextComponent* titleComposer = nullptr;
    Caelix::UI::UIButton* buttonPlaylist = nullptr;
    Caelix::UI::UIButton* buttonPlayPrev = nullptr;
    Caelix::UI::UIButton* buttonPlayNext = nullptr;
    Caelix::UI::UIButton* buttonPlayPauseSwitch = nullptr;
    Plat::SceneObject* buttonPlayPauseSwitch_iconPlay = nullptr;
    Plat::SceneObject* buttonPlayPauseSwitch_iconPause = nullptr;
    Plat::SceneObject* rowVolumeMusic = nullptr;
    Plat::SceneObject* rowVolumeSFX = nullptr;
    Plat::SceneObject* rowVolume = nullptr;
    Plat::SceneObject* rowSong = nullptr;
    Plat::SceneObject* rowPlaylist = nullptr;
    Plat::SceneObject* rowButtons = nullptr;
    Components::AudioPlayer::AudioSlider* sliderMusic = nullptr;
    Components::AudioPlayer::AudioSlider* sliderSFX = nullptr;
    Components::AudioPlayer::AudioSlider* sliderProgress = nullptr;
    AudioVisualizationLines* visualization = nullptr;
    std::string songName;
    bool songLoading = false;
    bool songPlayingEnabled = false;
    // The track list, in the player's order.
    std::vector<SongData> data;
    Plat::RecycledScrollList* songsList = nullptr;
    bool pendingScrollPosition = true;

    std::string GetScreenID() const override { return "AudioPlayer"; }
    std::string GetSubScreenID() const override { return ContentTypeName(contentType); }
    void Init(SKV3UIControl* manager) override;
    void ActionClose() override;
    void SetContent(ContentType type);
    void SetContentMain() { SetContent(ContentType::Main); }
    void SetContentSongs();

    void UpdateContentMain();
    void UpdateSongsList();
    void UpdateSongsStats();
    void SongActionSelect(const SongData& song);
    void SongActionEnabled(const SongData& song);

    int CellCount(Plat::RecycledScrollList& list) override;
    float CellSize(Plat::RecycledScrollList& list, int dataIndex) override;
    Plat::RectTransform* CellView(Plat::RecycledScrollList& list, int dataIndex) override;

protected:
    void Build() override;
    void LateUpdate() override;

private:
    std::string textsLanguage_;
    Plat::RectTransform* panel_ = nullptr;
    bool mirrored_ = false;
    std::vector<std::pair<Plat::TextComponent*, const char*>> texts_;
};

}  // namespace Caelix::SKV3::UI::Screens
