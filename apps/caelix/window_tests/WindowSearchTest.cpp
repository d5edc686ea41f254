// The search screen in the program's window on a real X display (ctest
// runs this under Xvfb), driven by xdotool as a user's mouse and keyboard
// would: a click into the search field and "jupiter" typed list Jupiter
// first within a second of the last key, and Return selects it; opened
// again, clicks on Planets, Saturn and then Titan in the browse columns
// select Titan.

#include "apps/caelix/tests/MainSceneFixture.h"
#include "apps/caelix/window_tests/WindowKit.h"

#include "app/shell/SKV3UIControl.h"
#include "app/explore/SKV3UIScreen_Search.h"
#include "app/explore/SearchInputControl.h"
#include "app/explore/SearchPanelsControl.h"
#include "engine/Body.h"
#include "engine/PointerEvents.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/host/Host.h"
#include "platform/text/TextComponent.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Caelix::Program::Tests {
namespace {

using SKV3::UI::SKV3UIControl;
using SKV3::UI::Screens::SKV3UIScreen_Search;
namespace Data = SKV3::UI::Screens::Components::Search::Panels::Data;
using namespace WindowKit;

// The visible view of a column's cell, or null.
Plat::RectTransform* CellView(SKV3UIScreen_Search& search, std::size_t column, const Data::Cell* cell)
{
    // A column that isn't there yet gives null rather than an error, so a stage can simply ask
    // again on the next frame.
    if (column >= search.searchPanels->items.size()) return nullptr;
    auto* panel = search.searchPanels->items[column].get();
    if (!panel || !panel->data || !panel->scrollList) return nullptr;
    // Cells are matched by address, and the index found in the panel's data is the one given to
    // the scroll list: a match at cells[5] asks for VisibleCell(5).
    for (std::size_t i = 0; i < panel->data->cells.size(); ++i)
        if (panel->data->cells[i] == cell) return panel->scrollList->VisibleCell(static_cast<int>(i));
    return nullptr;
}

// Returns the first cell that targets a body with this ID, or null. The type is tested before
// elementTarget is read, as other kinds of cell may stand in the same panel. A null result can go
// straight into CellView.
const Data::Cell* CellWithID(const Data::Panel* panel, const char* id)
{
    if (!panel) return nullptr;
    for (const Data::Cell* c : panel->cells)
        if (c->type == Data::Cell::Type::ElementTarget && c->elementTarget.GetID() == id) return c;
    return nullptr;
}

TEST_F(MainSceneTest, TypingAndBrowsingInTheSearchScreenSelectTheBody)
{
    // Without a display the test is skipped, but with a display and no xdotool it fails, so a
    // missing package doesn't pass unnoticed.
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs an X display; ctest runs this under Xvfb";
    ASSERT_EQ(std::system("command -v xdotool > /dev/null"), 0) << "xdotool is missing (scripts/packages.txt)";

    enum class Stage { Open, Typing, Listed, Submitted, Reopen, Planets, Saturn, Titan, Done };
    Stage stage = Stage::Open;
    bool loaded = false;
    // -1 means "not reached"; the checks after the run rely on it to tell a missing step from a
    // real time.
    float typedAt = -1.0f;
    float listedAt = -1.0f;
    float stageAt = 0.0f;
    bool opened = false;
    float openedAt = 0.0f;
    std::string jupiterSelected;
    std::string titanSelected;
    std::string failure;

    Plat::HostOptions o;
    o.width = 960;
    o.height = 540;
    o.mode = Plat::HostMode::Window;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene&) { loaded = Load(); };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded) return false;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        // A dynamic_cast of null gives null, so the one test below covers an empty search slot as
        // well as a screen of another type.
        auto* search = engine->ui ? dynamic_cast<SKV3UIScreen_Search*>(engine->ui->search.get()) : nullptr;
        if (!window || !search) {
            failure = "no window or no search screen";
            return false;
        }
        const float now = Plat::Time::time();
        // Each stage gets 15 s from its start (the first frame for the first).
        if (frame == 0) stageAt = now;
        // Two limits apply: 15 seconds for each stage and 5400 frames for the whole run. A stage
        // begun at 5.0 is stuck once now passes 20.0. The frame limit still ends the run if the
        // scene's time stops advancing.
        if (now > stageAt + 15.0f || frame > 60 * 90) {
            failure = fmt::format("stuck at stage {}", static_cast<int>(stage));
            return false;
        }
        auto next = [&](Stage s) {
            stage = s;
            stageAt = now;
        };
        // Gives an empty string when nothing is selected, which can't match either of the IDs
        // waited for.
        const auto selected = [&] {
            const Element::Target& sel = view->pointerEvents->GetElementSel();
            return sel.IsEmpty() ? std::string() : sel.GetID();
        };
        auto& rows = search->searchInput->items;
        Data::Root& root = search->searchPanels->data;
        switch (stage) {
        case Stage::Open:
            // By time, not by frames: a loaded machine draws few frames a second.
            if (!opened && now > stageAt + 1.0f) {
                // Opening the screen and clicking the field share one stage. opened makes
                // SetScreen run once, and openedAt gives the screen a further second before the
                // click, while stageAt stays put so that the 15 seconds cover both steps.
                engine->ui->SetScreen(SKV3UIControl::Managed::Search);
                opened = true;
                openedAt = now;
            }
            if (opened && now > openedAt + 1.0f) {
                auto* field = search->searchInput->inputField->sceneObject().GetComponent<Plat::RectTransform>();
                // The click gives the field the keyboard focus, and the pause lets that take
                // effect before the first key. The delay is in milliseconds between keys.
                XdotoolAt(window, Centre(*field), "click 1 sleep 0.3 type --delay 60 jupiter");
                next(Stage::Typing);
            }
            break;
        case Stage::Typing:
            if (search->searchInput->inputField->text() == "jupiter") {
                // Taken on the first frame that sees the whole word in the field, so the search is
                // timed from the text's arrival and not from the start of typing.
                typedAt = now;
                next(Stage::Listed);
            }
            break;
        case Stage::Listed:
            // The tests run from the outside in: a row must exist and have a topic before its text
            // is read. Both the label and the target's ID must match, so a row with the right name
            // but the wrong body doesn't count.
            if (!rows.empty() && rows[0] && rows[0]->topic && rows[0]->topic->text() == "Jupiter" &&
                rows[0]->target().GetID() == "jupiter") {
                listedAt = now;
                XdotoolAt(window,
                          Centre(*search->searchInput->inputField->sceneObject().GetComponent<Plat::RectTransform>()),
                          "key Return");
                next(Stage::Submitted);
            }
            break;
        case Stage::Submitted:
            // Waits for the screen to close as well as for the selection, so that the next stage
            // really opens it again.
            if (selected() == "jupiter" && !search->sceneObject().activeSelf()) {
                jupiterSelected = selected();
                next(Stage::Reopen);
            }
            break;
        case Stage::Reopen:
            if (now > stageAt + 1.0f) {
                engine->ui->SetScreen(SKV3UIControl::Managed::Search);
                next(Stage::Planets);
            }
            break;
        case Stage::Planets:
            // The first column lists the planets category.
            if (now > stageAt + 1.0f) {
                // While the cell has no visible view the stage stays as it is and tries again next
                // frame, until the time limit.
                if (Plat::RectTransform* v = CellView(*search, 0, root.cellPlanets)) {
                    XdotoolAt(window, Centre(*v), "click 1");
                    next(Stage::Saturn);
                }
            }
            break;
        case Stage::Saturn:
            // The second column must hold the planets panel itself, not just exist, before Saturn
            // is looked up in it.
            if (search->searchPanels->items.size() >= 2 &&
                search->searchPanels->items[1]->data == root.panelPlanets.get() && now > stageAt + 0.5f) {
                if (Plat::RectTransform* v = CellView(*search, 1, CellWithID(root.panelPlanets.get(), "saturn"))) {
                    XdotoolAt(window, Centre(*v), "click 1");
                    next(Stage::Titan);
                }
            }
            break;
        case Stage::Titan:
            // The moons panel records whose moons it lists. Checking for saturn keeps the click
            // from landing in a list that belongs to another planet.
            if (search->searchPanels->items.size() >= 3 && root.panelMoons->planet &&
                root.panelMoons->planet->id == "saturn" && now > stageAt + 0.5f) {
                if (Plat::RectTransform* v = CellView(*search, 2, CellWithID(root.panelMoons.get(), "titan"))) {
                    XdotoolAt(window, Centre(*v), "click 1");
                    next(Stage::Done);
                }
            }
            break;
        case Stage::Done:
            // The click on Titan has been sent by now, but the run goes on until the selection
            // shows it, still under the stage's time limit.
            if (selected() == "titan") {
                titanSelected = selected();
                return false;
            }
            break;
        }
        return true;
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded) << logs.Dump();
    EXPECT_EQ(failure, "");
    ASSERT_GE(typedAt, 0.0f) << "the typed name never reached the field";
    // These two must stop the test before the subtraction below: with typedAt at 4.0 and listedAt
    // still -1, the difference would be -5 and would pass as being within a second.
    ASSERT_GE(listedAt, 0.0f) << "Jupiter was never listed first";
    EXPECT_LE(listedAt - typedAt, 1.0f) << "listed later than a second after the last key";
    EXPECT_EQ(jupiterSelected, "jupiter");
    EXPECT_EQ(titanSelected, "titan");
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
