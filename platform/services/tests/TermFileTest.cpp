// The term-file reader keeps every term that reads and logs each problem
// with its file, line and reason.

#include "platform/services/TermFile.h"
#include "testing/LogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Plat::TermFile;

// One input with the whole expected outcome: the terms that must remain and the messages that must
// appear, no more and no fewer.
struct Case {
    const char* what;
    std::string text;
    std::map<std::string, std::string> terms;
    std::vector<std::string> lines;  // logged messages, in order
};

// Builds the warning for a problem, with the file name that the tests pass to Read. Values that
// are not texts have another wording and are written out in their case.
std::string Skipped(int line, const char* reason)
{
    return "Localization: [t.json] line [" + std::to_string(line) + "]: " + reason + "; skipped";
}

TEST(TermFile, KeepsTheTermsThatReadAndLogsEachProblemByLine)
{
    // Most faulty cases put the fault on a line of its own, because a syntax error drops the rest
    // of its line. Invalid UTF-8 does not: "b" is kept on the same line as the bad name. In the
    // cut-short case two objects are open at the end, so the same warning comes twice.
    const std::vector<Case> cases = {
        {"flat and nested", "{\"a/b\": \"x\",\n \"c\": {\"d\": {\"e\": \"y\"}}}", {{"a/b", "x"}, {"c/d/e", "y"}}, {}},
        {"escapes and byte-order mark",
         "\xEF\xBB\xBF{\"q\": \"\\\"\\\\\\/\\n\\t\\u00e9\\ud83d\\ude00\"}",
         {{"q", "\"\\/\n\t\xC3\xA9\xF0\x9F\x98\x80"}},
         {}},
        {"invalid UTF-8 in a text",
         "{\n\"a\": \"ok\",\n\"b\": \"\xC3\x28\",\n\"c\": \"fine\"\n}",
         {{"a", "ok"}, {"c", "fine"}},
         {Skipped(3, "invalid UTF-8")}},
        {"invalid UTF-8 in a name", "{\"\xFF\": \"x\", \"b\": \"y\"}", {{"b", "y"}}, {Skipped(1, "invalid UTF-8")}},
        {"overlong and surrogate forms",
         "{\"a\": \"\xC0\xAF\",\n\"b\": \"\xED\xA0\x80\",\n\"c\": \"\xE2\x82\xAC\"}",
         {{"c", "\xE2\x82\xAC"}},
         {Skipped(1, "invalid UTF-8"), Skipped(2, "invalid UTF-8")}},
        {"missing colon drops its line",
         "{\n\"a\" \"x\",\n\"b\": \"y\"\n}",
         {{"b", "y"}},
         {Skipped(2, "\":\" was expected after a term name")}},
        {"unquoted name", "{\n  a: \"x\",\n  \"b\": \"y\"\n}", {{"b", "y"}}, {Skipped(2, "a term name was expected")}},
        {"text not closed on its line",
         "{\n\"a\": \"x,\n\"b\": \"y\"\n}",
         {{"b", "y"}},
         {Skipped(2, "a text is not closed on its line")}},
        {"bad escapes",
         "{\"a\": \"\\q\",\n\"b\": \"\\u12\",\n\"c\": \"\\udc00\",\n\"d\": \"z\"}",
         {{"d", "z"}},
         {Skipped(1, "bad escape in a text"), Skipped(2, "bad \\u escape"),
          Skipped(3, "unpaired surrogate in a \\u escape")}},
        {"non-text values",
         "{\"n\": 3,\n\"l\": [1, \"}\", {\"x\": 2}],\n\"t\": true, \"s\": \"ok\"}",
         {{"s", "ok"}},
         {"Localization: term [n] in [t.json] line [1] is not a text; skipped",
          "Localization: term [l] in [t.json] line [2] is not a text; skipped",
          "Localization: term [t] in [t.json] line [3] is not a text; skipped"}},
        {"cut short",
         "{\"a\": \"x\", \"b\": {\"c\": \"y\"",
         {{"a", "x"}, {"b/c", "y"}},
         {Skipped(1, "the file ends inside an object"), Skipped(1, "the file ends inside an object")}},
        {"text after the end",
         "{\"a\": \"x\"} trailing",
         {{"a", "x"}},
         {Skipped(1, "text after the end of the terms")}},
        {"extra and missing commas",
         "{,\"a\": \"x\",, \"b\": \"y\" \"c\": \"z\"}",
         {{"a", "x"}, {"b", "y"}, {"c", "z"}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture and table for each case, so neither messages nor terms carry over to the
        // next.
        Plat::Testing::LogCapture log;
        Plat::Localization::TermTable terms;
        EXPECT_TRUE(TermFile::Read(c.text, "t.json", terms));
        // Copied into the same ordered map type as the expectation, so that the two compare
        // directly.
        const std::map<std::string, std::string> kept(terms.begin(), terms.end());
        EXPECT_EQ(kept, c.terms);
        std::vector<std::string> lines;
        for (const Plat::Testing::LogLine& l : log.Lines()) lines.push_back(l.message);
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(TermFile, TextThatIsNotAnObjectReadsNothing)
{
    for (const char* text : {"", "   ", "[\"a\"]", "\"a\"", "42", "\xFF{\"a\": \"b\"}"}) {
        Plat::Testing::LogCapture log;
        Plat::Localization::TermTable terms;
        EXPECT_FALSE(TermFile::Read(text, "t.json", terms)) << text;
        EXPECT_TRUE(terms.empty());
        EXPECT_TRUE(log.Contains(Plat::LogLevel::Error,
                                 "Localization: [t.json] line [1]: not an object of terms; nothing read"))
            << text;
    }
}

TEST(TermFile, DeepNestingIsSkippedAndReadingGoesOn)
{
    std::string deep;
    // With the outer object as depth 1, these 40 would be depths 2 to 41. The first 31 are opened,
    // and the 32nd, at depth 33, is skipped with the eight inside it.
    for (int k = 0; k < 40; ++k) deep += "{\"k\": ";
    deep += "\"v\"";
    for (int k = 0; k < 40; ++k) deep += "}";
    const std::string text = "{\"d\": " + deep + ",\n\"after\": \"yes\"}";
    Plat::Testing::LogCapture log;
    Plat::Localization::TermTable terms;
    EXPECT_TRUE(TermFile::Read(text, "t.json", terms));
    // "v" lies in the skipped part, so "after" is the only term. Finding it shows that the skip
    // stopped at the right brace and the 31 open objects closed normally.
    EXPECT_EQ(terms.size(), 1u);
    EXPECT_EQ(terms["after"], "yes");
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Warning, Skipped(1, "objects nested too deep")));
}

}  // namespace
