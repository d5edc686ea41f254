/*
 * Checks which runs of text get wrapped in bidi isolate marks and which text comes back as it was.
 * Expected texts are written with brackets, which Marked turns into the real marks before the
 * comparison. One table covers the number forms; the later tests cover tags, repeated wrapping and
 * malformed bytes.
 */
#include "platform/text/BidiIsolate.h"

#include <gtest/gtest.h>

#include <string>

namespace Plat {
namespace {

// "[" and "]" stand for the isolate marks in the expected texts.
std::string Marked(const std::string& s)
{
    std::string out;
    for (char c : s) {
        if (c == '[')
            out += "\u2068";
        else if (c == ']')
            out += "\u2069";
        else
            out += c;
    }
    return out;
}

TEST(BidiIsolate, WrapsNumbersAndCoordinates)
{
    // A space joins digits only before a group of three: "1 234 567" is one run, "1 2345" is two.
    // A minus after a letter stays outside, as does the closing point of "1.".
    struct Case {
        const char* input;
        const char* expected;
    } cases[] = {
        {"12.5\u00B0", "[12.5\u00B0]"},
        {"-3", "[-3]"},
        {"1 234", "[1 234]"},
        {"1 234 567 km", "[1 234 567] km"},
        {"12 apples", "[12] apples"},
        {"1 2345", "[1] [2345]"},
        {"12\u00B034\u203256\u2033 N", "[12\u00B034\u203256\u2033] N"},
        {"+5.0 / -2", "[+5.0] / [-2]"},
        {"x-3", "x-[3]"},
        {"3%", "[3%]"},
        {"12:30:05", "[12:30:05]"},
        {"2024/01/05", "[2024/01/05]"},
        {"1.", "[1]."},
        {"\u05D0 42 \u05D1", "\u05D0 [42] \u05D1"},
        {"\u06F1\u06F2", "[\u06F1\u06F2]"},
        {"5 770K (5 500\u00B0C)", "[5 770K] ([5 500\u00B0C])"},
        {"-12\u00B0F", "[-12\u00B0F]"},
        {"12km/h", "[12km]/h"},
        {"3x4", "[3]x[4]"},
        {"7days", "[7]days"},
        {"no digits", "no digits"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BidiIsolate::WrapNumbers(std::string(c.input)), Marked(c.expected)) << c.input;
}

TEST(BidiIsolate, LeavesTagsAndExistingIsolatesAlone)
{
    EXPECT_EQ(BidiIsolate::WrapNumbers(std::string("<size=12>5</size>")), Marked("<size=12>[5]</size>"));
    EXPECT_EQ(BidiIsolate::WrapNumbers(std::string("<color=#FF0000>7")), Marked("<color=#FF0000>[7]"));
    // With false, tags are not skipped, so the 12 inside the angle brackets is wrapped like other
    // text.
    EXPECT_EQ(BidiIsolate::WrapNumbers(std::string("<size=12>"), false), Marked("<size=[12]>"));
    // Wrapping twice changes nothing more.
    const std::string once = BidiIsolate::WrapNumbers(std::string("a 12 b -4"));
    EXPECT_EQ(BidiIsolate::WrapNumbers(once), once);
    EXPECT_EQ(BidiIsolate::Isolate("x"), Marked("[x]"));
    EXPECT_EQ(BidiIsolate::Isolate(""), "");
}

TEST(BidiIsolate, MalformedUtf8IsKeptWhenNothingChanges)
{
    const std::string bad("\xff\xfe", 2);
    EXPECT_EQ(BidiIsolate::WrapNumbers(bad), bad);
    // The digit forces a change here, and the bad byte comes out as U+FFFD (EF BF BD).
    EXPECT_EQ(BidiIsolate::WrapNumbers(std::string("\xff") + "1"), Marked("\xEF\xBF\xBD[1]"));
}

}  // namespace
}  // namespace Plat
