// The comet-dates screen on a clock and selection of its own: buttons per
// date in list order from a pool, a planet leaving the list alone, the order
// of a date click, and dates read in the front end's local offset.

#include <gtest/gtest.h>

#include "control/frontend/time/CometDatesScreen.h"
#include "control/scene/CometDatesList.h"
#include "control/scene/DateControl.h"
#include "control/scene/SelControl.h"
#include "control/scene/SolarBody.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "control/widgets/time/DateTimeTexts.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextComponent.h"
#include "testing/TestHost.h"

#include <string>
#include <vector>

namespace {

using namespace CaelixControl;
using Plat::DateTime;
using Type = CometDatesList::Date::Type;

// Fixture that wires one screen to its own clock, selection and scene. A test selects a body
// through sel->selBody.v and reads the result from the screen's buttons, its pool and the steps
// log, where the two hooks record what was called and what the clock held at that moment.
class CometDatesScreenTest : public ::testing::Test {
protected:
    // The screen's object stays inactive until its fields, text and hooks are set, so the
    // component first becomes active with everything it refers to in place. Activating it earlier
    // would let it start on null pointers.
    CometDatesScreenTest()
    {
        clock = host.scene().CreateObject("Clock")->AddComponent<DateControl>();
        // The one-hour offset is what the expected button dates rest on: midnight UTC reads as
        // 01:00 on the same day, while 23:30 UTC falls on the next day.
        clock->SetGMTManual(1.0f);
        // The clock has to be running here, or the click test could not tell a pause made by the
        // click from one that was there before.
        clock->Play(3600.0f);
        sel = host.scene().CreateObject("Sel")->AddComponent<SelControl>();
        Plat::SceneObject* o = host.scene().CreateObject("CometDates");
        o->SetActive(false);
        screen = o->AddComponent<ControlUI_ScreenCometDates>();
        screen->date = clock;
        screen->sel = sel;
        screen->T_BodyTopic = host.scene().CreateObject("Topic", o)->AddComponent<Plat::TextComponent>();
        screen->buttonsParent = host.scene().CreateObject("Buttons", o);
        // Stands in for a button template: builds a button with its two texts under the parent it
        // is given. The name "New" is only a placeholder, as the tests expect names such as
        // "Button_Discovery" once a button is in use.
        screen->buttonProtoform = [this](Plat::SceneObject& parent) {
            Plat::SceneObject* b = host.scene().CreateObject("New", &parent);
            auto* button = b->AddComponent<ControlUI_ScreenCometDatesButton>();
            button->T_Topic = host.scene().CreateObject("T_Topic", b)->AddComponent<Plat::TextComponent>();
            button->T_Date = host.scene().CreateObject("T_Date", b)->AddComponent<Plat::TextComponent>();
            return button;
        };
        // Logs the play type as a number at the moment of closing, so a pause made before the
        // close would change the entry.
        screen->onButtonClose = [this] { steps.push_back("close:" + std::to_string(static_cast<int>(clock->playType))); };
        // Logs the clock's year along with the body, which shows whether the jump came before the
        // search. A target that is no body, or a null one, is logged as "none".
        sel->findObjectAction = [this](const SelControl::Target& t) {
            const auto* body = std::get_if<SolarBody*>(&t);
            steps.push_back(std::string("find:") + (body && *body ? (*body)->sceneObject().name : "none") + ":" +
                            std::to_string(clock->Date.Year()));
        };
        o->SetActive(true);
        host.Step();
    }

    // With an empty list the body gets no CometDatesList component at all, so "no dates" here
    // means a missing component, not an empty one.
    SolarBody* Body(const char* name, SolarBody::Type type, std::vector<CometDatesList::Date> dates)
    {
        Plat::SceneObject* o = host.scene().CreateObject(name);
        auto* b = o->AddComponent<SolarBody>();
        b->type = type;
        if (!dates.empty()) o->AddComponent<CometDatesList>()->dates = std::move(dates);
        return b;
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> out;
        for (const auto& b : screen->buttons) out.push_back(b->sceneObject().name);
        return out;
    }

    Plat::Testing::TestHost host;
    DateControl* clock = nullptr;
    SelControl* sel = nullptr;
    ControlUI_ScreenCometDates* screen = nullptr;
    std::vector<std::string> steps;
};

TEST_F(CometDatesScreenTest, ButtonsPerDateFromThePool)
{
    SolarBody* halley = Body("Halley", SolarBody::Type::Comet,
                             {{Type::Discovery, DateTime(1758, 12, 25, 0, 0, 0, Plat::DateTimeKind::Utc)},
                              {Type::PerihelionLast, DateTime(1986, 2, 9, 0, 0, 0, Plat::DateTimeKind::Utc)},
                              {Type::ClosestToEarth, DateTime(1986, 4, 11, 0, 0, 0, Plat::DateTimeKind::Utc)},
                              {Type::PerihelionNext, DateTime(2061, 7, 28, 0, 0, 0, Plat::DateTimeKind::Utc)}});
    sel->selBody.v(halley);
    EXPECT_EQ(screen->T_BodyTopic->text(), "Halley");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Button_Discovery", "Button_PerihelionLast", "Button_ClosestToEarth",
                                                 "Button_PerihelionNext"}));
    // MonthNames counts from zero, so index 1 is February.
    EXPECT_EQ(screen->buttons[1]->T_Date->text(), "9 " + DateTimeTexts::MonthNames[1] + " 1986");

    // A planet leaves the comet on screen.
    sel->selBody.v(Body("Mars", SolarBody::Type::Planet, {}));
    EXPECT_EQ(screen->buttons.size(), 4u);

    // Kept to compare addresses later: the first button must be the same object after the next
    // comet is selected, not a new one with the same name.
    const ControlUI_ScreenCometDatesButton* first = screen->buttons[0].get();
    sel->selBody.v(Body("Encke", SolarBody::Type::Comet,
                        {{Type::Discovery, DateTime(1786, 1, 17, 0, 0, 0, Plat::DateTimeKind::Utc)},
                         {Type::MeteorShower, DateTime(2025, 11, 5, 0, 0, 0, Plat::DateTimeKind::Utc)}}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Button_Discovery", "Button_MeteorShower"}));
    EXPECT_EQ(screen->buttons[0].get(), first);
    // Four buttons were in use and Encke needs two, so two go back to the pool, renamed and
    // inactive.
    ASSERT_EQ(screen->buttonsPool.size(), 2u);
    for (const auto& b : screen->buttonsPool) {
        EXPECT_EQ(b->sceneObject().name, "ButtonEmpty");
        EXPECT_FALSE(b->sceneObject().activeSelf());
    }

    // A comet without dates shows none.
    sel->selBody.v(Body("Bare", SolarBody::Type::Comet, {}));
    EXPECT_TRUE(screen->buttons.empty());
    // The two buttons still in use join the two already pooled, so none of the four is lost.
    EXPECT_EQ(screen->buttonsPool.size(), 4u);
}

TEST_F(CometDatesScreenTest, ADateClickClosesThenPausesThenJumpsThenFinds)
{
    SolarBody* halley = Body("Halley", SolarBody::Type::Comet,
                             {{Type::PerihelionLast, DateTime(1986, 2, 9, 0, 0, 0, Plat::DateTimeKind::Utc)}});
    sel->selBody.v(halley);
    host.Step(2);
    screen->buttons[0]->ClickTrigger();
    // Stops the test here if an entry is missing, since the next lines index into steps.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0], "close:1");  // still playing when the screen closes
    EXPECT_EQ(steps[1], "find:Halley:1986");
    EXPECT_EQ(clock->playType, DateControl::PlayType::Pause);
    EXPECT_EQ(clock->Date.Year(), 1986);
    EXPECT_EQ(clock->Date.Month(), 2);
    EXPECT_EQ(clock->Date.Day(), 9);
}

TEST_F(CometDatesScreenTest, DatesReadInTheLocalOffset)
{
    // Half an hour before midnight UTC, so the fixture's offset of +1 gives 00:30 on the 10th.
    const DateTime lateEvening(1986, 2, 9, 23, 30, 0, Plat::DateTimeKind::Utc);
    sel->selBody.v(Body("Halley", SolarBody::Type::Comet, {{Type::PerihelionLast, lateEvening}}));
    EXPECT_EQ(screen->buttons[0]->T_Date->text(), "10 " + DateTimeTexts::MonthNames[1] + " 1986");
    // The offset is passed in directly, without the screen's clock: 23:30 less five hours is
    // 18:30, still the 9th.
    EXPECT_EQ(ControlUI_ScreenCometDatesButton::DateText(lateEvening, -5.0f), "9 " + DateTimeTexts::MonthNames[1] + " 1986");
    // 23:00 plus one hour is exactly midnight, which must carry through day, month and year at
    // once.
    EXPECT_EQ(ControlUI_ScreenCometDatesButton::DateText(DateTime(2000, 12, 31, 23, 0, 0, Plat::DateTimeKind::Utc), 1.0f),
              "1 " + DateTimeTexts::MonthNames[0] + " 2001");
}

}  // namespace
