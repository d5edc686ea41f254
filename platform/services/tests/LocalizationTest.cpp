/*
 * Tests Localization through its shared instance: loading folders, looking terms up, switching
 * languages and reporting bad input. The input comes from the project's own terms, from a fixture
 * folder of faulty files, from folders written to the temporary directory and from a source built
 * in memory. Each test starts with a cleared instance and a log capture, and several compare the
 * complete list of messages, so an added or reworded log line makes them fail.
 */
#include "platform/services/Localization.h"
#include "testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using Plat::Localization;

namespace {

// The instance outlives each test, so it is cleared on both sides: before, against what other code
// left behind, and after, so that nothing loaded here leaks into the next test.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override { loc.Clear(); }
    void TearDown() override { loc.Clear(); }

    // The logged messages so far, in order.
    std::vector<std::string> Lines() const
    {
        // Copies just the message texts, so that a test can compare them with a plain list of
        // strings.
        std::vector<std::string> messages;
        for (const Plat::Testing::LogLine& line : log.Lines()) {
            messages.push_back(line.message);
        }
        return messages;
    }

    // Makes `dir` and gives a function that writes a file into it.
    static auto Writer(const std::filesystem::path& dir)
    {
        std::filesystem::create_directories(dir);
        // The path is captured by value because the returned function outlives the `dir`
        // reference. An ASSERT in it leaves this function only, not the test that called it.
        return [dir](const char* name, const std::string& text) {
            // Binary mode keeps the bytes as given, which matters for the invalid UTF-8 and the
            // line numbers expected below.
            std::FILE* f = std::fopen((dir / name).string().c_str(), "wb");
            ASSERT_NE(f, nullptr);
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);
        };
    }

    Plat::Testing::LogCapture log;
    Localization& loc = Localization::Instance();
};

TEST_F(LocalizationTest, LoadsContentTermsAndStartsInEnglish)
{
    ASSERT_TRUE(loc.LoadFolder(CAELIX_SOURCE_DIR "/content/terms"));
    // The shipped terms must load without a single message.
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    EXPECT_EQ(loc.CurrentLanguageCode(), "en");
    EXPECT_EQ(loc.GetTranslation("basics/dist/km_abbr"), "km");
    EXPECT_EQ(loc.GetTranslation("basics/dist/km_abbr", "German"), "km");
    EXPECT_EQ(loc.GetTranslation("basics/num/million", "German"), "Millionen");
    EXPECT_EQ(loc.GetAllLanguages(), (std::vector<std::string>{"English", "German", "Persian", "Korean", "Chinese"}));
    // Same order as the names above: entry n of one list belongs to entry n of the other.
    EXPECT_EQ(loc.GetAllLanguagesCode(), (std::vector<std::string>{"en", "de", "fa", "ko", "zh"}));
}

TEST_F(LocalizationTest, MissingTermsFallBackOrGiveEmpty)
{
    ASSERT_TRUE(loc.LoadFolder(CAELIX_SOURCE_DIR "/content/terms"));
    // With German current, a term that German lacks is answered from English, and HasTranslation
    // counts that as present.
    ASSERT_TRUE(loc.CurrentLanguage("German"));
    // A comet's designation is written in English only.
    EXPECT_EQ(loc.GetTranslation("objects/list/comets/encke"), "2P/Encke");
    EXPECT_TRUE(loc.HasTranslation("objects/list/comets/encke"));
    EXPECT_EQ(loc.GetTranslation("no/such/term"), "");
    // Starts non-empty to show that a failed lookup clears the output instead of leaving the old
    // text.
    std::string out = "x";
    EXPECT_FALSE(loc.TryGetTranslation("no/such/term", out));
    EXPECT_TRUE(out.empty());

    // Sources() gives access to the live data, so the setting works without a reload. It turns the
    // fallback off; terms that German does have are still found, as the last two checks show.
    loc.Sources()[0].onMissingTranslation = Localization::MissingTranslation::Empty;
    EXPECT_EQ(loc.GetTranslation("objects/list/comets/encke"), "");
    EXPECT_FALSE(loc.HasTranslation("objects/list/comets/encke"));
    EXPECT_TRUE(loc.TryGetTranslation("basics/dist/ly_plural", out));
    EXPECT_EQ(out, "Lichtjahre");
}

TEST_F(LocalizationTest, ChangeEventFiresOnRealChanges)
{
    ASSERT_TRUE(loc.LoadFolder(CAELIX_SOURCE_DIR "/content/terms"));
    int fired = 0;
    const auto token = loc.OnLocalizeEvent.Add([&fired] { ++fired; });
    // Names and codes match without regard to case.
    EXPECT_TRUE(loc.CurrentLanguage("german"));
    EXPECT_EQ(loc.CurrentLanguage(), "German");
    EXPECT_EQ(fired, 1);
    // "DE" is the language already in use: the call succeeds, but nothing changes, so the event
    // does not fire and the count stays at 1.
    EXPECT_TRUE(loc.CurrentLanguageCode("DE"));
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(loc.CurrentLanguageCode("en"));
    EXPECT_EQ(fired, 2);
    // A refused change returns false, logs one line and leaves both the language and the count
    // alone.
    EXPECT_FALSE(loc.CurrentLanguage("Klingon"));
    EXPECT_FALSE(loc.CurrentLanguageCode(""));
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    const std::vector<std::string> expected = {"Localization: unknown language [Klingon]",
                                               "Localization: unknown language code []"};
    EXPECT_EQ(Lines(), expected);
    // The handler refers to the local `fired`, while the event belongs to the shared instance, so
    // it must be gone before this function returns.
    loc.OnLocalizeEvent.Remove(token);
}

TEST_F(LocalizationTest, BadFilesAreRefusedAndLogged)
{
    // Loading still succeeds, because the faults are in single entries and files.
    ASSERT_TRUE(loc.LoadFolder(CAELIX_SOURCE_DIR "/platform/services/tests/fixtures/badterms"));
    // Nested keys are joined with "/"; non-text values are skipped.
    EXPECT_EQ(loc.GetTranslation("basics/num/kilo"), "kilo");
    EXPECT_EQ(loc.GetTranslation("flat/term"), "flat");
    EXPECT_FALSE(loc.HasTranslation("basics/num/count", "English"));
    // A file name that leaves the folder is not read.
    EXPECT_EQ(loc.Sources()[0].languages.size(), 4u);
    EXPECT_TRUE(loc.Sources()[0].languages[1].terms.empty());
    // A file cut short keeps the terms before the cut.
    EXPECT_EQ(loc.GetTranslation("basics/num/kilo", "Broken"), "kilo");
    // A count of one in the language's own table shows that "kilo" came from the broken file and
    // not from the fallback.
    EXPECT_EQ(loc.Sources()[0].languages[2].terms.size(), 1u);
    const std::vector<std::string> expected = {
        "Localization: term [basics/num/count] in [" CAELIX_SOURCE_DIR
        "/platform/services/tests/fixtures/badterms/en.json] line [2] is not a text; skipped",
        "Localization: refused file name [../../../../content/terms/en.json] of language [Escaper]",
        "Localization: [" CAELIX_SOURCE_DIR
        "/platform/services/tests/fixtures/badterms/broken.json] line [1]: the file ends inside an object; skipped",
        "Localization: language entry without a name in [" CAELIX_SOURCE_DIR
        "/platform/services/tests/fixtures/badterms/languages.json]",
    };
    EXPECT_EQ(Lines(), expected);

    // Without this the messages above would be counted again in the check for one line.
    log.Clear();
    EXPECT_FALSE(loc.LoadFolder(CAELIX_SOURCE_DIR "/platform/services/tests/fixtures/none"));
    ASSERT_EQ(Lines().size(), 1u);
}

TEST_F(LocalizationTest, MissingCodesCanBeFilledIn)
{
    ASSERT_TRUE(loc.LoadFolder(CAELIX_SOURCE_DIR "/platform/services/tests/fixtures/badterms"));
    ASSERT_TRUE(loc.CurrentLanguage("Bulgarian"));
    EXPECT_EQ(loc.CurrentLanguageCode(), "");
    // The code cannot select the language until SetLanguageCode has given it one.
    EXPECT_FALSE(loc.CurrentLanguageCode("bg"));
    EXPECT_TRUE(loc.SetLanguageCode("bulgarian", "bg"));
    EXPECT_EQ(loc.CurrentLanguageCode(), "bg");
    // Written straight into the source, and the getter shows it at once, so the current code is
    // read from there and not from a copy made earlier.
    loc.Sources()[0].languages[3].code = "bu";
    EXPECT_EQ(loc.CurrentLanguageCode(), "bu");
    EXPECT_EQ(loc.GetTranslation("basics/num/kilo"), "кило");
    EXPECT_FALSE(loc.SetLanguageCode("Latin", "la"));
}

TEST_F(LocalizationTest, InMemorySourcesAndClear)
{
    Localization::Source source;
    Localization::Language language;
    language.name = "English";
    language.terms["a"] = "b";
    source.languages.push_back(language);
    loc.AddSource(source);
    // Adding a source to the cleared instance is enough to make its language current; no call
    // selects it.
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    EXPECT_EQ(loc.GetTranslation("a"), "b");
    loc.Clear();
    EXPECT_EQ(loc.CurrentLanguage(), "");
    EXPECT_EQ(loc.GetTranslation("a"), "");
}

TEST_F(LocalizationTest, DeepNestingIsRefused)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "caelix_localization_deep";
    const auto write = Writer(dir);
    write("languages.json", R"({"languages": [{"name": "English", "code": "en", "file": "deep.json"}]})");
    // 200,000 brackets and no object at all. The language must stay listed without terms, at the
    // cost of one message.
    write("deep.json", std::string(100000, '[') + std::string(100000, ']'));
    EXPECT_TRUE(loc.LoadFolder(dir.string()));
    EXPECT_TRUE(loc.Sources()[0].languages[0].terms.empty());
    EXPECT_EQ(Lines().size(), 1u);
    std::filesystem::remove_all(dir);
}

TEST_F(LocalizationTest, AFileWithABadTermKeepsTheOthersAndTheBadOneFallsBack)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "caelix_localization_partial";
    const auto write = Writer(dir);
    write("languages.json", R"({"languages": [{"name": "English", "code": "en", "file": "en.json"},
                                               {"name": "German", "code": "de", "file": "de.json"}]})");
    write("en.json", R"({"body/earth": "Earth", "body/mars": "Mars", "body/moon": "Moon"})");
    write("de.json", "{\n  \"body/earth\": \"Erde\",\n  \"body/mars\": \"M\xE4rs\",\n  \"body/moon\": \"Mond\"\n}\n");
    ASSERT_TRUE(loc.LoadFolder(dir.string()));
    ASSERT_TRUE(loc.CurrentLanguage("German"));
    EXPECT_EQ(loc.GetTranslation("body/earth"), "Erde");
    EXPECT_EQ(loc.GetTranslation("body/moon"), "Mond");
    // German lost this term, so the English text answers, while the terms on either side stay
    // German.
    EXPECT_EQ(loc.GetTranslation("body/mars"), "Mars");
    const std::vector<std::string> expected = {"Localization: [" + (dir / "de.json").string() +
                                               "] line [3]: invalid UTF-8; skipped"};
    EXPECT_EQ(Lines(), expected);
    std::filesystem::remove_all(dir);
}

}  // namespace
