#pragma once
// The first `count` characters of a UTF-8 text (code points, so that a cut
// never splits a letter); the whole text when it has no more.

#include <cstddef>
#include <string>
#include <string_view>

namespace Caelix::UI {

inline std::string TextPrefix(std::string_view text, std::size_t count)
{
    std::size_t i = 0, n = 0;
    while (i < text.size()) {
        if (n == count) break;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        i += len;
        ++n;
    }
    return std::string(text.substr(0, std::min(i, text.size())));
}

}  // namespace Caelix::UI
