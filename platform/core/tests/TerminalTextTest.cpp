#include "platform/core/TerminalText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Plat::TerminalText::NeedsEscape;
using Plat::TerminalText::Printable;

TEST(TerminalText, EscapesEveryControlCharacterAndKeepsTheRest)
{
    struct Case {
        std::string in;
        bool keepLines;
        std::string out;
    };
    const Case cases[] = {
        {"plain [Mars] 42", false, "plain [Mars] 42"},
        // Title change and screen clear: ESC, BEL.
        {"\x1b]0;owned\x07\x1b[2J", false, "\\x1b]0;owned\\x07\\x1b[2J"},
        {std::string("a\0b", 3), false, "a\\x00b"},
        {"del\x7f", false, "del\\x7f"},
        {"\r\b", false, "\\x0d\\x08"},
        // Line ends and tabs: escaped in one value, kept in a log line.
        {"a\nb\tc", false, "a\\x0ab\\x09c"},
        {"a\nb\tc\x1b", true, "a\nb\tc\\x1b"},
        // The C1 control CSI (U+009B) as UTF-8; U+00A0 and other UTF-8 stay.
        {"--\xC2\x9B"
         "31m",
         false, "--\\u009b31m"},
        {"\xC2\x80\xC2\x9F", false, "\\u0080\\u009f"},
        {"\xC2\xA0 Sch\xC3\xB6n \xE6\x9C\x88", false, "\xC2\xA0 Sch\xC3\xB6n \xE6\x9C\x88"},
        // A lone lead byte at the end is not a C1 control.
        {"end\xC2", false, "end\xC2"},
        {"back\\slash", false, "back\\slash"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Printable(c.in, c.keepLines), c.out) << c.out;
        EXPECT_EQ(NeedsEscape(c.in, c.keepLines), c.out != c.in) << c.out;
    }
}

}  // namespace
