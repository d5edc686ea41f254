#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Plat {

// The app's writable data folder: preferences, downloaded content, logs.
// On the desktop it is $XDG_DATA_HOME/caelix when XDG_DATA_HOME is an absolute
// path, else ~/.local/share/caelix (home from $HOME, else the user database).
// Tests point it at a temporary folder with SetOverride. The folder is
// created (owner-only access) the first time Path() is asked for.
//
// Relative paths given to the file operations may come from outside input:
// they go through SafePath::Join, so "..", absolute paths and backslashes are
// refused and nothing outside the folder is ever read or written.
struct DataFolder {
    static constexpr const char* AppFolderName = "caelix";

    // The folder, created on demand. Empty when it cannot be created (logged).
    static std::filesystem::path Path();
    // The folder that Path() would use, without creating it.
    static std::filesystem::path DefaultPath();

    // Uses path instead of the default (tests); an empty path restores it.
    static void SetOverride(const std::filesystem::path& path);

    // Path() joined with an outside relative path, or nothing when refused.
    static std::optional<std::filesystem::path> Resolve(std::string_view relative);

    static bool Exists(std::string_view relative);
    static std::optional<std::string> ReadText(std::string_view relative);
    static std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view relative);
    // Atomic replace (see FileIO::WriteAtomic); parent folders are created.
    static bool WriteText(std::string_view relative, std::string_view text);
    static bool WriteBytes(std::string_view relative, std::span<const std::uint8_t> bytes);
    // Removes one file; true when it is gone afterwards.
    static bool Delete(std::string_view relative);
};

}  // namespace Plat
