// The Control date texts: 12-hour hours, offsets, leading zeros, and the
// class-wide calendar names reloaded on a language change.

#include <gtest/gtest.h>

#include "control/scene/DateControl.h"
#include "control/widgets/time/DateTimeTexts.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "testing/TestHost.h"

namespace {

using CaelixControl::DateControl;
using CaelixControl::DateTimeTexts;
using Plat::DateTime;

TEST(DateTimeTextsFormat, OffsetsAndTwelveHourHours)
{
    struct Case {
        float hours;
        const char* plain;
        const char* padded;
    };
    // The fraction becomes minutes, so 5.75 is 5:45. Padding widens only the positive offsets
    // here; the negative ones read the same both ways. -0.5 has a whole part of zero and must
    // still keep its minus sign.
    const Case cases[] = {{-5.0f, "-5", "-5"}, {3.0f, "+3", "+03"}, {0.0f, "+0", "+00"},
                          {5.5f, "+5:30", "+05:30"}, {5.75f, "+5:45", "+05:45"}, {-3.5f, "-3:30", "-3:30"},
                          {-0.5f, "-0:30", "-0:30"}};
    for (const Case& c : cases) {
        EXPECT_EQ(DateTimeTexts::GMTText(c.hours, false), c.plain) << c.hours;
        EXPECT_EQ(DateTimeTexts::GMTText(c.hours, true), c.padded) << c.hours;
    }
    // Hours 0 and 12 both read 12, since a 12-hour clock has no zero; 13 wraps to 1.
    EXPECT_EQ(DateTimeTexts::Hour12(0), 12);
    EXPECT_EQ(DateTimeTexts::Hour12(12), 12);
    EXPECT_EQ(DateTimeTexts::Hour12(13), 1);
    EXPECT_EQ(DateTimeTexts::Hour12(11), 11);
    // The length counts characters, not bytes: é takes two bytes in UTF-8, so cutting by bytes
    // would lose a letter or split one.
    EXPECT_EQ(DateTimeTexts::Prefix("fé", 2), "fé");
    EXPECT_EQ(DateTimeTexts::Prefix("février", 3), "fév");
}

// Connects one text component per field to a paused clock. No offset is set here, so each test
// chooses its own before checking texts.
class DateTimeTextsTest : public ::testing::Test {
protected:
    DateTimeTextsTest()
    {
        clock = host.scene().CreateObject("Clock")->AddComponent<DateControl>();
        clock->SetPlayType(DateControl::PlayType::Pause);
        auto* obj = host.scene().CreateObject("Texts");
        texts = obj->AddComponent<DateTimeTexts>();
        // Puts each text on an object of its own and returns a raw pointer, which stays owned by
        // the host's scene.
        auto text = [&](const char* name) { return host.scene().CreateObject(name)->AddComponent<Plat::TextComponent>(); };
        year = text("Y");
        month = text("M");
        day = text("D");
        hour = text("H");
        minute = text("Mi");
        ampm = text("AP");
        gmt = text("G");
        texts->date = clock;
        texts->T_Year = {year};
        texts->T_Month = {month};
        texts->T_Day = {day};
        texts->T_Hour = {hour};
        texts->T_Minute = {minute};
        texts->T_AmPm = {ampm};
        texts->T_GMT = {gmt};
    }

    Plat::Testing::TestHost host;
    DateControl* clock = nullptr;
    DateTimeTexts* texts = nullptr;
    Plat::TextComponent *year, *month, *day, *hour, *minute, *ampm, *gmt;
};

TEST_F(DateTimeTextsTest, LocalDateTexts)
{
    clock->SetGMTManual(-5.0f);
    clock->SetDateLocal(DateTime(987, 1, 4, 12, 30, 0));
    texts->hourType12 = true;
    // Refreshes by a direct call, so these checks cover the formatting alone and don't depend on
    // the clock's event reaching the component.
    texts->UpdateDate();
    EXPECT_EQ(year->text(), "987");
    // The class-wide short name is lower case ("jan"), so the capitals are made when the text is
    // written.
    EXPECT_EQ(month->text(), "JAN");
    EXPECT_EQ(day->text(), "4");
    EXPECT_EQ(hour->text(), "12");  // noon
    EXPECT_EQ(minute->text(), "30");
    EXPECT_EQ(ampm->text(), "pm");
    EXPECT_EQ(gmt->text(), "-5");

    clock->SetGMTManual(3.0f);
    clock->SetDateLocal(DateTime(2024, 12, 9, 0, 5, 0));
    texts->yearLZ = texts->dayLZ = texts->hourLZ = texts->minuteLZ = texts->gmtLZ = true;
    texts->UpdateDate();
    EXPECT_EQ(month->text(), "DEC");
    EXPECT_EQ(day->text(), "09");
    EXPECT_EQ(hour->text(), "12");  // midnight
    EXPECT_EQ(minute->text(), "05");
    EXPECT_EQ(ampm->text(), "am");
    EXPECT_EQ(gmt->text(), "+03");
    // hourLZ is still on from above, so midnight reads "00" in 24-hour form where the 12-hour form
    // gave "12".
    texts->hourType12 = false;
    texts->UpdateDate();
    EXPECT_EQ(hour->text(), "00");
}

TEST_F(DateTimeTextsTest, TextsFollowTheClockWhileEnabled)
{
    // The fixture assigns the clock and texts after adding the component, so switching it off and
    // on runs the enable step again with all of them in place.
    texts->enabled(false);
    texts->enabled(true);
    clock->SetGMTManual(0.0f);
    clock->SetDate(DateTime(2021, 2, 1, 7, 8, 0, Plat::DateTimeKind::Utc));
    EXPECT_EQ(day->text(), "1");
    EXPECT_EQ(minute->text(), "8");
    texts->enabled(false);
    clock->SetDate(DateTime(2021, 2, 2, 7, 8, 0, Plat::DateTimeKind::Utc));
    // The clock has moved on to the 2nd, and the old "1" shows that a disabled component no longer
    // listens.
    EXPECT_EQ(day->text(), "1");
}

TEST(DateTimeTextsNames, ReloadedOnEachLanguageChange)
{
    Plat::Localization& loc = Plat::Localization::Instance();
    Plat::Localization::Source terms;
    terms.name = "test";
    // Month terms count from January as 0, day terms from Sunday as 0. The names under test start
    // the week on Monday, so day index 0 reads term 1 and index 6 reads term 0.
    terms.languages.push_back({"English", "en", {{"basics/monthn/array1", "february"},
                                                 {"basics/dayn/array1", "monday"},
                                                 {"basics/dayn/array0", "sunday"},
                                                 {"basics/time/pm", "pm"}}});
    terms.languages.push_back({"Test", "xx", {{"basics/monthn/array1", "fe"}, {"basics/dayn/array1", "L"},
                                              {"basics/dayn/array0", "domenica"}, {"basics/time/pm", "PM"}}});
    loc.AddSource(std::move(terms));
    ASSERT_TRUE(loc.CurrentLanguage("English"));
    int fired = 0;
    // The handler is kept in a variable because the same one has to be passed again to remove it.
    const Plat::Event<>::Handler count(&fired, [&fired] { ++fired; });
    DateTimeTexts::AddOnUpdateLocalizationTexts(count);
    EXPECT_EQ(fired, 0);  // English from the start: the defaults stay
    // The source has no term for January, so "jan" can only be the built-in default.
    EXPECT_EQ(DateTimeTexts::MonthNamesShort[0], "jan");
    ASSERT_TRUE(loc.CurrentLanguage("Test"));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(DateTimeTexts::MonthNamesShort[1], "fe");  // 2 letters stay whole
    EXPECT_EQ(DateTimeTexts::DayNamesShort[0], "L");     // Monday is term 1
    // Short day names keep two letters and short month names three, so "domenica" becomes "do"
    // and, back in English, "february" becomes "feb".
    EXPECT_EQ(DateTimeTexts::DayNamesShort[6], "do");    // Sunday is term 0
    EXPECT_EQ(DateTimeTexts::AmPmNames[1], "PM");
    ASSERT_TRUE(loc.CurrentLanguage("English"));
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(DateTimeTexts::MonthNamesShort[1], "feb");
    EXPECT_EQ(DateTimeTexts::DayNamesShort[6], "su");
    // The handler list is shared by the whole class and this handler refers to the local `fired`,
    // so it has to go before the test returns; a later language change would otherwise write to a
    // dead variable.
    DateTimeTexts::RemoveOnUpdateLocalizationTexts(count);
    // The localization instance is shared by the process, so the test's terms are dropped to keep
    // them out of other tests.
    loc.Clear();
}

}  // namespace
