// The settings screens over the main scene, rendered offscreen: the settings
// panel draws over the view, a tap on the orbit paths' hide button takes the
// paths out of the next frames around the panel, the system page reads the
// star count back, and the language list shows the languages sorted.
// Skipped only when no GL context can be made on the machine.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "app/shell/SKV3Options.h"
#include "app/shell/SKV3UIControl.h"
#include "app/screens/settings/SKV3UIScreen_Options.h"
#include "app/screens/settings/SKV3UIScreen_OptionsVList.h"
#include "app/screens/settings/SKV3UIScreen_OptionsVList_Languages.h"
#include "app/screens/settings/SKV3UIScreen_Options_Sliders.h"
#include "app/screens/settings/SKV3UIScreen_Options_SystemSettings.h"
#include "app/screens/settings/SKV3UIScreen_Options_ViewSettings.h"
#include "platform/canvas/Slider.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/QualitySettings.h"
#include "engine/View.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "sky/StarsGroup.h"
#include "ui/base/UIButton.h"
#include "view_addons/topics/BodyTopics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

using M = SKV3::UI::SKV3UIControl::Managed;
using SKV3::UI::Screens::SKV3UIScreen_Options;

// Dim, coloured pixels (the orbit paths and the scale grid) in columns [x0, x1).
int PathPixels(const Plat::ImageData& image, int x0, int x1)
{
    int n = 0;
    for (int y = 0; y < image.height; ++y) {
        // The column range is clamped to the picture, so a range that lies outside it counts
        // nothing.
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) {
            // Rows follow one another with four bytes per pixel: in a picture 640 wide, x = 2 and
            // y = 1 give (640 + 2) * 4 = 2568. The cast comes first so that the product is worked
            // out in `std::size_t`.
            const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
            const int hi = std::max({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]});
            const int lo = std::min({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]});
            // The spread between the channels tells colour from grey. (10, 20, 40) has hi 40 and a
            // spread of 30 and counts; a white label pixel (255, 255, 255) has a spread of 0 and
            // doesn't.
            if (hi >= 25 && hi - lo >= 15) ++n;
        }
    }
    return n;
}

void Keep(const std::string& name, const Plat::ImageData& image)
{
    // Pictures are written only when the variable names a folder; unset or empty, the tests leave
    // no files.
    if (const char* dir = std::getenv("CAELIX_TEST_PICTURES"); dir && *dir)
        Plat::ImageFile::WritePng(std::string(dir) + "/" + name + ".png", image.width, image.height, image.rgba);
}

class OptionsScreenGl : public MainSceneGl {
public:
    // Set in the constructor, which GoogleTest runs before `SetUp`, so the flag already holds when
    // the base fixture sets itself up.
    OptionsScreenGl() { withInterface = true; }

protected:
    // The catalogue stars, as the program shows them.
    void SetUp() override
    {
        // The catalogue path is static state shared by the whole process: it is set before the
        // base set-up and cleared after the base tear-down, so that later tests don't inherit it.
        Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
        MainSceneGl::SetUp();
    }
    void TearDown() override
    {
        MainSceneGl::TearDown();
        Stars::StarsGroup::CatalogueFile().clear();
    }
    // Null until the main scene has loaded and `engine` is set, so callers check `loaded` first.
    SKV3::UI::SKV3UIControl* Ui() const { return engine ? engine->ui.get() : nullptr; }
    SKV3UIScreen_Options* Screen() const
    {
        // Also null when the options entry is another kind of screen. The tests make this part of
        // `loaded`, and so may use the result unchecked in later frames.
        return Ui() ? dynamic_cast<SKV3UIScreen_Options*>(Ui()->options.get()) : nullptr;
    }
};

TEST_F(OptionsScreenGl, ThePanelDrawsOverTheViewAndHidingThePathsTakesThemAway)
{
    Plat::ImageData before, open, hidden;
    bool loaded = false, pathsOn = true;
    // Frames 0 to 69. The panel opens at 10 and the paths are hidden at 40; each picture is taken
    // in the last frame before the next change, which leaves about 30 frames for the screen to
    // settle.
    Plat::HostOptions o = Offscreen(70);
    o.onStart = [&](Plat::Scene&) { loaded = Load() && Screen(); };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded) return false;
        // Without the stars and the grid, whose colours would count.
        if (frame == 1)
            engine->options->DeserializeString(
                "showScaleGrid=False|showStars=False|showConstellationLines=False|showConstellationBoundaries=False");
        if (frame == 10) Ui()->SetScreen(M::Options);
        if (frame == 40) {
            // If the pair isn't found the click is skipped, and the comparison of the path pixels
            // below fails.
            const auto* paths = Screen()->contentViewSettings->Pair("pathLinesHolder");
            if (paths) paths->hide->ClickTrigger();
        }
        // Copied in every frame, so that the value of the last frame can be checked after the run
        // without touching the engine.
        pathsOn = engine->options->showPathLines.vOrig();
        return true;
    };
    o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
        if (frame == 9) before = pixels;
        if (frame == 39) open = pixels;
        if (frame == 69) hidden = pixels;
    };
    // The checks stand after the run because the fatal ASSERT macros return without a value and
    // can't be used in a callback that returns bool.
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    // Empty when the run ended before frame 69.
    ASSERT_FALSE(hidden.rgba.empty());
    Keep("OptionsScreen_before", before);
    Keep("OptionsScreen_open", open);
    Keep("OptionsScreen_pathsHidden", hidden);

    // The panel: the middle column is covered by the dark surface with its
    // white labels; the view still shows at the sides.
    EXPECT_GT(InkIn(open, kWidth / 2 - 150, kWidth / 2 + 150, 40, kHeight - 40), 200);
    // The outer 18 percent on each side, away from the panel. The multiplication comes first: in
    // integers, 18 / 100 alone would be 0.
    const int side = kWidth * 18 / 100;
    const int pathsOpen = PathPixels(open, 0, side) + PathPixels(open, kWidth - side, kWidth);
    const int pathsHidden = PathPixels(hidden, 0, side) + PathPixels(hidden, kWidth - side, kWidth);
    // Enough paths must be seen first, or the ratio below would mean little.
    EXPECT_GE(pathsOpen, 100);
    // Fewer than a quarter may remain: with 100 pixels before, 24 pass (96 < 100) and 25 don't.
    EXPECT_LT(pathsHidden * 4, pathsOpen) << "open " << pathsOpen << ", hidden " << pathsHidden;
    EXPECT_FALSE(pathsOn);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// Pixels of the labels tinted green for the test, in columns [x0, x1).
int GreenPixels(const Plat::ImageData& image, int x0, int x1)
{
    int n = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
            const int r = image.rgba[i], g = image.rgba[i + 1], b = image.rgba[i + 2];
            // Green must lead both other channels by more than 20, which leaves out white and
            // grey: (0, 30, 0) counts, (200, 210, 200) doesn't. The low floor of 30 also catches
            // names that shine through only faintly.
            if (g >= 30 && g > r + 20 && g > b + 20) ++n;
        }
    }
    return n;
}

TEST_F(OptionsScreenGl, NoBodyNameShowsThroughThePanel)
{
    Plat::ImageData before, open;
    bool loaded = false;
    Plat::HostOptions o = Offscreen(40);
    o.onStart = [&](Plat::Scene& scene) {
        loaded = Load() && Screen();
        // The bodies' names in pure green, which nothing else on the
        // screen is.
        if (Plat::SceneObject* b = scene.Find("Main/Engine/View/Addons/ScreenTopics/Bodies"))
            if (auto* topics = b->GetComponent<ViewAddons::ScreenTopics::BodyTopics>())
                topics->topicColor = Plat::Color{0.0f, 1.0f, 0.0f, 1.0f};
    };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded) return false;
        // The path lines are switched off here too, as their colours could be counted as green.
        if (frame == 1)
            engine->options->DeserializeString(
                "showScaleGrid=False|showStars=False|showConstellationLines=False|"
                "showConstellationBoundaries=False|showPathLines=False");
        if (frame == 10) Ui()->SetScreen(M::Options);
        return true;
    };
    o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
        // Frame 9 is the last one before the panel opens; frame 39 is the last of the run.
        if (frame == 9) before = pixels;
        if (frame == 39) open = pixels;
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    ASSERT_FALSE(open.rgba.empty());
    Keep("OptionsScreen_namesUnder", open);
    // The names stand in the middle of the view before the panel opens ...
    const int middle = GreenPixels(before, kWidth / 2 - 150, kWidth / 2 + 150);
    // Without this check a view that draws no names, or names that weren't recoloured, would pass
    // the test for zero below.
    ASSERT_GT(middle, 20) << "no body names in the middle of the view";
    // ... and none shows through the panel once it covers them.
    EXPECT_EQ(GreenPixels(open, kWidth / 2 - 150, kWidth / 2 + 150), 0);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

TEST_F(OptionsScreenGl, TheSystemPageReadsTheStarsBackAndTheLanguageListIsSorted)
{
    Plat::ImageData system, languages, persian;
    bool loaded = false, mirrored = false;
    // The starting values fail the checks after the run if frame 25 is never reached.
    int starsMax = 0, shownCount = -1;
    std::string countText;
    std::vector<std::string> names;
    Plat::HostOptions o = Offscreen(100);
    o.onStart = [&](Plat::Scene&) { loaded = Load() && Screen(); };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded) return false;
        SKV3UIScreen_Options* s = Screen();
        // The page is opened at 5 and read at 25, and its picture is taken at 24, before the
        // language list covers it.
        if (frame == 5) {
            Ui()->SetScreen(M::Options);
            s->ActionContentSystemSettings();
        }
        if (frame == 25) {
            // The count is read from the slider and from its text field, and both must agree with
            // the engine's maximum.
            auto* stars = s->contentSystemSettings->starsCountSlider;
            starsMax = engine->options->GetStarsCountMax();
            shownCount = int(stars->slider()->value());
            countText = stars->fieldSlider->text();
            s->contentSystemSettings->buttonLanguage->ClickTrigger();
        }
        if (frame == 59) {
            auto* list = dynamic_cast<SKV3::UI::Screens::SKV3UIScreen_OptionsVList*>(Ui()->optionsVList.get());
            if (list) {
                // The names are gathered in a pass of their own, before the action below closes
                // the list.
                for (const auto& d : list->contentSelectLanguage->data) names.push_back(d.name);
                // Persian needs no font package: the list closes at once.
                for (auto& d : list->contentSelectLanguage->data)
                    if (d.name == "Persian") d.triggerAction(d);
            }
        }
        // The last frame, 40 after Persian was picked. The picture is taken one frame earlier, as
        // English is set again here.
        if (frame == 99) {
            auto* label = s->contentSystemSettings->sceneObject().Find("qualityHolder/Label");
            auto* text = label ? label->GetComponent<Plat::TextComponent>() : nullptr;
            // Four things must hold together: the label is found, it is aligned right as Persian
            // is read, the language has switched, and the settings screen is on top again, so the
            // list has closed.
            mirrored = text && text->alignment() == Plat::TextAlignment::Right &&
                       Plat::Localization::Instance().CurrentLanguage() == "Persian" && Ui()->screen() == s;
            // The localization is a single instance for the process; English is put back for the
            // tests that follow.
            Plat::Localization::Instance().CurrentLanguage("English");
        }
        return true;
    };
    o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
        if (frame == 24) system = pixels;
        if (frame == 59) languages = pixels;
        if (frame == 98) persian = pixels;
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    Keep("OptionsScreen_system", system);
    Keep("OptionsScreen_languages", languages);
    Keep("OptionsScreen_persian", persian);
    EXPECT_TRUE(mirrored);
    EXPECT_GT(starsMax, 0);
    EXPECT_EQ(shownCount, starsMax);
    EXPECT_EQ(countText, std::to_string(starsMax));
    const std::vector<std::string> sorted{"Chinese", "English", "German", "Korean", "Persian"};
    // Comparing whole vectors checks the order and also that no language is missing or listed
    // twice.
    EXPECT_EQ(names, sorted);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// Chinese needs its font package: the loading note with its cancel button
// covers the list until the package has loaded, then the language switches
// and the list closes.
TEST_F(OptionsScreenGl, ChineseShowsTheCancellableLoadingNoteUntilItsFontsLoad)
{
    using SKV3::UI::Screens::SKV3UIScreen_OptionsVList;
    Plat::ImageData whileLoading;
    bool loaded = false, noteAtOnce = false, noteGone = false;
    int loadingFrames = 0;
    std::string languageAfter, topAfter;
    // An upper limit only: the run ends as soon as the note has gone.
    Plat::HostOptions o = Offscreen(400);
    o.onStart = [&](Plat::Scene&) { loaded = Load() && Screen(); };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded) return false;
        auto* list = dynamic_cast<SKV3UIScreen_OptionsVList*>(Ui()->optionsVList.get());
        // Ends the run; `noteAtOnce` is then still false and the test fails.
        if (!list) return false;
        if (frame == 5) {
            Ui()->SetScreen(M::Options);
            Screen()->ActionContentSystemSettings();
            Screen()->contentSystemSettings->buttonLanguage->ClickTrigger();
        }
        if (frame == 20) {
            for (auto& d : list->contentSelectLanguage->data)
                if (d.name == "Chinese") d.triggerAction(d);
            // Read right after the action with no frame between, so the note has to be up at once.
            noteAtOnce = list->loadingShown();
        }
        // Looks from frame 21 on, up to 379 frames. `loadingFrames` only serves the failure
        // message.
        if (frame > 20 && !noteGone) {
            if (list->loadingShown()) {
                ++loadingFrames;
            } else {
                noteGone = true;
                // The language is read before English is set again two lines below; the other way
                // round it would always read English.
                languageAfter = Plat::Localization::Instance().CurrentLanguage();
                // With no screen on top the text stays empty and the comparison with "Options"
                // fails.
                topAfter = Ui()->screen() ? Ui()->screen()->GetScreenID() : "";
                Plat::Localization::Instance().CurrentLanguage("English");
                return false;
            }
        }
        return true;
    };
    o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
        // The pixels of a frame arrive after its `onFrame`, so frame 20 already shows the note
        // raised in it.
        if (frame == 20) whileLoading = pixels;
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    Keep("OptionsScreen_chineseLoading", whileLoading);
    EXPECT_TRUE(noteAtOnce);
    EXPECT_TRUE(noteGone) << "still loading after " << loadingFrames << " frames";
    EXPECT_EQ(languageAfter, "Chinese");
    EXPECT_EQ(topAfter, "Options");
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// Picking another rendering quality on the system page restarts at the new
// level through the start-up scene; the snapshot brings back the view's
// target and the settings screen on its system page.
TEST_F(OptionsScreenGl, AnotherQualityRestartsInPlaceAndTheSnapshotRestoresTheView)
{
    // This test opens the scene by name through the scene manager, as the restart does, so the
    // content root must be set first.
    Plat::SceneManager::SetContentRoot(std::string(CAELIX_SOURCE_DIR) + "/content");
    RegisterEverything(host.registry(), host.templates());
    ASSERT_TRUE(LoadProgramTerms(std::string(CAELIX_SOURCE_DIR) + "/content"));
    // A fixed starting level other than the 5 expected at the end, so that the click is a real
    // change.
    Plat::QualitySettings::SetQualityLevel(2);
    bool loaded = false, reloaded = false;
    // Tests false once the first engine has been destroyed, which is how the callback notices the
    // reload.
    Plat::Ref<SKV3::SKV3Engine> first;
    std::string targetBefore, targetAfter, pageAfter, topAfter;
    int levelAfter = -1;
    constexpr int kPick = 20;
    // The reload runs the start-up scene, which opens the main scene again:
    // up to a minute of frames, ended once the new engine has settled.
    Plat::HostOptions o = Offscreen(kPick + 3600);
    int seenAfter = 0;
    o.onStart = [&](Plat::Scene&) { loaded = Plat::SceneManager::LoadScene("main"); };
    o.onFrame = [&](Plat::Scene& s, int frame) {
        if (!loaded) return false;
        Plat::SceneObject* e = s.Find("Main/Engine");
        SKV3::SKV3Engine* now = e ? e->GetComponent<SKV3::SKV3Engine>() : nullptr;
        // While the scenes change there may be no engine or interface yet; such frames are passed
        // over and the run goes on.
        if (!now || !now->ui) return true;
        auto* options = dynamic_cast<SKV3UIScreen_Options*>(now->ui->options.get());
        if (frame == 2) {
            first = now;
            View* v = now->view.get();
            // Mars, because the scene itself starts on the Earth: a reload that restored nothing
            // would end with another target.
            v->target().focus().SetElement(v->elementsAll.bodyIDDict.at("mars"));
            v->target().position().SetVector(0.0f, 2.0f, -6.0f);
            v->target().position().space(10);
            v->target().SetRotationTowardsCenter();
            now->ui->SetScreen(M::Options);
            options->ActionContentSystemSettings();
        }
        if (frame == kPick && now == first.get()) {
            // The target is saved just before the click that starts the restart, so it is the
            // state the snapshot has to bring back.
            targetBefore = now->view->target().SerializeString();
            options->contentSystemSettings->buttonQualityBest->ClickTrigger();
        }
        // The order of the conditions matters: `seenAfter` grows only in frames where the old
        // engine is gone and a new one has its interface. The values are read in the 30th such
        // frame, however long the reload took.
        if (frame > kPick && !first && ++seenAfter == 30) {
            reloaded = true;
            targetAfter = now->view->target().SerializeString();
            pageAfter = options->GetSubScreenID();
            topAfter = now->ui->screen() ? now->ui->screen()->GetScreenID() : "";
            levelAfter = Plat::QualitySettings::GetQualityLevel();
            return false;
        }
        return true;
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    // The level is global, so it is reset before the next check, which leaves the test when it
    // fails.
    Plat::QualitySettings::Reset();
    ASSERT_TRUE(reloaded) << "the scene was not reloaded";
    EXPECT_EQ(levelAfter, 5);
    // The targets are compared as serialized text, so every part that is written there must match.
    EXPECT_EQ(targetAfter, targetBefore);
    // Guards the comparison above, which would also hold for two equal texts without the chosen
    // body.
    EXPECT_NE(targetBefore.find("mars"), std::string::npos);
    EXPECT_EQ(topAfter, "Options");
    EXPECT_EQ(pageAfter, "SystemSettings");
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
