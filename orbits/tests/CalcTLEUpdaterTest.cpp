// The element-set service: the text rules, the station history, the stored
// records, the update interval and the download outcomes (fake web replies).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "orbits/CalcTLEUpdater.h"
#include "orbits/CalcTLEUpdaterISS.h"
#include "orbits/OrbitsComponents.h"
#include "orbits/tests/CalcTleTestLines.h"
#include "platform/storage/PackedData.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Clock.h"
#include "platform/time/TimeSpan.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

namespace {

using Caelix::CalcTLEUpdater;
using Caelix::CalcTLEUpdaterISS;
using Status = CalcTLEUpdater::Status;
using Plat::LogLevel;
using Plat::PlayerPrefs;
using namespace TleTest;

// The fake web replies are registered under these texts, so the two services need different ones
// to receive different replies.
const std::string kUrl = "http://127.0.0.1:1/tle.txt";
const std::string kIssUrl = "http://127.0.0.1:1/iss.txt";

// The station comes first and the telescope second. Tests that compare whole id lists depend on
// this order.
std::string TwoRecords() { return Record("ISS (ZARYA)", kIss1, kIss2) + Record("HST", kHst1, kHst2); }

// ---- Text rules ---------------------------------------------------------------

struct ParseCase {
    const char* what;
    std::string text;
    bool ok;
    // Compared as a whole, so order and duplicates count.
    std::vector<std::string> ids;
    // Texts that must appear among the logged errors; additional errors do not fail a case.
    std::vector<std::string> errors;
};

TEST(TLEDataParse, FollowsTheLineRules)
{
    const std::string orphan1 = "Found LineKey[1] while LastLineKey[-1] in Line[" + kIss1 + "]";
    const std::string orphan2 = "Found LineKey[2] while LastLineKey[0] in Line[" + kIss2 + "]";
    const std::string prefix = "TLE Data Parse Error - Invalid Data Line : ";
    const std::vector<ParseCase> cases = {
        {"two records", TwoRecords(), true, {"ISS (ZARYA)", "HST"}, {}},
        {"CR LF and padding", "  ISS (ZARYA)  \r\n\t" + kIss1 + " \r\n" + kIss2 + "\r\n", true, {"ISS (ZARYA)"}, {}},
        {"white space name", "   \n" + kIss1 + "\n" + kIss2 + "\n", true, {""}, {}},
        {"empty pieces skipped", "\n\nHST\n\n" + kHst1 + "\n\n" + kHst2, true, {"HST"}, {}},
        {"68 characters is a name", "X\n" + kIss1.substr(0, 68) + "\n" + kIss2 + "\n", false, {}, {prefix + orphan2}},
        {"no name lines",
         kIss1 + "\n" + kIss2 + "\n" + kHst1 + "\n" + kHst2 + "\n",
         true,
         {kIss2},
         {prefix + orphan1, prefix + orphan2}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case keeps errors of an earlier case from satisfying this one.
        Plat::Testing::LogCapture log;
        std::vector<std::string> ids, lines1, lines2;
        EXPECT_EQ(CalcTLEUpdater::TLEDataParse(c.text, ids, lines1, lines2), c.ok);
        EXPECT_EQ(ids, c.ids);
        // The three lists run in parallel: one index addresses the id and both lines of a record.
        EXPECT_EQ(lines1.size(), ids.size());
        EXPECT_EQ(lines2.size(), ids.size());
        for (const std::string& e : c.errors) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, e)) << e << "\n" << log.Dump();
        }
    }
}

TEST(TLEDataParse, RecordKeepsItsTwoLines)
{
    std::vector<std::string> ids, lines1, lines2;
    ASSERT_TRUE(CalcTLEUpdater::TLEDataParse(TwoRecords(), ids, lines1, lines2));
    EXPECT_EQ(lines1[1], kHst1);
    EXPECT_EQ(lines2[1], kHst2);
}

TEST(TLEDataParse, FailureLogsAShortExcerptOnOneLine)
{
    Plat::Testing::LogCapture log;
    // The lists start filled to show that a failed parse empties the ids instead of leaving the
    // old ones behind.
    std::vector<std::string> ids{"old"}, lines1{"a"}, lines2{"b"};
    const std::string junk = "<html>\n" + std::string(5000, 'x');
    EXPECT_FALSE(CalcTLEUpdater::TLEDataParse(junk, ids, lines1, lines2));
    EXPECT_TRUE(ids.empty());
    // The line break becomes a space, so the tag takes 7 characters and the x's fill the rest of
    // the limit. The three dots come on top of that length.
    const std::string excerpt = "<html> " + std::string(CalcTLEUpdater::LogExcerptLength - 7, 'x') + "...";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "TLE Data Parse Error : No Lines Found In Data[" + excerpt + "]"))
        << log.Dump();
    // Empty text fails as well, and its excerpt has no dots because nothing was cut.
    EXPECT_FALSE(CalcTLEUpdater::TLEDataParse("", ids, lines1, lines2));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "TLE Data Parse Error : No Lines Found In Data[]"));
}

TEST(TLEDataParse, BytesThatAreNoTextAreCountedNotCopiedIntoTheLog)
{
    Plat::Testing::LogCapture log;
    std::vector<std::string> ids, lines1, lines2;
    std::string binary(300, '\0');
    // 37 is odd, so the first 256 steps produce each byte value once, zero and line breaks
    // included, and the data is the same on every run.
    for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>((i * 37) % 256);
    EXPECT_FALSE(CalcTLEUpdater::TLEDataParse(binary, ids, lines1, lines2));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "TLE Data Parse Error : No Lines Found In Data (300 bytes, not text)"))
        << log.Dump();
    // A long line out of order is cut like the excerpt.
    const std::string longLine = "1 " + std::string(67, '0') + "\n" + std::string(5000, 'y');
    CalcTLEUpdater::TLEDataParse(longLine, ids, lines1, lines2);
    // The extra 200 characters leave room for the fixed wording around an excerpt.
    for (const auto& l : log.Lines()) EXPECT_LE(l.message.size(), CalcTLEUpdater::LogExcerptLength + 200u);
}

// ---- Service fixture --------------------------------------------------------------

class TLEUpdater : public ::testing::Test {
protected:
    // The components are registered before they are added. Both services sit on one object, where
    // the main one finds the station history. The default path is cleared so that packed sets
    // cannot fill the list in tests that expect only stored or downloaded records.
    void SetUp() override
    {
        Caelix::RegisterOrbitsComponents(host.registry());
        object = host.CreatePath("Services/TLE");
        updater = object->AddComponent<CalcTLEUpdater>();
        station = object->AddComponent<CalcTLEUpdaterISS>();
        updater->downloadFromUrl = kUrl;
        updater->defaultDataPath.clear();
        station->downloadFromUrl = kIssUrl;
    }

    // A callback that counts its calls.
    CalcTLEUpdater::LoadCallback Counter()
    {
        // The callback writes to this fixture, so it may run only while the test is alive.
        return {this, [this] { ++calls; }};
    }

    // The host owns the scene; the pointers below only borrow its object and components.
    Plat::Testing::TestHost host;
    Plat::SceneObject* object = nullptr;
    CalcTLEUpdater* updater = nullptr;
    CalcTLEUpdaterISS* station = nullptr;
    int calls = 0;
};

TEST_F(TLEUpdater, FinalizeRenamesStationAndTelescopeAndCleansIds)
{
    // The names probe the renaming: a start of iss or hst in either case is enough, but two
    // letters are not. The characters | and > become underscores while hyphens stay. Two records
    // may end up with the same id, as iss does here.
    const std::string text = Record("ISS (ZARYA)", kIss1, kIss2) + Record("hst2", kHst1, kHst2) +
                             Record("IS", kIss1, kIss2) + Record("Hs", kHst1, kHst2) +
                             Record("ab|cd-->ef", kIss1, kIss2) + Record("iSs deorbit", kIss1, kIss2);
    ASSERT_TRUE(updater->FinalizeData(text));
    EXPECT_EQ(updater->tleIDs, (std::vector<std::string>{"iss", "hst", "IS", "Hs", "ab_cd--_ef", "iss"}));
    // The station history keeps its names.
    ASSERT_TRUE(station->FinalizeData(text));
    // The history holds one station at many epochs and is searched by date, so its names are left
    // as they came.
    EXPECT_EQ(station->tleIDs.front(), "ISS (ZARYA)");
}

TEST_F(TLEUpdater, GetAnswersIssFromTheHistoryAndOthersFromTheList)
{
    // The two epochs make the chosen record recognisable by its first line: day 250 lies after
    // both, so the later one must win.
    const std::string history1 = WithEpoch(kIss1, Epoch2000(100));
    const std::string history2 = WithEpoch(kIss1, Epoch2000(200));
    ASSERT_TRUE(updater->FinalizeData(TwoRecords()));
    ASSERT_TRUE(station->FinalizeData(Record("ISS", history1, kIss2) + Record("ISS", history2, kIss2)));

    std::string a = "x", b = "y";
    EXPECT_TRUE(updater->Get("iss", a, b, 250.0));
    EXPECT_EQ(a, history2);
    EXPECT_TRUE(updater->Get("hst", a, b, 250.0));
    EXPECT_EQ(a, kHst1);
    EXPECT_EQ(b, kHst2);
    // Day 50 precedes the whole history. The main list does hold a station record, but once a
    // history exists it alone decides, and both output strings are emptied.
    EXPECT_FALSE(updater->Get("iss", a, b, 50.0));
    EXPECT_TRUE(a.empty() && b.empty());
    a = "x";
    EXPECT_FALSE(updater->Get("nothing", a, b, 250.0));
    EXPECT_TRUE(a.empty());
}

TEST_F(TLEUpdater, IssFallsBackToTheMainListWithoutHistory)
{
    ASSERT_TRUE(updater->FinalizeData(TwoRecords()));
    std::string a, b;
    // With an empty history the main list answers, and the requested day plays no part.
    EXPECT_TRUE(updater->Get("iss", a, b, 0.0));
    EXPECT_EQ(a, kIss1);
}

TEST_F(TLEUpdater, StationHistoryPicksTheRecordValidAtTheDate)
{
    Plat::Testing::LogCapture log;
    const std::string text = Record("ISS", WithEpoch(kIss1, Epoch2000(100)), kIss2) +
                             Record("ISS", WithEpoch(kIss1, Epoch2000(200)), kIss2) +
                             Record("ISS", WithEpoch(kIss1, Epoch2000(300)), kIss2);
    ASSERT_TRUE(station->FinalizeData(text));
    ASSERT_EQ(station->tleJDs.size(), 3u);
    EXPECT_DOUBLE_EQ(station->tleJDs[0], 100.0);
    // A record holds from its own epoch until the next one begins. The last holds for 365.25 days,
    // so 300 + 365.25 = 665.25 is still covered and 665.3 is not. Days outside, and NaN, give -1.
    const struct {
        double day;
        int record;
    } cases[] = {{99.0, -1}, {100.0, 0}, {150.0, 0}, {200.0, 1}, {299.9, 1}, {665.25, 2}, {665.3, -1}, {NAN, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(station->FindRecord(c.day), c.record) << c.day;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << log.Dump();
}

TEST_F(TLEUpdater, UnreadableHistoryEpochIsNeverFirstOrLast)
{
    Plat::Testing::LogCapture log;
    // The replacement is as long as a real epoch field, 14 characters, so the line keeps its 69
    // and still passes as a data line.
    const std::string bad = WithEpoch(kIss1, "00abc.00000000");
    // The unreadable epochs sit at indexes 0, 2 and 4, that is at the start, between the readable
    // days 100 and 300, and at the end.
    const std::string text = Record("ISS", bad, kIss2) + Record("ISS", WithEpoch(kIss1, Epoch2000(100)), kIss2) +
                             Record("ISS", bad, kIss2) + Record("ISS", WithEpoch(kIss1, Epoch2000(300)), kIss2) +
                             Record("ISS", bad, kIss2);
    ASSERT_TRUE(station->FinalizeData(text));
    EXPECT_EQ(log.Count(LogLevel::Error, "CalcTLEUpdaterISS Epoch Parsing Error"), 3u);
    EXPECT_TRUE(std::isnan(station->tleJDs[0]));
    // Record 0 has no readable epoch, so it cannot cover days before 100.
    EXPECT_EQ(station->FindRecord(99.0), -1);
    // Stepping over the unreadable epoch: it counts as not later than the date.
    EXPECT_EQ(station->FindRecord(150.0), 2);
    // The trailing unreadable record is passed over, so index 3 with day 300 counts as the last.
    // Its span ends at 665.25, hence -1 for day 700.
    EXPECT_EQ(station->FindRecord(400.0), 3);
    EXPECT_EQ(station->FindRecord(700.0), -1);
}

// ---- Stored records and the update interval -------------------------------------------

TEST_F(TLEUpdater, OfflineUsesTheStoredRecordsWithoutDownloading)
{
    PlayerPrefs::SetString("TLEData", TwoRecords());
    // An interval of -1 switches downloads off; the stored text is then the only source.
    updater->updateOncePerDays = -1;
    // True means that nothing is left to wait for.
    EXPECT_TRUE(updater->CheckIfLoadFinishedAndLoadIfNot(Counter()));
    EXPECT_EQ(updater->status, Status::NotNecessary);
    EXPECT_FALSE(std::isnan(updater->statusTime));
    EXPECT_EQ(updater->tleIDs, (std::vector<std::string>{"iss", "hst"}));
    // The extra frames would reveal a request that was started late.
    host.Step(2);
    EXPECT_TRUE(host.web().requestedUrls().empty());
}

TEST_F(TLEUpdater, PackedSetsServeWhenNothingIsStored)
{
    Plat::PackedData::SetRoots(Plat::PackedData::BuildRoots());
    updater->defaultDataPath = "satellites/default.tle";
    updater->updateOncePerDays = -1;
    updater->LoadTLEs();
    // The packed root is shared by the whole process. It is reset right after loading, before a
    // check can end the test.
    Plat::PackedData::SetRoot({});
    EXPECT_GE(updater->tleIDs.size(), 20u);
    std::string a, b;
    EXPECT_TRUE(updater->Get("iss", a, b, 0.0));
    // 25544 is the station's catalogue number and 20580 the telescope's, so the ids are checked
    // against the data itself.
    EXPECT_NE(a.find("25544U"), std::string::npos);
    EXPECT_TRUE(updater->Get("hst", a, b, 0.0));
    EXPECT_NE(a.find("20580U"), std::string::npos);
}

TEST_F(TLEUpdater, DownloadsFollowTheIntervalAcrossRuns)
{
    const long long day = Plat::TimeSpan::TicksPerDay;
    const long long now = Plat::Clock::Now().Ticks();
    // Ages are in ticks. One tick under seven days still uses the stored records, exactly seven
    // days downloads. An interval of 0 downloads even after one tick and -5 acts the same; only -1
    // turns downloading off. Without a stored time the age is unknown, and a download starts.
    const struct {
        int updateOncePerDays;
        long long storedAgeTicks;  // -1: no stored time
        bool downloads;
    } cases[] = {
        {7, -1, true}, {7, 3 * day, false}, {7, 7 * day - 1, false}, {7, 7 * day, true},   {0, 1, true},
        {-5, 1, true}, {-1, -1, false},     {2, 3 * day, true},      {7, -30 * day, true},  // a stored time in the
                                                                                            // future (clock changed) is
                                                                                            // not trusted
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.updateOncePerDays << " / " << c.storedAgeTicks);
        // ClearAll ends the load of the previous case and deletes both stored keys, so the records
        // have to be stored after it.
        updater->ClearAll();
        updater->updateOncePerDays = c.updateOncePerDays;
        PlayerPrefs::SetString("TLEData", TwoRecords());
        if (c.storedAgeTicks != -1) {
            PlayerPrefs::SetString("TLEDataLastUpdate", std::to_string(now - c.storedAgeTicks));
        }
        updater->LoadTLEs();
        EXPECT_EQ(updater->status, c.downloads ? Status::Loading : Status::NotNecessary);
        // www exists only while a request is running.
        EXPECT_EQ(updater->www != nullptr, c.downloads);
    }
}

TEST_F(TLEUpdater, UnreadableStoredTimeCountsAsUnknown)
{
    Plat::Testing::LogCapture log;
    PlayerPrefs::SetString("TLEData", TwoRecords());
    // Leading digits are not enough: the whole text must be a number, otherwise it counts as no
    // stored time and a download starts.
    PlayerPrefs::SetString("TLEDataLastUpdate", "12abc");
    updater->LoadTLEs();
    EXPECT_EQ(updater->status, Status::Loading);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "TLEData stored last update unreadable [12abc]"));
}

// ---- Downloads ---------------------------------------------------------------------

TEST_F(TLEUpdater, SuccessfulDownloadIsStoredAndRunsTheWaitingCallbacksOnce)
{
    // The last argument delays the reply by that many frames, which leaves time to register
    // callbacks while the load is running.
    host.web().Add(kUrl, Plat::FakeReply::Body(200, TwoRecords(), 2));
    const auto callback = Counter();
    EXPECT_FALSE(updater->CheckIfLoadFinishedAndLoadIfNot("hst", callback));
    // Asking again during the load neither starts over nor queues the same callback twice.
    EXPECT_FALSE(updater->CheckIfLoadFinishedAndLoadIfNot("hst", callback));
    EXPECT_EQ(updater->onLoad.Count(), 1u);
    host.Step(5);
    EXPECT_EQ(updater->status, Status::Successful);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(updater->www, nullptr);
    EXPECT_EQ(PlayerPrefs::GetString("TLEData"), TwoRecords());
    EXPECT_GT(updater->dateTicksLastUpdate, 0);
    EXPECT_EQ(PlayerPrefs::GetString("TLEDataLastUpdate"), std::to_string(updater->dateTicksLastUpdate));
    // Once the load is finished the answer is true and the callback is not queued; the caller goes
    // on by itself.
    EXPECT_TRUE(updater->CheckIfLoadFinishedAndLoadIfNot(callback));

    // A later run reads the stored time and does not download again.
    Plat::SceneObject* next = host.CreatePath("Next");
    // A second component starts with its own empty state and shares only the stored preferences,
    // which is how a later run begins.
    auto* again = next->AddComponent<CalcTLEUpdater>();
    again->downloadFromUrl = kUrl;
    again->LoadTLEs();
    EXPECT_EQ(again->status, Status::NotNecessary);
    EXPECT_EQ(again->tleIDs, (std::vector<std::string>{"iss", "hst"}));
}

TEST_F(TLEUpdater, WrongChecksumsAreLoggedOncePerDownloadAndTheSetsStillUsed)
{
    // Last digit changed: line 1 of HST, line 2 of NOAA 1.
    std::string badHst1 = kHst1;
    // Raising the digit by one, with 9 going to 0, gives a different digit and keeps the line's
    // length, so only the checksum is wrong.
    badHst1.back() = badHst1.back() == '9' ? '0' : static_cast<char>(badHst1.back() + 1);
    const std::string noaa1 = WithEpoch(kIss1, Epoch2000(10.5));
    std::string badNoaa2 = kIss2;
    badNoaa2.back() = badNoaa2.back() == '9' ? '0' : static_cast<char>(badNoaa2.back() + 1);
    const std::string text =
        Record("ISS (ZARYA)", kIss1, kIss2) + Record("HST", badHst1, kHst2) + Record("NOAA 1", noaa1, badNoaa2);
    host.web().Add(kUrl, Plat::FakeReply::Body(200, text, 1));
    Plat::Testing::LogCapture log;
    updater->LoadTLEs();
    host.Step(4);
    ASSERT_EQ(updater->status, Status::Successful);
    // The warning uses the ids after renaming, hence hst in small letters. It counts element sets,
    // not lines.
    EXPECT_EQ(log.Count(LogLevel::Warning, "TLEData element sets with wrong checksums: 2 [hst, NOAA 1]"), 1u)
        << log.Dump();
    std::string line1, line2;
    EXPECT_TRUE(updater->Get("hst", line1, line2, 0.0));
    EXPECT_EQ(line1, badHst1);
    EXPECT_TRUE(updater->Get("NOAA 1", line1, line2, 0.0));
    EXPECT_EQ(line2, badNoaa2);

    // The stored copy read by a later run is not reported again.
    Plat::SceneObject* next = host.CreatePath("Next");
    auto* again = next->AddComponent<CalcTLEUpdater>();
    again->downloadFromUrl = kUrl;
    // Without downloads this component can only read the stored copy, which still contains the two
    // wrong checksums.
    again->updateOncePerDays = -1;
    again->LoadTLEs();
    EXPECT_EQ(again->tleIDs.size(), 3u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << log.Dump();
}

TEST(TLEChecksums, ValidSetsAreNotReportedAndManyAreCutShort)
{
    Plat::Testing::TestHost host;
    auto* updater = host.CreatePath("Updater")->AddComponent<CalcTLEUpdater>();
    std::string bad2 = kIss2;
    bad2.back() = bad2.back() == '9' ? '0' : static_cast<char>(bad2.back() + 1);
    std::string text = Record("HST", kHst1, kHst2);
    // Twelve bad sets follow one valid set. The log names the first eight and then puts dots, but
    // the count in the text and the returned value stay complete.
    for (int k = 0; k < 12; ++k) text += Record("S" + std::to_string(k), kIss1, bad2);
    Plat::Testing::LogCapture log;
    ASSERT_TRUE(updater->FinalizeData(text));
    EXPECT_EQ(updater->LogWrongChecksums(), 12u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "TLEData element sets with wrong checksums: 12 [S0, S1, S2, S3, S4, S5, S6, S7, ...]"))
        << log.Dump();
    // FinalizeData replaces the previous sets, so the earlier bad ones are no longer counted, and
    // a count of zero logs nothing.
    ASSERT_TRUE(updater->FinalizeData(Record("HST", kHst1, kHst2)));
    EXPECT_EQ(updater->LogWrongChecksums(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(TLEUpdater, FailedDownloadsKeepTheStoredRecordsAndStillRunTheCallbacks)
{
    // Each row gives the reply, the time to let pass and the start of the one line expected. Line
    // breaks in an error text become spaces so that the entry stays on one line. A reply with
    // status 200 still fails when its text is empty or holds no element sets.
    const struct {
        const char* what;
        Plat::FakeReply reply;
        double seconds;
        std::string line;
    } cases[] = {
        {"http error", Plat::FakeReply::Body(404, "gone"), 0.1, "TLEData Download Error : www.error[HTTP 404]"},
        {"empty text", Plat::FakeReply::Body(200, ""), 0.1, "TLEData Download Error : www.error[]"},
        {"transport", Plat::FakeReply::Failure("Cannot connect\nnow"), 0.1,
         "TLEData Download Error : www.error[Cannot connect now]"},
        {"time-out", Plat::FakeReply::Hang(), 9.9, "TLEData Download Error - timeout"},
        {"no element sets", Plat::FakeReply::Body(200, "<html>busy</html>"), 0.1, "TLEDataTLE Data Parse Error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        updater->ClearAll();
        calls = 0;
        // The name Old is not renamed, so it shows that the records in use are the stored ones and
        // not part of a reply.
        PlayerPrefs::SetString("TLEData", Record("Old", kHst1, kHst2));
        host.web().Add(kUrl, c.reply);
        Plat::Testing::LogCapture log;
        EXPECT_FALSE(updater->CheckIfLoadFinishedAndLoadIfNot(Counter()));
        host.StepSeconds(c.seconds);
        // The time limit lies between 9.9 and 10.2 seconds: still loading at the first, given up
        // at the second.
        if (c.reply.hang) {
            EXPECT_EQ(updater->status, Status::Loading);
            host.StepSeconds(0.3);
        }
        EXPECT_EQ(updater->status, Status::Error);
        EXPECT_EQ(log.Count(LogLevel::Info, c.line), 1u) << log.Dump();
        // Waiting callers are told about a failure too, otherwise they would wait forever.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(updater->www, nullptr);
        EXPECT_EQ(updater->tleIDs, (std::vector<std::string>{"Old"}));
        EXPECT_EQ(PlayerPrefs::GetString("TLEData"), Record("Old", kHst1, kHst2));
        // No update time is written after a failure, so a later run does not take the old records
        // for fresh ones.
        EXPECT_FALSE(PlayerPrefs::HasKey("TLEDataLastUpdate"));
        // Nothing runs again in this run.
        host.Step(2);
        EXPECT_EQ(calls, 1);
        // A failed load counts as finished. The answer is true, and no second attempt starts.
        EXPECT_TRUE(updater->CheckIfLoadFinishedAndLoadIfNot(Counter()));
    }
}

TEST_F(TLEUpdater, ClearsAndCancel)
{
    host.web().Add(kUrl, Plat::FakeReply::Hang());
    PlayerPrefs::SetString("TLEData", TwoRecords());
    // Five ticks is an ancient time, so both checks below find the records out of date and begin a
    // download.
    PlayerPrefs::SetString("TLEDataLastUpdate", "5");
    EXPECT_FALSE(updater->CheckIfLoadFinishedAndLoadIfNot(Counter()));
    updater->CancelLoad();
    EXPECT_EQ(updater->status, Status::None);
    EXPECT_EQ(updater->www, nullptr);

    EXPECT_FALSE(updater->CheckIfLoadFinishedAndLoadIfNot(Counter()));
    // This clear drops the running load and its callbacks but keeps the loaded records and the
    // stored keys; ClearAll further down removes those as well.
    updater->ClearNonSerialized();
    EXPECT_EQ(updater->status, Status::None);
    EXPECT_TRUE(updater->onLoad.Empty());
    EXPECT_EQ(updater->tleIDs.size(), 2u);
    EXPECT_TRUE(PlayerPrefs::HasKey("TLEData"));

    updater->ClearAll();
    EXPECT_TRUE(updater->tleIDs.empty());
    // -1 stands for an unknown update time, just as when nothing has been stored.
    EXPECT_EQ(updater->dateTicksLastUpdate, -1);
    EXPECT_TRUE(std::isnan(updater->statusTime));
    EXPECT_FALSE(PlayerPrefs::HasKey("TLEData"));
    EXPECT_FALSE(PlayerPrefs::HasKey("TLEDataLastUpdate"));
    std::string a, b;
    EXPECT_FALSE(updater->Get("hst", a, b, 0.0));
}

TEST_F(TLEUpdater, LoadAllStartsBothAndIssWaitsForBoth)
{
    host.web().Add(kUrl, Plat::FakeReply::Body(200, TwoRecords(), 1));
    // The station's reply comes later than the main one, so after three frames only the main list
    // is complete.
    host.web().Add(kIssUrl, Plat::FakeReply::Body(200, Record("ISS", kIss1, kIss2), 4));
    updater->LoadTLEsAll();
    EXPECT_EQ(updater->status, Status::Loading);
    EXPECT_EQ(station->status, Status::Loading);
    // The station stores under its own key, so the two services do not overwrite each other's
    // records.
    EXPECT_EQ(station->GetVaultKey(), "TLEDataISS");
    host.Step(3);
    EXPECT_EQ(updater->status, Status::Successful);
    // The id iss needs the main list and the history, so it still waits, while hst is ready with
    // the main list alone.
    EXPECT_FALSE(updater->CheckIfLoadFinishedAndLoadIfNot("iss", Counter()));
    EXPECT_TRUE(updater->CheckIfLoadFinishedAndLoadIfNot("hst", Counter()));
    host.Step(3);
    // Only the iss request was queued. The hst request was answered with true, so its callback did
    // not run.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(PlayerPrefs::GetString("TLEDataISS"), Record("ISS", kIss1, kIss2));
    EXPECT_TRUE(updater->CheckIfLoadFinishedAndLoadIfNot("iss", Counter()));
}

TEST_F(TLEUpdater, InstanceIsNeverTheStationComponent)
{
    Plat::SceneObject* other = host.CreatePath("Other");
    other->AddComponent<CalcTLEUpdaterISS>();
    // The station component also counts as an updater by type, so the lookup has to tell the exact
    // kind apart, even on an object that carries only the station.
    EXPECT_EQ(CalcTLEUpdater::Instance(), updater);
    EXPECT_NE(object->GetComponent<CalcTLEUpdaterISS>(), nullptr);
    EXPECT_NE(other->GetComponent<CalcTLEUpdaterISS>(), nullptr);
}

TEST(TLEUpdaterTemplate, InstanceIsMadeFromTheTemplateAndReadsItsFields)
{
    Plat::Testing::TestHost host;
    Caelix::RegisterOrbitsComponents(host.registry());
    // The scene has a template but no objects, so the first call to Instance has to build the
    // service from it.
    ASSERT_TRUE(host.LoadSceneText(R"({"templates": [{"name": "CalcTLEUpdater", "persistent": true, "object":
        {"name": "TLE", "components": [
            {"type": "Caelix.CalcTLEUpdater", "fields": {"downloadFromUrl": "http://127.0.0.1:9/a", "updateOncePerDays": 3}},
            {"type": "Caelix.CalcTLEUpdaterISS", "fields": {"downloadFromUrl": "http://127.0.0.1:9/b"}}]}}],
        "objects": []})"));
    CalcTLEUpdater* u = CalcTLEUpdater::Instance();
    ASSERT_NE(u, nullptr);
    // typeid of the dereferenced pointer gives the object's real type, which a derived station
    // component would not pass.
    EXPECT_EQ(typeid(*u), typeid(CalcTLEUpdater));
    EXPECT_EQ(u->downloadFromUrl, "http://127.0.0.1:9/a");
    EXPECT_EQ(u->updateOncePerDays, 3);
    auto* s = u->GetComponent<CalcTLEUpdaterISS>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->downloadFromUrl, "http://127.0.0.1:9/b");
    EXPECT_TRUE(s->defaultDataPath.empty());
    // Later calls return the object already made and do not build a second one.
    EXPECT_EQ(CalcTLEUpdater::Instance(), u);
}

}  // namespace
