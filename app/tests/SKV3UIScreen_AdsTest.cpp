// The banner screen's own rules: invalid banners dropped at set-up, which
// banner shows, the kinds' names; and the shop carousel's sizing and its
// automatic advance around drags and jumps.

#include "app/SKV3Firebase.h"
#include "app/SKV3UIControl.h"
#include "app/SKV3UIScreen_Ads.h"
#include "app/SKV3UIScreen_Ads_Banners.h"
#include "app/SKV3UIScreen_Ads_Carousel.h"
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
#include <optional>

namespace Caelix::SKV3::UI::Screens {
namespace {

using M = SKV3UIControl::Managed;
namespace Ads = Components::Ads;
namespace Starstall = Components::Ads::Starstall;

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
    void TearDown() override
    {
        log.reset();
        host.reset();
    }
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
    auto* noPictures = Banner<Ads::BannerAdStarstall>("EmptyShop", "https://www.caelix.org/shop");
    ui->Init(nullptr);
    // The screen's own shop banner and the linked partner banner stay.
    ASSERT_EQ(screen->ads.size(), 2u);
    EXPECT_EQ(screen->ads.front().get(), linked);
    EXPECT_EQ(screen->ads.back().get(), screen->shopBanner.get());
    // None shows until one is chosen.
    EXPECT_EQ(screen->ActiveBanner(), nullptr);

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
    c->buttonNext->GetComponent<Plat::RectTransform>()->sizeDelta({80.0f, 0.0f});
    struct Case {
        float w, h;
        int cells;
    };
    for (const Case& k :
         {Case{1232, 352, 3}, Case{1232, 236, 5}, Case{1232, 2000, 1}, Case{50, 100, 1}, Case{80, 100, 1}}) {
        c->Size(k.w, k.h);
        EXPECT_EQ(c->cellCount, k.cells) << k.w << " x " << k.h;
        EXPECT_GE(c->cellSize, 1.0f);
        EXPECT_FLOAT_EQ(c->firstCellMidPosition, 0.5f / static_cast<float>(k.cells));
    }
    c->Size(1232, 352);
    EXPECT_FLOAT_EQ(c->cellSize, 384.0f);
    EXPECT_FLOAT_EQ(c->aspectFitter->aspectRatio(), 1232.0f / 384.0f);
}

TEST_F(BannerScreen, TheAutomaticAdvanceWaitsWhileDraggingAndRestartsItsDelay)
{
    ui->Init(nullptr);
    Starstall::Carousel* c = screen->shopBanner->carousel.get();
    c->autoTweenOnTime = 1.0f;
    screen->ShowAd(screen->shopBanner.get());
    ui->SetScreen(screen);
    host->Step(1);
    EXPECT_FALSE(std::isnan(c->autoTweenTimeStart));
    const float started = c->autoTweenTimeStart;

    Caelix::UI::UIButtonScrollRect::draggingAny = true;
    host->StepSeconds(2.0);
    EXPECT_TRUE(c->dragging);
    EXPECT_TRUE(std::isnan(c->autoTweenTimeStart));
    Caelix::UI::UIButtonScrollRect::draggingAny = false;
    host->Step(2);
    EXPECT_FALSE(c->dragging);
    // The delay counts again from the end of the drag.
    EXPECT_GT(c->autoTweenTimeStart, started + 1.5f);
    const float afterDrag = c->autoTweenTimeStart;
    host->StepSeconds(1.1);
    // A step ran after the period; its jump holds the delay back.
    EXPECT_GE(c->jumpingIndex, 0);
    EXPECT_TRUE(std::isnan(c->autoTweenTimeStart));
    host->StepSeconds(1.0);
    EXPECT_LT(c->jumpingIndex, 0);
    EXPECT_GT(c->autoTweenTimeStart, afterDrag + 1.0f);
    Caelix::UI::UIButtonScrollRect::draggingAny = false;
}

}  // namespace
}  // namespace Caelix::SKV3::UI::Screens
