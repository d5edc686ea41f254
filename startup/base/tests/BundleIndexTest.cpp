/*
 * Feeds ReadEntries one list per case, with the entry under test between two good ones, and checks
 * what comes back and what is logged. One table drives it, so a new rule for entries needs only
 * another row.
 */
#include "startup/base/BundleIndex.h"
#include "testing/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Source = BundleIndex::Source;

// Every registry reads its package list through these: a refused entry is
// skipped with a line naming the registry, the entries around it stay.
TEST(BundleIndex, ReadsEntriesAndRefusesUnsafeOrUnreadableOnes)
{
    // source and size are compared only for accepted rows and refusal only for refused ones, hence
    // the filler values.
    struct Case {
        const char* entry;
        bool accepted;
        Source source;
        std::int64_t size;
        const char* refusal;
    };
    // Without a source an entry means StreamingAssets, and a size that is missing or not a number
    // reads as 0 without refusing the entry. A source may be a number or a name. In the backslash
    // row JSON turns the two characters into one, so the path and the expected line both hold a
    // single backslash.
    const Case cases[] = {
        {R"({"path": "Bodies/a.bundle", "size": 12})", true, Source::StreamingAssets, 12, nullptr},
        {R"({"path": "Bodies/a.bundle", "source": 2})", true, Source::PersistentData, 0, nullptr},
        {R"({"path": "Bodies/a.bundle", "source": "DownloadFromCloud"})", true, Source::DownloadFromCloud, 0, nullptr},
        {R"({"path": "Bodies/a.bundle", "size": "big"})", true, Source::StreamingAssets, 0, nullptr},
        {R"({"size": 3})", false, {}, 0, "Test Bundle Source Refused : entry without a path"},
        {R"("Bodies/a.bundle")", false, {}, 0, "Test Bundle Source Refused : entry without a path"},
        {R"({"path": "/etc/a.bundle"})", false, {}, 0, "Test Bundle Source Refused : path[/etc/a.bundle]"},
        {R"({"path": "Bodies/../../a.bundle"})", false, {}, 0, "Test Bundle Source Refused : path[Bodies/../../a.bundle]"},
        {R"({"path": "Bodies\\a.bundle"})", false, {}, 0, "Test Bundle Source Refused : path[Bodies\\a.bundle]"},
        {R"({"path": ""})", false, {}, 0, "Test Bundle Source Refused : path[]"},
        {R"({"path": "Bodies/a.bundle", "source": 5})", false, {}, 0,
         "Test Bundle Source Refused : source of path[Bodies/a.bundle]"},
        {R"({"path": "Bodies/a.bundle", "source": "Web"})", false, {}, 0,
         "Test Bundle Source Refused : source of path[Bodies/a.bundle]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Plat::Testing::LogCapture log;
        // Each row must be valid JSON, since parse throws on anything else.
        const nlohmann::json list = nlohmann::json::parse(std::string("[{\"path\": \"first\"}, ") + c.entry +
                                                          ", {\"path\": \"last\"}]");
        const auto entries = BundleIndex::ReadEntries(list, "Test");
        // Two neighbours plus the entry make 3, or 2 when it is refused. ASSERT stops on a wrong
        // count before entries[1] is read.
        ASSERT_EQ(entries.size(), c.accepted ? 3u : 2u);
        EXPECT_EQ(entries.front().path, "first");
        EXPECT_EQ(entries.back().path, "last");
        if (c.accepted) {
            EXPECT_EQ(entries[1].source, c.source);
            EXPECT_EQ(entries[1].size, c.size);
            EXPECT_EQ(log.Count(Plat::LogLevel::Error), 0u);
        } else {
            EXPECT_TRUE(log.Contains(Plat::LogLevel::Error, c.refusal)) << log.Dump();
        }
    }
    // An object in place of an array gives an empty list.
    EXPECT_TRUE(BundleIndex::ReadEntries(nlohmann::json::object(), "Test").empty());
}

}  // namespace
