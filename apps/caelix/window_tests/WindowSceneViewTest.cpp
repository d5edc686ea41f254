// The scene-view screen in the program's window on a real X display (ctest
// runs this under Xvfb), driven by xdotool as a user's mouse and keyboard
// would, from a fresh start with the intro skipped: a click on the Earth
// shows its card with its name and its picture (the Earth's map, not a
// white disc); a click on the card opens the explore menu, and its interior
// button opens the Earth's cut-away (the warm colours of its layers in the
// frame); the menu's close button gives the bottom controls back, and each
// of the six bottom buttons opens its screen, from which Escape comes back
// (the location button stands in the night-sky view only: the test turns
// to it before that button). With M31 selected its card shows its picture,
// and clicks on the card, the Messier title's list button and M42 in the
// Messier grid open M42's page. With Sirius selected, the view button and
// the column's star button open the star grid at Sirius, marked.

#include "apps/caelix/tests/MainSceneFixture.h"
#include "apps/caelix/window_tests/WindowKit.h"

#include "app/intro/SKV3Intro.h"
#include "app/shell/SKV3UIControl.h"
#include "app/shell/ViewPresets.h"
#include "app/explore/PlanetMenu.h"
#include "app/explore/SceneView.h"
#include "app/explore/SceneViewControls.h"
#include "app/explore/MessierSelectList.h"
#include "app/explore/MessierSelectListButton.h"
#include "app/explore/MessierSelectListRow.h"
#include "app/explore/SKV3UIScreen_ViewSelectList.h"
#include "app/explore/SceneViewSelPanel.h"
#include "app/explore/StarSelectList.h"
#include "app/explore/StarSelectListButton.h"
#include "app/explore/StarSelectListRow.h"
#include "app/explore/TitleButtonMessier.h"
#include "app/explore/ViewSelectListViewsList.h"
#include "app/explore/Zoombar.h"
#include "engine/Body.h"
#include "engine/ViewCamera.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RecycledScrollList.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/RenderTexture.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/gl/GlDevice.h"
#include "platform/host/Host.h"
#include "platform/text/TextComponent.h"
#include "render/BodySnapshot.h"
#include "sky/DSO.h"
#include "sky/DSOMaker.h"
#include "sky/StarsGroup.h"
#include "platform/services/Localization.h"
#include "platform/text/TextLayout.h"
#include "startup/base/FontBundleLoader.h"
#include "ui/base/UIButton.h"
#include "view_addons/cutaway/PlanetStructureAddon.h"
#include "view_addons/interact/ViewAddonsList.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

using SKV3::UI::SKV3UIControl;
using SKV3::UI::Screens::SKV3UIScreen_SceneView;
namespace SV = SKV3::UI::Screens::Components::SceneView;

using namespace WindowKit;

// Uses the pointer helpers' background call, so true means only that the shell started the
// command. The key reaches the program in some later frame, and the caller has to wait for its
// effect.
bool Key(const char* key) { return Xdotool(fmt::format("key {}", key)); }

// The picture's opaque pixels, and of them the blue (ocean) and the white.
struct PictureInk {
    // Blue and white are both counted within the opaque pixels, so the checks can compare shares
    // whatever the size of the picture. One pixel may count as both: (225, 228, 250) does.
    int opaque = 0, blue = 0, white = 0;
};
// An empty picture gives three zeros. The caller's test blue * 5 > opaque is then 0 > 0, which is
// false, so a missing picture never passes for the map.
PictureInk Ink(const std::vector<Plat::Color32>& picture)
{
    PictureInk ink;
    for (const Plat::Color32& c : picture) {
        // Pixels less than half opaque are left out, so that the transparent surround does not
        // dilute the shares measured on the disc itself.
        if (c.a < 128) continue;
        ++ink.opaque;
        // Blue has to lead red by more than 20: (40, 80, 140) counts because 140 > 60, while a
        // grey such as (120, 120, 120) does not.
        if (c.b > c.r + 20) ++ink.blue;
        if (std::min({c.r, c.g, c.b}) > 220) ++ink.white;
    }
    return ink;
}

// How long the card's picture may take to show the Earth's map (seconds).
constexpr float kMapLimit = 120.0f;

// Gives the scene tests below the real star and deep-sky catalogues. The two paths are shared by
// the whole process and not held by the fixture, so each test sets them and clears them again.
class WindowSceneView : public MainSceneTest {
protected:
    void SetUp() override
    {
        // The paths go in before the base set-up, so that whatever it or a later Load() builds
        // already finds them.
        Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
        DeepSpace::DSOMaker::CatalogueFile() = CAELIX_DSO_CATALOGUE;
        MainSceneTest::SetUp();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the base takes the scene down while the paths still stand, and
        // only then are they cleared for the next test in this process.
        MainSceneTest::TearDown();
        Stars::StarsGroup::CatalogueFile().clear();
        DeepSpace::DSOMaker::CatalogueFile().clear();
    }
};

// The test is a state machine stepped once per frame. No stage blocks, because the window has to
// keep running to receive what xdotool sends; a stage checks its condition, acts once and hands
// over through next(). The drawn-frame callback measures colours when a stage asks for it, and all
// the expectations wait until the host has stopped.
TEST_F(WindowSceneView, CardMenuInteriorAndTheSixBottomButtonsUnderTheMouse)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs an X display; ctest runs this under Xvfb";
    ASSERT_EQ(std::system("command -v xdotool > /dev/null"), 0) << "xdotool is missing (scripts/packages.txt)";

    // The stages run in this order up to Button. Button, Opened and Back then repeat for each
    // bottom button, with Nightsky as a detour back to Button. A failure message gives the stage
    // as its number here, so "stuck at stage 1" means Earth.
    enum class Stage { Settle, Earth, Card, Menu, Interior, Look, Close, Button, Nightsky, Opened, Back, Done };
    Stage stage = Stage::Settle;
    float stageAt = 0.0f;
    bool loaded = false;
    SKV3UIScreen_SceneView* screen = nullptr;
    std::string failure, cardName;
    PictureInk picture;
    // readFrame is a request from onFrame to onFrameDrawn, which clears it. The other two record
    // that a stage was reached, for the checks after the run.
    bool readFrame = false, menuOpened = false, earthOpened = false;
    // A negative warmBefore means that no frame has been read yet. The first reading goes there
    // and the second into warm.
    int warm = 0, warmBefore = -1;
    // The six bottom buttons, in their order, and the screens they opened.
    std::vector<Caelix::UI::UIButton*> buttons;
    // Index of the button being tried. It moves on once Escape has come back from that button's
    // screen, or once the button has been given up as opening nothing.
    std::size_t button = 0;
    // Each button tried adds one entry to opened. It adds one to back only if Escape returned from
    // its screen, so a button that opens nothing leaves back one short.
    std::vector<std::string> opened, back;

    Plat::HostOptions o;
    o.width = 1280;
    o.height = 720;
    o.mode = Plat::HostMode::Window;
    o.scene = &host.scene();
    // If loading fails or the scene view is not found, screen stays null. The first onFrame then
    // ends the run, and the assertions after it report which of the two it was.
    o.onStart = [&](Plat::Scene& scene) {
        loaded = Load();
        Plat::SceneObject* s = loaded ? scene.Find("Main/Canvas/SceneView") : nullptr;
        screen = s ? s->GetComponent<SKV3UIScreen_SceneView>() : nullptr;
    };
    // Stage and time change together. With the old time kept, the new stage would count the
    // earlier wait as its own and could pass its minimum delay at once.
    auto next = [&](Stage s) {
        stage = s;
        stageAt = Plat::Time::time();
    };
    // Returns false so that a stage can write "return fail(...)": one statement notes the reason
    // and ends the run.
    auto fail = [&](std::string why) {
        failure = std::move(why);
        return false;
    };
    o.onFrame = [&](Plat::Scene&, int) {
        if (!loaded || !screen) return false;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        if (!window) return fail("no window");
        const float now = Plat::Time::time();
        // Time in the current stage, used in two ways: as the upper limit just below, and as a
        // minimum delay in many stages so that animations can finish.
        const float waited = now - stageAt;
        // The card's map may take long to load on a busy machine: that stage
        // has a limit of its own.
        const float limit = stage == Stage::Earth ? kMapLimit + 5.0f : 20.0f;
        // The 20 seconds lie above the 8 second limits within Opened and Back, so those act first
        // and can name the screen concerned.
        if (waited > limit && stage != Stage::Done)
            return fail(fmt::format("stuck at stage {}", static_cast<int>(stage)));
        SV::Controls* controls = screen->controls.get();
        SV::SelPanel* card = controls ? controls->selPanel.get() : nullptr;
        SV::PlanetMenu* menu = screen->planetMenu.get();
        SKV3UIControl* ui = engine->ui.get();
        // card is null as well when controls is null, so this check also covers the Close stage,
        // which uses controls without a test of its own.
        if (!card || !menu || !ui) return fail("no card, menu or screen manager");
        switch (stage) {
        case Stage::Settle:
            // The intro is skipped as the user's first tap would skip it.
            if (SKV3::SKV3Intro* intro = dynamic_cast<SKV3::SKV3Intro*>(engine->intro.get()); intro && intro->running) intro->UnsetActiveAndStop();
            // The position is worked out now, but the pointer only clicks after the helper's 0.2
            // second pause. The view therefore has to be at rest, or the click would land beside
            // the Earth.
            if (waited > 1.5f) {
                Plat::Vector2 at;
                if (!ScreenPoint(*view, *view->elementsAll.bodyIDDict.at("earth"), at))
                    return fail("the Earth is not in view");
                // The result is not looked at. A click that does not arrive leaves the next stage
                // waiting, and the limit above then reports that stage.
                XdotoolAt(window, at, "click 1");
                next(Stage::Earth);
            }
            break;
        case Stage::Earth:
            // The picture is read until it shows the map (its maps load in
            // the background; a loaded machine takes a while).
            if (card->validOpen && card->topic->text() == "Earth" && waited > 1.5f) {
                cardName = card->topic->text();
                // Each reading replaces the last, so the expectations at the end judge the picture
                // that let the stage go on.
                if (card->renderBodyImage && card->renderBodyImage->renderTexture)
                    picture = Ink(card->renderBodyImage->renderTexture->ReadPixels());
                // More than a fifth of the disc has to be blue: of 10000 opaque pixels, at least
                // 2001. After 120 seconds the test goes on with the last picture, 5 seconds before
                // the stage limit, so that the picture's own expectation fails with its message
                // instead of a "stuck" one.
                if (picture.blue * 5 > picture.opaque || waited > kMapLimit) next(Stage::Card);
            }
            break;
        case Stage::Card:
            // Needs no delay of its own, because the Earth stage is left only with the card open
            // for Earth.
            XdotoolAt(window, Centre(*card->GetComponent<Plat::RectTransform>()), "click 1");
            next(Stage::Menu);
            break;
        case Stage::Menu:
            // The exact comparison is with the fully open value. The further delay matters because
            // a button still sliding would have left the computed point by the time of the click.
            if (menu->openedPercent == 1.0f && waited > 1.2f) {
                menuOpened = true;
                // Asked for before the click goes out. The click waits 0.2 seconds, so the frame
                // drawn next still shows the Earth without its interior.
                readFrame = true;  // the frame before the interior, for its colours
                SV::PlanetMenuAddons::ContentPlanetMenu* c = menu->contentPlanetMenu.get();
                if (!c || !c->buttonStructure) return fail("no interior button");
                XdotoolAt(window, Centre(*c->buttonStructure->GetComponent<Plat::RectTransform>()), "click 1");
                next(Stage::Interior);
            }
            break;
        case Stage::Interior: {
            auto* list = ViewAddons::ViewAddonsList::ForView(view);
            auto* addon =
                list ? dynamic_cast<ViewAddons::PlanetStructure::PlanetStructureAddon*>(list->planetStructure.get())
                     : nullptr;
            // The add-on has to hold the Earth itself; one open for another body does not count.
            // The value is worked out anew each frame, and the stage is left only while it is
            // true.
            earthOpened = addon && addon->GetCurrentBody() == view->elementsAll.bodyIDDict.at("earth");
            // The add-on can name its body before the layers are fully shown, so the colours are
            // read only 3 seconds after the click.
            if (earthOpened && waited > 3.0f) {
                readFrame = true;
                next(Stage::Look);
            }
            break;
        }
        // A stage of its own so that the close click goes out one frame later, after the frame
        // asked for in Interior has been drawn and read with the cut-away still open.
        case Stage::Look:
            if (!menu->buttonClose) return fail("no close button on the menu");
            XdotoolAt(window, Centre(*menu->buttonClose->GetComponent<Plat::RectTransform>()), "click 1");
            next(Stage::Close);
            break;
        case Stage::Close:
            // The bottom buttons are usable again only when the controls report their final opened
            // state; the delay lets them come to rest before their centres are taken.
            if (controls->finalStatus() == SV::Controls::FinalStatus::Opened && waited > 1.2f) {
                SV::LeftPanel* left = controls->leftPanel.get();
                SV::TimePanel* time = controls->timePanel.get();
                if (!left || !time) return fail("no bottom panels");
                // Missing buttons are stored as null here and reported by their index in the
                // Button stage. The location button comes last, so the turn to the night sky does
                // not affect the five before it.
                buttons = {left->buttonView.get(), left->buttonOptions.get(), left->buttonFind.get(),
                           time->buttonPlay.get(), time->buttonTime.get(),    time->buttonGeo.get()};
                next(Stage::Button);
            }
            break;
        case Stage::Button:
            // Head of the loop: it is entered once per button and once more with the index past
            // the end, which finishes the test.
            if (button == buttons.size()) {
                next(Stage::Done);
                break;
            }
            if (!buttons[button]) return fail(fmt::format("bottom button {} is missing", button));
            // The location button stands in the night-sky view only.
            if (!buttons[button]->sceneObject().activeInHierarchy()) {
                // The index is left as it is. Nightsky waits for the button to appear and returns
                // to Button, which then clicks it the same way as the others.
                engine->viewPresets->SetPreset(SKV3::ViewPresets::Type::Nightsky,
                                               view->elementsAll.bodyIDDict.at("earth")->selfTarget());
                next(Stage::Nightsky);
                break;
            }
            XdotoolAt(window, Centre(*buttons[button]->GetComponent<Plat::RectTransform>()), "click 1");
            next(Stage::Opened);
            break;
        case Stage::Nightsky:
            if (buttons[button]->sceneObject().activeInHierarchy() && waited > 1.5f) next(Stage::Button);
            break;
        case Stage::Opened:
            // Any screen other than the scene view counts as opened. Its name is kept for the
            // failure message but not compared with an expected one.
            if (ui->screen() && ui->screen() != screen && waited > 0.8f) {
                opened.push_back(ui->screen()->sceneObject().name);
                Key("Escape");
                next(Stage::Back);
            } else if (waited > 8.0f) {
                // A button that opens nothing is noted and passed over, so that one failure does
                // not hide the results of the remaining buttons. The loop over the names at the
                // end reports it.
                opened.push_back("(none)");
                ++button;
                next(Stage::Button);
            }
            break;
        case Stage::Back:
            // Only the return to this very scene view counts. Unlike a button that opens nothing,
            // a failed return ends the run, since the remaining buttons stand on the scene view
            // and could not be clicked.
            if (ui->screen() == screen && waited > 0.5f) {
                back.push_back(opened.back());
                ++button;
                next(Stage::Button);
            } else if (waited > 8.0f) {
                return fail(fmt::format("Escape did not come back from {}", opened.back()));
            }
            break;
        case Stage::Done: return false;
        }
        return true;
    };
    // Runs once the frame is drawn, when its pixels can be read back. onFrame comes too early for
    // that, hence the readFrame flag between the two.
    o.onFrameDrawn = [&](Plat::Scene&, int) {
        if (!readFrame) return;
        // Cleared before the reading, so a request is tried once. If the first reading fails, the
        // second lands in warmBefore and warm stays 0, which the expectations reject.
        readFrame = false;
        auto* device = dynamic_cast<Plat::GlDevice*>(Plat::GfxDevice::Current());
        std::vector<std::uint8_t> rgba;
        const int w = Plat::Screen::width(), h = Plat::Screen::height();
        if (!device || !device->ReadPixels(0, 0, w, h, rgba)) return;
        // Warm pixels right of the menu: the cut-away's layers (red, orange,
        // yellow), which the sky and the Earth's surface do not have.
        int count = 0;
        for (int y = 0; y < h; ++y) {
            // Starts a third of the way across, at x = 426 in a frame 1280 wide, to keep the
            // menu's own colours out of the count.
            for (int x = w / 3; x < w; ++x) {
                // Four bytes per pixel, row after row. At width 1280 the pixel x = 426, y = 1
                // starts at byte (1280 + 426) * 4 = 6824.
                const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
                const int r = rgba[i], g = rgba[i + 1], b = rgba[i + 2];
                // (220, 120, 40) counts: red is above 150, more than 80 above blue, and above
                // green. White (250, 250, 250) fails on blue, and a pure yellow (200, 200, 50)
                // fails because green is not below red.
                if (r > 150 && r > b + 80 && g < r) ++count;
            }
        }
        if (warmBefore < 0)
            warmBefore = count;
        else
            warm = count;
    };
    // The scene's objects are gone after this. The checks below may compare screen with null but
    // not follow it, which is why the stages copied the texts, counts and names they need.
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded) << logs.Dump();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(cardName, "Earth");
    EXPECT_GT(picture.opaque, 1000) << "no picture on the card";
    EXPECT_GT(picture.blue * 5, picture.opaque) << "the card's picture is not the Earth's map";
    EXPECT_LT(picture.white * 2, picture.opaque) << "the card's picture is a white disc";
    EXPECT_TRUE(menuOpened);
    EXPECT_TRUE(earthOpened);
    EXPECT_GT(warm, 2000) << "no warm layer colours in the frame (before: " << warmBefore << ")";
    // Rules out warm colours that were there before the interior opened. With 400 such pixels
    // before, more than 2100 are needed. Up to 375 before, the fixed minimum of 2000 is the
    // stricter of the two.
    EXPECT_GT(warm, warmBefore * 4 + 500);
    // A run that ended early has fewer than six entries, and the joined names show how far it got.
    EXPECT_EQ(opened.size(), 6u) << fmt::format("{}", fmt::join(opened, ", "));
    EXPECT_EQ(back.size(), 6u) << fmt::format("{}", fmt::join(back, ", "));
    for (const std::string& name : opened) EXPECT_NE(name, "(none)");
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

TEST_F(WindowSceneView, M31sCardPictureItsMessierGridAndAClickOnM42)
{
    // M31 selected: its card shows its picture from the Messier sheets; a
    // click on the card opens its menu, a click on the Messier title's list
    // button shows the Messier grid at M31, and a click on M42 there opens
    // M42's page.
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs an X display; ctest runs this under Xvfb";
    ASSERT_EQ(std::system("command -v xdotool > /dev/null"), 0) << "xdotool is missing (scripts/packages.txt)";

    using ViewSelect = SKV3::UI::Screens::SKV3UIScreen_ViewSelectList;
    using SKV3::UI::Screens::Components::MessierSelectList::MessierListRow;
    enum class Stage { Settle, Card, Menu, Grid, Page, Done };
    Stage stage = Stage::Settle;
    float stageAt = 0.0f;
    bool loaded = false, pictureShown = false, gridShown = false;
    SKV3UIScreen_SceneView* screen = nullptr;
    std::string failure, pageNumber;
    // Messier numbers count from 1 and the list from 0, so M31 is entry 30. It reads the view when
    // called, so it may be used only after Load() has succeeded.
    const auto messier = [&](int n) {
        return view->elementsAll.messier[static_cast<std::size_t>(n - 1)]->dso()->selfTarget();
    };

    Plat::HostOptions o;
    o.width = 1280;
    o.height = 720;
    o.mode = Plat::HostMode::Window;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene& scene) {
        loaded = Load();
        Plat::SceneObject* s = loaded ? scene.Find("Main/Canvas/SceneView") : nullptr;
        screen = s ? s->GetComponent<SKV3UIScreen_SceneView>() : nullptr;
    };
    auto next = [&](Stage s) {
        stage = s;
        stageAt = Plat::Time::time();
    };
    auto fail = [&](std::string why) {
        failure = std::move(why);
        return false;
    };
    o.onFrame = [&](Plat::Scene&, int) {
        if (!loaded || !screen) return false;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        if (!window) return fail("no window");
        const float waited = Plat::Time::time() - stageAt;
        if (waited > 20.0f && stage != Stage::Done)
            return fail(fmt::format("stuck at stage {}", static_cast<int>(stage)));
        // Null controls lead to a null card, so the check below covers both.
        SV::SelPanel* card = screen->controls ? screen->controls->selPanel.get() : nullptr;
        SV::PlanetMenu* menu = screen->planetMenu.get();
        SKV3UIControl* ui = engine->ui.get();
        // The view-selection screen is fetched before it is shown, so that the Grid stage can tell
        // whether it has become the current one.
        auto* select = ui ? dynamic_cast<ViewSelect*>(ui->Get(SKV3UIControl::Managed::ViewSelectList)) : nullptr;
        if (!card || !menu || !ui || !select) return fail("no card, menu, view selection or screen manager");
        switch (stage) {
        case Stage::Settle:
            if (SKV3::SKV3Intro* intro = dynamic_cast<SKV3::SKV3Intro*>(engine->intro.get()); intro && intro->running) intro->UnsetActiveAndStop();
            if (waited > 1.5f) {
                // Selected through the view and not by a click, so this test does not depend on
                // where M31 stands on the screen.
                view->Select(messier(31));
                next(Stage::Card);
            }
            break;
        case Stage::Card:
            // An open card is not enough: the picture's holder has to be showing and its sprite
            // valid, or the test would accept a card without its picture.
            if (card->validOpen && card->galleryImageHolder->activeInHierarchy() &&
                card->galleryImage->sprite().valid() && waited > 1.2f) {
                pictureShown = true;
                XdotoolAt(window, Centre(*card->GetComponent<Plat::RectTransform>()), "click 1");
                next(Stage::Menu);
            }
            break;
        case Stage::Menu:
            // The content type makes sure that the menu opened with its Messier layout, since the
            // title's list button clicked next belongs to that layout.
            if (menu->openedPercent == 1.0f && menu->contentType == SV::PlanetMenu::ContentType::Messier &&
                waited > 1.2f) {
                XdotoolAt(window, Centre(*menu->titleMessierButtonCenter->GetComponent<Plat::RectTransform>()),
                          "click 1");
                next(Stage::Grid);
            }
            break;
        case Stage::Grid: {
            // Both are needed: the selection screen has to be the current one, and it has to show
            // the Messier grid, as the same screen also serves other lists.
            if (ui->screen() != select || select->contentType != ViewSelect::ContentType::SelectMessierObject ||
                waited < 1.2f)
                break;
            gridShown = true;
            // Counting from 0 with three objects to a row, M42 is number 41 = 13 * 3 + 2: row 13,
            // third button. M31 is number 30, in row 10, so M42 is expected on show without
            // scrolling. The check on messierID below catches a different arrangement.
            Plat::RectTransform* cell = select->messierList->scrollList->VisibleCell(13);
            auto* row = cell ? cell->GetComponent<MessierListRow>() : nullptr;
            if (!row || row->buttons.size() < 3 || row->buttons[2]->messierID != 42) return fail("M42 is not shown");
            XdotoolAt(window, Centre(*row->buttons[2]->GetComponent<Plat::RectTransform>()), "click 1");
            next(Stage::Page);
            break;
        }
        case Stage::Page: {
            const Element::Target m42 = messier(42);
            // The target has to be compared as well, because the menu was already open with
            // Messier content for M31; without that, M31's page could pass for the new one.
            if (ui->screen() == screen && menu->openedPercent == 1.0f &&
                menu->contentType == SV::PlanetMenu::ContentType::Messier &&
                menu->target.EqualsCountingWithCreatedGroupChild(&m42) && waited > 1.0f) {
                // Copied now, because the label is destroyed when the host stops.
                pageNumber = menu->titleMessierTitle->topicMessierID->text();
                next(Stage::Done);
            }
            break;
        }
        case Stage::Done: return false;
        }
        return true;
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded) << logs.Dump();
    EXPECT_EQ(failure, "") << logs.Dump();
    EXPECT_TRUE(pictureShown);
    EXPECT_TRUE(gridShown);
    EXPECT_EQ(pageNumber, "42");
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

TEST_F(WindowSceneView, TheStarGridOpensAtTheSelectedSirius)
{
    // Sirius selected; the view button, then the column's star button: the
    // grid shows Sirius marked, away from the list's end.
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs an X display; ctest runs this under Xvfb";
    ASSERT_EQ(std::system("command -v xdotool > /dev/null"), 0) << "xdotool is missing (scripts/packages.txt)";

    using ViewSelect = SKV3::UI::Screens::SKV3UIScreen_ViewSelectList;
    using SKV3::UI::Screens::Components::StarSelectList::StarListRow;
    enum class Stage { Settle, View, Column, Grid, Done };
    Stage stage = Stage::Settle;
    float stageAt = 0.0f;
    bool loaded = false, marked = false;
    float position = -1.0f, end = 0.0f, row = 0.0f;
    // Starts at a value other than the expected -1, so a run that never reaches the grid cannot
    // pass this check.
    int custom = -2;
    SKV3UIScreen_SceneView* screen = nullptr;
    std::string failure;
    // Negative means not found; the star's id replaces it in the Settle stage.
    int sirius = -1;

    Plat::HostOptions o;
    o.width = 1280;
    o.height = 720;
    o.mode = Plat::HostMode::Window;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene& scene) {
        loaded = Load();
        Plat::SceneObject* s = loaded ? scene.Find("Main/Canvas/SceneView") : nullptr;
        screen = s ? s->GetComponent<SKV3UIScreen_SceneView>() : nullptr;
    };
    auto next = [&](Stage s) {
        stage = s;
        stageAt = Plat::Time::time();
    };
    auto fail = [&](std::string why) {
        failure = std::move(why);
        return false;
    };
    o.onFrame = [&](Plat::Scene&, int) {
        if (!loaded || !screen) return false;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        if (!window) return fail("no window");
        const float waited = Plat::Time::time() - stageAt;
        if (waited > 20.0f && stage != Stage::Done)
            return fail(fmt::format("stuck at stage {}", static_cast<int>(stage)));
        SKV3UIControl* ui = engine->ui.get();
        auto* select = ui ? dynamic_cast<ViewSelect*>(ui->Get(SKV3UIControl::Managed::ViewSelectList)) : nullptr;
        Stars::StarsGroup* group = view->elementsAll.starsGroup;
        if (!ui || !select || !group) return fail("no screen manager, view selection or stars");
        switch (stage) {
        case Stage::Settle:
            if (SKV3::SKV3Intro* intro = dynamic_cast<SKV3::SKV3Intro*>(engine->intro.get()); intro && intro->running) intro->UnsetActiveAndStop();
            if (waited > 1.5f) {
                // Looks through the primary stars for the exact name, so that the test does not
                // depend on a fixed catalogue id. A second star of that name would replace the
                // first.
                for (int id : group->stars.data.primaryStarIDs)
                    if (group->stars.data.GetStarNameCombined(id, true) == "Sirius") sirius = id;
                if (sirius < 0) return fail("no Sirius in the catalogue");
                // A star is addressed by its group together with its id, unlike the Earth and the
                // Messier objects, which give a target of their own.
                view->Select(Element::Target(group, sirius));
                next(Stage::View);
            }
            break;
        case Stage::View:
            if (waited > 1.0f) {
                XdotoolAt(window, Centre(*screen->controls->leftPanel->buttonView->GetComponent<Plat::RectTransform>()),
                          "click 1");
                next(Stage::Column);
            }
            break;
        case Stage::Column:
            // Waits for the selection screen to show its list of views, since the star button
            // clicked next stands in that list.
            if (ui->screen() == select && select->contentType == ViewSelect::ContentType::SelectView && waited > 1.2f) {
                XdotoolAt(window, Centre(*select->viewsList->buttonStarExplore->GetComponent<Plat::RectTransform>()),
                          "click 1");
                next(Stage::Grid);
            }
            break;
        case Stage::Grid: {
            // The delay lets the grid scroll to its place before its position is measured; the
            // stage takes its measurements once and then ends.
            if (select->contentType != ViewSelect::ContentType::SelectStarExplore || waited < 1.5f) break;
            Plat::RecycledScrollList& list = *select->starList->scrollList;
            // Rows that are not on show have no cell and are passed over. marked therefore means
            // that Sirius is both selected and within the visible part of the grid.
            for (int r = 0; r < list.cellCount(); ++r)
                if (Plat::RectTransform* cell = list.VisibleCell(r))
                    if (auto* rowView = cell->GetComponent<StarListRow>())
                        for (auto& b : rowView->buttons)
                            if (b && b->starID == sirius && b->sel().v()) marked = true;
            position = list.ScrollPosition();
            // The furthest the list can scroll. With content 5000 long and a view of 600 it is
            // 4400; with rows 100 high, the position then has to be below 4300 to pass.
            end = list.ContentLength() - list.ViewLength();
            row = select->starList->rowHeight;
            custom = select->starList->customStarID();
            next(Stage::Done);
            break;
        }
        case Stage::Done: return false;
        }
        return true;
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded) << logs.Dump();
    EXPECT_EQ(failure, "") << logs.Dump();
    EXPECT_TRUE(marked);
    EXPECT_EQ(custom, -1);
    // More than one row short of the end: a grid that had merely run to its end could also show a
    // marked star, but not at the intended place.
    EXPECT_LT(position, end - row) << "at " << position << " of " << end;
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

// In Persian, in the 1280 x 720 window: the zoom bar's distance label reads
// as the distance word, a number and its unit; no markup shows as text.
TEST_F(WindowSceneView, PersianZoomBarDistanceIsANumberWithItsUnit)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs an X display; ctest runs this under Xvfb";
    // No check for xdotool here: this test sends no pointer or key input and only watches the
    // label.
    bool loaded = false;
    SKV3UIScreen_SceneView* screen = nullptr;
    FontBundleLoader::AutoUpdater* updater = nullptr;
    std::string source, failure;
    std::u32string shown;
    // Negative until the first frame, so that the minute allowed below does not include the time
    // spent in Load().
    float startedAt = -1.0f;

    Plat::HostOptions o;
    o.width = 1280;
    o.height = 720;
    o.mode = Plat::HostMode::Window;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene& scene) {
        loaded = Load();
        Plat::SceneObject* s = loaded ? scene.Find("Main/Canvas/SceneView") : nullptr;
        screen = s ? s->GetComponent<SKV3UIScreen_SceneView>() : nullptr;
        FontBundleLoader* fonts = loaded ? FontBundleLoader::Instance() : nullptr;
        updater = fonts ? fonts->autoUpdater() : nullptr;
        // The language does not have to be in when this returns; onFrame watches for the end of
        // the loading and for the change of language.
        if (updater) updater->PreloadAndChange("Persian");
    };
    o.onFrame = [&](Plat::Scene&, int) {
        // A missing updater ends the run with failure still empty. The check that shown is not
        // empty then fails the test.
        if (!loaded || !screen || !updater) return false;
        if (startedAt < 0.0f) startedAt = Plat::Time::time();
        if (Plat::Time::time() - startedAt > 60.0f) {
            failure = "no Persian distance label within a minute: [" + source + "]";
            return false;
        }
        // Repeated each frame, as the wait for the fonts and the language can be long and the
        // intro must not be running when the label is read.
        if (SKV3::SKV3Intro* intro = dynamic_cast<SKV3::SKV3Intro*>(engine->intro.get()); intro && intro->running) intro->UnsetActiveAndStop();
        if (!updater->loadFinished() || Plat::Localization::Instance().CurrentLanguageCode() != "fa") return true;
        SV::Zoombar* bar = screen->controls ? screen->controls->zoomBar.get() : nullptr;
        SV::ZoombarAddons::ZoombarTopics* topics = bar ? bar->topics.get() : nullptr;
        // The zoom bar can show other topics than the distance. Those frames are passed over until
        // the distance comes up or the minute is over.
        if (!topics || topics->type != SV::ZoombarAddons::ZoombarTopics::Type::DistanceTopic) return true;
        for (const auto& cell : topics->items) {
            if (!cell || !cell->text || !cell->sceneObject().activeInHierarchy()) continue;
            // Stored before the word is looked for, so that the message at the time limit shows
            // the last text seen.
            source = cell->text->text();
            // The Persian word for distance heads the label once the
            // language is in.
            if (source.find("\xd9\x81\xd8\xa7\xd8\xb5\xd9\x84\xd9\x87") == std::string::npos) continue;  // فاصله
            // The laid-out characters and not the source text, which still holds its markup.
            // Copied here because the label is gone once the host stops.
            shown = cell->text->layout().styled.text;
            return false;
        }
        return true;
    };
    o.onStop = [&](Plat::Scene& scene) { scene.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded) << logs.Dump();
    ASSERT_EQ(failure, "") << logs.Dump();
    ASSERT_FALSE(shown.empty()) << source;
    // Laid out, the label keeps none of its markup as characters.
    EXPECT_EQ(shown.find(U'<'), std::u32string::npos) << "markup shows: " << source;
    EXPECT_EQ(shown.find(U'>'), std::u32string::npos) << "markup shows: " << source;
    // Catches a tag that lost its brackets but left its name among the characters, which the two
    // checks above would let through.
    EXPECT_EQ(shown.find(U"mspace"), std::u32string::npos) << source;
    // Only the digits 0 to 9 count. A number written in Persian digits would not satisfy this
    // check.
    const bool digit = std::any_of(shown.begin(), shown.end(), [](char32_t c) { return c >= U'0' && c <= U'9'; });
    EXPECT_TRUE(digit) << "no number: " << source;
    // The letters have to stand together and in this order in the laid-out text, so a number alone
    // is not enough.
    EXPECT_NE(shown.find(U"\u0648\u0627\u062d\u062f"), std::u32string::npos) << "no unit: " << source;
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
