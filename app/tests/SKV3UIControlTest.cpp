// The screen manager: the history and its text, the back rules, hiding
// during flights, and which screens hold the 3D view back.

#include "app/shell/SKV3UIControl.h"
#include "app/shell/SKV3UIScreen.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"

#include <gtest/gtest.h>

#include <optional>

namespace Caelix::SKV3::UI {
namespace {

using Screens::SKV3UIScreen;
using M = SKV3UIControl::Managed;

// Counts how often the manager opens and builds a screen. Opening is forwarded to the base class,
// so the statuses the tests read are the real ones; Build only counts and puts nothing on the
// screen.
class CountingScreen : public SKV3UIScreen {
public:
    int opens = 0;
    int builds = 0;
    void TweenOpen() override
    {
        ++opens;
        SKV3UIScreen::TweenOpen();
    }

protected:
    void Build() override { ++builds; }
};

// Eight managed screens stand in the manager here; other slots, such as Geo, stay unset until a
// test fills them.
class ScreenManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.emplace();
        log.emplace();
        Plat::SceneObject* canvas = host->CreatePath("Canvas");
        canvas->AddComponent<Plat::RectTransform>();
        ui = canvas->AddComponent<SKV3UIControl>();
        for (M m : {M::SceneView, M::TimePlay, M::Search, M::Options, M::MainMenu, M::Popup, M::AudioPlayer,
                    M::BodyDates}) {
            // The enum value is the row index, so the table must keep the enum's order; the row's
            // id names the object.
            const auto& info = SKV3UIControl::ManagedTable()[static_cast<int>(m)];
            Plat::SceneObject* o = host->CreatePath("Canvas/" + std::string(info.id));
            o->AddComponent<Plat::RectTransform>();
            (*ui)[m] = o->AddComponent<CountingScreen>();
        }
        // Runs after the slots are filled, so that set-up finds all eight screens.
        ui->Init(nullptr);
    }
    // The cast is unchecked. It holds because the fixture and the tests put only CountingScreen
    // objects into the slots they ask for.
    CountingScreen* S(M m) const { return static_cast<CountingScreen*>(ui->Get(m)); }
    // Copies the stack into plain pointers, so that a test can compare it whole: the oldest screen
    // comes first and the current one last.
    std::vector<SKV3UIScreen*> History() const
    {
        std::vector<SKV3UIScreen*> out;
        for (const auto& r : ui->screenHistory) out.push_back(r.get());
        return out;
    }
    // Reads the state a screen is heading for, not whether its tween has finished, so a check
    // right after SetScreen needs no frame.
    bool Open(M m) const { return S(m)->finalStatus() == Caelix::UI::UITweenScreen::FinalStatus::Opened; }

    std::optional<Plat::Testing::TestHost> host;
    std::optional<Plat::Testing::LogCapture> log;
    SKV3UIControl* ui = nullptr;
};

TEST_F(ScreenManager, InitBuildsEveryScreenOnceAndOpensNone)
{
    EXPECT_EQ(ui->screensList.size(), 8u);
    EXPECT_EQ(S(M::SceneView)->builds, 1);
    EXPECT_EQ(ui->screen(), nullptr);
    EXPECT_FALSE(Open(M::SceneView));
    // A second Init is harmless to screens already built: the count stays at 1.
    ui->Init(nullptr);
    EXPECT_EQ(S(M::SceneView)->builds, 1);
}

// A screen already in the history is returned to, dropping those above it: scene view, options,
// scene view leaves just the scene view. A new one is pushed on top.
TEST_F(ScreenManager, SettingCutsTheHistoryBackOrPushes)
{
    ui->SetScreen(M::SceneView);
    ui->SetScreen(M::Options);
    ui->SetScreen(M::SceneView);
    EXPECT_EQ(History(), (std::vector<SKV3UIScreen*>{S(M::SceneView)}));
    EXPECT_TRUE(Open(M::SceneView));
    EXPECT_FALSE(Open(M::Options));

    ui->SetScreen(M::MainMenu);
    ui->SetScreen(M::AudioPlayer);
    EXPECT_EQ(History(), (std::vector<SKV3UIScreen*>{S(M::SceneView), S(M::MainMenu), S(M::AudioPlayer)}));
    ui->SetScreenBack();
    EXPECT_EQ(History(), (std::vector<SKV3UIScreen*>{S(M::SceneView), S(M::MainMenu)}));
    EXPECT_TRUE(Open(M::MainMenu));
    EXPECT_FALSE(Open(M::AudioPlayer));

    // Setting the current screen again must not reopen it, and a null screen is ignored, so the
    // two history entries stay.
    const int opens = S(M::MainMenu)->opens;
    ui->SetScreen(M::MainMenu);
    EXPECT_EQ(S(M::MainMenu)->opens, opens);
    ui->SetScreen(nullptr);
    EXPECT_EQ(History().size(), 2u);
}

// Going back needs at least two entries. The first call finds none and the second finds one, which
// gives the two log lines, and the only screen stays current.
TEST_F(ScreenManager, BackWithoutHistoryLogsAndKeepsIt)
{
    ui->SetScreenBack();
    ui->SetScreen(M::SceneView);
    ui->SetScreenBack();
    EXPECT_EQ(log->Count(Plat::LogLevel::Info, "cannot set screen back because there is no history"), 2u);
    EXPECT_EQ(ui->screen(), S(M::SceneView));
}

TEST_F(ScreenManager, HiddenScreensChangeTheHistoryOnlyAndShowTheTopAgain)
{
    ui->SetScreen(M::SceneView);
    ui->HideScreens(true);
    EXPECT_FALSE(Open(M::SceneView));
    // While hidden, the new screen enters the history but is not opened. Showing the screens again
    // opens the top alone, not the scene view below it.
    ui->SetScreen(M::Search);
    EXPECT_EQ(ui->screen(), S(M::Search));
    EXPECT_FALSE(Open(M::Search));
    EXPECT_TRUE(ui->CheckViewUpdateAllowedByUI());
    ui->HideScreens(false);
    EXPECT_TRUE(Open(M::Search));
    EXPECT_FALSE(Open(M::SceneView));
}

TEST_F(ScreenManager, MenusHoldTheViewBack)
{
    struct Case {
        M top;
        bool allowed;
    };
    for (const Case c : {Case{M::SceneView, true}, Case{M::Options, true}, Case{M::TimePlay, true},
                         Case{M::MainMenu, false}, Case{M::AudioPlayer, false}, Case{M::Popup, false}}) {
        // Cuts the history back to one entry, so that no menu from the round before affects this
        // one. In the first case the second call then changes nothing.
        ui->SetScreen(M::SceneView);
        ui->SetScreen(c.top);
        EXPECT_EQ(ui->CheckViewUpdateAllowedByUI(), c.allowed) << SKV3UIControl::ManagedTable()[int(c.top)].id;
    }
}

TEST_F(ScreenManager, HistoryTextRoundTripSkipsTransientScreens)
{
    // Four screens go in but only two come out in the text: BodyDates and Popup are left out. The
    // names are joined from the bottom of the history to its top.
    ui->SetScreen(M::SceneView);
    ui->SetScreen(M::TimePlay);
    ui->SetScreen(M::BodyDates);
    ui->SetScreen(M::Popup);
    const std::string text = ui->SerializeString();
    EXPECT_EQ(text, "Caelix.SKV3.UI.Screens.SKV3UIScreen_SceneView|Caelix.SKV3.UI.Screens.SKV3UIScreen_TimePlay");

    // Drops everything above the scene view, so TimePlay can only come back from the text.
    ui->SetScreen(M::SceneView);
    ui->DeserializeString(text);
    EXPECT_EQ(History(), (std::vector<SKV3UIScreen*>{S(M::SceneView), S(M::TimePlay)}));
    // The tween status shows that reading the text leaves both screens in their end states with no
    // frame stepped.
    EXPECT_EQ(S(M::TimePlay)->tweenStatus(), Caelix::UI::UITweenScreen::TweenStatus::Opened);
    EXPECT_EQ(S(M::SceneView)->tweenStatus(), Caelix::UI::UITweenScreen::TweenStatus::Closed);
}

TEST_F(ScreenManager, HistoryTextErrorsAndUnknownNames)
{
    ui->SetScreen(M::SceneView);
    ui->SetScreen(M::Options);
    // An empty text is an error and keeps the history of two.
    ui->DeserializeString("");
    EXPECT_TRUE(log->Contains(Plat::LogLevel::Error, "SKV3UIControl DeserializeString Error"));
    EXPECT_EQ(History().size(), 2u);

    // Names of no managed screen (and a screen named twice) leave the scene view.
    ui->DeserializeString("Caelix.SKV3.UI.Screens.Nothing||x");
    // The old history is replaced even though nothing matched; Options is gone and the scene view
    // keeps the list from being empty.
    EXPECT_EQ(History(), (std::vector<SKV3UIScreen*>{S(M::SceneView)}));
    ui->DeserializeString(
        "Caelix.SKV3.UI.Screens.SKV3UIScreen_Search|Caelix.SKV3.UI.Screens.SKV3UIScreen_Search");
    // The repeated name gives one entry, and no scene view is put beneath it.
    EXPECT_EQ(History(), (std::vector<SKV3UIScreen*>{S(M::Search)}));
}

TEST_F(ScreenManager, BackgroundCloserGoesBackAndShowsOnlyWhileOpen)
{
    Plat::SceneObject* o = host->CreatePath("Canvas/Geo");
    Plat::RectTransform* rt = o->AddComponent<Plat::RectTransform>();
    auto* geo = o->AddComponent<CountingScreen>();
    // The closer is attached before the second Init, which takes in the newly filled slot.
    geo->backgroundCloser = Caelix::UI::Kit::BackgroundCloser(*rt);
    (*ui)[M::Geo] = geo;
    ui->Init(nullptr);
    ui->SetScreen(M::SceneView);
    ui->SetScreen(M::Geo);
    host->Step();
    EXPECT_TRUE(geo->backgroundCloser->sceneObject().activeSelf());
    // The click changes the current screen at once; the closer's own active state is read after
    // the next step.
    geo->backgroundCloser->ClickTrigger();
    EXPECT_EQ(ui->screen(), S(M::SceneView));
    host->Step();
    EXPECT_FALSE(geo->backgroundCloser->sceneObject().activeSelf());
}

// The default id is the bare class name without its namespaces. The loading screen gives a shorter
// one of its own.
TEST(ScreenBase, ReportsItsClassNameUnlessItNamesItself)
{
    Plat::Testing::TestHost host;
    Plat::SceneObject* o = host.CreatePath("S");
    EXPECT_EQ(o->AddComponent<CountingScreen>()->GetScreenID(), "CountingScreen");
    EXPECT_EQ(o->AddComponent<Screens::SKV3UIScreen_Loading>()->GetScreenID(), "Loading");
}

}  // namespace
}  // namespace Caelix::SKV3::UI
