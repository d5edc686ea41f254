// The engine's links open through the desktop's opener (xdg-open, which
// hands the address to $BROWSER here: a script that records it): the
// homepage writes exactly its https address; addresses of other schemes are
// refused with a log line and nothing is started.

#include "app/shell/SKV3Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Browser.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace Caelix::SKV3 {
namespace {

class Links : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::system("command -v xdg-open > /dev/null") != 0) GTEST_SKIP() << "xdg-open is missing (xdg-utils)";
        dir = std::filesystem::temp_directory_path() / ("caelix-links-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        record = dir / "opened.txt";
        const std::filesystem::path script = dir / "browser.sh";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << record.string() << "'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        // The generic desktop: xdg-open hands the address to $BROWSER.
        for (const char* v : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
                              "DISPLAY", "WAYLAND_DISPLAY"})
            ::unsetenv(v);
        ::setenv("BROWSER", script.c_str(), 1);
        engine = host.CreatePath("Engine")->AddComponent<SKV3Engine>();
    }
    void TearDown() override
    {
        ::unsetenv("BROWSER");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // What the script recorded, waiting up to `seconds` for `lines` lines.
    std::string Recorded(int lines, double seconds = 10.0)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        std::string text;
        do {
            std::ifstream in(record);
            std::stringstream s;
            s << in.rdbuf();
            text = s.str();
            if (std::count(text.begin(), text.end(), '\n') >= lines) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (std::chrono::steady_clock::now() < until);
        return text;
    }

    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture log;
    SKV3Engine* engine = nullptr;
    std::filesystem::path dir, record;
};

TEST_F(Links, TheHomepageOpensItsHttpsAddressAndTheOthersTheirSettings)
{
    engine->homepageUrl = "https://caelix.example.org";
    ASSERT_TRUE(engine->OpenHomepage());
    EXPECT_EQ(Recorded(1), "https://caelix.example.org/\n");
    // One at a time: two openers started together may finish in any order.
    ASSERT_TRUE(engine->OpenHomepageRegister());
    Recorded(2);
    ASSERT_TRUE(engine->OpenContactEmail());
    EXPECT_EQ(Recorded(3),
              "https://caelix.example.org/\nhttps://caelix.example.org/account/register\n"
              "mailto:contact@caelix.example.org\n");
}

TEST_F(Links, OtherSchemesAndControlCharactersAreRefusedAndNothingStarts)
{
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "JavaScript:alert(1)", "ftp://example.org/",
                            "caelix.example.org", "https://", "https://a.example.org/\nrm", ""}) {
        log.Clear();
        EXPECT_FALSE(SKV3Engine::OpenURL(url)) << url;
        EXPECT_EQ(log.CountContaining("Browser: refused address ["), 1u) << url;
    }
    // A setting holding another scheme is refused too.
    engine->homepageUrl = "file:///tmp";
    EXPECT_FALSE(engine->OpenHomepageLab());
    // Nothing was started: the script never ran.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(std::filesystem::exists(record));
    EXPECT_TRUE(Plat::Browser::Accepted("HTTPS://caelix.example.org"));
    EXPECT_TRUE(Plat::Browser::Accepted("mailto:a@example.org"));
}

}  // namespace
}  // namespace Caelix::SKV3
