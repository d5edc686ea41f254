// The Control front end's audio screen in the program's window on a real X
// display (ctest runs this under Xvfb), started as the program starts it
// (the start-up scene hands the music over to the main scene) on a machine
// whose sound goes to SDL's dummy driver, used with xdotool: the top-right
// audio button opens the screen, whose composer line says that no sound
// device plays and whose song bar is hidden (a bar standing still would
// claim a track plays); the next-track button changes the track; the
// playlist button shows one row per packaged track with its title, the
// current one marked, and the close button steps back to the main page.
// Each stage waits for what it should bring, up to a generous limit.

#include "apps/caelix/ProgramComponents.h"
#include "apps/caelix/window_tests/WindowControlStart.h"
#include "apps/caelix/window_tests/WindowKit.h"

#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/CorePanels.h"
#include "control/frontend/intro/ControlStart.h"
#include "control/frontend/options/Screens.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/host/Host.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "sky/StarsGroup.h"
#include "startup/audio/AudioManager.h"
#include "startup/audio/AudioMusic.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

using namespace CaelixControl;
using namespace WindowKit;

AudioMusic* Music()
{
    AudioManager* a = AudioManager::Instance();
    return a ? a->music : nullptr;
}

Plat::RectTransform* RectOf(const Plat::SceneObject* o) { return o ? o->GetComponent<Plat::RectTransform>() : nullptr; }

TEST(WindowControlAudio, TheScreenSaysThereIsNoSoundDeviceNextChangesTheTrackAndThePlaylistListsTheTracks)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs an X display; ctest runs this under Xvfb";
    ASSERT_EQ(std::system("command -v xdotool > /dev/null"), 0) << "xdotool is missing (scripts/packages.txt)";
    ::unsetenv("CAELIX_WEB_HOST");
    // As on a machine without a sound card.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);

    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture logs;
    ASSERT_TRUE(PrepareControlProgram(host, false));

    enum class Stage { Start, Open, Silent, Next, NextWait, Playlist, PlaylistWait, Close, Done };
    constexpr double kStageSeconds = 300.0;
    Stage stage = Stage::Start;
    double stageStart = 0.0;
    int stageFrame = 0;
    bool loaded = false, sent = true;
    std::string failure, composerLine, titleBefore, titleAfter, markedRow;
    bool progressShown = true, pauseIconShown = true;
    std::size_t tracks = 0, rowsShown = 0;
    std::set<std::string> rowTitles;
    ControlUI_ScreenAudio* audio = nullptr;
    int resent = 0;

    Plat::HostOptions o;
    o.width = 1280;
    o.height = 720;
    o.mode = Plat::HostMode::Window;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene&) { loaded = Plat::SceneManager::LoadScene(ControlStartSceneName); };
    o.onFrame = [&](Plat::Scene& s, int frame) {
        if (!loaded) return false;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        if (!window) return false;
        auto next = [&](Stage st) {
            resent = 0;
            stage = st;
            stageStart = Plat::Time::realtimeSinceStartup();
            stageFrame = frame;
        };
        if (Plat::Time::realtimeSinceStartup() - stageStart > kStageSeconds) {
            AudioMusic* m = Music();
            failure = fmt::format("gave up at stage {} (screen {}, music {}, loaded {})", static_cast<int>(stage),
                                  ControlSKV3::A && ControlSKV3::A->ui ? static_cast<int>(ControlSKV3::A->ui->Screen.v()) : -1,
                                  m && m->hasContent(), m && m->loadFinished());
            return false;
        }
        auto click = [&](const Plat::SceneObject* target) {
            Plat::RectTransform* r = RectOf(target);
            sent = sent && r && XdotoolAt(window, Centre(*r), "click 1");
        };
        ControlSKV3* controller = ControlSKV3::A;
        AudioMusic* music = Music();
        const int framesIn = frame - stageFrame;
        // A click that a busy window lost (press and release in one frame)
        // is sent again after a while.
        const double waited = Plat::Time::realtimeSinceStartup() - stageStart;
        const bool resend = waited > 8.0 * static_cast<double>(resent + 1);
        switch (stage) {
        case Stage::Start: {
            if (!controller || !controller->ui || controller->status != ControlSKV3::Status::Running) break;
            ControlUI& ui = *controller->ui;
            if (ui.Screen.v() != UIScreen::Heliocentric || !ui.TRButtons || !music || !music->hasContent() ||
                !music->song)
                break;
            audio = s.FindObjectOfType<ControlUI_ScreenAudio>(true);
            if (!audio) {
                failure = "the scene has no audio screen";
                return false;
            }
            click(ui.TRButtons->buttonAudio.get());
            next(Stage::Open);
            break;
        }
        case Stage::Open:
            if (controller->ui->Screen.v() == UIScreen::Audio && audio->contentMain->activeInHierarchy() &&
                music->loadFinished() && framesIn > 10)
                next(Stage::Silent);
            else if (controller->ui->Screen.v() != UIScreen::Audio && resend && ++resent)
                click(controller->ui->TRButtons->buttonAudio.get());
            break;
        case Stage::Silent:
            if (framesIn < 3) break;
            composerLine = audio->titleComposer->text();
            progressShown = audio->songProgress && audio->songProgress->activeInHierarchy();
            pauseIconShown = audio->buttonPlayPauseSwitch_iconPause->activeSelf();
            titleBefore = audio->titleSong->text();
            next(Stage::Next);
            break;
        case Stage::Next:
            click(&audio->buttonPlayNext->sceneObject());
            next(Stage::NextWait);
            break;
        case Stage::NextWait:
            if (audio->titleSong->text() == titleBefore) {
                if (resend && ++resent) click(&audio->buttonPlayNext->sceneObject());
                break;
            }
            titleAfter = audio->titleSong->text();
            next(Stage::Playlist);
            break;
        case Stage::Playlist:
            if (framesIn < 5) break;
            click(&audio->buttonPlaylist->sceneObject());
            next(Stage::PlaylistWait);
            break;
        case Stage::PlaylistWait: {
            if (!audio->contentSongs->activeInHierarchy() && resend && ++resent)
                click(&audio->buttonPlaylist->sceneObject());
            if (!audio->contentSongs->activeInHierarchy() || framesIn < 5) break;
            auto* list = audio->contentSongs->GetComponent<ControlUI_SongsList>();
            if (!list || list->items.empty()) break;
            tracks = music->songs.size();
            rowsShown = 0;
            rowTitles.clear();
            for (const auto& ref : list->items) {
                const ControlUI_SongsListItem* item = ref.get();
                if (!item || !item->sceneObject().activeInHierarchy()) continue;
                ++rowsShown;
                rowTitles.insert(item->titleSong->text());
                if (item->button && item->button->stats().sel.v()) markedRow = item->titleSong->text();
            }
            click(&audio->buttonClose->sceneObject());
            next(Stage::Close);
            break;
        }
        case Stage::Close:
            if (audio->contentMain->activeInHierarchy() && controller->ui->Screen.v() == UIScreen::Audio) {
                next(Stage::Done);
                return false;
            }
            break;
        case Stage::Done: return false;
        }
        return true;
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(sent) << "xdotool failed";
    EXPECT_EQ(failure, "") << logs.Dump();
    EXPECT_EQ(stage, Stage::Done);
    EXPECT_EQ(composerLine, Plat::Localization::Instance().GetTranslation("ui/audioPlayer/noDevice"));
    EXPECT_FALSE(progressShown);
    EXPECT_FALSE(pauseIconShown);
    EXPECT_FALSE(titleBefore.empty());
    EXPECT_NE(titleAfter, titleBefore);
    // One row a track, each with its own title, the playing one marked.
    EXPECT_GE(tracks, 2u);
    EXPECT_EQ(rowsShown, tracks);
    EXPECT_EQ(rowTitles.size(), tracks);
    EXPECT_EQ(markedRow, titleAfter);
    ::unsetenv("SDL_AUDIODRIVER");
    Plat::Application::Reset();
}

}  // namespace
}  // namespace Caelix::Program::Tests
