// The banner screen's own rules: invalid banners dropped at set-up, which
// banner shows, the kinds' names; and the shop carousel's sizing and its
// automatic advance around drags and jumps.

#include "app/shell/SKV3Firebase.h"
#include "app/shell/SKV3UIControl.h"
#include "app/screens/menu/SKV3UIScreen_Ads.h"
#include "app/screens/menu/SKV3UIScreen_Ads_Banners.h"
#include "app/screens/menu/SKV3UIScreen_Ads_Carousel.h"
#include "platform/canvas/AspectRatioFitter.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/RecycledScrollList.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextComponent.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"
#include "ui/UIButtonScrollRect.h"
#include "ui/base/UIButton.h"
#include "ui/base/UiBaseComponents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>
#include <optional>
#include "platform/text/TextComponents.h"

namespace Caelix::SKV3::UI::Screens {
namespace {

using M = SKV3UIControl::Managed;
namespace Ads = Components::Ads;
namespace Starstall = Components::Ads::Starstall;

// Leaves Init to each test, because set-up sifts the banner list: banners must be added and filled
// in first.
class BannerScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.emplace();
        log.emplace();
        Plat::RegisterCanvasComponents(host->registry());
        Plat::RegisterTextComponents(host->registry());
        Caelix::RegisterUiBaseComponents(host->registry());
        host->CreatePath("Analytics")->AddComponent<SKV3Firebase>();
        Plat::SceneObject* canvas = host->CreatePath("Canvas");
        canvas->AddComponent<Plat::RectTransform>();
        ui = canvas->AddComponent<SKV3UIControl>();
        Plat::SceneObject* o = host->CreatePath("Canvas/Ads");
        o->AddComponent<Plat::RectTransform>();
        screen = o->AddComponent<SKV3UIScreen_Ads>();
        (*ui)[M::Ads] = screen;
    }
    // Releases the log before the host, the reverse of their creation. The plain pointers ui and
    // screen must not be used after this.
    void TearDown() override
    {
        log.reset();
        host.reset();
    }
    // Adds a banner under the screen and enters it in the list before set-up judges it. The name
    // matters, since the screen reports it as its sub-screen id. The returned pointer is still
    // used by tests after the list has dropped the banner.
    template <class T>
    T* Banner(const std::string& name, const std::string& link)
    {
        Plat::SceneObject* o = host->CreatePath("Canvas/Ads/" + name);
        o->AddComponent<Plat::RectTransform>();
        T* b = o->AddComponent<T>();
        b->targetURL = link;
        screen->ads.emplace_back(b);
        return b;
    }

    std::optional<Plat::Testing::TestHost> host;
    std::optional<Plat::Testing::LogCapture> log;
    SKV3UIControl* ui = nullptr;
    SKV3UIScreen_Ads* screen = nullptr;
};

TEST_F(BannerScreen, InvalidBannersAreDroppedAtSetUpAndCannotBeShown)
{
    auto* linked = Banner<Ads::BannerAdTelvik>("Partner", "https://www.caelix.org/partner");
    auto* unlinked = Banner<Ads::BannerAdCustom>("NoLink", "");
    // Has a link, yet is dropped as well, because a shop banner with no pictures has nothing to
    // show. Of the three banners added one remains, and the screen's own makes two.
    auto* noPictures = Banner<Ads::BannerAdStarstall>("EmptyShop", "https://www.caelix.org/shop");
    ui->Init(nullptr);
    // The screen's own shop banner and the linked partner banner stay.
    ASSERT_EQ(screen->ads.size(), 2u);
    EXPECT_EQ(screen->ads.front().get(), linked);
    EXPECT_EQ(screen->ads.back().get(), screen->shopBanner.get());
    // None shows until one is chosen.
    EXPECT_EQ(screen->ActiveBanner(), nullptr);

    // Asking for a dropped banner is ignored and leaves no banner active.
    screen->ShowAd(unlinked);
    screen->ShowAd(noPictures);
    EXPECT_EQ(screen->ActiveBanner(), nullptr);
    screen->ShowAd(linked);
    EXPECT_EQ(screen->ActiveBanner(), linked);
    EXPECT_EQ(screen->GetSubScreenID(), "Partner");
    // The partner banner lies outside the holder: the holder is hidden.
    EXPECT_FALSE(screen->customBannerAdsHolder->activeSelf());
    screen->ShowAd(screen->shopBanner.get());
    EXPECT_EQ(screen->ads.back().get(), screen->shopBanner.get());
    EXPECT_FALSE(linked->sceneObject().activeSelf());
    EXPECT_TRUE(screen->customBannerAdsHolder->activeSelf());
    EXPECT_EQ(screen->GetSubScreenID(), "Shop");

    // The name falls back in steps: a set id wins, otherwise the type's name is used, which is
    // "Other" until a type is given.
    EXPECT_EQ(linked->ToString(), "Other");
    linked->type = Ads::BannerAdBase::Type::SkyvaneVR;
    EXPECT_EQ(linked->ToString(), "SkyvaneVR");
    linked->id = "vr";
    EXPECT_EQ(linked->ToString(), "vr");
}

TEST_F(BannerScreen, TheCarouselFitsCellsBesideTheNextButtonAndAtLeastOne)
{
    ui->Init(nullptr);
    Starstall::Carousel* c = screen->shopBanner->carousel.get();
    ASSERT_NE(c, nullptr);
    // Set before sizing, because the button's width is taken off the room for the cells.
    c->buttonNext->GetComponent<Plat::RectTransform>()->sizeDelta({80.0f, 0.0f});
    struct Case {
        float w, h;
        int cells;
    };
    // The first two rows differ only in height: lower cells are narrower, so five fit instead of
    // three. The others are the limits: a very tall carousel, one narrower than the button, and
    // one exactly as wide, which leaves no room at all. Each still gets one cell of at least 1
    // unit.
    for (const Case& k :
         {Case{1232, 352, 3}, Case{1232, 236, 5}, Case{1232, 2000, 1}, Case{50, 100, 1}, Case{80, 100, 1}}) {
        c->Size(k.w, k.h);
        EXPECT_EQ(c->cellCount, k.cells) << k.w << " x " << k.h;
        EXPECT_GE(c->cellSize, 1.0f);
        EXPECT_FLOAT_EQ(c->firstCellMidPosition, 0.5f / static_cast<float>(k.cells));
    }
    c->Size(1232, 352);
    // The button leaves 1232 - 80 = 1152, and three cells share it at 384 each. The aspect ratio
    // then sets the full width, button included, against the cell size and not against the 352
    // asked for.
    EXPECT_FLOAT_EQ(c->cellSize, 384.0f);
    EXPECT_FLOAT_EQ(c->aspectFitter->aspectRatio(), 1232.0f / 384.0f);
}

TEST_F(BannerScreen, TheAutomaticAdvanceWaitsWhileDraggingAndRestartsItsDelay)
{
    ui->Init(nullptr);
    Starstall::Carousel* c = screen->shopBanner->carousel.get();
    // A short period of one second, so that the steps below can pass it quickly.
    c->autoTweenOnTime = 1.0f;
    screen->ShowAd(screen->shopBanner.get());
    ui->SetScreen(screen);
    host->Step(1);
    // NaN means that no delay is being counted; showing the screen starts the count.
    EXPECT_FALSE(std::isnan(c->autoTweenTimeStart));
    const float started = c->autoTweenTimeStart;

    // A static flag stands in for a real drag. The two seconds are twice the period, so a delay
    // that kept counting would have run out.
    Caelix::UI::UIButtonScrollRect::draggingAny = true;
    host->StepSeconds(2.0);
    EXPECT_TRUE(c->dragging);
    EXPECT_TRUE(std::isnan(c->autoTweenTimeStart));
    Caelix::UI::UIButtonScrollRect::draggingAny = false;
    host->Step(2);
    EXPECT_FALSE(c->dragging);
    // The delay counts again from the end of the drag.
    EXPECT_GT(c->autoTweenTimeStart, started + 1.5f);
    // The next advance is measured from here: 1.1 seconds just passes the period of 1.
    const float afterDrag = c->autoTweenTimeStart;
    host->StepSeconds(1.1);
    // A step ran after the period; its jump holds the delay back.
    EXPECT_GE(c->jumpingIndex, 0);
    EXPECT_TRUE(std::isnan(c->autoTweenTimeStart));
    host->StepSeconds(1.0);
    // A negative index means that no jump is under way. The delay restarts only after the jump,
    // hence more than one full period after the last start.
    EXPECT_LT(c->jumpingIndex, 0);
    EXPECT_GT(c->autoTweenTimeStart, afterDrag + 1.0f);
    // The flag is shared by all scroll rects and outlives this test, so it must be left off.
    // Failed EXPECT checks do not end the test, so this line is still reached.
    Caelix::UI::UIButtonScrollRect::draggingAny = false;
}

TEST_F(BannerScreen, TheVRBannersTitlesTakeTurnsSlidingUp)
{
    // The empty link does not make this banner invalid, because set-up gives it one of its own.
    auto* vr = Banner<Ads::BannerAdSkyvaneVR>("VR", "");
    Plat::SceneObject* titles = host->CreatePath("Canvas/Ads/VR/Titles");
    titles->AddComponent<Plat::RectTransform>();
    for (const char* t : {"A", "B", "C"})
        host->CreatePath(std::string("Canvas/Ads/VR/Titles/") + t)->AddComponent<Plat::RectTransform>();
    // The parent must be known before Init, which prepares the title list from its children.
    vr->animatedTitlesList.parent = titles->GetComponent<Plat::RectTransform>();
    vr->imageGooglePlay = host->CreatePath("Canvas/Ads/VR/Badge");
    vr->imageAppStore = host->CreatePath("Canvas/Ads/VR/Badge2");
    ui->Init(nullptr);
    // Valid: its link is the VR page of the site, with its badge.
    EXPECT_EQ(screen->ads.front().get(), vr);
    EXPECT_EQ(vr->targetURL.rfind("https://", 0), 0u);
    EXPECT_TRUE(vr->imageGooglePlay->activeSelf());
    EXPECT_FALSE(vr->imageAppStore->activeSelf());

    auto& list = vr->animatedTitlesList;
    ASSERT_TRUE(list.initDone);
    const int first = list.keyAct;
    // Starting at 0 or 1 also keeps first + 1 a valid index in the checks below.
    EXPECT_TRUE(first == 0 || first == 1) << "never the last title first";
    auto active = [&] {
        std::vector<int> out;
        for (int i = 0; i < 3; ++i)
            if (titles->GetChild(static_cast<std::size_t>(i))->activeSelf()) out.push_back(i);
        return out;
    };
    EXPECT_EQ(active(), std::vector<int>{first});

    // The first title is fully in place from the start, with nothing sliding out.
    list.Frame(4.0f);
    EXPECT_FLOAT_EQ(list.keyProgress, 1.0f);
    // With 5.5 seconds gone in total the period is over. The frame that switches starts the slide
    // at 0 and does not carry over the surplus time.
    list.Frame(1.5f);
    EXPECT_EQ(list.keyPrev, first);
    EXPECT_EQ(list.keyAct, first + 1);
    EXPECT_FLOAT_EQ(list.keyProgress, 0.0f);
    list.Frame(0.5f);
    // The slide is eased: halfway through its second the progress is about 0.71, not 0.5.
    EXPECT_NEAR(list.keyProgress, EaseOne::EaseOutSine(0.5f), 1e-5f);
    EXPECT_EQ(active(), (std::vector<int>{first, first + 1}));
    auto* next = titles->GetChild(static_cast<std::size_t>(first + 1))->GetComponent<Plat::RectTransform>();
    auto* prev = titles->GetChild(static_cast<std::size_t>(first))->GetComponent<Plat::RectTransform>();
    // The new title rises from -1 to 0 while the old one goes from 0 to 1, so they stay exactly
    // one height apart: about -0.29 and 0.71 here.
    EXPECT_NEAR(next->anchorMin().y, list.keyProgress - 1.0f, 1e-5f);
    EXPECT_NEAR(prev->anchorMin().y, list.keyProgress, 1e-5f);
    // The slide has now had 1.1 seconds; progress stops at 1, and the timer starts from a full
    // period once the slide ends.
    list.Frame(0.6f);
    EXPECT_FLOAT_EQ(list.keyProgress, 1.0f);
    EXPECT_FLOAT_EQ(next->anchorMin().y, 0.0f);
    EXPECT_FLOAT_EQ(list.switchInTime, list.switchPeriod);

    // Showing again keeps the title and restarts the timer.
    list.Frame(3.0f);
    screen->ShowAd(vr);
    ui->SetScreen(screen);
    EXPECT_EQ(list.keyAct, first + 1);
    // -1 stands for no title sliding out, so just one is active after the banner is shown again.
    EXPECT_EQ(list.keyPrev, -1);
    EXPECT_FLOAT_EQ(list.switchInTime, list.switchPeriod);
    EXPECT_EQ(active(), std::vector<int>{first + 1});
    // Jumps straight to the last title without a slide, which sets up the wrap from 2 to 0.
    list.ShowTitle(2);
    EXPECT_EQ(active(), std::vector<int>{2});
    // After the last title comes the first.
    list.Frame(5.5f);
    EXPECT_EQ(list.keyAct, 0);
}

}  // namespace
}  // namespace Caelix::SKV3::UI::Screens
