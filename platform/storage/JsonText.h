#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Plat {

// JSON text in and out without exceptions.
struct JsonText {
    // The parsed value, or nothing when text is not valid JSON (logged with
    // what, the name of the source, e.g. a file path).
    static std::optional<nlohmann::json> TryParse(std::string_view text, std::string_view what);
    // Packed data at a relative path, parsed; nothing when missing or invalid.
    static std::optional<nlohmann::json> ReadPacked(std::string_view relative);
    // Compact text (indent < 0) or indented; invalid UTF-8 in strings is
    // replaced by U+FFFD instead of failing.
    static std::string Dump(const nlohmann::json& value, int indent = -1);
};

}  // namespace Plat
