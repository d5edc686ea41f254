#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Caelix {

// Outside text (web replies, stored preferences) made safe to keep and show
// as plain text: control characters (U+0000-U+001F, U+007F) and the
// rich-text brackets "<" and ">" are dropped, invalid UTF-8 bytes are
// dropped, and the result is cut to at most maxBytes at a character
// boundary. Never throws.
struct PlainText {
    static constexpr std::size_t DefaultMaxBytes = 128;

    static std::string Clean(std::string_view text, std::size_t maxBytes = DefaultMaxBytes);
};

}  // namespace Caelix
