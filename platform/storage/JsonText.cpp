/*
 * Wraps nlohmann::json so that bad input gives an empty optional and a log line; ReadPacked feeds
 * text from PackedData through TryParse.
 */
#include "platform/storage/JsonText.h"

#include "platform/storage/PackedData.h"
#include "platform/storage/SafePath.h"
#include "platform/core/Log.h"

namespace Plat {

std::optional<nlohmann::json> JsonText::TryParse(std::string_view text, std::string_view what)
{
    // With exceptions off, a syntax error yields a discarded value. The text "null" is valid and
    // gives a JSON null, not an empty optional.
    nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) {
        Log::Error("Invalid JSON [" + SafePath::Printable(what) + "]");
        return std::nullopt;
    }
    return value;
}

std::optional<nlohmann::json> JsonText::ReadPacked(std::string_view relative)
{
    const std::optional<std::string> text = PackedData::ReadText(relative);
    if (!text) return std::nullopt;
    return TryParse(*text, relative);
}

std::string JsonText::Dump(const nlohmann::json& value, int indent)
{
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace Plat
