// The desktop-version screen over a version check in each state, its
// description lines (styles, literal tags, clamped sizes), the download
// button and the self-closing rule; and the layout fitters' arithmetic.

#include "app/shell/SKV3UIControl.h"
#include "app/screens/menu/SKV3UIScreen_DesktopVersionUpdate.h"
#include "app/screens/menu/SKV3UIScreen_DesktopVersionUpdate_Fitters.h"
#include "app/shell/SKV3UIScreen_MainMenuLinks.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextComponent.h"
#include "startup/content/CaelixBundles.h"
#include "startup/content/DesktopVersionCheck.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"
#include "ui/base/UiBaseComponents.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>
#include "platform/text/TextComponents.h"

namespace Caelix::SKV3::UI::Screens {
namespace {

using Check = DesktopVersionCheck;
using M = SKV3UIControl::Managed;

// Runs the update screen against a check component whose result is either written straight into
// its fields or fetched through the host's fake web replies. Each test opens the screen through
// the manager, steps the host so that the screen reads the check, and then looks at the texts, the
// buttons and the closing flag. The screen fills its lines once and marks that in textsUpdated, so
// a test that wants a second fill clears the flag first. The layout fitters at the end are plain
// arithmetic and need no fixture.
class DesktopVersionScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.emplace();
        log.emplace();
        // The component types are registered before the objects that carry them are created.
        Plat::RegisterCanvasComponents(host->registry());
        Plat::RegisterTextComponents(host->registry());
        Caelix::RegisterUiBaseComponents(host->registry());
        check = host->CreatePath("Check")->AddComponent<Check>();
        Plat::SceneObject* canvas = host->CreatePath("Canvas");
        canvas->AddComponent<Plat::RectTransform>();
        ui = canvas->AddComponent<SKV3UIControl>();
        Plat::SceneObject* o = host->CreatePath("Canvas/DesktopVersionUpdate");
        o->AddComponent<Plat::RectTransform>();
        screen = o->AddComponent<SKV3UIScreen_DesktopVersionUpdate>();
        (*ui)[M::DesktopVersionUpdate] = screen;
        // There is no engine here: Init gets null, and the screen has been entered in the
        // manager's table before the call.
        ui->Init(nullptr);
        // Addresses are recorded instead of opened, and returning true reports success to the
        // caller.
        MainMenuLinks::opener = [this](std::string_view url) {
            opened.emplace_back(url);
            return true;
        };
    }
    void TearDown() override
    {
        // The opener is static and captures this fixture. Left in place, it would call into a
        // destroyed object on the next click in another test.
        MainMenuLinks::opener = nullptr;
        log.reset();
        host.reset();
    }
    // Writes a finished result into the check without any request. An item's fields are text,
    // size, colour and alignment, in that order, all as strings. When it is used before the screen
    // opens, the status is already set, so opening starts no check of its own.
    void Pending(std::vector<Check::DescItem> descs, std::string url)
    {
        check->status = Check::Status::FinishedVersionPending;
        check->data.version2 = "1.2.10";
        check->data.descs = std::move(descs);
        check->data.url = std::move(url);
    }
    // The pointers are borrowed from the list's items, so they are good only until the list is
    // filled again.
    std::vector<Plat::TextComponent*> Lines() const
    {
        std::vector<Plat::TextComponent*> out;
        for (const auto& r : screen->textsList->items) out.push_back(r.get());
        return out;
    }
    bool Shown(const Plat::Ref<Caelix::UI::UIButton>& b) const { return b && b->sceneObject().activeSelf(); }

    std::optional<Plat::Testing::TestHost> host;
    std::optional<Plat::Testing::LogCapture> log;
    Check* check = nullptr;
    SKV3UIControl* ui = nullptr;
    SKV3UIScreen_DesktopVersionUpdate* screen = nullptr;
    std::vector<std::string> opened;
};

TEST_F(DesktopVersionScreen, APendingVersionListsItsLinesWithTheirStylesAndTagsShownLiterally)
{
    Pending({{"<b>Faster</b> stars", "30", "#FF0000", "c"},
             {"", "20", "", ""},
             {"Plain", "huge", "notacolour", "x"},
             {"Large", "500", "blue", "r"},
             {"Small", "1", "", "l"}},
            "https://www.caelix.org/desktop/caelix-1.2.10.tar.gz");
    ui->SetScreen(M::DesktopVersionUpdate);
    host->Step(2);
    EXPECT_TRUE(screen->textsUpdated);
    EXPECT_EQ(screen->fieldVersion->text(), "v1.2.10");
    const std::vector<Plat::TextComponent*> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    const Plat::TextComponent& proto = *screen->textsList->protoform;

    EXPECT_EQ(lines[0]->text(), "<b>Faster</b> stars");
    // Rich text is switched off on the line, which is why the tags in a description appear as
    // typed and cannot style anything.
    EXPECT_FALSE(lines[0]->richText());
    EXPECT_EQ(Plat::Color32(lines[0]->color()), (Plat::Color32{255, 0, 0, 255}));
    EXPECT_FLOAT_EQ(lines[0]->fontSize(), 30.0f);
    EXPECT_EQ(lines[0]->alignment(), Plat::TextAlignment::Center);
    // Unparsable colour and size, unknown alignment: the template's.
    EXPECT_EQ(lines[1]->text(), "Plain");
    EXPECT_EQ(Plat::Color32(lines[1]->color()), Plat::Color32(proto.color()));
    EXPECT_FLOAT_EQ(lines[1]->fontSize(), proto.fontSize());
    EXPECT_EQ(lines[1]->alignment(), proto.alignment());
    // Sizes are clamped; names are colours too.
    EXPECT_FLOAT_EQ(lines[2]->fontSize(), Components::DesktopVersionUpdate::TextsList::MaxFontSize);
    EXPECT_EQ(Plat::Color32(lines[2]->color()), (Plat::Color32{0, 0, 255, 255}));
    EXPECT_EQ(lines[2]->alignment(), Plat::TextAlignment::Right);
    EXPECT_FLOAT_EQ(lines[3]->fontSize(), Components::DesktopVersionUpdate::TextsList::MinFontSize);

    EXPECT_TRUE(Shown(screen->buttonDownload));
    EXPECT_TRUE(Shown(screen->buttonLater));
    screen->buttonDownload->onClick();
    // Comparing the whole list also shows that neither opening the screen nor filling it opened an
    // address.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://www.caelix.org/desktop/caelix-1.2.10.tar.gz"}));
    // Filled once: a later change of the check is not shown.
    check->data.version2 = "9";
    host->Step(2);
    EXPECT_EQ(screen->fieldVersion->text(), "v1.2.10");
}

TEST_F(DesktopVersionScreen, WithoutADownloadAddressTheButtonIsHiddenAndWithoutTextTheScreenCloses)
{
    Pending({{"Notes only", "", "", ""}}, "");
    ui->SetScreen(M::DesktopVersionUpdate);
    host->Step(2);
    EXPECT_FALSE(Shown(screen->buttonDownload));
    // A line with text is enough to keep the screen open, even when there is nothing to download.
    EXPECT_FALSE(screen->wasManuallyClosed);

    // Without clearing this flag the new data would be ignored, as the end of the previous test
    // shows.
    screen->textsUpdated = false;
    Pending({{"", "", "", ""}}, "");
    host->Step(2);
    EXPECT_TRUE(screen->wasManuallyClosed);
    // The line from the first fill is gone too: a refill replaces the list, it does not add to it.
    EXPECT_TRUE(Lines().empty());
}

TEST_F(DesktopVersionScreen, UntilAVersionIsPendingTheStatusSaysWhatTheCheckDoes)
{
    // Opening the screen starts a check that never ran.
    host->web().Add(Check::RequestURL(), Plat::FakeReply::Failure("down", 2));
    // Opening sends the request, so the failing reply had to be queued before. It is still
    // outstanding after one step and has arrived after five more, which lets the test read both
    // status texts.
    ui->SetScreen(M::DesktopVersionUpdate);
    EXPECT_EQ(check->status, Check::Status::Checking);
    host->Step(1);
    EXPECT_EQ(screen->fieldStatus->text(), SKV3UIScreen_DesktopVersionUpdate::StatusText(Check::Status::Checking));
    host->Step(5);
    EXPECT_EQ(check->status, Check::Status::FinishedError);
    EXPECT_EQ(screen->fieldStatus->text(), SKV3UIScreen_DesktopVersionUpdate::StatusText(Check::Status::FinishedError));
    // The title says the check failed, not that a newer version is out.
    EXPECT_EQ(screen->fieldTitle->text(), "The version check failed");
    // A failed check does not count as a fill, so a result that comes later can still be shown.
    EXPECT_FALSE(screen->textsUpdated);
    EXPECT_FALSE(Shown(screen->buttonDownload));
    EXPECT_TRUE(Shown(screen->buttonLater));

    Pending({{"Now", "", "", ""}}, "");
    // The screen keeps looking at the check while it is open: the pending version appears without
    // reopening it.
    host->Step(2);
    EXPECT_TRUE(screen->textsUpdated);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(screen->fieldTitle->text(), "A newer version of Caelix is out");
}

TEST_F(DesktopVersionScreen, AReplyWhoseAddressIsOffTheSiteShowsItsLinesWithoutTheDownloadButton)
{
    // Each address breaks one condition. The first has the right host but plain http, the second
    // has https but another host. The base is static, so it is set back at the end of the test.
    CaelixBundles::SetURLBases({}, "https://www.example.org");
    // The reply offers 7.0, which is newer than 1.0, so the check ends with a version pending.
    check->currentVersion = "1.0";
    for (const char* url : {"http://www.example.org/get", "https://downloads.example.net/get"}) {
        SCOPED_TRACE(url);
        host->web().Add(Check::RequestURL(),
                        Plat::FakeReply::Body(200, std::string(R"({"version2": "7.0", "url": ")") + url +
                                                       R"(", "descs": [{"text": "<i>New</i>"}]})"));
        screen->textsUpdated = false;
        // The load is called directly because opening the screen starts only a check that never
        // ran, and by the second pass this one has.
        check->LoadVersionFromWeb();
        ui->SetScreen(M::DesktopVersionUpdate);
        host->Step(5);
        ASSERT_TRUE(screen->textsUpdated);
        ASSERT_EQ(Lines().size(), 1u);
        EXPECT_EQ(Lines()[0]->text(), "<i>New</i>");
        EXPECT_FALSE(Shown(screen->buttonDownload));
    }
    CaelixBundles::SetURLBases({}, {});
}

// Compute cuts each limited axis of the parent to its maximum, shrinks that box to the ratio and
// insets the axis that controls the size by half the space left over. The other axis gets no
// inset, since its size follows from the ratio. Where no limit bites, the mode is a plain fit in
// the parent.
TEST(LayoutFitters, TheAdvancedFitterShrinksTheLimitBoxToTheRatioAndCentresIt)
{
    using Mode = Plat::AspectRatioFitter::AspectMode;
    struct Case {
        float ratio;
        Plat::Vector2 parent;
        bool maxW, maxH;
        Plat::Vector2 max;
        Mode mode;
        Plat::Vector2 inset;
    };
    // Worked for the tall parent: 800 x 2000 with a height limit of 1000 leaves 800 x 1000, the
    // ratio 0.5 makes it 500 x 1000, and the vertical inset is (2000 - 1000) / 2 = 500. A maximum
    // of 0 has no effect while its flag is false.
    const Case cases[] = {
        // A wide parent with both limits: box 1000 x 500, insets at the sides.
        {2.0f, {2000, 1000}, true, true, {1000, 1000}, Mode::WidthControlsHeight, {500, 0}},
        // The parent fits in the limits: fit in the parent.
        {2.0f, {800, 600}, true, true, {1000, 1000}, Mode::FitInParent, {0, 0}},
        // No limits.
        {2.0f, {2000, 1000}, false, false, {0, 0}, Mode::FitInParent, {0, 0}},
        // A tall parent with a height limit: the height sets the width.
        {0.5f, {800, 2000}, false, true, {0, 1000}, Mode::HeightControlsWidth, {0, 500}},
        // Width limit only on a wide parent.
        {1.0f, {1600, 900}, true, false, {600, 0}, Mode::WidthControlsHeight, {500, 0}},
    };
    for (const Case& c : cases) {
        const auto fit = UIAspectRatioFitterAdvanced::Compute(c.ratio, c.parent, c.maxW, c.maxH, c.max);
        SCOPED_TRACE(c.parent.x);
        EXPECT_EQ(fit.mode, c.mode);
        EXPECT_FLOAT_EQ(fit.inset.x, c.inset.x);
        EXPECT_FLOAT_EQ(fit.inset.y, c.inset.y);
    }
    const auto box = UIAspectRatioFitterAdvanced::Compute(2.0f, {2000, 1000}, true, true, {1000, 1000});
    EXPECT_FLOAT_EQ(box.box.x, 1000.0f);
    // The width is held at 1000 and the ratio gives the height, 1000 / 2 = 500.
    EXPECT_FLOAT_EQ(box.box.y, 500.0f);
    // A ratio that is no positive number leaves the fitter in the parent.
    EXPECT_EQ(UIAspectRatioFitterAdvanced::Compute(0.0f, {2000, 1000}, true, true, {10, 10}).mode, Mode::FitInParent);
    // The cap only ever lowers a size: 400 stays under the limit of 600, and 900 comes down to it.
    EXPECT_FLOAT_EQ(UIMaxSizeControl::Capped(400.0f, 600.0f), 400.0f);
    EXPECT_FLOAT_EQ(UIMaxSizeControl::Capped(900.0f, 600.0f), 600.0f);
}

}  // namespace
}  // namespace Caelix::SKV3::UI::Screens
