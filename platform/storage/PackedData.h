#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Plat {

// Read-only access to the data packed with the app (scenes, tables, terms).
// The root is, in this order: the folder set with SetRoot; a "content" folder
// next to the executable; the repository's content folder that the build
// recorded. Relative paths go through SafePath::Join, so a path taken from a
// content file or a download can never reach outside the root.
//
// What the build converts (font packages, for one) lies in a second folder,
// the generated data: the folder set with SetGeneratedRoot, else the build
// tree's "generated" folder that the build recorded; further roots may be
// added (AddGeneratedRoot). A file the root lacks is looked up in the
// generated data, then in the added roots in the order added.
struct PackedData {
    // Resolves the root once and logs it; later calls return the same answer.
    // False (logged) when no root exists; reads then fail.
    static bool Prepare();

    // Uses root for all reads (tests, installed layouts); empty restores the search.
    static void SetRoot(const std::filesystem::path& root);
    // Further read-only roots for what the build generates (its packages):
    // a relative path missing under the root is looked up in these, in the
    // order added. Clear empties the list.
    static void AddGeneratedRoot(const std::filesystem::path& root);
    static void ClearGeneratedRoots();
    // The root in use, empty when none was found.
    static std::filesystem::path Root();
    // Empty restores the recorded folder.
    static void SetGeneratedRoot(const std::filesystem::path& root);
    static std::filesystem::path GeneratedRoot();

    static std::optional<std::filesystem::path> Resolve(std::string_view relative);
    static bool Exists(std::string_view relative);
    static std::optional<std::string> ReadText(std::string_view relative);
    static std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view relative);
};

}  // namespace Plat
