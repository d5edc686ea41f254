// The package cache: clearing empties its root and nothing outside it, also
// through links placed inside, and refuses a root that is a link.

#include "platform/storage/DataFolder.h"
#include "platform/storage/PackageCache.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Plat {
namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& p)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
}

TEST(PackageCache, ClearEmptiesOnlyTheRootAndNeverFollowsLinks)
{
    Testing::TestHost host;
    Testing::LogCapture logs;
    const fs::path root = PackageCache::Root();
    ASSERT_EQ(root, DataFolder::Path() / "PackageCache");
    EXPECT_TRUE(PackageCache::Clear());  // no root yet: nothing to do
    Touch(root / "Bodies/a.bundle");
    Touch(root / "b.bundle");
    // Beside the cache: the downloaded packages and a folder a link points to.
    Touch(DataFolder::Path() / "Bodies/kept.bundle");
    const fs::path outside = DataFolder::Path() / "Outside";
    Touch(outside / "precious.txt");
    fs::create_directory_symlink(outside, root / "link");
    fs::create_symlink(outside / "precious.txt", root / "fileLink");
    EXPECT_TRUE(PackageCache::Clear());
    EXPECT_TRUE(fs::exists(root));
    EXPECT_TRUE(fs::is_empty(root));
    EXPECT_TRUE(fs::exists(outside / "precious.txt"));
    EXPECT_TRUE(fs::exists(DataFolder::Path() / "Bodies/kept.bundle"));

    // A root that is itself a link is refused.
    fs::remove(root);
    fs::create_directory_symlink(outside, root);
    EXPECT_FALSE(PackageCache::Clear());
    EXPECT_TRUE(fs::exists(outside / "precious.txt"));
    EXPECT_EQ(logs.CountContaining("Package cache root is not a folder"), 1u);
}

}  // namespace
}  // namespace Plat
