/*
 * Checks that PlainText::Clean drops control characters, angle brackets and malformed UTF-8, and
 * that its byte limit never splits a character.
 */
#include "engine/location/PlainText.h"

#include <gtest/gtest.h>

namespace {

using Caelix::PlainText;

TEST(PlainText, DropsControlsMarkupBracketsAndInvalidUtf8)
{
    // In the fifth case 0xC3 opens a two-byte character, but "(" cannot continue it, so only the
    // lead byte is dropped.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Bratislava", "Bratislava"},
        {"K\xC3\xB6ln", "K\xC3\xB6ln"},
        {"a\r\nb\tc\x7F", "abc"},
        {"<color=red>Paris</color>", "color=redParis/color"},
        {"bad\xFF\xC3(", "bad("},
        {"\xED\xA0\x80x", "x"},  // a surrogate code point
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PlainText::Clean(c.in), c.out) << c.in;
}

TEST(PlainText, CutsAtACharacterBoundary)
{
    // The last character fills bytes three and four, so a limit of three leaves two bytes.
    EXPECT_EQ(PlainText::Clean("ab\xC3\xB6", 3), "ab");
    EXPECT_EQ(PlainText::Clean("abcdef", 4), "abcd");
    EXPECT_EQ(PlainText::Clean(std::string(1000, 'x')).size(), PlainText::DefaultMaxBytes);
}

}  // namespace
