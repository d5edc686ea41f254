// The search screen in the main scene, offscreen through OpenGL: opened
// through the screen manager, a name typed into its field lists the body
// first within a second, the browse columns show the tree, the picture
// holds the panels and their text, and Return closes the screen with the
// body selected. A click through the columns (Solar system, then
// Saturn, then Titan) selects Titan the same way.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "app/shell/SKV3UIControl.h"
#include "app/explore/SKV3UIScreen_Search.h"
#include "app/explore/SearchInputControl.h"
#include "app/explore/SearchPanelsControl.h"
#include "engine/Body.h"
#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "platform/math/Vector3.h"
#include "platform/canvas/InputField.h"
#include "platform/core/Scene.h"
#include "platform/host/Host.h"
#include "platform/input/Input.h"
#include "platform/text/TextComponent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace Caelix::Program::Tests {
namespace {

using SKV3::UI::SKV3UIControl;
using SKV3::UI::Screens::SKV3UIScreen_Search;
namespace Data = SKV3::UI::Screens::Components::Search::Panels::Data;

class MainSceneSearchGl : public MainSceneGl {
public:
    MainSceneSearchGl() { withInterface = true; }

protected:
    SKV3UIScreen_Search* Screen() const
    {
        return engine && engine->ui ? dynamic_cast<SKV3UIScreen_Search*>(engine->ui->search.get()) : nullptr;
    }
    // The selected element's id, or empty.
    std::string SelectedID() const
    {
        if (!view || !view->pointerEvents) return {};
        const Element::Target& sel = view->pointerEvents->GetElementSel();
        return sel.IsEmpty() ? std::string() : sel.GetID();
    }
};

TEST_F(MainSceneSearchGl, TypingANameListsItFirstAndReturnSelectsIt)
{
    bool loaded = false;
    constexpr int kOpen = 10;
    constexpr int kType = 40;
    constexpr int kShot = kType + 60;  // one second after the first letter
    std::string firstRow;
    int rowsShown = 0;
    std::size_t columns = 0;
    bool screenOpen = false;
    Plat::ImageData shot;
    std::string selectedAfter;
    bool backAtSceneView = false;

    Plat::HostOptions o = Offscreen(kShot + 20);
    o.onStart = [&](Plat::Scene&) {
        loaded = Load();
        // The test types: scripted input instead of the window's.
        Plat::Input::SetSource(&host.input());
    };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded) return false;
        SKV3UIScreen_Search* search = Screen();
        if (!search) return false;
        if (frame == kOpen) engine->ui->SetScreen(SKV3UIControl::Managed::Search);
        if (frame == kType) {
            search->searchInput->inputField->Select();
            host.input().Type("jupiter");
        }
        if (frame == kShot) {
            screenOpen = engine->ui->screen() == search;
            rowsShown = static_cast<int>(search->searchInput->items.size());
            if (rowsShown > 0 && search->searchInput->items[0]->topic)
                firstRow = search->searchInput->items[0]->topic->text();
            columns = search->searchPanels->items.size();
            host.input().Press(Plat::KeyCode::Return).NextFrame().Release(Plat::KeyCode::Return);
        }
        if (frame == kShot + 19) {
            selectedAfter = SelectedID();
            backAtSceneView = engine->ui->screen() != search && !search->sceneObject().activeSelf();
        }
        return true;
    };
    o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
        if (frame == kShot) shot = pixels;
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(screenOpen);
    EXPECT_EQ(firstRow, "Jupiter");
    EXPECT_GE(rowsShown, 1);
    EXPECT_GE(columns, 1u);
    EXPECT_EQ(selectedAfter, "jupiter");
    EXPECT_TRUE(backAtSceneView);

    // The picture: text in the field and the first row (left), and in the
    // first browse column (right of it).
    ASSERT_EQ(shot.width, kWidth);
    if (const char* out = std::getenv("CAELIX_TEST_PNG_DIR"))
        Plat::ImageFile::WritePng(std::string(out) + "/search_jupiter.png", shot.width, shot.height, shot.rgba);
    const int leftInk = InkIn(shot, 0, kWidth * 700 / 1920, 0, kHeight - 1);
    const int rightInk = InkIn(shot, kWidth * 760 / 1920, kWidth - 1, 0, kHeight - 1);
    EXPECT_GT(leftInk, 100) << "the typed text and the result rows";
    EXPECT_GT(rightInk, 100) << "the browse column's entries";
    EXPECT_EQ(UnexpectedErrors(), "");
}

// Chosen in the search in the solar-system view, a body out of the picture
// is turned to: the camera comes round until the body stands on the screen,
// while the view keeps its focus.
TEST_F(MainSceneSearchGl, ChosenBodyOutOfThePictureIsTurnedTo)
{
    bool loaded = false;
    constexpr int kOpen = 10;
    constexpr int kType = 40;
    constexpr int kChoose = kType + 60;
    constexpr int kLimit = kChoose + 900;  // generous: the turn is a tween of about a second
    bool shownBefore = true;
    int turnedAt = -1;
    std::string focusBefore, focusAfter, selectedAfter;

    Plat::HostOptions o = Offscreen(kLimit);
    o.onStart = [&](Plat::Scene&) {
        loaded = Load();
        Plat::Input::SetSource(&host.input());
    };
    const auto onScreen = [&](const char* id) {
        Body* b = view->elementsAll.bodyIDDict.at(id);
        return b->view && view->camera().CheckOnScreen(b->transformPosition());
    };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded) return false;
        SKV3UIScreen_Search* search = Screen();
        if (!search) return false;
        if (frame == kOpen) engine->ui->SetScreen(SKV3UIControl::Managed::Search);
        if (frame == kType) {
            search->searchInput->inputField->Select();
            host.input().Type("saturn");
        }
        if (frame == kChoose) {
            shownBefore = onScreen("saturn");
            focusBefore = view->target().focus().GetID();
            host.input().Press(Plat::KeyCode::Return).NextFrame().Release(Plat::KeyCode::Return);
        }
        if (frame > kChoose + 2 && onScreen("saturn")) {
            turnedAt = frame;
            focusAfter = view->target().focus().GetID();
            selectedAfter = SelectedID();
            return false;
        }
        return true;
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(shownBefore) << "Saturn starts out of the picture";
    EXPECT_GE(turnedAt, 0) << "the camera never came round to Saturn";
    EXPECT_EQ(focusAfter, focusBefore) << "the focus stays";
    EXPECT_EQ(selectedAfter, "saturn");
    EXPECT_EQ(UnexpectedErrors(), "");
}

TEST_F(MainSceneSearchGl, BrowsingSaturnToTitanSelectsTitan)
{
    bool loaded = false;
    std::string selected;
    std::size_t columnsAtSaturn = 0;
    std::string subScreen, subScreenTyping;
    Plat::HostOptions o = Offscreen(60);
    o.onStart = [&](Plat::Scene&) { loaded = Load(); };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded) return false;
        SKV3UIScreen_Search* search = Screen();
        if (!search) return false;
        Data::Root& root = search->searchPanels->data;
        if (frame == 5) engine->ui->SetScreen(SKV3UIControl::Managed::Search);
        // The clicks of the columns, as the cell buttons pass them in.
        if (frame == 20) {
            for (Data::Cell* c : root.cells)
                if (c == root.cellPlanets) c->TriggerAction();
        }
        if (frame == 25) {
            for (Data::Cell* c : root.panelPlanets->cells)
                if (c->elementTarget.GetID() == "saturn") c->TriggerAction();
            columnsAtSaturn = search->searchPanels->items.size();
        }
        if (frame == 27) {
            subScreen = search->GetSubScreenID();
            search->searchInput->inputField->Select();
            subScreenTyping = search->GetSubScreenID();
            search->searchInput->inputField->Deselect();
        }
        if (frame == 30) {
            for (Data::Cell* c : root.panelMoons->cells)
                if (c->type == Data::Cell::Type::ElementTarget && c->elementTarget.GetID() == "titan") {
                    c->TriggerAction();
                    break;
                }
        }
        if (frame == 59) selected = SelectedID();
        return true;
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(columnsAtSaturn, 3u);
    // The analytics' sub-screen: the open path, or the field while it has the focus.
    EXPECT_EQ(subScreen, "Panels-Planets-saturn");
    EXPECT_EQ(subScreenTyping, "Input");
    EXPECT_EQ(selected, "titan");
}

}  // namespace
}  // namespace Caelix::Program::Tests
