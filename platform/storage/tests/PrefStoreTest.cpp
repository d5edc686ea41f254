/*
 * Puts typed values into the preference store and reads them back, running the same tests on a
 * memory store and on a file store. Further tests close and reopen the file, or offer a path that
 * cannot be used, where the store must fall back to memory. The durability tests fork a child that
 * writes and is killed, then open the file in the parent to see what survived. The last test
 * reaches a store through the process-wide PlayerPrefs, which must be given one first.
 */
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefStore.h"
#include "platform/storage/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Plat::PrefStore;

// Runs every test on an in-memory store and on a file store.
class PrefStoreBoth : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        store = GetParam() ? PrefStore::OpenFile(folder.path() / "prefs.sqlite") : PrefStore::OpenInMemory();
        // OpenFile falls back to memory when the file cannot be used. Without this check the file
        // variant could pass without touching a file.
        ASSERT_EQ(store->IsPersistent(), GetParam());
    }
    // Declared before the store, so it is destroyed after it: the database is closed before its
    // folder goes away.
    TempFolder folder;
    std::unique_ptr<PrefStore> store;
};

// The second argument names the variants, so a test shows up as
// Backends/PrefStoreBoth.DeleteKeyAndDeleteAll/File and not with a bare index.
INSTANTIATE_TEST_SUITE_P(Backends, PrefStoreBoth, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST_P(PrefStoreBoth, MissingKeysGiveDefaults)
{
    EXPECT_FALSE(store->HasKey("GeoLocLat"));
    EXPECT_EQ(store->GetInt("x"), 0);
    EXPECT_EQ(store->GetInt("x", 7), 7);
    EXPECT_EQ(store->GetFloat("x", 2.5f), 2.5f);
    // A missing string with no default given reads as empty, so HasKey is needed to tell it from a
    // stored empty string.
    EXPECT_EQ(store->GetString("x"), "");
    EXPECT_EQ(store->GetString("x", "fallback"), "fallback");
}

TEST_P(PrefStoreBoth, IntRoundTripsIncludingLimits)
{
    for (int v : {0, 1, -1, 2, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        ASSERT_TRUE(store->SetInt("AllowedNetworkReachability", v));
        EXPECT_TRUE(store->HasKey("AllowedNetworkReachability"));
        // The default 99 is not among the values, so a lost value cannot pass for a stored one.
        // The same key is used each round, which also tests overwriting.
        EXPECT_EQ(store->GetInt("AllowedNetworkReachability", 99), v);
    }
}

TEST_P(PrefStoreBoth, FloatRoundTripsBitForBit)
{
    const float values[] = {0.0f,
                            -0.0f,
                            48.1486f,
                            -17.1077f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    for (float v : values) {
        ASSERT_TRUE(store->SetFloat("GeoLocLat", v));
        const float back = store->GetFloat("GeoLocLat", 123.0f);
        // Compares bits, because == would not do: -0.0f equals 0.0f, and a NaN differs even from
        // itself.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(v)) << v;
    }
}

TEST_P(PrefStoreBoth, StringRoundTripsAnyBytes)
{
    // The value with a NUL byte is built with its length, 3 + 1 + 6 = 10. Without it the string
    // would end after "nul".
    const std::string values[] = {"",
                                  "Bratislava",
                                  "Sl\xc3\xb4vensko",
                                  "quote ' and \" and ; DROP TABLE prefs; --",
                                  std::string("nul\0inside", 10),
                                  std::string(100000, 'x')};
    for (const std::string& v : values) {
        ASSERT_TRUE(store->SetString("GeoLocCity", v));
        // For the empty string this shows that a stored "" comes back as "" and is not taken for a
        // missing key, which would give "default".
        EXPECT_EQ(store->GetString("GeoLocCity", "default"), v);
    }
    // The hostile value above did not reach the statement text.
    EXPECT_TRUE(store->SetInt("after", 1));
    EXPECT_EQ(store->GetInt("after"), 1);
}

TEST_P(PrefStoreBoth, KeysAreExactAndMayHoldAnyText)
{
    ASSERT_TRUE(store->SetInt("RequestedPermissionStatus_android.permission.ACCESS_FINE_LOCATION", 3));
    // If this key became part of the statement text, its DELETE would remove the key set one line
    // above, which is read back below.
    ASSERT_TRUE(store->SetInt("key'); DELETE FROM prefs; --", 4));
    ASSERT_TRUE(store->SetInt("", 5));
    EXPECT_EQ(store->GetInt("RequestedPermissionStatus_android.permission.ACCESS_FINE_LOCATION"), 3);
    EXPECT_EQ(store->GetInt("key'); DELETE FROM prefs; --"), 4);
    EXPECT_EQ(store->GetInt(""), 5);
    // Keys are case-sensitive: the same name in lower case is a different key.
    EXPECT_FALSE(store->HasKey("requestedpermissionstatus_android.permission.access_fine_location"));
}

// A key holds one value of one type. Reading it as another type gives the caller's default,
// without conversion, and setting it again replaces both value and type.
TEST_P(PrefStoreBoth, GetOfAnotherTypeGivesDefaultAndSetReplacesType)
{
    ASSERT_TRUE(store->SetFloat("k", 1.5f));
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("k", "d"), "d");
    EXPECT_EQ(store->GetFloat("k"), 1.5f);

    // The text "12" looks like a number on purpose: GetInt must still give -1 and not 12.
    ASSERT_TRUE(store->SetString("k", "12"));
    EXPECT_TRUE(store->HasKey("k"));
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetFloat("k", -1.0f), -1.0f);

    ASSERT_TRUE(store->SetInt("k", 12));
    EXPECT_EQ(store->GetString("k", "d"), "d");
    EXPECT_EQ(store->GetInt("k"), 12);
}

TEST_P(PrefStoreBoth, DeleteKeyAndDeleteAll)
{
    store->SetFloat("GeoLocLat", 1.0f);
    store->SetFloat("GeoLocLon", 2.0f);
    store->SetString("GeoLocCity", "c");
    EXPECT_TRUE(store->DeleteKey("GeoLocLat"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(store->DeleteKey("never-there"));
    EXPECT_FALSE(store->HasKey("GeoLocLat"));
    EXPECT_TRUE(store->HasKey("GeoLocLon"));
    EXPECT_TRUE(store->DeleteAll());
    EXPECT_FALSE(store->HasKey("GeoLocLon"));
    EXPECT_FALSE(store->HasKey("GeoLocCity"));
}

TEST(PrefStore, FileKeepsValuesAcrossReopen)
{
    TempFolder folder;
    // The folder "sub" does not exist, so opening the store has to create it.
    const auto path = folder.path() / "sub" / "prefs.sqlite";
    {
        auto store = PrefStore::OpenFile(path);
        ASSERT_TRUE(store->IsPersistent());
        store->SetInt("i", 42);
        store->SetFloat("f", 0.25f);
        store->SetString("s", "text");
        // Set and deleted before closing, to show that the deletion is stored as well as the
        // values.
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
    }
    auto store = PrefStore::OpenFile(path);
    EXPECT_EQ(store->GetInt("i"), 42);
    EXPECT_EQ(store->GetFloat("f"), 0.25f);
    EXPECT_EQ(store->GetString("s"), "text");
    EXPECT_FALSE(store->HasKey("gone"));
}

TEST(PrefStore, UnusableFileFallsBackToMemory)
{
    TempFolder folder;
    // A folder where the database file should be cannot be opened as one.
    std::filesystem::create_directories(folder.path() / "prefs.sqlite");
    auto store = PrefStore::OpenFile(folder.path() / "prefs.sqlite");
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(store->SetInt("k", 3));
    EXPECT_EQ(store->GetInt("k"), 3);
}

TEST(PrefStore, FileThatIsNotADatabaseIsLeftAloneAndMemoryIsUsed)
{
    TempFolder folder;
    const auto path = folder.path() / "prefs.sqlite";
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("this is not an SQLite database, but it is long enough to have a header......", f);
        std::fclose(f);
    }
    // Size taken before opening, to notice if the store starts a database in this file.
    const auto sizeBefore = std::filesystem::file_size(path);
    auto store = PrefStore::OpenFile(path);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("k", 8), 8);
    EXPECT_EQ(std::filesystem::file_size(path), sizeBefore);
}

// A child process writes values and is killed with SIGKILL right after a Set
// returns; every value it wrote before must be in the file.
TEST(PrefStoreDurability, KillRightAfterSetLosesNothing)
{
    TempFolder folder;
    const auto path = folder.path() / "prefs.sqlite";
    constexpr int kCount = 50;
    // The fork comes before any store is opened, since an SQLite connection must not be carried
    // over into a child process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = PrefStore::OpenFile(path);
        for (int i = 0; i < kCount; ++i) {
            const std::string key = "k" + std::to_string(i);
            store->SetInt(key + "i", i);
            // These sums, such as 49.5, are exact in a float, so the parent can compare them with
            // plain equality.
            store->SetFloat(key + "f", static_cast<float>(i) + 0.5f);
            store->SetString(key + "s", "value " + std::to_string(i));
        }
        store->SetInt("last", kCount);
        // SIGKILL cannot be caught and runs no destructors, so the store is never closed and
        // nothing can be flushed late. The exit after it keeps the child from running on into the
        // test framework.
        std::raise(SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Tells death by a signal from a normal exit, such as the exit with code 3 after the raise.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    auto store = PrefStore::OpenFile(path);
    ASSERT_TRUE(store->IsPersistent());
    // Written last by the child, so finding it means the loop before it ran to its end.
    EXPECT_EQ(store->GetInt("last", -1), kCount);
    for (int i = 0; i < kCount; ++i) {
        const std::string key = "k" + std::to_string(i);
        EXPECT_EQ(store->GetInt(key + "i", -1), i);
        EXPECT_EQ(store->GetFloat(key + "f", -1.0f), static_cast<float>(i) + 0.5f);
        EXPECT_EQ(store->GetString(key + "s"), "value " + std::to_string(i));
    }
}

// The parent kills a child that keeps writing, at a moment it does not
// choose; every write the child reported as returned is in the file.
TEST(PrefStoreDurability, KillFromOutsideDuringWritesLosesNoReturnedSet)
{
    TempFolder folder;
    const auto path = folder.path() / "prefs.sqlite";
    int fds[2];
    // The child reports through this pipe. Each side closes the end it does not use: with the
    // parent's write end still open, the loop that drains the pipe after the kill would never see
    // the end of the data.
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        auto store = PrefStore::OpenFile(path);
        for (int i = 0;; ++i) {
            store->SetInt("n" + std::to_string(i), i);
            // The number is sent only after SetInt has returned, so a number in the pipe stands
            // for a finished write. A write this small to a pipe is atomic, so the parent never
            // gets half a number.
            if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(2);
        }
    }
    ::close(fds[1]);
    // The highest number reported so far, -1 for none. The first loop waits for 100, which means
    // 101 finished writes, or stops early if the child ends.
    int last = -1;
    int value = 0;
    while (last < 100 && ::read(fds[0], &value, sizeof value) == sizeof value) last = value;
    ::kill(child, SIGKILL);
    // Writes reported between the read above and the kill count as well.
    while (::read(fds[0], &value, sizeof value) == sizeof value) last = value;
    ::close(fds[0]);
    int status = 0;
    // Waits until the child is really gone, and its file locks with it, before the parent opens
    // the database.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Fails if the child died early, so the check below cannot pass on a handful of writes or
    // none.
    ASSERT_GE(last, 100);

    auto store = PrefStore::OpenFile(path);
    // Goes only as far as the last reported number. The child may have been killed between a write
    // and its report, so the file may hold one more value, which is no error.
    for (int i = 0; i <= last; ++i) ASSERT_EQ(store->GetInt("n" + std::to_string(i), -1), i) << "lost write " << i;
}

TEST(PlayerPrefs, UsesTheInstalledStore)
{
    Plat::PlayerPrefs::SetStore(PrefStore::OpenInMemory());
    Plat::PlayerPrefs::SetInt("AllowedNetworkReachability", 2);
    EXPECT_EQ(Plat::PlayerPrefs::GetInt("AllowedNetworkReachability"), 2);
    EXPECT_FALSE(Plat::PlayerPrefs::Store().IsPersistent());

    // A new store replaces the first, and the key is gone with it: the value lived in the store
    // and not in PlayerPrefs itself.
    Plat::PlayerPrefs::SetStore(PrefStore::OpenInMemory());
    EXPECT_FALSE(Plat::PlayerPrefs::HasKey("AllowedNetworkReachability"));
    // Takes the test's store out again, so that it does not stay installed for whatever runs next.
    Plat::PlayerPrefs::SetStore(nullptr);
}

}  // namespace
