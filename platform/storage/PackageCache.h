#pragma once
// Plat::PackageCache: the platform's cache of downloaded content packages,
// the folder "PackageCache" in the app's data folder. Clear empties it and
// nothing else: it takes no path from outside, refuses a cache root that is
// a link or not a folder, and removes links found inside as links (what
// they point to is never touched), so nothing outside the root is deleted.
// The packages the content loaders keep in the data folder itself are not
// part of it. Main thread only.

#include <filesystem>
#include <string_view>

namespace Plat {

struct PackageCache {
    static constexpr const char* FolderName = "PackageCache";

    // The cache root (not created); empty when the data folder has none.
    static std::filesystem::path Root();
    // Whether the cache can answer: its root is known, which needs the data
    // folder (made on first use). Loads that consult the cache wait for it.
    static bool ready();
    // Whether the cache holds any version of the package file `fileName` (a
    // bare file name): the file itself below the root, or a folder of that
    // name holding at least one version. Links never count; a name with a
    // "/", a backslash, a NUL, "." or ".." is refused (false).
    static bool HoldsAnyVersion(std::string_view fileName);
    // Removes every entry below the root; true when it is empty afterwards
    // (or does not exist). A refused root or a failed removal is logged.
    static bool Clear();
};

}  // namespace Plat
