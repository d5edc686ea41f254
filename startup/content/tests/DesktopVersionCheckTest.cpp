// The desktop version check: the dotted version comparison, the reply's
// reading and bounding, and the finished states with their event against
// scripted replies (and once against a loopback server through the real
// web backend).

#include "platform/core/SceneObject.h"
#include "platform/net/CurlBackend.h"
#include "platform/net/FakeWebResponder.h"
#include "platform/net/WebClient.h"
#include "startup/content/CaelixBundles.h"
#include "startup/content/DesktopVersionCheck.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace {

using Caelix::CaelixBundles;
using Caelix::DesktopVersionCheck;
using Status = DesktopVersionCheck::Status;

// Covers the static pieces first, version comparison, reply parsing, address rule and bounding,
// and then the component as a whole through a fixture. Each fixture test scripts a reply for the
// request address, starts a check, steps the host's frames and reads the status, the kept data and
// the number of handler calls. The site base set through CaelixBundles is shared static state that
// feeds both the request address and the download host rule, so a test that sets it empties it
// again. The last test also exchanges the web client's backend and puts a null one back when done.
TEST(DesktopVersionCompare, DottedPartsCompareAsIntegersOverTheCommonParts)
{
    struct Case {
        const char* current;
        const char* candidate;
        bool newer;
    };
    // The first differing part decides, by value: in 1.2.3 against 1.2.10 the first two parts tie
    // and 3 < 10 makes the candidate newer, though as text "10" sorts before "3". In 1.3 against
    // 1.2.10 the second part settles it, 3 over 2, and the 10 no longer matters. 1.2 against 1.2.1
    // ties on both common parts, so the extra part does not count as newer.
    const Case cases[] = {
        {"1.2.3", "1.2.10", true}, {"1.3", "1.2.10", false}, {"1.2", "1.2.1", false}, {"1.2.3", "1.2", false},
        {"1.2.3", "1.2.3", false}, {"0.9", "1.0", true},     {"2", "10", true},       {"1.10", "1.9", false},
    };
    Plat::Testing::LogCapture log;
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopVersionCheck::IsNewerVersion(c.current, c.candidate), c.newer)
            << c.current << " vs " << c.candidate;
    }
    // Versions of unequal length are ordinary input, so the comparison must not report them as
    // errors.
    EXPECT_EQ(log.Count(Plat::LogLevel::Error), 0u);
}

TEST(DesktopVersionCompare, APartThatDoesNotParseIsLoggedAndNotNewer)
{
    Plat::Testing::LogCapture log;
    // The number after "on" is the zero-based index of the part that failed. An empty version
    // fails at once on part 0, while 1.2 against 1.x first ties on part 0 and then fails on part
    // 1.
    EXPECT_FALSE(DesktopVersionCheck::IsNewerVersion("", "1.2"));
    EXPECT_EQ(
        log.Count(Plat::LogLevel::Error, "error could not parse desktop version check : current[] check[1.2] on[0]"),
        1u);
    EXPECT_FALSE(DesktopVersionCheck::IsNewerVersion("1.2", "1.x"));
    EXPECT_EQ(
        log.Count(Plat::LogLevel::Error, "error could not parse desktop version check : current[1.2] check[1.x] on[1]"),
        1u);
    // A part past the candidate's last is never read.
    EXPECT_FALSE(DesktopVersionCheck::IsNewerVersion("1.2.bad", "1.2"));
    // Still the two errors from above: the comparison with 1.2.bad stopped after two parts and
    // logged nothing.
    EXPECT_EQ(log.Count(Plat::LogLevel::Error), 2u);
}

TEST(DesktopVersionData, ReadsTheMembersByNameAndTheDate)
{
    DesktopVersionCheck::DesktopVersionData d;
    // The reply mixes good and odd input: an unknown member, a list entry that is a plain number,
    // and an entry whose text has the wrong type. None of these makes the whole parse fail.
    ASSERT_TRUE(DesktopVersionCheck::DesktopVersionData::Parse(
        R"({"version": 1.5, "version2": "1.2.10", "date": "2026-3-7", "url": "https://x/y", "extra": 1,
            "descs": [{"text": "Faster", "size": "20", "color": "#ff0000", "align": "c"}, 5, {"text": 3}]})",
        d));
    EXPECT_FLOAT_EQ(d.version, 1.5f);
    EXPECT_EQ(d.version2, "1.2.10");
    EXPECT_EQ(d.url, "https://x/y");
    // Three entries go in and two come out: the bare 5 is dropped, while the object with a numeric
    // text stays as an entry whose text is empty.
    ASSERT_EQ(d.descs.size(), 2u);
    EXPECT_EQ(d.descs[0].color, "#ff0000");
    EXPECT_EQ(d.descs[1].text, "");
    ASSERT_TRUE(d.GetDate().has_value());
    // Month and day need no leading zero, so 2026-3-7 is the seventh of March.
    EXPECT_EQ(*d.GetDate(), Plat::DateTime(2026, 3, 7));

    // GetDate reads the text at each call, so changing the field is enough to try another date.
    // The list covers a month out of range, a day February lacks, a two-digit year, wrong
    // separators, no text, a part too many and an empty part.
    for (const char* bad : {"2026-13-1", "2026-2-30", "26-1-1", "2026/1/1", "", "2026-1-1-1", "2026--1"}) {
        d.date = bad;
        EXPECT_FALSE(d.GetDate().has_value()) << bad;
    }
    // Valid JSON is not enough: the top level must be an object, so an array is refused just like
    // broken text.
    EXPECT_FALSE(DesktopVersionCheck::DesktopVersionData::Parse("[1,2]", d));
    EXPECT_FALSE(DesktopVersionCheck::DesktopVersionData::Parse("{not json", d));
    // The same object is parsed into again, so this also shows that the earlier 1.2.10 and 1.5 do
    // not survive. A version2 that is not a string reads as empty, and an absent version reads as
    // -1.
    ASSERT_TRUE(DesktopVersionCheck::DesktopVersionData::Parse(R"({"version2": 7})", d));
    EXPECT_EQ(d.version2, "");
    EXPECT_FLOAT_EQ(d.version, -1.0f);
}

TEST(DesktopVersionData, TheDownloadAddressMustBeHttpsOnTheSiteHost)
{
    // The allowed host is taken from this base, so it has to be set before the first address is
    // judged.
    CaelixBundles::SetURLBases({}, "https://www.example.org");
    struct Case {
        const char* url;
        bool allowed;
    };
    // Scheme and host compare without regard to case, and a port is accepted. The host must match
    // as a whole: the site name as the front of a longer host, or inside the path of another one,
    // is refused. User information before the host, a space in the path and a missing host are
    // refused too.
    const Case cases[] = {
        {"https://www.example.org/desktop/caelix-2.0.tar.gz", true},
        {"HTTPS://WWW.EXAMPLE.ORG/x", true},
        {"https://www.example.org:8443/x", true},
        {"http://www.example.org/x", false},
        {"https://www.example.org.evil.net/x", false},
        {"https://evil.net/www.example.org", false},
        {"https://user@www.example.org/x", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://www.example.org/a b", false},
        {"https://", false},
    };
    for (const Case& c : cases) EXPECT_EQ(DesktopVersionCheck::IsDownloadURLAllowed(c.url), c.allowed) << c.url;
    CaelixBundles::SetURLBases({}, {});
}

TEST(DesktopVersionData, BoundingCutsTheListAndTextsOnCharacterBoundaries)
{
    DesktopVersionCheck::DesktopVersionData d;
    // A plain http address falls under the rule tested above, so bounding must empty the field and
    // log the refusal.
    d.url = "http://www.caelix.org/x";
    std::string longText;
    while (longText.size() < DesktopVersionCheck::MaxTextBytes + 10) longText += "\xC3\xA9";  // é
    // The single leading byte moves each two-byte character to an odd offset, so a cut between
    // characters always leaves an odd length. With a limit of 8 bytes, for example, the cut would
    // have to fall back to 7, one "a" and three whole characters, since byte 8 is the first half
    // of the fourth.
    longText = "a" + longText;
    for (std::size_t i = 0; i < DesktopVersionCheck::MaxDescItems + 5; ++i) d.descs.push_back({longText, "", "", ""});
    Plat::Testing::LogCapture log;
    DesktopVersionCheck::Bound(d);
    EXPECT_EQ(d.url, "");
    EXPECT_EQ(log.CountContaining("download address refused"), 1u);
    ASSERT_EQ(d.descs.size(), DesktopVersionCheck::MaxDescItems);
    const std::string& t = d.descs.front().text;
    EXPECT_LE(t.size(), DesktopVersionCheck::MaxTextBytes);
    // Stepping back to a character boundary may cost one byte at most with two-byte characters.
    // Without this lower bound a text cut far too short would pass.
    EXPECT_GE(t.size(), DesktopVersionCheck::MaxTextBytes - 1);
    // Ends after a whole two-byte character.
    EXPECT_EQ((t.size() - 1) % 2, 0u);
}

// Holds one component in a fresh host for each test, with the site base set and the handler calls
// counted. Tests script replies under url and advance time through the host.
class DesktopVersionCheckRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the component needs the host's scene, and the request address is
        // built from the site base, so url is read only after the base is set.
        host.emplace();
        log.emplace();
        CaelixBundles::SetURLBases({}, "https://www.example.org");
        check = host->CreatePath("Check")->AddComponent<DesktopVersionCheck>();
        check->currentVersion = "1.2.3";
        url = DesktopVersionCheck::RequestURL();
    }
    // Undoes SetUp from the last step to the first. The component belongs to the host's scene, so
    // check must not be used once the host is gone.
    void TearDown() override
    {
        CaelixBundles::SetURLBases({}, {});
        log.reset();
        host.reset();
    }
    // Steps the frames and returns the total of handler calls since the test began, not just those
    // of this run. A second run in one test therefore expects 2, not 1.
    int Run(int frames = 5)
    {
        host->Step(frames);
        return finishes;
    }
    void OnFinish() { ++finishes; }
    // Gives the same object and method at each call, which lets the event recognise a repeated
    // registration as the same handler.
    Plat::Event<>::Handler Handler() { return {this, &DesktopVersionCheckRun::OnFinish}; }

    // Optional, so that SetUp and TearDown decide when the host and the log capture begin and end.
    std::optional<Plat::Testing::TestHost> host;
    std::optional<Plat::Testing::LogCapture> log;
    DesktopVersionCheck* check = nullptr;
    std::string url;
    int finishes = 0;
};

TEST_F(DesktopVersionCheckRun, ANewerVersionIsKeptAndPending)
{
    // The request address is the site base followed by a fixed path.
    EXPECT_EQ(url, "https://www.example.org/desktop/reqVer.php");
    host->web().Add(url, Plat::FakeReply::Body(200, R"({"version2": "1.2.10", "date": "2026-3-7",
        "url": "https://www.example.org/get", "descs": [{"text": "<b>New</b> sky"}]})"));
    check->LoadVersionFromWeb(Handler());
    // The state changes within the call itself, before a frame has run, so a caller can show the
    // check as running straight away.
    EXPECT_EQ(check->status, Status::Checking);
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(check->status, Status::FinishedVersionPending);
    EXPECT_EQ(check->data.version2, "1.2.10");
    EXPECT_EQ(check->data.url, "https://www.example.org/get");
    ASSERT_EQ(check->data.descs.size(), 1u);
    // Markup in a description is kept as received; the check does not strip or interpret it.
    EXPECT_EQ(check->data.descs[0].text, "<b>New</b> sky");
    // These lines are matched by their text, so rewording them in the component breaks the test.
    // The date appears as the reply wrote it, not in a normalised form.
    EXPECT_EQ(log->Count(Plat::LogLevel::Info,
                         "DesktopVersionCheck :: LoadVersionFromWebProcessWWW 2 : "
                         "currentVersion[1.2.3] _data.version2[1.2.10] date[2026-3-7]"),
              1u);
    EXPECT_EQ(log->Count(Plat::LogLevel::Info,
                         "DesktopVersionCheck :: LoadVersionFromWebProcessWWW 3.1 : FinishedVersionPending"),
              1u);
}

TEST_F(DesktopVersionCheckRun, EveryFinishedStateRaisesTheEventOnce)
{
    struct Case {
        const char* name;
        Plat::FakeReply reply;
        Status status;
    };
    // The choices that are easy to miss: a reply with only the numeric version has nothing to
    // compare and counts as nothing new, even at 9. A 500 is an error although its body names a
    // newer version. A date that does not parse leaves the newer version pending. One byte above
    // the reply limit is already an error.
    const Case cases[] = {
        {"older", Plat::FakeReply::Body(200, R"({"version2": "1.2.2"})"), Status::FinishedNothingNew},
        {"no version", Plat::FakeReply::Body(200, R"({"version": 9})"), Status::FinishedNothingNew},
        {"empty body", Plat::FakeReply::Body(200, ""), Status::FinishedError},
        {"not json", Plat::FakeReply::Body(200, "<html>"), Status::FinishedError},
        {"http error", Plat::FakeReply::Body(500, R"({"version2": "9"})"), Status::FinishedError},
        {"network", Plat::FakeReply::Failure("Cannot connect"), Status::FinishedError},
        {"too large", Plat::FakeReply::Body(200, std::string(DesktopVersionCheck::MaxReplyBytes + 1, ' ')),
         Status::FinishedError},
        {"bad date", Plat::FakeReply::Body(200, R"({"version2": "1.3", "date": "soon"})"),
         Status::FinishedVersionPending},
    };
    // One component runs through all cases, so the count grows by one each time. The handler is
    // registered anew for each case and must still be called once per check, so the expected total
    // after the third case is 3.
    int expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host->web().Add(url, c.reply);
        check->LoadVersionFromWeb(Handler());
        EXPECT_EQ(Run(), ++expected);
        EXPECT_EQ(check->status, c.status);
    }
}

TEST_F(DesktopVersionCheckRun, ATimeOutEndsInAnErrorWithTheEvent)
{
    host->web().Add(url, Plat::FakeReply::Hang());
    check->LoadVersionFromWeb(Handler());
    // The limit lies between the two steps: after 9 seconds the check still runs, after 10.5 it
    // has failed.
    host->StepSeconds(9.0);
    EXPECT_EQ(check->status, Status::Checking);
    EXPECT_EQ(finishes, 0);
    host->StepSeconds(1.5);
    EXPECT_EQ(check->status, Status::FinishedError);
    EXPECT_EQ(finishes, 1);
    // More time after the failure must not raise the event a second time.
    host->StepSeconds(2.0);
    EXPECT_EQ(finishes, 1);
}

TEST_F(DesktopVersionCheckRun, ASecondCallDuringACheckOnlyRegistersTheActionOnce)
{
    host->web().Add(url, Plat::FakeReply::Body(200, R"({"version2": "2.0"})", 3));
    // Both calls come before a frame is stepped, so the second one meets a check that is still
    // running. It must neither send a second request nor add the handler twice.
    check->LoadVersionFromWeb(Handler());
    check->LoadVersionFromWeb(Handler());
    EXPECT_EQ(Run(10), 1);
    EXPECT_EQ(host->web().requestedUrls().size(), 1u);
    // A later check after a finished state asks again; the pending reply
    // stays until a newer one replaces it.
    host->web().Add(url, Plat::FakeReply::Failure("down"));
    // No handler is passed here, yet the count reaches 2: a handler stays registered after a
    // finished check and hears of later ones.
    check->LoadVersionFromWeb();
    EXPECT_EQ(Run(), 2);
    EXPECT_EQ(host->web().requestedUrls().size(), 2u);
    EXPECT_EQ(check->status, Status::FinishedError);
    EXPECT_EQ(check->data.version2, "2.0");
}

TEST_F(DesktopVersionCheckRun, AnAddressOffTheSiteIsClearedFromThePendingReply)
{
    // The host is right but the scheme is http. Only the address is dropped; the news of version
    // 3.0 stays pending, so code that reads data.url must expect it to be empty.
    host->web().Add(url, Plat::FakeReply::Body(200, R"({"version2": "3.0", "url": "http://www.example.org/get"})"));
    check->LoadVersionFromWeb();
    Run();
    EXPECT_EQ(check->status, Status::FinishedVersionPending);
    EXPECT_EQ(check->data.url, "");
}

TEST(DesktopVersionLoopback, AServerOnTheLoopbackHostAnswersAndAStoppedOneEndsInError)
{
    ::setenv("NO_PROXY", "127.0.0.1", 1);
    ::setenv("no_proxy", "127.0.0.1", 1);
    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture log;
    auto server = std::make_unique<httplib::Server>();
    server->Get("/desktop/reqVer.php", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"version2": "9.0", "descs": [{"text": "<color=red>x</color>"}]})", "application/json");
    });
    // Binding here rather than in the thread makes the port known before the address is built from
    // it.
    const int port = server->bind_to_any_port("127.0.0.1");
    std::thread t([&] { server->listen_after_bind(); });
    // Waits up to about one second, 500 times 2 milliseconds, for the server thread to start
    // accepting requests.
    for (int i = 0; i < 500 && !server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Plat::WebClient::SetBackend(std::make_shared<Plat::CurlBackend>());
    // The request itself may go over plain http to this base; the https rule concerns the download
    // address in the reply.
    CaelixBundles::SetURLBases({}, "http://127.0.0.1:" + std::to_string(port));

    DesktopVersionCheck* check = host.CreatePath("Check")->AddComponent<DesktopVersionCheck>();
    check->currentVersion = "0.1";
    int finishes = 0;
    // A real transfer takes real time, so the loop steps frames with short pauses until the check
    // leaves Checking. The 15-second limit turns a stuck transfer into a failed expectation
    // instead of an endless test.
    auto run = [&] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (check->status == Status::Checking && std::chrono::steady_clock::now() < end) {
            host.Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    // The address of finishes stands as the handler's owner next to the function that counts.
    check->LoadVersionFromWeb({&finishes, [&finishes] { ++finishes; }});
    run();
    EXPECT_EQ(check->status, Status::FinishedVersionPending);
    ASSERT_EQ(check->data.descs.size(), 1u);
    EXPECT_EQ(check->data.descs[0].text, "<color=red>x</color>");

    // Stopping makes the listening call return, which the join waits for. The next check then
    // finds nobody on the port.
    server->stop();
    t.join();
    check->LoadVersionFromWeb();
    run();
    EXPECT_EQ(check->status, Status::FinishedError);
    // The second check passed no handler; the one from the first check counted it.
    EXPECT_EQ(finishes, 2);
    CaelixBundles::SetURLBases({}, {});
    Plat::WebClient::SetBackend(nullptr);
}

}  // namespace
