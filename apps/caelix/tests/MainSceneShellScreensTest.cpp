// The main menu and the banner screen on the main scene: the pages and
// their reset on every opening, the edition without news, the credits of
// every data source and music track, the outside links (all https pages of
// the configured site), the shop button and the banner events in the
// analytics log.

#include "app/shell/SKV3UIControl.h"
#include "app/screens/menu/SKV3UIScreen_Ads.h"
#include "app/screens/menu/SKV3UIScreen_Ads_Banners.h"
#include "app/screens/menu/SKV3UIScreen_MainMenu.h"
#include "app/shell/SKV3UIScreen_MainMenuLinks.h"
#include "apps/caelix/tests/MainSceneFixture.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/net/ByteDownload.h"
#include "platform/services/Analytics.h"
#include "platform/storage/PackedData.h"
#include "platform/text/TextComponent.h"
#include "startup/base/ProjectSwitcher.h"
#include "startup/content/CaelixBundles.h"
#include "platform/services/Localization.h"
#include "ui/base/UIButton.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace Caelix::Program::Tests {
namespace {

using M = SKV3::UI::SKV3UIControl::Managed;
namespace Screens = SKV3::UI::Screens;
using Menu = Screens::SKV3UIScreen_MainMenu;
using Content = Menu::ContentType;

// Drives the main menu and the banner screen of the loaded main scene by calling button handlers
// directly and stepping the host so that the screens can react. Start puts lambdas in place of the
// analytics sink and the link opener; they append to records and opened, which the tests compare
// afterwards. Each test calls Start first, since ui, menu and ads are null until then. TearDown
// takes both lambdas out again before the scene goes.
class MainSceneShellScreens : public MainSceneTest {
protected:
    void Start()
    {
        // Set before Load, so that anything reported while the scene loads is recorded too. The
        // view is copied into a string, since its characters need not outlive the call.
        Plat::Analytics::SetSink([this](std::string_view r) { records.emplace_back(r); });
        Screens::MainMenuLinks::opener = [this](std::string_view url) {
            opened.emplace_back(url);
            return true;
        };
        ASSERT_TRUE(Load());
        host.Step(3);
        ui = engine->ui.get();
        ASSERT_NE(ui, nullptr);
        menu = dynamic_cast<Menu*>(ui->Get(M::MainMenu));
        ads = dynamic_cast<Screens::SKV3UIScreen_Ads*>(ui->Get(M::Ads));
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(ads, nullptr);
    }
    void TearDown() override
    {
        // Both lambdas hold this fixture's address. Left in place, a later report or link would
        // call into a destroyed test object.
        Screens::MainMenuLinks::opener = nullptr;
        Plat::Analytics::ClearSink();
        MainSceneTest::TearDown();
    }
    void OpenMenu()
    {
        ui->SetScreen(M::MainMenu);
        host.Step(2);
    }
    // True only when the object and all its parents are active, so a page switched on under a
    // hidden menu counts as not showing. Null counts as not showing.
    bool Active(Plat::SceneObject* o) const { return o && o->activeInHierarchy(); }
    int Count(const std::string& record) const
    {
        int n = 0;
        // The whole record must match; each match adds 1. The total runs from Start or from the
        // test's last clear of records.
        for (const std::string& r : records) n += r == record;
        return n;
    }

    std::vector<std::string> records;
    std::vector<std::string> opened;
    // These three are borrowed from the engine's interface and are valid only while the loaded
    // scene lives.
    SKV3::UI::SKV3UIControl* ui = nullptr;
    Menu* menu = nullptr;
    Screens::SKV3UIScreen_Ads* ads = nullptr;
};

TEST_F(MainSceneShellScreens, EveryOpeningStartsOnTheNewsPageAtItsTop)
{
    Start();
    // A screen below the menu to close back to (the scene has no scene view
    // screen yet).
    ui->SetScreen(M::Ads);
    OpenMenu();
    EXPECT_EQ(ui->screen(), menu);
    EXPECT_EQ(menu->contentType, Content::News);
    EXPECT_EQ(menu->GetSubScreenID(), "News");
    // The pages sit in contents by position: 0 is the news, 2 the credits.
    EXPECT_TRUE(Active(menu->contents[0].get()));
    EXPECT_TRUE(menu->menuButtonNews->sel().v());
    EXPECT_FALSE(ui->CheckViewUpdateAllowedByUI());

    menu->menuButtonCredits->onClick();
    host.Step(2);
    EXPECT_EQ(menu->contentType, Content::Credits);
    EXPECT_FALSE(Active(menu->contents[0].get()));
    EXPECT_TRUE(Active(menu->contents[2].get()));
    EXPECT_FALSE(menu->menuButtonNews->sel().v());
    EXPECT_TRUE(menu->menuButtonCredits->sel().v());
    // Moved off the top on purpose: y is 1 at the top, so without this 0.3 the later check for 1
    // would pass even if nothing reset the position.
    menu->scrollRect->normalizedPosition({1.0f, 0.3f});

    menu->buttonClose->onClick();
    // Closing gets thirty frames where an opening gets two, so the screen is compared only after
    // the close has had time to finish.
    host.Step(30);
    EXPECT_NE(ui->screen(), menu);
    OpenMenu();
    EXPECT_EQ(menu->contentType, Content::News);
    // The pages share one scroll rect, so a reset must also point its content back at the news
    // page, not just show that page.
    EXPECT_EQ(menu->scrollRect->content.get(), menu->contents[0]->GetComponent<Plat::RectTransform>());
    // The credits again: at their top.
    menu->menuButtonCredits->onClick();
    host.Step(2);
    EXPECT_FLOAT_EQ(menu->scrollRect->normalizedPosition().y, 1.0f);

    EXPECT_EQ(menu->fieldVersion->text(), "v " + std::string(CAELIX_PROJECT_VERSION));
    EXPECT_FALSE(menu->menuButtonUpdate->sceneObject().activeSelf());
    EXPECT_FALSE(menu->menuButtonHomepage->sceneObject().activeSelf());
    EXPECT_TRUE(menu->menuPartContacts->activeSelf());
}

TEST_F(MainSceneShellScreens, WithoutTheNewsTheMenuOpensOnTheMotivationPage)
{
    Start();
    ProjectSwitcher* edition = ProjectSwitcher::Instance();
    ASSERT_NE(edition, nullptr);
    // Set before the menu opens, because the opening is what chooses the first page.
    edition->disableNewsScreen = true;
    OpenMenu();
    EXPECT_EQ(menu->contentType, Content::Motivation);
    EXPECT_FALSE(menu->menuButtonNews->sceneObject().activeSelf());
    // The switcher is reached through a shared instance, so the flag is put back. The EXPECT
    // checks above do not stop the test, so this line is reached even when one fails.
    edition->disableNewsScreen = false;
}

// The news and motivation pages are written in the language, and follow a
// switch while the menu is open.
TEST_F(MainSceneShellScreens, TheNewsAndMotivationPagesSpeakTheLanguage)
{
    Start();
    Plat::Localization& loc = Plat::Localization::Instance();
    struct Case {
        const char* language;
        const char* news;
        const char* motivation;
    };
    const Case cases[] = {{"German", "Caelix zeigt das Sonnensystem", "Der Himmel über uns"},
                          {"Chinese", "Caelix 展示此刻的太阳系", "我们头顶的天空"},
                          {"English", "Caelix shows the solar system", "The sky above us"}};
    OpenMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(loc.CurrentLanguage(c.language));
        host.Step(2);
        ASSERT_NE(menu->contentNews->body.get(), nullptr);
        // Searching backwards from position 0 can match only at the start: the result is 0 when
        // the text begins with the phrase and npos when the phrase stands further in.
        EXPECT_EQ(menu->contentNews->body->text().rfind(c.news, 0), 0u) << menu->contentNews->body->text();
        menu->menuButtonMotivation->onClick();
        host.Step(2);
        EXPECT_EQ(menu->contentMotivation->body->text().rfind(c.motivation, 0), 0u);
        // Back to the news, so that the next language switch happens with that page showing and
        // the menu still open.
        menu->menuButtonNews->onClick();
        host.Step(2);
    }
}

TEST_F(MainSceneShellScreens, TheCreditsNameEveryDataSourceAndMusicTrack)
{
    Start();
    const std::string& credits = menu->contentCredits->body->text();
    // The music the build packs, track by track.
    const std::optional<std::string> index = Plat::PackedData::ReadText("Audio/index.json");
    ASSERT_TRUE(index.has_value()) << "the sound packages were not built";
    // With exceptions off, malformed text gives a discarded value, which is not an object, so the
    // next check fails instead of the parse throwing.
    const nlohmann::json j = nlohmann::json::parse(*index, nullptr, false);
    ASSERT_TRUE(j.is_object());
    int tracks = 0;
    for (const nlohmann::json& t : j.value("music", nlohmann::json::array())) {
        const std::string title = t.value("title", "");
        ++tracks;
        EXPECT_NE(credits.find(title), std::string::npos) << "track not credited: " << title;
    }
    // An absent or empty music list would skip the loop and check no track at all.
    EXPECT_GE(tracks, 1);
    for (const char* source :
         {"xplanet-images", "stellarium-data", "openuniverse-common", "kstars-data", "OpenNGC", "Hipparcos",
          "fonts-noto-cjk", "singularity-music", "lomiri-sounds", "Max McCracken", "tools/banners"})
        EXPECT_NE(credits.find(source), std::string::npos) << source;
    // Read as text: headings as lines, no markup left.
    EXPECT_EQ(credits.find("## "), std::string::npos);
    EXPECT_EQ(credits.find('`'), std::string::npos);
    EXPECT_FALSE(menu->contentCredits->body->richText());
}

TEST_F(MainSceneShellScreens, EveryLinkOpensAnHttpsPageOfTheConfiguredSite)
{
    Start();
    OpenMenu();
    for (Caelix::UI::UIButton* b :
         {menu->menuButtonWeb.get(), menu->menuButtonHomepage.get(), menu->menuButtonEmain.get(),
          menu->menuButtonFB.get(), menu->menuButtonRateUs.get(), menu->contentNews->buttonSpaceLab.get(),
          menu->contentNews->buttonNewsletter.get(), menu->contentCredits->buttonMusic.get(),
          menu->contentCredits->buttonElementSets.get()}) {
        ASSERT_NE(b, nullptr);
        // The handler is called without regard to visibility, so the homepage button is covered
        // although the menu keeps it hidden.
        b->onClick();
    }
    // Nine buttons, one address each.
    ASSERT_EQ(opened.size(), 9u);
    const std::string site = Plat::ByteDownload::Host(CaelixBundles::HomepageURLBase());
    for (const std::string& url : opened) {
        EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
        EXPECT_EQ(Plat::ByteDownload::Host(url), site) << url;
    }
    // The banner's and the shop items' links too.
    menu->menuButtonMerchandise->onClick();
    host.Step(2);
    // Cleared once the shop is up, so that only the banner's and its items' links are counted
    // below.
    opened.clear();
    auto* shop = ads->shopBanner.get();
    shop->button->onClick();
    for (const auto& item : shop->carousel->data) shop->ActionCarouselCell(item);
    // One link for the banner's own button and one per carousel item: four items would give five.
    ASSERT_EQ(opened.size(), 1u + shop->carousel->data.size());
    for (const std::string& url : opened) {
        EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
        EXPECT_EQ(Plat::ByteDownload::Host(url), site) << url;
    }
    // Every link opened from the shop reports one click.
    EXPECT_EQ(Count("event AdClick AdID=BannerShop"), static_cast<int>(opened.size()));
    // Anything but https (or http on the loopback host) is refused.
    opened.clear();
    EXPECT_FALSE(Screens::MainMenuLinks::Open("file:///etc/passwd"));
    // Refused for its scheme. The test's opener returns true, so a false result comes from Open
    // itself, and the empty list confirms that the opener was not reached.
    EXPECT_FALSE(Screens::MainMenuLinks::Open("http://www.caelix.org/"));
    EXPECT_TRUE(opened.empty());
}

TEST_F(MainSceneShellScreens, TheShopButtonShowsTheShopBannerAndEachShowingIsReported)
{
    Start();
    OpenMenu();
    // Drops what was reported up to here, so the counts below start with the first showing.
    records.clear();
    menu->menuButtonMerchandise->onClick();
    host.Step(2);
    EXPECT_EQ(ui->screen(), ads);
    EXPECT_FALSE(ui->CheckViewUpdateAllowedByUI());
    ASSERT_EQ(ads->ActiveBanner(), ads->shopBanner.get());
    for (const auto& b : ads->ads) EXPECT_EQ(b->sceneObject().activeSelf(), b.get() == ads->shopBanner.get());
    EXPECT_TRUE(ads->customBannerAdsHolder->activeSelf());
    EXPECT_EQ(ads->GetSubScreenID(), "Shop");
    // Kept to compare with the next showing, which must pick another main picture.
    const int first = ads->shopBanner->mainImageKey;
    host.Step(5);
    // Seven frames have passed with the banner up, yet there is one report: it belongs to the
    // showing, not to the frame.
    EXPECT_EQ(Count("event AdShow AdID=Shop"), 1);

    ads->buttonsClose.front()->onClick();
    host.Step(30);
    EXPECT_EQ(ui->screen(), menu);
    // Closing the screen leaves the shop as the active banner, so the next showing is of the same
    // banner and must still be reported, making two.
    EXPECT_EQ(ads->ActiveBanner(), ads->shopBanner.get());
    menu->menuButtonMerchandise->onClick();
    host.Step(5);
    EXPECT_EQ(Count("event AdShow AdID=Shop"), 2);
    const int second = ads->shopBanner->mainImageKey;
    EXPECT_NE(first, second);
    // Exactly the chosen main picture shows.
    for (std::size_t i = 0; i < ads->shopBanner->mainImages.size(); ++i)
        EXPECT_EQ(ads->shopBanner->mainImages[i]->activeSelf(), static_cast<int>(i) == second);
    // A banner that is not on the screen shows nothing.
    ads->ShowAd(static_cast<Screens::Components::Ads::BannerAdBase*>(nullptr));
    // Neither the null banner nor this number may replace the active banner.
    ads->ShowAd(7);
    EXPECT_EQ(ads->ActiveBanner(), ads->shopBanner.get());
}

}  // namespace
}  // namespace Caelix::Program::Tests
