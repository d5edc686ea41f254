/*
 * Checks UTF-8 decoding and encoding, including input that is not valid.
 */
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace Plat {
namespace {

TEST(Utf8, DecodesValidTextAndReplacesBadSequences)
{
    struct Case {
        std::string input;
        std::u32string expected;
    } cases[] = {
        {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8C\x8D", U"a\u00E9\u20AC\U0001F30D"},
        {"\xFF", U"\uFFFD"},
        {"\xC3", U"\uFFFD"},                 // truncated
        {"\xE2\x82", U"\uFFFD"},             // truncated
        {"\xC0\xAF", U"\uFFFD"},             // overlong
        {"\xED\xA0\x80", U"\uFFFD"},         // surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD"},     // above U+10FFFF
        {"\xE2\x28\xA1", U"\uFFFD(\uFFFD"},  // bad continuation
        {"", U""},
    };
    // A bad sequence becomes one U+FFFD, not one for each byte: F4 90 80 80 gives a single
    // character. In E2 28 A1 the '(' cannot continue the sequence, so it is kept between two
    // replacements.
    for (const Case& c : cases) EXPECT_EQ(Utf8::Decode(c.input), c.expected);
}

TEST(Utf8, EncodesAndRoundTrips)
{
    const std::u32string text = U"x\u05D0\u0628\u2068\U0001F30D";
    EXPECT_EQ(Utf8::Decode(Utf8::Encode(text)), text);
    // A lone surrogate has no UTF-8 form; EF BF BD is U+FFFD.
    EXPECT_EQ(Utf8::Encode(std::u32string(1, static_cast<char32_t>(0xD800))), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace Plat
