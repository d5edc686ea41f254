// The typed search: the half-second throttle and the two-character minimum,
// the cut at the first poor match, the rows fitted to the list's height,
// the cache command, and closing the screen.

#include "app/shell/SKV3Engine.h"
#include "app/explore/SearchInputControl.h"
#include "engine/Body.h"
#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Screen.h"
#include "platform/services/Localization.h"
#include "platform/storage/PackageCache.h"
#include "platform/text/TextComponent.h"
#include "sky/StarsGroup.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"
#include "ui/search/SearchNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "sky/SkyComponents.h"

namespace Caelix::SKV3::UI::Screens::Components::Search::Input {
namespace {

class SearchInputControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Stars::RegisterSkyComponents(host.registry());
        Caelix::UI::SearchNames::Reset();
        Plat::Screen::SetResolution(1000, 1000);
        Plat::Localization& loc = Plat::Localization::Instance();
        loc.Clear();
        Plat::Localization::Source terms;
        terms.name = "test";
        std::vector<std::pair<std::string, std::string>> names;
        // Distances to "abcd": 0, 1, 2, 3; to "ab": 0, 0, 0, 1, 2.
        for (const char* id : {"abcd", "abce", "abxy", "axyz", "wxyz"}) {
            names.emplace_back(std::string("objects/list/planets/") + id, id);
        }
        terms.languages.push_back({"English", "en", {names.begin(), names.end()}});
        loc.AddSource(std::move(terms));

        view = Plat::SceneObject::Create("View")->AddComponent<View>();
        for (const char* id : {"abcd", "abce", "abxy", "axyz", "wxyz"}) {
            Body* b = Plat::SceneObject::Create(id)->AddComponent<Body>();
            b->id = id;
            b->type = Body::BodyType::Planet;
            view->elementsAll.bodies.push_back(b);
        }
        Plat::SceneObject* e = Plat::SceneObject::Create("Engine");
        e->SetActive(false);
        engine = e->AddComponent<SKV3Engine>();
        engine->view = view;

        Plat::SceneObject* canvas = Plat::SceneObject::Create("Canvas");
        canvas->AddComponent<Plat::Canvas>();
        Plat::SceneObject* listObject = Plat::SceneObject::Create("List", canvas);
        area = listObject->AddComponent<Plat::RectTransform>();
        area->sizeDelta({600.0f, 550.0f});
        auto* group = listObject->AddComponent<Plat::VerticalLayoutGroup>();
        group->childForceExpandHeight(false);
        Plat::SceneObject* row = Plat::SceneObject::Create("InputRow", listObject);
        row->AddComponent<Plat::RectTransform>();
        inputCell = row->AddComponent<Plat::LayoutElement>();
        field = row->AddComponent<Plat::InputField>();
        hint = Plat::SceneObject::Create("Hint", canvas);
        control = listObject->AddComponent<Control>();
        control->engine = engine;
        control->inputField = field;
        control->inputFieldCell = inputCell;
        control->infoHolder = hint;
        control->poolType = Control::PoolType::Local;
        control->Bind();
        Plat::Canvas::ForceUpdateCanvases();
    }
    void TearDown() override
    {
        Caelix::UI::SearchNames::Reset();
        Plat::Localization::Instance().Clear();
        Plat::Screen::Reset();
    }
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> out;
        for (const auto& r : control->items)
            if (r) out.push_back(r->target().GetID());
        return out;
    }

    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture logs;
    View* view = nullptr;
    SKV3Engine* engine = nullptr;
    Plat::RectTransform* area = nullptr;
    Plat::LayoutElement* inputCell = nullptr;
    Plat::InputField* field = nullptr;
    Plat::SceneObject* hint = nullptr;
    Control* control = nullptr;
};

TEST_F(SearchInputControlTest, SearchesRunAtMostEveryHalfSecondAndNeedTwoCharacters)
{
    field->text("ab");
    host.Step();
    EXPECT_EQ(control->searchName, "ab");  // the first search runs at once
    EXPECT_EQ(Rows(), (std::vector<std::string>{"abcd", "abce", "abxy", "axyz"}));
    EXPECT_FALSE(hint->activeSelf());
    const float first = control->searchTime;
    // 0.2 s later a new text waits for 0.5 s after the first search.
    host.StepSeconds(0.2);
    field->text("abc");
    host.StepSeconds(0.25);
    EXPECT_EQ(control->searchName, "ab");
    EXPECT_TRUE(control->searchPending);
    host.StepSeconds(0.1);
    EXPECT_EQ(control->searchName, "abc");
    EXPECT_GT(control->searchTime, first + 0.5f);
    // Back to two characters and up to three again before the search ran:
    // the pending text stays.
    field->text("abcd");
    field->text("abc");
    EXPECT_TRUE(control->searchPending);
    EXPECT_EQ(control->searchNamePending, "abcd");
    host.StepSeconds(0.6);
    EXPECT_EQ(control->searchName, "abcd");
    // One character is no search: the rows go and the hint shows.
    host.StepSeconds(0.6);
    field->text("a");
    host.Step();
    EXPECT_EQ(control->searchName, "");
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(hint->activeSelf());
}

TEST_F(SearchInputControlTest, TheListEndsAtTheFirstPoorMatch)
{
    // "abcd" (bound 2): 0, 1, 2, then 3 ends the list.
    field->text("abcd");
    host.Step();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"abcd", "abce", "abxy"}));
    // Fewer rows than room: fixed heights of area / R for the input row and the rows.
    EXPECT_FLOAT_EQ(inputCell->preferredHeight(), 550.0f / 5.0f);
    EXPECT_FLOAT_EQ(inputCell->flexibleHeight(), -1.0f);
    EXPECT_FLOAT_EQ(control->items[0]->layoutElement()->preferredHeight(), 110.0f);
}

TEST_F(SearchInputControlTest, TheRowsFitTheListHeight)
{
    struct Case {
        float height;
        int results;  // R - 1, at most the four good matches of "ab"
    } cases[] = {{550.0f, 4}, {605.0f, 4}, {275.0f, 1}, {330.0f, 2}, {0.0f, 0}};
    field->text("ab");
    for (const Case& c : cases) {
        area->sizeDelta({600.0f, c.height});
        Plat::Canvas::ForceUpdateCanvases();
        host.Step();
        EXPECT_EQ(static_cast<int>(control->items.size()), c.results) << c.height;
    }
    // No room: the input row hides too, and comes back with room.
    EXPECT_FALSE(inputCell->sceneObject().activeSelf());
    area->sizeDelta({600.0f, 275.0f});  // 2.5 rounds to 2: one result
    Plat::Canvas::ForceUpdateCanvases();
    host.Step();
    EXPECT_TRUE(inputCell->sceneObject().activeSelf());
    EXPECT_EQ(control->items.size(), 1u);
    // A full list shares the area: no fixed height, a flexible share.
    EXPECT_FLOAT_EQ(inputCell->preferredHeight(), -1.0f);
    EXPECT_FLOAT_EQ(inputCell->flexibleHeight(), 1.0f);
}

TEST_F(SearchInputControlTest, TheCacheCommandClearsOnlyTheCacheAndStillSearches)
{
    namespace fs = std::filesystem;
    const fs::path root = Plat::PackageCache::Root();
    fs::create_directories(root / "Bodies");
    std::ofstream(root / "Bodies/old.bundle") << "x";
    fs::create_directories(root.parent_path() / "Bodies");
    std::ofstream(root.parent_path() / "Bodies/kept.bundle") << "x";
    field->text("ClearCACHE");
    host.Step();
    EXPECT_TRUE(fs::is_empty(root));
    EXPECT_TRUE(fs::exists(root.parent_path() / "Bodies/kept.bundle"));
    // Without a screen manager the going back is logged; the search ran.
    EXPECT_TRUE(logs.Contains(Plat::LogLevel::Error, "SKV3UIControl Missing!"));
    EXPECT_EQ(control->searchName, "ClearCACHE");
}

TEST_F(SearchInputControlTest, ReturnActsOnTheNewestTextNotOnTheRowsOfTheLastSearch)
{
    // The engine's search action selects through the view's pointer events.
    auto* pointer = view->sceneObject().AddComponent<PointerEvents>();
    view->pointerEvents = pointer;
    field->text("abcd");
    host.Step();
    ASSERT_EQ(Rows().front(), "abcd");
    // Typed within the half second and Return at once: the waiting search
    // runs first, its best match is taken.
    host.StepSeconds(0.1);
    field->text("wxyz");
    ASSERT_TRUE(control->searchPending);
    field->onSubmit.Invoke(field->text());
    EXPECT_FALSE(control->searchPending);
    EXPECT_EQ(control->searchName, "wxyz");
    EXPECT_EQ(pointer->GetElementSel().GetID(), "wxyz");
    // Return with nothing pending takes the shown best match.
    field->onSubmit.Invoke(field->text());
    EXPECT_EQ(pointer->GetElementSel().GetID(), "wxyz");
}

TEST_F(SearchInputControlTest, ClosingEmptiesTheFieldAndTheRows)
{
    field->text("ab");
    host.Step();
    ASSERT_FALSE(control->items.empty());
    control->sceneObject().SetActive(false);
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(control->items.empty());
    EXPECT_FALSE(control->searchPending);
    EXPECT_EQ(control->searchName, "");
    EXPECT_TRUE(hint->activeSelf());
    control->sceneObject().SetActive(true);
    host.Step();
    EXPECT_TRUE(control->items.empty());
}

}  // namespace
}  // namespace Caelix::SKV3::UI::Screens::Components::Search::Input
