#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Plat {

// Joins a relative path that may come from outside (a downloaded manifest, a
// content file) onto a root folder so that the result always stays inside it.
//
// Accepted: components separated by "/", with empty and "." components
// ignored ("a//./b" is "a/b"). Refused (empty result and an error log): an
// empty path or one that names the root itself, an absolute path, any ".."
// component, a backslash, a NUL byte, or more than 4096 bytes. Symbolic links
// inside the root are not resolved; the root's own content is trusted.
struct SafePath {
    static constexpr std::size_t MaxLength = 4096;

    // True when relative passes the rules above (no log).
    static bool IsSafeRelative(std::string_view relative);

    // A bounded, printable copy of outside text for log lines (control bytes as '?').
    static std::string Printable(std::string_view text);

    // root / relative, normalised, or nothing (logged) when refused.
    static std::optional<std::filesystem::path> Join(const std::filesystem::path& root, std::string_view relative);
};

}  // namespace Plat
