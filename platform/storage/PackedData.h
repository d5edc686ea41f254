#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Plat {

// Read-only access to the data packed with the app (scenes, tables, terms,
// and the packages the build's converters generate). The data may be spread
// over several roots, searched in order: a relative path resolves under the
// first root that holds it. The roots are, in this order of choice: those set
// with SetRoot / SetRoots; a "content" folder next to the executable (with a
// "generated" folder beside it when there is one); the roots the build
// recorded (BuildRoots: the repository's content folder, then the build
// tree's generated content). Relative paths go through SafePath::Join, so a
// path taken from a content file or a download can never reach outside a root.
struct PackedData {
    // Resolves the roots once and logs them; later calls return the same
    // answer. False (logged) when the first root does not exist; reads then
    // fail. A later root that is missing is logged and skipped.
    static bool Prepare();

    // Uses root alone for all reads (tests, installed layouts); empty restores the search.
    static void SetRoot(const std::filesystem::path& root);
    // Uses these roots, searched in order; empty restores the search.
    static void SetRoots(std::vector<std::filesystem::path> roots);
    // The roots the build recorded: the repository's reviewed content, then
    // the generated content of the build tree this library was built in.
    static std::vector<std::filesystem::path> BuildRoots();
    // The first root in use, empty when none was found.
    static std::filesystem::path Root();
    // Every root in use, in search order.
    static std::vector<std::filesystem::path> Roots();
    // The root holding relative (a file or a folder), else the first root;
    // empty when there is no root.
    static std::filesystem::path RootOf(std::string_view relative);

    // The path of relative under the root that holds it (else under the
    // first root), or nothing when it is refused or there is no root.
    static std::optional<std::filesystem::path> Resolve(std::string_view relative);
    static bool Exists(std::string_view relative);
    static std::optional<std::string> ReadText(std::string_view relative);
    static std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view relative);
};

}  // namespace Plat
