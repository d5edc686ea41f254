#pragma once
// Plat::TerminalText: text as it may go to a terminal. Control characters
// (C0 controls, DEL and the C1 controls U+0080..U+009F) would move the
// cursor, change colours or retitle the window; they are written escaped
// instead: "\x1b" for a byte below 0x20 or DEL, "\u009b" for a C1 control.
// Everything else, other UTF-8 and the backslash among it, is kept.

#include <string>
#include <string_view>

namespace Plat::TerminalText {

// `keepLines`: line ends and tabs stay as they are (a log line that holds
// several lines); otherwise they are escaped too (a single value).
std::string Printable(std::string_view text, bool keepLines = false);

// Whether Printable would change the text.
bool NeedsEscape(std::string_view text, bool keepLines = false);

}  // namespace Plat::TerminalText
