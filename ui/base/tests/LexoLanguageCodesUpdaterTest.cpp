/*
 * Adds two localization sources to the shared Localization instance, some of their languages
 * without a code, then runs the updater twice and checks the codes it writes and the lines it
 * logs. The indices used afterwards follow the order in which the sources and languages were
 * added.
 */
#include "platform/services/Localization.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"
#include "ui/base/LexoLanguageCodesUpdater.h"

#include <gtest/gtest.h>

namespace {

Plat::Localization::Language Lang(const char* name, const char* code)
{
    Plat::Localization::Language l;
    l.name = name;
    l.code = code;
    return l;
}

TEST(LexoLanguageCodesUpdater, FillsBulgarianAndLogsOtherEmptyCodes)
{
    Plat::Testing::TestHost host;
    Plat::Localization& loc = Plat::Localization::Instance();
    Plat::Localization::Source first;
    first.name = "Main";
    first.languages.push_back(Lang("English", "en"));
    first.languages.push_back(Lang("Bulgarian", ""));
    Plat::Localization::Source second;
    second.name = "Extra";
    second.languages.push_back(Lang("Klingon", ""));
    second.languages.push_back(Lang("Bulgarian", ""));
    loc.AddSource(std::move(first));
    loc.AddSource(std::move(second));

    // Created after the sources are in place, so nothing logged while adding them can enter the
    // exact counts below.
    Plat::Testing::LogCapture log;
    LexoLanguageCodesUpdater::UpdateLanguageCodes();

    const auto& sources = loc.Sources();
    EXPECT_EQ(sources[0].languages[0].code, "en");
    EXPECT_EQ(sources[0].languages[1].code, "bg");
    EXPECT_EQ(sources[1].languages[0].code, "");
    EXPECT_EQ(sources[1].languages[1].code, "bg");
    // The message shows Code[] although the entry now holds bg: it prints the value from before
    // the fill.
    EXPECT_EQ(log.Count(Plat::LogLevel::Info, "Updated Empty Language Code For : Name[Bulgarian] Code[]"), 2u);
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Error, "Found Empty Language Code For : Name[Klingon] Code[]"));
    EXPECT_EQ(log.Count(Plat::LogLevel::Error), 1u);

    // A second run finds only the language still without a code.
    log.Clear();
    LexoLanguageCodesUpdater::UpdateLanguageCodes();
    EXPECT_EQ(log.Lines().size(), 1u);
    // Selecting by bg can succeed here because the updater has written that code into the entry.
    EXPECT_TRUE(loc.CurrentLanguageCode("bg"));
    EXPECT_EQ(loc.CurrentLanguage(), "Bulgarian");
}

}  // namespace
