// The shell's information screens on the main scene, rendered offscreen
// through OpenGL: the main menu with its page, the banner screen opened from
// the menu's shop button with its carousel stepping on its own and by the
// next button, and the desktop-version screen over a scripted newer
// version. CAELIX_TEST_PICTURES=DIR keeps the pictures for a look.

#include "apps/caelix/tests/MainSceneGlKit.h"

#include "app/shell/SKV3UIControl.h"
#include "app/screens/menu/SKV3UIScreen_Ads.h"
#include "app/screens/menu/SKV3UIScreen_Ads_Banners.h"
#include "app/screens/menu/SKV3UIScreen_DesktopVersionUpdate.h"
#include "app/screens/menu/SKV3UIScreen_MainMenu.h"
#include "platform/core/Scene.h"
#include "platform/text/TextComponent.h"
#include "startup/content/DesktopVersionCheck.h"
#include "ui/base/UIButton.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

using M = SKV3::UI::SKV3UIControl::Managed;
namespace Screens = SKV3::UI::Screens;

void Keep(const std::string& name, const Plat::ImageData& image)
{
    if (const char* dir = std::getenv("CAELIX_TEST_PICTURES"); dir && *dir && !image.rgba.empty())
        Plat::ImageFile::WritePng(std::string(dir) + "/" + name + ".png", image.width, image.height, image.rgba);
}

// Mean level of the box [x0, x1) x [y0, y1) from the bottom-left.
double MeanIn(const Plat::ImageData& image, int x0, int x1, int y0, int y1)
{
    double sum = 0.0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
            sum += (image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2]) / 3.0;
            ++n;
        }
    return n ? sum / n : 0.0;
}

class MainSceneShellScreensGl : public MainSceneGl {
public:
    MainSceneShellScreensGl() { withInterface = true; }

protected:
    SKV3::UI::SKV3UIControl* Ui() const { return engine ? engine->ui.get() : nullptr; }
    template <class T>
    T* Screen(M m) const
    {
        return Ui() ? dynamic_cast<T*>(Ui()->Get(m)) : nullptr;
    }
};

TEST_F(MainSceneShellScreensGl, TheMainMenuShowsItsNewsPageAndTheShopBannerStepsItsCarousel)
{
    bool loaded = false;
    Plat::ImageData scene, menu, credits, banner;
    std::vector<int> nextStarts;
    int autoStart = -1, autoLater = -1, cells = 0;
    Screens::Components::Ads::Starstall::Carousel* carousel = nullptr;
    Plat::HostOptions o = Offscreen(330);
    o.onStart = [&](Plat::Scene&) { loaded = Load() && Ui(); };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded) return false;
        auto* mainMenu = Screen<Screens::SKV3UIScreen_MainMenu>(M::MainMenu);
        auto* ads = Screen<Screens::SKV3UIScreen_Ads>(M::Ads);
        if (!mainMenu || !ads) return false;
        if (frame == 4) Ui()->SetScreen(mainMenu);
        if (frame == 32) mainMenu->menuButtonCredits->onClick();
        if (frame == 40) {
            mainMenu->menuButtonMerchandise->onClick();
            carousel = ads->shopBanner->carousel.get();
            carousel->autoTweenOnTime = -1.0f;
        }
        // Next taps from the first page, each after the last jump ended.
        if (frame == 80 || frame == 120 || frame == 160) {
            if (frame == 80) cells = carousel->cellCount;
            nextStarts.push_back(-1);
            carousel->buttonNext->onClick();
        }
        if ((frame == 115 || frame == 155 || frame == 195) && !nextStarts.empty() && carousel->jumpingIndex < 0)
            nextStarts.back() = carousel->FirstVisibleIndex();
        // Then the carousel on its own, every second.
        if (frame == 200) {
            carousel->autoTweenOnTime = 1.0f;
            autoStart = carousel->FirstVisibleIndex();
        }
        if (frame == 290) autoLater = carousel->FirstVisibleIndex();
        return true;
    };
    o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
        if (frame == 3) scene = pixels;
        if (frame == 30) menu = pixels;
        if (frame == 38) credits = pixels;
        if (frame == 75) banner = pixels;
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    Keep("main_menu", menu);
    Keep("main_menu_credits", credits);
    Keep("banner_shop", banner);
    ASSERT_FALSE(menu.rgba.empty());
    ASSERT_FALSE(banner.rgba.empty());

    // The menu covers the scene: its column on the left, the news text in
    // the page area.
    EXPECT_GT(MeanIn(menu, 0, kWidth / 5, 0, kHeight), 10.0);
    EXPECT_GT(InkIn(menu, kWidth / 4, kWidth - 60, kHeight / 3, kHeight - 20), 200);
    EXPECT_GT(InkIn(menu, 10, kWidth / 4 - 10, kHeight - 60, kHeight - 10), 50) << "the app's name";
    // The credits fill the page area from its top.
    EXPECT_GT(InkIn(credits, kWidth / 4, kWidth - 60, 20, kHeight - 40), 400);
    // The shop banner shows its main picture (lit, coloured) and cells.
    EXPECT_GT(MeanIn(banner, kWidth / 4, 3 * kWidth / 4, kHeight / 2, 3 * kHeight / 4), 15.0);

    ASSERT_GE(cells, 1);
    ASSERT_EQ(nextStarts.size(), 3u);
    // From the first page each tap moves one item on, until the page that
    // shows the last of the five items; then back to the first.
    std::vector<int> expected;
    for (int start = 0, k = 0; k < 3; ++k) {
        start = start + 1 + cells - 1 > 4 ? 0 : start + 1;
        expected.push_back(start);
    }
    EXPECT_EQ(nextStarts, expected) << "cells in view: " << cells;
    EXPECT_NE(autoLater, autoStart) << "the carousel did not step on its own";
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

TEST_F(MainSceneShellScreensGl, TheDesktopVersionScreenListsANewerVersionsLines)
{
    bool loaded = false;
    Plat::ImageData picture;
    bool updated = false, download = false;
    std::string version;
    std::vector<std::string> lines;
    host.web().Add(DesktopVersionCheck::RequestURL(),
                   Plat::FakeReply::Body(200, R"({"version2": "9.0.1", "url": "https://www.caelix.org/desktop/get",
                       "descs": [{"text": "Faster star field <b>and</b> labels", "size": "28"},
                                 {"text": "Comets with tails", "color": "#FFD080"}]})"));
    Plat::HostOptions o = Offscreen(40);
    o.onStart = [&](Plat::Scene&) { loaded = Load() && Ui(); };
    o.onFrame = [&](Plat::Scene&, int frame) {
        if (!loaded) return false;
        auto* screen = Screen<Screens::SKV3UIScreen_DesktopVersionUpdate>(M::DesktopVersionUpdate);
        if (!screen) return false;
        if (frame == 3) Ui()->SetScreen(screen);
        if (frame == 38) {
            updated = screen->textsUpdated;
            version = screen->fieldVersion->text();
            for (const auto& item : screen->textsList->items) lines.push_back(item->text());
            download = screen->buttonDownload->sceneObject().activeSelf();
        }
        return true;
    };
    o.onFramePixels = [&](int frame, const Plat::ImageData& pixels) {
        if (frame == 39) picture = pixels;
    };
    ASSERT_EQ(Plat::Host::Run(o), 0);
    ASSERT_TRUE(loaded);
    Keep("desktop_version", picture);
    EXPECT_TRUE(updated);
    EXPECT_EQ(version, "v9.0.1");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Faster star field <b>and</b> labels");
    EXPECT_TRUE(download);
    ASSERT_FALSE(picture.rgba.empty());
    EXPECT_GT(InkIn(picture, kWidth / 5, 4 * kWidth / 5, kHeight / 4, 3 * kHeight / 4), 150);
    EXPECT_EQ(UnexpectedErrors(), "") << logs.Dump();
}

}  // namespace
}  // namespace Caelix::Program::Tests
