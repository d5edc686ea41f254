// The Control main scene drawn offscreen with the search open and "Mars"
// typed: the first result row shows its name in light text on the panel.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "control/frontend/ControlFrontEnd.h"
#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/search/ControlSearchScreens.h"
#include "control/frontend/search/ControlUI_ScreenSearch.h"
#include "control/frontend/search/ControlUI_SearchManual.h"
#include "control/render/ControlMainScene.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/ScreenTopicList.h"
#include "engine/location/LocationComponents.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "platform/host/testing/RenderProbes.h"
#include "platform/services/Localization.h"

namespace {

using namespace CaelixControl;
using Plat::Testing::PixelAt;

// Draws the main scene with its shell and search screens in an offscreen host, then checks the
// result row twice, as an object and as pixels. The host's callbacks share captured locals: one
// keeps the newest image, the other opens the search and copies the first cell's corners and name.
// The run ends once the frame callback returns false. The scene is destroyed by then, so the
// checks below use the copies and only compare the screen pointer with null.
class SearchScreenGl : public Plat::Testing::OffscreenGlTest {};

TEST_F(SearchScreenGl, TheTypedNameShowsItsRowOnThePanel)
{
    Caelix::RegisterLocationTemplates(host.templates());
    RegisterControlTemplates(host.templates());
    ASSERT_TRUE(Plat::Localization::Instance().LoadFolder(CAELIX_SOURCE_DIR "/content/terms"));
    Plat::Localization::Instance().CurrentLanguage("English");
    Plat::ImageData image;
    ControlSKV3* controller = nullptr;
    ControlUI_ScreenSearch* screen = nullptr;
    std::array<Plat::Vector3, 4> cell{};
    int shownAt = -1;
    std::string firstRow;
    int rows = -1;

    Plat::HostOptions o;
    o.width = 640;
    o.height = 360;
    o.mode = Plat::HostMode::Offscreen;
    o.frameCount = 2000;
    o.outputFolder = (host.dataFolder() / "frames").string();
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene& s) {
        BuildControlMainScene(s);
        // The shell must exist before the search screens, which are added to the controller it
        // returns.
        controller = BuildControlShell(s);
        AddControlSearchScreens(*controller);
    };
    o.onFramePixels = [&](int, const Plat::ImageData& pixels) { image = pixels; };
    // Until a drawn frame shows the row (a generous limit, no fixed count).
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!screen) {
            // A failed open leaves the screen pointer null, so the request is repeated on the next
            // frame; after a success the panel is looked up once and kept.
            if (!OpenControlScreen("Search:Mars")) return true;
            Plat::SceneObject* panel = controller->ui->panels[static_cast<std::size_t>(ControlUI::Panel::Search)].get();
            screen = panel->GetComponent<ControlUI_ScreenSearch>();
            return true;
        }
        rows = screen->searchManual->RowCount();
        if (screen->searchManual->cells.empty()) return true;
        // Corners and name are refreshed on every frame, so they match the layout of the last
        // frame seen.
        screen->searchManual->cells[0]->GetComponent<Plat::RectTransform>()->GetWorldCorners(cell);
        firstRow = screen->searchManual->cells[0]->sceneObject().name;
        if (shownAt < 0) shownAt = frame;
        // Leaves a few frames for the row to reach the image: first seen at frame 40, the run goes
        // on through 42 and stops at 43, or later while no image has arrived.
        return frame < shownAt + 3 || image.width == 0;
    };
    o.onStop = [](Plat::Scene& s) { s.DestroyAll(false); };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    // The shell's interface scale went with its scene.
    ScreenTopicList::ScreenScale() = nullptr;
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(firstRow, "Cell_Mars") << "rows " << rows;

    // Light text pixels inside the row, dark panel around them.
    int light = 0, dark = 0;
    // Corners 0 and 2 are opposite ones, and the inset of two pixels keeps the row's edge out of
    // the count.
    for (float x = cell[0].x + 2.0f; x < cell[2].x - 2.0f; x += 1.0f) {
        for (float y = cell[0].y + 2.0f; y < cell[2].y - 2.0f; y += 1.0f) {
            const Plat::Testing::Rgba p = PixelAt(image, {x, y, 0.0f});
            if (p.r > 170 && p.g > 170 && p.b > 170) ++light;
            // The sum of the channels decides: 39 in each gives 117 and counts as dark, 40 in each
            // gives 120 and does not. Pixels between the two limits count as neither.
            if (p.r + p.g + p.b < 120) ++dark;
        }
    }
    EXPECT_GT(light, 10);
    EXPECT_GT(dark, light);
}

}  // namespace
