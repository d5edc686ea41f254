// The calendar words of the shipped languages, made by the build from
// Unicode CLDR and read by the program as a second terms source: month and
// day names and am/pm in German, Korean and Chinese, the authored English
// terms first.

#include "apps/caelix/tests/MainSceneFixture.h"

#include "platform/services/Localization.h"
#include "ui/UIDateTimeTexts.h"

#include <gtest/gtest.h>

namespace Caelix::Program::Tests {
namespace {

TEST_F(MainSceneTest, CalendarWordsOfEveryLanguage)
{
    RegisterEverything(host.registry(), host.templates());
    ASSERT_TRUE(LoadProgramTerms(std::string(CAELIX_SOURCE_DIR) + "/content"));
    Plat::Localization& loc = Plat::Localization::Instance();
    using T = Caelix::UI::UIDateTimeTexts;
    struct Case {
        const char* language;
        const char* january;
        const char* monday;
        const char* sundayShort;
        const char* pm;
    };
    for (const Case c : {Case{"English", "January", "Monday", "Su", "PM"}, Case{"German", "Januar", "Montag", "So", "PM"},
                         Case{"Korean", "1월", "월요일", "일", "오후"}, Case{"Chinese", "一月", "星期一", "周日", "下午"}}) {
        ASSERT_TRUE(loc.CurrentLanguage(c.language)) << c.language;
        T::UpdateLanguage();
        EXPECT_EQ(T::monthNames[0], c.january) << c.language;
        EXPECT_EQ(T::dayNames[0], c.monday) << c.language;
        EXPECT_EQ(T::dayNamesShort[6], c.sundayShort) << c.language;
        EXPECT_EQ(T::apNames[1], c.pm) << c.language;
    }
    loc.CurrentLanguage("English");
    T::UpdateLanguage();
}

}  // namespace
}  // namespace Caelix::Program::Tests
